/*
 * Collects the facts of a coupon over four stepped pages and writes them as a new record or as
 * changes to a stored one. Boxes are filled by typing, by ShowForProduct, by a scan or by
 * EditCoupon; cmdOK_Click then runs checkRequired, WriteNewCoupon and, for an unknown product,
 * AddNewProduct, and clears the boxes for the next coupon. m_editing chooses between adding and
 * updating, with m_edited and m_shown holding the loaded record and the values first shown.
 * m_filling and m_completing keep auto-completion away from text the code itself sets. One shared
 * window is kept through openWindow, and Form_Unload releases it.
 */
#include "frmNewCoupon.h"

#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsProduct.h"
#include "catalog/clsStore.h"
#include "clsCoupon.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "core/modVerify.h"
#include "frmNewBarcode.h"
#include "modCouponBarcodes.h"
#include "modCouponTree.h"
#include "platform/input/datebox.h"
#include "platform/data/errorreport.h"
#include "platform/input/focushandler.h"
#include "platform/windows/msgbox.h"
#include "platform/input/pagefocus.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/toolbarkeys.h"
#include "ui/frmCheck.h"
#include "ui/modBarcodeDrawing.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/views/namefind.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int HelpTopic = 1023;
constexpr int MaxNotes = 32760;
// These two captions are also state: cmdNeverExpires_Click compares the button's text with
// kNoExpiration to learn which way to switch. Code that sets the caption must use these constants,
// and must enable or disable the date box to match.
const QString kNoExpiration = QStringLiteral("No &Expiration");
const QString kSetExpiration = QStringLiteral("Set &Expiration");

// A QPointer turns null by itself when the window is destroyed, so the shared pointer cannot
// dangle after the window deletes itself on close.
QPointer<frmNewCoupon>& openWindow() {
    static QPointer<frmNewCoupon> window;
    return window;
}

// Builds an editable box whose list grows only through code: with NoInsert, pressing Enter on a
// new text does not add it to the entries.
QComboBox* combo(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);  // COMBO_COMPLETE alone completes
    box->setToolTip(tip);
    return box;
}

// Adds the text unless an entry is the same name.
void addIfMissing(QComboBox* box, const QString& text) {
    if (NameFind::InBox(box, text) >= 0) return;
    // Adding the first item to an empty combo box selects it and writes it into the edit field, so
    // what was shown is remembered and put back afterwards.
    const QString shown = box->currentText();
    box->addItem(text);
    box->setEditText(shown);
}

}  // namespace

