/*
 * Shows the coupon table in a list and keeps the count and total under it in step. LoadCoupons
 * reads all coupons through clsCoupon, narrows them in memory and rebuilds the rows, while
 * deleteSelected takes out one row and adjusts the same two figures without reading again. Toolbar
 * buttons and the filter menu are told apart by text keys, which arrive in tbMain_ButtonClick and
 * tbMain_ButtonMenuClick. A filter value has to be in FilterValue before LoadCoupons runs. Each
 * row carries its coupon's id in the tag, the link from the list back to the table.
 */
#include "frmAllCoupons.h"

#include "clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "coupons/rptCoupons.h"
#include "frmCouponFilter.h"
#include "frmNewCoupon.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/columnfit.h"
#include "platform/input/toolbarkeys.h"
#include "platform/data/namecolumns.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Pictures of the window's image list, by key, from the suite's picture set.
const std::pair<const char*, const char*> kPictures[] = {
    {"Close", "Close"},   {"LgIcon", "ViewIcons"}, {"SmIcon", "ViewList"}, {"Delete", "Delete"},
    {"Report", "ViewDetails"}, {"Print", "Print"}, {"Find", "Find"},       {"Filter", "Find"},
    {"Save", "Save"},     {"Edit", "Edit"},        {"Help", "Help"},       {"Coupon", "NewCoupon"},
    {"PrinterNotify", "Print"}, {"Printer", "Print"}, {"Dsc", "SortDsc"}, {"Asc", "SortAsc"}};

// One toolbar button. The key serves as caption, object name and the text tbMain_ButtonClick
// branches on; image is a key of kPictures, not the name of a picture.
struct Button {
    const char* key;
    const char* tip;
    const char* image;
};
// The order here is the order on the toolbar. The keys are repeated as plain text in the
// constructor, in the shortcut list and in tbMain_ButtonClick, so a renamed key has to change
// there too. NewCoupon shows how image works: it asks for "Coupon", which kPictures maps to the
// picture "NewCoupon".
const Button kButtons[] = {
    {"Close", "Close Form", "Close"},
    {"NewCoupon", "Add a Coupon", "Coupon"},
    {"Save", "Save Coupons to a file", "Save"},
    {"Delete", "Delete Selected Coupon", "Delete"},
    {"Edit", "Edit Coupon", "Edit"},
    {"LgIcon", "Large Icon View", "LgIcon"},
    {"SmIcon", "Small Icon View", "SmIcon"},
    {"Report", "Report View", "Report"},
    {"Find", "Find Coupon", "Find"},
    {"Filter", "Filter Coupons", "Filter"},
    {"Print", "Print Coupon List", "Printer"},
    {"PrintNotify", "Print pending Expired Coupon", "PrinterNotify"},
    {"Help", "Help", "Help"},
};

// Twips to pixels, as the designed widths are given.
int px(int twips) { return modWindowEffects::PixelsFromTwips(twips); }

// Reads a yes/no field held as text: "-1" and "1" are true, "0" and empty text false, "true"
// counts in any letter case and other words are false. The numeric test comes first so that CDbl
// only gets text that IsNumeric accepted.
bool readsTrue(const QString& text) {
    if (text.isEmpty()) return false;
    if (vb::IsNumeric(text)) return vb::CDbl(text) != 0;
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Takes the stored value when the list is filled and the formatted cell text when a row is
// deleted. Both must parse to the same amount, or the total drifts after a deletion.
vb::Currency amountOf(const QString& text) {
    vb::Currency amount = 0;
    return vb::ParseCurrency(text, amount) ? amount : 0;  // an offer counts 0
}
}  // namespace

