/*
 * Shows the current shopping list and the saved ones with check boxes and exports the ticked ones,
 * either one by one to a file or together to the handheld. Each tick runs through
 * lvShopLists_ItemCheck to AnyListChecked, which enforces that the current list is ticked alone
 * and decides whether Export is enabled. cmdExport_Click then collects the ticked rows, passes
 * over empty lists through hasRows, and removes the rows that were exported. The row tag, not the
 * visible name, tells the current list from a saved one throughout.
 */
#include "frmShopListExport.h"

#include "core/modMainWindow.h"
#include "lists/clsShopList.h"
#include "modHandheldLists.h"
#include "platform/views/columnfit.h"
#include "platform/data/errorreport.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Base for the column widths, in pixels. The constructor gives the columns 40, 18, 18 and 18
// percent of it: 168 and three times 75 (75.6 cut to a whole number), 393 in all, which fits the
// minimum list width of 444.
constexpr int kListWidth = 420;

}  // namespace

frmShopListExport::frmShopListExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShopListExport"));
    setWindowTitle(QStringLiteral("Export Shopping List"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblInstructions = new QLabel(QStringLiteral(" Pantrova allows you to export your Shopping Lists to either a text file "
                                                "or to a PDA / Handheld Device. Please select below how you would like "
                                                "this List exported."),
                                 this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblHeading = new QLabel(QStringLiteral(" Select Lists to Export"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));

    imlIcons = new ImageList(this);
    imlIcons->Add(QStringLiteral("ShopList"), modIcons::Picture(QStringLiteral("ShopList")));
    imlIcons->Add(QStringLiteral("Dsc"), modIcons::Picture(QStringLiteral("SortDsc")));
    imlIcons->Add(QStringLiteral("Asc"), modIcons::Picture(QStringLiteral("SortAsc")));
    lvShopLists = new KeyedList(this);
    lvShopLists->setObjectName(QStringLiteral("lvShopLists"));
    lvShopLists->SetCheckboxes(true);
    lvShopLists->SetSmallIcons(imlIcons);
    lvShopLists->SetColumnHeaderIcons(imlIcons);
    lvShopLists->setMinimumSize(kListWidth + 24, 180);

    optExportToHHDevice = new QRadioButton(QStringLiteral("Export Shopping List to Handheld Device."), this);
    optExportToHHDevice->setObjectName(QStringLiteral("optExportToHHDevice"));
    optExportToHHDevice->setToolTip(QStringLiteral("Select to send Shopping List to Palm Device"));
    optExportToFile = new QRadioButton(QStringLiteral("Export Shopping List to file."), this);
    optExportToFile->setObjectName(QStringLiteral("optExportToFile"));
    optExportToFile->setToolTip(QStringLiteral("Select to send Shopping List to local file"));
    // setChecked does not emit clicked, so optExportToHHDevice_Click does not run here. The
    // constructor therefore calls showExportIcon itself further down; a change of the default
    // option must change that key as well.
    optExportToHHDevice->setChecked(true);
    imgExport = new QLabel(this);
    imgExport->setObjectName(QStringLiteral("imgExport"));
    imgExport->setFixedSize(36, 36);
    imgExport->setAlignment(Qt::AlignCenter);
    chkAutoPurgeUnpurchased = new QCheckBox(QStringLiteral("Automtically delete previously unpurchased List Items."), this);
    chkAutoPurgeUnpurchased->setObjectName(QStringLiteral("chkAutoPurgeUnpurchased"));

    cmdExport = new QPushButton(QStringLiteral("&Export"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    // Nothing is ticked at the start; lvShopLists_ItemCheck enables the button with the first
    // tick.
    cmdExport->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdExport, cmdClose, cmdHelp}) b->setAutoDefault(false);
    cmdExport->setDefault(true);

    auto* options = new QVBoxLayout;
    options->addWidget(optExportToHHDevice);
    options->addWidget(optExportToFile);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(imgExport);
    optionRow->addLayout(options, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(lblHeading);
    layout->addWidget(lvShopLists, 1);
    layout->addLayout(optionRow);
    layout->addWidget(chkAutoPurgeUnpurchased);
    layout->addLayout(buttons);

    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(optExportToHHDevice, &QRadioButton::clicked, this, [this] { optExportToHHDevice_Click(); });
    connect(optExportToFile, &QRadioButton::clicked, this, [this] { optExportToFile_Click(); });
    connect(lvShopLists, &KeyedList::ItemCheck, this, [this](ListItem* item) { lvShopLists_ItemCheck(item); });
    connect(lvShopLists, &KeyedList::ColumnClick, this, [this](int column) { lvShopLists->SortByColumnClick(column, true); });

    showExportIcon(QStringLiteral("PALM"));
    // The columns are set up before LoadShoppingLists adds rows, whose texts follow this order:
    // name, items, pieces, cost.
    lvShopLists->ColumnHeaders().Add(QStringLiteral("Name"), kListWidth * 40 / 100, lvwColumnLeft, QString(),
                                     QStringLiteral("Dsc"));
    lvShopLists->ColumnHeaders().Add(QStringLiteral("Items"), kListWidth * 18 / 100, lvwColumnRight);
    lvShopLists->ColumnHeaders().Add(QStringLiteral("Pieces"), kListWidth * 18 / 100, lvwColumnRight);
    lvShopLists->ColumnHeaders().Add(QStringLiteral("Cost"), kListWidth * 18 / 100, lvwColumnRight);
    LoadShoppingLists();
}

// The dialog deletes itself on closing, so a caller may use the returned pointer only while the
// window is open.
frmShopListExport* frmShopListExport::Open() {
    auto* w = new frmShopListExport(modMainWindow::Window());
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
    return w;
}

// The current list's row is added before the try block, so it is offered even when reading the
// saved lists fails. Such a failure is reported and the dialog stays usable with the rows added so
// far.
void frmShopListExport::LoadShoppingLists() {
    WaitCursor wait;
    ListItem* current = lvShopLists->ListItems().Add(QString(), QStringLiteral("Current List"), QVariant(),
                                                     QStringLiteral("ShopList"));
    // The tag keeps this row apart from a saved list that happens to be named "Current List" as
    // well.
    current->SetTag(QString::fromLatin1(CurrentTag));
    try {
        for (const modHandheldLists::ExportList& list : modHandheldLists::ExportLists()) {
            ListItem* row = lvShopLists->ListItems().AddRow(
                QString(),
                {list.name, modHandheldLists::CountText(list.items), modHandheldLists::CountText(list.pieces),
                 modHandheldLists::CostText(list.cost)},
                QVariant(), QStringLiteral("ShopList"));
            row->SetTag(QStringLiteral("List"));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmShopListExport.LoadShoppingLists"));
    }
    // Done last, when the texts that the columns have to fit are in place.
    ColumnFit::WidenToFit(lvShopLists);
}

// More than a query: it also unticks rows. The first pass notes whether anything, and whether the
// current list, is ticked; if the current list is, the second pass unticks all other rows. With
// "Weekly" and "Party" ticked, ticking the current list clears both, and ticking "Weekly" after
// that is undone at once. The result stays right after the second pass because the current row
// keeps its tick. Rows are counted from 1.
bool frmShopListExport::AnyListChecked() {
    bool any = false;
    bool current = false;
    for (int i = 1; i <= lvShopLists->ListItems().Count(); ++i) {
        ListItem* row = lvShopLists->ListItems().Item(i);
        if (!row->Checked()) continue;
        any = true;
        if (row->Tag() == QLatin1String(CurrentTag)) current = true;
    }
    if (current) {
        for (int i = 1; i <= lvShopLists->ListItems().Count(); ++i) {
            ListItem* row = lvShopLists->ListItems().Item(i);
            if (row->Tag() != QLatin1String(CurrentTag)) row->SetChecked(false);
        }
    }
    return any;
}

// AnyListChecked may untick rows, and that can raise this same event again. m_checking makes the
// nested call return at once, so the rows are settled in a single run.
void frmShopListExport::lvShopLists_ItemCheck(ListItem*) {
    if (m_checking) return;
    m_checking = true;
    cmdExport->setEnabled(AnyListChecked());
    m_checking = false;
}

// The key is kept beside the picture because a pixmap cannot tell which icon it came from;
// imgExportKey returns it.
void frmShopListExport::showExportIcon(const QString& key) {
    m_exportIcon = key;
    imgExport->setPixmap(modIcons::Picture(key).pixmap(32, 32));
}

void frmShopListExport::optExportToHHDevice_Click() { showExportIcon(QStringLiteral("PALM")); }
void frmShopListExport::optExportToFile_Click() { showExportIcon(QStringLiteral("CSV")); }

// Asks for the row count at the time of the export instead of trusting the figures shown since the
// dialog opened. A saved list is looked up by its name, while the current list has a count of its
// own. Each empty list brings its own message, and the caller goes on with the next row.
bool frmShopListExport::hasRows(ListItem* row) {
    const bool current = row->Tag() == QLatin1String(CurrentTag);
    if ((current ? modHandheldLists::CurrentRowCount() : modHandheldLists::ListRowCount(row->Text())) > 0) return true;
    // An empty list is never reported as exported, and never empties the exchange table.
    MsgBox(row->Text() + QStringLiteral(" has no items to export."), vbInformation, QStringLiteral("Notice"));
    return false;
}

void frmShopListExport::cmdExport_Click() {
    // The window's commands wait while the export runs.
    for (QPushButton* b : {cmdExport, cmdClose, cmdHelp}) b->setEnabled(false);
    {
        WaitCursor wait;
        try {
            // The ticked rows are gathered before anything is removed. Removing row 2 during a
            // walk by index would turn row 3 into row 2, and the walk would step over it.
            QList<ListItem*> checked;
            for (int i = 1; i <= lvShopLists->ListItems().Count(); ++i)
                if (lvShopLists->ListItems().Item(i)->Checked()) checked << lvShopLists->ListItems().Item(i);
            clsShopList sl;
            if (optExportToFile->isChecked()) {
                // Each list is a separate export here. One that returns false keeps its row and
                // tick, and the loop moves on; an exception ends the loop, but rows already
                // exported stay removed.
                for (ListItem* row : checked) {
                    if (!hasRows(row)) continue;
                    const bool current = row->Tag() == QLatin1String(CurrentTag);
                    if (!(current ? sl.ExportCurrentRows() : sl.ExportCurrentList(row->Text()))) continue;
                    lvShopLists->ListItems().Remove(row);
                    MsgBox(QStringLiteral("The Shopping List has been successfully exported."), vbInformation,
                           QStringLiteral("Notice"));
                }
            } else {
                // Every list goes in one export, so no list clears the one sent before it.
                QList<ListItem*> sent;
                QStringList names;
                // The current list has no saved name, so it travels as this flag and the saved
                // lists as names. As it is ticked alone, ticking it gives no names and true, while
                // ticking "Weekly" and "Party" gives two names and false.
                bool current = false;
                for (ListItem* row : checked) {
                    if (!hasRows(row)) continue;
                    sent << row;
                    if (row->Tag() == QLatin1String(CurrentTag)) current = true;
                    else names << row->Text();
                }
                // The export is not called when every ticked list turned out empty. Marking the
                // lists and removing their rows wait for its success, so after a failure the same
                // ticks can be tried again.
                if (!sent.isEmpty() && modHandheldLists::ExportToPalmDevice(names, chkAutoPurgeUnpurchased->isChecked(), current)) {
                    // Lists on the handheld are the ones the review dialog offers.
                    modHandheldLists::MarkSynchronised(names, current);
                    for (ListItem* row : sent) lvShopLists->ListItems().Remove(row);
                    MsgBox(QStringLiteral("The Shopping List has been successfully exported. Please run Hot Synch to "
                                          "update you Palm Device."),
                           vbInformation, QStringLiteral("Notice"));
                }
            }
        } catch (const std::exception& e) {
            // The exception ends here, so the lines below still run and give the buttons back
            // after a failed export.
            ErrorReport::Show(e, QStringLiteral("frmShopListExport.Export"));
        }
    }
    cmdClose->setEnabled(true);
    cmdHelp->setEnabled(true);
    // Exported rows have left the list, so Export comes back only if some row is still ticked,
    // such as an empty list or one whose export failed.
    cmdExport->setEnabled(AnyListChecked());
}

void frmShopListExport::cmdClose_Click() { modWindowEffects::CloseForm(this); }

// QDialog would answer Esc with reject(). Sending it through cmdClose_Click closes the window the
// same way as the button; Esc with a modifier key goes to the base class.
void frmShopListExport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmShopListExport::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