frmNewCoupon::frmNewCoupon(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewCoupon"));
    setWindowTitle(QStringLiteral("Enter New Coupon"));
    setModal(false);
    // Closing the window destroys it. Callers should ask OpenInstance or Instance again rather
    // than hold on to a pointer across a close.
    setAttribute(Qt::WA_DeleteOnClose);

    lblInstructions = new QLabel(QStringLiteral("You can enter a new Coupon, just fill-in the information below and click "
                                                "on the 'OK' button to add it to Pantrova's database."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);

    pages = new QStackedWidget(this);
    const char* captions[] = {"General", "Discount", "Specific", "Notes", "Barcode"};
    // A frame's position in Frame1 equals its index in the stack, which is the number showPage
    // takes, so adding or moving a page means changing the page numbers in checkRequired,
    // cmdNext_Click and cmdPrev_Click as well.
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(captions[i]), pages);
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setProperty("Index", i);
        Frame1 << frame;
        pages->addWidget(frame);
    }

    // Page 0: General.
    cboManufacturer = combo(Frame1[0], "cboManufacturer", QStringLiteral("Enter the Manufacturer this coupon is for"));
    cboProduct = combo(Frame1[0], "cboProduct", QStringLiteral("Enter / Select Product Name"));
    cboQuantity = combo(Frame1[0], "cboQuantity", QStringLiteral("Enter / Select Product Quantity"));
    for (int i = 0; i <= 12; ++i) cboQuantity->addItem(QString::number(i));
    // Adding "0" to the empty list selected it; this clears the field again so that the quantity
    // starts blank, which cboQuantity_Validate accepts.
    cboQuantity->setEditText(QString());
    cboSize = combo(Frame1[0], "cboSize", QStringLiteral("Enter / Select Product size"));
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(cboQuantity, 1);
    quantityRow->addWidget(new QLabel(QStringLiteral("(Each)"), Frame1[0]));
    auto* general = new QFormLayout(Frame1[0]);
    general->addRow(QStringLiteral("Manufacturer:"), cboManufacturer);
    general->addRow(QStringLiteral("Product:"), cboProduct);
    general->addRow(QStringLiteral("Quantity:"), quantityRow);
    general->addRow(QStringLiteral("Size:"), cboSize);

    // Page 1: Discount.
    cboCouponValue = combo(Frame1[1], "cboCouponValue", QString());
    chkValueCanDouble = new QCheckBox(QStringLiteral("This cost can be &doubled."), Frame1[1]);
    chkValueCanDouble->setObjectName(QStringLiteral("chkValueCanDouble"));
    chkValueCanDouble->setToolTip(QStringLiteral("Check if the value of this Coupon can be doubled."));
    chkValueCanDouble->setChecked(true);
    auto* discount = new QFormLayout(Frame1[1]);
    discount->addRow(new QLabel(QStringLiteral(" Select the Value for this Coupon from the Combobox below."), Frame1[1]));
    discount->addRow(QStringLiteral("Value:"), cboCouponValue);
    discount->addRow(chkValueCanDouble);

    // Page 2: Specific.
    chkAdvertisedSpecial = new QCheckBox(QStringLiteral("&Grocers special"), Frame1[2]);
    chkAdvertisedSpecial->setObjectName(QStringLiteral("chkAdvertisedSpecial"));
    cboCouponCategory = combo(Frame1[2], "cboCouponCategory", QStringLiteral("What category is this coupon?"));
    cmdAddCouponCategory = new QPushButton(QStringLiteral("&Add to List ..."), Frame1[2]);
    cmdAddCouponCategory->setObjectName(QStringLiteral("cmdAddCouponCategory"));
    cmdAddCouponCategory->setToolTip(QStringLiteral("Click to Add Category to database"));
    // Stays disabled until comboChange finds a name in the category box that is more than blanks.
    cmdAddCouponCategory->setEnabled(false);
    cmdAddCouponCategory->setAutoDefault(false);
    dtpExpiration = new DateBox(Frame1[2]);
    dtpExpiration->setObjectName(QStringLiteral("dtpExpiration"));
    dtpExpiration->setCalendarPopup(true);
    dtpExpiration->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    const QDate today = QDate::currentDate();
    // With today at 15 June 2025 the box runs from 15 June 2024 to 15 June 2035. Days before today
    // can be shown but are refused by dtpExpiration_Validate, and EditCoupon lowers the minimum
    // for a coupon stored with an older date.
    dtpExpiration->setDateRange(today.addYears(-1), today.addYears(10));
    dtpExpiration->setDate(today);
    cmdNeverExpires = new QPushButton(kNoExpiration, Frame1[2]);
    cmdNeverExpires->setObjectName(QStringLiteral("cmdNeverExpires"));
    cmdNeverExpires->setToolTip(QStringLiteral("Click if this Coupon Never expires"));
    cmdNeverExpires->setAutoDefault(false);
    lblStore = new QLabel(QStringLiteral("Store:"), Frame1[2]);
    lblStore->setObjectName(QStringLiteral("lblStore"));
    cboStore = combo(Frame1[2], "cboStore", QString());
    // A store goes with a grocer's special, so both controls stay disabled until that box is
    // ticked or EditCoupon loads a coupon with a store.
    lblStore->setEnabled(false);
    cboStore->setEnabled(false);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(cboCouponCategory, 1);
    categoryRow->addWidget(cmdAddCouponCategory);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpExpiration, 1);
    dateRow->addWidget(cmdNeverExpires);
    auto* specific = new QFormLayout(Frame1[2]);
    specific->addRow(chkAdvertisedSpecial);
    specific->addRow(QStringLiteral("Category:"), categoryRow);
    specific->addRow(QStringLiteral("Expiration:"), dateRow);
    specific->addRow(lblStore, cboStore);

    // Page 3: Notes.
    tbNotes = new QToolBar(Frame1[3]);
    tbNotes->setObjectName(QStringLiteral("tbNotes"));
    const std::pair<const char*, const char*> buttons[] = {
        {"Cut", "Cut Selected Text"}, {"Copy", "Copy"},     {"Paste", "Paste"},          {"Undo", "Undo"},
        {"Redo", "Redo"},             {"Delete", "Delete"}, {"Spell", "Check Spelling"}};
    // The key becomes the action's object name, by which tbNotes_ButtonClick picks the command and
    // UpdateNotesToolbar finds the action. Renaming a key here means renaming it there and in the
    // shortcut list below.
    for (const auto& [key, tip] : buttons) {
        const QString k = QString::fromLatin1(key);
        QAction* a = tbNotes->addAction(modIcons::Picture(k == QLatin1String("Spell") ? QStringLiteral("SpellCheck") : k), k);
        a->setObjectName(k);
        a->setToolTip(QString::fromLatin1(tip));
    }
    ToolbarKeys::Give(tbNotes, {{"Cut", "Ctrl+X"},        {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"}, {"Undo", "Ctrl+Z"},
                                {"Redo", "Ctrl+Shift+Z"}, {"Delete", "Del"},  {"Spell", "F7"}});
    // The toolbar is usable only while the notes have the focus; the focus handler installed
    // further down switches it on and off.
    tbNotes->setEnabled(false);
    txtCouponNotes = new QPlainTextEdit(Frame1[3]);
    txtCouponNotes->setObjectName(QStringLiteral("txtCouponNotes"));
    // Tab moves the focus on, as in every other box: notes are plain lines.
    txtCouponNotes->setTabChangesFocus(true);
    txtCouponNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* notes = new QVBoxLayout(Frame1[3]);
    notes->addWidget(new QLabel(QStringLiteral("Notes:"), Frame1[3]));
    notes->addWidget(tbNotes);
    notes->addWidget(txtCouponNotes, 1);

    // Page 4: Barcode.
    picBarcode = new QLabel(Frame1[4]);
    picBarcode->setObjectName(QStringLiteral("picBarcode"));
    picBarcode->setFixedSize(300, 100);
    picCoupon = new QLabel(Frame1[4]);
    picCoupon->setObjectName(QStringLiteral("picCoupon"));
    picCoupon->setPixmap(modIcons::Picture(QStringLiteral("NewCoupon")).pixmap(32, 32));
    auto* barcode = new QGridLayout(Frame1[4]);
    barcode->addWidget(picCoupon, 0, 0);
    barcode->addWidget(new QLabel(QStringLiteral(" Coupon Product"), Frame1[4]), 0, 1);
    barcode->addWidget(new QLabel(QStringLiteral("Value"), Frame1[4]), 1, 0);
    barcode->addWidget(new QLabel(QStringLiteral("Expiration:"), Frame1[4]), 1, 1);
    barcode->addWidget(picBarcode, 2, 0, 1, 2);

    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog a focused auto-default button takes over Enter. With that off, Enter keeps
        // going to the default button that showPage chooses.
        b->setAutoDefault(false);
        return b;
    };
    cmdScan = button(QStringLiteral("&Scan"), "cmdScan");
    cmdPrev = button(QStringLiteral("<< &Back"), "cmdPrev");
    cmdNext = button(QStringLiteral("&Next >>"), "cmdNext");
    cmdOK = button(QStringLiteral("&OK"), "cmdOK");
    cmdCancel = button(QStringLiteral("&Close"), "cmdCancel");
    cmdHelp = button(QStringLiteral("&Help"), "cmdHelp");
    auto* row = new QHBoxLayout;
    row->addWidget(cmdScan);
    row->addStretch(1);
    row->addWidget(cmdPrev);
    row->addWidget(cmdNext);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    row->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(pages, 1);
    layout->addLayout(row);
    resize(470, 330);

    // Quantity and value are left out of this list, so they get no auto-completion. Both signals
    // are needed, because picking the entry already shown raises activated without changing the
    // text.
    for (QComboBox* box : {cboManufacturer, cboProduct, cboSize, cboStore, cboCouponCategory}) {
        connect(box, &QComboBox::editTextChanged, this, [this, box] { comboChange(box); });
        connect(box, &QComboBox::activated, this, [this, box] {
            if (!m_completing) comboChange(box);
        });
    }
    // Leaving the manufacturer box is the moment its products are looked up, so that the lists are
    // not reloaded at each keystroke.
    FocusHandler::Install(cboManufacturer, {}, [this] { cboManufacturer_LostFocus(); });
    FocusHandler::Install(
        txtCouponNotes, [this] { tbNotes->setEnabled(true); }, [this] { tbNotes->setEnabled(false); });
    // The same two checks run again from checkRequired, since pressing Enter saves without the
    // focus having to leave the box.
    Validation::Install(cboQuantity, [this] { return cboQuantity_Validate(); });
    dtpExpiration->SetCheck([this] { return dtpExpiration_Validate(); });
    // Bound to clicked, not toggled: clicked is raised by the user's action only, so the
    // setChecked call in EditCoupon does not run the handler, which would empty the store just
    // loaded.
    connect(chkAdvertisedSpecial, &QCheckBox::clicked, this, [this] { chkAdvertisedSpecial_Click(); });
    connect(cmdNeverExpires, &QPushButton::clicked, this, [this] { cmdNeverExpires_Click(); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { cmdScan_Click(); });
    cmdNext->setDefault(true);
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(tbNotes, &QToolBar::actionTriggered, this, [this](QAction* a) { tbNotes_ButtonClick(a->objectName()); });
    connect(txtCouponNotes, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most MaxNotes characters.
        if (txtCouponNotes->toPlainText().size() > MaxNotes) {
            // Setting the text raises textChanged again; the nested call finds the length within
            // the limit, so it goes no deeper. A paste that makes 32765 characters keeps the first
            // 32760, and the cursor is put at their end, because setPlainText would leave it at
            // the start.
            QTextCursor cursor = txtCouponNotes->textCursor();
            txtCouponNotes->setPlainText(txtCouponNotes->toPlainText().left(MaxNotes));
            cursor.setPosition(MaxNotes);
            txtCouponNotes->setTextCursor(cursor);
        }
        // Updated here as well as in UpdateNotesToolbar, because an edit can empty or fill the
        // notes without moving the cursor, for instance the Del key at the start of the text.
        if (QAction* a = tbNotes->findChild<QAction*>(QStringLiteral("Delete")))
            a->setEnabled(!txtCouponNotes->toPlainText().isEmpty());
    });
    connect(txtCouponNotes, &QPlainTextEdit::selectionChanged, this, [this] { UpdateNotesToolbar(); });
    connect(txtCouponNotes, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateNotesToolbar(); });

    // Comes last, as it fills the lists, shows the first page and updates the toolbar, which need
    // the widgets built above.
    Form_Load();
}

