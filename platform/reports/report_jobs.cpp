// The report's jobs: preview, print and export, and where print jobs go.
#include "report.h"
#include "printfile.h"
#include "report_preview.h"
#include "platform/windows/windowplace.h"

#include "platform/base/vberror.h"
#include "platform/files/wholefile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace report {

namespace PrintService {
namespace {
// An empty function here means no special setup. The function-local static is built at its first
// use, so the setup can be stored at any point of start-up.
Setup& customSetup() {
    static Setup setup;
    return setup;
}
}  // namespace

void setSetup(Setup setup) { customSetup() = std::move(setup); }
void clearSetup() { customSetup() = nullptr; }

// Asks the system itself, not the provider: names given through setPrinterNames change what
// PrinterNames lists, not whether Prepare turns to a PDF file.
bool HasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::function<QStringList()>& printerNamesProvider() {
    static std::function<QStringList()> provider;
    return provider;
}

QStringList PrinterNames() {
    // The first pair of parentheses fetches the stored function, the second runs it.
    return printerNamesProvider() ? printerNamesProvider()() : QPrinterInfo::availablePrinterNames();
}

// An empty function brings back the system's own list.
void setPrinterNames(std::function<QStringList()> names) { printerNamesProvider() = std::move(names); }

// Settles where a job goes before anything is painted. A stored setup replaces all of it, the
// printer check and the dialog included. False means the job is to be dropped, and callers must
// not paint after it.
bool Prepare(QPrinter& printer, bool showDialog, const QString& pdfFileName) {
    if (customSetup()) return customSetup()(printer, showDialog, pdfFileName);
    if (!HasPrinter()) {
        // No printer on this system: the job becomes a PDF file.
        QDir().mkpath(QFileInfo(pdfFileName).absolutePath());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
    }
    if (!showDialog) return true;
    QPrintDialog dialog(&printer, WindowPlace::UsersWindow());
    // What the user picks is left in the printer, so callers read the page range back from it
    // after this returns.
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}
}  // namespace PrintService

QWidget* Report::Show(QWidget* owner, bool maximized) {
    try {
        // Fetched before the window is made, so a failure here leaves no empty window to take
        // down.
        Data();
    } catch (const std::exception& e) {
        reportFailure(e, QStringLiteral("Show"));
        // The report was handed over to a window that never came.
        if (!parent()) deleteLater();
        return nullptr;
    }
    auto* window = new PreviewWindow(this, owner);
    m_preview = window;
    if (maximized) {
        window->showMaximized();
    } else {
        // The pages ask for more height than most screens have.
        WindowPlace::FitOnScreen(window);
        window->show();
    }
    NotifyProgress(rptAsyncPreview, window->pageCount(), window->pageCount());
    return window;
}

// Returns false both for a cancelled dialog and for a failure; only the failure goes through
// reportFailure.
bool Report::PrintReport(bool showDialog, PageRange range, int pageFrom, int pageTo) {
    try {
        Data();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(Title.isEmpty() ? Caption : Title);
        printer.setPageMargins(QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Point);
        if (!PrinterName.isEmpty()) printer.setPrinterName(PrinterName);
        if (range == rptRangeFromTo) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(pageFrom, pageTo);
        }
        if (!PrintService::Prepare(printer, showDialog, PdfFileName())) return false;
        int first = 1, last = -1;
        // Read after Prepare, since the dialog may have changed the range. Pages 2 to 4 give first
        // 2 and last 4; with all pages chosen, 1 and -1 stay. Qt gives a fromPage of 0 when no
        // range was set.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage();
            last = printer.toPage();
        }
        // Made only after Prepare, when the output format and file name are settled. The commit
        // has to follow Render, and progress is told only once the commit has succeeded.
        PrintFile file(printer);
        const int printed = Render(printer, first, last, file.startFailure());
        if (!file.commit()) throw VbError(75, file.commitFailure());
        NotifyProgress(rptAsyncPrint, printed, printed);
        return true;
    } catch (const std::exception& e) {
        reportFailure(e, QStringLiteral("PrintReport"));
        return false;
    }
}

