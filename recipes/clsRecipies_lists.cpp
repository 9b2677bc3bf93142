// clsRecipies: a recipe's use counts.
#include "clsRecipies.h"

#include "modIngredient.h"
#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/modConnection.h"

namespace {

using modConnection::cn;

}  // namespace

// "Eggs for" has 8 characters and comes back as its first 5, "Eggs " with the blank kept. "Eggs
// For" comes back whole because letter case counts, and so does "Eggs for " because its last three
// characters are "or ".
QString clsRecipies::ListItemName(const QString& item) {
    // The last three characters, blanks removed, are compared exactly.
    if (vb::Trim(item.right(3)) == QLatin1String("for")) return item.left(item.size() - 3);
    return item;
}

// A Null count is taken as 0, so a first use stores 1 and a stored 4 becomes 5. The database does
// the sum within one statement, so no count is read here and written back later. An unknown title
// changes nothing.
void clsRecipies::UpdateTimesUsed(const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.UpdateTimesUsed"), [&] {
        // Of several recipes with one title only the first is counted.
        cn().Execute(ado::Write::Computed, QStringLiteral("UPDATE Recipie SET [TimesUsed] = COALESCE([TimesUsed], 0) + 1 WHERE [ID] = "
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

// Picks its row as UpdateTimesUsed does, by the lowest [ID] of the title, so the count cleared is
// the one that grows.
void clsRecipies::ClearUses(const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.ClearUses"), [&] {
        // Clear Uses: every use count back to 0
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Recipie SET [TimesUsed] = 0 WHERE [ID] = "
                                    "(SELECT [ID] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1)"),
                     {title});
    });
}

// Counts recipes, not entries: a recipe adds 1 however often its [Style] matches. The pattern and
// the escape clause both come from modStyle and have to be changed together.
int clsRecipies::CategoryCount(const QString& category) {
    return ErrorReport::Run<int>(QStringLiteral("Recipe.CategoryCount"), 0, [&]() -> int {
        return cn()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [Style] LIKE ?") + modStyle::LikeEscapeClause,
                    {modStyle::ContainsPattern(category)})
            .toInt();
    });
}