// Covers a window destroyed without a close event, for instance together with its parent. After a
// normal close the call returns at once.
frmNewCoupon::~frmNewCoupon() { Form_Unload(); }

// Gives null when no window is open and creates none, for callers that merely want to know;
// Instance creates one on demand.
frmNewCoupon* frmNewCoupon::OpenInstance() { return openWindow().data(); }

frmNewCoupon* frmNewCoupon::Instance() {
    if (!openWindow()) {
        auto* window = new frmNewCoupon(modMainWindow::Window());
        window->setWindowFlag(Qt::Window);
        openWindow() = window;
    }
    return openWindow().data();
}

frmNewCoupon* frmNewCoupon::ShowWindow(QWidget* owner) {
    frmNewCoupon* window = Instance();
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    return window;
}

void frmNewCoupon::ShowForProduct(const QString& manufacturer, const QString& product, const QString& size,
                                  const QString& category) {
    frmNewCoupon* window = ShowWindow();
    // Keeps comboChange from completing the given texts to some longer entry. The Add to List
    // button still follows the category, as comboChange updates it before looking at this flag.
    window->m_filling = true;
    window->cboManufacturer->setEditText(manufacturer);
    window->cboProduct->setEditText(product);
    window->cboSize->setEditText(size);
    window->cboCouponCategory->setEditText(category);
    window->m_filling = false;
}

