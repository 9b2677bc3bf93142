/*
 * Reads recipes, categories and cookbooks for the browsing views and keeps open lists in step when
 * a recipe is renamed or deleted. Queries become plain rows, either all at once through listRows
 * or in portions through ListReader. PickRecipe checks a title the user picked against the table,
 * since a list on screen may be out of date. Views that register as followers share one list; an
 * announcement queues a call for each, and that call reads the table again before the view
 * changes. AddCategoryToStyle is the only function here that writes to the database.
 */
#include "modRecipeBrowse.h"

#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/modAnnouncements.h"
#include "core/modConnection.h"
#include "recipes/modStyle.h"
#include "ui/modStalePick.h"
#include "platform/data/namecolumns.h"

#include <QPointer>
#include <QStringMatcher>
#include <QTimer>
#include <algorithm>

namespace {

using modConnection::cn;

// Which optional columns the query returns is asked once, before the loop, so a query may leave
// out Servings, CookbookName or Favorite and the row keeps its defaults for them. A Null Favorite
// counts as no favourite.
QList<modRecipeBrowse::ListRow> listRows(const QString& sql, const QVariantList& values) {
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, values);
    const bool servings = rs.HasField(QStringLiteral("Servings"));
    const bool cookbook = rs.HasField(QStringLiteral("CookbookName"));
    const bool favorite = rs.HasField(QStringLiteral("Favorite"));
    QList<modRecipeBrowse::ListRow> rows;
    for (; !rs.isEOF(); rs.MoveNext()) {
        modRecipeBrowse::ListRow row;
        row.title = rs.TextOrEmpty(QStringLiteral("Title"));
        if (servings) row.servings = rs.TextOrEmpty(QStringLiteral("Servings"));
        if (cookbook) row.cookbook = rs.TextOrEmpty(QStringLiteral("CookbookName"));
        if (favorite) row.favorite = !rs.IsNull(QStringLiteral("Favorite")) && rs.Bool(QStringLiteral("Favorite"));
        rows << row;
    }
    rs.Close();
    return rows;
}

}  // namespace

