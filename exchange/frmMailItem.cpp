/*
 * Collects recipients, a subject and a list of files and passes them to clsCommunications for
 * sending. Install registers a handler with clsStore that runs the whole path: Instance finds or
 * makes the window, SendFileNames fills the list, SendFile shows it modally, and cmdOK_Click
 * checks the addresses and sends. SendFileNames has to come before SendFile, which returns only
 * after the window has closed. Because closing deletes the window, the outcome lives in a static
 * flag, and Instance makes a new window the next time.
 */
#include "frmMailItem.h"

#include "modAddressBook.h"
#include "catalog/clsStore.h"
#include "core/clsCommunications.h"
#include "core/clsRegistry.h"
#include "core/modEffects.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modListViewBands.h"
#include "ui/modWindowEffects.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kPrompt = QStringLiteral("<Select Recipient>");
const QString kSubjectPrompt = QStringLiteral("<Enter Subject>");
constexpr int kListWidth = 440;

void notValid(const QString& text) {
    MsgBox(QStringLiteral("'") + text + QStringLiteral("' is not a valid Email address."), vbOKOnly + vbExclamation,
           QStringLiteral("Notice"));
}
}  // namespace

frmMailItem* frmMailItem::Instance() {
    // The QPointer turns null when the window is deleted on closing, so the next call builds a
    // fresh one instead of returning a dangling pointer.
    static QPointer<frmMailItem> window;
    if (!window) window = new frmMailItem(modMainWindow::Window());
    return window;
}

void frmMailItem::Install() {
    clsStore::SetMailHandler([](const QStringList& files) {
        frmMailItem* mail = Instance();
        mail->SendFileNames(files);
        mail->SendFile();
    });
}

