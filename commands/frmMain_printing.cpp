// Printing from the main window's menus: the current shopping list by category, for one store
// or for every store; the product and inventory reports; the fax of the current list; the
// last report's copy printed again; the printer setup.
#include "shell/frmMain.h"

#include "catalog/frmSelectStore.h"
#include "catalog/frmStoreIsleSetup.h"
#include "commands/frmMain_reports.h"
#include "commands/modMenuData.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "reports/PantrovaReport.h"
#include "exchange/frmShoppingListFax.h"
#include "exchange/modFax.h"
#include "exchange/modHandheldLists.h"
#include "catalog/rptProducts.h"
#include "lists/clsShopList.h"
#include "lists/modFaxList.h"
#include "lists/rptStandard.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/reports/printfile.h"
#include "platform/reports/report.h"
#include "platform/files/textfile.h"
#include "platform/base/vberror.h"
#include "spending/rptInventory.h"
#include "spending/rptListByIsle.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

// Callers hand over a report made with new and must not touch the pointer afterwards. The print
// path and the rethrow path delete it here, while the preview path leaves the report alive because
// it is still on show when this function returns. printDialog matters only when the report goes
// straight to the printer.
void frmMainReports::Output(QWidget* window, report::Report* report, bool printDialog, bool previewWhenUnreadable) {
    bool preview = true;
    try {
        // If this read throws, preview keeps its starting value of true. So with
        // previewWhenUnreadable set, an unreadable setting leads to the preview; without it, the
        // report is deleted and the error goes on to the caller.
        preview = modGlobals::Registry().AlwaysPrintPreview();
    } catch (const std::exception&) {
        if (!previewWhenUnreadable) {
            delete report;
            throw;
        }
    }
    if (preview) {
        report->Show(window);
        return;
    }
    report->PrintReport(printDialog, report::rptRangeAllPages);
    delete report;
}

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Bullet = QString(QChar(0x2022));

using frmMainReports::Output;

QString HelpFile() { return modGlobals::Registry().HelpFile(); }

}  // namespace

// ---------------------------------------------------------------- the current list

void frmMain::mnuListByCategory_Click() { Output(this, new rptStandard(), false); }

