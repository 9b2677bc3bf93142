/*
 * Turns the source JSON into rows ready to bind and inserts them into an empty Nutrition table.
 * Columns() ties the steps together: it picks and orders the values in ParseRows and names the
 * columns for both the layout check and the INSERT in Load, so values and columns stay in step.
 * Load parses the whole file before it asks the database anything, then refuses a filled table,
 * compares the layout, and last opens the transaction that may remake the table and inserts the
 * rows. Failures come back as false with a text in reason, which is written without a null check,
 * so callers must pass one.
 */
#include "nutrition/modNutrientLoader.h"

#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/namecolumns.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace modNutrientLoader {

// The order here is the table's, while index points into the source row, so the two can differ:
// Sugars is the last column of the table but takes value 9 of the row. Load compares these names
// with the table's letter for letter, so a changed spelling, case or position here makes it remake
// an empty table.
const QVector<ColumnSource>& Columns() {
    static const QVector<ColumnSource> columns = {
        {"NDB_No", 0, true},         {"Item", 1, true},
        {"Water", 2, false},         {"Calories", 3, false},
        {"Protein", 4, false},       {"Total_Fat", 5, false},
        {"ash", 6, false},           {"Carbohyrdates", 7, false},
        {"Dietary_fibre", 8, false}, {"Calcium", 10, false},
        {"Iron", 11, false},         {"magnesium", 12, false},
        {"Phosphorus", 13, false},   {"Potassium", 14, false},
        {"Sodium", 15, false},       {"zinc", 16, false},
        {"copper", 17, false},       {"Manganese", 18, false},
        {"Selenium", 19, false},     {"Vitamin_C", 20, false},
        {"Thiamin", 21, false},      {"Riboflavin", 22, false},
        {"Niacin", 23, false},       {"Pantothenic_Acid", 24, false},
        {"Vitamin_B6", 25, false},   {"Folate", 26, false},
        {"vitamin_b12", 31, false},  {"Vitamin_a", 33, false},
        {"Vitamin_e", 40, false},    {"saturated_fat", 44, false},
        {"Monounsqaturated_fat", 45, false}, {"Polyunsaturated_Fat", 46, false},
        {"Cholesterol", 47, false},  {"Gram_Weight_1", 48, false},
        {"Gram_Weight_1_Description", 49, true}, {"Gram_Weight_2", 50, false},
        {"Gram_Weight_2_Description", 51, true}, {"Refuse_Pct", 52, false},
        {"Sugars", 9, false},
    };
    return columns;
}

// Rows gather in a local list that is moved to *rows only at the end, so a refused file leaves the
// caller's list untouched. The first bad value ends the reading, and the row numbers in the
// reasons count from 1.
bool ParseRows(const QByteArray& json, QVector<QVariantList>* rows, QString* reason) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        *reason = QStringLiteral("not JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset);
        return false;
    }
    if (!doc.isArray()) {
        *reason = QStringLiteral("not an array of rows");
        return false;
    }
    const QJsonArray all = doc.array();
    QVector<QVariantList> out;
    out.reserve(all.size());
    for (qsizetype r = 0; r < all.size(); ++r) {
        const QJsonValue rowValue = all.at(r);
        const QJsonArray row = rowValue.toArray();
        // The width is checked before a value is picked, because QJsonArray::at() past the end
        // gives an undefined value instead of failing. Too many values are refused as well, since
        // the fixed indexes could then point at the wrong fields.
        if (!rowValue.isArray() || row.size() != SourceWidth) {
            *reason = QStringLiteral("row %1 does not hold %2 values").arg(r + 1).arg(SourceWidth);
            return false;
        }
        QVariantList values;
        values.reserve(Columns().size());
        for (const ColumnSource& c : Columns()) {
            const QJsonValue v = row.at(c.index);
            // A few foods are shipped with a blank at the end of their text: stored without it,
            // as the ingredient map names them.
            const QString shipped = !v.isString() ? QString() : c.text ? ado::TrimmedName(v.toString()) : v.toString();
            // A text is trimmed before this test, so one of blanks alone counts as missing. In a
            // number column the string is taken as it stands: "" is missing, but " " goes on and
            // is refused as not a number.
            const bool missing = v.isNull() || (v.isString() && shipped.isEmpty());
            if (missing) {
                // An invalid QVariant stands for NULL, which keeps a missing amount apart from a
                // measured 0.
                values << QVariant();
            } else if (c.text) {
                if (!v.isString() && !v.isDouble()) {
                    *reason = QStringLiteral("row %1: %2 is not a text").arg(r + 1).arg(QLatin1String(c.column));
                    return false;
                }
                // NDB numbers keep their leading zeros: they are texts in the source.
                values << (v.isString() ? shipped : QString::number(v.toDouble(), 'g', 15));
            } else {
                // A number in quotes is refused too: "12.5" as a string in a number column fails
                // the whole file.
                if (!v.isDouble()) {
                    *reason = QStringLiteral("row %1: %2 is not a number").arg(r + 1).arg(QLatin1String(c.column));
                    return false;
                }
                values << v.toDouble();
            }
        }
        out << values;
    }
    *rows = std::move(out);
    return true;
}

