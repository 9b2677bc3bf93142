/*
 * Maintains the list of delivery coupons through a two-step entry form above a list. Loading turns
 * each stored coupon into a list row. Adding creates a row that exists only in the list until
 * Apply or Save writes it. A row's small icon records which of the two it is, and saving and
 * deleting both go by that icon. ListChanged and SaveSucceeded decide whether closing must ask
 * first, while m_closing marks a close that is already decided, so that the question isn't put
 * twice.
 */
#include "frmDelivery.h"

#include <QCloseEvent>

#include "clsDelivery.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/views/columnfit.h"
#include "platform/input/datebox.h"
#include "platform/views/keyedtree.h"  // frmNewMeal.h keeps its trees in QPointer
#include "platform/input/pagefocus.h"
#include "meals/frmNewMeal.h"
#include "core/modMainWindow.h"
#include "platform/input/calculator.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/keyedkeys.h"
#include "platform/input/selectall.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Both the prompt shown in an untouched box and the sign that nothing was entered: given()
// compares against this very text.
const QString kEnterOrSelect = QStringLiteral("<Enter or Select>");
// These two are image keys and row state at once. SaveDeliveryCoupons writes only rows whose icon
// key is kUnsaved, and mnuDeleteCoupon_Click goes to the table only for kSaved.
const QString kUnsaved = QStringLiteral("Unsaved");
const QString kSaved = QStringLiteral("Saved");
constexpr int HelpTopic = 1026;

bool given(const QComboBox* box) {
    const QString text = box->currentText();
    return !text.isEmpty() && text != kEnterOrSelect;
}

// What a row keeps beside its shown texts: its expiry day ("" for none), carry-out mark and
// value kind, so that a save never reads a two-digit year back.
QString rowTag(const QDate& expiry, bool carryOut, bool actual) {
    // The order is day, carry-out, value kind, and couponOf reads the parts back by position. A
    // carry-out discount that ends on 31 March 2025 gives "2025-03-31;1;0", and one that never
    // expires gives ";1;0".
    return vb::IsoDate(expiry) + QLatin1Char(';') + (carryOut ? QLatin1Char('1') : QLatin1Char('0')) +
           QLatin1Char(';') + (actual ? QLatin1Char('1') : QLatin1Char('0'));
}

// Always two decimals, so 2.5 becomes "$2.50". Loaded and typed values both pass through here,
// which keeps the column uniform.
QString valueText(vb::Currency amount) { return vb::FormatNumber(amount, QStringLiteral("$##0.00")); }

// The coupon a list row shows, read back from its texts and its tag.
clsDelivery::Row couponOf(const ListItem* row) {
    // Parts are fetched below with value(), which answers an empty string for a missing part. A
    // row with an empty tag therefore reads as a discount that never expires and isn't limited to
    // carry-out.
    const QStringList kept = row->Tag().split(QLatin1Char(';'));
    clsDelivery::Row coupon;
    // The column order here must match the one LoadDeliveryCoupons and cmdAdd_Click write: food
    // type as the row's text, then restaurant, item and value.
    coupon.foodType = row->Text();
    coupon.restaurant = row->SubItems(1);
    coupon.item = row->SubItems(2);
    if (!vb::ParseCurrency(row->SubItems(3), coupon.value)) coupon.value = 0;  // an empty value is 0
    coupon.expiration = vb::ParseDate(kept.value(0));                           // none: never expires
    coupon.carryOutOnly = kept.value(1) == QLatin1String("1");
    coupon.actualValue = kept.value(2) == QLatin1String("1");
    return coupon;
}
QString expiryText(const QDate& day) {
    // The shown year has two digits, so 2 May 2025 reads "05/02/25". This text is for display
    // only; the full day is in the row's tag.
    return day.isValid() ? vb::FormatDatePattern(day, QStringLiteral("mm/dd/yy")) : QStringLiteral("Never");
}

