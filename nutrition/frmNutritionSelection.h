#pragma once
// frmNutritionSelection, "Select Item": the items whose name holds a keyword, with seven of
// their nutrient values; the user ticks the one that stands for an ingredient.
#include <QDialog>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

class frmNutritionSelection : public QDialog {
    Q_OBJECT
public:
    explicit frmNutritionSelection(QWidget* parent = nullptr);

    // Shows the dialog modally, owned by owner, and returns the ticked item ("" when none).
    static QString GetNutrionItemByKeyword(const QString& ingredient, const QString& keyword, QWidget* owner = nullptr);
    // A nutrient value as the list shows it: "0" when empty, four decimals, blanks in front up
    // to 9 characters.
    static QString PadNutrientValue(const QString& value);

    QLabel* lblIngredient = nullptr;
    KeyedList* lvNutritionItems = nullptr;
    QCheckBox* chkUseThisIngredient = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCompare = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuShowNutrition = nullptr;
    QAction* mnuToggleComparison = nullptr;
    QAction* mnuDisplayChart = nullptr;

    void cmdSelect_Click();
    void cmdCancel_Click();
    void mnuShowNutrition_Click();
    void mnuToggleComparison_Click();
    QString answer() const { return m_answer; }

private:
    void LoadNutritionByKeyword();
    void lvNutritionItems_ItemCheck(ListItem* item);
    void ShowPopup(const QPoint& pos);

    ImageList* m_images = nullptr;
    QString m_keyword;
    QString m_answer;
    QStringList m_comparison;
};
