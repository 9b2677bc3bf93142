#pragma once
// SEAM, waiting for its owner (the recipe-list window): the members the category editor, the
// course mapping and the recipe export dialog call, with empty bodies. The real window
// replaces this file.
#include <QString>
#include <QStringList>

class frmRecipeList {
public:
    // Lists the recipes whose Style contains the category and shows the window.
    static void LoadByCategory(const QString&) {}
    // Lists the recipes of a cookbook (with a check box per recipe when asked) and shows the
    // window modally; the recipes ticked there come back.
    static QStringList LoadByCookbook(const QString&, bool) { return {}; }
};
#define PANTROVA_SEAM_FRMRECIPELIST 1
