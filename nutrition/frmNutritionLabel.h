#pragma once
// frmNutritionLabel, "Nutrition Label": the nutrition facts of a recipe per serving (kind 1,
// by title) or of one nutrient item (kind 3, by name), with percents of the daily value for
// sodium and potassium.
#include "nutrition/modNutritionLabel.h"

#include <QWidget>

class QLabel;

class frmNutritionLabel : public QWidget {
    Q_OBJECT
public:
    explicit frmNutritionLabel(QWidget* parent = nullptr);
    ~frmNutritionLabel() override;

    // Builds the label in the shared label window and shows it, modeless, owned by owner (the
    // open modal dialog, else the main window, when none is given). While the shared window is still building a label, the new one
    // opens in a window of its own so the first build keeps its totals.
    static void LoadLabel(int kind, const QString& name, QWidget* owner = nullptr);
    static frmNutritionLabel* Shared();
    // Who answers for an ingredient that matches nothing: the "No Match" dialog unless set.
    static void SetResolver(NutritionKeywordResolver* resolver);

    // The label window's copy of the healthier-alternatives notice.
    static void GetItemAlternatives(const QString& item, int mode);

    // Builds a label into this window (the totals of this window alone).
    void Build(int kind, const QString& name);
    const NutritionLabelData& data() const { return m_data; }

    QLabel* lblServingSize = nullptr;
    QLabel* lblServingsPerPackage = nullptr;
    QLabel* lblCalories = nullptr;
    QLabel* lblCaloriesFromFat = nullptr;
    QLabel* lblTotalFat = nullptr;
    QLabel* lblPercentTotalFat = nullptr;
    QLabel* lblSaturatedFat = nullptr;
    QLabel* lblPercentSaturatedFat = nullptr;
    QLabel* lblCholesterol = nullptr;
    QLabel* lblPercentCholesterol = nullptr;
    QLabel* lblSodium = nullptr;
    QLabel* lblPercentSodium = nullptr;
    QLabel* lblPotassium = nullptr;
    QLabel* lblPercentPotassium = nullptr;
    QLabel* lblTotalCarbohydrate = nullptr;
    QLabel* lblPercentTotalCarbohydrate = nullptr;
    QLabel* lblDietaryFiber = nullptr;
    QLabel* lblPercentDietaryFiber = nullptr;
    QLabel* lblSugars = nullptr;
    QLabel* lblOtherCarbohydrates = nullptr;
    QLabel* lblProtein = nullptr;
    // Under the figures: how many recipe lines they leave out (hidden when none).
    QLabel* lblNotCounted = nullptr;
    QLabel* lblRDABasis = nullptr;
    QLabel* lblVitaminA = nullptr;
    QLabel* lblVitaminC = nullptr;
    QLabel* lblThiamin = nullptr;
    QLabel* lblRiboflavin = nullptr;
    QLabel* lblNiacin = nullptr;
    QLabel* lblVitaminB6 = nullptr;
    QLabel* lblVitaminB12 = nullptr;
    QLabel* lblIron = nullptr;
    QLabel* lblCalcium = nullptr;
    QLabel* lblIngredients = nullptr;
    QLabel* imgSubstitution = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NutritionLabelData m_data;
    bool m_building = false;
};
