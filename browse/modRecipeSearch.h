#pragma once
// The advanced recipe search: up to three conditions (a recipe field, a comparison and a
// text) turned into one SELECT on Recipie, with every text as a bound value. "can contain"
// tests on Title or the ingredient lines with a text of three or more characters are first
// narrowed through the search index RecipieSearch (three-letter pieces of Title and of the
// joined ingredient lines); the full condition is then applied to those candidates, so the
// rows are those of the plain query. A text of exactly three characters is one piece, which
// the index decides alone.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace modRecipeSearch {

// The choices of the field and comparison boxes, in list order.
QStringList Fields();   // Title, Course, Servings, Style, Ingredients, Instructions
QStringList Options();  // must equal, can contain, must not contain

struct Condition {
    QString field;
    QString option;
    QString text;
    // Field, option and text all given: the row may start a search.
    bool Complete() const { return !field.isEmpty() && !option.isEmpty() && !text.isEmpty(); }
};

struct Query {
    QString sql;
    QVariantList values;
};

// The columns the result list reads, as the query's head: "SELECT [ID],[Title],... WHERE ".
extern const QString ListHead;

// The query of the conditions in order, ListHead then one test per
// condition whose field is given, joined by " AND ", then " AND [Favorite] = True" and
// " AND [TimesUsed] > 0" when asked. "Ingredients" tests every ingredient field (joined by OR,
// by AND for "must not contain") as one group. An empty or Null field never contains a text;
// "%" and "_" in a text match themselves. Conditions that give no test leave the statement
// malformed as typed (no condition at all ends it in "WHERE "), for the caller's error report.
// useIndex: narrow "can contain" tests through the search index where it can.
Query Build(const QList<Condition>& conditions, bool favoritesOnly, bool usedOnly, bool useIndex = true);

// The statement and its values as the error report shows them: the text, then each value on
// a line of its own.
QString DisplayText(const Query& query);

// True when the database holds the search index.
bool IndexExists();
// Builds the index, its view and triggers in a database made before they existed, or made
// with an index of another definition, and fills it from every recipe. Does nothing when the
// index is there as the schema defines it. Throws on a failure.
void EnsureIndex();

}  // namespace modRecipeSearch