bool plannerVisible() {
    frmNewMeal* planner = frmNewMeal::Instance();
    return planner && planner->isVisible();
}
}  // namespace

// Builds the controls, connects them and loads the list last, since loading needs the icons, the
// columns and the combo boxes to be in place.
frmDelivery::frmDelivery(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDelivery"));
    setWindowTitle(QStringLiteral("Delivery Coupons"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The image list has to hold both row states before any row is added, because rows name their
    // icon by key.
    ilIcons = new ImageList(this);
    ilIcons->Add(kUnsaved, modIcons::Picture(QStringLiteral("Edit")));
    ilIcons->Add(kSaved, modIcons::Picture(QStringLiteral("Save")));
    ilIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    ilIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));

    auto* heading = new QLabel(QStringLiteral(" Delivery Coupons"), this);
    heading->setObjectName(QStringLiteral("Label4"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* instructions = new QLabel(QStringLiteral(" Use this form to maintain your list of Delivery Coupons. From here you "
                                                   "can Add, Modify or Delete any Coupons you have entered."),
                                    this);
    instructions->setObjectName(QStringLiteral("lblInstructions"));
    instructions->setWordWrap(true);

    // Makes a box that takes typed text as well as a listed value. NoInsert keeps Enter from
    // adding typed text to the list, and the null completer turns off Qt's own completion, because
    // the form completes through AutoCompleteCombo when the user's setting allows it.
    const auto combo = [](QWidget* parent, const char* name, const QString& tip) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setToolTip(tip);
        box->setEditText(kEnterOrSelect);
        SelectAll::ReplaceOnTyping(box);
        return box;
    };
    steps = new QStackedWidget(this);
    // A page's index is its step number: 0 for the names, 1 for value and expiration. The Next and
    // Back handlers and the default button switch rely on this order.
    frWizard[0] = new QGroupBox(QStringLiteral("General"), steps);
    frWizard[1] = new QGroupBox(QStringLiteral("Value / Expiration"), steps);
    for (QGroupBox* f : frWizard) {
        f->setObjectName(QStringLiteral("frWizard"));
        steps->addWidget(f);
    }
    frWizard[1]->setToolTip(QStringLiteral("Add this Coupon to the List below"));
    cboType = combo(frWizard[0], "cboType", QStringLiteral("Enter the type of Food this Coupon is for"));
    cboRestaurant = combo(frWizard[0], "cboRestaurant", QStringLiteral("Enter the Restaurant this Coupon is for"));
    cboItem = combo(frWizard[0], "cboItem", QStringLiteral("Enter the actual Item this Coupon is for"));
    auto* general = new QFormLayout(frWizard[0]);
    general->addRow(new QLabel(QStringLiteral(" Fill in the information to the right and click the 'Next' button."),
                               frWizard[0]));
    general->addRow(QStringLiteral("Food Type:"), cboType);
    general->addRow(QStringLiteral("Restaurant:"), cboRestaurant);
    general->addRow(QStringLiteral("Item:"), cboItem);

    txtValue = new QLineEdit(frWizard[1]);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->setToolTip(QStringLiteral("Enter the Value of this Coupon"));
    cmdCalculator = new QToolButton(frWizard[1]);
    cmdCalculator->setObjectName(QStringLiteral("cmdCalculator"));
    cmdCalculator->setToolTip(QStringLiteral("Diplay Windows Calculator"));
    cmdCalculator->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    optValueDiscount = new QRadioButton(QStringLiteral("Discount"), frWizard[1]);
    optValueDiscount->setObjectName(QStringLiteral("optValueDiscount"));
    optValueDiscount->setToolTip(QStringLiteral("Click if the Value to the right is the dicount off of the price"));
    // The two radio buttons share a parent, so Qt keeps them exclusive. With one checked from the
    // start there is always a choice, and cmdAdd_Click needs to read only optValueActual.
    optValueDiscount->setChecked(true);
    optValueActual = new QRadioButton(QStringLiteral("Value"), frWizard[1]);
    optValueActual->setObjectName(QStringLiteral("optValueActual"));
    optValueActual->setToolTip(QStringLiteral("Click if the Value to the right is the actual value"));
    chkCarryoutOnly = new QCheckBox(QStringLiteral("For Carry &Out only."), frWizard[1]);
    chkCarryoutOnly->setObjectName(QStringLiteral("chkCarryoutOnly"));
    chkCarryoutOnly->setToolTip(QStringLiteral("Ckeck to mark Coupon as Carry Out Only"));
    dtpExpiration = new DateBox(QDate::currentDate(), frWizard[1]);
    dtpExpiration->setObjectName(QStringLiteral("dtpExpiration"));
    dtpExpiration->setCalendarPopup(true);
    dtpExpiration->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    cmdExpiration = new QPushButton(QStringLiteral("No &Expiration"), frWizard[1]);
    cmdExpiration->setObjectName(QStringLiteral("cmdExpiration"));
    cmdExpiration->setToolTip(QStringLiteral("Toggle Expiration"));
    // Push buttons in a QDialog are auto-default and would take over Enter when focused. Turning
    // that off leaves Enter to the button chosen for the current step.
    cmdExpiration->setAutoDefault(false);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), frWizard[1]);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setAutoDefault(false);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(txtValue, 1);
    valueRow->addWidget(cmdCalculator);
    valueRow->addWidget(optValueDiscount);
    valueRow->addWidget(optValueActual);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpExpiration, 1);
    dateRow->addWidget(cmdExpiration);
    auto* second = new QFormLayout(frWizard[1]);
    second->addRow(QStringLiteral("Value:"), valueRow);
    second->addRow(chkCarryoutOnly);
    second->addRow(QStringLiteral("Expiration:"), dateRow);
    second->addRow(cmdAdd);

    lvDeliveryCoupons = new KeyedList(this);
    lvDeliveryCoupons->setObjectName(QStringLiteral("lvDeliveryCoupons"));
    lvDeliveryCoupons->setToolTip(QStringLiteral("List of Delivery Coupons"));
    lvDeliveryCoupons->setMinimumSize(520, 180);
    lvDeliveryCoupons->SetIcons(ilIcons);
    lvDeliveryCoupons->SetSmallIcons(ilIcons);
    lvDeliveryCoupons->SetColumnHeaderIcons(ilIcons);
    lvDeliveryCoupons->SetView(lvwReport);
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* deleteCoupon = mnuPopup->addAction(QStringLiteral("Delete Coupon"));
    deleteCoupon->setObjectName(QStringLiteral("mnuDeleteCoupon"));
    mnuPopup->setDefaultAction(deleteCoupon);

    const auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    cmdBack = button(QStringLiteral("<< &Back"), "cmdBack", QStringLiteral("Back"));
    cmdNext = button(QStringLiteral("&Next >>"), "cmdNext", QStringLiteral("Next"));
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp", QStringLiteral("Display Help for Delivery Coupons"));
    cmdApply = button(QStringLiteral("A&pply"), "cmdApply", QStringLiteral("Click to Save without Closing"));
    cmdSave = button(QStringLiteral("&Save"), "cmdSave", QStringLiteral("Click to Save and Close"));
    cmdClose = button(QStringLiteral("&Close"), "cmdClose", QStringLiteral("Click to Close without Saving"));
    // The form starts on the first step, where there is nothing to go back to.
    cmdBack->setEnabled(false);
    auto* wizardButtons = new QHBoxLayout;
    wizardButtons->addStretch(1);
    wizardButtons->addWidget(cmdBack);
    wizardButtons->addWidget(cmdNext);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(instructions);
    layout->addWidget(steps);
    layout->addLayout(wizardButtons);
    layout->addWidget(lvDeliveryCoupons, 1);
    layout->addLayout(buttons);
    resize(560, 520);

    for (QComboBox* box : {cboType, cboRestaurant, cboItem})
        connect(box, &QComboBox::editTextChanged, this, [box](const QString& text) {
            // Completing a box can change its text, which raises this same signal again; the flag
            // stops that inner call. Being static in one lambda body, it is shared by the three
            // boxes. Empty text is passed over, so clearing a box doesn't bring a completion back.
            static bool completing = false;
            if (completing || text.isEmpty() || !modGlobals::Registry().ComboAutoComplete()) return;
            completing = true;
            bool closeListFirst = false;
            modWindowEffects::AutoCompleteCombo(box, closeListFirst);
            completing = false;
        });
    Validation::Install(txtValue, [this] { return txtValue_Validate(); });
    // Enter goes on from the first step and adds the coupon on the second.
    cmdNext->setDefault(true);
    // The first page is already current when this is connected and no signal comes for it, which
    // is why cmdNext was made the default by hand just before.
    connect(steps, &QStackedWidget::currentChanged, this,
            [this](int step) { (step == 0 ? cmdNext : cmdAdd)->setDefault(true); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdExpiration, &QPushButton::clicked, this, [this] { cmdExpiration_Click(); });
    connect(cmdCalculator, &QToolButton::clicked, this, [] { Calculator::Start(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(HelpTopic, this); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(deleteCoupon, &QAction::triggered, this, [this] { mnuDeleteCoupon_Click(); });
    connect(lvDeliveryCoupons, &KeyedList::ColumnClick, this, [this](int c) { lvDeliveryCoupons_ColumnClick(c); });
    connect(lvDeliveryCoupons, &KeyedList::MouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& pos) {
        // The position arrives in the list's viewport coordinates, while popup() expects a screen
        // position. Without a selected row there is nothing to delete, so no menu opens.
        if (lvDeliveryCoupons->SelectedItem()) mnuPopup->popup(lvDeliveryCoupons->viewport()->mapToGlobal(pos));
    });
    KeyedViews::SetPopup(lvDeliveryCoupons, mnuPopup, [this] { return lvDeliveryCoupons->SelectedItem() != nullptr; });
    connect(lvDeliveryCoupons, &KeyedList::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) {
        // A row is dragged onto the meal planner only while the planner is visible.
        ListItem* row = lvDeliveryCoupons->SelectedItem();
        if (!row || !plannerVisible()) return;
        // The planner reads the item before the drag's own loop starts.
        frmNewMeal::State().DragText = row->SubItems(2);
        lvDeliveryCoupons->StartDrag(row);
    });

    // Form_Load
    UseExpiration = true;
    // Paired with RemoveKeyboardHook in the destructor; each window installs it once and removes
    // it once.
    modWindowEffects::InstallKeyboardHook();
    // Without a calculator program to start, the button stays disabled.
    cmdCalculator->setEnabled(!Calculator::Program().isEmpty());
    // The layout hasn't sized the list yet, so its current width would mean nothing here. The
    // minimum width of 520 is the base instead.
    const int width = lvDeliveryCoupons->minimumWidth();
    const std::pair<const char*, int> columns[] = {
        {"Food Type", 24}, {"Restaurant", 24}, {"Item", 20}, {"Value", 10}, {"Expiration", 20}};
    for (const auto& [header, percent] : columns)
        lvDeliveryCoupons->ColumnHeaders().Add(QLatin1String(header), width * percent / 100);
    // Nothing is pending at the start. Loading leaves both flags alone, so a window that was only
    // looked at closes without a question.
    ListChanged = false;
    SaveSucceeded = true;
    LoadDeliveryCoupons();
}

frmDelivery::~frmDelivery() { modWindowEffects::RemoveKeyboardHook(); }

// Every call opens a new window, owned by the main window when no owner is given. It deletes
// itself on closing, so the returned pointer must not be used after that.
frmDelivery* frmDelivery::ShowWindow(QWidget* owner) {
    if (!owner) owner = modMainWindow::Window();
    auto* window = new frmDelivery(owner);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

// Appends to the list without clearing it, so calling it a second time would show each coupon
// twice. The constructor is its one caller.
void frmDelivery::LoadDeliveryCoupons() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const clsDelivery::Row& row : clsDelivery::AllRows()) {
            ListItem* item = lvDeliveryCoupons->ListItems().Add(QString(), row.foodType, QVariant(), kSaved);
            item->SetSubItem(1, row.restaurant);
            item->SetSubItem(2, row.item);
            item->SetSubItem(3, valueText(row.value));
            item->SetSubItem(4, expiryText(row.expiration));
            // The tag carries what the columns can't show in full; couponOf needs it when the row
            // is deleted later.
            item->SetTag(rowTag(row.expiration, row.carryOutOnly, row.actualValue));
            const std::pair<QComboBox*, QString> lists[] = {
                {cboItem, row.item}, {cboRestaurant, row.restaurant}, {cboType, row.foodType}};
            for (const auto& [box, value] : lists) {
                // MatchFixedString ignores letter case, so "Pizza" and "pizza" make one entry,
                // spelled as first met.
                if (box->findText(value, Qt::MatchFixedString) >= 0) continue;
                // Adding the first entry to an empty combo box makes Qt select it and replace the
                // edit text. Putting the old text back keeps the prompt in place, so given()
                // doesn't take that entry for the user's input.
                const QString shown = box->currentText();
                box->addItem(value);
                box->setEditText(shown);
            }
        }
        ColumnFit::WidenToFit(lvDeliveryCoupons);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmDelivery.LoadDeliveryCoupons"));
    }
    // Runs after both the normal and the failing path. Override cursors stack in Qt, so each set
    // needs exactly one restore.
    QApplication::restoreOverrideCursor();
}

