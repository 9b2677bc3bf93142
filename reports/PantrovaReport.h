#pragma once
// What the suite's printed reports share: fonts and colours, the page footer, the rows they
// read from the data source dePantrova, where a print job goes when the system has no
// printer, and the HTML copy that a printed report leaves in the report folder.
#include "platform/reports/report.h"

class PantrovaReport : public report::Report {
    Q_OBJECT
public:
    explicit PantrovaReport(const QString& name, QObject* parent = nullptr);

    // The fixed notice of the page footers.
    static QString NoticeText();
    // The report folder (REPORT_BACKUP_DIRECTORY) joined with a file name.
    static QString ReportCopyPath(const QString& fileName);
    // The page footer alone, placed on a sheet of that printable area as on a report's pages:
    // for a printed sheet that is no report of its own (a cookbook's title page).
    static report::Page FooterPage(const QSizeF& area);
    // A print job without a printer writes "<caption>.pdf" into the report folder.
    QString PdfFileName() const override;

    // Colours and sizes of the suite's reports.
    static const QColor HeaderFill;
    static const QColor RuleColor;
    static const QColor NoticeColor;

protected:
    // Binds the report to a command of dePantrova: a command without parameters runs when the
    // report needs its rows; one with parameters gives the rows of the caller's last run.
    void BindCommand(const QString& command);
    void LoadData() override;

    // The heading band: a framed title across the page.
    void AddHeading(report::Section& section, const QString& labelName, const QString& text, double top = 0);
    // The page footer every report kind shares: the notice and "page n of m" at the right.
    void AddPageFooter();

    // The HTML copy of a print job: when jobType is a print job and REPORT_BACKUP is on, exports
    // the report as HTML to the report folder under fileName (overwriting it) and, with
    // remember, keeps the path in modGlobals::LastReportFile. True when a copy was written.
    bool WriteReportCopy(report::JobType jobType, const QString& fileName, bool remember);
    // When the report ends it releases the shared data source, so the next report reads afresh.
    void ReleaseDataEnvironmentOnEnd();

private:
    QString m_command;
};