void frmNewCoupon::Form_Load() {
    // The edit helper must know its box before UpdateNotesToolbar, at the end of this method, asks
    // it what can be cut, copied, pasted or undone.
    m_edit.TextBox(txtCouponNotes);
    // Paired with RemoveKeyboardHook in Form_Unload, one call for each window.
    modWindowEffects::InstallKeyboardHook();
    LoadManufacturer();
    LoadCategories();
    LoadCouponValues();
    LoadStores();
    showPage(0);
    cmdPrev->setEnabled(true);
    cmdNext->setEnabled(true);
    UpdateNotesToolbar();
}

void frmNewCoupon::Form_Unload() {
    // Both closeEvent and the destructor come here, one after the other on a normal close. The
    // flag keeps the keyboard hook from being removed twice for one installation.
    if (m_unloaded) return;
    m_unloaded = true;
    // Forgotten at the close and not left to the QPointer, because Qt deletes a window closed with
    // WA_DeleteOnClose a little later. An Instance call in between then builds a new window and
    // does not get the closing one.
    if (openWindow() == this) openWindow() = nullptr;
    modWindowEffects::RemoveKeyboardHook();
    m_editing = false;
    m_editId = 0;
}

void frmNewCoupon::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmNewCoupon::keyPressEvent(QKeyEvent* event) {
    // Plain Escape does what the Close button does, in place of QDialog's own reject, so the edit
    // state is reset on this way out too. Escape with a modifier goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- lists

void frmNewCoupon::LoadManufacturer() {
    // A failure while reading is reported and ends the loading, but the window stays usable: names
    // added so far remain, and others can be typed. The category and store lists follow the same
    // rule.
    try {
        clsManufacturer manufacturers;
        manufacturers.OpenAll();
        for (; !manufacturers.dbEOF(); manufacturers.MoveNext()) addIfMissing(cboManufacturer, manufacturers.Name());
        manufacturers.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewCoupon.LoadManufacturer"));
    }
}

void frmNewCoupon::LoadCategories() {
    try {
        clsItemCategory categories;
        categories.OpenAll();
        for (; !categories.dbEOF(); categories.MoveNext()) addIfMissing(cboCouponCategory, categories.Name());
        categories.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewCoupon.LoadCategories"));
    }
}

void frmNewCoupon::LoadCouponValues() {
    // Guards the shown text against the selection of the first added entry, as addIfMissing does,
    // but once for the whole list.
    const QString shown = cboCouponValue->currentText();
    cboCouponValue->addItems(modCouponBarcodes::OfferList());
    cboCouponValue->setEditText(shown);
}

void frmNewCoupon::LoadStores() {
    try {
        clsStore stores;
        stores.OpenAll();
        // Stores are added without the check for an equal name, so the shown text is saved and
        // restored around the whole loop.
        const QString shown = cboStore->currentText();
        for (; !stores.dbEOF(); stores.MoveNext()) cboStore->addItem(stores.Name());
        cboStore->setEditText(shown);
        stores.CloseDB();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("NewCoupon.LoadStores"));
    }
}