namespace {
// Settles three things before it prints: that the current list has rows, which store to print for,
// and what to do about categories without an aisle. Each question can end the command early, and
// nothing is printed unless control reaches the last line. Errors are left to the caller, which
// runs this inside ErrorReport::Run.
void ListByStore(frmMain* window) {
    // Counted once, before a store is chosen; every store picked in the loop is measured against
    // this same total.
    const int total = modHandheldLists::CurrentRowCount();
    if (total == 0) {
        if (MsgBox(QStringLiteral("There are no Shopping Lists marked as 'Current'. Would you like to setup the "
                                  "Current List?"),
                   vbYesNo + vbQuestion, QStringLiteral("Setup Current List?")) == vbYes)
            window->mnuEditCurrentList_Click();
        return;
    }

    // Declared outside the loop because the mapping check and the report below still need the
    // store chosen in the last round.
    QString store;
    // Each round asks for a store. The loop is left with a store set when the counts agree or the
    // user answers No; a cancelled store selection or a cancelled question ends the whole command.
    for (;;) {
        store = frmSelectStore::GetStoreName(3);
        if (store.isEmpty()) return;
        const int owned = modMenuData::CurrentRowCount(store);
        // With 12 rows on the current list, a store that has all 12 goes on without a question,
        // while one that has 9 brings up the notice with "only 9" out of 12.
        if (owned == total) break;
        const QString text =
            QStringLiteral("There are only ") + QString::number(owned) +
            QStringLiteral(" Item(s) on the 'Current' List for ") + store + QStringLiteral(" out of ") +
            QString::number(total) + QStringLiteral(" Item(s) on the Current List.") + CrLf + CrLf +
            QStringLiteral("Would you like to select another Store or Adjust the Items on the 'Current' List?") +
            CrLf + CrLf + QStringLiteral(" ") + Bullet + QStringLiteral(" Click 'Yes' to select another Store.") +
            CrLf + QStringLiteral(" ") + Bullet + QStringLiteral(" Click 'No' to adjust Items on the 'Current' List.") +
            CrLf + QStringLiteral(" ") + Bullet + QStringLiteral(" Click 'Cancel' to cancel operation.");
        const int answer = MsgBox(text, vbYesNoCancel + vbQuestion, QStringLiteral("Notice"));
        if (answer == vbYes) continue;
        // Yes has already gone back to the store selection, so whatever is not No here counts as a
        // cancel.
        if (answer != vbNo) return;
        // Item conversions made here stay, even when printing is cancelled later.
        window->setCursor(Qt::WaitCursor);
        clsShopList list;
        list.MarkListForStore(store);
        window->unsetCursor();
        // The counts are not compared again after the marking: printing goes on with this store
        // even if some rows still belong elsewhere.
        break;
    }

    clsShopList list;
    const QString unmappedText = list.AllCategoriesNotMapped();
    // Splitting an empty string would give a list with one empty entry, and the question below
    // would then appear with no category in it, so the empty case is handled apart.
    // "Dairy//Produce" gives two names, and a single slash inside a name does not split it.
    const QStringList unmapped = unmappedText.isEmpty() ? QStringList() : unmappedText.split(QStringLiteral("//"));
    if (!unmapped.isEmpty()) {
        const QString text =
            QStringLiteral("The following Categories are on the Current Shopping List but are not Mapped to any "
                           "Isles for ") +
            store + QStringLiteral(": ") + CrLf + CrLf + unmapped.join(QStringLiteral(", ")) + CrLf + CrLf +
            QStringLiteral("Would you like to modify ") + store + QStringLiteral("'s Isle Mapping or proceed? ") +
            CrLf + CrLf + QStringLiteral(" ") + Bullet + QStringLiteral(" Press 'Yes' to modify the mapping.") + CrLf +
            QStringLiteral(" ") + Bullet + QStringLiteral(" Press 'No' to proceed as is.") + CrLf +
            QStringLiteral(" ") + Bullet + QStringLiteral(" Press 'Cancel' to exit printing.");
        const int answer = MsgBox(text, vbYesNoCancel + vbQuestion + vbMsgBoxHelpButton,
                                  QStringLiteral("Missing Categories"), HelpFile(), 1114);
        // Choosing to edit the mapping ends the command. The list is not printed afterwards, so
        // the user has to start the print again once the aisles are set.
        if (answer == vbYes) {
            // The aisle-map editor loads the store and comes up in the common way.
            frmStoreIsleSetup::LoadStore(store);
            return;
        }
        if (answer != vbNo) return;
    }

    // The list is made current for the store first, and only then is the report built for that
    // same store; the all-stores command below keeps the same order.
    list.MakeCurrent(QString(), store);
    Output(window, new rptListByIsle(store), true);
}
}  // namespace

void frmMain::mnuListByStore_Click() {
    // ListByStore is a free function, so the window is passed in for the cursor, the list setup
    // command and the report's parent.
    ErrorReport::Run(QStringLiteral("frmMain.mnuListByStore_Click"), [this] { ListByStore(this); });
}

void frmMain::mnuPrintListForAllStores_Click() {
    ErrorReport::Run(QStringLiteral("frmMain.mnuPrintListForAllStores_Click"), [this] {
        // Every store named on any list, "Any" included, each in its own aisle order; no question.
        const QStringList stores = modMenuData::StoresOfAllLists();
        // The whole loop runs inside one ErrorReport::Run, so an error at one store also ends the
        // run for the stores after it. With no stores the command does nothing and shows no
        // message.
        for (const QString& store : stores) {
            clsShopList list;
            list.MakeCurrent(QString(), store);
            Output(this, new rptListByIsle(store), true);
        }
    });
}

// ---------------------------------------------------------------- reports

void frmMain::mnuPrintProductList_Click() { Output(this, new rptProducts(), true); }

// The true asks for the print dialog, which takes effect only when the settings do not send the
// report to the preview.
void frmMain::mnuPrintInventoryReport_Click() { Output(this, new rptInventory(), true); }

// ---------------------------------------------------------------- fax

