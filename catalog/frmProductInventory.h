#pragma once
// frmProductInventory, "Current Inventory": the products bought and not yet taken back out,
// with their last purchase. The list can be filtered, a product put back on the current
// shopping list (which takes it out of the inventory) or removed, and the inventory reports
// printed. Rows carry the product's ID, so every command acts on exactly that product.
#include <QDate>
#include <QDialog>
#include <QHash>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QCheckBox;
class QComboBox;
class DateBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace modInventoryList {
struct Row;
enum class Removal;
}

class frmProductInventory : public QDialog {
    Q_OBJECT
public:
    explicit frmProductInventory(QWidget* parent = nullptr);
    ~frmProductInventory() override;

    // Opens the window with the opening effect, modeless, owned by the given window.
    static frmProductInventory* ShowWindow(QWidget* owner);

    QLabel* lblInstructions = nullptr;
    QLabel* Label2 = nullptr;
    KeyedList* lvInventory = nullptr;
    ImageList* ilIcons = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    DateBox* dtpMinDate = nullptr;
    QLabel* Label5 = nullptr;
    DateBox* dtpMaxDate = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* chkLookoutOnly = nullptr;
    QCheckBox* chkCouponItemsOnly = nullptr;
    QCheckBox* chkNotOnShopList = nullptr;
    QPushButton* cmdApplyFilter = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboSearch = nullptr;
    QLabel* Label3 = nullptr;
    QRadioButton* optProductName = nullptr;
    QRadioButton* optManufacturers = nullptr;
    QRadioButton* optOther = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuAddNewItem = nullptr;
    QAction* mnuRemoveItem = nullptr;
    QAction* mnuEditProduct = nullptr;
    QAction* mnuItemPriceHistory = nullptr;
    QAction* mnuPrintList = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuPrintWorksheet = nullptr;
    QAction* mnuAddToShoppingList = nullptr;
    QAction* mnuInventoryOptions = nullptr;

    void LoadInventory();
    void cmdApplyFilter_Click();
    // Enables the entries that need rows while the list has any.
    void PreparePopup();
    void mnuAddNewItem_Click();
    void mnuRemoveItem_Click();
    void mnuEditProduct_Click();
    void mnuItemPriceHistory_Click();
    void mnuPrintList_Click();
    void mnuPrintPreview_Click();
    void mnuPrintWorksheet_Click();
    void mnuAddToShoppingList_Click();
    void mnuInventoryOptions_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void addRow(const modInventoryList::Row& row);
    modInventoryList::Removal removeShown(ListItem* row, qint64 id);
    bool m_completing = false;
    QHash<qint64, QString> m_shownPurchase;  // each row's LastPurchasedDate as the window read it
    QDate m_today;  // of the load running, with the inventory days read once for all its rows
    int m_inventoryDays = 30;
};
