/*
 * Adds up the nutrients of a food, an ingredient line or a whole recipe and works out the figures
 * per serving. GetRecipeNutrition splits the stored ingredient fields and passes each to
 * GetIngredientNutrition, which, like GetItemNutrition, starts Lookup with an empty set of visited
 * names. Lookup tries the name itself, then the ingredient map, then the resolver, and
 * AddExactRows adds the rows found, scaled to the weight of the line. Totals, the ingredient text
 * and the count of uncounted lines run on from call to call, so Clear has to come between two
 * labels.
 */
#include "nutrition/modNutritionLabel.h"

#include "nutrition/modIngredientMap.h"
#include "nutrition/modNutritionData.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/data/namecolumns.h"

// Both arguments may be empty: Lookup tests each before use, and without a resolver a name that
// neither the table nor the map knows adds nothing.
NutritionLabelData::NutritionLabelData(NutritionKeywordResolver* resolver, std::function<void(const QString&)> progress)
    : m_resolver(resolver), m_progress(std::move(progress)) {}

// Resets the results but keeps the resolver and the progress callback. The weigher forgets its
// lookups as well, so the next label sees changes to the abbreviation and conversion tables.
void NutritionLabelData::Clear() {
    m_totals.fill(0);
    m_ingredients.clear();
    m_substitution = false;
    m_servings = 0;
    m_hasServingSize = false;
    m_servingSize.clear();
    m_notCounted = 0;
    m_weigher.Clear();
}

// With no line to weigh, the amounts are added at scale 1, that is for 100 g of the item.
void NutritionLabelData::GetItemNutrition(const QString& name) {
    QSet<QString> visited;
    Lookup(name, nullptr, visited);
}

void NutritionLabelData::GetIngredientNutrition(const QString& quantity, const QString& measure, const QString& name,
                                                const QString& note) {
    QSet<QString> visited;
    // The words come from the name as the recipe writes it, and stay the same when Lookup moves on
    // to a mapped or substituted item, so a "large" in the line can still choose the measure.
    Line line{quantity, measure, name + QLatin1Char(' ') + note};
    Lookup(name, &line, visited);
    // The flag is raised in AddExactRows for a row that gives no weight; however many rows raise
    // it, the line counts once.
    if (line.uncounted) ++m_notCounted;
}

QString NutritionLabelData::NotCountedText(int lines) {
    if (lines <= 0) return QString();
    if (lines == 1) return QStringLiteral("1 ingredient line not counted.");
    return QStringLiteral("%1 ingredient lines not counted.").arg(lines);
}

namespace {
// Names are compared as the table compares them.
QString Key(const QString& name) { return ado::NameKey(name); }

// The columns that hold each nutrient per 100 g, in the order the label adds them; the first
// name the table has counts. Calories from fat have no column: 9 kcal per gram of fat.
struct Source {
    NutritionLabelData::Nutrient nutrient;
    QStringList columns;
};
// Only Total_Fat has a second name to fall back on. CaloriesFromFat is absent because AddExactRows
// derives it from whichever fat column it finds.
const QList<Source>& Sources() {
    using N = NutritionLabelData;
    static const QList<Source> sources = {
        {N::Calcium, {QStringLiteral("Calcium")}},         {N::Calories, {QStringLiteral("Calories")}},
        {N::Cholesterol, {QStringLiteral("Cholesterol")}}, {N::DietaryFiber, {QStringLiteral("Dietary_fibre")}},
        {N::Iron, {QStringLiteral("Iron")}},               {N::Niacin, {QStringLiteral("Niacin")}},
        {N::Potassium, {QStringLiteral("Potassium")}},     {N::Protein, {QStringLiteral("Protein")}},
        {N::Riboflavin, {QStringLiteral("Riboflavin")}},   {N::SaturatedFat, {QStringLiteral("saturated_fat")}},
        {N::Sodium, {QStringLiteral("Sodium")}},           {N::Sugars, {QStringLiteral("Sugars")}},
        {N::Thiamin, {QStringLiteral("Thiamin")}},         {N::TotalCarbs, {QStringLiteral("Carbohyrdates")}},
        {N::TotalFat, {QStringLiteral("Total_Fat"), QStringLiteral("Lipid_Fat")}},
        {N::VitaminA, {QStringLiteral("Vitamin_a")}},      {N::VitaminB12, {QStringLiteral("vitamin_b12")}},
        {N::VitaminB6, {QStringLiteral("Vitamin_B6")}},    {N::VitaminC, {QStringLiteral("Vitamin_C")}},
    };
    return sources;
}
constexpr double CaloriesPerGramOfFat = 9.0;

// A stored amount: empty is 0; a text that is no number is refused ("Type mismatch").
double Amount(const QVariant& value) {
    // NULL and blank text both give 0, and " 12.5 " gives 12.5. Other text makes vb::CDbl throw,
    // which AddExactRows catches, ending the work on that name.
    if (value.isNull()) return 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? 0 : vb::CDbl(text);
}
}  // namespace

