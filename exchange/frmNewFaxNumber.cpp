/*
 * Records a fax number under a store name and can create the store when it does not exist. The
 * constructor fills the name box from modFax; DefaultStore may then preset a name, and ShowModal
 * runs the dialog until it closes. Name changes and the fax box's validation both lead to
 * UpdateOKButton, and cmdOK_Click does the saving. Closing deletes the dialog, so it must be made
 * with new and left alone after ShowModal returns.
 */
#include "frmNewFaxNumber.h"

#include "modFax.h"
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "core/modEffects.h"
#include "core/modGlobals.h"
#include "core/modVerify.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/input/selectall.h"
#include "ui/modWindowEffects.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewFaxNumber::frmNewFaxNumber(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewFaxNumber"));
    setWindowTitle(QStringLiteral("Add Fax Number"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblInstructions = new QLabel(QStringLiteral("Enter or select the Store name that you would like to add a fax number for."),
                                 this);
    lblInstructions->setWordWrap(true);
    cboStoreName = new QComboBox(this);
    cboStoreName->setObjectName(QStringLiteral("cboStoreName"));
    cboStoreName->setEditable(true);
    cboStoreName->setInsertPolicy(QComboBox::NoInsert);
    cboStoreName->setCompleter(nullptr);
    cboStoreName->setMinimumWidth(220);
    txtFaxNumber = new QLineEdit(this);
    txtFaxNumber->setObjectName(QStringLiteral("txtFaxNumber"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    grid->addWidget(cboStoreName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fax:"), this), 1, 0);
    grid->addWidget(txtFaxNumber, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Completion may change the text and fire this signal again; m_completing keeps the inner run
    // from completing a second time, while UpdateOKButton still runs in both.
    connect(cboStoreName, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !m_completing && modGlobals::Registry().ComboAutoComplete()) {
            m_completing = true;
            bool closeFirst = false;
            modWindowEffects::AutoCompleteCombo(cboStoreName, closeFirst);
            m_completing = false;
        }
        UpdateOKButton();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Validation::Install(txtFaxNumber, [this] { return txtFaxNumber_Validate(); });

    modWindowEffects::InstallKeyboardHook();
    // Without the store names the dialog still opens and takes a typed name.
    try {
        cboStoreName->addItems(modFax::StoreNames());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNewFaxNumber.Form_Load"));
    }
    // Set after the names, because the first item added to an editable combo becomes its text.
    cboStoreName->setEditText(QStringLiteral("<Select or Enter>"));
    SelectAll::ReplaceOnTyping(cboStoreName);
    cmdOK->setEnabled(false);
}

frmNewFaxNumber::~frmNewFaxNumber() { modWindowEffects::RemoveKeyboardHook(); }

void frmNewFaxNumber::DefaultStore(const QString& store) {
    // An empty name leaves the prompt in place. Call this before ShowModal, which blocks until the
    // dialog is closed.
    if (!store.isEmpty()) cboStoreName->setEditText(store);
}

void frmNewFaxNumber::ShowModal() {
    modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modal, modMainWindow::Window());
}

// The fax box has no change signal connected here, so a typed number counts once it is validated
// or the name changes.
void frmNewFaxNumber::UpdateOKButton() {
    if (cboStoreName->currentText().isEmpty()) return;
    // The prompt is no store's name.
    if (txtFaxNumber->text().isEmpty() || SelectAll::ShowsPrompt(cboStoreName)) {
        cmdOK->setEnabled(false);
        return;
    }
    cmdOK->setEnabled(true);
    cmdOK->setFocus();
}

bool frmNewFaxNumber::txtFaxNumber_Validate() {
    // Formatting comes first, so the button is judged by the text that cmdOK_Click will read. The
    // result is always true: a number is tidied here, not refused.
    txtFaxNumber->setText(modEffects::FormatPhoneNumber(txtFaxNumber->text()));
    UpdateOKButton();
    return true;
}

void frmNewFaxNumber::cmdOK_Click() {
    if (SelectAll::ShowsPrompt(cboStoreName)) return;
    const QString store = cboStoreName->currentText();
    const QString fax = txtFaxNumber->text();
    try {
        clsStore stores;
        // An existing store just has its fax number set; an unknown one is written as new after a
        // Yes, with an isle count of 0.
        if (!stores.Exists(store)) {
            // A name longer than a store can carry is refused before the question; the window stays.
            if (!modVerify::NameFits(store, QStringLiteral("Store"))) return;
            modGlobals::MsgResult = MsgBox(store + QStringLiteral(" does not exist, Do you want to add it?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Add Store"));
            if (modGlobals::MsgResult == vbYes) {
                stores.setName(store);
                stores.setIsleCount(0);
                stores.setStoreFaxNumber(fax);
                stores.WriteNew();
            }
        } else {
            modFax::SetStoreFaxNumber(store, fax);
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmNewFaxNumber.cmdOK"));
    }
    // Reached after saving, after a No and after a reported error; the prompt and a name that does
    // not fit return earlier and leave the window open.
    modWindowEffects::CloseForm(this);
}

void frmNewFaxNumber::cmdCancel_Click() { modWindowEffects::CloseForm(this); }
