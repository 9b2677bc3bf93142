#pragma once
// SEAM, waiting for its owner (recipe images of the recipe browsing subsystem): the picture
// dialog's entry point, with an empty body.
#include <QString>

class frmRecipeImages {
public:
    // Opens the picture dialog for the recipe, modal over the main window, and gives the
    // picture file it holds when it closes ("" for none).
    static QString GetImageFile(const QString& recipeTitle) {
        Q_UNUSED(recipeTitle);
        return QString();
    }
};
#define PANTROVA_SEAM_FRMRECIPEIMAGES 1
