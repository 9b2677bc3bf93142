#pragma once
// clsNutrition: the record class of table Nutrition, one row per food. Opening, counting and
// closing are the shared record-class members; the rest waits for its owner (below).
#include "core/RecordClass.h"

#include <QString>

class clsNutrition : public RecordClass {
public:
    clsNutrition() : RecordClass(QStringLiteral("Nutrition")) {}

    // SEAM, waiting for its owner (the nutrient data of the nutrition and measures subsystem).
    // Tells the user about alternative items lower in calories, sodium, fat or cholesterol or
    // higher in calcium, iron or vitamin C, as the preference settings ask.
    bool GetItemAlternatives(const QString& item, int mode) {
        Q_UNUSED(item);
        Q_UNUSED(mode);
        return false;
    }
};
#define PANTROVA_SEAM_CLSNUTRITION 1
