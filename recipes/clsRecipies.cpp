// clsRecipies: the recipe set, the row properties, the lookups, the display and the
// cascades by title (rename, delete, cookbook clearing).
#include "clsRecipies.h"

#include "modIngredient.h"
#include "modRecipeTree.h"
#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/clsRegistry.h"
#include "core/modAnnouncements.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"

namespace {

using modConnection::cn;

// Pads with blanks or cuts to exactly n characters.
QString fixedWidth(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

clsRecipies::clsRecipies() = default;
clsRecipies::~clsRecipies() = default;

ado::Recordset& clsRecipies::RecipeSet() {
    if (!m_recipeSet) {
        auto rs = std::make_unique<ado::Recordset>();
        rs->Open(QStringLiteral("SELECT * FROM Recipie ORDER BY [Title];"), cn(), ado::adOpenKeyset,
                 ado::adLockReadOnly);
        m_recipeSet = std::move(rs);
    }
    return *m_recipeSet;
}

const ado::Recordset& clsRecipies::currentSet() const {
    return const_cast<clsRecipies*>(this)->RecipeSet();
}

// ---------------------------------------------------------------- row properties

QString clsRecipies::Style() const { return currentSet().Text(QStringLiteral("Style")); }
QString clsRecipies::Course() const { return currentSet().TextOrEmpty(QStringLiteral("Course")); }
QString clsRecipies::Name() const { return currentSet().Text(QStringLiteral("Title")); }
QString clsRecipies::PrepTime() const { return currentSet().Text(QStringLiteral("PrepTime")); }
bool clsRecipies::Favorite() const { return currentSet().Bool(QStringLiteral("Favorite")); }
QString clsRecipies::Servings() const { return currentSet().Text(QStringLiteral("Servings")); }
QString clsRecipies::CookbookName() const { return currentSet().Text(QStringLiteral("CookbookName")); }

QString clsRecipies::Uses() const {
    const QVariant v = currentSet().Fields(QStringLiteral("TimesUsed"));
    if (v.isNull()) throw VbError::invalidUseOfNull();
    return QString::number(v.toLongLong());
}

QVariant clsRecipies::Ingredients(int index) const {
    if (index < 1 || index > modIngredient::StoredLines) return QVariant();
    return currentSet().TextOrEmpty(modIngredient::FieldName(index));
}

QVariant clsRecipies::Instructions() const { return currentSet().TextOrEmpty(QStringLiteral("Instructions")); }

QString clsRecipies::IngredientQuantity(int index) const {
    return modIngredient::Split(Ingredients(index).toString()).Quantity();
}

QString clsRecipies::IngredientMeasure(int index) const {
    return modIngredient::Split(Ingredients(index).toString()).Measure();
}

QString clsRecipies::IngredientName(int index) const {
    return modIngredient::Split(Ingredients(index).toString()).Item();
}

int clsRecipies::IngredientCount() const {
    int last = 0;
    for (int i = 1; i <= modIngredient::ReadLines; ++i)
        if (!Ingredients(i).toString().isEmpty()) last = i;
    return last;
}

// ---------------------------------------------------------------- lookups

bool clsRecipies::Exists(const QString& title) {
    return ErrorReport::Run(QStringLiteral("Recipe.Exists"), false, [&]() -> bool {
        return cn().Scalar(QStringLiteral("SELECT 1 FROM [Recipie] WHERE [Title] = ? LIMIT 1"), {title}).isValid();
    });
}

int clsRecipies::SelectCount(const QString& cookbook) {
    return ErrorReport::Run<int>(QStringLiteral("Recipe.SelectCount"), 0, [&]() -> int {
        // The cookbook's recipes by the name rule, whatever letter case they name it in.
        return cn()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE ") + ado::SameNameSql(QStringLiteral("[CookbookName]")),
                    {ado::TrimmedName(cookbook)})
            .toInt();
    });
}

int clsRecipies::FavoriteCount(const QString& cookbook) {
    return ErrorReport::Run<int>(QStringLiteral("Recipe.FavoriteCount"), 0, [&]() -> int {
        return cn()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE ") + ado::SameNameSql(QStringLiteral("[CookbookName]")) +
                        QStringLiteral(" AND [Favorite] <> 0"),
                    {ado::TrimmedName(cookbook)})
            .toInt();
    });
}

QString clsRecipies::GetCookbookName(const QString& title) {
    return ErrorReport::Run<QString>(QStringLiteral("Recipe.GetCookbookName"), QString(), [&]() -> QString {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [CookbookName] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                ado::adOpenStatic, ado::adLockReadOnly, -1, {title});
        if (rs.isEOF()) return QString();
        return rs.TextOrEmpty(QStringLiteral("CookbookName"));
    });
}

