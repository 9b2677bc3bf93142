/*
 * Turns a search choice into SQL with its bound values, then runs it and gathers the titles. Build
 * touches no database, and Titles takes just the Title column of whatever was selected. The two
 * share only the Query, whose values must stand in the order of its question marks.
 */
#include "browse/modShoplistRecipeSearch.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "recipes/modIngredient.h"
#include "recipes/modStyle.h"

namespace modShoplistRecipeSearch {

Query Build(Where where, const QString& text, bool exact, bool favoritesOnly) {
    Query q;
    const QString contains = modStyle::ContainsPattern(text);
    const QString like = QStringLiteral(" LIKE ?") + modStyle::LikeEscapeClause;
    switch (where) {
    case Where::Title:
        if (exact) {
            q.sql = QStringLiteral("SELECT [Title],[Favorite] FROM Recipie WHERE [Title] = ?");
            q.values = {text};
        } else {
            q.sql = QStringLiteral("SELECT [Title],[Favorite] FROM Recipie WHERE [Title]") + like;
            q.values = {contains};
        }
        break;
    case Where::Category:
        q.sql = QStringLiteral("SELECT [Title],[Style],[Favorite] FROM Recipie WHERE [Style]") + like;
        q.values = {contains};
        break;
    case Where::Directions:
        q.sql = QStringLiteral("SELECT [Title],[Instructions],[Favorite] FROM Recipie WHERE [Instructions]") + like;
        q.values = {contains};
        break;
    case Where::Ingredients: {
        QStringList tests;
        for (int n = 1; n <= modIngredient::ReadLines; ++n) {
            tests << QStringLiteral("[") + modIngredient::FieldName(n) + QStringLiteral("]") + like;
            // Each column's test has its own question mark, so the same pattern is bound once per
            // column: three columns would need three equal values.
            q.values << contains;
        }
        // AND binds tighter than OR: without the parentheses the favorites test would narrow the
        // last column only.
        q.sql = QStringLiteral("SELECT [Title],[Favorite] FROM Recipie WHERE (") + tests.join(QStringLiteral(" OR ")) +
                QStringLiteral(")");
        break;
    }
    }
    // Fits behind each case because each ends in a complete WHERE condition; it binds no value.
    if (favoritesOnly) q.sql += QStringLiteral(" AND [Favorite] = True");
    return q;
}

QStringList Titles(const Query& query) {
    ado::Recordset rs;
    rs.Open(query.sql, modConnection::cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, query.values);
    QStringList titles;
    for (; !rs.isEOF(); rs.MoveNext()) titles << rs.TextOrEmpty(QStringLiteral("Title"));
    rs.Close();
    return titles;
}

}  // namespace modShoplistRecipeSearch