void frmNewCoupon::LoadProducts(const QString& manufacturer) {
    try {
        // Entries are merged into lists already filled: names of a manufacturer chosen earlier
        // stay, and nothing typed is changed. A product stored without a size, for example, adds
        // its name and category but no blank size entry.
        for (const clsCoupon::ProductFacts& p : clsCoupon::ManufacturerProducts(manufacturer)) {
            if (!p.name.isEmpty()) addIfMissing(cboProduct, p.name);
            if (!p.size.isEmpty()) addIfMissing(cboSize, p.size);
            if (!p.category.isEmpty()) addIfMissing(cboCouponCategory, p.category);
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Error: ") + errorDescription(e) + QStringLiteral(" ocurred in NewCoupon.LoadProducts."),
               vbCritical + vbMsgBoxHelpButton, QStringLiteral("Error"), modGlobals::Registry().HelpFile(),
               ErrorReport::HelpContext);
    }
}

// ---------------------------------------------------------------- boxes

void frmNewCoupon::comboChange(QComboBox* box) {
    // Stands before the early return below on purpose of order: the button has to follow the
    // category also when the window fills the box and when the box is emptied.
    if (box == cboCouponCategory) cmdAddCouponCategory->setEnabled(!modVerify::TypedName(cboCouponCategory->currentText()).isEmpty());
    // Completion is for typing: not while the window fills its own boxes, nor from the change
    // the completion itself makes.
    if (m_completing || m_filling || box->currentText().isEmpty()) return;
    if (!modGlobals::Registry().ComboAutoComplete()) return;
    m_completing = true;
    bool closeListFirst = false;
    modWindowEffects::AutoCompleteCombo(box, closeListFirst);
    m_completing = false;
}

void frmNewCoupon::setBoxText(QComboBox* box, const QString& text) {
    // The previous value is restored, not simply false, so a call made inside a larger fill does
    // not end that fill's protection early.
    const bool filling = m_filling;
    m_filling = true;
    box->setEditText(text);
    m_filling = filling;
}

void frmNewCoupon::cboManufacturer_LostFocus() {
    const QString name = modVerify::TypedName(cboManufacturer->currentText());
    clsManufacturer manufacturers;
    // Only a manufacturer already stored has products to offer; for a blank or new name the lists
    // stay as they are.
    if (!name.isEmpty() && manufacturers.Exists(name)) LoadProducts(name);
}

bool frmNewCoupon::cboQuantity_Validate() {
    const QString quantity = cboQuantity->currentText();
    // The quantity is optional: blank and "2" pass, "two" is refused. The false result also stops
    // a save, through checkRequired.
    if (vb::Trim(quantity).isEmpty() || vb::IsNumeric(quantity)) return true;
    MsgBox(QStringLiteral("The Quantity field must be a numberic value, please correct."), vbOKOnly + vbExclamation);
    cboQuantity->setFocus();
    return false;
}

bool frmNewCoupon::dtpExpiration_Validate() {
    // A disabled box means the coupon does not expire, so its date is not looked at. Today itself
    // still passes: on 15 June the 15th is accepted and the 14th refused.
    if (!dtpExpiration->isEnabled() || dtpExpiration->date() >= QDate::currentDate()) return true;
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("That date is prior to today!"), vbOKCancel + vbExclamation, QStringLiteral("Prior Date"));
    dtpExpiration->setFocus();
    return false;
}

void frmNewCoupon::chkAdvertisedSpecial_Click() {
    const bool on = chkAdvertisedSpecial->isChecked();
    lblStore->setEnabled(on);
    cboStore->setEnabled(on);
    // Emptied whichever way the box was switched, so a coupon that is no special is not saved with
    // a store chosen before.
    setBoxText(cboStore, QString());
    cmdOK->setFocus();
}

void frmNewCoupon::cmdNeverExpires_Click() {
    // Besides the caption, the enabled state of the date box matters: WriteNewCoupon and
    // windowValues save "Never" when it is disabled, and otherwise the date it holds.
    if (cmdNeverExpires->text() == kNoExpiration) {
        dtpExpiration->setEnabled(false);
        cmdNeverExpires->setText(kSetExpiration);
    } else {
        dtpExpiration->setEnabled(true);
        cmdNeverExpires->setText(kNoExpiration);
    }
}

// ---------------------------------------------------------------- pages

void frmNewCoupon::showPage(int page) {
    m_page = page;
    pages->setCurrentIndex(page);
    // Enter steps on through the pages and saves the coupon from the last.
    (page < 3 ? cmdNext : cmdOK)->setDefault(true);
}

void frmNewCoupon::cmdNext_Click() {
    if (m_page < 3) showPage(m_page + 1);
    // Read after the step: going from page 2 to page 3 disables Next, and showPage has by then
    // made OK the default button, so the next Enter saves.
    cmdNext->setEnabled(m_page != 3);
    cmdPrev->setEnabled(true);
    PageFocus::First(pages->currentWidget());
}

