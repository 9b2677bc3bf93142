/*
 * Turns the stored food diary into a flat list of tree nodes and supplies the key, tag and text
 * formats those nodes use. ExistingNodes reads the days and foods, has DatesNodes produce each day
 * with its meals, and appends the foods behind them. Nodes refer to their parents by key, so the
 * key formats in these functions must agree, and a parent comes before its children in the list.
 */
#include "clsMealItems.h"

#include "modGlobals.h"

#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vberror.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace dietally {

// The C locale keeps day and month names in English whatever the system's language is.
QString clsMealItems::DateText(const QString& isoDate) {
    const QDate d = QDate::fromString(isoDate, Qt::ISODate);
    if (!d.isValid()) return QString();
    return QLocale::c().toString(d, QStringLiteral("dddd, MMM d yyyy"));
}

// For example "2026-01-05::Lunch::Rice::12": the parent meal's key, then the name and the ID.
QString clsMealItems::ItemKey(const QString& isoDate, const QString& meal, const QString& name, qint64 id) {
    return isoDate + QStringLiteral("::") + meal + QStringLiteral("::") + name + QStringLiteral("::") +
           QString::number(id);
}

QString clsMealItems::ItemTag(qint64 id) { return QStringLiteral("ID::") + QString::number(id); }

// "ID::12" gives 12; a tag without the prefix, or with something other than a number after it,
// gives 0.
qint64 clsMealItems::IdOfTag(const QString& tag) {
    if (!tag.startsWith(QLatin1String("ID::"))) return 0;
    bool ok = false;
    const qint64 id = tag.mid(4).toLongLong(&ok);
    return ok ? id : 0;
}

// Works because the three tag forms differ: a day's tag is its ISO date, a meal's its name, and a
// food's starts with "ID::", which does not parse as a date.
DiaryNode::Kind clsMealItems::KindOfTag(const QString& tag) {
    if (QDate::fromString(tag, Qt::ISODate).isValid()) return DiaryNode::Date;
    if (MealNames().contains(tag)) return DiaryNode::Meal;
    return DiaryNode::Item;
}

QList<DiaryNode> clsMealItems::DatesNodes(const QString& dates) {
    QList<DiaryNode> out;
    for (const QString& day : dates.split(QStringLiteral("::"))) {
        // "2026-01-05::" splits into the day and an empty part, so the closing separator ends the
        // loop here.
        if (day.isEmpty()) break;
        out.append({DiaryNode::Date, QString(), day, DateText(day), day, QStringLiteral("Date")});
        for (const QString& meal : MealNames())
            out.append({DiaryNode::Meal, day, day + QStringLiteral("::") + meal, meal, meal, QStringLiteral("MealItem")});
    }
    return out;
}

// Works in three steps: collect the days, sort the foods into lists by day ID, then join both in
// day order. The result is filled only in the last step, so a query that fails earlier leaves it
// empty.
QList<DiaryNode> clsMealItems::ExistingNodes(TreeFoods foods) {
    QList<DiaryNode> out;
    try {
        // The days first, then every food in one reading, in day and row order: years of diary
        // are two queries, not one per day.
        ado::Recordset days;
        days.Open(QStringLiteral("SELECT ID, InfoDate FROM DailyInfo ORDER BY InfoDate"), cnItems(),
                  ado::adOpenForwardOnly, ado::adLockReadOnly);
        QList<QPair<qint64, QString>> dayRows;
        for (; !days.isEOF(); days.MoveNext())
            dayRows.append({days.Fields(QStringLiteral("ID")).toLongLong(), days.TextOrEmpty(QStringLiteral("InfoDate"))});
        days.Close();
        QHash<qint64, QList<DiaryNode>> itemsOfDay;
        QHash<qint64, QString> dayOfId;
        // Lets each food find its day's date by ID without another query.
        for (const auto& [id, day] : dayRows) dayOfId.insert(id, day);
        if (foods != TreeFoods::None) {
            ado::Recordset items;
            items.Open(foods == TreeFoods::NotCopied
                           ? QStringLiteral("SELECT ItemName, DailyMeal, DailyInfoID, ID FROM ItemData "
                                            "WHERE ItemPVSynch = 0 ORDER BY DailyInfoID, ID")
                           : QStringLiteral("SELECT ItemName, DailyMeal, DailyInfoID, ID FROM ItemData "
                                            "ORDER BY DailyInfoID, ID"),
                       cnItems(), ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !items.isEOF(); items.MoveNext()) {
                const qint64 dayId = items.Fields(QStringLiteral("DailyInfoID")).toLongLong();
                const auto day = dayOfId.constFind(dayId);
                if (day == dayOfId.constEnd()) continue;  // a food of no stored day
                const QString meal = items.TextOrEmpty(QStringLiteral("DailyMeal"));
                const QString name = items.TextOrEmpty(QStringLiteral("ItemName"));
                const qint64 id = items.Fields(QStringLiteral("ID")).toLongLong();
                // The parent key is put together exactly as DatesNodes builds a meal's key, day +
                // "::" + meal; change one and the other must follow.
                itemsOfDay[dayId].append({DiaryNode::Item, *day + QStringLiteral("::") + meal,
                                          ItemKey(*day, meal, name, id), name, ItemTag(id), QStringLiteral("FoodItem")});
            }
        }
        for (const auto& [id, day] : dayRows) {
            // The separator is added because DatesNodes expects it after each day.
            out += DatesNodes(day + QStringLiteral("::"));
            // The meal is recovered from the parent key by skipping the day and the two colons:
            // for "2026-01-05::Lunch" that is 10 + 2 characters, leaving "Lunch".
            for (const DiaryNode& item : itemsOfDay.value(id)) {
                // A food of a meal of no known name has no node to go under: the loading ends.
                if (!MealNames().contains(item.parentKey.mid(day.size() + 2)))
                    throw VbError(35601, QStringLiteral("Element not found"));
                out.append(item);
            }
        }
    } catch (const std::exception& e) {
        // Reached by the throw above as well: the days and foods appended so far, including the
        // current day with its meals, are still returned after the message.
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("LoadExistingItems"));
    }
    return out;
}

}  // namespace dietally
