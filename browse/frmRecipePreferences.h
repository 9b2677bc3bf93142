#pragma once
// frmRecipePreferences, "Recipe History": how often recipes of each category went onto a
// shopping list (with the number of recipes in the category), and the most used recipes.
// Both lists are filled once, when the window opens.
#include <QDialog>

class ImageList;
class KeyedList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;

class frmRecipePreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipePreferences(QWidget* parent = nullptr);
    ~frmRecipePreferences() override;

    // Opens the window modeless, owned by the main window (or by owner); the main window shows
    // the hourglass while it loads.
    static frmRecipePreferences* ShowWindow(QWidget* owner = nullptr);

    QLabel* lblInformation = nullptr;
    QLabel* lblVafCat = nullptr;
    KeyedList* lvFrequentCategories = nullptr;
    QSplitter* pSplitter = nullptr;
    QLabel* lblUsedRecs = nullptr;
    KeyedList* lvFrequentRecipes = nullptr;
    QPushButton* cmdSuggest = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    ImageList* imlIcons = nullptr;
    QMenu* mnuPOPHistory = nullptr;
    QAction* mnuViewRecipes = nullptr;
    QAction* mnuViewFavsInThisCategory = nullptr;
    QAction* sep01 = nullptr;
    QAction* mnuClearUseCount = nullptr;

    void mnuViewRecipes_Click();
    void mnuViewFavsInThisCategory_Click();
    void mnuClearUseCount_Click();
    void cmdSuggest_Click();
    void cmdHelp_Click();
    void cmdClose_Click();
    void lvFrequentRecipes_DblClick();
    // Right button released over the categories: the pop-up, when there are rows.
    void lvFrequentCategories_MouseUp(Qt::MouseButton button, const QPoint& pos);

    // The text of a count as the lists hold it: padded on the left to 5 characters.
    static QString Padded(long long number);

private:
    void Form_Load();
};