namespace modRecipeBrowse {

// The pattern and the escape clause both come from modStyle and belong together: a change to how
// one escapes its characters needs the same change in the other.
QList<ListRow> ByCategory(const QString& category) {
    return listRows(QStringLiteral("SELECT Title,Servings,Favorite,CookbookName FROM Recipie WHERE [Style] LIKE ?") +
                        modStyle::LikeEscapeClause,
                    {modStyle::ContainsPattern(category)});
}

// Compares by the shared same-name rule, with the value trimmed to suit it. CookbookRecipes below
// uses a plain = instead, so the two can differ in what they find for the same name.
QList<ListRow> ByCookbook(const QString& cookbook) {
    return listRows(QStringLiteral("SELECT Title,Servings,Favorite,CookbookName FROM Recipie WHERE ") +
                        ado::SameNameSql(QStringLiteral("[CookbookName]")),
                    {ado::TrimmedName(cookbook)});
}

QList<ListRow> ByQuery(const QString& sql, const QVariantList& values) { return listRows(sql, values); }

// When several recipes share the title, the one with the lowest ID is taken. RecipeStyle and
// AddCategoryToStyle choose the same way, so all three speak of the same recipe.
std::optional<ListRow> ByTitle(const QString& title) {
    const QList<ListRow> rows = listRows(
        QStringLiteral("SELECT Title,Servings,Favorite,CookbookName FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1"),
        {title});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// Keeps a failed read apart from a missing recipe: after an error the recipe may well exist, so
// the caller gets Failed and must not treat its row as out of date. Either way the user has been
// told before this returns.
Pick PickRecipe(const QString& title, const QString& shownBy, const QString& label) {
    std::optional<ListRow> stored;
    try {
        stored = ByTitle(title);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label);
        return Pick::Failed;
    }
    if (stored) return Pick::Stored;
    modStalePick::SayGone(QStringLiteral("recipe"), title, QStringLiteral("cookbooks"), shownBy);
    return Pick::Gone;
}

// Returns true only when the recipe is stored. Rows are removed only for Gone; after a failed read
// the list stays as it was.
bool PickRecipeRow(KeyedList& list, const QString& title, const QString& label, int column) {
    const Pick pick = PickRecipe(title, QStringLiteral("this list"), label);
    if (pick == Pick::Gone) {
        const QString gone = vb::FoldAscii(title);
        // Runs from the last row to the first because a removal moves the later rows up. Going
        // upwards with matches at 3 and 4, removing 3 would put the other match at 3 and the loop
        // would pass it by.
        for (int i = list.ListItems().Count(); i >= 1; --i) {
            ListItem* row = list.ListItems().Item(i);
            if (vb::FoldAscii(column == 0 ? row->Text() : row->SubItems(column)) == gone) list.ListItems().Remove(row);
        }
    }
    return pick == Pick::Stored;
}

namespace {
// The QPointer turns null when the view is destroyed, so a view need not sign off.
struct Follower {
    QPointer<QObject> context;
    std::function<void(const QString&, const QString&)> follow;
};
// One list for the whole program, created at first use.
QList<Follower>& followers() {
    static QList<Follower> all;
    return all;
}
// Kept: a renamed title is stored and (unless only its letter case changed) the old one is not;
// a deleted one is not stored. Unread counts as not kept: the next pick reads it.
bool kept(const QString& oldTitle, const QString& newTitle) {
    try {
        // An empty new title stands for a deletion, here and in the follow functions.
        if (newTitle.isEmpty()) return !ByTitle(oldTitle);
        if (!ByTitle(newTitle)) return false;
        return ado::SameName(oldTitle, newTitle) || !ByTitle(oldTitle);
    } catch (const std::exception&) {
        return false;
    }
}
// Each view open now is told, unless it has closed meanwhile.
void tellFollowers(const QString& oldTitle, const QString& newTitle) {
    for (const Follower& f : followers())
        if (f.context)
            QTimer::singleShot(0, f.context.data(), [oldTitle, newTitle, follow = f.follow] {
                // Runs from the event loop, after the announcing code has returned, so a change
                // taken back by then is not followed. With the view as the timer's context, the
                // call is dropped if the view is destroyed first. The follow function is copied
                // in, so the list of followers may change meanwhile.
                if (kept(oldTitle, newTitle)) follow(oldTitle, newTitle);
            });
}
}  // namespace

// The function is called with the old and the new title, the new one empty after a deletion. It
// lives as long as context, so whatever else it captures must last that long too.
void FollowRecipeChanges(QObject* context, std::function<void(const QString&, const QString&)> follow) {
    auto& all = followers();
    // Entries of destroyed views are cleared out at each registration, which keeps the list from
    // growing with every window opened.
    all.removeIf([](const Follower& f) { return f.context.isNull(); });
    all.append({context, std::move(follow)});
    // Registered again, the handlers keep their places.
    using modAnnouncements::Announcement;
    using modAnnouncements::Event;
    modAnnouncements::Register(Event::RecipeRenamed, QStringLiteral("recipe views"), [](const Announcement& a) {
        tellFollowers(a.name, a.newName);
        return true;
    });
    modAnnouncements::Register(Event::RecipeDeleted, QStringLiteral("recipe views"), [](const Announcement& a) {
        tellFollowers(a.name, QString());
        return true;
    });
}

// The list is its own context, so the captured pointer is used only while the list exists. Column
// 0 is the row's own text and higher numbers are its subitems.
void FollowRecipeRows(KeyedList* list, int column) {
    FollowRecipeChanges(list, [list, column](const QString& oldTitle, const QString& newTitle) {
        const QString old = vb::FoldAscii(oldTitle);
        auto& rows = list->ListItems();
        // Backwards again, since a deletion removes rows while the loop runs. It does not stop at
        // the first match, so each row showing the title is changed.
        for (int i = rows.Count(); i >= 1; --i) {
            ListItem* row = rows.Item(i);
            if (vb::FoldAscii(column == 0 ? row->Text() : row->SubItems(column)) != old) continue;
            if (newTitle.isEmpty()) rows.Remove(row);
            else if (column == 0) row->SetText(newTitle);
            else row->SetSubItem(column, newTitle);
        }
    });
}

// Holds the open reader and the column positions, looked up once. rows must stay declared before
// the integers: members are initialised in order of declaration, and the positions are asked of
// rows. A negative position means that the query lacks the column.
struct ListReader::Impl {
    ado::RowReader rows;
    int title, servings, cookbook, favorite;
    Impl(const QString& sql, const QVariantList& values)
        : rows(cn(), sql, values),
          title(rows.Column(QStringLiteral("Title"))),
          servings(rows.Column(QStringLiteral("Servings"))),
          cookbook(rows.Column(QStringLiteral("CookbookName"))),
          favorite(rows.Column(QStringLiteral("Favorite"))) {}
};

ListReader::ListReader(const QString& sql, const QVariantList& values) : d(std::make_unique<Impl>(sql, values)) {}
// Defined here, where Impl is a complete type, because destroying the owned Impl requires it.
ListReader::~ListReader() = default;

// The check for a title column sits inside the row callback, so a query without one fails only if
// it returns a row. Missing optional columns leave the defaults of ListRow.
QList<ListRow> ListReader::Read(int max) {
    QList<ListRow> out;
    d->rows.Read(max, [&](const QVariantList& v) {
        // A query without titles fails at its first row, as reading the field does.
        if (d->title < 0)
            throw VbError(VbError::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding "
                                                                "to the requested name or ordinal. (Title)"));
        ListRow row;
        row.title = vb::TextOrEmpty(v[d->title]);
        if (d->servings >= 0) row.servings = vb::TextOrEmpty(v[d->servings]);
        if (d->cookbook >= 0) row.cookbook = vb::TextOrEmpty(v[d->cookbook]);
        // Any number other than zero counts as a favourite, so 1 and -1 both do.
        if (d->favorite >= 0) row.favorite = !v[d->favorite].isNull() && v[d->favorite].toDouble() != 0;
        out << row;
    });
    return out;
}

