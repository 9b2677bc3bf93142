#pragma once
// SEAM, waiting for its owner (the shopping-list editor): whether the editor is shown. The
// real window replaces this file.
class frmShoppingList {
public:
    static bool IsShown() { return false; }
};
#define PANTROVA_SEAM_FRMSHOPPINGLIST 1
