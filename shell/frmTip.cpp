/*
 * Shows one tip drawn at random from a list that the whole program shares in modGlobals::TipList.
 * Open builds the window and runs Form_Load, which decides whether to show it at all, seeds the
 * generator and loads the tips file. LoadTips checks the file, appends its lines to the list and
 * draws through NextTip, which picks a number and lets DisplayCurrentTip write the text; an import
 * takes the same path. The check box writes its setting as soon as it is toggled.
 */
#include "frmTip.h"

#include "frmMain.h"
#include "core/modGlobals.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"
#include "options/frmMyTip.h"
#include "platform/files/textfile.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString TipsFileName = QStringLiteral("TIPOFDAY.TXT");
const QString ShowAtStartup = QStringLiteral("Show Tips at Startup");

// Larger than any list of tips a user writes: such a file is damaged.
constexpr qint64 MaxTipsFileBytes = 1024 * 1024;

}  // namespace

QString frmTip::NotFoundText() {
    return QStringLiteral("That the ") + TipsFileName + QStringLiteral(" file was not found? ") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Create a text file named ") + TipsFileName +
           QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}

QString frmTip::TipsFile() {
    // The tip editor writes "TIPOFDAY.txt" and this window reads "TIPOFDAY.TXT": one file.
    const QDir folder(ProgramFolder());
    // The names are compared here instead of asking for one fixed spelling, because a
    // case-sensitive file system would miss the others. Where several spellings exist side by
    // side, the first one listed wins.
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare(TipsFileName, Qt::CaseInsensitive) == 0) return folder.filePath(name);
    // No such file was listed, so this path normally names nothing; LoadTips then returns false
    // and Form_Load shows NotFoundText.
    return folder.filePath(TipsFileName);
}

