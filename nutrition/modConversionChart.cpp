/*
 * Keeps the conversion chart as a grid of texts and carries it between table Conversion and its
 * editor. Load fills the grid and also keeps the table rows as a baseline; edits then touch only
 * the grid. Save turns the grid back into rows, compares them with that baseline and writes the
 * difference, after comparing the baseline with the table as it now stands to find cells changed
 * on both sides. All these comparisons work on rows of five strings, so each side must build its
 * rows through conversionRow. The functions at the end query the tables directly and never see
 * unsaved edits.
 */
#include "nutrition/modConversionChart.h"

#include "catalog/clsItemCategory.h"
#include "core/modConnection.h"
#include "core/RowChanges.h"
#include "core/modVerify.h"
#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "platform/data/namecolumns.h"

#include <QSet>

// One heading row and column plus one blank body cell. AddMeasurement recognises an unused chart
// by exactly this size.
ConversionChart::ConversionChart() { resize(2, 2); }

QString ConversionChart::text(int row, int column) const {
    // Any index outside the grid reads as "", so callers such as CellReading need no bounds test
    // of their own.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return QString();
    return m_cells.at(row).at(column);
}

void ConversionChart::setText(int row, int column, const QString& text) {
    if (row < 0 || column < 0) return;
    // Grows but never shrinks: setting (5, 2) in a 3 by 3 chart makes it 6 by 3. Negative indexes
    // are ignored.
    if (row >= rowCount() || column >= columnCount())
        resize(std::max(rowCount(), row + 1), std::max(columnCount(), column + 1));
    m_cells[row][column] = text;
}

void ConversionChart::resize(int rows, int columns) {
    m_cells.resize(rows);
    // Every row gets the same length, because columnCount looks at the first row only.
    for (QVector<QString>& r : m_cells) r.resize(columns);
}

namespace {
QStringList conversionRow(int row, const QString& rowText, int column, const QString& columnText, double constant) {
    // Seventeen significant digits bring a double back exactly from text. Rows can therefore be
    // compared as strings, and the DELETE in Save can match the stored constant with a plain
    // equals.
    return {QString::number(row), rowText, QString::number(column), columnText, QString::number(constant, 'g', 17)};
}
QString cellOf(const QStringList& row) { return row[0] + QLatin1Char(',') + row[2]; }
QStringList cellsOf(const RowChanges::Changes& changes) {
    // One cell can stand among both the added and the removed rows, for instance when its value
    // changed, but is listed once.
    QStringList cells;
    for (const QStringList& row : changes.added + changes.removed)
        if (!cells.contains(cellOf(row))) cells << cellOf(row);
    return cells;
}
}  // namespace

ConversionChart ConversionChart::Load() {
    ConversionChart chart;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Conversion"), modConnection::cn(), ado::adOpenKeyset, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const int row = int(rs.Long(QStringLiteral("RowIndex")));
        const int column = int(rs.Long(QStringLiteral("ColumnIndex")));
        // Index 0 belongs to the headings, so such a row is neither shown nor put in the baseline,
        // and Save never removes it as a change.
        if (row < 1 || column < 1) continue;
        // The chart grows to hold every index; a later row of the same index renames it.
        if (row > chart.rowCount() - 1) chart.resize(row + 1, chart.columnCount());
        chart.m_cells[row][0] = rs.TextOrEmpty(QStringLiteral("RowDescription"));
        if (column > chart.columnCount() - 1) chart.resize(chart.rowCount(), column + 1);
        chart.m_cells[0][column] = rs.TextOrEmpty(QStringLiteral("ColumnDescription"));
        const double constant = rs.IsNull(QStringLiteral("ConversionConstant"))
                                    ? 0.0
                                    : rs.Double(QStringLiteral("ConversionConstant"));
        // NULL and 0 both show as an empty cell. The baseline row below still says 0, which is
        // what bodyRows gives for an empty cell, so a blank left alone does not count as an edit.
        if (constant != 0.0) chart.m_cells[row][column] = vb::Str(constant);
        chart.m_stored << conversionRow(row, rs.TextOrEmpty(QStringLiteral("RowDescription")), column,
                                        rs.TextOrEmpty(QStringLiteral("ColumnDescription")), constant);
    }
    return chart;
}

QString ConversionChart::ReciprocalText(double value) {
    // The value must not be 0; EditValue sees to that. For 16, 1/16 = 0.0625 lies halfway and goes
    // to the even 0.062, giving " .062"; for -8 the result is "-.125", where the sign takes the
    // place of the blank.
    const double reciprocal = vb::RoundHalfEven(1.0 / value, 3);
    QString s = vb::Str(reciprocal);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return reciprocal >= 0 ? QLatin1Char(' ') + s : s;
}

