/*
 * Runs a modeless dialog that picks a saved shopping list and a printer, then previews the list or
 * exports it as HTML. ShowWindow keeps at most one window in g_open, and the constructor builds
 * the controls and fills the printer and list boxes before the window is shown. The export path is
 * held apart from the window, so it outlasts a closed dialog and can be set from outside through
 * SetPrintFile. Printing reads the boxes at the moment of the click, and with the preview box
 * ticked the export path isn't consulted.
 */
#include "frmShoppingListGenerate.h"

#include "clsShopList.h"
#include "rptStandard.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/reports/report.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// A QPointer turns null by itself when its window is deleted, so no code here has to reset it, and
// a closed dialog can't leave a dangling pointer behind.
QPointer<frmShoppingListGenerate> g_open;
// The static is built on the first call and lives until the program ends. PrintFile, SetPrintFile,
// choosePrintFile and cmdPrint_Click all share this one string; empty means no file has been
// chosen.
QString& printFile() {
    static QString file;
    return file;
}
// Shown as placeholder text and not added as an item, so it can't be picked and handed to the
// report as a printer name.
const QString kSelectPrinter = QStringLiteral("- Select a Printer -");
}  // namespace

QString frmShoppingListGenerate::PrintFile() { return printFile(); }
// Stores the path without the over-write question. A path set here makes cmdPrint_Click skip the
// file dialog, and an empty one makes it ask again.
void frmShoppingListGenerate::SetPrintFile(const QString& file) { printFile() = file; }

