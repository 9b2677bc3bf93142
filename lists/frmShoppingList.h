#pragma once
// The shopping-list editor: one window for the whole run, shown modeless and owned by the main
// window, holding the rows of one list in lvShoppingList until it is saved.
//
// The entry fields describe the next row; adding it runs the inventory, cheaper-store and coupon
// questions, merges it into an equal row (quantities added exactly) and keeps the catalogue up to
// date at once. The rows themselves are stored only by SaveList, as one change.
#include "clsShopList.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QVariant>
#include <optional>

namespace ListQuantity {
struct Amount;
}

class ImageList;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

class frmShoppingList : public QMainWindow {
    Q_OBJECT
public:
    ~frmShoppingList() override;

    // The editor, loaded on first use (its load handler runs LoadShopList for the name it has).
    static frmShoppingList* Instance();
    // The loaded editor, or nullptr: asking does not load it.
    static frmShoppingList* Existing();
    // The editor is loaded and visible.
    static bool IsShown();
    // The opening effect, then shown modeless and owned by the main window.
    static void ShowEditor();
    // Stores the name and titles the window " Shopping List For: " + name, then loads that list:
    // a window not loaded yet loads it with the name already stored; an open window runs
    // LoadShopList with its questions, and a Cancel there keeps the old name and title.
    static void SetCurrentListName(const QString& name);
    // The name (and title) the rows shown are to be saved under; loads nothing.
    void NameList(const QString& name);
    // A list was renamed: a loaded editor holding it (its name in any letter case) saves it,
    // and shows it, under the new name.
    static void ListRenamed(const QString& oldName, const QString& newName);

    QString CurrentListName() const { return m_currentListName; }
    void setCurrentListName(const QString& name);
    // The date as the user sees it: M/d/yyyy, or "None".
    QString CurrentListDate() const { return m_currentListDate; }
    void setCurrentListDate(const QString& date) { m_currentListDate = date; }
    bool AppendExistingList() const { return m_appendExistingList; }
    void setAppendExistingList(bool value) { m_appendExistingList = value; }
    // Any assignment marks the list changed and not saved.
    void setShopm_blnListChanged(bool);
    bool ListChanged() const { return m_blnListChanged; }
    bool ListSaved() const { return m_blnListSaved; }
    // Rows that differ from what is stored: a list never saved, or changed since its last load or save.
    bool HoldsUnsavedWork() const;

    // ---- controls
    QGroupBox* frStore = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cboStore = nullptr;
    QPushButton* cmdStoreAction = nullptr;
    QPushButton* cmdClearStore = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* cboMeal = nullptr;
    QPushButton* cmdImport = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboItem = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QToolButton* UpDownUp = nullptr;    // the up-down pair beside the quantity
    QToolButton* UpDownDown = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cboItemCategory = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cboManufacturer = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cboSize = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtCost = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdAddCoupon = nullptr;
    QPushButton* cmdDisplayItemList = nullptr;
    // Columns: Item, Quantity, Manufacturer, Size, Category, Coupon, and three of width 0: the
    // store the row was stored with, the unit cost, the store chosen for cost.
    KeyedList* lvShoppingList = nullptr;
    QToolBar* tbMain = nullptr;
    ImageList* imgList = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuRemoveItem = nullptr;
    QAction* mnuFindCoupon = nullptr;
    QAction* mnuReleaseCoupon = nullptr;
    QAction* mnuEditItem = nullptr;
    QAction* mnuEditItemCost = nullptr;
    QAction* mnuViewPriceHistory = nullptr;

    // The toolbar button of a key (exact), nullptr when none.
    QAction* Button(const QString& key) const;
    // The text of a status panel by key ("Name", "Date", "ItemCount", "Status", "Cost").
    QString PanelText(const QString& key) const;

