#include "rptListByIsle.h"

#include "modInventory.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "reports/dePantrova.h"
#include "platform/filename.h"
#include "platform/msgbox.h"
#include "platform/vb.h"

rptListByIsle::rptListByIsle(const QString& store, QObject* parent)
    : PantrovaReport(QStringLiteral("rptListByIsle"), parent), m_store(store) {
    Caption = QStringLiteral("Shopping List by Isle");
    Title = QStringLiteral("Shopping List by Isle");
    dePantrova::Instance().cmShoplistByIsle_Grouping(store);
    BindCommand(QStringLiteral("cmShoplistByIsle_Grouping"));
    ReleaseDataEnvironmentOnEnd();

    const double xQty = 4, xSize = 52, xMan = 124, xItem = 244, xCost = 430;
    PageHeader.name = QStringLiteral("PageHeader");
    PageHeader.height = 62;
    PageHeader.label(QStringLiteral("lblRptHeader"), QStringLiteral("S h o p p i n g  L i s t"), QRectF(0, 2, Width, 30))
        .font(20, true)
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter);
    auto heading = [this](const char* name, const QString& text, double x, double w, Qt::Alignment a = Qt::AlignLeft) {
        PageHeader.label(QLatin1String(name), text, QRectF(x, 40, w, 14)).font(9, true).aligned(a | Qt::AlignVCenter);
    };
    heading("lblQty", QStringLiteral("Qty."), xQty, xSize - xQty - 4);
    heading("lblSize", QStringLiteral("Size"), xSize, xMan - xSize - 4);
    heading("lblManufacturer", QStringLiteral("Manufacturer"), xMan, xItem - xMan - 4);
    heading("lblItem", QStringLiteral("Item"), xItem, xCost - xItem - 4);
    heading("lblCost", QStringLiteral("Cost"), xCost, Width - xCost, Qt::AlignRight);
    PageHeader.line(QStringLiteral("linHeader"), QLineF(0, 57, Width, 57)).colored(RuleColor).pen(1.0);

    // Rows come in walking order; a group is one aisle with one item category.
    report::Group isle;
    isle.keys = {QStringLiteral("ShopIsle"), QStringLiteral("ItemStyle")};
    isle.header.name = QStringLiteral("GroupHeader");
    isle.header.height = 25;
    isle.header.field(QStringLiteral("txtShopIsle"), QStringLiteral("ShopIsle"), QRectF(0, 6, 120, 15)).font(11, true);
    isle.header.field(QStringLiteral("txtItemStyle"), QStringLiteral("ItemStyle"), QRectF(124, 6, Width - 124, 15))
        .font(11, true);
    isle.header.line(QStringLiteral("linGroup"), QLineF(0, 22, Width, 22)).colored(RuleColor).pen(0.5);
    isle.footer.name = QStringLiteral("GroupFooter");
    Groups << isle;

    Detail.name = QStringLiteral("Detail");
    Detail.height = 16;
    auto col = [this](const char* name, const char* field, double x, double w) -> report::Element& {
        return Detail.field(QLatin1String(name), QLatin1String(field), QRectF(x, 1.5, w, 13));
    };
    col("txtItemQuantity", "ItemQuantity", xQty, xSize - xQty - 4);
    col("txtItemSize", "ItemSize", xSize, xMan - xSize - 4);
    col("txtItemManufacturer", "ItemManufacturer", xMan, xItem - xMan - 4);
    col("txtItemName", "ItemName", xItem, xCost - xItem - 4);
    col("txtItemCost", "ItemCost", xCost, Width - xCost)
        .formatted(report::fmt::Currency())
        .aligned(Qt::AlignRight | Qt::AlignVCenter);

    AddPageFooter();
}

QString rptListByIsle::PdfFileName() const {
    // Stores are one store whatever the letter case of ASCII letters, as the database compares
    // them; two stores whose names become alike once made safe (or once shortened) still get a
    // file each.
    const QString owner = vb::FoldAscii(m_store);
    const QString folder = ReportCopyPath(QString());
    return folder + FileName::UniqueInRun(folder, owner, Caption + QStringLiteral(" - ") + FileName::Safe(m_store),
                                          QStringLiteral(".pdf"));
}

void rptListByIsle::DataReport_AsyncProgress(report::JobType jobType, int, int, int) {
    // Previews and exports (the copy below among them) record nothing.
    if (jobType != report::rptAsyncPrint) return;
    if (modGlobals::Registry().PromptBeforeInventoryAdd()) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Add items from this Shopping List to Inventory?"),
                                       vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Create Inventory"));
        if (modGlobals::MsgResult == vbNo) return;
    }
    // The rows printed are held by the report, so the copy shows them after they are recorded.
    Data();
    modInventory::CreateInventory(m_store);
    WriteReportCopy(jobType, QString::fromLatin1(CopyFileName), true);
    Unload();
}
