/*
 * Gives the suite's reports their shared parts: rows from a dePantrova command, a heading band and
 * page footer drawn to the report's Width, and file names in the report folder. BindCommand keeps
 * the command's name and LoadData later turns it into rows. The PDF name and the HTML copy both go
 * through ReportCopyPath, so they land in the same folder.
 */
#include "PantrovaReport.h"

#include "dePantrova.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"

using report::Element;
using report::Section;

const QColor PantrovaReport::HeaderFill = QColor(0xE6, 0xEE, 0xE2);
const QColor PantrovaReport::RuleColor = QColor(0x55, 0x66, 0x55);
const QColor PantrovaReport::NoticeColor = QColor(0x55, 0x55, 0x55);

PantrovaReport::PantrovaReport(const QString& name, QObject* parent) : report::Report(parent) {
    setObjectName(name);
}

QString PantrovaReport::NoticeText() { return QStringLiteral("Printed with Pantrova, the household food manager"); }

QString PantrovaReport::ReportCopyPath(const QString& fileName) {
    QString folder = modGlobals::Registry().SaveReportDirectory();
    // Either kind of separator at the end is accepted, so "C:/Reports" and "C:/Reports/" both lead
    // to "C:/Reports/Recipe.htm".
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
    return folder + fileName;
}

QString PantrovaReport::PdfFileName() const {
    QString name = Caption.isEmpty() ? objectName() : Caption;
    // A slash would be read as a folder name: the caption "Soups/Stews" becomes "Soups-Stews.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return ReportCopyPath(name + QStringLiteral(".pdf"));
}

report::Page PantrovaReport::FooterPage(const QSizeF& area) {
    // A report without rows lays out one page: the footer and nothing else.
    PantrovaReport footer(QStringLiteral("rptFooter"));
    footer.AddPageFooter();
    footer.SetData(report::DataSet());
    return footer.Paginate(area).value(0);
}

void PantrovaReport::BindCommand(const QString& command) {
    m_command = command;
    DataMember = command;
}

void PantrovaReport::LoadData() {
    // Without a bound command the rows given through SetData stay as they are.
    if (m_command.isEmpty()) return;
    dePantrova& de = dePantrova::Instance();
    const dePantrova::CommandInfo& info = dePantrova::Command(m_command);
    // A command that needs a value, such as a store name, cannot be run from here because the
    // report does not know the value. The caller must run it on dePantrova before the report
    // loads.
    if (info.parameters.isEmpty())
        SetData(de.Run(m_command));
    else
        SetData(de.Result(m_command));  // rows of the caller's run; none when it did not run
}

void PantrovaReport::AddHeading(Section& section, const QString& labelName, const QString& text, double top) {
    section.box(QStringLiteral("shpHeader"), QRectF(0, top, Width, 34)).filled(HeaderFill).colored(RuleColor).pen(1.0);
    section.label(labelName, text, QRectF(0, top, Width, 34))
        .font(18, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
}

void PantrovaReport::AddPageFooter() {
    PageFooter.name = QStringLiteral("PageFooter");
    PageFooter.height = 26;
    PageFooter.line(QStringLiteral("linFooter"), QLineF(0, 6, Width, 6)).colored(RuleColor).pen(0.5);
    PageFooter.label(QStringLiteral("lblNotice"), NoticeText(), QRectF(0, 10, 340, 12))
        .font(8, false, true)
        .colored(NoticeColor);
    // The page number, "of" and the page count are placed from the right edge. With a Width of 504
    // they start at 432, 458 and 478; the number is right-aligned so that it stands close to "of".
    PageFooter.pageNumber(QStringLiteral("txtPageNumber"), QRectF(Width - 72, 10, 24, 12))
        .font(8)
        .aligned(Qt::AlignRight | Qt::AlignVCenter);
    PageFooter.label(QStringLiteral("lblOf"), QStringLiteral("of"), QRectF(Width - 46, 10, 18, 12))
        .font(8)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter)
        .colored(NoticeColor);
    PageFooter.pageCount(QStringLiteral("txtPageCount"), QRectF(Width - 26, 10, 26, 12)).font(8);
}

bool PantrovaReport::WriteReportCopy(report::JobType jobType, const QString& fileName, bool remember) {
    if (jobType != report::rptAsyncPrint) return false;
    if (!modGlobals::Registry().SaveReportCopy()) return false;
    ExportReport(report::key_def_HTML, ReportCopyPath(fileName), true, false, report::rptRangeAllPages);
    // Set only after the export has returned, so an export that throws leaves the earlier path in
    // place.
    if (remember) modGlobals::LastReportFile = ReportCopyPath(fileName);
    return true;
}

void PantrovaReport::ReleaseDataEnvironmentOnEnd() {
    // Unload also drops the rows of earlier runs, so a command with parameters must be run again
    // before the next report bound to it.
    SetTerminateHandler([] { dePantrova::Unload(); });
}