// Calls itself with the mapped name or the answer until a name has rows. Each name is marked as
// visited on entry and tested before a further call, so the chain cannot go round: if A maps to B
// and B back to A, the second step finds A visited and asks the resolver about B.
void NutritionLabelData::Lookup(const QString& name, Line* line, QSet<QString>& visited) {
    visited.insert(Key(name));
    if (m_progress) m_progress(QStringLiteral(" Getting ") + name + QStringLiteral(" ..."));
    // True also after a reported failure, so a database error does not lead to a question about a
    // substitute.
    if (AddExactRows(name, line)) return;

    if (m_progress) m_progress(QStringLiteral(" Checking for ") + name + QStringLiteral(" alternative ..."));
    const QString mapped = modIngredientMap::GetNutritionItem(name);
    if (!mapped.isEmpty() && !visited.contains(Key(mapped))) {
        Lookup(mapped, line, visited);
        return;
    }
    // No map entry, or one that leads back to a name already tried: ask.
    if (m_progress) m_progress(QStringLiteral(" Getting ") + name + QStringLiteral(" substitution ..."));
    if (!m_resolver) return;
    const QString answer = m_resolver->AskNutritionKeyword(name);
    // An empty answer gives the name up; one already tried would only fail again.
    if (answer.isEmpty() || visited.contains(Key(answer))) return;
    // AddExactRows lengthens this text for each row it handles, so a change afterwards shows that
    // the answer led to a row. A row that was listed but not weighed counts as a substitution too.
    const QString before = m_ingredients;
    Lookup(answer, line, visited);
    if (m_ingredients != before) m_substitution = true;
}

