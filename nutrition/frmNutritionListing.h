#pragma once
// frmNutritionListing, "Nutrition Database": the whole nutrient table in a grid, with a find
// box, marks for comparison, the comparison view and the chart of the marked items.
#include <QHash>
#include <QWidget>

class ImageList;
class KeyedList;
class QAction;
class QComboBox;
class QMenu;
class QSplitter;
class QTableWidget;
class QToolBar;

class frmNutritionListing : public QWidget {
    Q_OBJECT
public:
    explicit frmNutritionListing(QWidget* parent = nullptr);

    // Opens the browser, modeless and owned by the main window, with the opening effect.
    static frmNutritionListing* ShowListing();

    // Fills the grid from the table while the progress window names the items.
    void LoadNutritionGrid();
    void FindNutritionItem(const QString& text);
    void MarkForComparison();  // the grid's current row
    void ViewComparisons();
    void ShowAllItems();
    void GraphComparisons();
    // The toolbar's state after a mouse button is released over the grid.
    void UpdateToolbar();

    static constexpr int GridColumns = 23;
    bool isMarked(int row) const;  // grid row, from 0
    QAction* button(const QString& key) const { return m_buttons.value(key); }

    QComboBox* cboFind = nullptr;
    QToolBar* tbMain = nullptr;
    QTableWidget* flxNutrition = nullptr;
    QSplitter* picSeperator = nullptr;
    KeyedList* lvComparasions = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuMarkForComparison = nullptr;
    QAction* mnuViewComparisons = nullptr;
    QAction* mnuShowAll = nullptr;
    QAction* mnuHideRow = nullptr;
    QAction* mnuHideColumn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QHash<QString, QAction*> m_buttons;
    ImageList* m_images = nullptr;
};
