/*
 * Lays out one shopping list in three nested levels: aisle, item category within the aisle, and
 * item. The constructor binds the command and describes the sections. The order of Groups makes
 * the nesting, so the aisle group is appended first. Each level is indented further than the one
 * above, its text starting at 8, 12 and 24.
 */
#include "rptStoreIsleListing.h"

rptStoreIsleListing::rptStoreIsleListing(QObject* parent)
    : PantrovaReport(QStringLiteral("rptStoreIsleListing"), parent) {
    Caption = QStringLiteral("Store Isle Listings");
    Title = QStringLiteral("Store Isle Listings");
    BindCommand(QStringLiteral("cmStoreIsles_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 40;
    // The printed heading differs from Caption and Title. Its text ends at 2 + 28 = 30, above the
    // rule at 34.
    PageHeader.label(QStringLiteral("lblRptHeader"), QStringLiteral("Shopping List"), QRectF(0, 2, Width, 28))
        .font(18, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
    PageHeader.line(QStringLiteral("linHeader"), QLineF(0, 34, Width, 34)).colored(RuleColor).pen(1.0);

    // The aisles in walking order, each with its item categories.
    report::Group isle;
    // The group breaks on IsleOrder while its header prints Isle, so equal names under different
    // orders get separate headers.
    isle.keys = {QStringLiteral("IsleOrder")};
    isle.header.name = QStringLiteral("IsleHeader");
    isle.header.height = 28;
    isle.header.box(QStringLiteral("shpIsle"), QRectF(0, 5, Width, 20)).filled(HeaderFill).colored(RuleColor).pen(0.75);
    isle.header.field(QStringLiteral("txtIsle"), QStringLiteral("Isle"), QRectF(8, 5, Width - 16, 20)).font(11, true);
    isle.footer.name = QStringLiteral("IsleFooter");
    Groups << isle;

    report::Group category;
    category.keys = {QStringLiteral("ItemCategory")};
    category.header.name = QStringLiteral("CategoryHeader");
    category.header.height = 17;
    category.header.field(QStringLiteral("txtItemCategory"), QStringLiteral("ItemCategory"), QRectF(12, 2, Width - 12, 14))
        .font(9, true, true);
    category.footer.name = QStringLiteral("CategoryFooter");
    Groups << category;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 15;
    // Each column ends 4 before the next begins: 24 + 204 + 4 = 232. The last ends at 416 + 88 =
    // 504.
    Detail.field(QStringLiteral("txtItemName"), QStringLiteral("ItemName"), QRectF(24, 1, 204, 13));
    Detail.field(QStringLiteral("txtItemQuantity"), QStringLiteral("ItemQuantity"), QRectF(232, 1, 56, 13));
    Detail.field(QStringLiteral("txtItemManufacturer"), QStringLiteral("ItemManufacturer"), QRectF(292, 1, 120, 13));
    Detail.field(QStringLiteral("txtItemSize"), QStringLiteral("ItemSize"), QRectF(416, 1, 88, 13));

    AddPageFooter();
}
