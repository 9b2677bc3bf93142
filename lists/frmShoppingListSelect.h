#pragma once
// "Available Lists": the user picks one saved shopping list (GetListName), and may rename and
// delete saved lists through the list's popup. A saved list is the set of ShopList rows that
// share one Name; each name shows once.
#include "clsShopList.h"

#include <QDialog>
#include <QString>

class ImageList;
class KeyedList;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

class frmShoppingListSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListSelect(QWidget* parent = nullptr);

    // Shows the picker modal over the main window and returns the checked list's name, or ""
    // when the user cancels. Mode 1 offers every saved list; any other mode the lists that are
    // not recurring (mode 2 also says so in the title).
    static QString GetListName(int mode);
    // The window without a question, modeless, owned by the main window (renaming and
    // deleting lists).
    static frmShoppingListSelect* ShowWindow(QWidget* owner);

    // Kept for the whole run, as the window object is: the mode of the last GetListName and
    // the name the last Select took (Cancel empties it).
    static int ListMode;
    static QString SelectedList;

    KeyedList* lvAvailableLists = nullptr;
    ImageList* ImageList1 = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* Label1 = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuRenameList = nullptr;
    QAction* mnuDeleteList = nullptr;
    QAction* mnuPreviewList = nullptr;

    // False when the list could not be read (the window then closes at once).
    bool LoadAvailableLists();

    void cmdSelect_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void mnuRenameList_Click();
    void mnuDeleteList_Click();
    void mnuPreviewList_Click();

private:
    void closeWindow();
    // The row's list is no longer saved: after saying so, the lists are read again.
    bool staleRow(const class ListItem* row);
    // Shows a saved list in a row: name, icon, date and item count.
    void showList(class ListItem* row, const clsShopList::SavedList& list);
    void itemChecked(class ListItem* item);
    void updateSelectEnabled();
    void mouseReleased(Qt::MouseButton button, const QPoint& pos);

    bool m_loadFailed = false;
};
