/*
 * Reads the Nutrition table over the shared connection of modConnection and writes nothing to it.
 * The lists for display pass their amounts through ValueText, while ChartValues hands over the
 * variants as read. StoredItem is the one lookup that forgives blanks at the ends of a name, and
 * ItemExists rests on it; the other searches use LIKE or the exact name. ListingColumns sets the
 * order that ForEachListingRow and ChartValues both follow, so callers can pair values with
 * columns by position. Nothing is caught here, so a database failure reaches the caller.
 */
#include "nutrition/modNutritionData.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/base/vb.h"

#include <cmath>

namespace modNutritionData {

QString ValueText(const QVariant& value) {
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::Double) {
        const double v = value.toDouble();
        // Where 15 significant digits need no exponent, the short form is the same text and
        // much quicker to make (the finder writes a quarter of a million of them).
        const double size = std::fabs(v);
        // The bounds are where the 'g' format would turn to an exponent: 0.0001 still comes out
        // plain, while 0.00005 would become "5e-05" and goes to vb::Str instead. Zero lies below
        // the lower bound and takes that way too.
        if (size >= 1e-4 && size < 1e15) return QString::number(v, 'g', 15);
        return vb::Str(v);
    }
    return value.toString();
}

QStringList ItemNames() {
    QStringList names;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Item] FROM Nutrition ORDER BY [Item]"), modConnection::cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    names.reserve(rs.RecordCount());
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("Item"));
    return names;
}

QString StoredItem(const QString& name) {
    // A name that is empty or all blanks ends here with "", so ItemExists is false for it without
    // a query.
    const QString wanted = ado::TrimmedName(name);
    if (wanted.isEmpty()) return QString();
    ado::Connection& cn = modConnection::cn();
    // The exact name is tried first and wins over one stored with blanks after it.
    const QVariant exact = cn.Scalar(QStringLiteral("SELECT [Item] FROM Nutrition WHERE [Item] = ? LIMIT 1"), {wanted});
    if (exact.isValid()) return exact.toString();
    // Blanks sort below "!": the items the name begins and a blank follows are one range of
    // the index.
    QString found;
    // For "Leek" the range runs from just after "Leek" to just before "Leek!", which takes in
    // "Leek " but also "Leek soup". SameName sorts these out: the callback returns true to go on
    // past "Leek soup" and false to stop at the first real match.
    ado::ForEachRow(cn,
                    QStringLiteral("SELECT [Item] FROM Nutrition WHERE [Item] > ? AND [Item] < ? || '!' ORDER BY [Item]"),
                    {wanted, wanted}, [&](const QVariantList& row) {
                        const QString item = vb::TextOrEmpty(row[0]);
                        if (!ado::SameName(item, wanted)) return true;
                        found = item;
                        return false;
                    });
    return found;
}

bool ItemExists(const QString& item) { return !StoredItem(item).isEmpty(); }

// The values follow the order of the list below, and an empty one is kept as "", so each row has
// the same seven positions. An empty keyword gives the pattern "%%", which matches every item that
// has a name.
QVector<CandidateRow> CandidatesByKeyword(const QString& keyword) {
    static const QStringList columns = {QStringLiteral("Calories"),      QStringLiteral("Calcium"),
                                        QStringLiteral("Sodium"),        QStringLiteral("saturated_fat"),
                                        QStringLiteral("Monounsqaturated_fat"), QStringLiteral("Polyunsaturated_Fat"),
                                        QStringLiteral("Cholesterol")};
    QVector<CandidateRow> out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] LIKE ?"), modConnection::cn(), ado::adOpenKeyset,
            ado::adLockReadOnly, -1, {QStringLiteral("%") + keyword + QStringLiteral("%")});
    for (; !rs.isEOF(); rs.MoveNext()) {
        CandidateRow row;
        row.item = rs.TextOrEmpty(QStringLiteral("Item"));
        for (const QString& c : columns) row.values << ValueText(rs.Fields(c));
        out << row;
    }
    return out;
}

