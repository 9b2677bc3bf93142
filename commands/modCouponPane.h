#pragma once
// What the main window's coupon tree reads and how it words and marks a coupon: the rows of
// the coupon and product tables in one pass each, the node description, and the
// expiry rules (expired, pending, the " (Expired)" suffix). No widgets: the tree is filled by
// frmMain from these answers.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace modCouponPane {

// Image keys of the coupon tree's image list, in the list's order (positions 1-4).
inline const QStringList ImageKeys = {QStringLiteral("Coupon"), QStringLiteral("Manufacturer"),
                                      QStringLiteral("CouponExpire"), QStringLiteral("Category")};
// Tag and key prefix of the product nodes shown on request.
inline const QString ProductTag = QStringLiteral("Product");
inline const QString ProductKeyPrefix = QStringLiteral("PROD");

struct CouponRow {
    qint64 id = 0;
    QString manufacturer, product, size, quantity, expiration;
    bool expirationNull = false;  // the column holds no value at all
};
struct ProductRow {
    QString name, size, manufacturer;
};

// Every coupon, in the table's own order.
QVector<CouponRow> CouponRows();
// Every product's name, size and manufacturer, in the table's own order.
QVector<ProductRow> ProductRows();
// The table holds at least one coupon.
bool HasCoupons();

// The node text before the expiry suffix: the quantity as a signed number (a blank before zero
// or a positive one; a quantity that is no number as stored), "-", the size, a blank, the product.
QString Description(const QString& quantity, const QString& size, const QString& product);
// Its two parts: the quantity as shown, and the text made from a shown quantity (a fill of
// thousands of coupons of a few quantities reads each quantity once).
QString ShownQuantity(const QString& quantity);
QString DescriptionOfShown(const QString& shownQuantity, const QString& size, const QString& product);

// How an expiration reads: "Never" (exactly), a date, or neither.
enum class ExpiryKind { Never, Date, NotADate };
ExpiryKind ReadExpiry(const QString& expiration, QDate* date = nullptr);
// The rules below take an expiration as ReadExpiry read it (day counts only for a Date), so a
// fill reads each date once.
// " (Expired)" for a date before today; "" for "Never", for any other date and for no date.
QString CouponExpiryCaption(ExpiryKind kind, const QDate& day, const QDate& today);
// Marked with the warning picture: the notification is on and the date lies fewer than
// expireDays days ahead (expired coupons included). "Never" and no date are never pending.
bool IsPending(ExpiryKind kind, const QDate& day, const QDate& today, bool notification, int expireDays);

// The message of the start-up action 3.
QString PendingMessage(int expireDays);

}  // namespace modCouponPane