// Moves on without checking the first step; cmdAdd_Click checks the names and returns here if one
// is missing.
void frmDelivery::cmdNext_Click() {
    cmdBack->setEnabled(true);
    cmdNext->setEnabled(false);
    steps->setCurrentIndex(1);
    // Has to follow the page change, since it asks for the page that is now current.
    PageFocus::First(steps->currentWidget());
}

void frmDelivery::cmdBack_Click() {
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(false);
    steps->setCurrentIndex(0);
    PageFocus::First(steps->currentWidget());
}

// Turns the entered fields into an unsaved list row. The table isn't touched, and an identical
// coupon already in the list isn't looked for.
void frmDelivery::cmdAdd_Click() {
    // The first box found empty is the one reported, in this order: with all three blank, the user
    // is asked for the item first.
    const std::pair<QComboBox*, const char*> checks[] = {
        {cboItem, "You must enter an Item for this Coupon."},
        {cboRestaurant, "You must enter an Restaurant for this Coupon."},
        {cboType, "You must enter an Food Type for this Coupon."}};
    for (const auto& [box, message] : checks) {
        if (given(box)) continue;
        MsgBox(QLatin1String(message), vbOKOnly + vbInformation, QStringLiteral("Notice"));
        // The box lies on the first page, so that page must be showing before the box can take the
        // focus.
        steps->setCurrentIndex(0);
        box->setFocus();
        return;
    }
    // A value that was never checked (the focus did not leave the box) is checked now.
    if (!txtValue_Validate()) return;
    // With expiration switched off the day is a null QDate, which shows as "Never" and leaves the
    // day in the tag empty.
    const QDate expiry = UseExpiration ? dtpExpiration->date() : QDate();
    ListItem* item = lvDeliveryCoupons->ListItems().Add(QString(), cboType->currentText(), QVariant(), kUnsaved);
    item->SetSubItem(1, cboRestaurant->currentText());
    item->SetSubItem(2, cboItem->currentText());
    // The validation just before has rewritten the text, so "2.5" is stored as "$2.50". An empty
    // value passes too; the cell stays empty and couponOf reads it as 0.
    item->SetSubItem(3, txtValue->text());
    item->SetSubItem(4, expiryText(expiry));
    item->SetTag(rowTag(expiry, chkCarryoutOnly->isChecked(), optValueActual->isChecked()));
    // Only the names and the value are reset. The day, the carry-out box and the value kind keep
    // their settings for the next coupon.
    for (QComboBox* box : {cboType, cboRestaurant, cboItem}) box->setEditText(kEnterOrSelect);
    txtValue->clear();
    steps->setCurrentIndex(0);
    // dropUnsavedAsked asks only when the list has changed and the last save didn't succeed, so
    // both flags have to be set here.
    ListChanged = true;
    SaveSucceeded = false;
}