void clsRecipies::MarkFavorite(const QString& title) {
    ErrorReport::Run(QStringLiteral("Recipe.MarkFavorite"), [&] {
        // Read and written in one transaction, so the toggle turns the mark as stored.
        ado::InTransaction(cn(), [&] {
            ado::Recordset rs;
            // favourite toggled from the stored value
            rs.Open(ado::Write::Command, QStringLiteral("SELECT [Favorite] FROM Recipie WHERE [Title] = ? ORDER BY [ID]"), cn(),
                    ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});
            if (rs.isEOF()) throw VbError::noCurrentRecord();
            const QVariant mark = rs.Fields(QStringLiteral("Favorite"));
            // An empty mark becomes a favourite.
            const bool favorite = !mark.isNull() && rs.Bool(QStringLiteral("Favorite"));
            rs.SetField(QStringLiteral("Favorite"), favorite ? 0 : 1);
            rs.Update();
        });
        modRecipeTree::SwapFavoritePictures(title);
    });
}

// ---------------------------------------------------------------- display

QString clsRecipies::Display(const QString& title) {
    ado::Recordset& rs = RecipeSet();
    rs.MoveFirst();
    const QString wanted = vb::Trim(title);
    while (!rs.isEOF()) {
        if (vb::Trim(rs.TextOrEmpty(QStringLiteral("Title"))) == wanted) break;
        rs.MoveNext();
    }
    if (rs.isEOF()) return QString();

    QString text;
    text += QStringLiteral("Categories: ") + rs.TextOrEmpty(QStringLiteral("Style")) + CrLf;
    text += QStringLiteral("Course: ") + rs.TextOrEmpty(QStringLiteral("Course")) + CrLf;
    text += QStringLiteral("Prep Time: ") + rs.TextOrEmpty(QStringLiteral("PrepTime")) + CrLf;
    text += QStringLiteral("Servings: ") + rs.TextOrEmpty(QStringLiteral("Servings")) + CrLf;
    text += CrLf;
    for (int i = 1; i <= modIngredient::ReadLines; ++i) {
        const QString line = rs.TextOrEmpty(modIngredient::FieldName(i));
        if (line.isEmpty()) continue;
        const auto parts = modIngredient::Split(line);
        text += fixedWidth(parts.Quantity(), 7) + QLatin1Char(' ') + fixedWidth(parts.Measure(), 2) +
                QLatin1Char(' ') + parts.Item() + CrLf;
    }
    const QString instructions = rs.TextOrEmpty(QStringLiteral("Instructions"));
    if (!instructions.isEmpty()) text += QString(instructions).replace(QLatin1Char('~'), CrLf);
    return text;
}

// ---------------------------------------------------------------- meals naming recipes

QString clsRecipies::MealCourseTitle(const QString& course) {
    if (course.isEmpty()) return course;
    if (cn().Scalar(QStringLiteral("SELECT 1 FROM Recipie WHERE [Title] = ? LIMIT 1"), {course}).isValid()) return course;
    // Only a text of the old cut's length can be a cut title: a shorter text that begins some
    // title (a food the diary planned, a recipe since removed) names no recipe.
    if (course.size() != OldMealCourseLength) return course;
    // The database counts characters, not UTF-16 units: it is given the text's own count.
    QStringList titles;
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT DISTINCT [Title] FROM Recipie WHERE substr([Title], 1, ?) = ? COLLATE NOCASE "
                                   "LIMIT 2"),
                    {qsizetype(course.toUcs4().size()), course}, [&titles](const QVariantList& r) {
                        titles << vb::TextOrEmpty(r[0]);
                        return true;
                    });
    return titles.size() == 1 ? titles.first() : course;
}

QStringList clsRecipies::MealCourseTexts(const QString& title) {
    QStringList texts{title};
    if (title.size() > OldMealCourseLength) {
        const QString cut = title.left(OldMealCourseLength);
        if (vb::FoldAscii(MealCourseTitle(cut)) == vb::FoldAscii(title)) texts << cut;
    }
    return texts;
}

// ---------------------------------------------------------------- rename

