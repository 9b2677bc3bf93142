#pragma once
// How the main window's print commands send a report out.
class QWidget;
namespace report {
class Report;
}

namespace frmMainReports {

// The report as LIST_PREVIEW says: a modeless preview owned by the window, or printed at once,
// all pages (after the print dialog when asked). report is made with new; the preview keeps
// it, a print deletes it. A setting that cannot be read previews when previewWhenUnreadable,
// else its error reaches the caller (the report deleted).
void Output(QWidget* window, report::Report* report, bool printDialog, bool previewWhenUnreadable = false);

}  // namespace frmMainReports
