/*
 * Reads the coupon and product tables and turns their stored text into what a coupon node shows. A
 * caller takes the rows, makes the node text from quantity, size and product, and passes the
 * expiration once through ReadExpiry, whose kind and date then go to CouponExpiryCaption and
 * IsPending. No state is kept between calls, and today's date comes from the caller.
 */
#include "modCouponPane.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/base/vb.h"

namespace modCouponPane {

using modConnection::cn;

QVector<CouponRow> CouponRows() {
    // Read row by row, without a second copy of the table in a recordset.
    QVector<CouponRow> out;
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT [ID], [Manufacturer], [Product], [Size], [Quantity], [Expiration] FROM Coupons"),
                    {}, [&out](const QVariantList& r) {
                        CouponRow row;
                        row.id = r[0].toLongLong();  // the table's row id: always a whole number
                        row.manufacturer = vb::TextOrEmpty(r[1]);
                        row.product = vb::TextOrEmpty(r[2]);
                        row.size = vb::TextOrEmpty(r[3]);
                        row.quantity = vb::TextOrEmpty(r[4]);
                        // Kept apart because the text alone would not tell a null from an empty
                        // expiration.
                        row.expirationNull = r[5].isNull();
                        row.expiration = vb::TextOrEmpty(r[5]);
                        out << row;
                        return true;
                    });
    return out;
}

QVector<ProductRow> ProductRows() {
    // Read row by row: the catalogue can hold tens of thousands of products.
    QVector<ProductRow> out;
    ado::ForEachRow(cn(), QStringLiteral("SELECT [Name], [Size], [Manufacturer] FROM Product"), {},
                    [&out](const QVariantList& r) {
                        out << ProductRow{vb::TextOrEmpty(r[0]), vb::TextOrEmpty(r[1]), vb::TextOrEmpty(r[2])};
                        return true;
                    });
    return out;
}

// Stops at the first row instead of counting; an invalid value means there was none.
bool HasCoupons() { return cn().Scalar(QStringLiteral("SELECT 1 FROM Coupons LIMIT 1")).isValid(); }

QString ShownQuantity(const QString& quantity) {
    if (!vb::IsNumeric(quantity)) return quantity;
    const double value = vb::CDbl(quantity);
    // A signed number: a blank where a minus sign would stand.
    return (value < 0 ? QString() : QStringLiteral(" ")) + vb::Str(value);
}

QString DescriptionOfShown(const QString& shownQuantity, const QString& size, const QString& product) {
    return shownQuantity + QStringLiteral("-") + size + QStringLiteral(" ") + product;
}

// Quantity "3", size "12 oz" and product "Soup" give " 3-12 oz Soup".
QString Description(const QString& quantity, const QString& size, const QString& product) {
    return DescriptionOfShown(ShownQuantity(quantity), size, product);
}

ExpiryKind ReadExpiry(const QString& expiration, QDate* date) {
    // Case matters: "never" is not matched here and goes on to the date parser.
    if (expiration == QLatin1String("Never")) return ExpiryKind::Never;
    const QDate day = vb::ParseDate(expiration);
    if (!day.isValid()) return ExpiryKind::NotADate;
    // Written only for a real date; otherwise the caller's variable keeps its old value.
    if (date) *date = day;
    return ExpiryKind::Date;
}

QString CouponExpiryCaption(ExpiryKind kind, const QDate& day, const QDate& today) {
    if (kind != ExpiryKind::Date) return QString();
    // A coupon dated today is not yet expired.
    return day < today ? QStringLiteral(" (Expired)") : QString();
}

bool IsPending(ExpiryKind kind, const QDate& day, const QDate& today, bool notification, int expireDays) {
    if (!notification || kind != ExpiryKind::Date) return false;
    // Past dates count negative, so they pass too. With expireDays 7, a date 6 days ahead is
    // pending and one 7 days ahead is not.
    return today.daysTo(day) < expireDays;
}

QString PendingMessage(int expireDays) {
    return QStringLiteral("There are Coupons that are going to expire in the next ") + QString::number(expireDays) +
           QStringLiteral(" days.");
}

}  // namespace modCouponPane