void ConversionChart::EditValue(int row, int column, const QString& typed) {
    setText(row, column, typed);
    // The typed text is stored as it is, number or not. When it reads as 0 the mirror cell keeps
    // its former content.
    const double value = vb::Val(typed);
    if (value != 0.0) setText(column, row, ReciprocalText(value));
}

bool ConversionChart::AddMeasurement(const QString& typed) {
    // The name as the chart's rows store it, so a later save finds them as it wrote them.
    const QString name = modVerify::TypedName(typed);
    if (name.isEmpty()) return false;
    const bool empty = rowCount() == 2 && columnCount() == 2 && text(1, 0).isEmpty() && text(0, 1).isEmpty();
    // The new measure needs the same index on both axes, since EditValue finds the mirror cell by
    // swapping row and column. With 4 rows and 3 columns it takes index 4 and the chart becomes 5
    // by 5.
    const int at = empty ? 1 : std::max(rowCount(), columnCount());
    resize(std::max(rowCount(), at + 1), std::max(columnCount(), at + 1));
    m_cells[at][0] = name;
    m_cells[0][at] = name;
    m_cells[at][at] = QStringLiteral("1");
    return true;
}

int ConversionChart::TotalCells() const { return (rowCount() - 1) * (columnCount() - 1); }

int ConversionChart::FilledCells() const {
    int filled = 0;
    // Any text counts as filled, even one that FirstBadCell would reject.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            if (!m_cells.at(r).at(c).isEmpty()) ++filled;
    return filled;
}

QString ConversionChart::CountsText() const {
    return QStringLiteral("Total Cells: ") + QString::number(TotalCells()) + QStringLiteral("; Filled Cells: ") +
           QString::number(FilledCells());
}

QString ConversionChart::CellReading(int row, int column) const {
    const QString value = text(row, column);
    if (value.isEmpty() || row < 1 || column < 1) return QString();
    return QStringLiteral("1 ") + text(row, 0) + QStringLiteral(" = ") + value + QLatin1Char(' ') + text(0, column);
}

std::optional<ConversionChart::BadCell> ConversionChart::FirstBadCell() const {
    // In the order the save writes: column by column.
    for (int c = 1; c < columnCount(); ++c)
        for (int r = 1; r < rowCount(); ++r) {
            const QString value = text(r, c);
            // Save does not make this check itself. bodyRows passes every text that is not empty
            // to CDbl, so the caller has to look for a bad cell before Save or ChangedElsewhere.
            if (!value.isEmpty() && !vb::IsNumeric(value)) return BadCell{r, c, QStringLiteral("Type mismatch")};
        }
    return std::nullopt;
}


QList<QStringList> ConversionChart::bodyRows() const {
    QList<QStringList> rows;
    for (int c = 1; c < columnCount(); ++c)
        for (int r = 1; r < rowCount(); ++r) {
            const QString value = text(r, c);
            // Each row carries both measure names, so renaming a measure changes the rows of all
            // cells along its line, not just a heading.
            rows << conversionRow(r, text(r, 0), c, text(0, c), value.isEmpty() ? 0.0 : vb::CDbl(value));
        }
    return rows;
}

QStringList ConversionChart::ChangedElsewhere() const {
    QList<QStringList> stored;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Conversion ORDER BY ID"), modConnection::cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const double constant =
            rs.IsNull(QStringLiteral("ConversionConstant")) ? 0.0 : rs.Double(QStringLiteral("ConversionConstant"));
        stored << conversionRow(int(rs.Long(QStringLiteral("RowIndex"))), rs.TextOrEmpty(QStringLiteral("RowDescription")),
                                int(rs.Long(QStringLiteral("ColumnIndex"))),
                                rs.TextOrEmpty(QStringLiteral("ColumnDescription")), constant);
    }
    // Two comparisons from one baseline: what the editor changed and what the table changed. If
    // the editor changed "2,3" and "2,4" while the table changed "2,4" and "5,1", only "2,4" is a
    // conflict.
    const QStringList here = cellsOf(RowChanges::Between(m_stored, bodyRows()));
    QStringList both;
    for (const QString& cell : cellsOf(RowChanges::Between(m_stored, stored)))
        if (here.contains(cell)) both << cell;
    return both;
}

