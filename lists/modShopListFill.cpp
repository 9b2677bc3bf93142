/*
 * Reads planned meals and recipes for bulk import, and puts a whole recipe on a shopping list.
 * MealCourses gives the titles of a meal, and RecipeIngredientLines gives the raw lines of the
 * recipes with one title; both only read and leave errors to the caller. GenerateList works alone:
 * it splits the lines itself, adds them item by item, updates the history and use count, and
 * reports its own failures.
 */
#include "modShopListFill.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "clsShopList.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "recipes/clsHistory.h"
#include "recipes/clsRecipies.h"
#include "recipes/modIngredient.h"

#include <QDate>
#include <memory>

namespace modShopListFill {

std::optional<QStringList> MealCourses(const QString& mealName) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Appetizer],[MainCourse],[Desert],[SideDishOne],[SideDishTwo],[SideDishThree] "
                           "FROM Meal WHERE [Name] = ? ORDER BY [ID]"),
            modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {mealName});
    // No row at all means no such meal, which differs from a meal whose courses are empty. A meal
    // saved in two rows gives 12 entries, empty ones included, so callers must skip the blanks.
    if (rs.isEOF()) return std::nullopt;
    QStringList courses;
    for (; !rs.isEOF(); rs.MoveNext())
        for (const char* field : {"Appetizer", "MainCourse", "Desert", "SideDishOne", "SideDishTwo", "SideDishThree"})
            courses << rs.TextOrEmpty(QLatin1String(field));
    return courses;
}

// Titles need not be unique: two recipes with the same title give two inner lists, and an unknown
// title gives an empty outer list.
QList<QStringList> RecipeIngredientLines(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), modConnection::cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    QList<QStringList> recipes;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QStringList lines;
        for (int n = 1; n <= modIngredient::StoredLines; ++n) lines << rs.TextOrEmpty(modIngredient::FieldName(n));
        recipes << lines;
    }
    return recipes;
}

namespace {
// "Monday, Jan 5 2004": weekday, comma, short month, day, four-digit year (English names,
// as the list names are shown and stored).
QString longListDate(const QDate& d) { return d.toString(QStringLiteral("dddd, MMM d yyyy")); }
}  // namespace

void GenerateList(const QString& title, QString& listName) {
    try {
        // Opened with a keyset cursor and optimistic locking because TimesUsed is written back
        // through this same recordset below. Only the first recipe with the title is used.
        ado::Recordset rs;
        // a recipe's use count
        rs.Open(ado::Write::Computed, QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), modConnection::cn(),
                ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});

        // Must run before the name is used, so that the items, the closing message and the
        // caller's listName all carry the same long form.
        if (const QDate d = vb::ParseDate(listName); d.isValid()) listName = longListDate(d);

        if (rs.isEOF()) throw VbError::noCurrentRecord();
        {
            clsHistory history;
            history.AddItems(rs.Fields(QStringLiteral("Style")));
        }

        // Created at the first line that has text, so a recipe with no ingredients touches no
        // list. One object then serves every item, with each field set again before AddItem.
        std::unique_ptr<clsShopList> list;
        for (int i = 1; i <= modIngredient::ReadLines; ++i) {
            const QString line = rs.TextOrEmpty(modIngredient::FieldName(i));
            if (line.isEmpty()) continue;
            const auto parts = modIngredient::Split(line);
            const QString quantity = parts.Quantity();
            const QString measure = parts.Measure();
            const QString item = clsRecipies::ListItemName(parts.Item());

            if (!list) list = std::make_unique<clsShopList>();
            list->setName(listName);
            list->setStore(QStringLiteral("Any"));
            list->setItemManufacturer(QStringLiteral("Any"));
            list->setItemName(item);
            list->setItemQuantity(quantity);
            list->setItemSize(measure);
            list->setItemStyle(title);
            list->setIsCurrent(true);
            list->setItemCoupon(false);
            list->setRecurring(QStringLiteral(" "));
            list->AddItem();
        }

        // An empty use count stays empty here; UpdateTimesUsed starts it.
        const QVariant used = rs.Fields(QStringLiteral("TimesUsed"));
        // A count of 4 becomes 5; a null one is left alone.
        if (!used.isNull()) {
            rs.SetField(QStringLiteral("TimesUsed"), used.toLongLong() + 1);
            rs.Update();
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Recipe.GenerateList"));
        // Leaves before the message below, which would otherwise announce an addition that failed.
        return;
    }
    MsgBox(QStringLiteral("The Recipe ,") + title + QStringLiteral(", was added to the List, ") + listName +
               QStringLiteral("."),
           vbExclamation, QStringLiteral("List Add"));
}

}  // namespace modShopListFill
