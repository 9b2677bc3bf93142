#pragma once
// The list editor's recipe search: one query on Recipie by title, category, ingredient lines or
// directions, the text bound as a value. A containment search finds the text anywhere, its own
// "%" and "_" as plain characters.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace modShoplistRecipeSearch {

enum class Where { Title, Category, Ingredients, Directions };

struct Query {
    QString sql;
    QVariantList values;
};

// exact applies to the title search only; favoritesOnly appends " AND [Favorite] = True".
Query Build(Where where, const QString& text, bool exact, bool favoritesOnly);
// The titles the query returns, in its order. Throws on a failure.
QStringList Titles(const Query& query);

}  // namespace modShoplistRecipeSearch
