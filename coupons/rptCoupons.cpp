/*
 * Describes the coupon list as report bands and passes its progress events on to the routine that
 * writes the report copy. The constructor binds the grouping command first, then sets up the page
 * header, a group per manufacturer and the detail line of one coupon. Field elements name the
 * columns they show, so those names must match what the bound command delivers.
 */
#include "rptCoupons.h"

rptCoupons::rptCoupons(QObject* parent) : PantrovaReport(QStringLiteral("rptCoupons"), parent) {
    Caption = QStringLiteral("Coupon List");
    Title = QStringLiteral("Coupon List");
    BindCommand(QStringLiteral("cmCoupons_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 54;
    AddHeading(PageHeader, QStringLiteral("lblRptHeader"), QStringLiteral("Coupon Listing"));
    // A caller may name the coupons shown here (a filter, a purge choice).
    PageHeader.label(QStringLiteral("lblPurgeOption"), QString(), QRectF(0, 37, Width, 12))
        .font(8, false, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);

    report::Group manufacturer;
    manufacturer.keys = {QStringLiteral("Manufacturer")};
    manufacturer.sortByKey = true;
    manufacturer.header.name = QStringLiteral("GroupHeader");
    // The heading takes 6 to 22 and the rule lies at 24, inside the height of 27; a larger font
    // means moving all three.
    manufacturer.header.height = 27;
    manufacturer.header.field(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QRectF(0, 6, Width, 16))
        .font(11, true);
    manufacturer.header.line(QStringLiteral("linGroup"), QLineF(0, 24, Width, 24)).colored(RuleColor).pen(0.5);
    manufacturer.footer.name = QStringLiteral("GroupFooter");
    Groups << manufacturer;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 15;
    // Left edge plus width gives the columns their spacing: quantity ends at 12 + 40 = 52 and size
    // starts at 56. The right-aligned value ends at 364, and the date starts at 376 to keep the
    // two apart. Widening a column means shifting those after it.
    Detail.field(QStringLiteral("txtQuantity"), QStringLiteral("Quantity"), QRectF(12, 1, 40, 13));
    Detail.field(QStringLiteral("txtSize"), QStringLiteral("Size"), QRectF(56, 1, 76, 13));
    Detail.field(QStringLiteral("txtProduct"), QStringLiteral("Product"), QRectF(136, 1, 168, 13));
    Detail.field(QStringLiteral("txtValue"), QStringLiteral("Value"), QRectF(308, 1, 56, 13))
        .formatted(report::fmt::Currency())
        .aligned(Qt::AlignRight | Qt::AlignVCenter);
    Detail.field(QStringLiteral("txtExpiration"), QStringLiteral("Expiration"), QRectF(376, 1, 128, 13))
        .formatted(report::fmt::Date(QStringLiteral("dd MMMM yyyy dddd")));

    AddPageFooter();
}

// Only the job type matters here; the cookie and page counts are left unnamed because nothing
// reads them.
void rptCoupons::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
}
