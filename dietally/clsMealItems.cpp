#include "clsMealItems.h"

#include "modGlobals.h"

#include "platform/ado.h"
#include "platform/errorreport.h"
#include "platform/vberror.h"

#include <QDate>
#include <QLocale>

namespace dietally {

const QStringList& MealNames() {
    static const QStringList names{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner"),
                                   QStringLiteral("Snack")};
    return names;
}

QString clsMealItems::DateText(const QString& isoDate) {
    const QDate d = QDate::fromString(isoDate, Qt::ISODate);
    if (!d.isValid()) return QString();
    return QLocale::c().toString(d, QStringLiteral("dddd, MMM d yyyy"));
}

QString clsMealItems::ItemKey(const QString& isoDate, const QString& meal, const QString& name, qint64 id) {
    return isoDate + QStringLiteral("::") + meal + QStringLiteral("::") + name + QStringLiteral("::") +
           QString::number(id);
}

QString clsMealItems::ItemTag(qint64 id) { return QStringLiteral("ID::") + QString::number(id); }

qint64 clsMealItems::IdOfTag(const QString& tag) {
    if (!tag.startsWith(QLatin1String("ID::"))) return 0;
    bool ok = false;
    const qint64 id = tag.mid(4).toLongLong(&ok);
    return ok ? id : 0;
}

DiaryNode::Kind clsMealItems::KindOfTag(const QString& tag) {
    if (QDate::fromString(tag, Qt::ISODate).isValid()) return DiaryNode::Date;
    if (MealNames().contains(tag)) return DiaryNode::Meal;
    return DiaryNode::Item;
}

QList<DiaryNode> clsMealItems::DatesNodes(const QString& dates) {
    QList<DiaryNode> out;
    for (const QString& day : dates.split(QStringLiteral("::"))) {
        if (day.isEmpty()) break;
        out.append({DiaryNode::Date, QString(), day, DateText(day), day, QStringLiteral("Date")});
        for (const QString& meal : MealNames())
            out.append({DiaryNode::Meal, day, day + QStringLiteral("::") + meal, meal, meal, QStringLiteral("MealItem")});
    }
    return out;
}

QList<DiaryNode> clsMealItems::ExistingNodes(TreeFoods foods) {
    QList<DiaryNode> out;
    try {
        ado::Recordset days;
        days.Open(QStringLiteral("SELECT ID, InfoDate FROM DailyInfo ORDER BY InfoDate"), cnItems(),
                  ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !days.isEOF(); days.MoveNext()) {
            const QString day = days.TextOrEmpty(QStringLiteral("InfoDate"));
            out += DatesNodes(day + QStringLiteral("::"));
            if (foods == TreeFoods::None) continue;
            ado::Recordset items;
            items.Open(QStringLiteral("SELECT ItemName, DailyMeal, ItemPVSynch, ID FROM ItemData "
                                      "WHERE DailyInfoID = ? ORDER BY ID"),
                       cnItems(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                       {days.Fields(QStringLiteral("ID"))});
            for (; !items.isEOF(); items.MoveNext()) {
                if (foods == TreeFoods::NotCopied && items.Fields(QStringLiteral("ItemPVSynch")).toInt() != 0)
                    continue;
                const QString meal = items.TextOrEmpty(QStringLiteral("DailyMeal"));
                const QString name = items.TextOrEmpty(QStringLiteral("ItemName"));
                const qint64 id = items.Fields(QStringLiteral("ID")).toLongLong();
                if (!MealNames().contains(meal))
                    throw VbError(35601, QStringLiteral("Element not found"));  // no such meal node
                out.append({DiaryNode::Item, day + QStringLiteral("::") + meal, ItemKey(day, meal, name, id), name,
                            ItemTag(id), QStringLiteral("FoodItem")});
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("LoadExistingItems"));
    }
    return out;
}

}  // namespace dietally
