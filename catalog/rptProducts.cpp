/*
 * Lays out the product listing in the constructor and hands report progress on to WriteReportCopy.
 * The bound command supplies the rows, which are grouped and sorted by Manufacturer, and each
 * group header carries the column headings for the rows beneath it. Headings and rows repeat the
 * same positions and widths as plain numbers, so a column has to be moved in both places.
 */
#include "rptProducts.h"

using report::fmt::Currency;
using report::fmt::ShortDate;

rptProducts::rptProducts(QObject* parent) : PantrovaReport(QStringLiteral("rptProducts"), parent) {
    Caption = QStringLiteral("Product Listing");
    Title = QStringLiteral("Product Listing");
    BindCommand(QStringLiteral("cmProducts_Grouping"));

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 44;
    AddHeading(PageHeader, QStringLiteral("lblRptHeader"), QStringLiteral("Product Listing"));

    report::Group manufacturer;
    manufacturer.keys = {QStringLiteral("Manufacturer")};
    manufacturer.sortByKey = true;
    report::Section& h = manufacturer.header;
    h.name = QStringLiteral("GroupHeader");
    h.height = 42;
    h.field(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QRectF(0, 6, Width, 16)).font(11, true);
    // Each column starts 4 after the end of the one before: 12 + 200 + 4 = 216, then 320 and 414.
    h.label(QStringLiteral("lblProduct"), QStringLiteral("Product"), QRectF(12, 25, 200, 12)).font(8, true);
    h.label(QStringLiteral("lblSize"), QStringLiteral("Size"), QRectF(216, 25, 100, 12)).font(8, true);
    h.label(QStringLiteral("lblLastPurchase"), QStringLiteral("Last Purchase"), QRectF(320, 25, 90, 12)).font(8, true);
    h.label(QStringLiteral("lblDefaultCost"), QStringLiteral("Default Cost"), QRectF(414, 25, 90, 12))
        .font(8, true)
        .aligned(Qt::AlignRight | Qt::AlignVCenter);
    h.line(QStringLiteral("linGroup"), QLineF(0, 39, Width, 39)).colored(RuleColor).pen(0.5);
    manufacturer.footer.name = QStringLiteral("GroupFooter");
    Groups << manufacturer;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 15;
    Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(12, 1, 200, 13));
    Detail.field(QStringLiteral("txtSize"), QStringLiteral("Size"), QRectF(216, 1, 100, 13));
    Detail.field(QStringLiteral("txtLastPurchasedDate"), QStringLiteral("LastPurchasedDate"), QRectF(320, 1, 90, 13))
        .formatted(ShortDate());
    // Aligned right like its heading, so amounts of different lengths end at the same edge, 414 +
    // 90 = 504.
    Detail.field(QStringLiteral("txtCost"), QStringLiteral("Cost"), QRectF(414, 1, 90, 13))
        .formatted(Currency())
        .aligned(Qt::AlignRight | Qt::AlignVCenter);

    AddPageFooter();
}

// The cookie and page counts go unused and jobType is passed on as it comes, so each progress call
// reaches WriteReportCopy whatever the job or page.
void rptProducts::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
}
