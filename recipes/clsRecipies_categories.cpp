// clsRecipies: one recipe's categories, course and cookbook, kept in step with the
// recipe tree where the tree shows the recipe.
#include "clsRecipies.h"

#include "modRecipeTree.h"
#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

namespace {

using modConnection::cn;

}  // namespace

void clsRecipies::RemoveFromCategory(const QString& title, const QString& category) {
    ErrorReport::Run(QStringLiteral("Recipe.RemoveFromCategory"), [&] {
        ado::Recordset rs;
        // a category taken out of the stored style
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [Style] FROM Recipie WHERE [Title] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {title});
        if (rs.isEOF()) return;
        const QString removed = vb::Trim(category);
        ado::InTransaction(cn(), [&] {
            for (; !rs.isEOF(); rs.MoveNext()) {
                QStringList kept;
                for (const QString& entry : modStyle::Split(rs.Text(QStringLiteral("Style"))))
                    if (vb::Trim(entry) != removed) kept << vb::Trim(entry);
                rs.SetField(QStringLiteral("Style"), kept.join(QStringLiteral(" ,")));
                rs.Update();
            }
        });
        rs.Close();
        modRecipeTree::RemoveRecipeNodeUnder(title, category);
        modRecipeTree::Repaint();
    });
}

void clsRecipies::AddRecipeCategory(const QString& category, const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.AddRecipeCategory"), [&] {
        modRecipeTree::AddNewCategoryWithRecipe(category, title, true);
        ado::Recordset rs;
        // a category added to the stored style
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [Style] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {title});
        if (rs.isEOF()) throw VbError::noCurrentRecord();
        const QString style = rs.TextOrEmpty(QStringLiteral("Style"));
        rs.SetField(QStringLiteral("Style"),
                    style.endsWith(QLatin1Char(',')) ? style + category : style + QLatin1Char(',') + category);
        rs.Update();
        rs.Close();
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
        // the cookbook the user moves the recipe to
        rs.Open(ado::Write::Command, QStringLiteral("SELECT [CookbookName],[Style],[Favorite] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"),
                cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {recipe});
        if (rs.isEOF()) return false;
        rs.SetField(QStringLiteral("CookbookName"), cookbook);
        rs.Update();

        // The tree shows the open cookbook, or every cookbook's recipes (which a move leaves
        // as they are). Recipe nodes only: a category of the same name keeps its node.
        if (!modMainWindow::ShowsAllRecipes()) {
            modRecipeTree::RemoveRecipeNodes(recipe);
            if (modGlobals::CurrentCookbook.compare(cookbook, Qt::CaseInsensitive) == 0) {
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