    // Fills the rows of the named list, asking first when rows are shown (Clear List, Delete
    // List). Rows equal to one shown (item, manufacturer, size) merge into it. A load that
    // replaced the rows takes the list's date and recurring mark from the stored rows; each row
    // keeps its stored store. False when the user cancelled (nothing changed).
    bool LoadShopList(const QString& listName);
    // Merges an entry into the first row of the same item, manufacturer and size: the quantities
    // added exactly, the cost asked for when it differs. False when no row matches or the
    // quantity is no number.
    bool CheckItemCost(const QString& item, const QString& manufacturer, const QString& size, const QString& quantity,
                       QString cost);
    // The first row of the same item, manufacturer and size, letter case ignored as the stored
    // list compares them; null when there is none.
    ListItem* EqualRow(const QString& item, const QString& manufacturer, const QString& size) const;
    // The key EqualRow compares rows by: item, manufacturer and size, letter case and accents aside.
    static QString EqualRowKey(const QString& item, const QString& manufacturer, const QString& size);
    // Stores the rows shown as the list CurrentListName, as one change (Save, Save As, Save as
    // Recurring); asRecurring asks for a recurring mark when the list has none. Saved under the
    // name its rows were read from, only what the user added, changed or removed here is written;
    // a list renamed, joined or deleted meanwhile is asked about first, then each row changed
    // both here and elsewhere, or deleted meanwhile. Saved, the window shows the list as stored.
    void SaveList(bool asRecurring);
    QString ListStore() const { return m_strListStore; }
    void setListStore(const QString& store) { m_strListStore = store; }
    QString RecurringName() const { return m_strRecurringName; }
    // The five status panels: name, date, row count, saved mark and the cost total (each row's
    // quantity read exactly times its unit cost).
    void UpdateStatusBar();
    // The list-dependent buttons follow whether there are rows ("SaveList" keeps its state for
    // the list "Expired").
    void SetToolbarState();
    // Delete Item(s) and the toolbar's Remove: after asking, the selected rows go and release the
    // coupons they hold; onlyFromList (the toolbar) removes only while the list has the focus.
    void RemoveItems(bool onlyFromList = false);
    // The toolbar's Clear List: after asking, the rows go (and the stored list, when saved).
    void ClearShoppingList();
    void mnuReleaseCoupon_Click();
    void mnuFindCoupon_Click();
    // The selected row into the entry fields, out of the list until Add puts it back: the list
    // is changed and not saved meanwhile.
    void mnuEditItem_Click();
    // The row's cost from the cost dialog (a leading "$" dropped); a changed cost leaves the list
    // changed and not saved.
    void mnuEditItemCost_Click();
    void mnuViewPriceHistory_Click();
    // The product picker fills the entry fields from the product picked (quantity 1).
    void cmdDisplayItemList_Click();

    // ---- adding an item
    // "&Add to List": required fields, inventory, cheaper store, coupon match, merge or new row,
    // catalogue upkeep, fields emptied.
    void cmdAddItem_Click();
    // Fills the entry fields from a cheaper-store answer "store::productID::cost" (quantity kept).
    void SetListCurrentProduct(const QString& choice);
    // Fills item, quantity, manufacturer and size from a coupon.
    void SetListCurrentCoupon(qint64 couponId);
    // Leaving the quantity box: a number (fractions as lists write them), large ones confirmed.
    bool txtQuantity_Validate();
    // Leaving the cost box: a number, a leading "$" allowed.
    bool txtCost_Validate();
    void UpDown1_Change();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    // The coupon mark the next added row gets ("Yes" or "No").
    QString CouponMark() const { return m_strCouponMark; }

    // ---- filling the list in bulk, printing
    // "&Import": the recipes of the meal named in cboMeal, every meal time, course by course.
    void cmdImport_Click();
    // The ingredient lines of every recipe of that title ("For " + title as category), each
    // merged into a row of the same item and measure (quantities added exactly) or added as a
    // row. A title no recipe has may be taken out of that meal: false then.
    bool ImportMealRecipes(const QString& title, const QString& mealName);
    // One row per ingredient line of the first recipe of that title, with a suggested category.
    void LoadRecipe(const QString& title);
    // The toolbar's "LoadRecipe": a recipe picked in the recipe search.
    void LoadRecipeFromSearch();
    // The toolbar's "Print": a changed list is saved first (after asking), then printed.
    void PrintList();
    // Previews (LIST_PREVIEW) or prints the stored list of that name.
    void TempListPrint(const QString& name);

    // ---- coupons
    // "Enter &Coupon": the coupon dialog preset from the entry fields; the next row is couponed.
    void cmdAddCoupon_Click();
    // The pending-coupons drop-down ("Seven", "Fourteen", "Thirty").
    void tbMain_ButtonMenuClick(const QString& key);
    // One row per coupon ID (IDs separated by "||"), each holding its coupon.
    void AddSelectCoupons(const QString& ids);
    // Claims (owner not empty) or releases a row's coupon: its own (couponId), else one of exactly
    // that manufacturer, product and size. A failure is reported " ocurred in UpdateCoupons.".
    void UpdateCoupons(const QString& manufacturer, const QString& product, const QString& size, const QString& owner,
                       qint64 couponId);
    // The toolbar's Close: asks first whenever the list has rows and changed.
    void CloseShoppingList();
    // The toolbar's dispatcher, by key (exact).
    void tbMain_ButtonClick(const QString& key);

    // ---- entry fields and pick lists
    // Fills every pick list (sizes, categories, items, manufacturers, meals), adding each name
    // the box does not hold yet (letter case ignored).
    void LoadLists();
    void LoadSizes();
    void LoadCategories();
    void LoadItems();
    void LoadManufacturers();
    // Fills cboMeal: every meal for "LoadMeal" or no meal button; only favourite meals while
    // "LoadFavMeal" is pressed, only cheap ones while "LoadCheapMeal" is; the box is emptied first.
    // Import is enabled when the box holds a meal.
    void LoadMeals();
    // A scanned barcode (the item text) that names a product fills the entry fields.
    bool LookupBarcode();
    void cboItem_Change();
    // Leaving the item box fills the other fields from the catalogue (FORM_COMPLETE).
    void cboItem_Validate();
    // Leaving the manufacturer box offers to add a manufacturer the catalogue lacks.
    void cboManufacturer_LostFocus();
    void cboMeal_Change();