bool ListReader::AtEnd() const { return d->rows.AtEnd(); }

// names is filled in step with uses, so counts[i] belongs to uses[i]. A category listed twice in
// History gives two entries, each with the full recipe count. A Null TimesUsed is read as 0.
QList<CategoryUse> CategoryUses() {
    QList<CategoryUse> uses;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM History ORDER BY Category"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QStringList names;
    for (; !rs.isEOF(); rs.MoveNext()) {
        CategoryUse use;
        use.category = vb::Trim(rs.TextOrEmpty(QStringLiteral("Category")));
        use.used = rs.IsNull(QStringLiteral("TimesUsed")) ? 0 : int(rs.Long(QStringLiteral("TimesUsed")));
        uses << use;
        names << use.category;
    }
    rs.Close();
    const QVector<int> counts = RecipeCounts(names);
    for (int i = 0; i < uses.size(); ++i) uses[i].recipes = counts[i];
    return uses;
}

// Example: the Style texts "pie,cake" with 3 recipes and "soup" with 2 start at 0 and 9, and the
// end mark is 14. "soup" is found at 9, which lies in the second text, so its count grows by 2. A
// name is found anywhere in a text, so "pie" also counts recipes filed under "pies".
QVector<int> RecipeCounts(const QStringList& categories) {
    // One read of the distinct Style texts, each with its number of recipes, laid end to end
    // (folded as LIKE compares) so that each name is one scan of one text.
    QString texts;
    QVector<qsizetype> starts;
    QVector<int> weights;
    int total = 0;
    ado::Recordset rs;
    // Grouping by exact text keeps spellings that differ in case as separate groups. Each has its
    // own weight, so the sums still come out right.
    rs.Open(QStringLiteral("SELECT [Style] AS S, COUNT(*) AS N FROM Recipie WHERE [Style] IS NOT NULL "
                           "GROUP BY [Style] COLLATE BINARY"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) {
        starts << texts.size();
        texts += vb::FoldAscii(rs.Text(QStringLiteral("S")));
        texts += QChar(0);  // no name holds it, so no match runs from one text into the next
        weights << int(rs.Long(QStringLiteral("N")));
        total += weights.last();
    }
    rs.Close();
    // The extra entry marks the end, so that starts[index + 1] exists for the last text as well.
    starts << texts.size();
    QVector<int> counts(categories.size(), 0);
    for (int i = 0; i < categories.size(); ++i) {
        const QString name = vb::FoldAscii(categories[i]);
        // An empty name counts each recipe whose Style is not Null, since any text contains it. It
        // must not reach the search below.
        if (name.isEmpty()) {
            counts[i] = total;
            continue;
        }
        // Both sides have been folded already, so an exact comparison is enough.
        const QStringMatcher matcher(name, Qt::CaseSensitive);
        qsizetype pos = 0;
        while ((pos = matcher.indexIn(texts, pos)) >= 0) {
            // The text holding the match counts once; the search goes on after it.
            const auto it = std::upper_bound(starts.cbegin(), starts.cend(), pos) - 1;
            const auto index = it - starts.cbegin();
            counts[i] += weights[index];
            // Jumping to the next text keeps a Style that holds the name twice from counting
            // twice. In the example above, "e" is found at 2, adds 3 and the search goes on at 9,
            // past the second "e" at 7.
            pos = starts[index + 1];
        }
    }
    return counts;
}

// The condition drops recipes with a Null count as well as those never used. Equal counts are
// ordered by title.
QList<RecipeUse> MostUsedRecipes(int limit) {
    QList<RecipeUse> uses;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title],[TimesUsed] FROM Recipie WHERE [TimesUsed] > 0 "
                           "ORDER BY [TimesUsed] DESC, [Title] LIMIT ?"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {limit});
    for (; !rs.isEOF(); rs.MoveNext())
        uses.append({vb::Trim(rs.TextOrEmpty(QStringLiteral("Title"))), int(rs.Long(QStringLiteral("TimesUsed")))});
    rs.Close();
    return uses;
}

