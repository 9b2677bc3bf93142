#pragma once
// "Synch Shopping List": the items of one list as the handheld's List.pdb holds them after a
// synchronisation (bought or not, cost, date), with marks and edits kept in the view only and
// items removed from the handheld file. The file stays open from a "&Synch" until "&OK".
#include <QDialog>
#include <QString>
#include <functional>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

class frmShoppingListSynch : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListSynch(QWidget* parent = nullptr);
    ~frmShoppingListSynch() override;
    // Opens a new dialog modeless, owned by the main window, with the opening effect.
    static frmShoppingListSynch* Open();

    // The pickers the popup commands ask (store, cost, date); replaceable so that tests answer them.
    static std::function<QString(int)>& StorePicker();
    static std::function<QString(const QString&)>& CostPicker();
    static std::function<QDate(const QDate&, const QDate&)>& DatePicker();

    void cboShoppingLists_Change();
    void cboShoppingLists_Click();
    void cmdSynch_Click();
    void cmdQuickSynch_Click();
    void cmdUpdateList_Click();
    void cmdOK_Click();
    void cmdHelp_Click();
    void mnuTogglePurchased_Click();
    void mnuMarkAllPurchased_Click();
    void mnuEnterStore_Click();
    void mnuRemoveItem_Click();
    void mnuEnterItemCost_Click();
    void mnuEditItemPurchaseDate_Click();
    // The popup over the list view (right button released over a selected row).
    void ShowPopup(const QPoint& globalPos);

    QString StatusText() const;  // the status bar's first panel
    bool AllMarked = false;
    bool InCompletion = false;

    QComboBox* cboShoppingLists = nullptr;
    QPushButton* cmdSynch = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* lblHeading = nullptr;
    KeyedList* lvLists = nullptr;
    ImageList* imlIcons = nullptr;
    QPushButton* cmdQuickSynch = nullptr;
    QPushButton* cmdUpdateList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QStatusBar* sbMain = nullptr;
    QLabel* sbPanel1 = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuTogglePurchased = nullptr;
    QAction* mnuMarkAllPurchased = nullptr;
    QAction* mnuEnterStore = nullptr;
    QAction* mnuRemoveItem = nullptr;
    QAction* mnuEnterItemCost = nullptr;
    QAction* mnuEditItemPurchaseDate = nullptr;

    static constexpr const char* NoList = "<Enter or Select>";

private:
    enum class Answer { NotOpened, No, Yes };
    bool LoadSynchedLists();
    Answer ListHasUpdatedItems(const QString& listName);
    void LoadSynchedItems(const QString& listName);
    void closeOwnFile();

    qint32 m_handle = 0;  // the handle this window opened and has not closed
};
