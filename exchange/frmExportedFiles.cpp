/*
 * Shows the files of one export folder and lets the user open, delete, rename, move or mail the
 * selected one. The methods share m_folder: showFolder sets it and refills the list through
 * RefreshFileList, and the menu handlers join it with the selected row's text to reach the file.
 * Deleting, renaming and moving go through modExporting, and an exception from there is caught in
 * the handler and shown as a message. Rename and move then read the folder again, while delete
 * only takes out its row.
 */
#include "frmExportedFiles.h"
#include "platform/views/columnfit.h"
#include "platform/system/handheld.h"

#include "frmMailItem.h"
#include "modExporting.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/views/imagelist.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr int kListWidth = 440;
}

// Returns the static function by reference, so assigning to the result replaces what the PDA
// button runs, in every window of this class. The default is put in on the first call only.
std::function<QString()>& frmExportedFiles::Installer() {
    static std::function<QString()> run = [] {
        // Created, called and released, as each caller of the installer does.
        std::unique_ptr<Handheld::PdbInstaller> installer(Handheld::CreatePdbInstaller());
        // Without an installer the answer is an empty text. The unique_ptr releases the installer
        // after RunInstaller has given its result.
        return installer ? installer->RunInstaller() : QString();
    };
    return run;
}

frmExportedFiles::frmExportedFiles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExportedFiles"));
    setWindowTitle(QStringLiteral("Exported File List"));
    // The window is destroyed once closed, so a pointer got from Open must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(500, 400);

    lblInstructions = new QLabel(QStringLiteral(" Below is a list of files that you have exported from Pantrova. From "
                                                "here you can delete these files or send them via Email."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("File"), style()->standardIcon(QStyle::SP_FileIcon));
    ilIcons->Add(QStringLiteral("Asc"), style()->standardIcon(QStyle::SP_ArrowUp));
    ilIcons->Add(QStringLiteral("Dsc"), style()->standardIcon(QStyle::SP_ArrowDown));
    lvExportList = new KeyedList(this);
    lvExportList->setObjectName(QStringLiteral("lvExportList"));
    lvExportList->SetSmallIcons(ilIcons);
    lvExportList->SetColumnHeaderIcons(ilIcons);
    cboExportDirectory = new QComboBox(this);
    cboExportDirectory->setObjectName(QStringLiteral("cboExportDirectory"));
    cboExportDirectory->setEditable(true);
    // An editable combo box completes typed text by default, and this turns that off. It has to
    // follow setEditable, which creates the line edit the completer belongs to.
    cboExportDirectory->setCompleter(nullptr);
    cboExportDirectory->setToolTip(QStringLiteral("Current Export Directory"));
    cmdDirectory = new QPushButton(QStringLiteral("..."), this);
    cmdDirectory->setObjectName(QStringLiteral("cmdDirectory"));
    cmdDirectory->setToolTip(QStringLiteral("Click to change directories"));
    cmdPDAExport = new QPushButton(QStringLiteral("&PDA"), this);
    cmdPDAExport->setObjectName(QStringLiteral("cmdPDAExport"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Click to Close Window"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    // Buttons in a dialog are auto-default unless told otherwise, and the focused one would then
    // take the Enter key. With this off, Enter goes to cmdOK, the default button, even while
    // cmdPDAExport has the focus.
    for (QPushButton* b : {cmdDirectory, cmdPDAExport, cmdOK, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    mnuPopup = new QMenu(QStringLiteral("PopupMenu"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // Makes one menu entry, stores it in the member passed by reference and ties it to its
    // handler. The inner lambda copies the member pointer, since the parameter is gone by the time
    // the entry is chosen.
    auto item = [this](QAction*& action, const char* name, const QString& text, void (frmExportedFiles::*slot)()) {
        action = mnuPopup->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    item(mnuOpen, "mnuOpen", QStringLiteral("&Open"), &frmExportedFiles::mnuOpen_Click);
    item(mnuDelete, "mnuDelete", QStringLiteral("&Delete"), &frmExportedFiles::mnuDelete_Click);
    item(mnuRename, "mnuRename", QStringLiteral("&Rename"), &frmExportedFiles::mnuRename_Click);
    item(mnuMoveFile, "mnuMoveFile", QStringLiteral("&Move File"), &frmExportedFiles::mnuMoveFile_Click);
    mnuPopup->addSeparator();
    item(mnuEmailFile, "mnuEmailFile", QStringLiteral("Email File"), &frmExportedFiles::mnuEmailFile_Click);
    mnuPopup->addSeparator();
    item(mnuProperties, "mnuProperties", QStringLiteral("&Properties"), &frmExportedFiles::mnuProperties_Click);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Directory:"), this));
    folderRow->addWidget(cboExportDirectory, 1);
    folderRow->addWidget(cmdDirectory);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPDAExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(new QLabel(QStringLiteral(" File Listing"), this));
    layout->addWidget(lvExportList, 1);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);

    connect(cmdDirectory, &QPushButton::clicked, this, [this] { cmdDirectory_Click(); });
    connect(cmdPDAExport, &QPushButton::clicked, this, [this] { cmdPDAExport_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(lvExportList, &KeyedList::ColumnClick, this, [this](int column) { lvExportList->SortByColumnClick(column, true); });
    // The menu opens on release of the left button, and only when a row is selected. The position
    // is taken as relative to the viewport and must be turned into screen coordinates for popup.
    connect(lvExportList, &KeyedList::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
        if (button == Qt::LeftButton && lvExportList->SelectedItem())
            mnuPopup->popup(lvExportList->viewport()->mapToGlobal(pos));
    });

    // The three widths are 220, 105 and 105, together 430 of the 440.
    lvExportList->ColumnHeaders().Add(QStringLiteral("File"), kListWidth / 2);
    lvExportList->ColumnHeaders().Add(QStringLiteral("Size"), kListWidth * 24 / 100, lvwColumnRight);
    lvExportList->ColumnHeaders().Add(QStringLiteral("Date"), kListWidth * 24 / 100);
    // Comes last because showFolder fills the combo box, the list and its columns, which must all
    // exist by then.
    showFolder(QDir::fromNativeSeparators(modGlobals::Registry().ExportFilePath()));
}

// Each call makes a new window, so several can be open at once, each with its own m_folder.
frmExportedFiles* frmExportedFiles::Open() {
    auto* w = new frmExportedFiles(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

void frmExportedFiles::showFolder(const QString& folder) {
    m_folder = folder;
    // Adds a folder once only: going from A to B and back to A leaves two entries.
    if (cboExportDirectory->findText(folder) < 0) cboExportDirectory->addItem(folder);
    cboExportDirectory->setEditText(folder);
    RefreshFileList();
}

void frmExportedFiles::RefreshFileList() {
    lvExportList->ListItems().Clear();
    for (const modExporting::ExportedFile& f : modExporting::ExportedFiles(m_folder)) {
        // The row's text is the bare file name. selectedPath and the handlers depend on that when
        // they join it with m_folder.
        ListItem* row = lvExportList->ListItems().Add(QString(), f.name, QVariant(), QStringLiteral("File"));
        // Sizes are padded so that they sort as numbers.
        row->SetSubItem(1, QString::number(f.size), QStringLiteral("%1").arg(f.size, 15, 10, QLatin1Char(' ')));
        // The last argument is again a text for sorting. Padded sizes keep 900 before 12000, which
        // plain text would reverse; a date written year first sorts by time in the same way.
        row->SetSubItem(2, vb::ShortDate(f.modified.date()), vb::IsoDateTime(f.modified));
        row->SetTag(f.kind);
    }
    ColumnFit::WidenToFit(lvExportList);
}

// Gives an empty text when no row is selected, which callers must test for. The path is only put
// together, without a check that the file still exists.
QString frmExportedFiles::selectedPath() const {
    ListItem* row = lvExportList->SelectedItem();
    return row ? QDir(m_folder).filePath(row->Text()) : QString();
}

void frmExportedFiles::cmdDirectory_Click() {
    const QString before = m_folder;
    const QString picked = FileDialog::GetExistingDirectory(this, QStringLiteral("Select the Export Directory"), m_folder);
    // A cancelled dialog gives an empty text, so the question is skipped and the earlier folder is
    // shown again. A picked folder is shown once confirmed, and a refusal also returns to the
    // earlier one. Each way ends in showFolder, which resets the edit text and rereads the files.
    if (picked.isEmpty() || modExporting::ConfirmAddDirectory(picked))
        showFolder(picked.isEmpty() ? before : picked);
    else
        showFolder(before);
}

void frmExportedFiles::mnuOpen_Click() {
    const QString path = selectedPath();
    // fromLocalFile escapes the path, so a name such as "Soup #2.txt" is not cut at the "#".
    if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void frmExportedFiles::mnuDelete_Click() {
    ListItem* row = lvExportList->SelectedItem();
    if (!row) return;
    // The second button, No, is the default, so pressing Enter at once deletes nothing.
    modGlobals::MsgResult = MsgBox(QStringLiteral("Are you certain that you want to delete ") +
                                       QDir::toNativeSeparators(QDir(m_folder).filePath(row->Text())) + QStringLiteral("."),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm"));
    if (modGlobals::MsgResult != vbYes) return;
    try {
        modExporting::DeleteFile(m_folder, row->Text());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmExportedFiles.mnuDelete"));
        return;
    }
    // Reached only when DeleteFile did not throw, so a file that could not be deleted keeps its
    // row.
    lvExportList->ListItems().Remove(row);
}

void frmExportedFiles::mnuRename_Click() {
    ListItem* row = lvExportList->SelectedItem();
    if (!row) return;
    const QString name = InputBox(QStringLiteral("Enter the new name of ") + row->Text() + QStringLiteral(":"),
                                  QStringLiteral("Rename"), row->Text());
    // The box starts with the present name, so confirming it unchanged ends here, as an empty name
    // does.
    if (name.isEmpty() || name == row->Text()) return;
    try {
        modExporting::RenameFile(m_folder, row->Text(), name);
    } catch (const std::exception& e) {
        MsgBox(QString::fromStdString(e.what()) + QStringLiteral("."), vbExclamation, QStringLiteral("Rename"));
        return;
    }
    // Reading the folder again brings in the new name along with the size and date now on disk.
    RefreshFileList();
}

void frmExportedFiles::mnuMoveFile_Click() {
    ListItem* row = lvExportList->SelectedItem();
    if (!row) return;
    const QString target = FileDialog::GetExistingDirectory(this, QStringLiteral("Move File To"), m_folder);
    if (target.isEmpty()) return;
    try {
        modExporting::MoveFile(m_folder, row->Text(), target);
    } catch (const std::exception& e) {
        MsgBox(QString::fromStdString(e.what()) + QStringLiteral("."), vbExclamation, QStringLiteral("Move File"));
        return;
    }
    // The window stays on the old folder and does not follow the file to its target.
    RefreshFileList();
}

void frmExportedFiles::mnuEmailFile_Click() {
    const QString path = selectedPath();
    if (path.isEmpty()) return;
    frmMailItem* mail = frmMailItem::Instance();
    // The mail window is given its list, here a single path, before SendFile is called.
    mail->SendFileNames({path});
    mail->SendFile();
}

void frmExportedFiles::mnuProperties_Click() {
    const QString path = selectedPath();
    if (path.isEmpty()) return;
    // Size and date are read from disk at this moment, so they can differ from the row if the file
    // changed after listing.
    const QFileInfo info(path);
    MsgBox(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + QString::number(info.size()) +
               QStringLiteral(" bytes\r\n") + vb::ShortDate(info.lastModified().date()) + QLatin1Char(' ') +
               info.lastModified().time().toString(QStringLiteral("HH:mm")),
           vbInformation, QStringLiteral("Properties"));
}

// The first parentheses fetch the function and the second run it; the returned text is dropped. A
// replacement must be callable, as an empty std::function throws here.
void frmExportedFiles::cmdPDAExport_Click() { Installer()(); }

void frmExportedFiles::cmdOK_Click() { modWindowEffects::CloseForm(this); }

void frmExportedFiles::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