// The button names what the next click will do, not the present state. The day stays in the
// disabled box and counts again when expiration is switched back on.
void frmDelivery::cmdExpiration_Click() {
    UseExpiration = !UseExpiration;
    dtpExpiration->setEnabled(UseExpiration);
    cmdExpiration->setText(UseExpiration ? QStringLiteral("No &Expiration") : QStringLiteral("&Expiration"));
}

// Answers whether the value may stand, and rewrites an accepted one in the list's money form.
// Called by the validation hook and directly by cmdAdd_Click.
bool frmDelivery::txtValue_Validate() {
    QString value = txtValue->text();
    if (value.isEmpty()) return true;
    // An accepted value gets a "$" of its own, and checking it again must still succeed: "$2.50"
    // becomes "2.50", passes as a number and is written back as "$2.50". Only one leading sign is
    // removed, so "$$5" is left as "$5" for the number check.
    if (value.startsWith(QLatin1Char('$'))) value.remove(0, 1);
    vb::Currency amount = 0;
    // A coupon is worth nothing below zero: a negative value is refused as a non-number is.
    if (vb::IsNumeric(value) && vb::ParseCurrency(value, amount) && amount >= 0) {
        txtValue->setText(valueText(amount));
        return true;
    }
    MsgBox(QStringLiteral("The Coupon's value can only be a numeric value."), vbOKOnly + vbInformation,
           QStringLiteral("Notice"));
    // Returns the user to the rejected text, which is left as typed so it can be corrected.
    txtValue->setFocus();
    return false;
}

