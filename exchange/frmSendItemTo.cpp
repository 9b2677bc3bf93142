/*
 * Asks for one recipient in a modal dialog and hands the choice back as a string.
 * GetMailRecipients empties a shared static string, runs the dialog and returns what the string
 * then holds; cmdSend_Click fills it and cmdCancel_Click clears it. The string lives outside the
 * dialog because the dialog is deleted when it closes. The constructor offers the address book's
 * entries and installs a keyboard hook, which the destructor removes.
 */
#include "frmSendItemTo.h"

#include "modAddressBook.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// One string serves every instance, so a second dialog would overwrite the answer of the first.
QString& frmSendItemTo::answer() {
    static QString text;
    return text;
}

frmSendItemTo::frmSendItemTo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSendItemTo"));
    setWindowTitle(QStringLiteral("Send To"));
    setAttribute(Qt::WA_DeleteOnClose);

    cboRecipient = new QComboBox(this);
    cboRecipient->setObjectName(QStringLiteral("cboRecipient"));
    cboRecipient->setEditable(true);
    cboRecipient->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is switched off so that it does not compete with AutoCompleteCombo below.
    cboRecipient->setCompleter(nullptr);
    cboRecipient->setMinimumWidth(260);
    lblInformation = new QLabel(this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    cmdSend = new QPushButton(QStringLiteral("&Send"), this);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdSend, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdSend->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Recipient:"), this));
    row->addWidget(cboRecipient, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInformation);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // textEdited comes from typing and not from setEditText, so putting in the prompt starts no
    // completion. m_completing stops a nested call while AutoCompleteCombo works on the box.
    connect(cboRecipient->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_completing || text.isEmpty() || !modGlobals::Registry().ComboAutoComplete()) return;
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboRecipient, closeFirst);
        m_completing = false;
    });

    modWindowEffects::InstallKeyboardHook();
    try {
        // MatchFixedString ignores letter case: once "Bakery" is in the box, a later "BAKERY" is
        // found and left out, so the first spelling stays.
        for (const modAddressBook::Entry& e : modAddressBook::Read())
            if (cboRecipient->findText(e.address, Qt::MatchFixedString) < 0) cboRecipient->addItem(e.address);
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
    // Set after the filling, because the first item added to an empty box becomes current and
    // replaces the edit text.
    cboRecipient->setEditText(QStringLiteral("<Select or Enter>"));
    SelectAll::ReplaceOnTyping(cboRecipient);
}

frmSendItemTo::~frmSendItemTo() { modWindowEffects::RemoveKeyboardHook(); }

// Clearing first makes a window closed without either button return an empty string too. The
// dialog deletes itself on closing, so w must not be used after OpenForm.
QString frmSendItemTo::GetMailRecipients() {
    answer().clear();
    auto* w = new frmSendItemTo(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return answer();
}

void frmSendItemTo::cmdSend_Click() {
    if (SelectAll::ShowsPrompt(cboRecipient)) return;  // the prompt is nobody to send to
    answer() = cboRecipient->currentText();
    modWindowEffects::CloseForm(this);
}

void frmSendItemTo::cmdCancel_Click() {
    answer().clear();
    modWindowEffects::CloseForm(this);
}

void frmSendItemTo::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
