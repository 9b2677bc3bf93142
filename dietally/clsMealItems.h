#pragma once
// The diary as tree nodes: a node per day, under it the four meals, under each meal the foods
// eaten. The class reads QPItems.mdb and describes the nodes; the window that owns the tree
// adds them (keys, texts, tags and looks as described here).
#include <QList>
#include <QString>
#include <cstdint>

namespace dietally {

struct DiaryNode {
    enum Kind { Date, Meal, Item };
    Kind kind = Item;
    QString parentKey;  // "" for a date
    QString key;
    QString text;
    QString tag;
    QString imageKey;  // "Date", "MealItem", "FoodItem"
};

// Which foods a tree shows: every food, only those not yet copied to the meal plan, or none.
enum class TreeFoods { All, NotCopied, None };

class clsMealItems {
public:
    // The date node's text, "Monday, Jan 5 2026" ("" for a text that is no date).
    static QString DateText(const QString& isoDate);
    // The key and tag of an item node: a stored entry's ID makes two entries of one food at
    // one meal distinct.
    static QString ItemKey(const QString& isoDate, const QString& meal, const QString& name, qint64 id);
    static QString ItemTag(qint64 id);
    // The ID in an item node's tag, 0 when it holds none.
    static qint64 IdOfTag(const QString& tag);
    // A node's kind by its tag: a date, one of the four meals, otherwise an item.
    static DiaryNode::Kind KindOfTag(const QString& tag);

    // A date node with its four meals for each of dates ("yyyy-MM-dd" each followed by "::";
    // reading stops at the first empty part).
    static QList<DiaryNode> DatesNodes(const QString& dates);
    // Every stored day in date order, with its meals and the foods the tree shows. A failure
    // is reported ("LoadExistingItems") and ends the reading: the nodes read before are given.
    static QList<DiaryNode> ExistingNodes(TreeFoods foods);
};

}  // namespace dietally