// Writes the unsaved rows one by one and answers true when none failed, which includes having none
// to write. Each row is marked as soon as it is written, so after a partial failure another try
// takes up only the rows still unsaved.
bool frmDelivery::SaveDeliveryCoupons() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool allSaved = true;
    try {
        clsDelivery delivery;
        // List rows are counted from 1, so the last index equals Count().
        for (int i = 1; i <= lvDeliveryCoupons->ListItems().Count(); ++i) {
            ListItem* row = lvDeliveryCoupons->ListItems().Item(i);
            if (row->SmallIcon().toString() != kUnsaved) continue;
            const clsDelivery::Row coupon = couponOf(row);
            // One clsDelivery object serves all the rows. Setting every field on each pass keeps a
            // value of the previous row from carrying over.
            delivery.setFoodType(coupon.foodType);
            delivery.setRestaurant(coupon.restaurant);
            delivery.setItem(coupon.item);
            delivery.setItemValue(coupon.value);
            delivery.setItemExpiration(coupon.expiration);
            delivery.setCarryOutOnly(coupon.carryOutOnly);
            delivery.setActualValue(coupon.actualValue);
            // A refused row keeps its unsaved icon and the loop goes on, so one failure doesn't
            // hold back the rows after it.
            if (delivery.AddNew())
                row->SetSmallIcon(kSaved);
            else
                allSaved = false;
        }
    } catch (const std::exception& e) {
        // An exception, unlike a refused row, ends the loop. The rows not reached keep their
        // unsaved icon.
        allSaved = false;
        ErrorReport::Show(e, QStringLiteral("frmDelivery.SaveDeliveryCoupons"));
    }
    QApplication::restoreOverrideCursor();
    SaveSucceeded = allSaved;
    return allSaved;
}

