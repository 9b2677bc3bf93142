/*
 * Shows a modal comment editor and returns its text, and supplies the toolbar and file import that
 * other comment boxes reuse. GetComments opens the form; OK copies the box into a shared static
 * text, Cancel empties it, and GetComments returns it once the window has closed. Changes of text
 * or selection, and toolbar clicks, refresh the edit buttons from what m_edit reports. The static
 * helpers take the box or parent as an argument and touch no form state, so another window can
 * call them without a frmComment.
 */
#include "frmComment.h"

#include "platform/files/filedialog.h"

#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/input/toolbarkeys.h"
#include "ui/frmCheck.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frmComment::frmComment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmComment"));
    setWindowTitle(QStringLiteral("Comments"));
    // Closing destroys the form along with its text box, which is why OK copies the text to
    // result() before calling close().
    setAttribute(Qt::WA_DeleteOnClose);

    tbMain = MakeEditToolbar(this);
    txtComments = new QPlainTextEdit(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    // Tab moves the focus on, as in every other box: comments are plain lines.
    txtComments->setTabChangesFocus(true);
    txtComments->setToolTip(QStringLiteral("Enter your comments"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to add this tip"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click if you do not want to add the tip to the file."));
    cmdClear = new QPushButton(QStringLiteral("C&lear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(QStringLiteral("Click to clear the text box"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Keeps Enter with OK: an auto-default button would become the default while it has the focus,
    // and Enter would then press Clear or Cancel.
    for (QPushButton* b : {cmdCancel, cmdClear, cmdHelp}) b->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(tbMain, &QToolBar::actionTriggered, this, [this](QAction* a) { tbMain_ButtonClick(a->objectName()); });
    connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
        // The text is not trimmed, so a single space is enough to enable OK, while clearing the
        // box disables it again.
        cmdOK->setEnabled(!txtComments->toPlainText().isEmpty());
        UpdateEditButtons();
    });
    // Selecting does not change the text, so textChanged would miss it, yet Cut and Copy depend on
    // the selection.
    connect(txtComments, &QPlainTextEdit::selectionChanged, this, [this] { UpdateEditButtons(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbMain);
    layout->addWidget(txtComments, 1);
    auto* picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdClear);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addWidget(picButtons);
    resize(420, 300);

    // The box is handed over before the first refresh, which asks m_edit about it. The signals
    // connected above use m_edit too, so text put into the box earlier would reach it unbound.
    m_edit.TextBox(txtComments);
    UpdateEditButtons();
}

// Builds the bar without connecting it; the window that owns it connects actionTriggered and acts
// on the action's object name. The parent owns the bar, and the bar its actions.
QToolBar* frmComment::MakeEditToolbar(QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("tbMain"));
    for (const char* key : {"Open", "Cut", "Copy", "Paste", "Undo", "Redo", "Spell", "Help"}) {
        const QString k = QString::fromLatin1(key);
        // Two keys have a picture of another name; the others use the key itself, so "Cut" shows
        // the picture "Cut".
        const QString picture = k == QLatin1String("Open")    ? QStringLiteral("OpenCookbook")
                                : k == QLatin1String("Spell") ? QStringLiteral("SpellCheck")
                                                              : k;
        QAction* a = bar->addAction(modIcons::Picture(picture), k);
        // The object name is the contract with both windows: their click handlers compare it and
        // their UpdateEditButtons look actions up by it. Renaming a key here means changing it
        // there too.
        a->setObjectName(k);
        a->setToolTip(k == QLatin1String("Open")    ? QStringLiteral("Import Tips File")
                      : k == QLatin1String("Spell") ? QStringLiteral("Spell Check")
                                                    : k);
    }
    ToolbarKeys::Give(bar, {{"Open", "Ctrl+O"}, {"Cut", "Ctrl+X"},        {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"},
                            {"Undo", "Ctrl+Z"}, {"Redo", "Ctrl+Shift+Z"}, {"Spell", "F7"},    {"Help", "F1"}});
    return bar;
}

// One text shared by all openings of the form, living on after the form is deleted. It is not
// reset when the window opens.
QString& frmComment::result() {
    static QString text;
    return text;
}

QString frmComment::GetComments() {
    try {
        modWindowEffects::OpenForm(new frmComment(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                                   modMainWindow::Window());
        return result();
    } catch (const std::exception& e) {
        // A failure while opening is reported here and gives the caller "", the same answer as
        // Cancel.
        ErrorReport::Show(e, QStringLiteral("frmComment.GetComment"));
        return QString();
    }
}

void frmComment::UpdateEditButtons() {
    const auto set = [this](const char* key, bool on) {
        if (QAction* a = tbMain->findChild<QAction*>(QString::fromLatin1(key))) a->setEnabled(on);
    };
    set("Cut", m_edit.CanCut());
    set("Copy", m_edit.CanCopy());
    set("Paste", m_edit.CanPaste());
    set("Undo", m_edit.CanUndo());
}

// The box is written as the last step, after both the open and the read have been checked, so a
// failure leaves the user's text alone. The label names the calling member in the error report.
bool frmComment::LoadCommentInto(QPlainTextEdit* box, const QString& path, const QString& label) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorReport::Show(file.errorString(), label);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll can return part of a file when reading breaks off, with no sign of it in the bytes,
    // so the error state is asked before they are used.
    if (file.error() != QFileDevice::NoError) {
        ErrorReport::Show(file.errorString(), label);
        return false;
    }
    box->setPlainText(TextFile::Decode(bytes));
    return true;
}

QString frmComment::AskCommentFile(QWidget* owner) {
    return FileDialog::GetOpenFileName(owner, QStringLiteral("Open File"), ProgramFolder(),
                                       QStringLiteral("Text Files (*.txt)"));
}

// Buttons are refreshed whether or not loading worked; a loaded text replaces the old one and with
// it what can be selected or undone.
bool frmComment::LoadComment(const QString& path) {
    const bool ok = LoadCommentInto(txtComments, path, QStringLiteral("frmComment.LoadComment"));
    UpdateEditButtons();
    return ok;
}

void frmComment::tbMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Cut")) m_edit.Cut();
    else if (key == QLatin1String("Copy")) m_edit.Copy();
    else if (key == QLatin1String("Paste")) m_edit.Paste();
    else if (key == QLatin1String("Undo")) m_edit.Undo();
    else if (key == QLatin1String("Spell")) frmCheck::Shared().SpellCheck(txtComments);
    else if (key == QLatin1String("Help")) modHelp::ShowHelpTopic(0, this);
    else if (key == QLatin1String("Open")) {
        const QString path = frmComment::AskCommentFile(this);
        // An empty path from a cancelled dialog fails this test, so cancelling neither changes the
        // box nor shows an error.
        if (QFileInfo::exists(path)) LoadComment(path);
    }
    // Copy changes neither text nor selection, so no signal of the box would refresh the buttons,
    // though Paste may have become possible.
    UpdateEditButtons();
}

// The text is passed on as typed, with its spaces and line breaks. OK is disabled while the box is
// empty, so the button does not deliver an empty comment.
void frmComment::cmdOK_Click() {
    result() = txtComments->toPlainText();
    close();
}

void frmComment::cmdCancel_Click() {
    // Emptied explicitly because the static text may still hold the comment of an earlier opening.
    result().clear();
    close();
}

void frmComment::cmdClear_Click() {
    // The answer goes into the global MsgResult, replacing the one left by an earlier question.
    modGlobals::MsgResult = MsgBox(QStringLiteral("Do you wish to clear the Comments?"), vbYesNo + vbQuestion,
                                   QStringLiteral("Clear"));
    if (modGlobals::MsgResult == vbYes) {
        // Clearing fires textChanged, which disables OK and refreshes the edit buttons. The window
        // stays open and result() is untouched, so the user can go on typing.
        txtComments->clear();
        txtComments->setFocus();
    }
}