// The order matters: the image list is filled before the buttons ask it for icons, and LoadCoupons
// comes last because it writes to the list and both status labels.
frmAllCoupons::frmAllCoupons(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAllCoupons"));
    setWindowTitle(QStringLiteral("Current Coupon Database"));
    // Qt deletes the window once it is closed, so a pointer from ShowWindow must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);

    ilIcons = new ImageList(this);
    for (const auto& [key, picture] : kPictures) ilIcons->Add(QLatin1String(key), modIcons::Picture(QLatin1String(picture)));

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    // An action group is exclusive by default, so checking one of the three view buttons unchecks
    // the other two.
    auto* views = new QActionGroup(this);
    for (const Button& b : kButtons) {
        const QString key = QLatin1String(b.key);
        QAction* a = new QAction(ilIcons->TryIcon(QLatin1String(b.image)), key, tbMain);
        a->setObjectName(key);
        a->setToolTip(QLatin1String(b.tip));
        if (key == QLatin1String("LgIcon") || key == QLatin1String("SmIcon") || key == QLatin1String("Report")) {
            a->setCheckable(true);
            views->addAction(a);
        }
        if (key == QLatin1String("Filter")) {
            mnuFilter = new QMenu(this);
            mnuFilter->setObjectName(QStringLiteral("mnuFilter"));
            const std::pair<const char*, const char*> entries[] = {{".. by Manufacturer", "Manufacturer"},
                                                                   {".. by Product", "Product"},
                                                                   {".. by Expirations", "Expiration"},
                                                                   {".. by Store", "Store"},
                                                                   {".. Show All", "All"}};
            for (const auto& [caption, entryKey] : entries) {
                QAction* entry = mnuFilter->addAction(QLatin1String(caption));
                entry->setObjectName(QLatin1String(entryKey));
                // The lambda copies only the pointer entryKey. It points to a string literal,
                // which outlives the local entries array.
                connect(entry, &QAction::triggered, this, [this, entryKey] { tbMain_ButtonMenuClick(QLatin1String(entryKey)); });
            }
            a->setMenu(mnuFilter);
            tbMain->addAction(a);
            // The tool button exists only after addAction, so its popup mode is set here.
            // MenuButtonPopup splits it: the arrow opens mnuFilter, the button itself still
            // triggers the action.
            if (auto* tb = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        } else {
            tbMain->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
    }
    // findChild works by key because each action is a child of tbMain with the key as its object
    // name. setChecked does not emit triggered, so tbMain_ButtonClick does not run here, before
    // lvCoupons exists; the matching report view is set below.
    tbMain->findChild<QAction*>(QStringLiteral("Report"))->setChecked(true);
    ToolbarKeys::Give(tbMain, {{"Close", "Ctrl+W"}, {"NewCoupon", "Ctrl+N"}, {"Save", "Ctrl+S"},  {"Delete", "Del"},
                               {"Edit", "Alt+E"},   {"LgIcon", "Ctrl+2"},    {"SmIcon", "Ctrl+3"}, {"Report", "Ctrl+1"},
                               {"Find", "Ctrl+F"},  {"Filter", "Alt+I"},     {"Print", "Ctrl+P"},  {"PrintNotify", "Alt+X"},
                               {"Help", "F1"}});

    lvCoupons = new KeyedList(this);
    lvCoupons->setObjectName(QStringLiteral("lvCoupons"));
    lvCoupons->SetIcons(ilIcons);
    lvCoupons->SetSmallIcons(ilIcons);
    lvCoupons->SetColumnHeaderIcons(ilIcons);
    lvCoupons->SetView(lvwReport);
    // Widths are in twips, 1440 to the inch, and go through px. The position of a column is the
    // sub-item number LoadCoupons writes: Manufacturer is the row's own text, Product sub-item 1,
    // Store sub-item 9.
    const std::pair<const char*, int> columns[] = {{"Manufacturer", 1440}, {"Product", 1391}, {"Size", 828},
                                                   {"Qty", 546},           {"Amount", 684},   {"Doubles", 684},
                                                   {"Basis", 636},         {"Expires", 1440}, {"Category", 1103},
                                                   {"Store", 900}};
    for (const auto& [header, width] : columns)
        lvCoupons->ColumnHeaders().Add(QLatin1String(header), px(width),
                                       lvCoupons->ColumnHeaders().Count() == 0 ? lvwColumnLeft : lvwColumnRight);
    // The designed widths are too narrow for some headings in today's fonts.
    ColumnFit::WidenToFit(lvCoupons);

    sbStats = new QStatusBar(this);
    sbStats->setObjectName(QStringLiteral("sbStats"));
    sbStats->setSizeGripEnabled(false);
    m_panels[0] = new QLabel(QStringLiteral("Coupon Count:"), sbStats);
    m_panels[1] = new QLabel(QStringLiteral("Total Value:"), sbStats);
    sbStats->addWidget(m_panels[0], 1);
    sbStats->addWidget(m_panels[1], 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbMain);
    layout->addWidget(lvCoupons, 1);
    layout->addWidget(sbStats);
    resize(760, 420);

    connect(lvCoupons, &KeyedList::ColumnClick, this, [this](int c) { lvCoupons_ColumnClick(c); });
    // Delete and Edit follow the focus of the list: gaining it enables them, losing it disables
    // them.
    const auto editing = [this](bool on) {
        for (const char* key : {"Delete", "Edit"}) tbMain->findChild<QAction*>(QLatin1String(key))->setEnabled(on);
    };
    connect(lvCoupons, &KeyedList::GotFocus, this, [editing] { editing(true); });
    connect(lvCoupons, &KeyedList::LostFocus, this, [editing] { editing(false); });

    // Form_Load
    modWindowEffects::InstallKeyboardHook();
    LoadCoupons(false, 0);
}

frmAllCoupons::~frmAllCoupons() {
    // The list loses the focus as the window's children go, after this window's own parts.
    disconnect(lvCoupons, nullptr, this, nullptr);
    // Pairs with InstallKeyboardHook in the constructor.
    modWindowEffects::RemoveKeyboardHook();
}

// Makes a new window on each call. Without an owner the main window takes that part, and as parent
// it also deletes a window that is still open when it goes.
frmAllCoupons* frmAllCoupons::ShowWindow(QWidget* owner) {
    if (!owner) owner = modMainWindow::Window();
    auto* window = new frmAllCoupons(owner);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// The index counts from 1: Panel(1) is m_panels[0], the count, and Panel(0) or Panel(3) gives
// null.
QLabel* frmAllCoupons::Panel(int index) const { return index >= 1 && index <= 2 ? m_panels[index - 1] : nullptr; }

// For 12 coupons the text has two blanks before the number, one from the caption and one for the
// sign; a negative number puts its minus in that second place.
void frmAllCoupons::showCount() {
    // The number as the runtime writes it: one blank, the place of the sign.
    m_panels[0]->setText(QStringLiteral("Coupon Count: ") + (CouponCount >= 0 ? QStringLiteral(" ") : QString()) +
                         QString::number(CouponCount));
}

// Only writes out TotalValue, so it has to be called after each change of that field.
void frmAllCoupons::showTotal() {
    m_panels[1]->setText(QStringLiteral("Total Value: ") + vb::FormatNumber(TotalValue, QStringLiteral("$####0.00")));
}

// The rows are read and filtered before the list is touched, so a failed read leaves the old rows,
// count and total in place.
void frmAllCoupons::LoadCoupons(bool filtered, int kind) {
    try {
        QVector<clsCoupon::ListRow> rows = clsCoupon::AllCoupons();
        if (filtered) {
            // Used by kind 3 alone. If FilterValue is no date, before is invalid and that filter
            // keeps nothing.
            const QDate before = vb::ParseDate(FilterValue);
            QVector<clsCoupon::ListRow> kept;
            for (clsCoupon::ListRow& row : rows) {
                bool keep = false;
                if (kind == 3) {
                    // The comparison is strict: with 2024-05-10 as the filter, a coupon ending
                    // 2024-05-09 is kept and one ending on 2024-05-10 is not.
                    const QDate day = vb::ParseDate(row.expiration);
                    keep = row.expiration != QLatin1String("Never") && day.isValid() && before.isValid() && day < before;
                } else {
                    // Kind 4 has no test of its own; whatever is not 1, 2 or 3 compares the store.
                    // The reference points into row, so it must be used before the row is moved
                    // into kept.
                    const QString& field = kind == 1 ? row.manufacturer : kind == 2 ? row.product : row.store;
                    keep = ado::SameName(field, FilterValue);
                }
                if (keep) kept.push_back(std::move(row));
            }
            rows = std::move(kept);
        }
        // Drawing is off while rows are added. The catch block turns it on again as well,
        // otherwise an error halfway would leave the list not repainting.
        lvCoupons->SetRedraw(false);
        lvCoupons->ListItems().Clear();
        // The loop below adds to TotalValue, so it starts from 0 at each load.
        TotalValue = 0;
        CouponCount = int(rows.size());
        showCount();
        for (const clsCoupon::ListRow& row : rows) {
            ListItem* item =
                lvCoupons->ListItems().Add(QString(), row.manufacturer, QStringLiteral("Coupon"), QStringLiteral("Coupon"));
            item->SetSubItem(1, row.product);
            item->SetSubItem(2, row.size);
            // Padding to three places lets a comparison as text put 5 before 12.
            item->SetSubItem(3, vb::PadLeft(row.quantity, 3));
            item->SetSubItem(4, vb::FormatAmountText(row.value, QStringLiteral("$#0.00")));
            item->SetSubItem(5, readsTrue(row.discountDouble) ? QStringLiteral("Yes") : QStringLiteral("No"));
            item->SetSubItem(6, QString());
            item->SetSubItem(7, vb::ShortDateText(row.expiration));
            item->SetSubItem(8, row.category);
            item->SetSubItem(9, row.store);
            // deleteSelected reads the id back from this tag. The row's key is left empty, so the
            // tag is what identifies the coupon.
            item->SetTag(QString::number(row.id));
            TotalValue += amountOf(row.value);
        }
        ColumnFit::WidenToFit(lvCoupons);
        lvCoupons->SetRedraw(true);
        showTotal();
    } catch (const std::exception& e) {
        lvCoupons->SetRedraw(true);
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in frmAllCoupon.LoadCoupons.)"));
    }
}

void frmAllCoupons::lvCoupons_ColumnClick(int column) { lvCoupons->SortByColumnClick(column, true); }

// Removes the selected coupon from the table and the list, and does nothing without a selection.
// Count and total are corrected in place: from 20 coupons worth 12.50, deleting one that shows
// $0.75 leaves 19 and 11.75.
void frmAllCoupons::deleteSelected() {
    ListItem* row = lvCoupons->SelectedItem();
    if (!row) return;
    // vbDefaultButton2 makes No the default, so a stray Enter does not delete.
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you want to delete ") + row->Text() + QStringLiteral("'s ") +
                                       row->SubItems(1) + QStringLiteral(" ?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete"));
    if (modGlobals::MsgResult != vbYes) return;
    clsCoupon coupons;
    coupons.DeleteCoupon(row->Tag().toLongLong(), 0);
    // The amount comes from the Amount cell, so it must be read before the row is removed at the
    // end.
    TotalValue -= amountOf(row->SubItems(4));
    showTotal();
    --CouponCount;
    showCount();
    lvCoupons->ListItems().Remove(row);
}

// Runs the command of one toolbar key. Exceptions are reported here because this runs as a Qt
// signal handler, and they must not pass into the event loop.
void frmAllCoupons::tbMain_ButtonClick(const QString& key) {
    try {
        if (key == QLatin1String("Close")) {
            // FormClosing is true just during the closing effect and is reset before close(). A
            // maximized window skips the effect, as it does when the registry setting is off.
            modGlobals::FormClosing = true;
            if (modGlobals::Registry().AllowExplode() && !isMaximized()) modWindowEffects::ImplodeForm(this);
            modGlobals::FormClosing = false;
            // With WA_DeleteOnClose Qt defers the deletion to the event loop, so this handler can
            // still finish.
            close();
        } else if (key == QLatin1String("NewCoupon")) {
            frmNewCoupon* editor = frmNewCoupon::Instance();
            modWindowEffects::OpenForm(editor, modWindowEffects::FormShow::Modal, modMainWindow::Window());
            // The list is not reloaded here; a coupon just entered can show up only after another
            // LoadCoupons, such as the one behind ".. Show All".
            MsgBox(QStringLiteral("Requery the Coupon List."), vbOKOnly);
        } else if (key == QLatin1String("Delete")) {
            deleteSelected();
        } else if (key == QLatin1String("LgIcon") || key == QLatin1String("SmIcon") || key == QLatin1String("Report")) {
            // The checks are set from the key, so a direct call of this method also leaves the
            // toolbar showing the right view.
            for (const char* view : {"LgIcon", "SmIcon", "Report"})
                tbMain->findChild<QAction*>(QLatin1String(view))->setChecked(key == QLatin1String(view));
            lvCoupons->SetView(key == QLatin1String("LgIcon") ? lvwIcon : key == QLatin1String("SmIcon") ? lvwSmallIcon
                                                                                                          : lvwReport);
            tbMain->update();
        } else if (key == QLatin1String("Print")) {
            // A report printed directly is deleted as soon as PrintReport returns; the preview
            // branch leaves the object alive after this method.
            auto* report = new rptCoupons;
            if (modGlobals::Registry().AlwaysPrintPreview()) {
                report->Show(modMainWindow::Window());
            } else {
                report->PrintReport(true);
                delete report;
            }
        } else if (key == QLatin1String("Help")) {
            modHelp::ShowHelpTopic(0, this);
        } else {
            MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, QStringLiteral(" (Occurred in frmAllCoupons.ButtonClick)"));
    }
}

// Turns a menu key into the kind number of LoadCoupons and asks frmCouponFilter for the value. An
// expiry comes back as date text, which LoadCoupons parses again.
void frmAllCoupons::tbMain_ButtonMenuClick(const QString& key) {
    const std::pair<const char*, int> kinds[] = {{"Manufacturer", 1}, {"Product", 2}, {"Expiration", 3}, {"Store", 4}};
    for (const auto& [field, kind] : kinds) {
        if (key != QLatin1String(field)) continue;
        const QString value = frmCouponFilter::GetFilterData(key);
        if (value.isEmpty()) return;  // cancelled: the list and panels stay
        // Must precede LoadCoupons, which takes the value from this field and not as an argument.
        FilterValue = value;
        LoadCoupons(true, kind);
        return;
    }
    // An unfiltered load ignores FilterValue, so the last value may stay in it.
    if (key == QLatin1String("All")) LoadCoupons(false, 0);
}
