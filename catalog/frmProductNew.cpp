/*
 * Takes the data of a new product and stores it, together with the price at a store, a barcode and
 * a new manufacturer when these are given. The Form_Load step fills the three combo boxes, the
 * change handlers keep the Add button in step with the required fields, and validators check
 * manufacturer, store and cost. cmdAddProduct_Click then writes the product first, since the price
 * record needs its ID, and empties the entry fields so that another product can follow in the same
 * window. A prompt text stands in the combo boxes until something is chosen, so code reading them
 * has to treat it as no entry.
 */
#include "frmProductNew.h"

#include "clsItemCategory.h"
#include "clsManufacturer.h"
#include "clsProduct.h"
#include "clsStore.h"
#include "coupons/frmNewBarcode.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "frmStoreIsleSetup.h"
#include "platform/input/calculator.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "spending/clsSpendHistory.h"
#include "ui/modHelp.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/input/selectall.h"
#include "platform/views/namefind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// This is real text in the edit line, not a Qt placeholder, so currentText() returns it. A new use
// of one of the combo boxes needs isGiven, or the prompt could be stored as a name.
const QString kEnterOrSelect = QStringLiteral("<Enter or Select>");
constexpr int HelpTopic = 1029;

// True for a usable entry: "Dairy" counts, while an empty text, blanks alone and the prompt do
// not. The prompt is compared exactly, letter for letter.
bool isGiven(const QString& text) { return !modVerify::TypedName(text).isEmpty() && text != kEnterOrSelect; }

// Builds the common form of the three combo boxes. The prompt is set before the constructor
// connects the signals, so it does not start combo_Change. Because of NoInsert, pressing Enter
// does not add typed text to the entries; addIfMissing does that.
QComboBox* combo(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);  // COMBO_COMPLETE alone completes
    box->setToolTip(tip);
    box->setEditText(kEnterOrSelect);
    SelectAll::ReplaceOnTyping(box);
    return box;
}

// Adds the text to the list unless an entry is the same name.
bool addIfMissing(QComboBox* box, const QString& text) {
    // InBox gives the index of the matching entry, so zero or more means the name is there
    // already. The result tells the caller whether the name was new to this box, which
    // cmdAddProduct_Click uses to decide about the manufacturer.
    if (NameFind::InBox(box, text) >= 0) return false;
    // Adding the first item to an empty combo box makes Qt select it, which changes the edit text.
    // Saving and restoring the text keeps what the user sees.
    const QString shown = box->currentText();
    box->addItem(text);
    box->setEditText(shown);
    return true;
}
}  // namespace