void frmNewCoupon::cmdPrev_Click() {
    if (m_page >= 1) showPage(m_page - 1);
    // Also read after the step: going from page 1 to page 0 disables Back. Next is enabled again,
    // since there is now a page ahead.
    cmdPrev->setEnabled(m_page != 0);
    cmdNext->setEnabled(true);
    PageFocus::First(pages->currentWidget());
}

// ---------------------------------------------------------------- saving

bool frmNewCoupon::checkRequired() {
    struct Required {
        QComboBox* box;
        int page;
        const char* message;
    };
    // Listed in page order, so the first blank reported is the earliest one in the steps.
    // Quantity, value, store and notes may stay blank.
    const Required required[] = {
        {cboManufacturer, 0, "The Manufacturer field is blank, please correct."},
        {cboProduct, 0, "The Product Field is blank, please correct."},
        {cboSize, 0, "The Size field is blank, please correct."},
        {cboCouponCategory, 2, "The Category field is blank, please correct"},
    };
    // Names are taken without blanks at their ends; blanks alone are no name.
    for (QComboBox* box : {cboManufacturer, cboProduct, cboSize, cboCouponCategory, cboStore}) {
        // The trimmed name is written back into the box, because WriteNewCoupon, the product check
        // and AddNewProduct read the boxes directly. "  Soup " becomes "Soup"; a box with blanks
        // alone becomes empty and is caught by the loop below if it is required.
        const QString name = modVerify::TypedName(box->currentText());
        if (name != box->currentText()) setBoxText(box, name);
    }
    for (const Required& r : required) {
        if (!r.box->currentText().isEmpty()) continue;
        MsgBox(QString::fromLatin1(r.message), vbOKOnly + vbExclamation);
        // The page is brought up before the focus is set, as a box on a hidden page cannot take
        // the focus.
        showPage(r.page);
        r.box->setFocus();
        return false;
    }
    // The checks of the boxes themselves, for a value that never had the focus leave.
    if (!cboQuantity_Validate()) {
        showPage(0);
        return false;
    }
    if (!dtpExpiration_Validate()) {
        showPage(2);
        return false;
    }
    return true;
}

void frmNewCoupon::cmdOK_Click() {
    if (!checkRequired()) return;
    // A refused or failed write ends here with the boxes and the edit state untouched, so the user
    // can correct the entry and press OK again.
    if (!WriteNewCoupon()) return;
    clsProduct products;
    // Runs after the coupon is stored, so a failed coupon adds no product, and before the boxes
    // are cleared, because AddNewProduct takes its values from them.
    if (!products.Exists(cboProduct->currentText(), cboManufacturer->currentText(), QString())) AddNewProduct();

    // The window stays open for the next coupon. The expiration, the doubling mark and the special
    // mark are not reset here and carry over to it.
    m_filling = true;
    for (QComboBox* box : {cboManufacturer, cboProduct, cboQuantity, cboSize, cboCouponValue, cboCouponCategory, cboStore})
        box->setEditText(QString());
    m_filling = false;
    txtCouponNotes->clear();
    showPage(0);
    cboManufacturer->setFocus();
    // After a saved edit the window is back to entering new coupons; without this the next OK
    // would update the same record again.
    m_editing = false;
    m_editId = 0;
}

bool frmNewCoupon::WriteNewCoupon() {
    try {
        clsItemCategory categories;
        // A new category or manufacturer joins the drop-down list, so it can be picked for the
        // next coupon without reopening the window. These lines store nothing themselves.
        if (!categories.Exists(cboCouponCategory->currentText()))
            addIfMissing(cboCouponCategory, cboCouponCategory->currentText());
        clsManufacturer manufacturers;
        if (!manufacturers.Exists(cboManufacturer->currentText()))
            addIfMissing(cboManufacturer, cboManufacturer->currentText());

        clsCoupon coupon;
        coupon.CheckForExistingList(cboProduct->currentText());
        coupon.setManufacturer(cboManufacturer->currentText());
        coupon.setproduct(cboProduct->currentText());
        coupon.setSize(cboSize->currentText());
        coupon.setQuantity(cboQuantity->currentText());
        coupon.setDiscount(cboCouponValue->currentText());
        coupon.setDiscountDbl(chkValueCanDouble->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // EditCoupon tests for exactly the word "Never", so it must be written the same way here
        // and in windowValues.
        coupon.setExpiration(dtpExpiration->isEnabled() ? vb::IsoDate(dtpExpiration->date()) : QStringLiteral("Never"));
        coupon.setCategory(cboCouponCategory->currentText());
        // No store is saved as a single space. EditCoupon trims the stored text before judging it,
        // so such a coupon loads with the special mark off.
        coupon.setStore(cboStore->currentText().isEmpty() ? QStringLiteral(" ") : cboStore->currentText());
        coupon.setOwnerList(QStringLiteral("None"));
        coupon.setComments(txtCouponNotes->toPlainText());
        // A new coupon is complete with the values set above. An edited one is saved from the
        // difference worked out below.
        if (!m_editing) return coupon.AddNew();
        // Only what the user changed is saved: a box left as it was shown keeps what is stored,
        // whatever another window or program put there meanwhile.
        const QVariantMap now = windowValues();
        // If the window opened with quantity "1" and value "$1.00", and the user changed the
        // quantity to "2", this map holds Quantity = "2" and nothing else.
        QVariantMap changes;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!LoadedRecord::SameValue(it.value(), m_shown.value(it.key()))) changes.insert(it.key(), it.value());
        // The record as it was loaded goes along with the changes. When this gives false,
        // cmdOK_Click leaves the window as it is.
        return coupon.UpdateCoupon(m_edited, changes);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNewCoupon.WriteNewCoupon"));
        return false;
    }
}