void frmMain::mnuFaxShoppingList_Click() {
    const QString fax = modFax::FaxDevice();
    // Stored before the check, so the member becomes empty when no fax device is found and does
    // not keep a name from an earlier call.
    FaxPrinterName = fax;
    if (fax.isEmpty()) {
        MsgBox(QStringLiteral("There is no software installed that will allow faxing of documents. For more "
                              "information on using this feature please click the Help button."),
               vbInformation + vbMsgBoxHelpButton, QStringLiteral("Notice"), HelpFile(), 1109);
        return;
    }
    const QString store = modGlobals::Registry().DefaultFaxStore();
    // Without a default store there is nothing to confirm, and the fax dialog opens at once.
    if (!store.isEmpty()) {
        const int answer =
            MsgBox(QStringLiteral("You have selected ") + store +
                       QStringLiteral(" as the default Fax Store. Do you wish to use that Store? Doing so will fax "
                                      "the 'Current' List to that Store."),
                   vbYesNo + vbQuestion, QStringLiteral("Use Default"));
        // No is not a cancel: it falls through to the fax dialog.
        if (answer == vbYes) {
            // Straight to the fax printer for the default store: no dialog.
            modEffects::FaxShoppingList(FaxPrinterName, store, QStringLiteral("Current"), false);
            return;
        }
    }
    OpenShared(QStringLiteral("frmShoppingListFax"), [] { return frmShoppingListFax::Open(); });
}

// ---------------------------------------------------------------- reprint

void frmMain::mnuReprintLastReport_Click() {
    // A reprint that fails says why, as every other print does.
    ErrorReport::Run(QStringLiteral("frmMain.mnuReprintLastReport_Click"), [&] {
        // Reprinting works from the saved copy, not from the database, so it depends on this
        // setting even if a copy from earlier is still on disk.
        if (!modGlobals::Registry().SaveReportCopy()) {
            MsgBox(QStringLiteral("Pantrova is not configured to save copies of Reports after they are printed. To "
                                  "use this option click on the Help button below for instructions on how to set "
                                  "this up."),
                   vbInformation + vbMsgBoxHelpButton, QStringLiteral("Notice"), HelpFile(), 1151);
            return;
        }
        const QString file = modGlobals::LastReportFile;
        // No report printed yet and a copy that has since gone are treated alike, with one message
        // covering both.
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            MsgBox(QStringLiteral("The last report cannot be printed because either there have been no Reports "
                                  "printed since Pantrova was started or the Report has been moved or deleted."),
                   vbInformation + vbMsgBoxHelpButton, QStringLiteral("Notice"), HelpFile(), 1151);
            return;
        }
        // The copy prints on the printer chosen in the report layer's print dialog; a cancel ends
        // the command.
        QFile copy(file);
        // Thrown inside ErrorReport::Run, as are the other failures below, so each ends the
        // reprint at that point.
        if (!copy.open(QIODevice::ReadOnly)) throw VbError(75, QStringLiteral("Path/File access error"));
        const QString html = TextFile::Decode(copy.readAll());
        // completeBaseName drops only the last suffix: "List.2.html" becomes "List.2.pdf". Both
        // ways of printing below get this same path.
        const QString pdf = PantrovaReport::ReportCopyPath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        // A copy the reports wrote prints its pages as they were printed; any other page as a
        // document.
        if (const auto pages = report::ReadHtmlCopy(html)) {
            // Pages that ReadHtmlCopy recognises are printed in full by this call; the printer
            // setup below is only for the copies it does not recognise.
            report::PrintCopy(*pages, true, pdf);
            return;
        }
        QPrinter printer;
        // Must come before the PrintFile and the document, which both work on the printer as it is
        // set up here. False ends the command without an error message.
        if (!report::PrintService::Prepare(printer, true, pdf)) return;
        report::PrintFile printout(printer);
        // Checked before any page is laid out, so a print that cannot start reports its own reason
        // instead of failing midway.
        if (!printout.canStart()) throw VbError(VbError::ProviderError, printout.startFailure());
        QTextDocument document;
        document.setHtml(html);
        document.print(&printer);
        // The commit has to follow the printing, and its result must be checked: a failure here is
        // reported as an error although the document has already been laid out and sent to the
        // printer object.
        if (!printout.commit()) throw VbError(75, printout.commitFailure());
    });
}

// ---------------------------------------------------------------- printer setup

void frmMain::mnuPrinterSetup_Click() {
    // Nothing is done with the answer: the dialog only sets up the printer.
    QPrinter printer;
    // The same call as in the reprint, but with an empty PDF path and no document to follow. The
    // QPrinter is local and is discarded on return.
    report::PrintService::Prepare(printer, true, QString());
}
