#pragma once
// frmProductListing, "Product Listing": every product of the catalogue, narrowed by a part of
// the name and one filter, sorted by any column, with a popup of commands on one product.
// Rows carry the product's ID, so the commands act on exactly the product of the row.
#include <QDialog>

#include "clsProduct.h"

class ImageList;
class KeyedList;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class ListItem;

class frmProductListing : public QDialog {
    Q_OBJECT
public:
    explicit frmProductListing(QWidget* parent = nullptr);
    ~frmProductListing() override;

    // Opens the listing with the opening effect, modeless, owned by the given window; while it
    // is open this brings the same listing up again.
    static frmProductListing* ShowWindow(QWidget* owner);

    // ---- controls
    QLabel* lblDescription = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkCouponItemsOnly = nullptr;
    QCheckBox* chkNotOnShopList = nullptr;
    QCheckBox* chkOnlyLookoutItems = nullptr;
    QLabel* lblListHeader = nullptr;
    KeyedList* lvProducts = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuAddCoupon = nullptr;
    QAction* mnuAddItemToInventory = nullptr;
    QAction* mnuAddItemToShopList = nullptr;
    QAction* mnuItemPriceHistory = nullptr;
    QAction* mnuEditItem = nullptr;
    QAction* mnuDeleteItem = nullptr;

    // ---- handlers
    void cboSearch_Change();
    void cmdSearch_Click();
    void cmdPrint_Click();
    void cmdHelp_Click();
    void cmdClose_Click();
    void PreparePopup();  // the popup's entries as MouseUp shows them
    void mnuAddCoupon_Click();
    void mnuAddItemToInventory_Click();
    void mnuAddItemToShopList_Click();
    void mnuItemPriceHistory_Click();
    void mnuEditItem_Click();
    void mnuDeleteItem_Click();

    void LoadProducts(const QVector<clsProduct::ListingRow>& rows);

private:
    ListItem* selectedRow(const char* procedure);

    ImageList* ImageList1 = nullptr;
    bool m_autoCompleting = false;  // the search box's text is being completed
};