// Taken once when a coupon has been loaded and again when it is saved, with the same conversions
// both times. That is why the comparison is against these values and not the stored ones: a store
// kept as empty text gives " " in both snapshots, so it counts as unchanged and is not rewritten.
// A box added to the window needs its entry here, or edits to it are not saved.
QVariantMap frmNewCoupon::windowValues() const {
    const QString notes = txtCouponNotes->toPlainText();
    return {{QStringLiteral("Manufacturer"), cboManufacturer->currentText()},
            {QStringLiteral("Product"), cboProduct->currentText()},
            {QStringLiteral("Size"), cboSize->currentText()},
            {QStringLiteral("Quantity"), cboQuantity->currentText()},
            {QStringLiteral("Value"), cboCouponValue->currentText()},
            {QStringLiteral("DiscountDouble"), chkValueCanDouble->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("Expiration"),
             dtpExpiration->isEnabled() ? vb::IsoDate(dtpExpiration->date()) : QStringLiteral("Never")},
            {QStringLiteral("Category"), cboCouponCategory->currentText()},
            {QStringLiteral("Store"), cboStore->currentText().isEmpty() ? QStringLiteral(" ") : cboStore->currentText()},
            {QStringLiteral("Comments"), notes.isEmpty() ? QVariant() : QVariant(notes)}};
}

void frmNewCoupon::AddNewProduct() {
    // Relies on checkRequired having run: manufacturer, product, category and size are then
    // trimmed and not blank.
    clsProduct products;
    products.WriteNew(cboManufacturer->currentText(), cboProduct->currentText(), cboCouponCategory->currentText(),
                      cboSize->currentText(), false, false, 0, QStringLiteral("0"));
}

// ---------------------------------------------------------------- editing

void frmNewCoupon::EditCoupon(const QString& couponId) {
    try {
        bool number = false;
        // Blanks around the number are allowed, so " 42 " gives 42, while empty text or "42a"
        // clears the flag and raises a type mismatch before the database is asked.
        const qint64 id = couponId.trimmed().toLongLong(&number);
        if (!number) throw VbError::typeMismatch();
        LoadedRecord coupon = clsCoupon::EditRecord(id);
        if (!coupon.isLoaded()) {
            // Deleted by another window or program since the coupon tree showed it: said so, and
            // its node goes.
            MsgBox(QStringLiteral("This coupon is no longer stored: another window or program deleted it."),
                   vbOKOnly + vbExclamation, QStringLiteral("Coupon Not Found"));
            modCouponTree::RemoveCouponNode(id);
            return;
        }
        const auto text = [&](const char* field) { return coupon.text(QLatin1String(field)); };
        // Keeps the stored texts exactly as they are: without the flag, completion could replace a
        // stored name by a longer entry from the list, and the snapshot taken below would hide the
        // difference.
        m_filling = true;
        cboCouponCategory->setEditText(text("Category"));
        cboManufacturer->setEditText(text("Manufacturer"));
        cboProduct->setEditText(text("Product"));
        cboQuantity->setEditText(text("Quantity"));
        cboStore->setEditText(text("Store"));
        cboSize->setEditText(text("Size"));
        cboCouponValue->setEditText(text("Value"));
        m_filling = false;
        cmdAddCouponCategory->setEnabled(!modVerify::TypedName(cboCouponCategory->currentText()).isEmpty());
        // The special mark is derived from the store: any text besides blanks ticks the box and
        // enables the store controls, while "" or " " leaves them off.
        const bool specialStore = !vb::Trim(text("Store")).isEmpty();
        chkAdvertisedSpecial->setChecked(specialStore);
        lblStore->setEnabled(specialStore);
        cboStore->setEnabled(specialStore);
        const QString expiration = text("Expiration");
        if (expiration == QLatin1String("Never")) {
            dtpExpiration->setEnabled(false);
            cmdNeverExpires->setText(kSetExpiration);
        } else {
            const QDate day = vb::ParseDate(expiration);
            if (day.isValid()) {
                // A coupon stored with an earlier date still shows it.
                if (day < dtpExpiration->minimumDate()) dtpExpiration->setMinimumDate(day);
                // The minimum is lowered first because the box does not take a day below it. In
                // June 2025 the range starts in June 2024, so a coupon of 1 March 2023 needs the
                // wider range.
                dtpExpiration->setDate(day);
            }
            dtpExpiration->setEnabled(true);
            cmdNeverExpires->setText(kNoExpiration);
        }
        // The mark is understood in several stored forms: "1", "True" in any case, or another
        // number that is not zero, such as "-1". "0" and "False" leave it off. CDbl is reached
        // only for text that IsNumeric accepted.
        const QString dbl = text("DiscountDouble");
        chkValueCanDouble->setChecked(dbl == QLatin1String("1") || dbl.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                      (vb::IsNumeric(dbl) && vb::CDbl(dbl) != 0));
        txtCouponNotes->setPlainText(text("Comments"));
        // Only a coupon that loaded can be saved over.
        m_editing = true;
        m_editId = id;
        m_edited = coupon;
        // Must come after the last box is filled. A box set later would look like a change made by
        // the user and be written on the next OK.
        m_shown = windowValues();
        modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    } catch (const std::exception& e) {
        // The error may have struck in the middle of the fill; left set, the flag would switch
        // completion off for as long as the window lives.
        m_filling = false;
        ErrorReport::Show(e, QStringLiteral("frmNewCoupon.EditCoupon"));
    }
}

