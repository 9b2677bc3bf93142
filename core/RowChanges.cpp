#include "RowChanges.h"
#include "platform/data/namecolumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace RowChanges {

namespace {
// The row as its texts compare: each field's name key for names, so rows are set against each
// other by hashing, each row keyed once, not pair by pair.
Row keyOf(const Row& row, Texts texts) {
    if (texts == Texts::Exact) return row;
    Row key;
    key.reserve(row.size());
    for (const QString& text : row) key << ado::NameKey(text);
    return key;
}
}  // namespace

QList<Row> Difference(const QList<Row>& from, const QList<Row>& minus, Texts texts) {
    QHash<Row, qsizetype> left;  // a row's key -> the rows of minus of that key not yet used
    left.reserve(minus.size());
    for (const Row& row : minus) ++left[keyOf(row, texts)];
    QList<Row> out;
    for (const Row& row : from) {
        const auto it = left.find(keyOf(row, texts));
        if (it != left.end() && it.value() > 0) --it.value();
        else out << row;
    }
    return out;
}

Changes Between(const QList<Row>& loaded, const QList<Row>& now, Texts texts) {
    return {Difference(now, loaded, texts), Difference(loaded, now, texts)};
}

QStringList Field(const QList<Row>& rows, int column, Texts texts) {
    QStringList out;
    QSet<QString> seen;
    for (const Row& row : rows) {
        const QString text = row.value(column);
        const QString key = texts == Texts::Names ? ado::NameKey(text) : text;
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << text;
    }
    return out;
}

RowSet::RowSet(const QList<Row>& rows, Texts texts) : m_texts(texts) {
    m_keys.reserve(rows.size());
    for (const Row& row : rows) m_keys.insert(keyOf(row, texts));
}

bool RowSet::Holds(const Row& row) const { return m_keys.contains(keyOf(row, m_texts)); }

