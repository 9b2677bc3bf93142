#pragma once
// SEAM, waiting for its owner (the meal record class): only the member the recipe record
// class calls, with an empty body. The real class replaces this file.
#include <QString>

class clsMeal {
public:
    void RemoveRecipe(const QString&, const QString&) {}
};
#define PANTROVA_SEAM_CLSMEAL 1
