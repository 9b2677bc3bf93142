// clsRecipies: a recipe's ingredients onto a shopping list, and the use counts.
#include "clsRecipies.h"

#include "recipes/clsHistory.h"
#include "lists/clsShopList.h"
#include "modIngredient.h"
#include "modStyle.h"
#include "platform/errorreport.h"
#include "platform/msgbox.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "core/modConnection.h"

namespace {

using modConnection::cn;

// "Monday, Jan 5 2004": weekday, comma, short month, day, four-digit year (English names,
// as the list names are shown and stored).
QString longListDate(const QDate& d) { return d.toString(QStringLiteral("dddd, MMM d yyyy")); }

}  // namespace

QString clsRecipies::ListItemName(const QString& item) {
    // The last three characters, blanks removed, are compared exactly.
    if (vb::Trim(item.right(3)) == QLatin1String("for")) return item.left(item.size() - 3);
    return item;
}

void clsRecipies::GenerateList(const QString& title, QString& listName) {
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {title});

        if (const QDate d = vb::ParseDate(listName); d.isValid()) listName = longListDate(d);

        if (rs.isEOF()) throw VbError::noCurrentRecord();
        {
            clsHistory history;
            history.AddItems(rs.Fields(QStringLiteral("Style")));
        }

        std::unique_ptr<clsShopList> list;
        for (int i = 1; i <= modIngredient::ReadLines; ++i) {
            const QString line = rs.TextOrEmpty(modIngredient::FieldName(i));
            if (line.isEmpty()) continue;
            const auto parts = modIngredient::Split(line);
            const QString quantity = parts.Quantity();
            const QString measure = parts.Measure();
            const QString item = ListItemName(parts.Item());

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
        if (!used.isNull()) {
            rs.SetField(QStringLiteral("TimesUsed"), used.toLongLong() + 1);
            rs.Update();
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Recipe.GenerateList"));
        return;
    }
    MsgBox(QStringLiteral("The Recipe ,") + title + QStringLiteral(", was added to the List, ") + listName +
               QStringLiteral("."),
           vbExclamation, QStringLiteral("List Add"));
}

void clsRecipies::UpdateTimesUsed(const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.UpdateTimesUsed"), [&] {
        // Of several recipes with one title only the first is counted.
        cn().Execute(QStringLiteral("UPDATE Recipie SET [TimesUsed] = COALESCE([TimesUsed], 0) + 1 WHERE [ID] = "
                                    "(SELECT [ID] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1)"),
                     {title});
    });
}

int clsRecipies::GetUses(const QString& title) {
    return ErrorReport::Run<int>(QStringLiteral("Recipe.GetUses"), 0, [&]() -> int {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [TimesUsed] FROM Recipie WHERE [Title] = ? ORDER BY [TimesUsed]"), cn(),
                ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
        if (rs.isEOF()) throw VbError::noCurrentRecord();
        return int(rs.Long(QStringLiteral("TimesUsed")));
    });
}

void clsRecipies::ClearUses(const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.ClearUses"), [&] {
        cn().Execute(QStringLiteral("UPDATE Recipie SET [TimesUsed] = 0 WHERE [ID] = "
                                    "(SELECT [ID] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1)"),
                     {title});
    });
}

int clsRecipies::CategoryCount(const QString& category) {
    return ErrorReport::Run<int>(QStringLiteral("Recipe.CategoryCount"), 0, [&]() -> int {
        return cn()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [Style] LIKE ?") + modStyle::LikeEscapeClause,
                    {modStyle::ContainsPattern(category)})
            .toInt();
    });
}
