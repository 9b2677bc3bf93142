#pragma once
// frmRecipeComparisons, "Recipe Comparison": the recipes picked for comparison side by side, a
// tree with one summary per recipe and a tab with each recipe's full text. Built once, when
// the window opens, from the comparison list as it is then.
#include <QDialog>
#include <array>

class KeyedTree;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmRecipeComparisons : public QDialog {
    Q_OBJECT
public:
    static constexpr int Tabs = 6;

    explicit frmRecipeComparisons(QWidget* parent = nullptr);
    ~frmRecipeComparisons() override;

    // Opens the window modeless over the main window.
    static frmRecipeComparisons* ShowWindow();

    QLabel* lblInformation = nullptr;
    KeyedTree* tvSelectedRecipes = nullptr;
    QTabWidget* tabRecipes = nullptr;
    std::array<QPlainTextEdit*, Tabs> txtRecipe{};
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

private:
    void BuildComparison();
};
