#pragma once
// SEAM, waiting for its owner (the recipe-list window): the member the category editor and
// the course mapping call, with an empty body. The real window replaces this file.
#include <QString>

class frmRecipeList {
public:
    // Lists the recipes whose Style contains the category and shows the window.
    static void LoadByCategory(const QString&) {}
};
#define PANTROVA_SEAM_FRMRECIPELIST 1
