#include "modRecipeSearch.h"

#include "platform/data/database.h"
#include "core/modConnection.h"
#include "recipes/modStyle.h"


namespace {

constexpr int IngredientFields = 20;
constexpr int IndexedMinimum = 3;  // the index is cut into three-letter pieces

QString fieldTest(const QString& column, const QString& option, const QString& text, QVariantList& values) {
    if (option == QLatin1String("must equal")) {
        values << text;
        return column + QStringLiteral(" =?");
    }
    if (option == QLatin1String("can contain")) {
        values << modStyle::ContainsPattern(text);
        return column + QStringLiteral(" LIKE ?") + modStyle::LikeEscapeClause;
    }
    if (option == QLatin1String("must not contain")) {
        // A Null field holds no text, so it does not contain this one either.
        values << modStyle::ContainsPattern(text);
        return QStringLiteral("IFNULL(") + column + QStringLiteral(", '') NOT LIKE ?") + modStyle::LikeEscapeClause;
    }
    return column;
}

QString condition(const modRecipeSearch::Condition& c, QVariantList& values) {
    if (c.field != QLatin1String("Ingredients")) return fieldTest(QLatin1Char('[') + c.field + QLatin1Char(']'), c.option, c.text, values);
    const QString joiner = c.option == QLatin1String("must not contain") ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QStringList tests;
    for (int i = 1; i <= IngredientFields; ++i)
        tests << fieldTest(QStringLiteral("[Ingredient%1]").arg(i), c.option, c.text, values);
    return QLatin1Char('(') + tests.join(joiner) + QLatin1Char(')');
}

bool indexable(const modRecipeSearch::Condition& c) {
    return c.option == QLatin1String("can contain") &&
           (c.field == QLatin1String("Title") || c.field == QLatin1String("Ingredients")) &&
           c.text.toUcs4().size() >= IndexedMinimum;
}

// A text of exactly one piece is decided by the index alone: the index keeps the text as
// written and the query asks for every ASCII case of the piece, which is what LIKE compares.
// A line break could match across two joined ingredient lines, so such a text is checked.
bool decidedByIndex(const modRecipeSearch::Condition& c) {
    return indexable(c) && c.text.toUcs4().size() == IndexedMinimum && !c.text.contains(QLatin1Char('\n'));
}

// Every spelling of a piece that LIKE takes as equal: ASCII letters in either case, any other
// character as written. Each a string of the query language (double quotes doubled).
QStringList caseSpellings(const QList<uint>& piece) {
    QStringList spellings{QString()};
    for (const uint ch : piece) {
        const QString as = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
        QStringList cases{as};
        if (ch < 0x80 && QChar::isLetter(ch)) cases = {as.toLower(), as.toUpper()};
        QStringList longer;
        for (const QString& start : spellings)
            for (const QString& next : cases) longer << start + next;
        spellings = longer;
    }
    for (QString& s : spellings) s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return spellings;
}

// The index's query for one text: every three-letter piece of it in the column, each in any
// of its spellings. A recipe holding all the pieces is a candidate.
QString phrase(const modRecipeSearch::Condition& c) {
    const QList<uint> chars = c.text.toUcs4();
    QStringList pieces;
    for (qsizetype i = 0; i + IndexedMinimum <= chars.size(); ++i) {
        const QString piece =
            QLatin1Char('(') + caseSpellings(chars.mid(i, IndexedMinimum)).join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (!pieces.contains(piece)) pieces << piece;
    }
    return c.field + QStringLiteral(" : (") + pieces.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

}  // namespace

namespace modRecipeSearch {

// The result list shows the title, servings, cookbook and favourite mark: a recipe is read
// whole only when it is opened.
const QString ListColumns = QStringLiteral("SELECT [ID],[Title],[Servings],[Favorite],[CookbookName] FROM ");
const QString ListHead = ListColumns + QStringLiteral("Recipie WHERE ");

QStringList Fields() {
    return {QStringLiteral("Title"),       QStringLiteral("Course"),      QStringLiteral("Servings"),
            QStringLiteral("Style"),       QStringLiteral("Ingredients"), QStringLiteral("Instructions")};
}

QStringList Options() {
    return {QStringLiteral("must equal"), QStringLiteral("can contain"), QStringLiteral("must not contain")};
}

Query Build(const QList<Condition>& conditions, bool favoritesOnly, bool usedOnly, bool useIndex) {
    Query q;
    q.sql = ListHead;
    QStringList phrases;
    if (useIndex) {
        for (const Condition& c : conditions)
            if (!c.field.isEmpty() && indexable(c)) phrases << phrase(c);
        if (!phrases.isEmpty()) {
            // The index's matches drive the query in their order (the recipes' own), each recipe
            // found by its ID, so the first rows come before the index has given its last.
            q.sql = ListColumns + QStringLiteral("(SELECT rowid AS SearchID FROM RecipieSearch WHERE RecipieSearch "
                                                 "MATCH ?) CROSS JOIN Recipie WHERE [ID] = SearchID AND ");
            q.values << phrases.join(QStringLiteral(" AND "));
        }
    }
    for (const Condition& c : conditions) {
        if (c.field.isEmpty() || (useIndex && decidedByIndex(c))) continue;
        q.sql += condition(c, q.values) + QStringLiteral(" AND ");
    }
    if (q.sql.endsWith(QLatin1String("AND "))) q.sql.chop(5);
    if (favoritesOnly) q.sql += QStringLiteral(" AND [Favorite] = True");
    if (usedOnly) q.sql += QStringLiteral(" AND [TimesUsed] > 0");
    return q;
}

QString DisplayText(const Query& query) {
    QString text = query.sql;
    for (const QVariant& v : query.values) text += QLatin1Char('\n') + v.toString();
    return text;
}

namespace {
// The index's part of the schema's own text, so a database made before the index gets the
// same one.
QString indexSchema() {
    const QString schema = Database::SchemaSql();
    const QString begin = QStringLiteral("-- search index: begin");
    const QString end = QStringLiteral("-- search index: end");
    const qsizetype from = schema.indexOf(begin);
    const qsizetype to = schema.indexOf(end);
    if (from < 0 || to < from) throw std::runtime_error("The search index is missing from the schema");
    return schema.mid(from + begin.size(), to - from - begin.size());
}

// The index as this database holds it, empty when it has none.
QString storedDefinition() {
    return modConnection::cn()
        .Scalar(QStringLiteral("SELECT [sql] FROM sqlite_master WHERE [name] = 'RecipieSearch'"))
        .toString();
}
}  // namespace

bool IndexExists() { return !storedDefinition().isEmpty(); }

void EnsureIndex() {
    const QString stored = storedDefinition();
    const QString ddl = indexSchema();
    // SQLite keeps the creating statement as written: the same text is the same index.
    if (!stored.isEmpty() && ddl.contains(stored + QLatin1Char(';'))) return;
    ado::Connection& cn = modConnection::cn();
    ado::InTransaction(cn, [&] {
        // An index made by an earlier release is replaced with its view and triggers.
        if (!stored.isEmpty())
            // the search index built at start-up
            cn.Execute(ado::Write::Upkeep, QStringLiteral("DROP TRIGGER IF EXISTS RecipieSearchInsert; DROP TRIGGER IF EXISTS RecipieSearchDelete; "
                                      "DROP TRIGGER IF EXISTS RecipieSearchUpdate; DROP TABLE RecipieSearch; "
                                      "DROP VIEW IF EXISTS RecipieSearchText"));
        // the search index built at start-up
        cn.Execute(ado::Write::Upkeep, ddl);
        // the search index built at start-up
        cn.Execute(ado::Write::Upkeep, QStringLiteral("INSERT INTO RecipieSearch (RecipieSearch) VALUES ('rebuild')"));
    });
}

}  // namespace modRecipeSearch
