#pragma once
// SEAM, waiting for its owner (the nutrient data of the nutrition and measures subsystem):
// the member the recipe entry dialog calls, with an empty body.
#include <QString>

class clsNutrition {
public:
    // Tells the user about alternative items lower in calories, sodium, fat or cholesterol or
    // higher in calcium, iron or vitamin C, as the preference settings ask.
    bool GetItemAlternatives(const QString& item, int mode) {
        Q_UNUSED(item);
        Q_UNUSED(mode);
        return false;
    }
};
#define PANTROVA_SEAM_CLSNUTRITION 1
