#include "RowChanges.h"

namespace RowChanges {

namespace {
bool same(const Row& a, const Row& b, Qt::CaseSensitivity cs) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], cs) != 0) return false;
    return true;
}
}  // namespace

QList<Row> Difference(const QList<Row>& from, const QList<Row>& minus, Qt::CaseSensitivity cs) {
    QList<bool> used(minus.size(), false);
    QList<Row> out;
    for (const Row& row : from) {
        bool cancelled = false;
        for (qsizetype i = 0; i < minus.size() && !cancelled; ++i) {
            if (!used[i] && same(row, minus[i], cs)) used[i] = cancelled = true;
        }
        if (!cancelled) out << row;
    }
    return out;
}

Changes Between(const QList<Row>& loaded, const QList<Row>& now, Qt::CaseSensitivity cs) {
    return {Difference(now, loaded, cs), Difference(loaded, now, cs)};
}

QStringList Field(const QList<Row>& rows, int column, Qt::CaseSensitivity cs) {
    QStringList out;
    for (const Row& row : rows) {
        const QString text = row.value(column);
        if (!out.contains(text, cs)) out << text;
    }
    return out;
}

namespace {

// What became of each loaded line on one side, and the lines that side added.
struct Side {
    enum Kind { Kept, Changed, Removed };
    struct Fate {
        Kind kind = Removed;
        qsizetype at = -1;  // the line's index on that side (kept or changed)
    };
    QList<Fate> fates;                // by loaded line
    QList<QList<qsizetype>> added;    // before loaded line i (i == count: at the end), indexes on that side
};

// The loaded lines each side kept as they were are found as the longest run of equal lines in
// order; between two kept lines, the lines that side holds in place of the loaded ones change
// them one for one, and what is left over was removed or added there.
Side align(const QStringList& loaded, const QStringList& side) {
    const qsizetype n = loaded.size(), m = side.size();
    QList<QList<int>> longest(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            longest[i][j] = loaded[i] == side[j] ? longest[i + 1][j + 1] + 1 : qMax(longest[i + 1][j], longest[i][j + 1]);
    Side out;
    out.fates.resize(n);
    out.added.resize(n + 1);
    auto gap = [&](qsizetype i0, qsizetype i1, qsizetype j0, qsizetype j1) {
        const qsizetype paired = qMin(i1 - i0, j1 - j0);
        for (qsizetype t = 0; t < paired; ++t) out.fates[i0 + t] = {Side::Changed, j0 + t};
        for (qsizetype j = j0 + paired; j < j1; ++j) out.added[i1] << j;
    };
    qsizetype i = 0, j = 0, gi = 0, gj = 0;
    while (i < n && j < m) {
        if (loaded[i] == side[j]) {
            gap(gi, i, gj, j);
            out.fates[i] = {Side::Kept, j};
            gi = ++i;
            gj = ++j;
        } else if (longest[i + 1][j] >= longest[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    gap(gi, n, gj, m);
    return out;
}

}  // namespace

JoinedLines JoinLines(const QStringList& loaded, const QStringList& here, const QStringList& elsewhere) {
    const Side mine = align(loaded, here), theirs = align(loaded, elsewhere);
    JoinedLines out;
    for (qsizetype i = 0; i <= loaded.size(); ++i) {
        QStringList addedThere;
        for (qsizetype j : theirs.added[i]) addedThere << elsewhere[j];
        out.lines += addedThere;
        for (qsizetype j : mine.added[i]) {
            // The same line added at the same place in both is one line.
            if (addedThere.removeOne(here[j])) continue;
            out.lines << here[j];
        }
        if (i == loaded.size()) break;
        const Side::Fate h = mine.fates[i], e = theirs.fates[i];
        if (h.kind == Side::Kept) {
            if (e.kind != Side::Removed) out.lines << elsewhere[e.at];
        } else if (e.kind == Side::Kept) {
            if (h.kind == Side::Changed) out.lines << here[h.at];
        } else if (h.kind == Side::Changed && e.kind == Side::Changed && here[h.at] == elsewhere[e.at]) {
            out.lines << here[h.at];
        } else if (h.kind != Side::Removed || e.kind != Side::Removed) {
            out.clashes << Clash{h.kind == Side::Changed ? h.at : -1, e.kind == Side::Changed ? e.at : -1};
            if (h.kind == Side::Changed) out.lines << here[h.at];
        }
    }
    return out;
}

}  // namespace RowChanges