// ---------------------------------------------------------------- scanning

void frmNewCoupon::cmdScan_Click() {
    m_lastBarcode = frmNewBarcode::GetItemBarcode(QString(), QString(), QString());
    // A cancelled scan leaves the boxes and the drawn barcode as they were.
    if (m_lastBarcode.isEmpty()) return;
    // The code has to be handed over before DecodeBarcode, and the value, manufacturer and product
    // are read after it, so these calls keep this order.
    modCouponBarcodes::Barcode(m_lastBarcode);
    modCouponBarcodes::DecodeBarcode();
    // The decoded texts replace what was typed. They go through setBoxText so that completion does
    // not extend them.
    setBoxText(cboCouponValue, modCouponBarcodes::Value());
    setBoxText(cboManufacturer, modCouponBarcodes::Manufacturer());
    setBoxText(cboProduct, modCouponBarcodes::Product());
    modEffects::DrawBarcode(m_lastBarcode, picBarcode);
}

// ---------------------------------------------------------------- notes

void frmNewCoupon::UpdateNotesToolbar() {
    const auto set = [this](const char* key, bool on) {
        // Actions are found by the object name given in the constructor; a name without an action
        // is passed over.
        if (QAction* a = tbNotes->findChild<QAction*>(QString::fromLatin1(key))) a->setEnabled(on);
    };
    set("Spell", modGlobals::Registry().SpellCheckAvailable());
    set("Cut", m_edit.CanCut());
    set("Copy", m_edit.CanCopy());
    set("Paste", m_edit.CanPaste());
    set("Undo", m_edit.CanUndo());
    set("Redo", m_edit.CanUndo());
    set("Delete", !txtCouponNotes->toPlainText().isEmpty());
}

void frmNewCoupon::tbNotes_ButtonClick(const QString& key) {
    // The key is the object name of the triggered action, not its visible text.
    if (key == QLatin1String("Cut")) m_edit.Cut();
    else if (key == QLatin1String("Copy")) m_edit.Copy();
    else if (key == QLatin1String("Paste")) m_edit.Paste();
    else if (key == QLatin1String("Undo")) m_edit.Undo();
    else if (key == QLatin1String("Delete")) {
        // Clears the whole notes, not just a selection, and QPlainTextEdit drops its undo history
        // on clear, so the text cannot be brought back afterwards. Hence the question first.
        modGlobals::MsgResult = MsgBox(QStringLiteral("Are you sure you want to clear the Notes?"), vbYesNo + vbQuestion,
                                       QStringLiteral("Delete Directions?"));
        if (modGlobals::MsgResult == vbYes) {
            txtCouponNotes->clear();
            if (QAction* a = tbNotes->findChild<QAction*>(QStringLiteral("Delete"))) a->setEnabled(false);
        }
    } else if (key == QLatin1String("Spell")) {
        frmCheck::Shared().SpellCheck(txtCouponNotes);
    } else {
        MsgBox(QStringLiteral("That Feature is still in development."), vbOKOnly + vbInformation, QStringLiteral("Notice"));
    }
}

// ---------------------------------------------------------------- closing

void frmNewCoupon::cmdCancel_Click() {
    // Closes without asking, and what was typed since the last OK is not saved.
    m_editing = false;
    m_editId = 0;
    modWindowEffects::CloseForm(this);
}

void frmNewCoupon::cmdHelp_Click() { modHelp::ShowHelpTopic(HelpTopic, this); }
