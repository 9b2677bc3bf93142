/*
 * Shows the products taken to be still in the house, lets the user narrow them by purchase date,
 * look-out mark, coupons and shopping lists, and offers the actions on a row from a popup menu.
 * The constructor ends with an unfiltered load; the filter button runs its own query, and both
 * fill the list through addRow. Each row carries its product's ID as tag, and the purchase text it
 * was loaded with is remembered beside it. Removing a product, directly or after adding it to the
 * shopping list, goes through removeShown, which compares that remembered purchase with the stored
 * one, so a newer purchase is not dropped unasked. Rows leave the list only after the stored data
 * has been dealt with.
 */
#include "frmProductInventory.h"

#include "catalog/frmProductDetail.h"
#include "catalog/frmProductNew.h"
#include "catalog/modInventoryList.h"
#include "catalog/modProductViews.h"
#include "catalog/rptInventoryWorksheet.h"
#include "coupons/clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "lists/clsShopList.h"
#include "options/frmOptions.h"
#include "platform/input/datebox.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/waitcursor.h"
#include "spending/frmItemPriceHistory.h"
#include "spending/modInventory.h"
#include "spending/rptInventory.h"
#include "ui/modHelp.h"
#include "ui/modStalePick.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int ListWidth = 800;

// Text sorts character by character, so "12" would come before "7"; padded to five places, "   12"
// comes after "    7". Text longer than five characters is returned uncut and no longer lines up
// with the others.
QString padded(const QString& text) { return text.rightJustified(5, QLatin1Char(' ')); }

// A round mark: green for a product in stock, amber for one about to run out.
QIcon markIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the circle is drawn; otherwise
    // the corners around the mark could show anything.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    // The circle is 12 wide inside 16, which leaves a margin of 2 on each side, so the darker
    // outline is not clipped at the edge.
    p.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}
}  // namespace

