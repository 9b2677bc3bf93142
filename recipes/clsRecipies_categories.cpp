// clsRecipies: one recipe's categories, course and cookbook, kept in step with the
// recipe tree where the tree shows the recipe.
#include "clsRecipies.h"

#include "modRecipeTree.h"
#include "modStyle.h"
#include "ui/modStalePick.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/namecolumns.h"

namespace {

using modConnection::cn;

}  // namespace

void clsRecipies::RemoveFromCategory(const QString& title, const QString& category) {
    ErrorReport::Run(QStringLiteral("Recipe.RemoveFromCategory"), [&] {
        // Every entry that is the category by the name rule, however the recipe spells it.
        const QString removed = ado::NameKey(category);
        bool found = false;
        // Read and written in one transaction: a category another program added meanwhile stays.
        ado::InTransaction(cn(), [&] {
            ado::Recordset rs;
            // a category taken out of the stored style
            rs.Open(ado::Write::Command, QStringLiteral("SELECT [Style] FROM Recipie WHERE [Title] = ?"), cn(),
                    ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});
            found = !rs.isEOF();
            for (; !rs.isEOF(); rs.MoveNext()) {
                QStringList kept;
                for (const QString& entry : modStyle::Split(rs.Text(QStringLiteral("Style"))))
                    if (ado::NameKey(entry) != removed) kept << vb::Trim(entry);
                rs.SetField(QStringLiteral("Style"), kept.join(QStringLiteral(" ,")));
                rs.Update();
            }
        });
        if (!found) return;
        modRecipeTree::RemoveRecipeNodeUnder(title, category);
        modRecipeTree::Repaint();
    });
}

void clsRecipies::AddRecipeCategory(const QString& category, const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.AddRecipeCategory"), [&] {
        modRecipeTree::AddNewCategoryWithRecipe(category, title, true);
        // Read and written in one transaction: a category another program added meanwhile stays.
        ado::InTransaction(cn(), [&] {
            ado::Recordset rs;
            // a category added to the stored style
            rs.Open(ado::Write::Command, QStringLiteral("SELECT [Style] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                    ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});
            if (rs.isEOF()) throw VbError::noCurrentRecord();
            const QString style = rs.TextOrEmpty(QStringLiteral("Style"));
            // Filed under the category as it is stored, in whatever letter case it was given.
            const QString stored =
                ado::StoredSpelling(cn(), QStringLiteral("RecipieCategory"), QStringLiteral("Name"), category);
            rs.SetField(QStringLiteral("Style"),
                        style.endsWith(QLatin1Char(',')) ? style + stored : style + QLatin1Char(',') + stored);
            rs.Update();
        });
    });
}

void clsRecipies::SetCourse() {
    ado::Recordset rs;
    // the course the user picks or drops the recipe on
    rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(), ado::adOpenKeyset,
            ado::adLockOptimistic, -1, {m_name});
    if (!rs.isEOF()) {
        rs.SetField(QStringLiteral("Course"), m_course);
        rs.Update();
    }
    rs.Close();
}

bool clsRecipies::ChangeCookbook(const QVariant& title, const QString& cookbook) {
    return ErrorReport::Run(QStringLiteral("Recipe.ChangeCookbook"), false, [&]() -> bool {
        const QString recipe = title.toString();
        ado::Recordset rs;
        // Only into a cookbook still stored, looked at in the same transaction: one another
        // program deleted or renamed since the window showed it would leave the recipe under
        // a cookbook that does not exist.
        bool gone = false;
        bool moved = false;
        ado::InTransaction(cn(), [&] {
            if (!cn().Scalar(QStringLiteral("SELECT 1 FROM Cookbook WHERE [Name] = ? LIMIT 1"), {cookbook}).isValid()) {
                gone = true;
                return;
            }
            // the cookbook the user moves the recipe to
            rs.Open(ado::Write::Command,
                    QStringLiteral("SELECT [CookbookName],[Style],[Favorite] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"),
                    cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {recipe});
            if (rs.isEOF()) return;
            // As the cookbook is stored, in whatever letter case it was given.
            rs.SetField(QStringLiteral("CookbookName"),
                        ado::StoredSpelling(cn(), QStringLiteral("CookBook"), QStringLiteral("Name"), cookbook));
            rs.Update();
            moved = true;
        });
        if (gone) {
            modStalePick::SayGone(QStringLiteral("cookbook"), cookbook, QString(), QStringLiteral("this window"));
            return false;
        }
        if (!moved) return false;

        // The tree shows the open cookbook, or every cookbook's recipes (which a move leaves
        // as they are). Recipe nodes only: a category of the same name keeps its node.
        if (!modMainWindow::ShowsAllRecipes()) {
            modRecipeTree::RemoveRecipeNodes(recipe);
            if (ado::SameName(modGlobals::CurrentCookbook, cookbook)) {
                const QVariant favorite = rs.Fields(QStringLiteral("Favorite"));
                const bool isFavorite = !favorite.isNull() && rs.Bool(QStringLiteral("Favorite"));
                modRecipeTree::AddRecipeNodes(recipe, modStyle::Split(rs.TextOrEmpty(QStringLiteral("Style"))),
                                              isFavorite);
            }
        }
        rs.Close();
        modRecipeTree::RecountRecipes();
        return true;
    });
}
