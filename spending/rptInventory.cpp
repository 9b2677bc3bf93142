/*
 * Lays out the inventory as a table with one group per category, each under its own column
 * headings. The constructor binds the data command and places all sections; the rows and the
 * headings share the same column positions, so they line up. When the report engine signals
 * progress, the report passes the job type on so that an HTML copy can be written.
 */
#include "rptInventory.h"

rptInventory::rptInventory(QObject* parent) : PantrovaReport(QStringLiteral("rptInventory"), parent) {
    Caption = QStringLiteral("Inventory");
    Title = QStringLiteral("Inventory");
    BindCommand(QStringLiteral("cmInventory_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 44;
    AddHeading(PageHeader, QStringLiteral("lblRptHeader"), QStringLiteral("Current Inventory"));

    // Left edges of the columns. A column runs to the next edge less a gap of 4: Item starts at 12
    // and is 168 - 12 - 4 = 152 wide. Moving an edge here shifts heading and data together.
    const double xItem = 12, xMan = 168, xQty = 288, xSize = 350, xDate = 430;
    report::Group category;
    category.keys = {QStringLiteral("Category")};
    category.sortByKey = true;
    report::Section& h = category.header;
    h.name = QStringLiteral("GroupHeader");
    h.height = 42;
    h.field(QStringLiteral("txtCategory"), QStringLiteral("Category"), QRectF(0, 6, Width, 16)).font(11, true);
    h.label(QStringLiteral("lblItem"), QStringLiteral("Item"), QRectF(xItem, 25, xMan - xItem - 4, 12)).font(8, true);
    h.label(QStringLiteral("lblManufacturer"), QStringLiteral("Manufacturer"), QRectF(xMan, 25, xQty - xMan - 4, 12))
        .font(8, true);
    h.label(QStringLiteral("lblQuantity"), QStringLiteral("Quantity"), QRectF(xQty, 25, xSize - xQty - 4, 12)).font(8, true);
    h.label(QStringLiteral("lblSize"), QStringLiteral("Size"), QRectF(xSize, 25, xDate - xSize - 4, 12)).font(8, true);
    h.label(QStringLiteral("lblPurchased"), QStringLiteral("Purchased"), QRectF(xDate, 25, Width - xDate, 12)).font(8, true);
    // The rule lies at 39, below the labels that end at 25 + 12 = 37 and inside the header's
    // height of 42.
    h.line(QStringLiteral("linGroup"), QLineF(0, 39, Width, 39)).colored(RuleColor).pen(0.5);
    category.footer.name = QStringLiteral("GroupFooter");
    Groups << category;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 15;
    Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(xItem, 1, xMan - xItem - 4, 13));
    Detail.field(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QRectF(xMan, 1, xQty - xMan - 4, 13));
    Detail.field(QStringLiteral("txtLastPurchasedQuantity"), QStringLiteral("LastPurchasedQuantity"),
                 QRectF(xQty, 1, xSize - xQty - 4, 13));
    Detail.field(QStringLiteral("txtSize"), QStringLiteral("Size"), QRectF(xSize, 1, xDate - xSize - 4, 13));
    Detail.field(QStringLiteral("txtLastPurchasedDate"), QStringLiteral("LastPurchasedDate"), QRectF(xDate, 1, Width - xDate, 13))
        .formatted(report::fmt::ShortDate());

    AddPageFooter();
}

void rptInventory::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
}
