// The report's jobs: preview, print and export, and where print jobs go.
#include "report.h"
#include "report_preview.h"

#include "vberror.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace report {

namespace PrintService {
namespace {
// Holds the replacement for Prepare's own steps, shared by setSetup, clearSetup and Prepare. It
// starts empty, and empty means that Prepare does the work itself.
Setup& customSetup() {
    static Setup setup;
    return setup;
}
}  // namespace

void setSetup(Setup setup) { customSetup() = std::move(setup); }
void clearSetup() { customSetup() = nullptr; }

// Asks the system each time and takes no notice of names given through setPrinterNames, which
// change only what PrinterNames returns.
bool HasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::function<QStringList()>& printerNamesProvider() {
    static std::function<QStringList()> provider;
    return provider;
}

QStringList PrinterNames() {
    return printerNamesProvider() ? printerNamesProvider()() : QPrinterInfo::availablePrinterNames();
}

void setPrinterNames(std::function<QStringList()> names) { printerNamesProvider() = std::move(names); }

// A custom setup replaces everything below, the PDF fallback and the dialog included. False means
// the job should not go on, as when the dialog is cancelled.
bool Prepare(QPrinter& printer, bool showDialog, const QString& pdfFileName) {
    if (customSetup()) return customSetup()(printer, showDialog, pdfFileName);
    if (!HasPrinter()) {
        // No printer on this system: the job becomes a PDF file.
        QDir().mkpath(QFileInfo(pdfFileName).absolutePath());
        // Set before the dialog is made, so that it opens on a printer that already writes to the
        // PDF file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
    }
    if (!showDialog) return true;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}
}  // namespace PrintService

QWidget* Report::Show(QWidget* owner, bool maximized) {
    try {
        // Loaded before the window is made, so a failure is reported and gives a null result with
        // no window opened.
        Data();
    } catch (const std::exception& e) {
        reportFailure(e, QStringLiteral("Show"));
        // The report was handed over to a window that never came.
        if (!parent()) deleteLater();
        return nullptr;
    }
    auto* window = new PreviewWindow(this, owner);
    m_preview = window;
    if (maximized)
        window->showMaximized();
    else
        window->show();
    NotifyProgress(rptAsyncPreview, window->pageCount(), window->pageCount());
    return window;
}

// False stands for both a cancelled job and a failed one; only the failure goes through
// reportFailure. Standard exceptions end here and do not reach the caller.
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
        // The range is read back from the printer and not from the arguments, because Prepare may
        // have changed it. Without a page range Render gets 1 and -1.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage();
            last = printer.toPage();
        }
        const int printed = Render(printer, first, last);
        NotifyProgress(rptAsyncPrint, printed, printed);
        return true;
    } catch (const std::exception& e) {
        reportFailure(e, QStringLiteral("PrintReport"));
        return false;
    }
}

// Unlike Show and PrintReport, this lets its errors reach the caller. The page range has no name
// and is not used: the whole report is exported.
void Report::ExportReport(const QString& formatKey, const QString& fileName, bool overwrite, bool showDialog,
                          PageRange) {
    QString target = fileName;
    const bool html = formatKey.compare(key_def_HTML, Qt::CaseInsensitive) == 0;
    if (showDialog) {
        target = QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Export Report"), fileName,
                                              html ? QStringLiteral("HTML (*.htm *.html)") : QStringLiteral("Text (*.txt)"));
        // A cancelled dialog ends the export quietly, before any data is loaded.
        if (target.isEmpty()) return;
    }
    // The text is complete before the file is opened, so a bad format key or a failure in the data
    // leaves the target untouched.
    const QString text = ExportText(formatKey);
    if (target.isEmpty()) throw VbError(75, QStringLiteral("Path/File access error"));
    const QFileInfo info(target);
    if (info.exists() && !overwrite) throw VbError(58, QStringLiteral("File already exists"));
    if (!info.absoluteDir().exists()) throw VbError(76, QStringLiteral("Path not found"));
    // Written whole or not at all: a failed export leaves an older copy as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) throw VbError(75, QStringLiteral("Path/File access error"));
    // The result is not tested here because QSaveFile remembers a write error and commit() then
    // returns false.
    file.write(text.toUtf8());
    if (!file.commit()) throw VbError(75, QStringLiteral("Path/File access error"));
    NotifyProgress(rptAsyncExport, 1, 1);
}

}  // namespace report
