#pragma once
// "Current Shopping List Setup": every saved list once, with its counts and a check box; the
// checked lists make up the current list. Apply and Save write the marks of the lists whose
// tick the user changed, at once; the popup opens a list in the editor or deletes it.
#include "clsShopList.h"

#include <QDialog>

class KeyedList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

class frmCurrentShoppingList : public QDialog {
    Q_OBJECT
public:
    explicit frmCurrentShoppingList(QWidget* parent = nullptr);

    // The opening effect, then shown modeless, owned by the main window.
    static frmCurrentShoppingList* ShowWindow();

    QLabel* lblInstructions = nullptr;
    QLabel* lblListHeader = nullptr;
    KeyedList* lvCurrentLists = nullptr;
    QPushButton* cmdClose = nullptr;   // "&Save"
    QPushButton* cmdOK = nullptr;      // "&Apply"
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuEditList = nullptr;
    QAction* mnuDeleteList = nullptr;

    bool ListsChanged() const { return m_blnListsChanged; }
    // A list was renamed while the window is open (listName: the name it has now). Renamed onto
    // another list's name, its row and that list's become one, ticked when either was; the
    // other rows and their ticks stay as the user left them.
    void ListRenamed(const QString& oldName, const QString& listName);
    // A list was deleted while the window is open: its row goes.
    void ListDeleted(const QString& listName);

    void cmdOK_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    void mnuEditList_Click();
    void mnuDeleteList_Click();

private:
    void LoadCurrentLists();
    // The lists read again after a pick of one that was gone; the ticks the user set on the
    // others stay.
    void reloadKeepingTicks();
    // Shows a list's name and counts in its row; the tick is left alone.
    void showCounts(class ListItem* row, const clsShopList::ListSummary& list);
    // False after a reported failure (nothing changed then).
    bool SaveCurrentLists();
    void closeWindow();

    bool m_blnListsChanged = false;
};
