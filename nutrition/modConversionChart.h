#pragma once
// The conversion chart as its editor holds it: a square of texts whose row 0 and column 0 are
// the measures, and whose body cell (r, c) is the number of column-measure units in one
// row-measure unit ("" when none is known). It is loaded from table Conversion; a save checks
// every cell first, then writes in one transaction only the rows the editor changed since the
// chart was loaded or last saved, so rows changed elsewhere meanwhile stay.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class ConversionChart {
public:
    ConversionChart();  // two rows and two columns, all empty

    // The chart of the table's rows, whatever order they come in.
    static ConversionChart Load();

    int rowCount() const { return int(m_cells.size()); }
    int columnCount() const { return m_cells.isEmpty() ? 0 : int(m_cells.first().size()); }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void resize(int rows, int columns);

    // Takes a typed value into (row, column) and, when it reads as a number other than 0, its
    // reciprocal into the mirror cell (column, row).
    void EditValue(int row, int column, const QString& typed);
    // 1/value rounded half to even to 3 places in the old runtime's Str form (" .333", " 2").
    static QString ReciprocalText(double value);
    // Adds a measure as a new last row and column crossing at "1"; the first measure of an
    // empty chart takes row and column 1, under the name as typed without its end blanks (as the
    // chart's rows store it). No name (blanks alone) adds nothing (false).
    bool AddMeasurement(const QString& typed);

    int TotalCells() const;
    int FilledCells() const;
    // "Total Cells: n; Filled Cells: m"
    QString CountsText() const;
    // "1 cup = 16 tbsp" for a filled body cell, "" otherwise.
    QString CellReading(int row, int column) const;

    // A body cell the table cannot take (not empty and not a number), row and column from 1.
    struct BadCell {
        int row;
        int column;
        QString description;
    };
    std::optional<BadCell> FirstBadCell() const;
    // Writes the body cells changed since the chart was loaded or saved (empty cells as 0), in
    // one transaction: the row a cell was loaded from goes, the cell's new row is added.
    // `replaced` cells ("row,column") are written whole, every stored row of them going
    // first. It looks for changes made elsewhere (ChangedElsewhere) in the same transaction:
    // a cell changed there that is not among `replaced` writes nothing and answers false, so
    // the caller asks and saves again. Throws on a database failure, leaving the table as it was.
    bool Save(const QStringList& replaced = {});
    // The cells ("row,column") the editor changed that another window or program also changed
    // since the chart was loaded or saved. Throws on a database failure.
    QStringList ChangedElsewhere() const;
    // The row measures, from row 1 down, each once.
    QStringList RowMeasures() const;

private:
    // The chart's body cells as table rows: {RowIndex, RowDescription, ColumnIndex,
    // ColumnDescription, ConversionConstant}.
    QList<QStringList> bodyRows() const;
    QVector<QVector<QString>> m_cells;
    QList<QStringList> m_stored;  // bodyRows() as loaded or last saved
};

namespace modConversionChart {
// The measures of the table for the converter's lists: each RowDescription once (letter case
// aside), in the order of its first row.
QStringList Measures();
// The factor from one measure to another; nothing when the table has no row for the pair.
std::optional<double> Factor(const QString& from, const QString& to);
// Every item size (Name, Abbreviation; "" for an empty one) in the table's order.
QVector<QPair<QString, QString>> ItemSizes();
// Adds each name that table ItemSize lacks as an item size with an empty abbreviation.
void AddMissingItemSizes(const QStringList& names);
}  // namespace modConversionChart
