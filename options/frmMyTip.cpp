/*
 * Takes a tip from the user and stores it in two places: first at the end of the tips file, then
 * in modGlobals::TipList for the running program. The toolbar acts on the text box through one
 * shared ClsEditText, and its actions carry their key as object name, which is how Button() finds
 * them. Changes of text or selection refresh the edit buttons, and a change of text also refreshes
 * OK. A failed write leaves the window open, and Cancel asks before it drops typed text.
 */
#include "frmMyTip.h"

#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/input/toolbarkeys.h"
#include "core/modGlobals.h"
#include "ui/ClsEditText.h"
#include "ui/frmCheck.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

QString frmMyTip::TipsFile() {
    // The folder is listed and the names compared without regard to case, because on a
    // case-sensitive file system asking for TIPOFDAY.txt directly would miss a file called
    // TipOfDay.txt. The name as found on disk is returned, so reading and appending reach the same
    // file.
    const QDir folder(ProgramFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare(QLatin1String("TIPOFDAY.txt"), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    return folder.filePath(QStringLiteral("TIPOFDAY.txt"));
}

bool frmMyTip::AppendTip(const QString& tip, QString* why) { return TextFile::AppendLine(TipsFile(), tip, why); }

frmMyTip::frmMyTip(QWidget* parent) : QDialog(parent), m_edit(std::make_unique<ClsEditText>()) {
    setObjectName(QStringLiteral("frmMyTip"));
    setWindowTitle(QStringLiteral("My Tip"));

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(16, 16));
    for (const char* key : {"Cut", "Copy", "Paste", "Undo", "Open", "Spell", "Help"}) {
        // Pictures whose name differs from the button's key: "Open" shows the picture "Import". A
        // key without an entry, such as "Cut", falls back to itself.
        static const QHash<QString, QString> pictures = {{"Open", "Import"}, {"Spell", "SpellCheck"}};
        const QString k = QLatin1String(key);
        QAction* action = tbMain->addAction(modIcons::Picture(pictures.value(k, k)), k);
        action->setObjectName(k);
        // The key is captured by value, since k ends with this pass of the loop while the action
        // lives on.
        connect(action, &QAction::triggered, this, [this, k] { tbMain_ButtonClick(k); });
    }
    ToolbarKeys::Give(tbMain, {{"Cut", "Ctrl+X"}, {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"}, {"Undo", "Ctrl+Z"},
                               {"Open", "Ctrl+O"}, {"Spell", "F7"}, {"Help", "F1"}});

    auto* instructions = new QLabel(
        QStringLiteral("Discovered some way of doing something in Pantrova and would like to save that to be reminded "
                       "about it later? Just enter it below and it will be added to 'Tip of the Day' database."),
        this);
    instructions->setWordWrap(true);
    txtMyTip = new QPlainTextEdit(this);
    txtMyTip->setObjectName(QStringLiteral("txtMyTip"));
    // Tab moves the focus on, as in every other box: a tip is one line of the tips file.
    txtMyTip->setTabChangesFocus(true);
    m_edit->TextBox(txtMyTip);

    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    cmdClear = button("cmdClear", QStringLiteral("C&lear"), QStringLiteral("Click to clear the text box"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"),
                       QStringLiteral("Click if you do not want to add the tip to the file."));
    cmdOK = button("cmdOK", QStringLiteral("&OK"), QStringLiteral("Click to add this tip"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QString());
    connect(cmdClear, &QPushButton::clicked, txtMyTip, &QPlainTextEdit::clear);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    connect(txtMyTip, &QPlainTextEdit::textChanged, this, [this] {
        // cmdOK_Click does not test for an empty tip itself; the disabled button keeps an empty
        // line out of the file.
        cmdOK->setEnabled(!txtMyTip->toPlainText().isEmpty());
        enableEditButtons();
    });
    connect(txtMyTip, &QPlainTextEdit::selectionChanged, this, [this] { enableEditButtons(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbMain);
    layout->addWidget(instructions);
    layout->addWidget(txtMyTip, 1);
    layout->addLayout(buttons);
    resize(440, 280);
    // No signal has fired yet, so the first state of the edit buttons is set by hand.
    enableEditButtons();
}

frmMyTip::~frmMyTip() = default;

QAction* frmMyTip::Button(const QString& key) const {
    for (QAction* a : tbMain->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void frmMyTip::enableEditButtons() {
    Button(QStringLiteral("Cut"))->setEnabled(m_edit->CanCut());
    Button(QStringLiteral("Copy"))->setEnabled(m_edit->CanCopy());
    Button(QStringLiteral("Paste"))->setEnabled(m_edit->CanPaste());
    Button(QStringLiteral("Undo"))->setEnabled(m_edit->CanUndo());
}

void frmMyTip::cmdOK_Click() {
    const QString tip = txtMyTip->toPlainText();
    QString why;
    // The file comes before the list: when the write fails, TipList is untouched and the session
    // shows no tip that would be gone at the next start.
    if (!AppendTip(tip, &why)) {
        MsgBox(QStringLiteral("The tip could not be added: ") + QDir::toNativeSeparators(TipsFile()) +
                   QStringLiteral(" cannot be written (") + why + QStringLiteral(")."),
               vbExclamation, QStringLiteral("My Tip"));
        return;  // the tip stays in the box
    }
    modGlobals::TipList.append(tip);
    close();
}

void frmMyTip::cmdCancel_Click() {
    if (!txtMyTip->toPlainText().isEmpty()) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("This tip has not been saved, Do you want to exit?"), vbYesNo, QStringLiteral("Exit"));
        // An answer other than Yes keeps the window and its text. An empty box closes without the
        // question.
        if (modGlobals::MsgResult != vbYes) return;
    }
    modWindowEffects::CloseForm(this);
}

void frmMyTip::tbMain_ButtonClick(const QString& key) {
    if (key == QLatin1String("Cut")) m_edit->Cut();
    else if (key == QLatin1String("Copy")) m_edit->Copy();
    else if (key == QLatin1String("Paste")) m_edit->Paste();
    else if (key == QLatin1String("Undo")) m_edit->Undo();
    else if (key == QLatin1String("Spell")) frmCheck::Shared().SpellCheck(txtMyTip);
    else if (key == QLatin1String("Help")) modHelp::ShowHelpTopic(0, this);
    else if (key == QLatin1String("Open"))
        // The chosen hints file is not read: no hints format is defined.
        FileDialog::GetOpenFileName(this, QStringLiteral("Import Hints"), ProgramFolder(),
                                    QStringLiteral("Hints Files (*.hts)"));
    // Copy changes neither the text nor the selection, so the signals of the box would not refresh
    // the buttons after it.
    enableEditButtons();
}