    // ---- the store for the whole list
    void LoadStores();
    // "Set" follows whether the store box holds text.
    void cboStore_Change();
    // "Set": warns about rows that look like another store's brand, then sets the list's store.
    void cmdStoreAction_Click();
    // "Clear Store": the list has no store again.
    void cmdClearStore_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Activated again: stores added meanwhile (in the store windows, say) join the Store box.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmShoppingList(const QString& listName, QWidget* parent);
    void buildControls();
    void buildToolbar();
    void press(const QStringList& group, const QString& key);
    // The question of Close and of the close box; True when the window may close.
    bool mayClose();
    // A save that wrote nothing (No to a question about changes made elsewhere): the rows shown
    // are still to be saved, and the status and closing say so.
    void keepUnsaved();
    // Adds a quantity to a row's own, exactly (1 1/2 and 1 make 2 1/2).
    static void AddQuantity(ListItem* row, const ListQuantity::Amount& added);
    // The list name dialog; true when it named the list. Cancel leaves name, date and title as
    // they were, so the title and the status bar keep agreeing.
    bool askListName(bool recurring);

    // The stored rows behind the rows shown: a save under the name they were read from writes
    // only what the user changed, through LoadedRecord, so rows and fields other windows and
    // programs changed meanwhile stay. m_loadedRows are the rows of m_loadedName the window read
    // (by ID), m_loadedDates and m_loadedRecurring the list's marks as stored then.
    QString m_loadedName;
    QHash<qint64, LoadedRecord> m_loadedRows;
    // While a whole list is read in: the rows by EqualRowKey, so each stored row finds its equal
    // at once rather than by a walk over every row (a list of thousands of rows).
    QHash<QString, ListItem*>* m_equalRows = nullptr;
    QString m_loadedDates;
    QString m_loadedRecurring;
    QHash<qint64, QVariantMap> m_loadedMarks;  // each row's Dates and Recurring as read, by ID
    // The stored rows of the row "Edit Item" took into the entry fields, and the row as read:
    // the row added from those fields stands for them.
    QList<qint64> m_editedIds;
    QVariant m_editedShown;
    QString m_editedStore;
    // The item of the row "Edit Item" took out, while it is not back on the list (stored or not).
    std::optional<QString> m_editedItem;
    // Before a save: a row taken out by "Edit Item" and not added back would be gone from the
    // stored list. Asks whether to add it back first (Yes adds it, No saves without it); false
    // when the user stays in the editor (Cancel, or an entry the add refused).
    bool keepEditedRowBeforeSave();
    // The catalogue cost the entry fields were last filled with, and its product: adding the item
    // writes the catalogue's cost only where it still holds the one shown.
    struct ShownCost {
        QString item, manufacturer, size;
        double cost = 0;
    };
    std::optional<ShownCost> m_shownCost;
    void showCatalogueCost(const QString& item, const QString& manufacturer, const QString& size, const QString& cost);
    // A row added from the entry fields after "Edit Item": it takes that row's stored rows.
    void takeEditedRow(ListItem* row);
    // Reads the rows of the list into the window (replacing: the window held none, and takes the
    // list's date and recurring mark); ofList: they stand for their stored rows.
    void readRows(const QString& listName, bool replacing, bool ofList);
    // The values the save writes for a row (the quantity as typed); a cost or coupon tag that is
    // no number throws.
    clsShopList::SaveRow rowValues(const ListItem* row) const;
    // The user put a coupon on the row: its ID in the row's tag, and the list holding it as read
    // now, which the save expects it still to have.
    static void putCoupon(ListItem* row, qint64 couponId);
    // The rows shown no longer stand for any stored row.
    void forgetStoredRows();
    // Asks what to do when the list read was renamed, joined or deleted since; False to save
    // nothing. target gets the list to save into, asNew whether the rows go in as new rows.
    bool checkLoadedList(QString& target, bool& asNew);

    QString m_currentListName;
    QString m_currentListDate;
    bool m_appendExistingList = false;
    bool m_blnListSaved = true;
    bool m_blnListChanged = false;
    bool m_closingAsked = false;
    QString m_strCouponMark;
    QString m_strListStore;
    QString m_strRecurringName;
    QHash<QString, QLabel*> m_panels;
    bool m_blnFillingFields = false;
    bool m_blnAutoCompleting = false;
    void addNames(QComboBox* box, const QStringList& names);
    // The entry fields filled from product id; a quantity or cost not given is left as is / taken
    // from the product. A failure is reported under label.
    void fillFromProduct(qint64 id, const std::optional<QString>& quantity, const std::optional<QString>& cost,
                         const QString& label);
    void comboChange(QComboBox* box);
    // Enter from the quantity box adds without the box's own check.
    bool m_skipQuantityCheck = false;
    // A large quantity the user confirmed is not asked about again.
    QString m_confirmedQuantity;
};