// Lets its errors out to the caller, unlike Show and PrintReport, so a caller needs its own catch.
// A cancelled file dialog returns quietly, with no progress told.
void Report::ExportReport(const QString& formatKey, const QString& fileName, bool overwrite, bool showDialog,
                          PageRange) {
    QString target = fileName;
    const bool html = formatKey.compare(key_def_HTML, Qt::CaseInsensitive) == 0;
    if (showDialog) {
        target = QFileDialog::getSaveFileName(WindowPlace::UsersWindow(), QStringLiteral("Export Report"), fileName,
                                              html ? QStringLiteral("HTML (*.htm *.html)") : QStringLiteral("Text (*.txt)"));
        if (target.isEmpty()) return;
    }
    // The whole text is made before the target is looked at, so an error while making it leaves
    // the disk untouched.
    const QString text = ExportText(formatKey);
    if (target.isEmpty()) throw VbError(75, QStringLiteral("Path/File access error"));
    const QFileInfo info(target);
    if (info.exists() && !overwrite) throw VbError(58, QStringLiteral("File already exists"));
    if (!info.absoluteDir().exists()) throw VbError(76, QStringLiteral("Path not found"));
    // Written whole or not at all: a failed export leaves an older copy as it was.
    if (const QString why = WholeFile::Write(target, text.toUtf8()); !why.isEmpty())
        throw VbError(75, QStringLiteral("Path/File access error"), why);
    NotifyProgress(rptAsyncExport, 1, 1);
}

// Prints pages that are already laid out, with no Report object needed. Errors go to the caller;
// false means only that Prepare turned the job down.
bool PrintCopy(const PrintedCopy& copy, bool showDialog, const QString& pdfFileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(copy.title);
    // The sheet the copy was laid out for, unless the dialog or the printer says otherwise.
    printer.setPageSize(QPageSize(copy.paper, QPageSize::Point));
    // The margins are what the paper leaves around the area, in points: paper 612 wide with an
    // area from 36 to 576 gives 36 on the left and 612 - 576 = 36 on the right. An area reaching
    // past the paper gives 0, not a negative margin.
    printer.setPageMargins(QMarginsF(copy.area.left(), copy.area.top(),
                                     std::max(0.0, copy.paper.width() - copy.area.right()),
                                     std::max(0.0, copy.paper.height() - copy.area.bottom())),
                           QPageLayout::Point);
    if (!PrintService::Prepare(printer, showDialog, pdfFileName)) return false;
    const int count = int(copy.pages.size());
    int first = 1, last = count;
    // The range is cut to the pages there are, as the loop indexes the list with it: 10 to 20 of
    // 12 pages prints 10 to 12.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(count, printer.toPage());
    }
    // Measured after Prepare, because the dialog may have changed the paper or its margins.
    const QSizeF area = printer.pageRect(QPrinter::Point).size();
    // A smaller area takes the whole page scaled down; a larger one the page as it is, centred
    // across as the report centres its layout.
    const double fit = std::min({1.0, area.width() / copy.area.width(), area.height() / copy.area.height()});
    // A 540 by 720 layout on a 540 by 648 area gets a fit of 0.9, so it is 486 wide and moves
    // right by (540 - 486) / 2 = 27 points.
    const double dx = std::max(0.0, (area.width() - copy.area.width() * fit) / 2.0);
    PrintFile file(printer);
    QPainter painter;
    if (!painter.begin(&printer)) throw VbError(VbError::ProviderError, file.startFailure());
    // Layouts are in points, 72 to the inch, and the painter works in printer dots: at 600 dots
    // per inch a point is about 8.33 dots.
    const double scale = printer.resolution() / 72.0;
    for (int p = first; p <= last; ++p) {
        // The painter starts on a fresh page, so a new one is asked for only between pages;
        // otherwise a blank sheet would come first.
        if (p > first) printer.newPage();
        painter.save();
        // The order matters: dx is in unshrunk points, so it has to be applied before the fit, or
        // it would shrink too. A layout x ends at (dx + x * fit) * scale. The save and restore
        // around this keep the scaling from piling up from page to page.
        painter.scale(scale, scale);
        painter.translate(dx, 0);
        painter.scale(fit, fit);
        // The page gets its own number and the full count, even when only part of the copy is
        // printed.
        Report::PaintPage(painter, copy.pages.at(p - 1), p, count, copy.family);
        painter.restore();
    }
    // Ending the painter finishes the output, so this has to come before the commit.
    painter.end();
    if (!file.commit()) throw VbError(75, file.commitFailure());
    return true;
}

}  // namespace report
