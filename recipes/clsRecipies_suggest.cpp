// clsRecipies: recipe suggestions scored against keywords, use counts, the category use
// history and the categories the user picked.
//
// The recipes are read in one pass and History once per run: each recipe's category lookups
// (a contains-match of the category in History.Category, letter case ignored) are answered
// from the History rows held in memory, with one answer per distinct category text.
#include "clsRecipies.h"

#include "modIngredient.h"
#include "modStyle.h"
#include "platform/data/errorreport.h"
#include "core/modConnection.h"
#include "platform/base/vb.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace {

struct HistoryRow {
    QString category;
    std::optional<qint64> timesUsed;  // empty when the stored count is Null
};

// What a category contributes, the same for every recipe that lists it.
struct CategoryHistory {
    bool found = false;                 // some History row contains the category
    std::optional<qint64> firstUses;    // TimesUsed of the first such row
};

QString joinReasonNumber(qint64 n) { return QString::number(n); }

}  // namespace

bool clsRecipies::GetSuggestions(QList<Suggestion>& results, const QString& keywords, const QStringList& categories,
                                 bool limitToCategories, bool favoritesOnly, bool usedBefore, int threshold,
                                 Progress* progress) {
    bool listed = false;
    ado::Connection& cn = modConnection::cnDatabase();

    // Keywords keep their blanks: a blank typed after a comma starts the next keyword.
    const QStringList keywordList = keywords.isEmpty() ? QStringList() : keywords.split(QLatin1Char(','));

    QVector<HistoryRow> history;
    std::optional<qint64> firstHistoryUses;  // the count of the table's first row
    QHash<QString, CategoryHistory> categoryCache;

    ado::Recordset rs;
    try {
        // Only the fields the scoring reads.
        QString fields = QStringLiteral("[Title], [Style], [Instructions], [TimesUsed]");
        for (int i = 1; i <= modIngredient::ReadLines; ++i) fields += QStringLiteral(", [") + modIngredient::FieldName(i) + QLatin1Char(']');
        rs.Open(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM [Recipie]") +
                    (favoritesOnly ? QStringLiteral(" WHERE [Favorite] <> 0") : QString()),
                cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (progress && progress->isVisible())
            progress->start(int(rs.RecordCount()), QStringLiteral("Getting Suggestions ..."));

        ado::Recordset hs;
        hs.Open(QStringLiteral("SELECT [Category], [TimesUsed] FROM History ORDER BY _rowid_"), cn,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        while (!hs.isEOF()) {
            HistoryRow row;
            row.category = hs.TextOrEmpty(QStringLiteral("Category"));
            const QVariant v = hs.Fields(QStringLiteral("TimesUsed"));
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            if (!v.isNull() && ok) row.timesUsed = n;
            history.append(row);
            hs.MoveNext();
        }
        if (!history.isEmpty()) firstHistoryUses = history.first().timesUsed;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Recipe.GetSuggestions"));
        return false;
    }

    auto lookup = [&](const QString& category) -> const CategoryHistory& {
        auto it = categoryCache.constFind(category);
        if (it != categoryCache.constEnd()) return it.value();
        CategoryHistory h;
        for (const HistoryRow& row : history) {
            if (vb::FoldAscii(row.category).contains(vb::FoldAscii(category))) {  // letters as NOCASE takes them
                h.found = true;
                h.firstUses = row.timesUsed;
                break;
            }
        }
        return categoryCache.insert(category, h).value();
    };

    try {
        for (; !rs.isEOF(); rs.MoveNext()) {
            qint64 points = 0, maximum = 0, matches = 0, uses = 0;
            QString reason;
            if (progress && progress->isVisible()) progress->step();

            const QVariant timesUsed = rs.Fields(QStringLiteral("TimesUsed"));
            // Used before: a recipe without a stored count is left out; a count of 0 passes.
            if (usedBefore && timesUsed.isNull()) continue;

            const QString title = rs.TextOrEmpty(QStringLiteral("Title"));
            const QString style = rs.TextOrEmpty(QStringLiteral("Style"));

            if (!keywords.isEmpty()) {
                QString text = title + style;
                for (int i = 1; i <= modIngredient::ReadLines; ++i)
                    text += rs.TextOrEmpty(modIngredient::FieldName(i));
                text += rs.TextOrEmpty(QStringLiteral("Instructions"));
                for (const QString& keyword : keywordList) {
                    ++maximum;
                    if (text.contains(keyword, Qt::CaseInsensitive)) ++points;
                }
                if (points > 0) reason += joinReasonNumber(points) + QStringLiteral(" Keyword hits;");
            } else {
                ++maximum;  // a point no recipe can earn
            }

            bool countKnown = false;
            const qint64 count = timesUsed.toLongLong(&countKnown);
            if (!timesUsed.isNull() && countKnown && count > 0) {
                ++points;
                reason += QStringLiteral(" Used ") + joinReasonNumber(count) + QStringLiteral(" times;");
            }
            ++maximum;

            const QStringList recipeCategories = modStyle::Split(style);
            bool picked = false;
            if (limitToCategories) {
                for (const QString& c : recipeCategories)
                    if (categories.contains(c)) picked = true;
            }
            if (!limitToCategories || picked) {
                for (const QString& c : recipeCategories) {
                    const CategoryHistory& h = lookup(c);
                    if (h.found) {
                        ++matches;
                        if (h.firstUses) points += *h.firstUses;
                        if (firstHistoryUses) {
                            maximum += *firstHistoryUses;
                            uses += *firstHistoryUses;
                        }
                    }
                    for (const QString& d : categories) {
                        ++maximum;
                        if (c == d) ++points;
                    }
                }
            }

            if (matches > 0)
                reason += joinReasonNumber(matches) + QStringLiteral(" Category matches with ") +
                          joinReasonNumber(uses) + QStringLiteral(" uses.");
            if (reason.endsWith(QLatin1Char(';'))) reason.back() = QLatin1Char('.');

            // A maximum of 0 or less can only come from negative counts typed into History.
            if (maximum <= 0) continue;
            const double percent = double(points) / double(maximum) * 100.0;
            if (percent > double(threshold)) {
                results.append({title, QString::number(qint64(std::floor(percent))), reason});
                listed = true;
            }
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("Recipe.GetSuggestions"));
    }
    return listed;
}
