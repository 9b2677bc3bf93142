#pragma once
// "Shopping List Information": reconciles a printed list against the receipt. The pending
// purchases of one list are loaded, ticked when bought, corrected (cost, store), extended with
// items bought but not listed, and applied: ticked rows become completed purchases, the others
// are deleted and their products leave the inventory. "From Receipt" enters a receipt's items
// as completed purchases of a chosen date. Each row is saved as it was loaded: only the cost and
// store the user changed are written, and a row another window or program changed or deleted
// meanwhile is asked about; a reconciliation not made keeps the rows in the window.
#include "core/LoadedRecord.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <functional>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class frmShoppingListUpdate : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListUpdate(QWidget* parent = nullptr);
    ~frmShoppingListUpdate() override;

    // Opens the window modeless, owned by the main window.
    static frmShoppingListUpdate* Open();

    // The pickers it asks (the store picker in mode 5 and the product picker); replaceable so
    // that tests can answer them.
    static std::function<QString(int)>& StorePicker();
    static std::function<QString()>& NewItemPicker();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboShopingList = nullptr;
    QPushButton* cmdLoad = nullptr;
    QLabel* lblListHeader = nullptr;
    KeyedList* lvListItems = nullptr;
    ImageList* ilIcons = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuEditItemCost = nullptr;
    QAction* mnuRemoveItem = nullptr;
    QAction* mnuAddNewItem = nullptr;
    QAction* mnuSetItemsStore = nullptr;
    QAction* mnuMarkAllItemsForStore = nullptr;
    QAction* mnuSetItemsIsle = nullptr;
    QAction* mnuReleaseItemsCoupon = nullptr;
    QAction* mnuViewProduct = nullptr;
    QAction* mnuViewItemCostHistory = nullptr;
    QAction* mnuCheckAllEntries = nullptr;

    void LoadListNames();
    void LoadListItems();
    // The reconciliation; false when the user declined it at the unchecked-rows question.
    bool UpdateItemCosts();
    // The list-name box's check when the focus leaves it; false keeps the focus there.
    bool cboShopingList_Validate();

    void cmdLoad_Click();
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // Enables the pop-up's entries as the rows allow (what the right button does before showing it).
    void UpdatePopupMenu();
    void lvListItems_DblClick();
    void mnuEditItemCost_Click();
    void mnuRemoveItem_Click();
    void mnuAddNewItem_Click();
    void mnuSetItemsStore_Click();
    void mnuMarkAllItemsForStore_Click();
    void mnuSetItemsIsle_Click();
    void mnuReleaseItemsCoupon_Click();
    void mnuCheckAllEntries_Click();

    QString CurrentListName() const { return m_currentList; }
    QDate ReceiptDate() const { return m_receiptDate; }
    bool UnsavedChanges() const { return m_unsaved; }

    // Column positions of the view (sub-items).
    enum Column { colManufacturer = 1, colSize = 2, colCost = 3, colStore = 4, colID = 5 };

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ListItem* addRow(const QString& name, const QString& manufacturer, const QString& size, double cost,
                     const QString& store, qint64 spendId, qint64 couponLink);
    void refreshView();
    // The row as loaded, with the cost and store it showed then.
    struct Loaded {
        LoadedRecord record;
        QString cost, store;
    };
    void remember(ListItem* row, const LoadedRecord& record);
    QHash<qint64, Loaded> m_rows;  // by SpendID

    QString m_currentList;
    QDate m_receiptDate;
    bool m_unsaved = false;
    bool m_completing = false;
    bool m_loaded = false;  // a list or the receipt entry is loaded: rows may be added
};