QVector<FoundItem> FindItems(const QString& text) {
    QVector<FoundItem> out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT* FROM Nutrition where [Item] LIKE ?"), modConnection::cn(), ado::adOpenKeyset,
            ado::adLockReadOnly, -1, {QStringLiteral("%") + text + QStringLiteral("%")});
    // Worked out once, before the rows. In the layout that modNutrientLoader writes, 33 to 36 are
    // the gram weights and their descriptions, so 2 to 32 remain; Refuse_Pct at 37 and Sugars at
    // 38 lie past the limit. The test against FieldCount covers a narrower table.
    QVector<int> positions;
    for (int i = 2; i <= 36 && i < rs.FieldCount(); ++i)
        if (!rs.FieldName(i).contains(QLatin1String("Gram"), Qt::CaseInsensitive)) positions << i;
    out.reserve(rs.RecordCount());
    for (; !rs.isEOF(); rs.MoveNext()) {
        FoundItem found;
        found.ndbNo = rs.TextOrEmpty(QStringLiteral("NDB_No"));
        found.item = rs.TextOrEmpty(QStringLiteral("Item"));
        found.values.reserve(positions.size());
        for (int i : positions) {
            const QString value = ValueText(rs.Fields(i));
            // Empty values are left out, so the place in this list says nothing about the column;
            // the position stored with each value does.
            if (!value.isEmpty()) found.values.append({i, {rs.FieldName(i), value}});
        }
        out << found;
    }
    return out;
}

// These names go into the SQL of ForEachListingRow as they are and are looked up by name in
// ChartValues, so each must be a real column of the table.
const QStringList& ListingColumns() {
    static const QStringList columns = {
        QStringLiteral("Calories"),   QStringLiteral("Protein"),     QStringLiteral("Carbohyrdates"),
        QStringLiteral("Dietary_fibre"), QStringLiteral("ash"),      QStringLiteral("Calcium"),
        QStringLiteral("Iron"),       QStringLiteral("Sodium"),      QStringLiteral("Potassium"),
        QStringLiteral("magnesium"),  QStringLiteral("zinc"),        QStringLiteral("copper"),
        QStringLiteral("Thiamin"),    QStringLiteral("Vitamin_a"),   QStringLiteral("Vitamin_e"),
        QStringLiteral("Vitamin_C"),  QStringLiteral("Riboflavin"),  QStringLiteral("Niacin"),
        QStringLiteral("Vitamin_B6"), QStringLiteral("vitamin_b12"), QStringLiteral("saturated_fat"),
        QStringLiteral("Cholesterol")};
    return columns;
}

void ForEachListingRow(const std::function<void(int rowCount)>& rowCount,
                       const std::function<void(const QStringList& row)>& row) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Item], ") + ListingColumns().join(QStringLiteral(", ")) +
                QStringLiteral(" FROM Nutrition ORDER BY [Item]"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Called even when there are no items, so the receiver can size its grid for 0 rows too.
    rowCount(int(rs.RecordCount()));
    const int width = rs.FieldCount();
    QStringList values;
    for (; !rs.isEOF(); rs.MoveNext()) {
        // One list serves all the rows and is emptied for the next, so a callback that wants to
        // keep a row must copy it. The item name comes first, so the value of ListingColumns()[i]
        // is at i + 1.
        values.clear();
        for (int i = 0; i < width; ++i) values << ValueText(rs.Fields(i));
        row(values);
    }
}

bool ChartValues(const QString& item, QVector<QVariant>* values) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Nutrition WHERE [Item] = ?"), modConnection::cn(), ado::adOpenKeyset,
            ado::adLockReadOnly, -1, {item});
    // Returns before *values is cleared, so a name that is not found leaves the caller's old
    // values in place.
    if (rs.isEOF()) return false;
    values->clear();
    for (const QString& c : ListingColumns()) values->append(rs.Fields(c));
    return true;
}

}  // namespace modNutritionData
