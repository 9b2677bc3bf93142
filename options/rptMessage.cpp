/*
 * Lays out the page for a single message: a coloured heading with a picture, then title, date and
 * body, then the page footer. The constructor does all the layout and binds the report to the
 * cmMessages command, whose Title, Date and Body values the fields name. Progress calls during a
 * job only pass the job type on, together with the name for the copy.
 */
#include "rptMessage.h"

#include "reports/reportpictures.h"

rptMessage::rptMessage(QObject* parent) : PantrovaReport(QStringLiteral("rptMessage"), parent) {
    Caption = QStringLiteral("Message");
    Title = QStringLiteral("Pantrova Message");
    BindCommand(QStringLiteral("cmMessages"));

    ReportHeader.name = QStringLiteral("ReportHeader");
    ReportHeader.height = 58;
    ReportHeader.box(QStringLiteral("shpHeader"), QRectF(0, 0, Width, 46)).filled(HeaderFill).colored(RuleColor).pen(1.0);
    ReportHeader.image(QStringLiteral("imgMessage"), QRectF(8, 5, 36, 36)).image = ReportPictures::MessagePicture();
    ReportHeader.label(QStringLiteral("lblRptHeader"), QStringLiteral("Pantrova Message"), QRectF(52, 0, Width - 60, 46))
        .font(18, true);

    Detail.name = QStringLiteral("Detail");
    Detail.height = 84;
    Detail.label(QStringLiteral("lblTitle"), QStringLiteral("Title:"), QRectF(0, 4, 48, 16)).font(10, true);
    Detail.field(QStringLiteral("txtTitle"), QStringLiteral("Title"), QRectF(52, 4, Width - 52, 16)).font(10);
    Detail.label(QStringLiteral("lblDate"), QStringLiteral("Date:"), QRectF(0, 22, 48, 16)).font(10, true);
    Detail.field(QStringLiteral("txtDate"), QStringLiteral("Date"), QRectF(52, 22, Width - 52, 16))
        .font(10)
        .formatted(report::fmt::ShortDate());
    Detail.line(QStringLiteral("Line1"), QLineF(0, 44, Width, 44)).colored(RuleColor).pen(0.75);
    // Only the body is marked as growing, since its text can run over many lines; title and date
    // keep the height of 16 they are given.
    Detail.field(QStringLiteral("txtBody"), QStringLiteral("Body"), QRectF(0, 52, Width, 16)).font(10).growing();
    Detail.line(QStringLiteral("Line2"), QLineF(0, 78, Width, 78)).colored(RuleColor).pen(0.75);

    AddPageFooter();
}

void rptMessage::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
}
