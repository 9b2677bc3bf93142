#include "rptListByIsle.h"

#include "modInventory.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "reports/dePantrova.h"
#include "platform/data/ado.h"
#include "platform/files/filename.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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

namespace {
// Every store whose list can be printed by aisle: the stores kept, and the stores the lists
// name ("Any" among them), with the report's own. One store is one spelling, however its
// letters are cased elsewhere: the stores kept spell it first, then the lists (the same
// spelling in every run whichever row comes first), keyed by the ASCII fold the database
// compares with.
QHash<QString, QString> storesThatPrint(const QString& own) {
    QHash<QString, QString> spelling;
    const auto gather = [&](const QString& sql) {
        QHash<QString, QString> found;
        ado::Recordset rs;
        rs.Open(sql, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) {
            const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
            const QString key = vb::FoldAscii(name);
            if (spelling.contains(key)) continue;
            auto it = found.find(key);
            if (it == found.end()) found.insert(key, name);
            else if (name < it.value()) it.value() = name;
        }
        rs.Close();
        spelling.insert(found);
    };
    gather(QStringLiteral("SELECT [Name] FROM Store"));
    gather(QStringLiteral("SELECT DISTINCT [Store] COLLATE BINARY AS [Name] FROM ShopList"));
    if (!spelling.contains(vb::FoldAscii(own))) spelling.insert(vb::FoldAscii(own), own);
    return spelling;
}

// The store's file as an earlier print left it. How the store is spelled can change between
// prints (the lists that spelled it go once the trip is booked, a kept store comes or goes), and
// the folder may tell "Depot.pdf" from "depot.pdf": a file already there for the store, its
// letters cased otherwise, keeps its name, so the store keeps its one file.
QString earlierFile(const QString& path) {
    const QFileInfo wanted(path);
    if (wanted.exists()) return path;
    const QString key = vb::FoldAscii(wanted.fileName());
    QStringList found;
    for (const QString& name : wanted.dir().entryList(QDir::Files | QDir::Hidden))
        if (vb::FoldAscii(name) == key) found << name;
    if (found.isEmpty()) return path;
    std::sort(found.begin(), found.end());
    return wanted.dir().filePath(found.first());
}
}  // namespace

QString rptListByIsle::PdfFileName() const {
    // A store's file is named for the store alone, so it is the same file in every run
    // whichever store prints first and whichever others exist; a name that had to be made safe
    // or shortened carries a tag of its own store's (see FileName::Settle).
    const QHash<QString, QString> stores = storesThatPrint(m_store);
    QVector<FileName::Claim> claims;
    for (auto it = stores.cbegin(); it != stores.cend(); ++it) {
        const QString& name = it.value();
        claims << FileName::Claim{it.key(), Caption + QStringLiteral(" - ") + FileName::Safe(name),
                                  FileName::Safe(name) == name};
    }
    return earlierFile(ReportCopyPath(QString()) +
                       FileName::Settle(claims, QStringLiteral(".pdf")).value(vb::FoldAscii(m_store)));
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
