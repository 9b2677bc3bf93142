#pragma once
// "Recipe Cost Information": the layout of a recipe's cost breakdown. No cost is computed yet:
// the totals show "$0.00" and the list stays empty.
#include <QDialog>

class KeyedList;
class QLabel;
class QPushButton;

class frmRecipeCostInformation : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeCostInformation(QWidget* parent = nullptr);
    // Opens it modeless, owned by the main window.
    static frmRecipeCostInformation* Open();

    QLabel* lblRecipeTitle = nullptr;
    QLabel* picInstructions = nullptr;
    KeyedList* lvIngredientCosts = nullptr;
    QLabel* lblTotalRecipeCost = nullptr;
    QLabel* lblCostPerServing = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();
};