bool clsRecipies::RenameRecipie(const QString& oldTitle, const QString& typedTitle) {
    // The title as it is stored: blanks at its ends are no part of it, and blanks alone no title.
    const QString newTitle = ado::TrimmedName(typedTitle);
    if (newTitle.isEmpty()) {
        MsgBox(oldTitle + QStringLiteral(" was not renamed!"), vbExclamation);
        return false;
    }
    // A recipe is known everywhere by its title: a second recipe of one title could no longer be
    // deleted or renamed alone. Its own title in other letter case is no other recipe. Asked
    // before the write begins, so the box holds no other program up.
    if (!ado::SameName(oldTitle, newTitle) &&
        cn().Scalar(QStringLiteral("SELECT 1 FROM Recipie WHERE [Title] = ? LIMIT 1"), {newTitle}).isValid()) {
        MsgBox(QStringLiteral("That Recipe name already exists!"), vbExclamation);
        return false;
    }

    // One change for the whole cascade: a failure part way leaves every table as it was
    // (and costs one write to disk instead of one per table).
    bool renamed = false;
    ado::InTransaction(cn(), [&] {
        // What the meals may hold for the recipe, asked while it still has its title.
        const QStringList mealTexts = MealCourseTexts(oldTitle);
        // The recipe rows (the database's comparison: letter case does not count).
        renamed = cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Recipie SET [Title] = ? WHERE [Title] = ?"),
                               {newTitle, oldTitle}) > 0;
        // Renamed or deleted elsewhere since it was asked about: what names the title is that change's.
        if (!renamed) return;

        // Planned meals: the meal's name and its appetizer, main course and dessert, compared
        // exactly; the side dishes keep the old title. A course an older meal cut to its first
        // characters takes the new title too. The first comparison finds the rows through the
        // column's index, the second keeps only exact matches.
        for (const char* column : {"Name", "Appetizer", "MainCourse", "Desert"}) {
            const QString c = QString::fromLatin1(column);
            const QStringList texts = c == QLatin1String("Name") ? QStringList{oldTitle} : mealTexts;
            for (const QString& text : texts)
                // meals naming the renamed recipe
                cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Meal SET [%1] = ? WHERE [%1] = ? AND [%1] = ? COLLATE BINARY").arg(c),
                             {newTitle, text, text});
        }
        // The shopping lists, then the guests' records (registered in that order).
        modAnnouncements::Announcement announced;
        announced.name = oldTitle;
        announced.newName = newTitle;
        modAnnouncements::Announce(modAnnouncements::Event::RecipeRenamed, announced);
    });
    if (!renamed) return false;

    // The comparison list keeps the recipe under its new title, at the end.
    auto& comparison = modGlobals::ComparisonList;
    if (comparison.contains(oldTitle)) {
        comparison.remove(oldTitle);
        comparison.insert(newTitle, newTitle);
    }

    modRecipeTree::RenameRecipeNodes(oldTitle, newTitle);
    return true;
}

bool clsRecipies::TitleFits(const QString& typedTitle) {
    if (ado::TrimmedName(typedTitle).size() <= MaxTitleLength) return true;
    MsgBox(QStringLiteral("The Title of a recipe cannot contain more than %1 characters.").arg(MaxTitleLength),
           vbExclamation);
    return false;
}

// ---------------------------------------------------------------- delete

int clsRecipies::DeleteRecipie(const QString& title) {
    int result = DeleteFailed;
    return ErrorReport::Run<int>(QStringLiteral("Recipe.DeleteRecipe"), result, [&]() -> int {
        const QVariantList ids = [&] {
            QVariantList out;
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID] FROM Recipie WHERE [Title] = ?"), cn(), ado::adOpenForwardOnly,
                    ado::adLockReadOnly, -1, {title});
            while (!rs.isEOF() && out.size() < 2) {
                out << rs.Fields(QStringLiteral("ID"));
                rs.MoveNext();
            }
            return out;
        }();
        if (ids.isEmpty()) return result = NotFound;
        if (ids.size() > 1) return result = DuplicateTitle;

        // Only a recipe that is really gone leaves the meals, the tree and the guest records;
        // the table changes are made as one.
        ado::InTransaction(cn(), [&] {
            // The planned meals, then the guests' records; first, while the recipe is there to
            // tell which of the meals' older, cut titles name it.
            modAnnouncements::Announcement deleted;
            deleted.name = title;
            modAnnouncements::Announce(modAnnouncements::Event::RecipeDeleted, deleted);
            // the recipe the user deleted
            cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Recipie WHERE [ID] = ?"), {ids.first()});
        });
        result = Deleted;
        modRecipeTree::RemoveRecipeNodes(title);
        modRecipeTree::RecountRecipes();
        return result;
    });
}

// ---------------------------------------------------------------- cookbook clearing

void clsRecipies::ClearCookbookName(const QString& cookbook) {
    ErrorReport::Run(QStringLiteral("Recipe.ClearCookbookName"), [&] {
        // recipes of a cookbook removed; none while a cookbook of the name is stored (made again elsewhere)
        cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Recipie SET [CookbookName] = 'General' WHERE [CookbookName] = ? "
                                                         "AND NOT EXISTS (SELECT 1 FROM CookBook WHERE [Name] = ?)"),
                     {cookbook, cookbook});
        if (modGlobals::CurrentCookbook == QLatin1String("General")) {
            const int count =
                cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE [CookbookName] = 'General'")).toInt();
            modRecipeTree::SetStatusPanel(3, QStringLiteral("Recipes:  ") + QString::number(count));
        }
        // The open cookbook's recipes are in "General" now: it opens in the cookbook's place, as
        // at a start-up with no cookbook set, and the next start-up no longer names the gone one.
        if (ado::SameName(modGlobals::Registry().StartupCookbook(), cookbook))
            modGlobals::Registry().StartupCookbook(QStringLiteral("General"));
        if (ado::SameName(modGlobals::CurrentCookbook, cookbook)) {
            modGlobals::CurrentCookbook = QStringLiteral("General");
            modGlobals::FavoritesOnly = false;
            modRecipeTree::SetStatusPanel(2, QStringLiteral("Current Cookbook: ") + modGlobals::CurrentCookbook);
            modRecipeTree::ReloadRecipes();
        }
    });
}
