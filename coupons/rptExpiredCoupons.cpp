/*
 * Describes the report of expired coupons and offers a one-call way to read and show it. The
 * constructor builds the page header, then lets one column table produce both the headings in each
 * manufacturer's group header and the fields in the detail band. ShowMarked creates such a report,
 * has it fetch its data and then shows it, while progress events lead to the report copy.
 */
#include "rptExpiredCoupons.h"

#include "reports/dePantrova.h"
#include "ui/modIcons.h"

rptExpiredCoupons::rptExpiredCoupons(QObject* parent) : PantrovaReport(QStringLiteral("rptExpiredCoupons"), parent) {
    Caption = QStringLiteral("Expired Coupons");
    Title = QStringLiteral("Expired Coupons");
    BindCommand(QStringLiteral("cmExpiredCoupons_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 42;
    AddHeading(PageHeader, QStringLiteral("lblRptHeader"), QStringLiteral("Expired Coupon List"));
    // The picture is requested at 56 by 56 for a box of 28 by 28, so it has detail to spare when
    // the page is drawn at a higher resolution.
    PageHeader.image(QStringLiteral("imgCoupon"), QRectF(6, 3, 28, 28)).image =
        modIcons::Picture(QStringLiteral("NewCoupon")).pixmap(56, 56).toImage();

    // Columns: product, category, quantity, size, value, store.
    struct Column {
        const char* heading;
        const char* field;
        double left, width;
    };
    // Each left edge is the previous column's left plus width plus a gap of 4: 12 + 140 + 4 = 156
    // for the category. The last column ends at 428 + 76 = 504.
    static const Column columns[] = {
        {"Product", "Product", 12, 140}, {"Category", "Category", 156, 96}, {"Qty.", "Quantity", 256, 36},
        {"Size", "Size", 296, 64},       {"Value", "Value", 364, 60},       {"Store", "Store", 428, 76},
    };

    report::Group manufacturer;
    manufacturer.keys = {QStringLiteral("Manufacturer")};
    manufacturer.sortByKey = true;
    manufacturer.header.name = QStringLiteral("GroupHeader");
    manufacturer.header.height = 40;
    manufacturer.header.field(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QRectF(0, 4, Width, 16))
        .font(11, true);
    Detail.name = QStringLiteral("Detail");
    Detail.height = 15;
    for (const Column& c : columns) {
        const QString heading = QString::fromLatin1(c.heading);
        // The element name drops the dot while the printed heading keeps it: "Qty." becomes
        // lblQty. The inner QString is a copy, because remove changes the string it is called on.
        manufacturer.header.label(QStringLiteral("lbl") + QString(heading).remove(QLatin1Char('.')), heading,
                                  QRectF(c.left, 22, c.width, 13))
            .font(9, true);
        // The reference is kept so that the money format can still be set on this same element
        // after it has been placed.
        report::Element& field = Detail.field(QStringLiteral("txt") + QString::fromLatin1(c.field),
                                              QString::fromLatin1(c.field), QRectF(c.left, 1, c.width, 13))
                                     .growing();
        // Money as the coupon list shows it.
        if (qstrcmp(c.field, "Value") == 0) field.formatted(report::fmt::Currency());
    }
    // Placed below the column headings, which end at 22 + 13 = 35.
    manufacturer.header.line(QStringLiteral("linGroup"), QLineF(0, 37, Width, 37)).colored(RuleColor).pen(0.5);
    manufacturer.footer.name = QStringLiteral("GroupFooter");
    Groups << manufacturer;

    AddPageFooter();
}

// The report is made without a parent and is not deleted here, even after Data throws; Show is
// therefore called on both paths, and returning early from the catch would leave the report
// behind.
QWidget* rptExpiredCoupons::ShowMarked(QWidget* owner) {
    auto* report = new rptExpiredCoupons;
    try {
        report->Data();
    } catch (const std::exception&) {
        // Show reports the failure itself and releases the report.
    }
    return report->Show(owner);
}

void rptExpiredCoupons::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
}
