/*
 * Lays out the printed shopping list and, once it is printed, records the trip in the inventory.
 * The constructor fixes the bands: page header, a group for each ItemStyle, one detail line per
 * item and the page footer. An empty m_listName stands for the current list; SetListName changes
 * it and must be called before the data is loaded, since LoadData picks its query by it. The print
 * progress event reads the same field to decide whether a trip may be recorded.
 */
#include "rptStandard.h"

#include "clsShopList.h"
#include "reports/dePantrova.h"
#include "platform/windows/msgbox.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "spending/modInventory.h"

rptStandard::rptStandard(QObject* parent) : PantrovaReport(QStringLiteral("rptStandard"), parent) {
    Caption = QStringLiteral("Pantrova Standard Shopping List");
    Title = QStringLiteral("Pantrova Standard Shopping List");
    // The default source is the current list; SetListName switches to the query that takes a name.
    BindCommand(QStringLiteral("cmShoppingList_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    // Columns: a tick box, then quantity, size, manufacturer, item, store and cost.
    const double xQty = 22, xSize = 68, xMan = 136, xItem = 244, xStore = 384, xCost = 456;
    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 62;
    PageHeader.label(QStringLiteral("lblRptHeader"), QStringLiteral("S h o p p i n g  L i s t"), QRectF(0, 2, Width, 30))
        .font(20, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
    // Column headings differ only in name, text, place and alignment, so the shared position and
    // font are kept here.
    auto heading = [this](const char* name, const QString& text, double x, double w, Qt::Alignment a = Qt::AlignLeft) {
        PageHeader.label(QLatin1String(name), text, QRectF(x, 40, w, 14)).font(9, true).aligned(a | Qt::AlignVCenter);
    };
    // Each width runs to the start of the next column less a gap of 4: here 68 - 22 - 4 = 42. The
    // detail fields below use the same sums, so moving a column constant shifts heading and field
    // together.
    heading("lblQty", QStringLiteral("Qty."), xQty, xSize - xQty - 4);
    heading("lblSize", QStringLiteral("Size"), xSize, xMan - xSize - 4);
    heading("lblManufacturer", QStringLiteral("Manufacturer"), xMan, xItem - xMan - 4);
    heading("lblItem", QStringLiteral("Item"), xItem, xStore - xItem - 4);
    heading("lblStore", QStringLiteral("Store"), xStore, xCost - xStore - 4);
    heading("lblCost", QStringLiteral("Cost"), xCost, Width - xCost, Qt::AlignRight);
    PageHeader.line(QStringLiteral("linHeader"), QLineF(0, 57, Width, 57)).colored(RuleColor).pen(1.0);

    report::Group category;
    category.keys = {QStringLiteral("ItemStyle")};
    // Sorting by the key keeps items of one style together, so that each style gets a single
    // heading.
    category.sortByKey = true;
    category.header.name = QStringLiteral("GroupHeader");
    category.header.height = 25;
    category.header.field(QStringLiteral("txtItemStyle"), QStringLiteral("ItemStyle"), QRectF(0, 6, Width, 15))
        .font(11, true);
    category.header.line(QStringLiteral("linGroup"), QLineF(0, 22, Width, 22)).colored(RuleColor).pen(0.5);
    category.footer.name = QStringLiteral("GroupFooter");
    Groups << category;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 16;
    Detail.box(QStringLiteral("shpCheck"), QRectF(4, 3.5, 9, 9)).colored(RuleColor).pen(0.75);
    Detail.image(QStringLiteral("imgItem"), QRectF(4, 2, 12, 12));
    // Returns the element by reference so that the cost column can chain its currency format and
    // right alignment.
    auto col = [this](const char* name, const char* field, double x, double w) -> report::Element& {
        return Detail.field(QLatin1String(name), QLatin1String(field), QRectF(x, 1.5, w, 13));
    };
    col("txtItemQuantity", "ItemQuantity", xQty, xSize - xQty - 4);
    col("txtItemSize", "ItemSize", xSize, xMan - xSize - 4);
    col("txtItemManufacturer", "ItemManufacturer", xMan, xItem - xMan - 4);
    col("txtItemName", "ItemName", xItem, xStore - xItem - 4);
    col("txtStore", "Store", xStore, xCost - xStore - 4);
    col("txtItemCost", "ItemCost", xCost, Width - xCost)
        .formatted(report::fmt::Currency())
        .aligned(Qt::AlignRight | Qt::AlignVCenter);

    AddPageFooter();
}

// An empty name goes back to the current list, so DataMember and m_listName always change
// together.
void rptStandard::SetListName(const QString& listName) {
    m_listName = listName;
    DataMember = listName.isEmpty() ? QStringLiteral("cmShoppingList_Grouping") : QStringLiteral("cmShoplistGeneric_Grouping");
}

void rptStandard::LoadData() {
    if (m_listName.isEmpty()) {
        PantrovaReport::LoadData();
        return;
    }
    // The named list needs its name as a query argument, which the base class's load is not given,
    // so the data is fetched here.
    SetData(dePantrova::Instance().cmShoplistGeneric_Grouping(m_listName));
}

// Acts only on print jobs, and not at all when NoInventory was set.
void rptStandard::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    if (m_noInventory || jobType != report::rptAsyncPrint) return;
    // An empty name is the current list by definition and skips the comparison.
    if (!m_listName.isEmpty() && !clsShopList::IsExactlyCurrent(m_listName)) {
        // Another list than the current one: printed and copied, but no trip.
        WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
        Unload();
        return;
    }
    // With the prompt switched off in the settings, the trip is recorded without asking.
    if (modGlobals::Registry().PromptBeforeInventoryAdd()) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Add items from this Shopping List to Inventory?"),
                                       vbYesNo + vbQuestion, QStringLiteral("Create Inventory"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    // The trip is recorded on the program's database. A list printed from the command line
    // runs before the shared connection is opened: it is opened for the recording only.
    ado::Connection& cn = modConnection::cnDatabase();
    // Remembers whether this method opened the connection, so that the close below ends only its
    // own and leaves one that was already open in use.
    const bool openHere = !cn.isOpen();
    if (openHere) {
        cn.ConnectionString = ado::JetConnectionString(modConnection::DatabaseFilePath());
        cn.Open();
    }
    // Needs the open connection, so it must stay between the opening above and the close below.
    modInventory::CreateInventory();
    if (openHere) cn.Close();

    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
    Unload();
}