frmProductNew::frmProductNew(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProductNew"));
    setWindowTitle(QStringLiteral("New Product Entry"));
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Anytime that you find a new product that you want to enter, this is the place to "
                                       "do it. You do not have to add it to a list nor do you have to have a coupon for "
                                       "it."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    txtProduct = new QLineEdit(this);
    txtProduct->setObjectName(QStringLiteral("txtProduct"));
    txtProduct->setToolTip(QStringLiteral("Enter the Name of the Product"));
    cboManufacturer = combo(this, "cboManufacturer", QStringLiteral("Enter the Manufacturer of the Product"));
    cboCategory = combo(this, "cboCategory", QStringLiteral("Enter the Category this product belongs in"));
    txtSize = new QLineEdit(this);
    txtSize->setObjectName(QStringLiteral("txtSize"));

    auto* frame = new QGroupBox(QStringLiteral("Cost Information"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    cboStore = combo(frame, "cboStore", QStringLiteral("Enter the Store for the Cost entered below"));
    txtCost = new QLineEdit(frame);
    txtCost->setObjectName(QStringLiteral("txtCost"));
    txtCost->setToolTip(QStringLiteral("Enter the cost of this Product"));
    cmdCalculator = new QToolButton(frame);
    cmdCalculator->setObjectName(QStringLiteral("cmdCalculator"));
    cmdCalculator->setToolTip(QStringLiteral("Click to display Wondow's Calculator"));
    cmdCalculator->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(txtCost, 1);
    costRow->addWidget(cmdCalculator);
    auto* frameForm = new QFormLayout(frame);
    frameForm->addRow(QStringLiteral("Store:"), cboStore);
    frameForm->addRow(QStringLiteral("Cost:"), costRow);

    // Makes a named check box owned by the window. An empty tip, as passed for the last two boxes,
    // means no tooltip.
    auto check = [this](const QString& text, const char* name, const QString& tip) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(tip);
        return box;
    };
    chkLookout = check(QStringLiteral("Mark This as a lookout Product"), "chkLookout",
                       QStringLiteral("Mark this Item as a 'Lookout' Item"));
    chkCreateInventory = check(QStringLiteral("Place item in Inventory when added."), "chkCreateInventory",
                               QStringLiteral("Place this Item in Inventory immediately"));
    chkIsFoodItem =
        check(QStringLiteral("This is a food item."), "chkIsFoodItem", QStringLiteral("Mark this Item as a 'Food Item'."));
    chkAddIsleInformation = check(QStringLiteral("Add Store and Isle mapping information."), "chkAddIsleInformation", {});
    chkGetItemBarcode = check(QStringLiteral("Add Item Barcode to database."), "chkGetItemBarcode", {});

    cmdAddProduct = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddProduct->setObjectName(QStringLiteral("cmdAddProduct"));
    cmdAddProduct->setEnabled(false);
    // Enter in a field presses Add once it is enabled. Cancel and Help have autoDefault off so
    // that they do not take Enter over when they have the focus.
    cmdAddProduct->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), txtProduct);
    form->addRow(QStringLiteral("Manufacturer:"), cboManufacturer);
    form->addRow(QStringLiteral("Category:"), cboCategory);
    form->addRow(QStringLiteral("Size:"), txtSize);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdAddProduct);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(frame);
    for (QCheckBox* box : {chkLookout, chkCreateInventory, chkIsFoodItem, chkAddIsleInformation, chkGetItemBarcode})
        layout->addWidget(box);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(420, 520);

    // The Tab order is set by hand and differs from the layout: the barcode box stands above the
    // buttons but is reached last, after Help. A new control has to be put into this array to get
    // a definite place.
    QWidget* order[] = {txtProduct, cboManufacturer, cboCategory, txtSize, cboStore, txtCost, cmdCalculator,
                        chkLookout, chkCreateInventory, chkIsFoodItem, chkAddIsleInformation, cmdAddProduct,
                        cmdCancel, cmdHelp, chkGetItemBarcode};
    // Each call links a control to the one before it, so the loop starts at 1; the 15 controls
    // make 14 links, and they have to be made in sequence to form one chain.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(txtProduct, &QLineEdit::textChanged, this, &frmProductNew::EnableAddButton);
    for (QComboBox* box : {cboManufacturer, cboCategory, cboStore}) {
        // The pointer is captured by value, so each connection keeps its own box after the loop
        // variable has moved on.
        connect(box, &QComboBox::editTextChanged, this, [this, box] { combo_Change(box); });
        // Picking the entry already shown changes no text and sends no editTextChanged, so the
        // pick is handled as well, except while a completion is running.
        connect(box, &QComboBox::textActivated, this, [this, box] {
            if (!AutoCompleting) combo_Change(box);
        });
        SelectAll::OnFocus(box);
    }
    // A validator returns true to accept the field and false to refuse it. The manufacturer check
    // accepts whatever is there and just offers a store; the store and cost checks can refuse.
    Validation::Install(cboManufacturer, [this] { return cboManufacturer_Validate(); });
    Validation::Install(cboStore, [this] { return cboStore_Validate(); });
    Validation::Install(txtCost, [this] { return txtCost_Validate(); });
    // Uses clicked and not toggled, because setChecked does not emit clicked. The handler can
    // therefore untick its own box, and the reset after adding can untick it, without running the
    // handler again.
    connect(chkGetItemBarcode, &QCheckBox::clicked, this, &frmProductNew::chkGetItemBarcode_Click);
    connect(cmdAddProduct, &QPushButton::clicked, this, &frmProductNew::cmdAddProduct_Click);
    connect(cmdCalculator, &QToolButton::clicked, this, &frmProductNew::cmdCalculator_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProductNew::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProductNew::cmdHelp_Click);

    // Has to come last: it fills the combo boxes and sets the state of the Add and calculator
    // buttons, which must exist by then.
    Form_Load();
}