frmMailItem::frmMailItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMailItem"));
    setWindowTitle(QStringLiteral("Send Item"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 400);

    lblInstructions = new QLabel(QStringLiteral(" Select the recipient(s) from the list below and enter a subject for the "
                                                "email that you are going to send. "),
                                 this);
    lblInstructions->setWordWrap(true);
    cboRecipient = new QComboBox(this);
    cboRecipient->setObjectName(QStringLiteral("cboRecipient"));
    cboRecipient->setEditable(true);
    // Enter does not add the typed text to the list; new items come from LoadRecipients and
    // cmdAdd_Click. Qt's own completer is off as well, because cboRecipient_Change does the
    // completing when the registry setting asks for it.
    cboRecipient->setInsertPolicy(QComboBox::NoInsert);
    cboRecipient->setCompleter(nullptr);
    cboRecipient->setToolTip(QStringLiteral("Enter a recipient's name"));
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setToolTip(QStringLiteral("Add this Recipient"));
    txtSubject = new QLineEdit(kSubjectPrompt, this);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    txtSubject->setToolTip(QStringLiteral("Enter a Subject"));
    cboDirectory = new QComboBox(this);
    cboDirectory->setObjectName(QStringLiteral("cboDirectory"));
    cboDirectory->setEditable(true);
    cboDirectory->setCompleter(nullptr);
    cmdDirectory = new QPushButton(QStringLiteral("..."), this);
    cmdDirectory->setObjectName(QStringLiteral("cmdDirectory"));
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("File"), style()->standardIcon(QStyle::SP_FileIcon));
    lvFiles = new KeyedList(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setToolTip(QStringLiteral("File list"));
    lvFiles->SetIcons(ilIcons);
    lvFiles->SetSmallIcons(ilIcons);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to Send"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // Dialog buttons are auto-default in Qt, so the focused one would answer Enter. With that off,
    // Enter goes to OK.
    for (QPushButton* b : {cmdAdd, cmdDirectory, cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Recipient:"), this), 0, 0);
    grid->addWidget(cboRecipient, 0, 1);
    grid->addWidget(cmdAdd, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Subject:"), this), 1, 0);
    grid->addWidget(txtSubject, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Directory:"), this), 2, 0);
    grid->addWidget(cboDirectory, 2, 1);
    grid->addWidget(cmdDirectory, 2, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral(" File List"), this));
    layout->addWidget(lvFiles, 1);
    layout->addLayout(buttons);

    connect(cboRecipient, &QComboBox::editTextChanged, this, [this] { cboRecipient_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvFiles, &KeyedList::DblClick, this, [this] { lvFiles_DblClick(); });

    // Load: the key tracking, the bands, the program folder, the columns and the address book.
    modWindowEffects::InstallKeyboardHook();
    modEffects::SetListViewBands(lvFiles);
    cboDirectory->setEditText(ProgramFolder());
    lvFiles->ColumnHeaders().Add(QStringLiteral("File"), kListWidth / 2);
    // Multiplying before dividing matters in whole numbers: 440 * 24 / 100 is 105, while 24 / 100
    // alone would be 0. The columns take 220, 105 and 105, which is 430 of the 440.
    lvFiles->ColumnHeaders().Add(QStringLiteral("Size"), kListWidth * 24 / 100, lvwColumnRight);
    lvFiles->ColumnHeaders().Add(QStringLiteral("Date"), kListWidth * 24 / 100);
    LoadRecipients();
    // An editable combo takes the first item added to it as its text, so the prompt is set after
    // the addresses are loaded.
    cboRecipient->setEditText(kPrompt);
    SelectAll::ReplaceOnTyping(txtSubject);
    SelectAll::ReplaceOnTyping(cboRecipient);
    cmdAdd->setEnabled(false);
}

// Balances InstallKeyboardHook in the constructor; WA_DeleteOnClose makes closing the window lead
// here.
frmMailItem::~frmMailItem() { modWindowEffects::RemoveKeyboardHook(); }

void frmMailItem::SendFileNames(const QStringList& files) {
    m_files = files;
    lvFiles->SetView(int(modGlobals::Registry().AttachmentListFormat()));
    m_namesGiven = true;
    // The folder shown is the one the files lie in (an export writes to its own folder, not
    // the program folder).
    if (!files.isEmpty()) {
        const QString folder = QFileInfo(files.first()).absolutePath();
        bool oneFolder = true;
        // One differing folder makes the flag false for good. Two files in C:\A show C:\A; one in
        // C:\A and one in C:\B leave the box as it was, with the program folder from the
        // constructor.
        for (const QString& f : files) oneFolder = oneFolder && QFileInfo(f).absolutePath() == folder;
        if (oneFolder) cboDirectory->setEditText(QDir::toNativeSeparators(folder));
    }
    cboDirectory->setEnabled(false);
    cmdAdd->setEnabled(false);
    ListFiles();
}

// Static rather than a member, so that it can be read after the window is deleted. One value
// serves the whole program.
bool& frmMailItem::lastSent() {
    static bool sent = false;
    return sent;
}

bool frmMailItem::SendFile() {
    // The window is gone when the modal show returns: the answer is kept apart from it.
    lastSent() = false;
    // Returns after the window has closed. cmdOK_Click sets the flag only after a successful send,
    // so Cancel or the title bar's close button gives false.
    modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return lastSent();
}

void frmMailItem::LoadRecipients() {
    try {
        // Read finishes before the first addItem, so a failure there adds nothing; an address can
        // still be typed.
        for (const modAddressBook::Entry& e : modAddressBook::Read()) cboRecipient->addItem(e.address);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMailItem.LoadRecipients"));
    }
}

void frmMailItem::ListFiles() {
    lvFiles->ListItems().Clear();
    for (const QString& path : m_files) {
        const QFileInfo info(path);
        ListItem* row = lvFiles->ListItems().Add(QString(), info.fileName(), QStringLiteral("File"), QStringLiteral("File"));
        // The row shows just the file name; the full path is kept in the tag for lvFiles_DblClick.
        row->SetTag(path);
        // A file that is missing still gets its row, with size and date left blank.
        if (info.exists()) {
            row->SetSubItem(1, QString::number(info.size()));
            row->SetSubItem(2, vb::ShortDate(info.lastModified().date()), vb::IsoDate(info.lastModified().date()));
        }
    }
    ColumnFit::WidenToFit(lvFiles);
}

void frmMailItem::cboRecipient_Change() {
    const QString text = cboRecipient->currentText();
    // Completing may change the box's text and so fire this handler again; m_completing stops the
    // inner call from completing once more.
    if (modGlobals::Registry().ComboAutoComplete() && !m_completing && !text.isEmpty()) {
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboRecipient, closeFirst);
        m_completing = false;
    }
    // Blank text and the untouched prompt are not addresses, so Add is off for them. The check
    // uses the text as it was before completion.
    cmdAdd->setEnabled(!text.trimmed().isEmpty() && text != kPrompt);
}

void frmMailItem::cmdAdd_Click() {
    const QString text = cboRecipient->currentText();
    if (!modEffects::IsValidEmail(text)) {
        notValid(text);
        cboRecipient->setFocus();
        return;
    }
    try {
        // The address book is written first; if that throws, the box does not offer an address
        // that was not stored.
        modAddressBook::AppendAddress(text.trimmed());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmMailItem.cmdAdd"));
        return;
    }
    cboRecipient->addItem(text);
}

void frmMailItem::cmdOK_Click() {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList recipients;
    // An entry such as "A; B," splits into "A", " B" and an empty part. The space is trimmed and
    // the empty part skipped, which leaves two recipients.
    for (const QString& part : cboRecipient->currentText().split(separators)) {
        const QString address = part.trimmed();
        if (address.isEmpty()) continue;
        // The first bad address ends the whole attempt before anything is sent, so no mail goes to
        // just part of the list.
        if (!modEffects::IsValidEmail(address)) {
            notValid(address);
            cboRecipient->setFocus();
            return;
        }
        recipients << address;
    }
    // Reached when the box is empty or holds just separators and spaces, such as ", ;".
    if (recipients.isEmpty()) {
        notValid(cboRecipient->currentText());
        cboRecipient->setFocus();
        return;
    }
    const QString subject = txtSubject->text() == kSubjectPrompt ? QString() : txtSubject->text();
    clsCommunications mail;
    // On failure the window stays open with its entries, so the user can try again.
    if (!mail.SendEmail(recipients, subject, QString(), m_files)) {
        MsgBox(QStringLiteral("No mail program could be started."), vbInformation, QStringLiteral("Notice"));
        return;
    }
    // Set before closing, as SendFile reads it once the modal call returns.
    lastSent() = true;
    modWindowEffects::CloseForm(this);
}

void frmMailItem::cmdCancel_Click() { modWindowEffects::CloseForm(this); }

void frmMailItem::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }

void frmMailItem::lvFiles_DblClick() {
    ListItem* row = lvFiles->SelectedItem();
    modGlobals::MsgResult =
        MsgBox(QStringLiteral("Warning: Editing of this file may render it unusable. Do you wish to continue?"), vbYesNo,
               QStringLiteral("Continue"));
    // Opens the path from the tag with the desktop's program for it; a Yes with no selected row
    // opens nothing.
    if (modGlobals::MsgResult == vbYes && row) QDesktopServices::openUrl(QUrl::fromLocalFile(row->Tag()));
}
