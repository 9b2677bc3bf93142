#pragma once
// Recipe suggestions from food items: every recipe whose ingredient lines mention one of the
// items, scored by how much it is liked and used and by how many (line, item) pairs match.
// The recipe table is read once, in title order; the caller's tick runs about every 50 ms so
// its window can repaint and can stop the search.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace modIngredientSuggestions {

// The points a recipe starts with at its first match: 1, + 4 for a favourite, + 1 when used
// once, + 1 when used more than once, + 1 more when used more than five times. A Null adds nothing.
int32_t FirstPoints(const QVariant& favorite, const QVariant& timesUsed);

struct Suggestion {
    QString title;
    QString cookbook;
    QString style;
    QString matched;  // the item that matched first (lowest line, then the item nearest the top)
    int32_t points = 0;
};

// What the search tells its caller while it runs. start: the number of recipes to read.
// tick: the count of recipes read so far, the title being read and the rows found so far
// (rows already handed over keep their place, points may still rise); answers false to stop.
struct Progress {
    std::function<void(int32_t recipes)> start;
    std::function<bool(int32_t read, const QString& title, const QList<Suggestion>& rows)> tick;
    int tickMs = 50;
};

// Searches every recipe for the items. A recipe is one row, found again by its exact title: a
// further matching pair adds a point to it. matchAll keeps only recipes in which every item
// matched. No items: no rows. Throws on a read failure; a stop keeps the rows found so far.
QList<Suggestion> Search(const QStringList& items, bool matchAll, const Progress& progress = {});

// The names of the products in the household inventory, in table order, each once.
QStringList InventoryItems();

}  // namespace modIngredientSuggestions