// Builds the widgets, then the layouts, then the connections, and only then the columns and rows.
// The widgets and the menu are given this window or Frame1 as parent, so Qt deletes them with it.
frmProductInventory::frmProductInventory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductInventory"));
    setWindowTitle(QStringLiteral("Current Inventory"));

    ilIcons = new ImageList(this);
    // addRow picks a row's mark by these two key texts, so a key renamed here must be renamed
    // there too.
    ilIcons->Add(QStringLiteral("InventoryOK"), markIcon(QColor(80, 170, 80)));
    ilIcons->Add(QStringLiteral("InventoryWarning"), markIcon(QColor(235, 170, 40)));

    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(markIcon(QColor(80, 170, 80)).pixmap(32, 32));
    lblInstructions = new QLabel(
        QStringLiteral("This is a list of all of the products that have been purchased and have not since had a shopping "
                       "list item added for them. This is a general way to try to track what you may need to buy based "
                       "on recipe consumption."),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral(" Possible Inventory"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont heading = Label2->font();
    heading.setBold(true);
    Label2->setFont(heading);
    lvInventory = new KeyedList(this);
    lvInventory->setObjectName(QStringLiteral("lvInventory"));
    lvInventory->SetView(lvwReport);
    lvInventory->SetSmallIcons(ilIcons);
    // The columns are laid out for a list of ListWidth; on a smaller screen the list scrolls
    // sideways rather than pushing the window past the screen's edge.
    lvInventory->setMinimumHeight(240);

    Frame1 = new QGroupBox(QStringLiteral("Filter Inventory Items"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label4 = new QLabel(QStringLiteral("Last Purchased:"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    const QDate today = QDate::currentDate();
    // The range starts InventoryDays before today: with 30 days, on 31 March it starts on 1 March.
    // The dates only matter once Apply Filter is pressed, as the first load does not read them.
    dtpMinDate = new DateBox(today.addDays(-modGlobals::Registry().InventoryDays()), Frame1);
    dtpMinDate->setObjectName(QStringLiteral("dtpMinDate"));
    dtpMinDate->setCalendarPopup(true);
    Label5 = new QLabel(QStringLiteral("to"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    dtpMaxDate = new DateBox(today, Frame1);
    dtpMaxDate->setObjectName(QStringLiteral("dtpMaxDate"));
    dtpMaxDate->setCalendarPopup(true);
    Label6 = new QLabel(QStringLiteral("Display Only ..."), Frame1);
    Label6->setObjectName(QStringLiteral("Label6"));
    chkLookoutOnly = new QCheckBox(QStringLiteral("\"&Look-Out\" items."), Frame1);
    chkLookoutOnly->setObjectName(QStringLiteral("chkLookoutOnly"));
    chkCouponItemsOnly = new QCheckBox(QStringLiteral("Items that I have co&upons for. "), Frame1);
    chkCouponItemsOnly->setObjectName(QStringLiteral("chkCouponItemsOnly"));
    chkNotOnShopList = new QCheckBox(QStringLiteral("Items not on a &shopping list."), Frame1);
    chkNotOnShopList->setObjectName(QStringLiteral("chkNotOnShopList"));
    cmdApplyFilter = new QPushButton(QStringLiteral("&Apply Filter"), Frame1);
    cmdApplyFilter->setObjectName(QStringLiteral("cmdApplyFilter"));
    // Enter in the window applies the filter. Search, Close and Help have autoDefault turned off
    // below, because in a dialog a button with it takes over the default when it gets the focus.
    cmdApplyFilter->setDefault(true);
    auto* frameLayout = new QGridLayout(Frame1);
    frameLayout->addWidget(Label4, 0, 0);
    frameLayout->addWidget(dtpMinDate, 0, 1);
    frameLayout->addWidget(Label5, 0, 2);
    frameLayout->addWidget(dtpMaxDate, 0, 3);
    frameLayout->addWidget(Label6, 1, 0);
    frameLayout->addWidget(chkLookoutOnly, 1, 1);
    frameLayout->addWidget(chkCouponItemsOnly, 1, 2, 1, 2);
    frameLayout->addWidget(chkNotOnShopList, 1, 4);
    frameLayout->addWidget(cmdApplyFilter, 0, 4);

    Label1 = new QLabel(QStringLiteral("Item:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    // Typed text is not added to the drop-down list on Enter, and Qt's own completer is removed so
    // that it does not compete with the completion done in the editTextChanged handler below.
    cboSearch->setInsertPolicy(QComboBox::NoInsert);
    cboSearch->setCompleter(nullptr);
    Label3 = new QLabel(QStringLiteral("Load:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    optProductName = new QRadioButton(QStringLiteral("&Product Names"), this);
    optProductName->setObjectName(QStringLiteral("optProductName"));
    optManufacturers = new QRadioButton(QStringLiteral("&Manufacturers"), this);
    optManufacturers->setObjectName(QStringLiteral("optManufacturers"));
    optOther = new QRadioButton(QStringLiteral("&Other"), this);
    optOther->setObjectName(QStringLiteral("optOther"));
    optOther->setChecked(true);
    cmdSearch = new QPushButton(QStringLiteral("S&earch"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setEnabled(false);
    cmdSearch->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    mnuPopup = new QMenu(QStringLiteral("InventoryPopup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Adds one entry to the popup and gives it its object name; mnuPopup owns the action, so the
    // returned pointer is good for as long as the menu.
    auto action = [this](const QString& text, const char* name) {
        QAction* a = mnuPopup->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuAddNewItem = action(QStringLiteral("Add &New Item"), "mnuAddNewItem");
    mnuRemoveItem = action(QStringLiteral("&Remove Item"), "mnuRemoveItem");
    mnuEditProduct = action(QStringLiteral("&Edit Product"), "mnuEditProduct");
    mnuItemPriceHistory = action(QStringLiteral("Item Price &History"), "mnuItemPriceHistory");
    mnuPopup->addSeparator();
    mnuPrintList = action(QStringLiteral("&Print List"), "mnuPrintList");
    mnuPrintPreview = action(QStringLiteral("P&review List"), "mnuPrintPreview");
    mnuPrintWorksheet = action(QStringLiteral("Print &Worksheet"), "mnuPrintWorksheet");
    mnuPopup->addSeparator();
    mnuAddToShoppingList = action(QStringLiteral("Add to Shopping List"), "mnuAddToShoppingList");
    mnuPopup->addSeparator();
    mnuInventoryOptions = action(QStringLiteral("Inventory Options"), "mnuInventoryOptions");

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    top->addWidget(lblInstructions, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(cboSearch, 1);
    search->addWidget(Label3);
    search->addWidget(optProductName);
    search->addWidget(optManufacturers);
    search->addWidget(optOther);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label2);
    layout->addWidget(lvInventory, 1);
    layout->addWidget(Frame1);
    layout->addLayout(search);
    layout->addLayout(buttons);
    resize(ListWidth + 30, 560);

    connect(cmdApplyFilter, &QPushButton::clicked, this, &frmProductInventory::cmdApplyFilter_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProductInventory::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProductInventory::cmdHelp_Click);
    connect(mnuAddNewItem, &QAction::triggered, this, &frmProductInventory::mnuAddNewItem_Click);
    connect(mnuRemoveItem, &QAction::triggered, this, &frmProductInventory::mnuRemoveItem_Click);
    connect(mnuEditProduct, &QAction::triggered, this, &frmProductInventory::mnuEditProduct_Click);
    connect(mnuItemPriceHistory, &QAction::triggered, this, &frmProductInventory::mnuItemPriceHistory_Click);
    connect(mnuPrintList, &QAction::triggered, this, &frmProductInventory::mnuPrintList_Click);
    connect(mnuPrintPreview, &QAction::triggered, this, &frmProductInventory::mnuPrintPreview_Click);
    connect(mnuPrintWorksheet, &QAction::triggered, this, &frmProductInventory::mnuPrintWorksheet_Click);
    connect(mnuAddToShoppingList, &QAction::triggered, this, &frmProductInventory::mnuAddToShoppingList_Click);
    connect(mnuInventoryOptions, &QAction::triggered, this, &frmProductInventory::mnuInventoryOptions_Click);
    connect(lvInventory, &KeyedList::ColumnClick, this, [this](int column) { lvInventory->SortByColumnClick(column); });
    // The entries are enabled or disabled on a release of any button, but the menu opens only for
    // the right one. The position is relative to the viewport, not to the list with its header,
    // hence the mapping through viewport().
    connect(lvInventory, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        PreparePopup();
        if (button == Qt::RightButton) mnuPopup->popup(lvInventory->viewport()->mapToGlobal(pos));
    });
    // Completing the text changes the edit box, which would raise this signal again from inside
    // the handler; m_completing stops that second call. Empty text is left alone so that the box
    // can be cleared.
    connect(cboSearch, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_completing || text.isEmpty() || !modGlobals::Registry().ComboAutoComplete()) return;
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboSearch, closeFirst);
        m_completing = false;
    });
    // Paired with RemoveKeyboardHook in the destructor; each window installs once and removes
    // once.
    modWindowEffects::InstallKeyboardHook();
    modProductViews::FollowDeletes(lvInventory);

    // Form_Load
    const struct {
        // The order here fixes the column numbers used elsewhere: column 0 is the row's own text,
        // and 1 to 6 are the numbers addRow passes to SetSubItem and the menu handlers read with
        // SubItems. A column moved or inserted means changing those too.
        const char* caption;
        double share;
    } columns[] = {{"Item Name", 0.27}, {"Manufacturer", 0.20}, {"Last Qty.", 0.10}, {"Size", 0.10},
                   {"Purchased", 0.10}, {"Used", 0.10},         {"Category", 0.10}};
    for (const auto& column : columns)
        lvInventory->ColumnHeaders().Add(QLatin1String(column.caption), int(ListWidth * column.share));
    // Comes last because the rows need the image list and the columns in place.
    LoadInventory();
}

frmProductInventory::~frmProductInventory() { modWindowEffects::RemoveKeyboardHook(); }

// Each call makes a new window that deletes itself when closed, so the caller must neither delete
// the returned pointer nor use it after the close.
frmProductInventory* frmProductInventory::ShowWindow(QWidget* owner) {
    auto* window = new frmProductInventory(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// Both loads show a row alike: the numbers padded so that they sort as numbers, an unreadable
// day as "Unknown".
void frmProductInventory::addRow(const modInventoryList::Row& product) {
    // Relies on m_today and m_inventoryDays, which both loads set before their first row, so that
    // one load judges all its rows by the same day and limit even if it runs past midnight.
    const QDate purchased = modInventoryList::PurchaseDay(product.purchased);
    const bool warn = modInventoryList::NeedsWarning(purchased, m_today, m_inventoryDays);
    // The key is the ID followed by "ID", so product 42 gets "42ID"; the plain "42" goes into the
    // tag, where the menu handlers read it back as a number.
    ListItem* row = lvInventory->ListItems().Add(QString::number(product.id) + QStringLiteral("ID"), product.name,
                                                 QVariant(),
                                                 warn ? QStringLiteral("InventoryWarning") : QStringLiteral("InventoryOK"));
    row->SetSubItem(1, product.manufacturer);
    row->SetSubItem(2, padded(product.quantity));
    row->SetSubItem(3, product.size);
    // The day is shown in the short format, but its ISO form is passed along as well, because ISO
    // text sorts in date order: 2024-02-01 comes before 2024-10-01, whatever the short format
    // looks like.
    row->SetSubItem(4, purchased.isValid() ? vb::ShortDate(purchased) : QStringLiteral("Unknown"),
                    purchased.isValid() ? purchased.toString(Qt::ISODate) : QString());
    row->SetSubItem(5, padded(QString::number(product.timesPurchased)));
    row->SetSubItem(6, product.category);
    row->SetTag(QString::number(product.id));
    // Keeps the purchase as stored, not the parsed day, since removeShown hands this text back for
    // comparison. A reload replaces the entry with the newly read one.
    m_shownPurchase.insert(product.id, product.purchased);
}

// Fills the list with the whole inventory, whatever the filter boxes say. An error is reported
// rather than passed on, so the constructor still completes, and drawing is turned back on in
// either case.
void frmProductInventory::LoadInventory() {
    lvInventory->SetRedraw(false);
    lvInventory->ListItems().Clear();
    m_today = QDate::currentDate();
    // Read at every load, so a changed number of days takes effect at the next load without
    // reopening the window.
    m_inventoryDays = modGlobals::Registry().InventoryDays();
    try {
        for (const auto& product : modInventoryList::InventoryRows()) addRow(product);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductInventory.LoadInventory"));
    }
    lvInventory->SetRedraw(true);
}

// Replaces the rows with those matching the boxes. The inner block ends the wait cursor before the
// notice below asks for a click.
void frmProductInventory::cmdApplyFilter_Click() {
    {
        WaitCursor wait;
        lvInventory->SetRedraw(false);
        lvInventory->ListItems().Clear();
        m_today = QDate::currentDate();
        m_inventoryDays = modGlobals::Registry().InventoryDays();
        modInventoryList::Filter filter;
        filter.minDate = dtpMinDate->date();
        filter.maxDate = dtpMaxDate->date();
        filter.lookoutOnly = chkLookoutOnly->isChecked();
        filter.couponItemsOnly = chkCouponItemsOnly->isChecked();
        filter.notOnShopList = chkNotOnShopList->isChecked();
        try {
            for (const auto& product : modInventoryList::FilteredRows(filter)) addRow(product);
        } catch (const std::exception& e) {
            // Drawing is turned back on here because the early return skips the line after the
            // loop. The return also keeps a failed query from being announced as a filter without
            // matches.
            lvInventory->SetRedraw(true);
            ErrorReport::Show(e, QStringLiteral("frmProductInventory.cmdApplyFilter"));
            return;
        }
        lvInventory->SetRedraw(true);
    }
    if (lvInventory->ListItems().Count() == 0)
        MsgBox(QStringLiteral("No Items matched the Filter criteria, Please select again."), vbInformation + vbOKOnly,
               QStringLiteral("Notice"));
}

// Goes by whether the list has rows, not by whether one is selected, so the handlers that work on
// a row still have to check SelectedItem for null.
void frmProductInventory::PreparePopup() {
    const bool rows = lvInventory->ListItems().Count() > 0;
    for (QAction* a : {mnuRemoveItem, mnuEditProduct, mnuItemPriceHistory, mnuPrintList, mnuPrintPreview,
                       mnuPrintWorksheet, mnuAddToShoppingList})
        a->setEnabled(rows);
    mnuAddNewItem->setEnabled(true);
    mnuInventoryOptions->setEnabled(true);
}

void frmProductInventory::mnuAddNewItem_Click() {
    auto* entry = new frmProductNew(modMainWindow::Window());
    entry->setAttribute(Qt::WA_DeleteOnClose);
    modWindowEffects::OpenForm(entry, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    // The new product may belong in the list, so it is loaded again. This is the unfiltered load:
    // a filter applied before must be applied again.
    LoadInventory();
}

// Takes the row's product out of the inventory, only with the purchase the window showed: one
// recorded elsewhere since is asked about first, with no lock held. Failed: reported.
modInventoryList::Removal frmProductInventory::removeShown(ListItem* row, qint64 id) {
    QString expected = m_shownPurchase.value(id);
    // Each round tries the removal against one known purchase. If the window showed A and B is
    // stored, the first round comes back as ChangedElsewhere with B; after a Yes the second
    // expects B and succeeds unless the purchase changed yet again. The limit of four keeps a
    // product that keeps changing from asking forever.
    for (int round = 0; round < 4; ++round) {
        QString storedNow;
        modInventoryList::Removal removal = modInventoryList::Removal::Failed;
        try {
            removal = modInventoryList::RemoveShown(id, expected, &storedNow);
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("Inventory.RemoveFromInventory"));
            return modInventoryList::Removal::Failed;
        }
        // The count display is refreshed and the remembered purchase dropped; the next test then
        // returns Removed to the caller, which takes the row out of the list itself.
        if (removal == modInventoryList::Removal::Removed) {
            modInventory::ShowCount();
            m_shownPurchase.remove(id);
        }
        if (removal != modInventoryList::Removal::ChangedElsewhere) return removal;
        // Stored text that cannot be read as a day is put into the question as it stands, so the
        // user still sees what was found.
        const QDate day = modInventoryList::PurchaseDay(storedNow);
        modGlobals::MsgResult =
            MsgBox(row->Text() + QStringLiteral(" was bought again (") + (day.isValid() ? vb::ShortDate(day) : storedNow) +
                       QStringLiteral(") in another window or program after this window showed it.\r\n"
                                      "Do you still want to remove it from the inventory?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Remove Item"));
        if (modGlobals::MsgResult != vbYes) return modInventoryList::Removal::ChangedElsewhere;
        // The Yes was for this purchase only, so the next attempt expects exactly this one, and a
        // still newer one is asked about again.
        expected = storedNow;
    }
    return modInventoryList::Removal::ChangedElsewhere;
}

void frmProductInventory::mnuRemoveItem_Click() {
    ListItem* row = lvInventory->SelectedItem();
    if (!row) return;
    const qint64 id = qint64(vb::RoundHalfEven(vb::Val(row->Tag())));
    const modInventoryList::Removal removal = removeShown(row, id);
    if (removal == modInventoryList::Removal::Removed) {
        lvInventory->ListItems().Remove(row);
        return;
    }
    // Failed has already been reported and ChangedElsewhere was settled with the user, so both
    // leave the row where it is.
    if (removal != modInventoryList::Removal::Gone) return;
    // Not found: another program deleted the product after the list showed it.
    if (modProductViews::Stored(id)) return;
    // The message takes the name from the row, so it has to come before DropRows, after which the
    // row pointer must not be used.
    modStalePick::SayGone(QStringLiteral("product"), row->Text(), QString(), QStringLiteral("the inventory"));
    modProductViews::DropRows(*lvInventory, id);
}

void frmProductInventory::mnuEditProduct_Click() {
    if (ListItem* row = lvInventory->SelectedItem()) frmProductDetail::DisplayProduct(row->Tag().toLongLong());
}

void frmProductInventory::mnuItemPriceHistory_Click() {
    // The price history is looked up by product name and manufacturer as shown in the row, not by
    // the product's ID.
    if (ListItem* row = lvInventory->SelectedItem()) frmItemPriceHistory::DisplayProduct(row->Text(), row->SubItems(1));
}

void frmProductInventory::mnuPrintList_Click() {
    // The report gets neither the shown rows nor the filter from this window. It is a local object
    // and ends with this handler, while the preview below creates its report on the heap so that
    // it outlives the click.
    rptInventory report;
    report.PrintReport(true, report::rptRangeAllPages);
}

void frmProductInventory::mnuPrintPreview_Click() {
    auto* report = new rptInventory();
    report->Show(modMainWindow::Window());
}

void frmProductInventory::mnuPrintWorksheet_Click() {
    rptInventoryWorksheet report;
    report.PrintReport(true, report::rptRangeAllPages);
}

// Works in a fixed order: settle the coupon, add the shopping list item, then take the product out
// of the inventory. The removal comes last so that an item that could not be added leaves the
// inventory as it was.
void frmProductInventory::mnuAddToShoppingList_Click() {
    ListItem* row = lvInventory->SelectedItem();
    if (!row) return;
    const qint64 id = row->Tag().toLongLong();
    clsCoupon coupon;
    int match = 5;
    try {
        match = coupon.Exists(row->SubItems(1), row->Text(), row->SubItems(3));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductInventory.mnuAddToShoppingList_Click"));
        return;
    }
    // Only an exact match the user accepts marks the row; a partial one is not this item's.
    bool useCoupon = false;
    if (match == 1) {
        // Its owner as found: a list that takes it while the question waits is asked about.
        QString ownerSeen;
        try {
            ownerSeen = clsShopList::CouponOwner(modGlobals::FoundCouponID);
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("frmProductInventory.mnuAddToShoppingList_Click"));
            return;
        }
        modGlobals::MsgResult = MsgBox(QStringLiteral("There is a Coupon for this Item, Do you want to use it?"),
                                       vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Coupon Alert"));
        if (modGlobals::MsgResult == vbYes)
            useCoupon = coupon.MarkCouponList(modGlobals::FoundCouponID, QStringLiteral("Current"), ownerSeen);
    }
    // FoundCouponID is global and may still hold a partial or declined match. It stays set while
    // the item is added only if the coupon was really marked, and is cleared again afterwards so
    // that no later action picks it up.
    if (!useCoupon) modGlobals::FoundCouponID = 0;
    QString quantity;
    try {
        quantity = modInventoryList::LastQuantity(id);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductInventory.mnuAddToShoppingList_Click"));
        return;
    }
    clsShopList list;
    list.setItemName(row->Text());
    list.setItemManufacturer(row->SubItems(1));
    list.setItemQuantity(quantity);
    list.setItemSize(row->SubItems(3));
    list.setItemStyle(row->SubItems(6));
    list.setIsCurrent(true);
    list.setName(QStringLiteral("From Inventory"));
    list.setItemCoupon(useCoupon);
    // On failure the row and its stored purchase stay untouched, so the user can try again.
    const bool added = list.AddItem();
    modGlobals::FoundCouponID = 0;
    if (!added) return;
    const modInventoryList::Removal removal = removeShown(row, id);
    // Gone counts like Removed here, as there is nothing left to take out. With Failed or a No to
    // the question the row stays, although the item is already on the shopping list.
    if (removal == modInventoryList::Removal::Removed || removal == modInventoryList::Removal::Gone)
        lvInventory->ListItems().Remove(row);
    // Runs whatever became of the removal, because the item has been added by now and the main
    // window has to show it.
    modMainWindow::LoadShoppingList();
}

void frmProductInventory::mnuInventoryOptions_Click() {
    frmOptions::ShowAtPage(modMainWindow::Window(), QStringLiteral("IV"));
}

void frmProductInventory::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmProductInventory::cmdHelp_Click() { modHelp::ShowHelpTopic(1098, this); }
