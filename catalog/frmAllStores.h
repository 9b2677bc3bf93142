#pragma once
// frmAllStores, "Store Listing": every store with its number of aisles and the coupons that
// name it; from a store's popup the user opens its aisle map, renames or deletes it.
#include <QDialog>

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

class frmAllStores : public QDialog {
    Q_OBJECT
public:
    explicit frmAllStores(QWidget* parent = nullptr);
    ~frmAllStores() override;

    // Opens the list with the opening effect, modeless, owned by the given window.
    static frmAllStores* ShowWindow(QWidget* owner);

    QLabel* lblInstructions = nullptr;
    QLabel* Label1 = nullptr;
    KeyedList* lvStores = nullptr;
    QPushButton* cmdClose = nullptr;
    ImageList* ilIcons = nullptr;
    QMenu* mnuPopupStoreMenu = nullptr;
    QAction* mnuDisplayStore = nullptr;
    QAction* mnuEditStore = nullptr;
    QAction* mnuRenameStore = nullptr;
    QAction* mnuDeleteStore = nullptr;
    QAction* mnuFindStoreCoupon = nullptr;
    QAction* mnuGenerateStoreList = nullptr;

    void LoadStores();
    // The popup's captions for the selected row; false (and no popup) without one.
    bool PreparePopup();
    void mnuDisplayStore_Click();
    void mnuEditStore_Click();
    void mnuRenameStore_Click();
    void mnuDeleteStore_Click();
    void mnuFindStoreCoupon_Click();
    void mnuGenerateStoreList_Click();
    void cmdClose_Click();

private:
    // A store renamed or deleted elsewhere since the list showed it, before its command's
    // question or while it (or the new name's input box) was open, is told ("Store Not
    // Found"), and the list then shows the stores as they are now: false then.
    bool StillListed(const QString& name);
    void ReloadStores();
};