// Adds every row of exactly this name; false when there is none. A failure is reported and
// ends the name: amounts added before it stay.
bool NutritionLabelData::AddExactRows(const QString& name, Line* line) {
    try {
        ado::Recordset rs;
        // Leaves the recordset open on its first row when there is one, and closes it otherwise so
        // that it can be opened again with the stored name.
        const auto open = [&rs](const QString& item) {
            rs.Open(QStringLiteral("SELECT * FROM Nutrition Where [Item] = ?"), modConnection::cn(), ado::adOpenKeyset,
                    ado::adLockReadOnly, -1, {item});
            if (!rs.isEOF()) return true;
            rs.Close();
            return false;
        };
        // A food stored with a blank at its end is found by the trimmed name a map keeps of it.
        if (!open(name)) {
            const QString stored = modNutritionData::StoredItem(name);
            if (stored.isEmpty() || !open(stored)) return false;
        }
        // The columns this table has (an older one may lack sugars).
        QStringList present;
        // Names are compared in lower case, since the table and the list above may differ in
        // letter case.
        for (int i = 0; i < rs.FieldCount(); ++i) present << rs.FieldName(i).toLower();
        QList<std::pair<Nutrient, QString>> columns;
        QString fatColumn;
        for (const Source& source : Sources()) {
            for (const QString& column : source.columns) {
                if (!present.contains(column.toLower())) continue;
                columns.append({source.nutrient, column});
                // Remembered so that the calories from fat use the same column as the total fat.
                if (source.nutrient == TotalFat) fatColumn = column;
                break;
            }
        }
        for (; !rs.isEOF(); rs.MoveNext()) {
            // Amounts are per 100 g; a line counts its own weight, and nothing when it has none.
            double scale = 1.0;
            bool counted = true;
            if (line) {
                // Read anew for each row, because the gram weights belong to the item in that row.
                const QList<modIngredientWeight::HouseholdMeasure> household = {
                    {rs.TextOrEmpty(QStringLiteral("Gram_Weight_1_Description")),
                     Amount(rs.Fields(QStringLiteral("Gram_Weight_1")))},
                    {rs.TextOrEmpty(QStringLiteral("Gram_Weight_2_Description")),
                     Amount(rs.Fields(QStringLiteral("Gram_Weight_2")))}};
                const std::optional<double> grams =
                    m_weigher.Grams(line->quantity, line->measure, household, line->words);
                // A line of 250 g gives 2.5, so an item with 4 g of protein per 100 g adds 10 g.
                if (grams) scale = *grams / 100.0;
                counted = grams.has_value();
                if (!counted) line->uncounted = true;
            }
            // An uncounted row is still listed, with its mark, under the name that was looked up,
            // which may be the mapped one and not the one in the recipe.
            m_ingredients += name + (counted ? QString() : NotCountedMark()) + QStringLiteral("; ");
            if (!counted) continue;
            for (const auto& [nutrient, column] : columns) m_totals[nutrient] += Amount(rs.Fields(column)) * scale;
            // With 10 g of fat per 100 g and a line of 50 g, this adds 9 * 10 * 0.5 = 45 kcal.
            if (!fatColumn.isEmpty())
                m_totals[CaloriesFromFat] += CaloriesPerGramOfFat * Amount(rs.Fields(fatColumn)) * scale;
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionLabel.GetItemNutrition"));
    }
    return true;
}

// Adds to the current totals without clearing them. A failure is reported and ends the recipe, and
// the lines added before it stay in the totals.
void NutritionLabelData::GetRecipeNutrition(const QString& title) {
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ?"), modConnection::cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {title});
        if (!rs.isEOF()) rs.MoveFirst();
        m_servingSize = rs.Text(QStringLiteral("Servings"));
        m_hasServingSize = true;
        m_servings = ServingsFromText(m_servingSize);
        for (; !rs.isEOF(); rs.MoveNext()) {
            for (int i = 1; i <= RecipeIngredientFields; ++i) {
                const QString field = rs.TextOrEmpty(QStringLiteral("Ingredient") + QString::number(i));
                // An empty field is skipped and does not end the list, so gaps between ingredients
                // do no harm.
                if (field.isEmpty()) continue;
                // "2%%cup%%flour%%sifted" gives the quantity "2", the measure "cup", the name
                // "flour" and the note "sifted". Parts after the third are joined with blanks into
                // the note, which is empty when there are just three.
                const QStringList parts = field.split(QStringLiteral("%%"));
                if (parts.size() < 3) throw VbError(9, QStringLiteral("Subscript out of range"));
                GetIngredientNutrition(parts.at(0), parts.at(1), parts.at(2), parts.mid(3).join(QLatin1Char(' ')));
            }
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionLabel.GetRecipeNutrition"));
    }
}

// Gives 0 when the text holds no digit. For "12" the first digit sets 1, then the second makes 1 *
// 10 + 2 = 12.
int NutritionLabelData::ServingsFromText(const QString& servings) {
    int count = 0;
    for (int i = 0; i < servings.size(); ++i) {
        if (!servings.at(i).isDigit()) continue;
        if (i == 0)
            count = servings.at(i).digitValue();
        else if (servings.at(i - 1).isDigit())
            count = servings.at(i - 1).digitValue() * 10 + servings.at(i).digitValue();
    }
    return count;
}

// A count of 0 or less is taken as one serving, which also keeps the division defined: a total of
// 450 for 4 servings gives 112.5, and for 0 servings 450.
QString NutritionLabelData::PerServing(double total, int servings) {
    return vb::Str(total / double(servings > 0 ? servings : 1));
}

QString NutritionLabelData::PercentOfDailyValue(double total, int servings, const QString& rda) {
    if (!vb::IsNumeric(rda)) return QStringLiteral("N/A");
    // The daily value is rounded to a whole number before use, halves going to the even side: 2.5
    // becomes 2, and 0.5 becomes 0, which the next test turns into "N/A" before it can be a
    // divisor.
    const double whole = vb::RoundHalfEven(vb::CDbl(rda));
    if (whole == 0.0) return QStringLiteral("N/A");
    // A total of 600 for 4 servings against "2000" gives 150 / 2000 * 100 = 7.5.
    return vb::Str(total / double(servings > 0 ? servings : 1) / whole * 100.0);
}