namespace {
// The table's statements (CREATE TABLE and its indexes) as the shipped schema writes them.
QStringList TableStatements() {
    QStringList out;
    QString sql;
    // Comment lines go before the split, since a semicolon inside one would cut a statement in
    // two.
    for (const QString& line : Database::SchemaSql().split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--"))) sql += line + QLatin1Char('\n');
    for (QString statement : sql.split(QLatin1Char(';'))) {
        statement = statement.trimmed();
        // Both patterns are tied to the start of the statement and want a bracket after the name,
        // so a table whose name merely begins with Nutrition is passed over. They heed letter
        // case, so the schema has to write these statements in capitals to have them picked up.
        static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+Nutrition\\s*\\("));
        static const QRegularExpression index(QStringLiteral("^CREATE\\s+INDEX\\s+\\w+\\s+ON\\s+Nutrition\\s*\\("));
        if (table.match(statement).hasMatch() || index.match(statement).hasMatch()) out << statement;
    }
    return out;
}
}  // namespace

bool Load(ado::Connection& cn, const QString& path, QString* reason, int* loaded) {
    // Set first, so that each failing return leaves the caller with 0.
    if (loaded) *loaded = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QVector<QVariantList> rows;
    if (!ParseRows(file.readAll(), &rows, reason)) return false;
    try {
        // This test also guards the DROP TABLE below, which is reached only when the count was 0.
        const long long held = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Nutrition")).toLongLong();
        if (held > 0) {
            *reason = QStringLiteral("the nutrient table already holds %1 items").arg(held);
            return false;
        }
        ado::Recordset layout;
        layout.Open(QStringLiteral("SELECT name FROM pragma_table_info('Nutrition') ORDER BY cid"), cn,
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList present;
        for (; !layout.isEOF(); layout.MoveNext()) present << layout.Text(QStringLiteral("name"));
        // Closed before the transaction starts, as SQLite can refuse to drop a table while a read
        // on the connection is still open.
        layout.Close();
        QStringList wanted;
        for (const ColumnSource& c : Columns()) wanted << QLatin1String(c.column);
        // The lists must agree in names, letter case, order and length; one column more, or two
        // swapped, is enough for a remake.
        const bool remake = present != wanted;

        QStringList marks;
        for (int i = 0; i < wanted.size(); ++i) marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO Nutrition (%1) VALUES (%2)").arg(wanted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        // Dropping, remaking and inserting share one transaction, so a row that fails halfway does
        // not leave a partly filled or missing table behind.
        ado::InTransaction(cn, [&] {
            if (remake) {
                const QStringList statements = TableStatements();
                // Thrown before the DROP, so a schema without the table's statements costs
                // nothing; the handler below turns the text into the reason.
                if (statements.isEmpty()) throw std::runtime_error("the schema holds no nutrient table");
                // the nutrient data loaded from its file
                cn.Execute(ado::Write::Import, QStringLiteral("DROP TABLE Nutrition"));
                // the nutrient data loaded from its file
                for (const QString& sql : statements) cn.Execute(ado::Write::Import, sql);
            }
            // the nutrient data loaded from its file
            for (const QVariantList& row : rows) cn.Execute(ado::Write::Import, insert, row);
        });
    } catch (const std::exception& e) {
        *reason = QString::fromUtf8(e.what()).split(QLatin1Char('\n')).value(0);
        return false;
    }
    // Reached only after the transaction has returned without throwing, so the count stands for
    // rows that were stored.
    if (loaded) *loaded = int(rows.size());
    return true;
}

}  // namespace modNutrientLoader
