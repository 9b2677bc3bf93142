/*
 * Reads one recipe row into text fields and turns them into the summary line of a comparison. Read
 * settles Null values first, so Summary can decide from the text alone which labelled parts to
 * leave out. TabCaption works apart from both, from a title and the number of recipes compared.
 */
#include "browse/modRecipeComparison.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"

namespace modRecipeComparison {

std::optional<Recipe> Read(const QString& title) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ?"), modConnection::cn(), ado::adOpenKeyset,
            ado::adLockReadOnly, -1, {title});
    std::optional<Recipe> out;
    if (!rs.isEOF()) {
        Recipe r;
        r.id = rs.Fields(QStringLiteral("ID")).toLongLong();
        r.style = rs.TextOrEmpty(QStringLiteral("Style"));
        r.course = rs.TextOrEmpty(QStringLiteral("Course"));
        r.prepTime = rs.TextOrEmpty(QStringLiteral("PrepTime"));
        r.servings = rs.TextOrEmpty(QStringLiteral("Servings"));
        r.cookbook = rs.TextOrEmpty(QStringLiteral("CookbookName"));
        const QVariant used = rs.Fields(QStringLiteral("TimesUsed"));
        // A Null count becomes "0", the very text Summary tests for to drop the "Used" part.
        r.timesUsed = used.isNull() ? QStringLiteral("0") : used.toString();
        r.favorite = rs.Fields(QStringLiteral("Favorite")).toLongLong() != 0;
        out = r;
    }
    rs.Close();
    return out;
}

QString Summary(const Recipe& r) {
    QString s = QStringLiteral("Style:") + r.style;
    if (!r.course.isEmpty()) s += QStringLiteral("; Course:") + r.course;
    if (r.prepTime != QLatin1String("Not Given")) s += QStringLiteral("; Prep:") + r.prepTime;
    s += QStringLiteral("; Serves:") + r.servings;
    if (r.favorite) s += QStringLiteral("; Marked as Favorite");
    s += QStringLiteral("; Cookbook:") + r.cookbook;
    if (r.timesUsed != QLatin1String("0")) s += QStringLiteral("; Used:") + r.timesUsed;
    return s;
}

QString TabCaption(const QString& title, int count) {
    if (title.size() <= 12) return title;
    // With 5 recipes compared, a 30-character title keeps (7 - 5) * 9 = 18 characters before the
    // dots; a count of 7 would keep none.
    return title.left((7 - count) * 9) + QStringLiteral("...");
}

}  // namespace modRecipeComparison
