#include "modCouponPane.h"

#include "core/modConnection.h"
#include "platform/ado.h"
#include "platform/adorows.h"
#include "platform/vb.h"

namespace modCouponPane {

using modConnection::cn;

QStringList ManufacturerNames() {
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM Manufacturer ORDER BY [Name]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) out << rs.TextOrEmpty(QStringLiteral("Name"));
    rs.Close();
    return out;
}

QVector<CouponRow> CouponRows() {
    QVector<CouponRow> out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ID], [Manufacturer], [Product], [Size], [Quantity], [Expiration] FROM Coupons"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    out.reserve(int(rs.RecordCount()));
    for (; !rs.isEOF(); rs.MoveNext()) {
        CouponRow row;
        row.id = rs.Long(QStringLiteral("ID"));
        row.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
        row.product = rs.TextOrEmpty(QStringLiteral("Product"));
        row.size = rs.TextOrEmpty(QStringLiteral("Size"));
        row.quantity = rs.TextOrEmpty(QStringLiteral("Quantity"));
        row.expirationNull = rs.IsNull(QStringLiteral("Expiration"));
        row.expiration = rs.TextOrEmpty(QStringLiteral("Expiration"));
        out << row;
    }
    rs.Close();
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

bool HasCoupons() { return cn().Scalar(QStringLiteral("SELECT 1 FROM Coupons LIMIT 1")).isValid(); }

QString Description(const QString& quantity, const QString& size, const QString& product) {
    QString shown = quantity;
    if (vb::IsNumeric(quantity)) {
        const double value = vb::CDbl(quantity);
        // A signed number: a blank where a minus sign would stand.
        shown = (value < 0 ? QString() : QStringLiteral(" ")) + vb::Str(value);
    }
    return shown + QStringLiteral("-") + size + QStringLiteral(" ") + product;
}

ExpiryKind ReadExpiry(const QString& expiration, QDate* date) {
    if (expiration == QLatin1String("Never")) return ExpiryKind::Never;
    const QDate day = vb::ParseDate(expiration);
    if (!day.isValid()) return ExpiryKind::NotADate;
    if (date) *date = day;
    return ExpiryKind::Date;
}

qint64 DaysLeft(const QString& expiration, const QDate& today) {
    QDate day;
    if (ReadExpiry(expiration, &day) != ExpiryKind::Date) return 0;
    return today.daysTo(day);
}

QString CouponExpiryCaption(const QString& expiration, const QDate& today) {
    QDate day;
    if (ReadExpiry(expiration, &day) != ExpiryKind::Date) return QString();
    return day < today ? QStringLiteral(" (Expired)") : QString();
}

bool IsPending(const QString& expiration, const QDate& today, bool notification, int expireDays) {
    if (!notification) return false;
    QDate day;
    if (ReadExpiry(expiration, &day) != ExpiryKind::Date) return false;
    return today.daysTo(day) < expireDays;
}

QString PendingMessage(int expireDays) {
    return QStringLiteral("There are Coupons that are going to expire in the next ") + QString::number(expireDays) +
           QStringLiteral(" days.");
}

}  // namespace modCouponPane
