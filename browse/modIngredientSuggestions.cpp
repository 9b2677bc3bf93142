/*
 * Finds the recipes whose ingredient fields contain the given texts, ignoring letter case, and
 * gives each a score. Search builds one SELECT with a fixed column order, tests each filled
 * ingredient field against each item, and turns the number of hits into points on top of what
 * FirstPoints gives. Results stay in the order of first match, and a hash from title to index lets
 * a repeated title add to its earlier row. InventoryItems is separate from the search and yields a
 * list of names that can serve as its items.
 */
#include "browse/modIngredientSuggestions.h"

#include "catalog/modInventoryList.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "recipes/modIngredient.h"
#include "platform/data/namecolumns.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringMatcher>
#include <QSet>
#include <vector>

namespace modIngredientSuggestions {

namespace {
// Null and texts that are no number count as not set.
bool truthy(const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() != 0; }

// An empty text counts as blank too, as the loop then finds nothing to object to.
bool blank(const QString& s) {
    for (const QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}
}  // namespace

// A favourite used 6 times gets 1 + 4 + 1 + 1 = 7; a recipe that is no favourite gets 2 whether it
// was used once or 3 times. A use count that is not a number adds nothing.
int32_t FirstPoints(const QVariant& favorite, const QVariant& timesUsed) {
    int32_t points = 1;
    if (truthy(favorite)) points += 4;
    if (timesUsed.isValid() && !timesUsed.isNull()) {
        bool ok = false;
        const qlonglong used = timesUsed.toLongLong(&ok);
        if (ok) {
            if (used == 1) points += 1;
            if (used > 1) points += 1;
            if (used > 5) points += 1;
        }
    }
    return points;
}

QList<Suggestion> Search(const QStringList& items, bool matchAll, const Progress& progress) {
    QList<Suggestion> rows;
    if (items.isEmpty()) {
        if (progress.start) progress.start(0);
        return rows;
    }
    // The order of these columns matters: the loop below reads the first five by position 0 to 4,
    // and ingredient field n at position 4 + n.
    QString sql = QStringLiteral("SELECT [Title],[Favorite],[TimesUsed],[CookbookName],[Style]");
    for (int n = 1; n <= modIngredient::ReadLines; ++n)
        sql += QStringLiteral(",[") + modIngredient::FieldName(n) + QStringLiteral("]");
    sql += QStringLiteral(" FROM Recipie ORDER BY [Title]");
    ado::Connection& cn = modConnection::cn();
    if (progress.start) progress.start(int32_t(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie")).toLongLong()));

    // The stored indexes stay right because rows are only appended, never removed or sorted during
    // the search.
    QHash<QString, qsizetype> rowOfTitle;
    std::vector<bool> itemMatched(size_t(items.size()));
    std::vector<QStringMatcher> matchers;
    for (const QString& item : items) matchers.emplace_back(item, Qt::CaseInsensitive);
    QElapsedTimer sinceTick;
    sinceTick.start();
    int32_t read = 0;
    // The rows arrive one at a time, so the caller's tick can let the window repaint between them.
    ado::ForEachRow(cn, sql, {}, [&](const QVariantList& row) {
        ++read;
        const QString title = row.at(0).toString();
        // The clock is looked at once per recipe and restarted after the tick, so time the caller
        // spends in it does not count towards the next one. On a stop the current recipe is
        // counted as read but not scored.
        if (progress.tick && sinceTick.elapsed() >= progress.tickMs) {
            if (!progress.tick(read, title, rows)) return false;
            sinceTick.restart();
        }
        int32_t pairs = 0;
        QString first;
        std::fill(itemMatched.begin(), itemMatched.end(), false);
        for (int n = 1; n <= modIngredient::ReadLines; ++n) {
            const QVariant& field = row.at(4 + n);
            if (field.isNull()) continue;
            const QString line = field.toString();
            if (blank(line)) continue;
            for (qsizetype k = 0; k < items.size(); ++k) {
                if (matchers[size_t(k)].indexIn(line) < 0) continue;
                if (pairs == 0) first = items.at(k);
                ++pairs;
                itemMatched[size_t(k)] = true;
            }
        }
        if (pairs == 0) return true;
        // The items must all match within one table row; rows that share a title do not pool their
        // matches.
        if (matchAll && std::find(itemMatched.begin(), itemMatched.end(), false) != itemMatched.end()) return true;
        // A repeated title adds only its pairs. Cookbook, style, first item and starting points
        // stay those of the earlier row.
        if (const auto at = rowOfTitle.constFind(title); at != rowOfTitle.cend()) {
            rows[*at].points += pairs;
            return true;
        }
        Suggestion s;
        s.title = title;
        s.cookbook = row.at(3).toString();
        s.style = row.at(4).toString();
        s.matched = first;
        // FirstPoints already holds the point for the first pair, hence the - 1. A favourite used
        // 6 times with 3 pairs gets 7 + 3 - 1 = 9.
        s.points = FirstPoints(row.at(1), row.at(2)) + pairs - 1;
        rowOfTitle.insert(title, rows.size());
        rows.append(s);
        return true;
    });
    return rows;
}

QStringList InventoryItems() {
    QStringList names;
    QSet<QString> seen;
    for (const modInventoryList::Row& row : modInventoryList::InventoryRows()) {
        const QString name = row.name.trimmed();
        // Names are compared by their key, and the first spelling met is the one returned.
        if (name.isEmpty() || seen.contains(ado::NameKey(name))) continue;
        seen.insert(ado::NameKey(name));
        names << name;
    }
    return names;
}

}  // namespace modIngredientSuggestions
