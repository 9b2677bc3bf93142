#pragma once
// What a window changed in a set of rows it loaded earlier. Each row is the texts of its
// fields; the rows the window holds at save time are set against the rows it loaded, and a
// save writes only that difference, so rows the window never showed (added, changed or
// renamed meanwhile by another window or program) are neither deleted nor written over.
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

namespace RowChanges {

using Row = QStringList;

// How the texts of two rows are compared: as they are, or each field as a name (ado::SameName:
// the name columns' letter case and end blanks).
enum class Texts { Exact, Names };

// The rows of `from` that `minus` does not hold, in the order of `from`. Each row of `minus`
// cancels one equal row only, so a row held twice and loaded once counts once.
QList<Row> Difference(const QList<Row>& from, const QList<Row>& minus, Texts texts = Texts::Exact);

struct Changes {
    QList<Row> added;    // held now, not loaded
    QList<Row> removed;  // loaded, no longer held (a changed row is removed and added)
    bool isEmpty() const { return added.isEmpty() && removed.isEmpty(); }
};
Changes Between(const QList<Row>& loaded, const QList<Row>& now, Texts texts = Texts::Exact);

// The texts of one field (column) of the rows, each once, in order.
QStringList Field(const QList<Row>& rows, int column, Texts texts = Texts::Exact);

// Rows keyed once, for asking many times whether a row is among them.
class RowSet {
public:
    explicit RowSet(const QList<Row>& rows, Texts texts = Texts::Exact);
    bool Holds(const Row& row) const;

private:
    QSet<Row> m_keys;
    Texts m_texts;
};

// Ordered lines changed in two places since both read the same lines (a recipe's ingredient
// lines), joined. A line is known by what it says, not where it stands: each side's lines are
// matched to the loaded ones as they were (in order first, then moved), then by their key (a
// line whose amount changed is the same ingredient), duplicates of a key paired in order. What
// is left over was removed or added there.
// A loaded line changed or removed in one place takes that change, and the same change made in
// both is made once. A loaded line changed in both places to different lines, or changed in one
// and removed in the other, clashes: the joined lines take this place's version. Lines added in
// either place are all kept; a line of the same key added in both is one line (a clash when
// they differ, this place's version kept).
// The order is that of the side that reordered the loaded lines (this place's when both or
// neither did); the other side's lines that order does not hold follow the line they follow
// there, so lines added elsewhere come before those added here at the same place.
struct Clash {
    qsizetype here = -1;       // the line's index in here; -1: removed here
    qsizetype elsewhere = -1;  // its index in elsewhere; -1: removed there
};
struct JoinedLines {
    QStringList lines;
    QList<Clash> clashes;
};
// The identity of a line; none given: the whole line, so a changed line is one removed and one
// added.
using LineKey = std::function<QString(const QString& line)>;
JoinedLines JoinLines(const QStringList& loaded, const QStringList& here, const QStringList& elsewhere,
                      const LineKey& key = {});

}  // namespace RowChanges
