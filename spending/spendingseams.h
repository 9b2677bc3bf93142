#pragma once
// Members of other parts of the suite that the spending windows call and that are not built yet.
// Each is called by its future name and does nothing until its owner lands it; the define on its
// line marks the seam, and tests of what it would do are guarded by it.
#include <QString>

class QLabel;
class QWidget;

namespace spendingSeams {

// clsCoupon::DeleteCoupon(id, mode): removes a coupon (mode 0: no reminder, coupon tree untouched).
#define PANTROVA_SEAM_CLSCOUPON_DELETECOUPON 1
inline bool DeleteCoupon(qint64 /*couponId*/, int /*mode*/) { return false; }

// clsCoupon::ReleaseCouponList(couponId, listName): frees a coupon held by a list.
#define PANTROVA_SEAM_CLSCOUPON_RELEASECOUPONLIST 1
inline bool ReleaseCouponList(qint64 /*couponId*/, const QString& /*listName*/) { return false; }

// clsCoupon::Exists(manufacturer, product, size): 1 when a coupon matches all three.
#define PANTROVA_SEAM_CLSCOUPON_EXISTS 1
inline int CouponExists(const QString& /*manufacturer*/, const QString& /*product*/, const QString& /*size*/) { return 0; }

// frmSelectStore::GetStoreName(mode): the store picker; "" when cancelled.
#define PANTROVA_SEAM_FRMSELECTSTORE_GETSTORENAME 1
inline QString GetStoreName(int /*mode*/) { return QString(); }

// frmShoppingListUpdateAdd::GetNewItem(): the product picker; "" or name::manufacturer::size::cost::id.
#define PANTROVA_SEAM_FRMSHOPPINGLISTUPDATEADD_GETNEWITEM 1
inline QString GetNewItem() { return QString(); }

// modEffects::DrawBarcode(label, digits): draws a Code 39 bar code into the label.
#define PANTROVA_SEAM_MODEFFECTS_DRAWBARCODE 1
inline void DrawBarcode(QLabel* /*target*/, const QString& /*digits*/) {}

}  // namespace spendingSeams