frmProductNew::~frmProductNew() { modWindowEffects::RemoveKeyboardHook(); }

// Builds a new window on each call, so several entry windows can be open at once. Each deletes
// itself on closing, and the returned pointer must not be used after that.
frmProductNew* frmProductNew::ShowWindow(QWidget* owner) {
    auto* window = new frmProductNew(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

void frmProductNew::Form_Load() {
    modWindowEffects::InstallKeyboardHook();
    // One try covers the three lists, read in turn: if the categories fail, the manufacturers are
    // already in and the stores stay empty. The error is reported and the window remains usable,
    // since names can also be typed.
    try {
        clsManufacturer manufacturers;
        manufacturers.OpenAll();
        for (; !manufacturers.dbEOF(); manufacturers.MoveNext()) cboManufacturer->addItem(manufacturers.Name());
        manufacturers.CloseDB();
        clsItemCategory categories;
        categories.OpenAll();
        for (; !categories.dbEOF(); categories.MoveNext()) cboCategory->addItem(categories.Name());
        categories.CloseDB();
        clsStore stores;
        stores.OpenAll();
        for (; !stores.dbEOF(); stores.MoveNext()) cboStore->addItem(stores.Name());
        stores.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductNew.Form_Load"));
    }
    // Filling an empty combo box selects its first item, so the prompt has to be put back after
    // loading. This stands outside the try so that it also happens after a failure.
    for (QComboBox* box : {cboManufacturer, cboCategory, cboStore}) box->setEditText(kEnterOrSelect);
    cmdCalculator->setEnabled(!Calculator::Program().isEmpty());
    EnableAddButton();
}

// Completion comes first, so the button check sees the completed text. The store is not a required
// field, so a change there cannot affect the Add button.
void frmProductNew::combo_Change(QComboBox* box) {
    modWindowEffects::CompleteComboText(box, AutoCompleting);
    if (box != cboStore) EnableAddButton();
}

// Name, category and manufacturer are required; size, store and cost are not. With "Soup" as name
// and "Canned" as category but the prompt still in the manufacturer box, Add stays disabled.
void frmProductNew::EnableAddButton() {
    cmdAddProduct->setEnabled(!modVerify::TypedName(txtProduct->text()).isEmpty() && isGiven(cboCategory->currentText()) &&
                              isGiven(cboManufacturer->currentText()));
}

bool frmProductNew::storeChosen() const { return isGiven(cboStore->currentText()); }

// Offers to copy the manufacturer into the store box when a store of that name exists. It returns
// true after either answer, so it does not hold the user in the field.
bool frmProductNew::cboManufacturer_Validate() {
    const QString manufacturer = cboManufacturer->currentText();
    clsStore stores;
    if (stores.Exists(manufacturer)) {
        modGlobals::MsgResult =
            MsgBox(manufacturer + QStringLiteral(" is also a Store Name. Would you like to set this as this Item's Store "
                                                 "as well?"),
                   vbYesNo + vbQuestion, QStringLiteral("Set Store"), QString(), HelpTopic);
        if (modGlobals::MsgResult == vbYes) cboStore->setEditText(manufacturer);
    }
    return true;
}

// Passes when no store is given or the store is known. For an unknown name it offers to create the
// store, and it accepts the field after a No too: the typed name stays in the box and still goes
// into the price record when the product is added.
bool frmProductNew::cboStore_Validate() {
    const QString store = modVerify::TypedName(cboStore->currentText());
    if (!isGiven(cboStore->currentText())) return true;
    clsStore stores;
    if (stores.Exists(store)) return true;
    // A store name longer than a store can carry is refused here, where it was typed.
    if (!modVerify::NameFits(store, QStringLiteral("Store"))) return false;
    modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to add the Store ") + cboStore->currentText() +
                                       QStringLiteral(" to the database?"),
                                   vbYesNo + vbQuestion + vbMsgBoxHelpButton, QStringLiteral("Add Store"), QString(),
                                   HelpTopic);
    if (modGlobals::MsgResult == vbYes) {
        stores.setName(store);
        addIfMissing(cboStore, store);
        stores.WriteNew();
    }
    return true;
}

bool frmProductNew::txtCost_Validate() {
    const QString cost = vb::Trim(txtCost->text());
    if (cost.isEmpty()) {
        // A cost may be left empty only without a store.
        if (!storeChosen()) return true;
        MsgBox(QStringLiteral("If a Store is selected, you must enter a cost for the item at that Store."),
               vbOKOnly + vbInformation + vbMsgBoxHelpButton, QStringLiteral("Notice"), QString(), HelpTopic);
        // Taking the store back lets the user out of the field: the next check finds an empty cost
        // and no store, and passes. Without it the message would return at each attempt to leave.
        cboStore->setEditText(kEnterOrSelect);
        txtCost->setFocus();
        return false;
    }
    // Works on a copy without one leading dollar sign and without commas: "$1,234.50" becomes
    // "1234.50", which is tested and then written back in money format. Text that is not a number
    // stays in the box as typed.
    QString number = txtCost->text();
    if (number.startsWith(QLatin1Char('$'))) number.remove(0, 1);
    number.remove(QLatin1Char(','));
    if (vb::IsNumeric(number)) {
        txtCost->setText(vb::FormatMoney(vb::CDbl(number)));
    } else {
        // An error the user must mend: it carries the warning sign, not a bare text.
        MsgBox(QStringLiteral("The Cost value must be a numeric value, but the '$' sign is allowed."),
               vbOKOnly + vbExclamation, QStringLiteral("Cost Error"));
        txtCost->selectAll();
        txtCost->setFocus();
    }
    return true;
}

void frmProductNew::chkGetItemBarcode_Click() {
    if (chkGetItemBarcode->isChecked()) {
        // An empty result means no barcode was obtained, so the tick is taken back. With a
        // barcode, the manufacturer is looked up from it at once.
        ItemBarcode = frmNewBarcode::GetItemBarcode(QString(), QString());
        if (!ItemBarcode.isEmpty())
            FindManufacturerByUPC();
        else
            chkGetItemBarcode->setChecked(false);
    } else {
        ItemBarcode = QStringLiteral("0");
    }
}

void frmProductNew::FindManufacturerByUPC() {
    // A barcode too short to hold a manufacturer part finds nothing.
    const QString name = clsManufacturer::FindManufacturerByUPC(ItemBarcode);
    // Setting the text runs combo_Change, so the Add button follows the manufacturer that was
    // found. If nothing is found, the user's own entry stays.
    if (!name.isEmpty()) cboManufacturer->setEditText(name);
}

// Runs in a fixed order: tidy the fields, convert the cost, write the product, then the price, the
// manufacturer and the isle setup, and reset the form last. The later steps still read the
// controls, so the reset cannot move up.
void frmProductNew::cmdAddProduct_Click() {
    try {
        // The cost box may hold money format with a dollar sign and commas, which are removed
        // before conversion. An empty box counts as 0 for the product.
        QString costText = txtCost->text();
        if (costText.startsWith(QLatin1Char('$'))) costText.remove(0, 1);
        costText.remove(QLatin1Char(','));
        if (costText.isEmpty()) costText = QStringLiteral("0");
        // Blanks around a name or a size are not part of it; blanks alone are no size.
        txtProduct->setText(modVerify::TypedName(txtProduct->text()));
        if (txtProduct->text().isEmpty()) return;
        const QString category = modVerify::TypedName(cboCategory->currentText());
        txtSize->setText(modVerify::TypedName(txtSize->text()));
        if (txtSize->text().isEmpty()) txtSize->setText(QStringLiteral("Any"));
        // No manufacturer (blanks alone) files the product under "Any", as Product Detail does;
        // "Any" is no manufacturer to add.
        const bool noManufacturer = modVerify::TypedName(cboManufacturer->currentText()).isEmpty();
        {
            // With signals on, setEditText would start combo_Change, whose completion step could
            // alter the name just before it is stored.
            const QSignalBlocker quiet(cboManufacturer);
            cboManufacturer->setEditText(noManufacturer ? QStringLiteral("Any")
                                                        : modVerify::TypedName(cboManufacturer->currentText()));
        }
        const double cost = vb::CDbl(vb::Trim(costText));  // not a number: reported before anything is written

        clsProduct product;
        const qint64 id =
            product.WriteNew(cboManufacturer->currentText(), txtProduct->text(), category,
                             txtSize->text(), chkLookout->isChecked(), chkCreateInventory->isChecked(), cost, ItemBarcode);
        // An ID of -1 means no product was written. The method leaves here with the fields still
        // filled, so the user can correct them and try again.
        if (id == -1) return;

        if (storeChosen()) {
            clsSpendHistory history;
            history.setItemID(id);
            history.setItemListDate(QDate::currentDate());
            // The price is set only if the user entered one. For an empty box the variable cost
            // holds 0, which would otherwise be recorded as a real price of zero.
            if (!vb::Trim(txtCost->text()).isEmpty()) history.setItemListCost(cost);
            history.setItemStore(cboStore->currentText());
            history.AddRecord();
        }
        addIfMissing(cboCategory, category);
        // The tests depend on their order: without a manufacturer, addIfMissing is not called and
        // "Any" stays out of the list. A name new to this box is then looked up in the database,
        // which may have gained it after the box was filled, and written only if it is not there.
        if (!noManufacturer && addIfMissing(cboManufacturer, cboManufacturer->currentText())) {
            clsManufacturer manufacturer;
            if (!manufacturer.Exists(cboManufacturer->currentText())) {
                manufacturer.setName(cboManufacturer->currentText());
                manufacturer.setUPCCode(ItemBarcode);
                manufacturer.WriteNew();
            }
        }
        // The store name is read from the box, so this has to come before the loop that puts the
        // prompt back.
        if (chkAddIsleInformation->isChecked() && storeChosen()) frmStoreIsleSetup::LoadStore(cboStore->currentText());

        for (QComboBox* box : {cboManufacturer, cboCategory, cboStore}) box->setEditText(kEnterOrSelect);
        cmdAddProduct->setEnabled(false);
        for (QCheckBox* box : {chkGetItemBarcode, chkIsFoodItem, chkCreateInventory, chkLookout}) box->setChecked(false);
        // Unticking the barcode box by code does not run its click handler, so the barcode is
        // reset here. Otherwise the next product would be stored with the barcode of this one.
        ItemBarcode = QStringLiteral("0");
        txtProduct->clear();
        txtCost->clear();
        txtSize->clear();
        txtProduct->setFocus();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmProductNew.cmdAddProduct"));
    }
}

void frmProductNew::cmdCalculator_Click() { Calculator::Start(); }

void frmProductNew::cmdCancel_Click() { modRecipeWindows::CloseWithEffect(this); }

void frmProductNew::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
