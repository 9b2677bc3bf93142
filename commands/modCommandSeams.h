#pragma once
// SEAMS, waiting for their owners: windows and members of other subsystems that the main
// window's menu commands open or run and that have not arrived yet. Each says it is not there
// yet ("Coming Soon"); none pretends to have worked. A seam goes when its member lands.
#include "platform/msgbox.h"

#include <QString>

class QWidget;

namespace modCommandSeams {

inline void NotThereYet() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// frmShoppingListGenerate: the list generator, opened modeless.
inline QWidget* OpenShoppingListGenerate() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMSHOPPINGLISTGENERATE 1

// frmRecipeSubstitutions: the ingredient substitutions window.
inline QWidget* OpenRecipeSubstitutions() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMRECIPESUBSTITUTIONS 1

// frmRecipeComparisons: the comparison of the recipes in modGlobals::ComparisonList.
inline QWidget* OpenRecipeComparisons() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMRECIPECOMPARISONS 1

// frmInventorySuggestions: recipes suggested from the inventory (shown without the effect).
inline QWidget* OpenInventorySuggestions() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMINVENTORYSUGGESTIONS 1

// frmRecipeImages: the picture import window of the recipe browsing subsystem.
inline QWidget* OpenRecipeImages() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMRECIPEIMAGES_WINDOW 1

// frmRecipeSearchQuick::Launch(window): the quick search over the main window's recipe tree.
inline QWidget* LaunchRecipeSearchQuick(QWidget* window) { Q_UNUSED(window); NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMRECIPESEARCHQUICK 1

// frmShopListExport: the list export dialog, owned by the main window.
inline QWidget* OpenShopListExport(QWidget* owner) { Q_UNUSED(owner); NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMSHOPLISTEXPORT 1

// frmShoppingListSynch: the handheld list review window.
inline QWidget* OpenShoppingListSynch() { NotThereYet(); return nullptr; }
#define PANTROVA_SEAM_FRMSHOPPINGLISTSYNCH 1

// modCostingSynch::SynchCostingToPalm(): costing, store and product exchange with the handheld.
inline void SynchCostingToPalm() { NotThereYet(); }
#define PANTROVA_SEAM_MODCOSTINGSYNCH 1

}  // namespace modCommandSeams
