/*
 * Lets the user choose a shopping list, a store and a fax device and passes them on to be faxed.
 * The constructor wires the three editable boxes first, then fills them through the Load methods,
 * and disables OK at the end. Leaving the store box is tied to cboStore_Validate, which looks up
 * the store's fax number, and cmdOK_Click checks the device before it starts the fax. m_completing
 * is shared by the text handler and LoadStores to hold back completion while code changes a box.
 */
#include "frmShoppingListFax.h"

#include "modFax.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "lists/modFaxList.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/reports/report.h"
#include "platform/input/validate.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Shown in a box until something is entered or picked; the constructor and the Load methods put in
// the same text.
const QString kPrompt = QStringLiteral("<Enter or Select>");
constexpr int kHelpTopic = 1109;

// Builds a box that takes free text as well as listed entries. NoInsert keeps typed text from
// joining the list on Enter, and Qt's completer is off because the text handler calls
// AutoCompleteCombo instead. The parent owns the box.
QComboBox* makeCombo(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setToolTip(tip);
    return box;
}
}  // namespace

frmShoppingListFax::frmShoppingListFax(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListFax"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblInstructions =
        new QLabel(QStringLiteral(" Select a Shopping List ans a Store from below to fax a Shopping List to."), this);
    cboShoppingList = makeCombo(this, "cboShoppingList", QStringLiteral("Shopping List to Fax"));
    cboStore = makeCombo(this, "cboStore", QStringLiteral("Name of Store to Fax Shopping List to"));
    txtFaxNumber = new QLineEdit(this);
    txtFaxNumber->setObjectName(QStringLiteral("txtFaxNumber"));
    txtFaxNumber->setToolTip(QStringLiteral("Fax Number"));
    // The number is for display: it comes from the store's record through LoadStores or
    // cboStore_Validate and cannot be typed in.
    txtFaxNumber->setEnabled(false);
    cboFaxDevice = makeCombo(this, "cboFaxDevice", QStringLiteral("Enter or Select Fax Device"));
    chkDontGenerateInventory = new QCheckBox(QStringLiteral("Do not generate Inventory for items on this List."), this);
    chkDontGenerateInventory->setObjectName(QStringLiteral("chkDontGenerateInventory"));
    chkDontGenerateInventory->setToolTip(QStringLiteral(
        "Check if you would not like Items on this List added to Inventory when this List is Faxed"));
    auto* format = new QGroupBox(QStringLiteral("List Format"), this);
    optCategoryOrder = new QRadioButton(QStringLiteral("In Category Order"), format);
    optCategoryOrder->setObjectName(QStringLiteral("optCategoryOrder"));
    optCategoryOrder->setToolTip(QStringLiteral("Select to Sort in Category Order"));
    optIsleOrder = new QRadioButton(QStringLiteral("In Isle Order"), format);
    optIsleOrder->setObjectName(QStringLiteral("optIsleOrder"));
    optIsleOrder->setToolTip(QStringLiteral("Select to Sort in Isle Order"));
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(optCategoryOrder);
    formatLayout->addWidget(optIsleOrder);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to start Fax"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // Without auto-default, a focused Cancel or Help button does not take over as the default, so
    // OK keeps that role.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Shopping List:"), this), 0, 0);
    grid->addWidget(cboShoppingList, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Store Name:"), this), 1, 0);
    grid->addWidget(cboStore, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fax Number:"), this), 2, 0);
    grid->addWidget(txtFaxNumber, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fax Device:"), this), 3, 0);
    grid->addWidget(cboFaxDevice, 3, 1);
    grid->addWidget(format, 0, 2, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(grid);
    layout->addWidget(chkDontGenerateInventory);
    layout->addLayout(buttons);

    for (QComboBox* box : {cboShoppingList, cboStore, cboFaxDevice}) {
        // The prompt goes in before the signals are connected, so it does not set off the handler
        // below.
        box->setEditText(kPrompt);
        SelectAll::ReplaceOnTyping(box);
        // editTextChanged also fires when code changes the text, unlike textEdited. Without
        // m_completing, the text put in by AutoCompleteCombo would start another completion from
        // within the first.
        connect(box, &QComboBox::editTextChanged, this, [this, box](const QString& text) {
            if (text.trimmed().isEmpty() || m_completing) return;
            if (modGlobals::Registry().ComboAutoComplete()) {
                m_completing = true;
                bool closeFirst = false;
                modWindowEffects::AutoCompleteCombo(box, closeFirst);
                m_completing = false;
            }
            UpdateOKButton();
        });
        connect(box, &QComboBox::activated, this, [this, box] {
            box->lineEdit()->selectAll();
            UpdateOKButton();
        });
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // The check is a lambda bound to this dialog, so it reads the store box as it stands when the
    // check runs.
    Validation::Install(cboStore, [this] { return cboStore_Validate(); });

    // Paired with RemoveKeyboardHook in the destructor; each dialog built must take back its own
    // hook.
    modWindowEffects::InstallKeyboardHook();
    QString caption = QStringLiteral("Fax Shopping List");
    const QString sender = modGlobals::Registry().FaxName();
    // With the sender name "Ann" the title reads "Fax Shopping List (For Ann)"; with no name set,
    // the part in brackets is left out.
    if (!sender.isEmpty()) caption += QStringLiteral(" (For ") + sender + QStringLiteral(")");
    setWindowTitle(caption);
    LoadShoppingLists();
    LoadStores();
    LoadFaxDevices();
    // Stays after the Load methods, because the text they put in the boxes can run the handler
    // above and with it UpdateOKButton. The window so opens with OK disabled.
    cmdOK->setEnabled(false);
}

frmShoppingListFax::~frmShoppingListFax() { modWindowEffects::RemoveKeyboardHook(); }

// The caller gets a pointer to a window that deletes itself on closing, so it must not be kept
// beyond that.
frmShoppingListFax* frmShoppingListFax::Open() {
    auto* w = new frmShoppingListFax(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

void frmShoppingListFax::LoadShoppingLists() {
    try {
        cboShoppingList->addItems(modFax::ShoppingListNames());
    } catch (const std::exception&) {
        // A list that cannot be read leaves the box as far as it came.
    }
    // Needed after the filling: the first name added to an empty box becomes current and would
    // otherwise stand there as if chosen.
    cboShoppingList->setEditText(kPrompt);
}

// Offers the store names and, if a default store is set, puts it in the box with its fax number.
// The early return then keeps the prompt from overwriting it. A default store that the lookup does
// not find stays in the box with the number left blank. If reading fails, no message appears and
// the box shows the prompt.
void frmShoppingListFax::LoadStores() {
    try {
        cboStore->addItems(modFax::StoreNames());
        const QString preset = modGlobals::Registry().DefaultFaxStore();
        if (!preset.isEmpty()) {
            // Keeps the text handler from running completion on the preset name, which is already
            // whole.
            m_completing = true;
            cboStore->setEditText(preset);
            m_completing = false;
            QString fax;
            if (modFax::StoreFaxNumber(preset, fax)) txtFaxNumber->setText(fax);
            return;
        }
    } catch (const std::exception&) {
    }
    cboStore->setEditText(kPrompt);
}

// Offers at most the one device that modFax::FaxDevice returns. It is listed but not chosen, since
// the prompt is put back over it; another name can be typed and is checked in cmdOK_Click.
void frmShoppingListFax::LoadFaxDevices() {
    const QString device = modFax::FaxDevice();
    if (!device.isEmpty()) cboFaxDevice->addItem(device);
    cboFaxDevice->setEditText(kPrompt);
}

void frmShoppingListFax::UpdateOKButton() {
    bool ok = true;
    for (QComboBox* box : {cboShoppingList, cboStore, cboFaxDevice})
        if (box->lineEdit()->selectedText().isEmpty() || box->currentText().trimmed().isEmpty()) ok = false;
    cmdOK->setEnabled(ok);
}

// Returns false in one case only: the store is found but has no fax number. The old number is then
// cleared, so it cannot be taken for this store's, and the focus goes back to the box. An unknown
// store brings a notice and a failed lookup an error report, and both return true.
bool frmShoppingListFax::cboStore_Validate() {
    const QString store = cboStore->currentText();
    try {
        QString fax;
        if (!modFax::StoreFaxNumber(store, fax)) {
            MsgBox(store + QStringLiteral(" does not exist."), vbOKOnly + vbInformation, QStringLiteral("Notice"));
            return true;
        }
        if (fax.isEmpty()) {
            MsgBox(store + QStringLiteral(" does not have a Fax Number associated with it. Please use the Store options "
                                          "to set this up."),
                   vbInformation, QStringLiteral("No Fax Number"));
            txtFaxNumber->clear();
            cboStore->setFocus();
            return false;
        }
        txtFaxNumber->setText(fax);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingListFax.StoreValidate"));
    }
    return true;
}

// The device box takes free text, so the name is compared with the installed printers at this
// point. It must match a whole name: "Fax" is refused if the printer is called "Office Fax". A
// refusal leaves the window open with its entries in place.
void frmShoppingListFax::cmdOK_Click() {
    const QString device = cboFaxDevice->currentText();
    // Only an installed printer can take the job.
    if (!report::PrintService::PrinterNames().contains(device)) {
        MsgBox(device + QStringLiteral(" is not an installed printer."), vbInformation, QStringLiteral("Notice"));
        return;
    }
    // The store is passed by name; the number shown in txtFaxNumber is not handed over.
    modEffects::FaxShoppingList(device, cboStore->currentText(), cboShoppingList->currentText(),
                                chkDontGenerateInventory->isChecked());
}

// Closing deletes the dialog, and its destructor then takes the keyboard hook away.
void frmShoppingListFax::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmShoppingListFax::cmdHelp_Click() { modHelp::ShowHelpTopic(kHelpTopic, this); }
