#pragma once
// frmInventorySuggestions, "Recipe Suggestions Using Inventory": the recipes whose ingredient
// lines mention the food items the user names (or the products in the inventory), scored, with
// commands to open, edit, delete, print or shop for each. The search yields to the window about
// every 40 ms; closing the window stops it.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace modIngredientSuggestions {
struct Suggestion;
}

class frmInventorySuggestions : public QDialog {
    Q_OBJECT
public:
    explicit frmInventorySuggestions(QWidget* parent = nullptr);
    ~frmInventorySuggestions() override;

    // Opens the window modeless over the main window.
    static frmInventorySuggestions* ShowWindow();

    static const QString Prompt;  // "<Enter or Select>"

    QRadioButton* optSuggestFromInventory = nullptr;
    QRadioButton* optSuggestFromIngredients = nullptr;
    QComboBox* cboSingleItem = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QListWidget* lstIngredients = nullptr;
    QPushButton* cmdClear = nullptr;
    QCheckBox* chkMatchAllIngredients = nullptr;
    QPushButton* cmdSearch = nullptr;
    KeyedList* lvRecipeList = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* lblStatus = nullptr;  // the first panel
    QProgressBar* pbSearchProgress = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* Label1 = nullptr;
    ImageList* ImageList1 = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuDisplayRecipe = nullptr;
    QAction* mnuEditRecipe = nullptr;
    QAction* mnuDeleteRecipe = nullptr;
    QAction* mnuPrintRecipe = nullptr;
    QAction* mnuAddToShoppingList = nullptr;

    bool Searching() const { return m_searching; }
    bool Closing() const { return m_closing; }
    // Called on every yield of a running search (tests close the window from here).
    std::function<void()> OnYield;
    int YieldMs = 40;  // how often the search yields to the window (with its repaint, well within 100 ms)

    void optSuggestFromIngredients_Click();
    void optSuggestFromInventory_Click();
    void cmdAddItem_Click();
    void cmdClear_Click();
    void cmdSearch_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void lstIngredients_KeyUp(int key);
    void lvRecipeList_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void mnuDisplayRecipe_Click();
    void mnuEditRecipe_Click();
    void mnuDeleteRecipe_Click();
    void mnuPrintRecipe_Click();
    void mnuAddToShoppingList_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadIngredientList();
    void GetIngredientSuggestions();
    void GetInventorySuggestions();
    void search(const QStringList& items, const QString& label);
    void showRows(const QList<modIngredientSuggestions::Suggestion>& rows);
    void setPoints(ListItem* item, int points);
    QString selectedTitle() const;

    QList<ListItem*> m_rowItems;  // the list's row for each search row, in search order
    bool m_loaded = false;
    bool m_completing = false;
    bool m_closing = false;
    bool m_searching = false;
};