frmShoppingListGenerate::frmShoppingListGenerate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListGenerate"));
    setWindowTitle(QStringLiteral("Generate List"));
    // Closing deletes the window, which clears g_open; the next ShowWindow then builds a new one
    // that reads the printers and list names afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    auto wrapped = [](QLabel* label) {
        label->setWordWrap(true);
        return label;
    };
    Frame3 = new QGroupBox(QStringLiteral("Select List"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Label1 = wrapped(new QLabel(QStringLiteral("Select the list from below that you wish to print."), Frame3));
    Label1->setObjectName(QStringLiteral("Label1"));
    cboShoppingLists = new QComboBox(Frame3);
    cboShoppingLists->setObjectName(QStringLiteral("cboShoppingLists"));
    auto* listLayout = new QVBoxLayout(Frame3);
    listLayout->addWidget(Label1);
    listLayout->addWidget(cboShoppingLists);

    frPrinter = new QGroupBox(QStringLiteral("Select Printer"), this);
    frPrinter->setObjectName(QStringLiteral("frPrinter"));
    cboPrinter = new QComboBox(frPrinter);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    chkPreview = new QCheckBox(QStringLiteral("Preview List before Printing."), frPrinter);
    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    chkPreview->setChecked(true);
    auto* printerLayout = new QVBoxLayout(frPrinter);
    printerLayout->addWidget(cboPrinter);
    printerLayout->addWidget(chkPreview);

    Frame1 = new QGroupBox(QStringLiteral("Select Style"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = wrapped(new QLabel(QStringLiteral("Check to box below if you would like the Shopping List to be printed to a "
                                               "file instead of being printed out on the printer"),
                                Frame1));
    Label2->setObjectName(QStringLiteral("Label2"));
    chkPrintToFile = new QCheckBox(QStringLiteral("Print Shopping List to a file"), Frame1);
    chkPrintToFile->setObjectName(QStringLiteral("chkPrintToFile"));
    optStandardPrint = new QRadioButton(QStringLiteral("Standard Style"), Frame1);
    optStandardPrint->setObjectName(QStringLiteral("optStandardPrint"));
    optStandardPrint->setChecked(true);
    lblStandard = wrapped(new QLabel(QStringLiteral("Printing the list in this format generates a list that is not sorted "
                                                    "by item category. This format is best suited for short lists."),
                                     Frame1));
    lblStandard->setObjectName(QStringLiteral("lblStandard"));
    optCustomPrint = new QRadioButton(QStringLiteral("Custom Layout"), Frame1);
    optCustomPrint->setObjectName(QStringLiteral("optCustomPrint"));
    lblCustom = wrapped(new QLabel(QStringLiteral("This format provides the most customization, allowing you to group "
                                                  "items into 'areas' that best suit your purpose (i.e. by store row, etc.)."),
                                   Frame1));
    lblCustom->setObjectName(QStringLiteral("lblCustom"));
    auto* styleLayout = new QGridLayout(Frame1);
    styleLayout->addWidget(Label2, 0, 0, 1, 2);
    styleLayout->addWidget(chkPrintToFile, 1, 0, 1, 2);
    styleLayout->addWidget(optStandardPrint, 2, 0);
    styleLayout->addWidget(lblStandard, 2, 1);
    styleLayout->addWidget(optCustomPrint, 3, 0);
    styleLayout->addWidget(lblCustom, 3, 1);
    styleLayout->setColumnStretch(1, 1);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and would take over Enter
        // when focused. With this off, Enter goes to cmdPrint, the default set below.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("cmdPrint", QStringLiteral("&Print"));
    cmdSetup = button("cmdSetup", QStringLiteral("&Setup"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdPrint, cmdSetup, cmdCancel}) buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame3, 1);
    top->addWidget(frPrinter, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    resize(560, 340);

    // Connected to clicked, not toggled: the handler unticks the box itself, and setChecked
    // doesn't emit clicked, so it isn't entered a second time.
    connect(chkPrintToFile, &QCheckBox::clicked, this, [this] { chkPrintToFile_Click(); });
    cmdPrint->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdSetup, &QPushButton::clicked, this, [this] { cmdSetup_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Without printers this opens a message box while the constructor is still running, before
    // ShowWindow has stored the window in g_open.
    LoadPrinterNames();
    LoadSavedListNames();
}

frmShoppingListGenerate::~frmShoppingListGenerate() = default;

// Null when no dialog is open; asking doesn't create one.
frmShoppingListGenerate* frmShoppingListGenerate::OpenInstance() { return g_open; }

frmShoppingListGenerate* frmShoppingListGenerate::ShowWindow() {
    if (!g_open) g_open = new frmShoppingListGenerate(modMainWindow::Window());
    modWindowEffects::OpenForm(g_open, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return g_open;
}

void frmShoppingListGenerate::LoadPrinterNames() {
    const QStringList printers = report::PrintService::PrinterNames();
    cboPrinter->addItems(printers);
    cboPrinter->setPlaceholderText(kSelectPrinter);
    // addItems on an empty box selects the first entry. With two printers the index would be 0, so
    // it is put back to -1 to show the placeholder and make the user choose; a single printer is
    // chosen at once.
    if (printers.size() > 1) {
        cboPrinter->setCurrentIndex(-1);
    } else if (printers.size() == 1) {
        cboPrinter->setCurrentIndex(0);
    } else {
        MsgBox(QStringLiteral("There are no printers setup on this PC"), vbOKOnly + vbExclamation);
    }
}

void frmShoppingListGenerate::LoadSavedListNames() {
    try {
        // A failure to read the names is reported and the window still opens, with an empty box
        // that stands for the current list.
        cboShoppingLists->addItems(clsShopList::ListNames());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShoppingListGenerate.LoadSavedListNames"));
    }
    // Nothing chosen: the current list is printed.
    cboShoppingLists->setPlaceholderText(QStringLiteral("(Current List)"));
    // Undoes the selection addItems made; cmdPrint_Click turns index -1 into an empty list name.
    cboShoppingLists->setCurrentIndex(-1);
}

// True only when a path was picked and, if that file exists, over-writing was confirmed. On false
// the path stored before is left as it was.
bool frmShoppingListGenerate::choosePrintFile() {
    const QString file =
        FileDialog::GetSaveFileName(this, QStringLiteral("Save Larderly list to file..."), QString(),
                                    QStringLiteral("Shopping Lists (*.htm)"));
    if (file.isEmpty()) return false;
    if (QFileInfo::exists(file)) {
        modGlobals::MsgResult = MsgBox(file + QStringLiteral(" exists, Over-write it?"), vbYesNo + vbQuestion,
                                       QStringLiteral("Over-write"));
        if (modGlobals::MsgResult != vbYes) return false;
    }
    printFile() = file;
    return true;
}

void frmShoppingListGenerate::chkPrintToFile_Click() {
    if (!chkPrintToFile->isChecked()) return;
    frPrinter->setEnabled(false);
    if (choosePrintFile()) return;
    chkPrintToFile->setChecked(false);
    frPrinter->setEnabled(true);
}

void frmShoppingListGenerate::cmdSetup_Click() {
    QPrinter printer;
    report::PrintService::Prepare(printer, true, QString());
}

void frmShoppingListGenerate::cmdPrint_Click() {
    auto* report = new rptStandard();
    // The index decides, not the text, so the placeholder can't be mistaken for a list name.
    report->SetListName(cboShoppingLists->currentIndex() >= 0 ? cboShoppingLists->currentText() : QString());
    // With no printer chosen, PrinterName keeps the value the report was created with.
    if (cboPrinter->currentIndex() >= 0) report->PrinterName = cboPrinter->currentText();
    if (chkPreview->isChecked()) {
        // A preview that cannot be shown has been reported; the window stays for another try.
        if (!report->Show()) return;
        modWindowEffects::CloseForm(this);
        return;
    }
    // Without a preview the list goes to the file, which is asked for when none was chosen.
    if (printFile().isEmpty() && !choosePrintFile()) {
        delete report;
        return;
    }
    try {
        report->ExportReport(report::key_def_HTML, printFile(), true, false, report::rptRangeAllPages);
    } catch (const std::exception& e) {
        // Reporting the error here lets control reach the delete below, and the window stays open
        // whether or not the export worked.
        ErrorReport::Show(e, QStringLiteral("frmShoppingListGenerate.cmdPrint"));
    }
    delete report;
}

// Leaves the chosen export path in place, so cancelling the window doesn't forget it.
void frmShoppingListGenerate::cmdCancel_Click() { modWindowEffects::CloseForm(this); }
