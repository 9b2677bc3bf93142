/*
 * Shows the products of the database in a sortable list, narrows them by a search text and one
 * filter, and runs commands on the selected row. clsProduct::Listing supplies the rows,
 * LoadProducts turns them into list rows with the product's ID in the tag, and the right-click
 * menu hands the selected row to the handlers. PreparePopup sets which entries are enabled before
 * the menu opens, while the handlers still check for a selection themselves. Commands that work by
 * ID read it back from the tag; the others use the row's column texts, so column order matters to
 * them.
 */
#include "frmProductListing.h"
#include "core/modVerify.h"

#include "coupons/frmNewCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "catalog/modProductViews.h"
#include "catalog/rptProducts.h"
#include "frmProductDetail.h"
#include "lists/clsShopList.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "spending/frmItemPriceHistory.h"
#include "ui/modHelp.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "ui/modStalePick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Base for the list's minimum width, the column widths and the window width, so these change
// together. The columns take 25, 25, 15, 25 and 9 percent, which in whole pixels is 160, 160, 96,
// 160 and 57, or 633 of the 640.
constexpr int ListWidth = 640;
}

frmProductListing::frmProductListing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductListing"));
    setWindowTitle(QStringLiteral("Product Listing"));
    setModal(false);

    // The keys given here are how the list refers to the pictures: the first column header below
    // asks for "Dsc" by name, so a renamed key has to be changed there too.
    ImageList1 = new ImageList(this);
    ImageList1->Add(QStringLiteral("Product"), style()->standardIcon(QStyle::SP_FileIcon));
    ImageList1->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    ImageList1->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));

    lblDescription = new QLabel(
        QStringLiteral("Below is a listing of all of the products that have been entered into the database. They may "
                       "have been entered from a new Coupon or directly entered through the menu option."),
        this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);

    auto* frame = new QGroupBox(QStringLiteral("Search"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    Label2 = new QLabel(QStringLiteral("Look for:"), frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboSearch = new QComboBox(frame);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    // Pressing Enter in the box must not add the typed text to the drop-down entries, which is
    // what an editable combo box does by default.
    cboSearch->setInsertPolicy(QComboBox::NoInsert);
    cboSearch->setCompleter(nullptr);  // COMBO_COMPLETE alone completes
    cmdSearch = new QPushButton(QStringLiteral("&Search"), frame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setEnabled(false);
    chkCouponItemsOnly = new QCheckBox(QStringLiteral("Items with coupons for. "), frame);
    chkCouponItemsOnly->setObjectName(QStringLiteral("chkCouponItemsOnly"));
    chkNotOnShopList = new QCheckBox(QStringLiteral("Items not on a List."), frame);
    chkNotOnShopList->setObjectName(QStringLiteral("chkNotOnShopList"));
    chkOnlyLookoutItems = new QCheckBox(QStringLiteral("\"Look-Out\" items."), frame);
    chkOnlyLookoutItems->setObjectName(QStringLiteral("chkOnlyLookoutItems"));
    auto* search = new QHBoxLayout;
    search->addWidget(Label2);
    search->addWidget(cboSearch, 1);
    search->addWidget(cmdSearch);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkCouponItemsOnly);
    checks->addWidget(chkNotOnShopList);
    checks->addWidget(chkOnlyLookoutItems);
    checks->addStretch(1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(search);
    frameLayout->addLayout(checks);

    lblListHeader = new QLabel(QStringLiteral(" Current Listing"), this);
    lblListHeader->setObjectName(QStringLiteral("lblListHeader"));
    QFont heading = lblListHeader->font();
    heading.setBold(true);
    lblListHeader->setFont(heading);
    lvProducts = new KeyedList(this);
    lvProducts->setObjectName(QStringLiteral("lvProducts"));
    lvProducts->SetView(lvwReport);
    lvProducts->SetSmallIcons(ImageList1);
    lvProducts->SetColumnHeaderIcons(ImageList1);
    lvProducts->setMinimumSize(ListWidth, 280);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // With autoDefault left on, a focused button takes over the Enter key in a QDialog. Turning it
    // off for Print, Help and Close keeps Enter on the Search button, the dialog's default.
    cmdPrint->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Gives each menu entry an object name equal to its member's name, so it can be found by name
    // as the other controls can. The menu owns the actions.
    auto action = [this](const QString& text, const char* name) {
        QAction* a = mnuPopup->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuAddCoupon = action(QStringLiteral("Add Coupon"), "mnuAddCoupon");
    mnuPopup->addSeparator();
    mnuAddItemToInventory = action(QStringLiteral("&Add Item to Inventory"), "mnuAddItemToInventory");
    mnuAddItemToShopList = action(QStringLiteral("Add Item to &Shopping List"), "mnuAddItemToShopList");
    mnuItemPriceHistory = action(QStringLiteral("Display Price &History"), "mnuItemPriceHistory");
    mnuPopup->addSeparator();
    mnuEditItem = action(QStringLiteral("&Edit Item"), "mnuEditItem");
    mnuDeleteItem = action(QStringLiteral("&Delete Item"), "mnuDeleteItem");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDescription);
    layout->addWidget(frame);
    layout->addWidget(lblListHeader);
    layout->addWidget(lvProducts, 1);
    layout->addLayout(buttons);
    resize(ListWidth + 30, 520);

    connect(cboSearch, &QComboBox::editTextChanged, this, &frmProductListing::cboSearch_Change);
    // Typing arrives through editTextChanged. Picking an entry arrives through textActivated as
    // well, which also fires when the picked text equals the text already there and no change is
    // signalled. The flag keeps a pick from starting a second completion while one is running.
    connect(cboSearch, &QComboBox::textActivated, this, [this] {
        if (!m_autoCompleting) cboSearch_Change();
    });
    cmdSearch->setDefault(true);
    connect(cmdSearch, &QPushButton::clicked, this, &frmProductListing::cmdSearch_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmProductListing::cmdPrint_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProductListing::cmdHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProductListing::cmdClose_Click);
    connect(mnuAddCoupon, &QAction::triggered, this, &frmProductListing::mnuAddCoupon_Click);
    connect(mnuAddItemToInventory, &QAction::triggered, this, &frmProductListing::mnuAddItemToInventory_Click);
    connect(mnuAddItemToShopList, &QAction::triggered, this, &frmProductListing::mnuAddItemToShopList_Click);
    connect(mnuItemPriceHistory, &QAction::triggered, this, &frmProductListing::mnuItemPriceHistory_Click);
    connect(mnuEditItem, &QAction::triggered, this, &frmProductListing::mnuEditItem_Click);
    connect(mnuDeleteItem, &QAction::triggered, this, &frmProductListing::mnuDeleteItem_Click);
    connect(lvProducts, &KeyedList::ColumnClick, this, [this](int column) { lvProducts->SortByColumnClick(column, true); });
    // The entries are set just before each opening, because the selection and the shopping list
    // window may have changed since the last one. The position is taken as relative to the
    // viewport, not to the whole list with its header, hence the mapping through viewport().
    connect(lvProducts, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button != Qt::RightButton) return;
        PreparePopup();
        mnuPopup->popup(lvProducts->viewport()->mapToGlobal(pos));
    });

    // Form_Load
    modWindowEffects::InstallKeyboardHook();
    // A product deleted by another window leaves the list.
    modProductViews::FollowDeletes(lvProducts);
    lvProducts->ColumnHeaders().Add(QStringLiteral("Product Name"), ListWidth * 25 / 100, lvwColumnLeft, QString(),
                                    QStringLiteral("Dsc"));
    lvProducts->ColumnHeaders().Add(QStringLiteral("Manufacturer"), ListWidth * 25 / 100);
    lvProducts->ColumnHeaders().Add(QStringLiteral("Size"), ListWidth * 15 / 100);
    lvProducts->ColumnHeaders().Add(QStringLiteral("Category"), ListWidth * 25 / 100);
    lvProducts->ColumnHeaders().Add(QStringLiteral("Watch"), ListWidth * 9 / 100);
    // The first fill uses no search text and no filter. An exception here is reported and goes no
    // further, so the constructor still completes and the window can open without its rows.
    try {
        LoadProducts(clsProduct::Listing(QString(), clsProduct::ListingFilter::None));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductListing.LoadProducts"));
    }
}

// Pairs with the InstallKeyboardHook call in the constructor: one install and one removal for each
// window.
frmProductListing::~frmProductListing() { modWindowEffects::RemoveKeyboardHook(); }

// Keeps at most one listing opened through this method. The QPointer turns null when the window
// deletes itself on closing, so the next call builds a new one; until then the same window is
// shown again. The parent stays the owner of the call that built it, and a later owner is passed
// to OpenForm alone.
frmProductListing* frmProductListing::ShowWindow(QWidget* owner) {
    static QPointer<frmProductListing> open;
    if (!open) {
        open = new frmProductListing(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowFlag(Qt::Window);
    }
    modWindowEffects::OpenForm(open, modWindowEffects::FormShow::Modeless, owner);
    return open;
}

// Replaces the whole content of the list with the given rows. The constructor and cmdSearch_Click
// both come through here, so row layout and tags are the same for the first fill and for a search.
void frmProductListing::LoadProducts(const QVector<clsProduct::ListingRow>& rows) {
    // Override cursors exist only with a QApplication, not with a plain QCoreApplication. The same
    // flag guards setting and restoring, because Qt stacks override cursors and each one set needs
    // its own restore.
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (screen) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Painting stays off while rows are cleared, added and measured, so a long list is not redrawn
    // row by row. It must be switched on again below or the list stays frozen.
    lvProducts->SetRedraw(false);
    lvProducts->ListItems().Clear();
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    for (const auto& product : rows) {
        // The order of the texts is a contract with the handlers: Text() is the name, SubItems(1)
        // the manufacturer, SubItems(2) the size, SubItems(3) the category and SubItems(4) the
        // watch mark. Moving a column means changing the headers in the constructor and the
        // handlers that read these numbers.
        ListItem* row = lvProducts->ListItems().AddRow(
            QString(),
            {product.name, product.manufacturer, product.size, product.category, product.lookout ? yes : no},
            QVariant(), 1);
        // The ID travels as decimal text, for example 42 as "42", and the handlers turn it back
        // with toLongLong. It tells apart two products whose visible columns are equal.
        row->SetTag(QString::number(product.id));
    }
    ColumnFit::WidenToFit(lvProducts);
    // Once there have been rows the label keeps this wording; a later search that finds nothing
    // leaves it as it is.
    if (!rows.isEmpty())
        lblDescription->setText(QStringLiteral(
            "Below is a listing of all of the products that have ever been entered into the database. These may have "
            "been entered via a shopping list or item that you amy have had on a list to spot for coupons."));
    lvProducts->SetRedraw(true);
    if (screen) QApplication::restoreOverrideCursor();
}

// Enables Search only while the box holds more than blanks: "  " leaves it disabled, "so" enables
// it. Completion is skipped for blank text, so emptying the box does not bring an entry back.
void frmProductListing::cboSearch_Change() {
    const bool given = !vb::Trim(cboSearch->currentText()).isEmpty();
    if (given) modWindowEffects::CompleteComboText(cboSearch, m_autoCompleting);
    cmdSearch->setEnabled(given);
}

void frmProductListing::cmdSearch_Click() {
    // One filter at most reaches the query, and the order of the tests decides which. With all
    // three boxes ticked the coupon filter is used; with "not on a List" and "Look-Out" ticked it
    // is the former.
    clsProduct::ListingFilter filter = clsProduct::ListingFilter::None;
    if (chkCouponItemsOnly->isChecked())
        filter = clsProduct::ListingFilter::CouponItems;
    else if (chkNotOnShopList->isChecked())
        filter = clsProduct::ListingFilter::NotOnShopList;
    else if (chkOnlyLookoutItems->isChecked())
        filter = clsProduct::ListingFilter::LookoutOnly;
    try {
        // The query finishes before LoadProducts clears the list, so if Listing throws, the
        // previous rows stay on show behind the error message.
        LoadProducts(clsProduct::Listing(cboSearch->currentText(), filter));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductListing.LoadProducts"));
    }
}

// Deleting needs two things: a selected row and no shopping list window on show. The first line
// settles the window condition and the last one can only switch the entry off, so with a row
// selected and a shopping list open, Delete is disabled while the other entries are enabled.
void frmProductListing::PreparePopup() {
    mnuDeleteItem->setEnabled(!frmShoppingList::IsShown());
    const bool row = lvProducts->SelectedItem() != nullptr;
    for (QAction* a : {mnuAddCoupon, mnuAddItemToInventory, mnuAddItemToShopList, mnuItemPriceHistory, mnuEditItem})
        a->setEnabled(row);
    if (!row) mnuDeleteItem->setEnabled(false);
}

// Returns the selected row, or null after reporting the error under the calling handler's name.
// The handlers are public and can be run without PreparePopup having disabled their menu entries,
// so callers have to test the result before using it.
ListItem* frmProductListing::selectedRow(const char* procedure) {
    ListItem* row = lvProducts->SelectedItem();
    if (!row)
        ErrorReport::Show(QStringLiteral("No product is selected"),
                          QStringLiteral("frmProductListing.") + QLatin1String(procedure));
    return row;
}

void frmProductListing::mnuAddCoupon_Click() {
    // The arguments go in the order manufacturer, name, size, category, which is not the column
    // order: the name sits in Text() but is passed second. All four are strings, so a swap would
    // compile unnoticed.
    if (ListItem* row = selectedRow("mnuAddCoupon_Click"))
        frmNewCoupon::ShowForProduct(row->SubItems(1), row->Text(), row->SubItems(2), row->SubItems(3));
}

void frmProductListing::mnuAddItemToInventory_Click() {
    if (ListItem* row = selectedRow("mnuAddItemToInventory_Click")) {
        clsProduct product;
        product.AddToInventory(row->Text());
    }
}

// Asks up to three questions, then adds one unit of the product to a list. Each early return comes
// before AddItem, so leaving at any question adds nothing. A missing selection ends it without a
// message, unlike the handlers that use selectedRow.
void frmProductListing::mnuAddItemToShopList_Click() {
    ListItem* row = lvProducts->SelectedItem();
    if (!row) return;
    try {
        // This object is filled from the row's texts just for the inventory question. The item
        // that is added comes from the stored product further down.
        clsProduct product;
        product.setName(row->Text());
        product.setManufacturer(row->SubItems(1));
        product.setSize(row->SubItems(2));
        if (product.HasPossibleInventory()) {
            // No is the default button here, so pressing Enter at this warning leaves the item off
            // the list.
            modGlobals::MsgResult = MsgBox(QStringLiteral("It appear that this Item may still be in your Inventory. Do you "
                                                          "still wish to add it to a Shopping List?"),
                                           vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Notice"));
            if (modGlobals::MsgResult == vbNo) return;
        }
        QString listName;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("Would you like to add this to an existing Shopping List or create a new one?\r\n\r\n"
                                  "Click Yes to add this item to an existing List, Click 'No' to create a new List."),
                   vbYesNo + vbQuestion, QStringLiteral("Add Item"));
        clsShopList list;
        // Yes picks among the existing lists and No asks for a new name. Both ways leave their
        // result in listName, where an empty text means nothing was chosen.
        if (modGlobals::MsgResult == vbYes) {
            listName = frmShoppingListSelect::GetListName(1);
        } else {
            listName = modVerify::TypedName(InputBox(QStringLiteral("What is the Name of the List that you would like to create?"),
                                                QStringLiteral("New Shopping List Name")));
            // A "new" name that is already in use is not refused: after a Yes the item goes on to
            // the list of that name.
            if (!listName.isEmpty() && list.Exists(listName)) {
                modGlobals::MsgResult = MsgBox(QStringLiteral("That Shopping List already exists. Do you wish to continue?"),
                                               vbYesNo + vbQuestion, QStringLiteral("Continue"));
                if (modGlobals::MsgResult == vbNo) return;
            }
        }
        if (listName.isEmpty()) return;
        clsProduct::ListingRow found;
        double cost = 0;
        // Reads the product again by its ID, because it may have been changed or deleted since the
        // list was filled. If it is gone the command ends; otherwise the stored name,
        // manufacturer, size, category and cost are used rather than the row's texts.
        if (!clsProduct::ProductByID(row->Tag().toLongLong(), found, cost)) return;
        list.setName(listName);
        list.setItemCost(cost);
        list.setItemManufacturer(found.manufacturer);
        list.setItemName(found.name);
        list.setItemQuantity(QStringLiteral("1"));
        list.setItemSize(found.size);
        list.setItemStyle(found.category);
        list.AddItem();
    } catch (const std::exception&) {
        // This command ends quietly on any failure, adding nothing.
    }
}

void frmProductListing::mnuItemPriceHistory_Click() {
    if (ListItem* row = selectedRow("mnuItemPriceHistory_Click"))
        frmItemPriceHistory::DisplayProduct(row->Text(), row->SubItems(1));
}

void frmProductListing::mnuEditItem_Click() {
    ListItem* row = selectedRow("mnuEditItem_Click");
    if (!row) return;
    // A row can outlive its product, deleted elsewhere since the list was filled: said, and the
    // row goes, rather than a detail window that never shows.
    bool stored = false;
    // A failed read says nothing about whether the product exists, so it is reported and the row
    // kept. The row is removed only when the read succeeds and finds no product.
    try {
        clsProduct::ListingRow product;
        double cost = 0;
        stored = clsProduct::ProductByID(row->Tag().toLongLong(), product, cost);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductListing.mnuEditItem_Click"));
        return;
    }
    if (!stored) {
        // The message takes its name from the row, so it has to come before the row is removed.
        modStalePick::SayGone(QStringLiteral("product"), vb::Trim(row->Text()), QString(), QStringLiteral("this list"));
        lvProducts->ListItems().Remove(row);
        return;
    }
    frmProductDetail::DisplayProduct(row->Tag().toLongLong());
}

void frmProductListing::mnuDeleteItem_Click() {
    ListItem* row = selectedRow("mnuDeleteItem_Click");
    if (!row) return;
    // Only OK goes on; Cancel leaves both the product and the row as they were.
    const int answer = MsgBox(QStringLiteral("This will permanently delete ") + vb::Trim(row->Text()) +
                                  QStringLiteral(". Do you want to Continue?"),
                              vbOKCancel + vbQuestion, QStringLiteral("Confirm Delete"));
    if (answer != vbOK) return;
    clsProduct product;
    // By the row's ID: of several products of one name, the one on this row goes, and the row
    // goes only with it.
    if (product.DeleteByID(row->Tag().toLongLong())) lvProducts->ListItems().Remove(row);
}

void frmProductListing::cmdPrint_Click() {
    auto* report = new rptProducts();
    report->Show(modMainWindow::Window());
}

void frmProductListing::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmProductListing::cmdClose_Click() { modRecipeWindows::CloseWithEffect(this); }
