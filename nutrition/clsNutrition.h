#pragma once
// clsNutrition: the record class of table Nutrition, one row per food item of the USDA
// nutrient database. The nutrient properties read the current row; their setters only stage
// a value (only CaloriesFromFat and TotalFat give it back).
#include "core/RecordClass.h"
#include "nutrition/modNutritionLookup.h"

#include <QMap>
#include <QString>
#include <cstdint>

class clsNutrition : public RecordClass {
public:
    clsNutrition() : RecordClass(QStringLiteral("Nutrition")) {}

    // ---- nutrient properties (text; an empty column reads as "")
    QString Calories();  // also sets the heading text to "Calories"
    void Calories(const QString& value) { m_staged[QStringLiteral("Calories")] = value; }
    QString CaloriesFromFat();  // the staged value; heading "Fat Calories"
    void CaloriesFromFat(const QString& value) { m_caloriesFromFat = value; }
    QString TotalFat();  // the staged value; heading "Total Fat"
    void TotalFat(const QString& value) { m_totalFat = value; }
    QString SaturatedFat() const { return Column("saturated_fat"); }
    void SaturatedFat(const QString& value) { m_staged[QStringLiteral("SaturatedFat")] = value; }
    QString Cholesterol() const { return Column("Cholesterol"); }
    void Cholesterol(const QString& value) { m_staged[QStringLiteral("Cholesterol")] = value; }
    QString Sodium() const { return Column("Sodium"); }
    void Sodium(const QString& value) { m_staged[QStringLiteral("Sodium")] = value; }
    QString Potassium() const { return Column("Potassium"); }
    void Potassium(const QString& value) { m_staged[QStringLiteral("Potassium")] = value; }
    QString TotalCarbs() const { return Column("Carbohyrdates"); }
    void TotalCarbs(const QString& value) { m_staged[QStringLiteral("TotalCarbs")] = value; }
    QString DietaryFiber() const { return Column("Dietary_fibre"); }
    void DietaryFiber(const QString& value) { m_staged[QStringLiteral("DietaryFiber")] = value; }
    QString Sugars() const { return QString(); }  // the table holds no sugars
    void Sugars(const QString&) {}
    QString Protein() const { return Column("Protein"); }
    void Protein(const QString& value) { m_staged[QStringLiteral("Protein")] = value; }
    QString VitaminA() const { return Column("Vitamin_a"); }
    void VitaminA(const QString& value) { m_staged[QStringLiteral("VitaminA")] = value; }
    QString VitaminC() const { return Column("Vitamin_C"); }
    void VitaminC(const QString& value) { m_staged[QStringLiteral("VitaminC")] = value; }
    QString Thiamin() const { return Column("Thiamin"); }
    void Thiamin(const QString& value) { m_staged[QStringLiteral("Thiamin")] = value; }
    QString Riboflavin() const { return Column("Riboflavin"); }
    void Riboflavin(const QString& value) { m_staged[QStringLiteral("Riboflavin")] = value; }
    QString Niacin() const { return Column("Niacin"); }
    void Niacin(const QString& value) { m_staged[QStringLiteral("Niacin")] = value; }
    QString VitaminB6() const { return Column("Vitamin_B6"); }
    void VitaminB6(const QString& value) { m_staged[QStringLiteral("VitaminB6")] = value; }
    QString VitaminB12() const { return Column("vitamin_b12"); }
    void VitaminB12(const QString& value) { m_staged[QStringLiteral("VitaminB12")] = value; }
    QString Iron() const { return Column("Iron"); }
    void Iron(const QString& value) { m_staged[QStringLiteral("Iron")] = value; }
    QString Calcium() const { return Column("Calcium"); }
    void Calcium(const QString& value) { m_staged[QStringLiteral("Calcium")] = value; }

    // ---- the rest of the record-class shape
    // The heading the last of Calories, CaloriesFromFat and TotalFat set ("" before any).
    QString NutritionItem() const { return m_heading; }
    int FieldCount() const { return recordset().FieldCount(); }
    // Hands back no object.
    void* NutritionValues() const { return nullptr; }

    // What GetItemNutrition gathered: the sums of the counted items' amounts and the gram
    // weight of the measure.
    struct ItemNutrition {
        int counted = 0;                 // rows whose general part holds the item
        QMap<QString, int32_t> totals;   // by column name
        double gramWeight = 0;
    };
    // Sums the items whose general part (the name before its first comma) holds item. When no
    // name even contains it, the resolver (when given) is asked and its answer replaces item.
    ItemNutrition GetItemNutrition(QString& item, QString& measure, NutritionKeywordResolver* resolver = nullptr);
    // The columns GetItemNutrition sums, in the order it adds them.
    static const QStringList& SummedColumns();
    // Factor of a measure ("2 cup") against a household measure ("1 tbsp"): the Conversion
    // constant from the measure's unit to the description's unit times the measure's amount,
    // 1 when the table has none. Throws on texts without a second word or a non-number amount.
    static double GetConversionFactor(const QString& measure, const QString& description);

    // Tells the user about related items that are healthier by the preference settings (mode
    // 1 asks whether to choose from them; mode 2 says choosing is not offered yet).
    void GetItemAlternatives(const QString& item, int mode);
    // The label window's copy: "- " lines, no first-row test, its own notice and report label.
    enum class AlternativesStyle { RecordClass, Label };
    static void ItemAlternatives(const QString& item, int mode, AlternativesStyle style);

private:
    QString Column(const char* name) const;

    QMap<QString, QString> m_staged;
    QString m_caloriesFromFat;
    QString m_totalFat;
    QString m_heading;
};
