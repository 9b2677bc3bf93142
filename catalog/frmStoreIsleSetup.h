#pragma once
// frmStoreIsleSetup, "Setup Store": one store's aisle map as a tree of aisles (in walking
// order tags), the categories placed in each and their products, beside the list of
// categories not placed yet. Categories are placed by dragging them onto an aisle (or, from
// the keyboard, by the list's Add to Selected Isle onto the aisle selected in the tree) and written
// by Save or Apply; a product dragged onto another aisle gets its own (alternate) placement at
// once. The window exists once.
#include "catalog/modAisleEditor.h"
#include "platform/views/keyeddrag.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class ImageList;
class KeyedList;
class KeyedTree;
class TreeNode;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;

class frmStoreIsleSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmStoreIsleSetup(QWidget* parent = nullptr);
    ~frmStoreIsleSetup() override;

    // Shows the editor for the store, modeless, owned by the main window, and returns at once.
    // While it is open for another store it asks first when placements are unsaved, and then
    // loads the new store (No keeps the current one).
    static void LoadStore(const QString& storeName);
    // LoadStore, then the count box shows the given text (the new-store dialog's aisle count).
    static void LoadStore(const QString& storeName, const QString& isleCountText);
    // LoadStore for a store a list showed as stored: should it be gone (now or by the time of a
    // save), a save says so and writes nothing, though the map still opens (a display changes
    // nothing).
    static void LoadListedStore(const QString& storeName);
    // The open editor, nullptr when none.
    static frmStoreIsleSetup* Instance();

    // Fills the window for the store (what showing it does the first time).
    void Load(const QString& storeName);

    QString EditedStore;
    bool MapChanged = false;
    bool LastWriteOk = true;
    qint32 NodeCount = 0;
    bool AutoCompleting = false;
    bool DragFromTree = false;
    double LastDragX = 0;
    double LastDragY = 0;
    int ScrollDirection = 0;

    QLabel* Label1 = nullptr;
    QLabel* lblStoreName = nullptr;
    KeyedTree* tvIsleMap = nullptr;
    KeyedList* lvCategories = nullptr;
    QLineEdit* txtIsleCount = nullptr;
    QComboBox* cboIsle = nullptr;
    QLineEdit* txtIsleOrder = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QComboBox* cboItemCategory = nullptr;
    QPushButton* cmdAddIsle = nullptr;
    QPushButton* cmdAddCategory = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    ImageList* ilIcons = nullptr;
    ImageList* ilCatIcons = nullptr;
    QMenu* mnuEditPopup = nullptr;
    QAction* mnuAddStoreIsle = nullptr;
    QAction* mnuRenameStoreIsle = nullptr;
    QAction* mnuDeleteStoreIsle = nullptr;
    QAction* mnuEditIsleContents = nullptr;
    QAction* mnuClearIsleContents = nullptr;
    QAction* mnuResetItemCategory = nullptr;
    QAction* mnuItemPriceHistory = nullptr;
    QAction* mnuCheckItemCoupons = nullptr;
    QAction* mnuAddCategory = nullptr;
    // The category list's popup: its one item places the selected categories as a drop does.
    QMenu* mnuCategoryPopup = nullptr;
    QAction* mnuAddToSelectedIsle = nullptr;

    void LoadItemCategories();
    void LoadIsleMap();
    void LoadCategoryItems(KeyedTree* tree, const QString& parentKey, const QString& category);
    void LoadNonMappedIsles();
    void LoadAlternateMaps();
    bool SaveIsleMap();
    // "Isle", blanks and the number: eight characters for aisles 1 to 99.
    static QString StandardIsleName(qint64 number);

    void cboIsle_Change();
    void cboItemCategory_Change();
    void cboIsle_LostFocus();
    void txtIsleCount_Change();
    void txtIsleCount_LostFocus();
    // False (the focus stays) when the order box holds no number.
    bool txtIsleOrder_Validate();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void cmdAddIsle_Click();
    void cmdAddCategory_Click();
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    void lvCategories_MouseMove(Qt::MouseButtons buttons);
    void tvIsleMap_MouseMove(Qt::MouseButtons buttons);
    void tvIsleMap_MouseDown(const QPoint& pos);
    void tvIsleMap_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void tvIsleMap_DragOver(const DragPayload& payload, const QPoint& pos);
    void tvIsleMap_DragDrop(const DragPayload& payload, const QPoint& pos);
    // What a drop of the list's selected entries on the node does (none: empty space); the drop
    // and Add to Selected Isle both end here.
    void PlaceSelectedCategories(TreeNode* target);
    // Places the list's selected entries under the aisle.
    void AddSelectedCategories(TreeNode* isle);
    void Timer1_Timer();
    void Timer2_Timer();
    // Enables the popup's items for the selected node.
    void PreparePopup();

    void mnuAddStoreIsle_Click();
    void mnuAddCategory_Click();
    void mnuResetItemCategory_Click();
    void mnuItemPriceHistory_Click();
    void mnuCheckItemCoupons_Click();
    void mnuComingSoon_Click();
    // The categories selected in the list go onto the node selected in the tree.
    void mnuAddToSelectedIsle_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // True when the unsaved map may go: nothing unsaved, or Yes to the Exit question.
    bool MayLeave();
    void Clear();
    void tvIsleMap_AfterLabelEdit(TreeNode* node, const QString& oldText);
    void comboChange(QComboBox* combo, QPushButton* button);
    void addUnique(QComboBox* combo, const QString& text);
    void removeListEntry(const QString& category);
    // Add to Selected Isle is offered while a category and a node of the tree are selected.
    void updateAddToSelectedIsle();
    // LoadCategoryItems with the products read by the caller (read() runs inside the report).
    void loadCategoryItems(KeyedTree* tree, const QString& parentKey,
                           const std::function<QVector<modAisleEditor::Product>()>& read);
    TreeNode* addIsleNode(const QString& key, const QString& text, const QString& tag, bool sorted, bool scroll = true);

    QSet<QString> m_alternates;  // products placed apart in EditedStore (modAisleEditor::ProductKey)
    bool m_closing = false;
    // The {aisle, category} placements the map was loaded with (and the window saved since),
    // and whether the store had its row then (or a list showed it as stored): a save writes only
    // the placements added here, and nothing for such a store once it is gone.
    QList<QStringList> m_loaded;
    bool m_storeListed = false;
    // The placements the tree shows, as {aisle, category}.
    QList<QStringList> shownPlacements() const;
    // Before a save: the store or placements this window showed are gone from the database.
    // Tells the user and answers whether to go on; `keep` gets the placements to write again.
    bool StaleMapAnswered(QList<QStringList>& keep);
};
