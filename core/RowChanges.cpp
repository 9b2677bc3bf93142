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

}  // namespace RowChanges