void frmDelivery::cmdApply_Click() {
    // Settled only when every row is written; a row left unsaved keeps the list pending.
    if (SaveDeliveryCoupons()) {
        SaveSucceeded = true;
        ListChanged = false;
    } else {
        ListChanged = true;
    }
}

// Closes only when everything was written. After a failure the window stays open with the failed
// rows still marked, so the user can try again.
void frmDelivery::cmdSave_Click() {
    if (SaveDeliveryCoupons()) {
        ListChanged = false;
        closeWindow();
    } else {
        ListChanged = true;
    }
}

// True means the window may close, either because nothing is pending or because the user agreed to
// drop it. After an Add it asks; after a successful Apply it doesn't. The second button, No, is
// the default, so pressing Enter keeps the coupons.
bool frmDelivery::dropUnsavedAsked() {
    if (ListChanged && !SaveSucceeded) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The current list of Delivery Coupons has not been saved. Do you wish to continue?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue"));
        // Any answer other than Yes keeps the window open.
        if (modGlobals::MsgResult != vbYes) return false;
    }
    return true;
}

void frmDelivery::cmdClose_Click() {
    if (dropUnsavedAsked()) closeWindow();
}

// The one way to close without asking. The flag is up while CloseForm runs, so a reject or
// closeEvent it sets off goes straight through. Qt defers the deletion asked for by
// WA_DeleteOnClose, so the flag can still be reset afterwards.
void frmDelivery::closeWindow() {
    m_closing = true;
    modWindowEffects::CloseForm(this);
    m_closing = false;
}

