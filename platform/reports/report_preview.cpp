/*
 * Shows a report in a non-modal window built round a QPrintPreviewWidget. The widget asks for its
 * pages through paintRequested, which is answered by rendering the report into the printer it
 * hands over, and each change of the preview refreshes the page label. Printing and exporting go
 * back to the report, which sets up its own output. The window and the report point at each other,
 * so the window clears the report's pointer before unloading it, both when it closes and when it
 * is destroyed.
 */
#include "report_preview.h"

#include "report.h"
#include "platform/input/toolbarkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

PreviewWindow::PreviewWindow(Report* r, QWidget* owner) : QDialog(owner ? owner->window() : nullptr), m_report(r) {
    setObjectName(QStringLiteral("ReportPreview"));
    // Closing deletes the window, so a pointer kept to it elsewhere goes stale after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(r->Caption.isEmpty() ? r->Title : r->Caption);
    setModal(false);

    // Gives the preview its page size and margins; PrintReport makes a printer of its own.
    // QPrinter is no QObject and has no parent to delete it, so the destructor does.
    m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setPageMargins(QMarginsF(r->Margin, r->Margin, r->Margin, r->Margin), QPageLayout::Point);
    m_printer->setDocName(r->Title.isEmpty() ? r->Caption : r->Title);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbPreview"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("pvPages"));

    // The object name given here is the one the shortcut table below uses, so a button renamed in
    // one place must be renamed in both.
    auto act = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        QAction* a = m_toolbar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(act("cmdPrint", tr("&Print..."), QStyle::SP_DialogOkButton), &QAction::triggered, this,
            &PreviewWindow::printReport);
    connect(act("cmdExport", tr("&Export..."), QStyle::SP_DialogSaveButton), &QAction::triggered, this,
            &PreviewWindow::exportReport);
    m_toolbar->addSeparator();
    connect(act("cmdFirst", tr("First"), QStyle::SP_MediaSkipBackward), &QAction::triggered, this, [this] {
        m_preview->setCurrentPage(1);
    });
    connect(act("cmdPrevious", tr("Previous"), QStyle::SP_MediaSeekBackward), &QAction::triggered, this, [this] {
        // Stops at page 1, as Next stops at the last page: on page 5 of 5 the smaller of 5 and 6
        // is 5.
        m_preview->setCurrentPage(std::max(1, m_preview->currentPage() - 1));
    });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_toolbar->addWidget(m_pageLabel);
    connect(act("cmdNext", tr("Next"), QStyle::SP_MediaSeekForward), &QAction::triggered, this, [this] {
        m_preview->setCurrentPage(std::min(m_preview->pageCount(), m_preview->currentPage() + 1));
    });
    connect(act("cmdLast", tr("Last"), QStyle::SP_MediaSkipForward), &QAction::triggered, this, [this] {
        m_preview->setCurrentPage(m_preview->pageCount());
    });
    m_toolbar->addSeparator();
    // The lambda drops the checked flag that triggered sends. Connected directly, that false would
    // be taken as zoomIn's factor, 0 instead of its default. The fit slots take no argument and
    // can be connected as they are.
    connect(act("cmdZoomIn", tr("Zoom In"), QStyle::SP_ArrowUp), &QAction::triggered, m_preview,
            [this] { m_preview->zoomIn(); });
    connect(act("cmdZoomOut", tr("Zoom Out"), QStyle::SP_ArrowDown), &QAction::triggered, m_preview,
            [this] { m_preview->zoomOut(); });
    connect(act("cmdFitWidth", tr("Fit Width"), QStyle::SP_TitleBarMaxButton), &QAction::triggered, m_preview,
            &QPrintPreviewWidget::fitToWidth);
    connect(act("cmdWholePage", tr("Whole Page"), QStyle::SP_TitleBarNormalButton), &QAction::triggered, m_preview,
            &QPrintPreviewWidget::fitInView);
    m_toolbar->addSeparator();
    connect(act("cmdClose", tr("&Close"), QStyle::SP_DialogCloseButton), &QAction::triggered, this, &QDialog::close);
    ToolbarKeys::Give(m_toolbar, {{"cmdPrint", "Ctrl+P"},         {"cmdExport", "Ctrl+E"},   {"cmdFirst", "Ctrl+Home"},
                                  {"cmdPrevious", "Ctrl+PgUp"},   {"cmdNext", "Ctrl+PgDown"}, {"cmdLast", "Ctrl+End"},
                                  {"cmdZoomIn", "Ctrl++"},        {"cmdZoomOut", "Ctrl+-"},  {"cmdFitWidth", "Alt+W"},
                                  {"cmdWholePage", "Alt+H"},      {"cmdClose", "Ctrl+W"}});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_preview, 1);

    // Connected before the window is shown, as the preview has no pages until this signal is
    // answered.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paint);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);
    resize(860, 960);
    // The report lives as long as the window that shows it.
    if (!r->parent()) r->setParent(this);
}

// Also covers a window destroyed without a close, as when its owner is deleted. A report parented
// to this window is still alive here, since children are deleted only after this body has run; one
// deleted earlier reads as null.
PreviewWindow::~PreviewWindow() {
    if (m_report) {
        m_report->m_preview = nullptr;
        m_report->Unload();
    }
    delete m_printer;
}

int PreviewWindow::pageCount() const { return m_preview->pageCount(); }

// Runs whenever the widget builds its pages anew, so it may be called many times for one report.
// Errors are caught here because Qt does not support exceptions passing through its signal and
// event handling.
void PreviewWindow::paint(QPrinter* printer) {
    if (!m_report) return;
    try {
        m_report->Render(*printer);
    } catch (const std::exception& e) {
        m_report->reportFailure(e, QStringLiteral("Show"));
    }
}

void PreviewWindow::updatePageLabel() {
    m_pageLabel->setText(tr("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void PreviewWindow::printReport() {
    // Needs no catch, as PrintReport reports its own failures.
    if (m_report) m_report->PrintReport(true);
}

void PreviewWindow::exportReport() {
    if (!m_report) return;
    QString selected;
    const QString file = QFileDialog::getSaveFileName(this, tr("Export Report"), QString(),
                                                      tr("HTML (*.htm *.html);;Text (*.txt)"), &selected);
    if (file.isEmpty()) return;
    // The chosen filter decides the format, not the typed extension; anything but the Text filter
    // gives HTML.
    const QString key = selected.startsWith(QLatin1String("Text")) ? key_def_Text : key_def_HTML;
    try {
        // Overwriting is allowed because the save dialog has already asked about an existing file,
        // and no second dialog is needed as the name is known.
        m_report->ExportReport(key, file, true, false);
    } catch (const std::exception& e) {
        m_report->reportFailure(e, QStringLiteral("ExportReport"));
    }
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The base class decides first, and a refused close leaves the report loaded. A report that is
    // unloaded already is not unloaded again from here.
    if (event->isAccepted() && m_report && !m_report->IsUnloaded()) {
        m_report->m_preview = nullptr;  // closing already
        m_report->Unload();
    }
}

}  // namespace report
