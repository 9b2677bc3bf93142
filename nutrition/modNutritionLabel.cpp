#include "nutrition/modNutritionLabel.h"

#include "nutrition/modIngredientMap.h"
#include "core/modConnection.h"
#include "nutrition/clsNutrition.h"
#include "platform/errorreport.h"
#include "platform/vb.h"
#include "platform/vberror.h"

NutritionLabelData::NutritionLabelData(NutritionKeywordResolver* resolver, std::function<void(const QString&)> progress)
    : m_resolver(resolver), m_progress(std::move(progress)) {}

void NutritionLabelData::Clear() {
    m_totals.fill(0);
    m_ingredients.clear();
    m_substitution = false;
    m_servings = 0;
    m_hasServingSize = false;
    m_servingSize.clear();
}

void NutritionLabelData::GetItemNutrition(const QString& name) {
    QSet<QString> visited;
    Lookup(name, visited);
}

namespace {
// Names are compared as the table compares them: letter case aside.
QString Key(const QString& name) { return name.toCaseFolded(); }
}  // namespace

void NutritionLabelData::Lookup(const QString& name, QSet<QString>& visited) {
    visited.insert(Key(name));
    if (m_progress) m_progress(QStringLiteral(" Getting ") + name + QStringLiteral(" ..."));
    if (AddExactRows(name)) return;

    if (m_progress) m_progress(QStringLiteral(" Checking for ") + name + QStringLiteral(" alternative ..."));
    const QString mapped = modIngredientMap::GetNutritionItem(name);
    if (!mapped.isEmpty() && !visited.contains(Key(mapped))) {
        Lookup(mapped, visited);
        return;
    }
    // No map entry, or one that leads back to a name already tried: ask.
    if (m_progress) m_progress(QStringLiteral(" Getting ") + name + QStringLiteral(" substitution ..."));
    if (!m_resolver) return;
    const QString answer = m_resolver->AskNutritionKeyword(name);
    if (answer.isEmpty() || visited.contains(Key(answer))) return;
    const QString before = m_ingredients;
    Lookup(answer, visited);
    if (m_ingredients != before) m_substitution = true;
}

// Adds every row of exactly this name; false when there is none. A failure is reported and
// ends the name: amounts added before it stay.
bool NutritionLabelData::AddExactRows(const QString& name) {
    try {
        clsNutrition food;
        food.OpenDB(QStringLiteral("SELECT * FROM Nutrition Where [Item] = ?"), ado::adOpenKeyset, ado::adLockReadOnly,
                    {name});
        if (food.RecordCount() == 0) {
            food.CloseDB();
            return false;
        }
        while (!food.dbEOF()) {
            m_ingredients += name + QStringLiteral("; ");
            const std::pair<Nutrient, QString> amounts[] = {
                {Calcium, food.Calcium()},       {Calories, food.Calories()},
                {CaloriesFromFat, food.CaloriesFromFat()}, {Cholesterol, food.Cholesterol()},
                {DietaryFiber, food.DietaryFiber()}, {Iron, food.Iron()},
                {Niacin, food.Niacin()},         {Potassium, food.Potassium()},
                {Protein, food.Protein()},       {Riboflavin, food.Riboflavin()},
                {SaturatedFat, food.SaturatedFat()}, {Sodium, food.Sodium()},
                {Sugars, food.Sugars()},         {Thiamin, food.Thiamin()},
                {TotalCarbs, food.TotalCarbs()}, {TotalFat, food.TotalFat()},
                {VitaminA, food.VitaminA()},     {VitaminB12, food.VitaminB12()},
                {VitaminB6, food.VitaminB6()},   {VitaminC, food.VitaminC()},
            };
            for (const auto& [nutrient, text] : amounts) {
                // "0" in front makes an empty amount 0; the amount is rounded half to even.
                const int32_t amount = vb::CLng(QStringLiteral("0") + text);
                int32_t sum = 0;
                if (__builtin_add_overflow(m_totals[nutrient], amount, &sum))
                    throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
                m_totals[nutrient] = sum;
            }
            food.MoveNext();
        }
        food.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionLabel.GetItemNutrition"));
    }
    return true;
}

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
                if (field.isEmpty()) continue;
                const QStringList parts = field.split(QStringLiteral("%%"));
                if (parts.size() < 3) throw VbError(9, QStringLiteral("Subscript out of range"));
                GetItemNutrition(parts.at(2));
            }
        }
        rs.Close();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNutritionLabel.GetRecipeNutrition"));
    }
}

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

QString NutritionLabelData::PerServing(int32_t total, int servings) {
    return vb::Str(double(total) / double(servings > 0 ? servings : 1));
}

QString NutritionLabelData::PercentOfDailyValue(int32_t total, int servings, const QString& rda) {
    if (!vb::IsNumeric(rda)) return QStringLiteral("N/A");
    const double whole = vb::RoundHalfEven(vb::CDbl(rda));
    if (whole == 0.0) return QStringLiteral("N/A");
    return vb::Str(double(total) / double(servings > 0 ? servings : 1) / whole * 100.0);
}