bool ConversionChart::Save(const QStringList& replaced) {
    const QList<QStringList> now = bodyRows();
    const RowChanges::Changes changes = RowChanges::Between(m_stored, now);
    ado::Connection& cn = modConnection::cn();
    auto insert = [&](const QStringList& row) {
        // cells the user added or changed, asked first
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, "
                                  "ColumnDescription, ConversionConstant) VALUES (?, ?, ?, ?, ?)"),
                   {row[0].toInt(), row[1], row[2].toInt(), row[3], row[4].toDouble()});
    };
    // Stays false when the lambda returns early over a conflict, which is how the code after the
    // transaction tells that nothing was written.
    bool written = false;
    ado::InTransaction(cn, [&] {
        // Looked at again under the write lock: a cell the user changed that was changed elsewhere
        // since the question (or since the look before it) is asked about first; nothing is written.
        for (const QString& cell : ChangedElsewhere())
            if (!replaced.contains(cell)) return;
        written = true;
        for (const QString& cell : replaced)
            // cells the user removed or replaced, asked first
            cn.Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Conversion WHERE RowIndex = ? AND ColumnIndex = ?"),
                       {cell.section(QLatin1Char(','), 0, 0).toInt(), cell.section(QLatin1Char(','), 1).toInt()});
        // Each removed row is matched by its full content and one row at most goes, so a row
        // changed elsewhere is not hit. IFNULL is needed because Load reads a NULL constant as 0.
        for (const QStringList& row : changes.removed) {
            if (replaced.contains(cellOf(row))) continue;
            // cells the user removed or replaced, asked first
            cn.Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Conversion WHERE ID = (SELECT ID FROM Conversion WHERE RowIndex = ? "
                                      "AND RowDescription = ? AND ColumnIndex = ? AND ColumnDescription = ? AND "
                                      "IFNULL(ConversionConstant, 0) = ? ORDER BY ID LIMIT 1)"),
                       {row[0].toInt(), row[1], row[2].toInt(), row[3], row[4].toDouble()});
        }
        // Walking `now` rather than `added` inserts in column order. removeOne runs first and uses
        // up the entry, so a cell both added and replaced is inserted once; a replaced cell that
        // is not in `added` must still be inserted, as all its rows were just deleted.
        QList<QStringList> pending = changes.added;
        for (const QStringList& row : now)
            if (pending.removeOne(row) || replaced.contains(cellOf(row))) insert(row);
    });
    // The baseline moves only after the transaction has ended without an exception. After a
    // failure or a conflict the same edits still count as changes for the next Save.
    if (written) m_stored = now;
    return written;
}

QStringList ConversionChart::RowMeasures() const {
    QStringList names;
    QSet<QString> seen;
    for (int r = 1; r < rowCount(); ++r) {
        const QString name = text(r, 0);
        // Names with the same key are one measure, shown in the spelling met first. An unnamed row
        // contributes a single "".
        if (seen.contains(ado::NameKey(name))) continue;
        seen.insert(ado::NameKey(name));
        names << name;
    }
    return names;
}

namespace modConversionChart {

QStringList Measures() {
    QStringList names;
    QSet<QString> seen;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [RowDescription] FROM Conversion ORDER BY ID"), modConnection::cn(), ado::adOpenKeyset,
            ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("RowDescription"));
        // The table repeats a row measure for each of its columns, so most rows are passed over
        // here.
        if (seen.contains(ado::NameKey(name))) continue;
        seen.insert(ado::NameKey(name));
        names << name;
    }
    return names;
}

std::optional<double> Factor(const QString& from, const QString& to) {
    const QVariant v = modConnection::cn().Scalar(
        QStringLiteral("SELECT ConversionConstant FROM Conversion WHERE [RowDescription] = ? COLLATE NOCASE AND "
                       "[ColumnDescription] = ? COLLATE NOCASE"),
        {from, to});
    // Only a pair without a row gives nothing. Save writes empty cells as 0, so such a pair
    // answers 0, and the opposite direction is not tried; a caller that divides must test for 0.
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

QVector<QPair<QString, QString>> ItemSizes() {
    QVector<QPair<QString, QString>> sizes;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ItemSize"), modConnection::cn(), ado::adOpenKeyset, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        sizes.append({rs.TextOrEmpty(QStringLiteral("Name")), rs.TextOrEmpty(QStringLiteral("Abbreviation"))});
    return sizes;
}

// Each size is written with no abbreviation, never inside the chart's transaction.
void AddMissingItemSizes(const QStringList& names) {
    clsSize sizes;
    for (const QString& name : names) {
        // An unnamed chart row can put "" in the list, and that must not become an item size.
        if (name.isEmpty() || sizes.Exists(name)) continue;
        QString abbreviation;
        sizes.WriteNew(name, abbreviation);
    }
}

}  // namespace modConversionChart