QStringList frmTip::ReadTipLines(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    const QString text = TextFile::Decode(bytes);
    // The pair \r\n stands first in the pattern so that it counts as one line end, not two.
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped below, leaving two
    // tips. Only that last piece goes: a blank line between tips stays in the list as an empty
    // entry.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line end closes a line; it does not open another one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

frmTip::frmTip(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraTip"));
    panel->setFrameShape(QFrame::StyledPanel);
    // A child widget paints its own Window colour only with auto-fill on; without it the white set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("imgTip"));
    picture->setPixmap(modIcons::Picture(QStringLiteral("TipODay")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture->setFixedWidth(56);
    picture->setContentsMargins(0, 12, 0, 0);
    picture->setAutoFillBackground(true);
    QPalette side = picture->palette();
    side.setColor(QPalette::Window, QColor(0xd3, 0xd7, 0xcf));
    picture->setPalette(side);

    auto* heading = new QLabel(QStringLiteral("Did you know..."), panel);
    heading->setObjectName(QStringLiteral("lblDidYouKnow"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    lblTipText = new QLabel(panel);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumSize(300, 120);
    // Tips come from a text file, so angle brackets in them are shown as typed and not read as
    // rich text.
    lblTipText->setTextFormat(Qt::PlainText);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(12, 12, 12, 12);
    text->addWidget(heading);
    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    text->addWidget(rule);
    text->addWidget(lblTipText, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(picture);
    panelLayout->addLayout(text, 1);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdAddTip = new QPushButton(QStringLiteral("&Add Tip"), this);
    cmdAddTip->setObjectName(QStringLiteral("cmdAddTip"));
    cmdImport = new QPushButton(QStringLiteral("&Import"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdOK, cmdNextTip, cmdAddTip, cmdImport}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(panel, 1);
    top->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(chkLoadTipsAtStartup);

    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::NextTip);
    connect(cmdAddTip, &QPushButton::clicked, this, &frmTip::cmdAddTip_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmTip::cmdImport_Click);
    // Connected while the box is still unchecked, so the setChecked(true) in Form_Load also stores
    // "1" through this handler.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, [](bool on) {
        SettingsStore::setValue(QStringLiteral("Settings"), ShowAtStartup, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    resize(520, 300);
}

// The returned pointer is good only until the window closes, since closing deletes it. A window
// whose load step refuses has not been shown yet and is deleted directly.
frmTip* frmTip::Open(QWidget* owner) {
    auto* tip = new frmTip(owner ? owner : frmMain::Instance());
    tip->setAttribute(Qt::WA_DeleteOnClose);
    if (!tip->Form_Load()) {
        delete tip;
        return nullptr;
    }
    modWindowEffects::OpenForm(tip, modWindowEffects::FormShow::Modeless, owner);
    return tip;
}

bool frmTip::Form_Load() {
    int show = 1;
    try {
        show = vb::CLng(SettingsStore::value(QStringLiteral("Settings"), ShowAtStartup).value_or(QStringLiteral("1")));
    } catch (const std::exception&) {
        // Text that is not a number shows the tips, as the value's absence does.
        show = 1;
    }
    frmMain* main = frmMain::Instance();
    // A missing or hidden main window is taken to mean start-up. Once it is visible the user asked
    // for the tips, and a stored 0 no longer keeps them away.
    const bool startUp = !main || !main->isVisible();
    // This return must come before the check box is touched, or the stored 0 would be overwritten
    // with "1" at each start.
    if (startUp && show == 0) return false;

    // Switching the box on stores "1": opening the tips from the menu turns them on again.
    if (chkLoadTipsAtStartup->isChecked())
        SettingsStore::setValue(QStringLiteral("Settings"), ShowAtStartup, QStringLiteral("1"));
    else
        chkLoadTipsAtStartup->setChecked(true);

    // Reseeds from the clock, so a fixed seed given through Seed has to be set after the load step
    // to make later draws repeatable.
    m_random.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    if (!LoadTips(TipsFile())) lblTipText->setText(NotFoundText());
    return true;
}

bool frmTip::LoadTips(const QString& fileName) {
    // Every check comes before the list is changed: a file that is refused leaves both the list
    // and the shown tip as they were. The size is tested before reading, so a huge file is not
    // pulled into memory.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    // A file far larger than any list of tips, an empty one or a binary one is damaged: it is
    // taken as missing, so the user is told how to make one.
    if (QFileInfo(fileName).size() > MaxTipsFileBytes) return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    file.close();
    if (!TextFile::LooksLikeText(bytes)) return false;
    // Appended, not replaced: imported tips join those already loaded, and the next draw is made
    // from all of them.
    modGlobals::TipList.append(ReadTipLines(bytes));
    NextTip();
    return true;
}

void frmTip::NextTip() {
    const double r = m_random.generateDouble();
    // generateDouble gives at least 0 and less than 1, so the result runs from 1 to the list size.
    // With 10 tips, 0.37 gives 3.7, cut to 3, and tip 4. An empty list gives 1, which
    // DisplayCurrentTip ignores.
    m_current = static_cast<int>(r * double(modGlobals::TipList.size())) + 1;
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
    if (modGlobals::TipList.isEmpty()) return;
    // m_current counts from 1 and the list from 0, hence the range test and the subtraction.
    if (m_current >= 1 && m_current <= modGlobals::TipList.size()) lblTipText->setText(modGlobals::TipList.at(m_current - 1));
}

void frmTip::ImportFrom(const QString& fileName) {
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) LoadTips(fileName);
}

void frmTip::cmdImport_Click() {
    QFileDialog dialog(this, QStringLiteral("Tip O'day Files"), ProgramFolder(),
                       QStringLiteral("Tip File (TIPOFDAY.txt TIPOFDAY.TXT tipofday.txt)"));
    dialog.setObjectName(QStringLiteral("cdlFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        ImportFrom(dialog.selectedFiles().first());
    } catch (...) {
        // An import that fails ends quietly.
    }
}

void frmTip::cmdAddTip_Click() {
    // Owned by this window, so the editor goes when it is closed or when the tip window is
    // deleted, whichever comes first.
    auto* editor = new frmMyTip(this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    modWindowEffects::OpenForm(editor, modWindowEffects::FormShow::Modeless, this);
}

void frmTip::cmdOK_Click() { modWindowEffects::CloseForm(this); }
