#include "modRecipeCleanup.h"

#include "modRecipeSearch.h"
#include "modSearchIndexUpkeep.h"
#include "core/modConnection.h"
#include "platform/data/adorows.h"
#include "recipes/clsRecipies.h"

#include <QScopeGuard>
#include <QString>
#include <QStringList>

namespace {

using modConnection::cn;

QString whereOf(modRecipeCleanup::Kind kind) {
    return kind == modRecipeCleanup::Kind::MissingInstructions ? QStringLiteral("[Instructions] IS NULL")
                                                               : QStringLiteral("[Favorite] = False");
}

// The statement that removes the recipes. Without triggers it removes each row as it comes to it:
// non-favourites come in the order of the cookbook index, which holds the favourite mark, so both
// of the table's indexes change page after page instead of all over the file.
QString removalSql(modRecipeCleanup::Kind kind) {
    QString sql = QStringLiteral("DELETE FROM Recipie");
    if (kind == modRecipeCleanup::Kind::NonFavorites &&
        cn().Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'idxRecipieCookbookName' "
                                   "AND tbl_name = 'Recipie'")).isValid())
        sql += QStringLiteral(" INDEXED BY idxRecipieCookbookName");
    return sql + QStringLiteral(" WHERE ") + whereOf(kind);
}

// The course columns of a meal that may name a recipe.
const char* const kCourses[] = {"Appetizer",   "MainCourse",    "Desert",      "SideDishOne",
                                "SideDishTwo", "SideDishThree", "SideDishfour"};

}  // namespace

namespace modRecipeCleanup {

int Count(Kind kind) {
    return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE ") + whereOf(kind)).toInt();
}

int Remove(Kind kind) {
    int removed = 0;
    // Removing half a large household's recipes changes pages all over the file.
    const ado::BulkChangeCache wholeFileCached(cn());
    ado::InTransaction(cn(), [&] {
        // Titles compare as the meals hold them: exactly, letter case counting.
        cn().Execute(ado::Write::Purge, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RemovedTitles (Title TEXT PRIMARY KEY COLLATE BINARY)"));
        // the clean-up's own work table
        cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM temp.RemovedTitles"));
        // the clean-up's own work table
        cn().Execute(ado::Write::Purge, QStringLiteral("INSERT OR IGNORE INTO temp.RemovedTitles (Title) "
                                    "SELECT [Title] FROM Recipie WHERE [Title] IS NOT NULL AND ") +
                     whereOf(kind));
        // An older meal may hold a long title cut to its first characters: the cuts that name a
        // removed recipe go with it, told while the recipes are still there. Only long titles
        // can have been cut (their UTF-8 length is at least their length).
        QStringList longTitles;
        QList<std::pair<QString, QString>> cutTitles;  // title, cut
        ado::ForEachRow(cn(), QStringLiteral("SELECT Title FROM temp.RemovedTitles WHERE length(CAST(Title AS BLOB)) > ?"),
                        {clsRecipies::OldMealCourseLength}, [&longTitles](const QVariantList& r) {
                            longTitles << r[0].toString();
                            return true;
                        });
        for (const QString& title : longTitles)
            for (const QString& cut : clsRecipies::MealCourseTexts(title).mid(1)) cutTitles.append({title, cut});
        // The search index merges its pieces as rows go; for thousands of rows at once it
        // does so once, afterwards, at half the cost. Nor does it merge when many pieces pile
        // up (which made the removal cost more per recipe the larger the household), and it
        // writes its pieces in larger parts, so few pile up: the merging comes with later
        // writes, as for a smaller removal. Afterwards the usual settings hold again.
        const bool indexed = modRecipeSearch::IndexExists();
        auto setIndex = [](const char* setting, int value) {
            // search index, meals and guests of removed recipes
            cn().Execute(ado::Write::Cascade, QStringLiteral("INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES (?, ?)"),
                         {QString::fromLatin1(setting), value});
        };
        if (indexed) {
            setIndex("automerge", 0);
            setIndex("crisismerge", 1000000);
            setIndex("hashsize", 8 << 20);
        }
        // The index drops the recipes in one pass of its own, and the rows go without its
        // trigger: through the trigger, each recipe's index upkeep came between the changes to
        // the table and its indexes, and cost a fifth more than the two passes apart.
        const bool indexKeptHere = indexed && SearchIndexUpkeep::OwnIndexOnly(cn(), QStringLiteral("RecipieSearchDelete"));
        if (indexKeptHere)
            // search index, meals and guests of removed recipes
            cn().Execute(ado::Write::Cascade, QStringLiteral("INSERT INTO RecipieSearch (RecipieSearch, rowid, Title, Ingredients) "
                                        "SELECT 'delete', ID, Title, Ingredients FROM RecipieSearchText "
                                        "WHERE ID IN (SELECT [ID] FROM Recipie WHERE ") +
                         whereOf(kind) + QStringLiteral(")"));
        {
            if (indexKeptHere) SearchIndexUpkeep::EnableTriggers(cn(), false);
            // On again before the meals and guests change, even when the removal fails: triggers
            // of theirs must fire.
            const auto triggersBack = qScopeGuard([&] {
                if (indexKeptHere) SearchIndexUpkeep::EnableTriggers(cn(), true);
            });
            // the recipes the clean-up removes
            removed = int(cn().Execute(ado::Write::Purge, removalSql(kind)));
        }
        if (indexed) {
            setIndex("hashsize", 1 << 20);
            setIndex("crisismerge", 16);
            setIndex("automerge", 4);
        }
        // A title another recipe still carries keeps its references.
        cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM temp.RemovedTitles WHERE Title IN "
                                    "(SELECT [Title] COLLATE BINARY FROM Recipie WHERE [Title] IS NOT NULL)"));
        for (const auto& [title, cut] : cutTitles)
            // the clean-up's own work table
            cn().Execute(ado::Write::Purge, QStringLiteral("INSERT OR IGNORE INTO temp.RemovedTitles (Title) SELECT ? WHERE EXISTS "
                                        "(SELECT 1 FROM temp.RemovedTitles WHERE Title = ?)"),
                         {cut, title});
        QStringList sets, tests;
        for (const char* course : kCourses) {
            const QString column = QStringLiteral("[%1]").arg(QLatin1String(course));
            const QString named = column + QStringLiteral(" COLLATE BINARY IN (SELECT Title FROM temp.RemovedTitles)");
            sets << column + QStringLiteral(" = CASE WHEN ") + named + QStringLiteral(" THEN ' ' ELSE ") + column +
                        QStringLiteral(" END");
            tests << named;
        }
        // search index, meals and guests of removed recipes
        cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Meal SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                     tests.join(QStringLiteral(" OR ")));
        // Guest rows are matched as the served question reads them: blanks around the names do not count.
        cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM GuestServed WHERE TRIM([RecipeName], ' ') COLLATE NOCASE IN "
                                    "(SELECT TRIM(Title, ' ') FROM temp.RemovedTitles)"));
        // the clean-up's own work table
        cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM temp.RemovedTitles"));
    });
    return removed;
}

}  // namespace modRecipeCleanup
