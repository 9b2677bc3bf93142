/*
 * Lays out the counting worksheet entirely in the constructor. The bound command supplies the
 * rows, and each field names the column it prints. Rows are grouped by Category, whose header
 * repeats the column headings above its own rows. Headings and rows take their positions from the
 * same constants, which keeps them aligned.
 */
#include "rptInventoryWorksheet.h"

rptInventoryWorksheet::rptInventoryWorksheet(QObject* parent)
    : PantrovaReport(QStringLiteral("rptInventoryWorksheet"), parent) {
    Caption = QStringLiteral("Inventory Worksheet");
    Title = QStringLiteral("Inventory Worksheet");
    BindCommand(QStringLiteral("cmInventory_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 44;
    AddHeading(PageHeader, QStringLiteral("lblRptHeader"), QStringLiteral("Current Inventory Worksheet"));

    // Left edges of the four columns. A width is the distance to the next edge less a gap of 4, so
    // Item is 190 - 12 - 4 = 174 wide and ends at 186.
    const double xItem = 12, xMan = 190, xQty = 330, xSize = 420;
    report::Group category;
    category.keys = {QStringLiteral("Category")};
    category.sortByKey = true;
    // h refers into the local category, so the header is filled in before category goes into
    // Groups.
    report::Section& h = category.header;
    h.name = QStringLiteral("GroupHeader");
    h.height = 42;
    h.field(QStringLiteral("txtCategory"), QStringLiteral("Category"), QRectF(0, 6, Width, 16)).font(11, true);
    h.label(QStringLiteral("lblItem"), QStringLiteral("Item"), QRectF(xItem, 25, xMan - xItem - 4, 12)).font(8, true);
    h.label(QStringLiteral("lblManufacturer"), QStringLiteral("Manufacturer"), QRectF(xMan, 25, xQty - xMan - 4, 12))
        .font(8, true);
    h.label(QStringLiteral("lblQuantity"), QStringLiteral("Quantity"), QRectF(xQty, 25, xSize - xQty - 4, 12)).font(8, true);
    h.label(QStringLiteral("lblSize"), QStringLiteral("Size"), QRectF(xSize, 25, Width - xSize, 12)).font(8, true);
    h.line(QStringLiteral("linGroup"), QLineF(0, 39, Width, 39)).colored(RuleColor).pen(0.5);
    category.footer.name = QStringLiteral("GroupFooter");
    Groups << category;

    // Each row is ruled, and the quantity column boxed, so the counted amount can be written in.
    Detail.name = QStringLiteral("Detail");
    Detail.height = 20;
    Detail.field(QStringLiteral("txtName"), QStringLiteral("Name"), QRectF(xItem, 4, xMan - xItem - 4, 13));
    Detail.field(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QRectF(xMan, 4, xQty - xMan - 4, 13));
    Detail.field(QStringLiteral("txtSize"), QStringLiteral("Size"), QRectF(xSize, 4, Width - xSize, 13));
    Detail.line(QStringLiteral("linRow"), QLineF(0, 19, Width, 19)).colored(RuleColor).pen(0.5);
    // The box runs from 330 - 6 = 324 to 420 - 6 = 414 and over the full row height of 20, so the
    // lines of successive rows meet.
    Detail.line(QStringLiteral("linQuantityLeft"), QLineF(xQty - 6, 0, xQty - 6, 20)).colored(RuleColor).pen(0.5);
    Detail.line(QStringLiteral("linQuantityRight"), QLineF(xSize - 6, 0, xSize - 6, 20)).colored(RuleColor).pen(0.5);

    AddPageFooter();
}