namespace {

// Pairs the lines of a with those of b they stand for: equal lines in order (the longest run),
// then equal lines moved, then lines of one key, each in order. Gives for each line of a the
// index of its line in b, -1 for none.
QList<qsizetype> pair(const QStringList& a, const QStringList& b, const QStringList& aKeys,
                      const QStringList& bKeys) {
    const qsizetype n = a.size(), m = b.size();
    QList<qsizetype> to(n, -1);
    QList<bool> taken(m, false);
    QList<QList<int>> longest(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            longest[i][j] = a[i] == b[j] ? longest[i + 1][j + 1] + 1 : qMax(longest[i + 1][j], longest[i][j + 1]);
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (a[i] == b[j]) {
            to[i] = j;
            taken[j] = true;
            ++i;
            ++j;
        } else if (longest[i + 1][j] >= longest[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    auto pairLeft = [&](const QStringList& as, const QStringList& bs) {
        for (qsizetype i = 0; i < n; ++i) {
            if (to[i] >= 0) continue;
            for (qsizetype j = 0; j < m; ++j) {
                if (taken[j] || as[i] != bs[j]) continue;
                to[i] = j;
                taken[j] = true;
                break;
            }
        }
    };
    pairLeft(a, b);
    pairLeft(aKeys, bKeys);
    return to;
}

// True when the lines of b paired with a's stand in another order than a's.
bool reordered(const QList<qsizetype>& to) {
    qsizetype last = -1;
    for (qsizetype j : to) {
        if (j < 0) continue;
        if (j < last) return true;
        last = j;
    }
    return false;
}

// A line of the joined lines, with where it stands in each place (-1: not there).
struct Placed {
    QString text;
    qsizetype here = -1, elsewhere = -1;
};

}  // namespace

JoinedLines JoinLines(const QStringList& loaded, const QStringList& here, const QStringList& elsewhere,
                      const LineKey& key) {
    auto keys = [&](const QStringList& lines) {
        if (!key) return lines;
        QStringList out;
        for (const QString& line : lines) out << key(line);
        return out;
    };
    const QStringList loadedKeys = keys(loaded), hereKeys = keys(here), elsewhereKeys = keys(elsewhere);
    const QList<qsizetype> mine = pair(loaded, here, loadedKeys, hereKeys),
                           theirs = pair(loaded, elsewhere, loadedKeys, elsewhereKeys);
    JoinedLines out;
    QList<Placed> placed;
    QList<bool> hereUsed(here.size(), false), elsewhereUsed(elsewhere.size(), false);
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        const qsizetype h = mine[i], e = theirs[i];
        if (h >= 0) hereUsed[h] = true;
        if (e >= 0) elsewhereUsed[e] = true;
        const bool changedHere = h < 0 || here[h] != loaded[i], changedThere = e < 0 || elsewhere[e] != loaded[i];
        if (h < 0 && e < 0) continue;  // removed in both
        if (!changedThere) {
            if (h >= 0) placed << Placed{here[h], h, e};
        } else if (!changedHere) {
            if (e >= 0) placed << Placed{elsewhere[e], h, e};
        } else if (h >= 0 && e >= 0 && here[h] == elsewhere[e]) {
            placed << Placed{here[h], h, e};
        } else {
            out.clashes << Clash{h, e};
            if (h >= 0) placed << Placed{here[h], h, e};
        }
    }
    // Lines added in both places: one line where they say the same or are of one key.
    QStringList hereAdded, hereAddedKeys, thereAdded, thereAddedKeys;
    QList<qsizetype> hereAt, thereAt;
    for (qsizetype j = 0; j < here.size(); ++j)
        if (!hereUsed[j]) {
            hereAdded << here[j];
            hereAddedKeys << hereKeys[j];
            hereAt << j;
        }
    for (qsizetype j = 0; j < elsewhere.size(); ++j)
        if (!elsewhereUsed[j]) {
            thereAdded << elsewhere[j];
            thereAddedKeys << elsewhereKeys[j];
            thereAt << j;
        }
    const QList<qsizetype> addedInBoth = pair(hereAdded, thereAdded, hereAddedKeys, thereAddedKeys);
    QList<bool> thereJoined(thereAdded.size(), false);
    for (qsizetype k = 0; k < hereAdded.size(); ++k) {
        const qsizetype t = addedInBoth[k];
        if (t < 0) {
            placed << Placed{hereAdded[k], hereAt[k], -1};
            continue;
        }
        thereJoined[t] = true;
        if (hereAdded[k] != thereAdded[t]) out.clashes << Clash{hereAt[k], thereAt[t]};
        placed << Placed{hereAdded[k], hereAt[k], thereAt[t]};
    }
    for (qsizetype t = 0; t < thereAdded.size(); ++t)
        if (!thereJoined[t]) placed << Placed{thereAdded[t], -1, thereAt[t]};

    // The order of the side that reordered; the other side's lines it lacks go after the line
    // they follow in that side, or first when none of those precedes them.
    const bool byElsewhere = reordered(theirs) && !reordered(mine);
    auto first = [&](const Placed& p) { return byElsewhere ? p.elsewhere : p.here; };
    auto second = [&](const Placed& p) { return byElsewhere ? p.here : p.elsewhere; };
    QList<Placed> ordered, rest;
    for (const Placed& p : placed) (first(p) >= 0 ? ordered : rest) << p;
    std::sort(ordered.begin(), ordered.end(), [&](const Placed& a, const Placed& b) { return first(a) < first(b); });
    std::sort(rest.begin(), rest.end(), [&](const Placed& a, const Placed& b) { return second(a) < second(b); });
    for (const Placed& p : rest) {
        qsizetype at = 0, before = -1;
        for (qsizetype k = 0; k < ordered.size(); ++k) {
            const qsizetype s = second(ordered[k]);
            if (s >= 0 && s < second(p) && s > before) {
                before = s;
                at = k + 1;
            }
        }
        ordered.insert(at, p);
    }
    for (const Placed& p : ordered) out.lines << p.text;
    return out;
}

}  // namespace RowChanges