void frmDelivery::reject() {
    // Escape arrives here and must ask like the Close button. When a close is already under way
    // this does the real reject; calling cmdClose_Click then would start the closing over again.
    if (m_closing) QDialog::reject();
    else cmdClose_Click();
}

// The close box asks here, not through reject: a close started inside a close is ignored,
// so the window would stay open after the user said to drop the coupons.
void frmDelivery::closeEvent(QCloseEvent* event) {
    if (!m_closing && !dropUnsavedAsked()) {
        event->ignore();
        return;
    }
    // This event can come from inside closeWindow, where the flag is already up. Restoring the
    // earlier value rather than false leaves it up for the outer call. It must be up during
    // QDialog::closeEvent, because that calls reject on a visible dialog.
    const bool wasClosing = m_closing;
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = wasClosing;
}

// Takes the selected coupon out of the list and, if it was saved, out of the table. This happens
// at once, without waiting for Apply or Save.
void frmDelivery::mnuDeleteCoupon_Click() {
    ListItem* row = lvDeliveryCoupons->SelectedItem();
    if (!row) return;
    modGlobals::MsgResult = MsgBox(QStringLiteral("This will permantently remove the this item. Do you want to continue?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Delete"));
    if (modGlobals::MsgResult != vbYes) return;
    // A row not yet written has no table row to take along.
    bool removed = true;
    if (row->SmallIcon().toString() == kSaved) {
        clsDelivery delivery;
        // The row keeps no record ID, so the coupon to delete is described by its values, rebuilt
        // from the texts and the tag.
        removed = delivery.DeleteCoupon(couponOf(row));
    }
    // Comes after the table delete on purpose: if that fails, the row stays and the list still
    // shows a coupon that is stored.
    if (removed) lvDeliveryCoupons->ListItems().Remove(row);
}

// Sorting between adding and saving does no harm, since saving and deleting read everything from
// the row itself and remember no positions.
void frmDelivery::lvDeliveryCoupons_ColumnClick(int column) { lvDeliveryCoupons->SortByColumnClick(column, true); }
