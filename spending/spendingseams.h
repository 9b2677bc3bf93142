#pragma once
// A member of another part of the suite that the spending windows call and that is not built
// yet. It is called by its future name and does nothing until its owner lands it; the define on
// its line marks the seam.
#include <QString>

namespace spendingSeams {

// frmShoppingListUpdateAdd::GetNewItem(): the product picker; "" or name::manufacturer::size::cost::id.
#define PANTROVA_SEAM_FRMSHOPPINGLISTUPDATEADD_GETNEWITEM 1
inline QString GetNewItem() { return QString(); }

}  // namespace spendingSeams
