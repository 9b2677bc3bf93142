/*
 * Reads, adds and deletes rows of table Delivery. The getters read the current row of the class
 * recordset, while AddNew writes the staged member values and leaves that recordset alone. AllRows
 * copies the table into plain Row values, and such a Row can be handed back to the second
 * DeleteCoupon to pick out its stored row. Both writes and deletes go through ErrorReport::Run
 * with false as the fallback result.
 */
#include "clsDelivery.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"

using modConnection::cn;

clsDelivery::clsDelivery() : RecordClass(QStringLiteral("Delivery")) {}
clsDelivery::~clsDelivery() = default;

QString clsDelivery::FoodType() const { return FieldTextOrEmpty(QStringLiteral("FoodType")); }
QString clsDelivery::Restaurant() const { return FieldTextOrEmpty(QStringLiteral("Restaurant")); }
bool clsDelivery::CarryOutOnly() const { return FieldBool(QStringLiteral("CarryOutOnly")); }
QString clsDelivery::Item() const { return FieldTextOrEmpty(QStringLiteral("Item")); }
bool clsDelivery::ActualValue() const { return FieldBool(QStringLiteral("ActualValue")); }

// A NULL Value reads as 0, so callers cannot tell a missing amount from a zero one.
vb::Currency clsDelivery::ItemValue() const {
    if (FieldIsNull(QStringLiteral("Value"))) return 0;
    return vb::CurrencyFromDouble(FieldDouble(QStringLiteral("Value")));
}

// A NULL Expiration comes back as an invalid QDate; test isValid() before using it.
QDate clsDelivery::ItemExpiration() const {
    if (FieldIsNull(QStringLiteral("Expiration"))) return QDate();
    return FieldDate(QStringLiteral("Expiration"));
}

// The bound values follow the column order of the INSERT, so change both together. An invalid
// expiration is stored as NULL, which ItemExpiration turns back into an invalid date.
bool clsDelivery::AddNew() {
    return ErrorReport::Run(QStringLiteral("Delivery.AddNew"), false, [&] {
        // a delivery the user adds
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Delivery ([FoodType], [Restaurant], [CarryOutOnly], [Item], [Value], "
                                    "[ActualValue], [Expiration]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {m_foodType, m_restaurant, m_carryOutOnly, m_item, vb::CurrencyToDouble(m_value), m_actualValue,
                      m_expiration.isValid() ? QVariant(vb::IsoDate(m_expiration)) : QVariant()});
        return true;
    });
}

bool clsDelivery::Exists(const QString&, const QString&, const QString&) { return false; }

// Matches on three texts only. When several rows share them, the subquery picks the lowest rowid,
// so one row goes and its duplicates stay.
bool clsDelivery::DeleteCoupon(const QString& item, const QString& restaurant, const QString& foodType) {
    return ErrorReport::Run(QStringLiteral("clsDelivery.DeleteCoupon"), false, [&] {
        // the delivery row the user deleted
        cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Delivery WHERE rowid = (SELECT rowid FROM Delivery WHERE [Item] = ? "
                                    "AND [Restaurant] = ? AND [FoodType] = ? ORDER BY rowid LIMIT 1)"),
                     {item, restaurant, foodType});
        return true;
    });
}

bool clsDelivery::DeleteCoupon(const Row& row) {
    return ErrorReport::Run(QStringLiteral("clsDelivery.DeleteCoupon"), false, [&] {
        // the delivery row the user deleted
        cn().Execute(ado::Write::Delete,
                     QStringLiteral("DELETE FROM Delivery WHERE rowid = (SELECT rowid FROM Delivery WHERE [Item] = ? "
                                    "AND [Restaurant] = ? AND [FoodType] = ? AND ABS(IFNULL([Value], 0) - ?) < 0.005 "
                                    "AND IFNULL([Expiration], '') = ? AND [CarryOutOnly] = ? AND [ActualValue] = ? "
                                    "ORDER BY rowid LIMIT 1)"),
                     {row.item, row.restaurant, row.foodType, vb::CurrencyToDouble(row.value),
                      row.expiration.isValid() ? vb::IsoDate(row.expiration) : QString(), row.carryOutOnly ? 1 : 0,
                      row.actualValue ? 1 : 0});
        return true;
    });
}

// Rows come in rowid order, the order in which both deletes choose among duplicates. An empty
// table gives an empty vector. There is no ErrorReport::Run here, unlike in the writes.
QVector<clsDelivery::Row> clsDelivery::AllRows() {
    QVector<Row> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Delivery ORDER BY rowid"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        Row row;
        row.foodType = rs.TextOrEmpty(QStringLiteral("FoodType"));
        row.restaurant = rs.TextOrEmpty(QStringLiteral("Restaurant"));
        row.item = rs.TextOrEmpty(QStringLiteral("Item"));
        row.value = rs.IsNull(QStringLiteral("Value")) ? 0 : vb::CurrencyFromDouble(rs.Double(QStringLiteral("Value")));
        row.expiration = vb::ParseDate(rs.TextOrEmpty(QStringLiteral("Expiration")));
        row.carryOutOnly = rs.Bool(QStringLiteral("CarryOutOnly"));
        row.actualValue = rs.Bool(QStringLiteral("ActualValue"));
        rows.push_back(row);
    }
    return rows;
}
