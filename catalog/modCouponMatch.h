#pragma once
// SEAM, waiting for its owner (the coupon records): clsCoupon::Exists(manufacturer, product,
// size), which answers a match code (1 exact, 3 product and size, 4 product, 5 none, 0 error)
// and keeps the matched coupon in modGlobals::FoundCouponID, and clsCoupon::MarkCouponList
// (couponID, listName). Until they land no coupon matches.
#include <QString>

namespace modCouponMatch {
inline int Exists(const QString& /*manufacturer*/, const QString& /*product*/, const QString& /*size*/) { return 5; }
inline void MarkCouponList(qint64 /*couponID*/, const QString& /*listName*/) {}
}  // namespace modCouponMatch
#define PANTROVA_SEAM_CLSCOUPON_MATCH 1
