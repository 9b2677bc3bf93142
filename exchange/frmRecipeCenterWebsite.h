#pragma once
// "Search Recipe Center Website": searches the outside recipe centre, lists up to ten recipes
// of a result page, pages through them ten at a time and opens a chosen recipe in the desktop's
// browser. No page is shown inside the program.
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;

class frmRecipeCenterWebsite : public QWidget {
    Q_OBJECT
public:
    explicit frmRecipeCenterWebsite(QWidget* parent = nullptr);
    ~frmRecipeCenterWebsite() override;

    // Opens the window modeless, owned by the main window; false when off line (it says so).
    static bool ShowWindow();
    // The load sequence; false when the window must close (not connected).
    bool Load();

    void txtSearchPhrase_Change();
    void cmdSearch_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void lvSearchResults_ColumnClick(int column);
    void mnuVisitWebsite_Click();
    void mnuLaunchRecipe_Click();
    void mnuDisplayRecipe_Click();
    void cmdClose_Click();

    QString BuildSearchUrl();
    QString BuildRecipeCardUrl(const QString& recipeNumber);
    void LoadSearchResults();

    int StartRecord = 1;
    QString SitePage;

    QLabel* lblInstructions = nullptr;
    QLineEdit* txtSearchPhrase = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTreeWidget* lvSearchResults = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QStatusBar* sbProgress = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuVisitWebsite = nullptr;
    QAction* mnuDisplayRecipe = nullptr;
    QAction* mnuLaunchRecipe = nullptr;
    QAction* mnuSaveRecipe = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fetchSitePage();
    bool m_descending = false;
};