// The query sets no order, so a caller that needs sorted names has to sort them.
QStringList CategoryRows() {
    QStringList names;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM RecipieCategory"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("Name"));
    rs.Close();
    return names;
}

// An invalid QVariant means that no recipe has this title; a recipe whose Style is Null gives a
// valid, empty text. AddCategoryToStyle relies on that difference.
QVariant RecipeStyle(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Style] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    if (rs.isEOF()) return QVariant();
    return rs.TextOrEmpty(QStringLiteral("Style"));
}

// The text is split into its names before comparing, unlike RecipeCounts, which looks for the name
// anywhere in the text.
bool StyleHasCategory(const QString& style, const QString& category) {
    return ado::HoldsName(modStyle::Names(style), category);
}

// False means that nothing was written, either because the recipe is missing or because it has the
// category already. An error from the database is not caught here.
bool AddCategoryToStyle(const QString& title, const QString& category) {
    bool added = false;
    // Read and written in one transaction: a category another program added meanwhile stays.
    ado::InTransaction(cn(), [&] {
        const QVariant style = RecipeStyle(title);
        // Leaves only the lambda, so the transaction ends without an update and added stays false.
        if (!style.isValid() || StyleHasCategory(style.toString(), category)) return;
        QString text = style.toString();
        // A comma goes in only where one is needed: adding "Cake" turns both "Pie" and "Pie," into
        // "Pie,Cake". A Style of nothing but spaces is emptied on the next line and becomes just
        // "Cake".
        if (!vb::Trim(text).isEmpty() && !text.endsWith(QLatin1Char(','))) text += QLatin1Char(',');
        if (vb::Trim(text).isEmpty()) text.clear();
        text += category;
        // a category added to the stored style
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Recipie SET [Style] = ? WHERE [ID] = "
                                    "(SELECT [ID] FROM Recipie WHERE [Title] = ? ORDER BY [ID] LIMIT 1)"),
                     {text, title});
        added = true;
    });
    return added;
}

QStringList CookbookNames() {
    QStringList names;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[Specialty] FROM Cookbook ORDER By [Name]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("Name"));
    rs.Close();
    return names;
}

// Recipes that share a title each give an entry, so a title alone does not identify one.
QList<RecipeBook> RecipeBooks() {
    QList<RecipeBook> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title],[CookBookName] FROM Recipie ORDER BY [Title]"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("CookBookName"))});
    rs.Close();
    return rows;
}

// The same pairs as RecipeBooks but for one title, with the ID giving recipes of that title a
// fixed order.
QList<RecipeBook> RecipeBooksOf(const QString& title) {
    QList<RecipeBook> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title],[CookbookName] FROM Recipie WHERE [Title] = ? ORDER BY [Title], [ID]"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("CookbookName"))});
    rs.Close();
    return rows;
}

// The first of each pair is the title, the second the Style text as stored, not split into names.
QList<QPair<QString, QString>> CookbookRecipes(const QString& cookbook) {
    QList<QPair<QString, QString>> rows;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title],[CookbookName],[Style] FROM Recipie WHERE [CookbookName] = ? ORDER BY [Title]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {cookbook});
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("Style"))});
    rs.Close();
    return rows;
}

// Recipes with a Null ImageFile are left out too, because in SQL a comparison with Null is never
// true.
QList<QPair<QString, QString>> RecipeImages() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title],[ImageFile] FROM Recipie WHERE [ImageFile] <> ''"), cn(), ado::adOpenKeyset,
            ado::adLockReadOnly);
    QList<QPair<QString, QString>> images;
    for (; !rs.isEOF(); rs.MoveNext())
        images.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("ImageFile"))});
    rs.Close();
    return images;
}

}  // namespace modRecipeBrowse
