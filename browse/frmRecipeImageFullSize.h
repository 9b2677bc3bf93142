#pragma once
// SEAM, waiting for its owner (the full-size recipe picture window of this subsystem): the
// member the quick view calls, with an empty body. The real window replaces this file.
#include <QString>

class frmRecipeImageFullSize {
public:
    // Shows the recipe's picture at full size, captioned "Recipe Image - " and the title.
    static void DisplayRecipeImage(const QString& title, const QString& picturePath) {
        (void)title;
        (void)picturePath;
    }
};
#define PANTROVA_SEAM_FRMRECIPEIMAGEFULLSIZE 1
