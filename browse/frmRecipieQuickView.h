#pragma once
// SEAM, waiting for its owner (the recipe quick view): the main window's recipe tree shows a
// recipe in it. The real window replaces this file.
#include <QPoint>
#include <QString>

class QWidget;

class frmRecipieQuickView {
public:
    // Loads the quick view with the caption title, the recipe text and its picture, places its
    // top-left corner at topLeft (main-window coordinates), tags it "Main", plays the opening
    // effect and shows it modeless, owned by owner.
    static void ShowRecipe(const QString&, const QString&, const QString&, const QPoint&, QWidget*) {}
};
#define PANTROVA_SEAM_FRMRECIPIEQUICKVIEW 1
