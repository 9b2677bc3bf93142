/*
 * Runs the modal window that stores a new guest and hands the saved name back to its opener.
 * AddNewGuest empties a shared static text, opens the form and returns that text, which
 * cmdOK_Click fills after a successful write. Typing in either box re-evaluates the OK button, and
 * the address is checked both when its box loses the focus and again on OK. The comment box
 * borrows its toolbar, file dialog and file loading from frmComment, with m_edit doing the
 * clipboard and undo work.
 */
#include "frmAddGuest.h"

#include "clsGuest.h"
#include "core/modVerify.h"
#include "frmComment.h"
#include "core/modEffects.h"
#include "core/modMainWindow.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/input/validate.h"
#include "platform/input/selectall.h"
#include "ui/frmCheck.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

frmAddGuest::frmAddGuest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddGuest"));
    setWindowTitle(QStringLiteral("Add Guest"));
    // The form deletes itself once closed, so its answer has to live outside the object, in
    // result().
    setAttribute(Qt::WA_DeleteOnClose);

    txtGuestName = new QLineEdit(QString::fromLatin1(Placeholder), this);
    txtGuestName->setObjectName(QStringLiteral("txtGuestName"));
    txtGuestEmail = new QLineEdit(QString::fromLatin1(Placeholder), this);
    SelectAll::ReplaceOnTyping(txtGuestName);
    SelectAll::ReplaceOnTyping(txtGuestEmail);
    txtGuestEmail->setObjectName(QStringLiteral("txtGuestEmail"));
    tbMain = frmComment::MakeEditToolbar(this);
    txtComments = new QPlainTextEdit(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    // Tab moves the focus on, as in every other box: comments are plain lines.
    txtComments->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without auto-default, Enter while Cancel has the focus goes to the default button, OK,
    // rather than cancelling.
    cmdCancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Guest Name:"), this), 0, 0);
    layout->addWidget(txtGuestName, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Email:"), this), 1, 0);
    layout->addWidget(txtGuestEmail, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Comments:"), this), 2, 0, 1, 2);
    layout->addWidget(tbMain, 3, 0, 1, 2);
    layout->addWidget(txtComments, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 5, 0, 1, 2);
    resize(400, 330);

    // m_edit has to know its box before UpdateEditButtons, at the end of the constructor, asks it
    // what is possible.
    m_edit.TextBox(txtComments);
    txtGuestName->installEventFilter(this);
    txtGuestEmail->installEventFilter(this);
    Validation::Install(txtGuestEmail, [this] { return txtGuestEmail_Validate(); });
    // OK follows what is typed in either box, not only the address's check as the focus leaves.
    connect(txtGuestName, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(txtGuestEmail, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(tbMain, &QToolBar::actionTriggered, this, [this](QAction* a) { tbMain_ButtonClick(a->objectName()); });
    UpdateEditButtons();
}

QString& frmAddGuest::result() {
    static QString text;
    return text;
}

QString frmAddGuest::AddNewGuest() {
    // Cleared before opening, so closing the window by its frame gives "" and not the name from an
    // earlier use.
    result().clear();
    modWindowEffects::OpenForm(new frmAddGuest(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return result();
}

// The name must be really typed, but the address box need only be non-blank, and its placeholder
// counts. With the name "Ann" and the address still "<Enter>", OK is enabled and the guest is
// saved without an address; erasing the address box disables OK.
void frmAddGuest::UpdateOK() {
    const QString name = modVerify::TypedName(txtGuestName->text());
    cmdOK->setEnabled(!txtGuestEmail->text().trimmed().isEmpty() && !name.isEmpty() &&
                      name != QLatin1String(Placeholder));
}

bool frmAddGuest::txtGuestEmail_Validate() {
    const QString address = txtGuestEmail->text();
    // A blank box and the untouched placeholder pass without a message, so the user can leave the
    // box before typing an address.
    if (!address.trimmed().isEmpty() && address != QLatin1String(Placeholder) && !modEffects::IsValidEmail(address)) {
        MsgBox(QStringLiteral("This does not appear to be a valid Email address, please re-enter."), vbInformation,
               QStringLiteral("In-Valid Email"));
        return false;
    }
    UpdateOK();
    return true;
}

void frmAddGuest::cmdOK_Click() {
    // Enter on OK does not move the focus: the address gets the same check here.
    if (!Validation::Run(txtGuestEmail)) return;
    // The button state is worked out afresh and then tested, so the rules in UpdateOK also hold
    // for the save itself.
    UpdateOK();
    if (!cmdOK->isEnabled()) return;
    clsGuest guest;
    // The placeholder is a prompt and not data, so it is turned into an empty address before it
    // reaches the record.
    guest.setGuestEmail(txtGuestEmail->text() == QLatin1String(Placeholder) ? QString() : txtGuestEmail->text());
    guest.setGuestName(modVerify::TypedName(txtGuestName->text()));
    guest.setGuestComment(txtComments->toPlainText());
    // When the write fails the window stays open with the entries intact, and result() stays
    // empty.
    if (!guest.WriteNew()) return;
    result() = modVerify::TypedName(txtGuestName->text());
    close();
}

void frmAddGuest::cmdCancel_Click() {
    result().clear();
    close();
}

void frmAddGuest::UpdateEditButtons() {
    // Actions are found by object name, which MakeEditToolbar sets to the key; a key without an
    // action is skipped.
    const auto set = [this](const char* key, bool on) {
        if (QAction* a = tbMain->findChild<QAction*>(QString::fromLatin1(key))) a->setEnabled(on);
    };
    set("Cut", m_edit.CanCut());
    set("Copy", m_edit.CanCopy());
    set("Paste", m_edit.CanPaste());
    set("Undo", m_edit.CanUndo());
}

// The key is the object name of the triggered action, so these strings must match the keys in
// frmComment::MakeEditToolbar.
void frmAddGuest::tbMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Cut")) m_edit.Cut();
    else if (key == QLatin1String("Copy")) m_edit.Copy();
    else if (key == QLatin1String("Paste")) m_edit.Paste();
    else if (key == QLatin1String("Undo")) m_edit.Undo();
    else if (key == QLatin1String("Spell")) frmCheck::Shared().SpellCheck(txtComments);
    else if (key == QLatin1String("Help")) modHelp::ShowHelpTopic(0, this);
    else if (key == QLatin1String("Open")) {
        const QString path = frmComment::AskCommentFile(this);
        // A cancelled dialog gives an empty path, which does not exist as a file, so the box keeps
        // its text.
        if (QFileInfo::exists(path))
            frmComment::LoadCommentInto(txtComments, path, QStringLiteral("frmAddGuest.tbMain_ButtonClick"));
    }
}

bool frmAddGuest::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == txtGuestName || watched == txtGuestEmail)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Selecting is put off until the event loop runs again, because the mouse press that gave
        // the focus would otherwise place the cursor and drop the selection. With the box as
        // context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is passed on, so the box still gets its normal focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmAddGuest::changeEvent(QEvent* event) {
    // This event comes on gaining and on losing activation; the test keeps the gain. The clipboard
    // may have changed in another program meanwhile, which affects Paste.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateEditButtons();
    QDialog::changeEvent(event);
}
