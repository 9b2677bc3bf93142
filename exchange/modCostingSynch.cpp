#include "modCostingSynch.h"

#include "clsPalmCosting.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "modStoreSynch.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/system/handheld.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"

#include <QDir>
#include <QHash>
#include <QVector>
#include <memory>

namespace modCostingSynch {

namespace {

// A product as the exchange knows it: name, manufacturer and size, each compared as a stored
// name is (ado::NameKey), so the handheld's "each " is the catalogue's "each".
QString productKey(const QString& name, const QString& manufacturer, const QString& size) {
    return ado::NameKey(name) + QChar(0x1f) + ado::NameKey(manufacturer) + QChar(0x1f) + ado::NameKey(size);
}

bool g_running = false;

}  // namespace

void SynchCostingToPalm() {
    if (g_running) return;
    g_running = true;
    struct Done {
        ~Done() { g_running = false; }
    } done;
    WaitCursor wait;
    if (!InstallProductFile()) {
        MsgBox(QStringLiteral("There appears to be a problem with the installation of HotSynch, Pantrova cannot continue."),
               vbCritical + vbOKOnly, QStringLiteral("HotSynch Error"));
        return;
    }
    if (!modStoreSynch::SynchStoreToPalm()) return;
    if (!SynchPalmToProduct()) return;
    if (!SynchProductToPalm()) return;
    MsgBox(QStringLiteral("You should now run HotSynch to install the synchronize you Palm unit."), vbInformation,
           QStringLiteral("Run HotSynch"));
}

bool InstallProductFile() {
    return ErrorReport::Run(QStringLiteral("CostingSynch.InstallProductFile"), false, [&]() -> bool {
        if (modGlobals::Registry().PalmCostingInstalled()) return true;
        QString reason;
        std::unique_ptr<Handheld::PdbInstaller> installer(Handheld::CreatePdbInstaller(&reason));
        if (!installer) throw VbError(429, QStringLiteral("ActiveX component can't create object (") + reason + QStringLiteral(")"));
        const QStringList paths{ProgramFolder() + QStringLiteral("/Costing.pdb"), ProgramFolder() + QStringLiteral("/Store.pdb")};
        // Both files are read as the handheld would read them before either is queued: a
        // damaged one would reach the handheld and never be offered again.
        for (const QString& path : paths) {
            Handheld::PdbFile file;
            QString fault;
            if (!file.load(path, &fault))
                throw VbError(VbError::FileNotFound, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                                         QStringLiteral(" was not handed to the handheld installer: ") +
                                                         fault);
        }
        for (const QString& path : paths) {
            // A file the installer could not take would never reach the handheld: say so
            // rather than mark the databases installed.
            if (installer->InstallFile(path).isEmpty())
                throw VbError(VbError::FileNotFound, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                                         QStringLiteral(" could not be handed to the handheld installer"));
        }
        installer.reset();
        MsgBox(QStringLiteral("Please run Hot Synch to send the newly created Databases to you Palm Device"), vbInformation,
               QStringLiteral("Hot Synch"));
        modGlobals::Registry().PalmCostingInstalled(true);
        return true;
    });
}

bool SynchPalmToProduct() {
    struct Row {
        QString name, manufacturer, size;
        double cost;
    };
    std::unique_ptr<clsPalmCosting> palm;
    const bool taken = ErrorReport::Run(QStringLiteral("CostingSynch.SynchPalmToProduct"), false, [&]() -> bool {
        palm = std::make_unique<clsPalmCosting>();
        QVector<Row> rows;
        palm->OpenDB(QStringLiteral("SELECT * FROM Costing"), ado::adOpenForwardOnly, ado::adLockReadOnly);
        rows.reserve(int(palm->RecordCount()));
        // Names as they are stored, so a product added here is the one found the next time.
        for (; !palm->dbEOF(); palm->MoveNext())
            rows.append({ado::TrimmedName(palm->ProductName()), ado::TrimmedName(palm->ProductManufacturer()),
                         ado::TrimmedName(palm->ProductSize()), palm->ProductCost()});
        palm->CloseDB();

        // What the last run sent, by product: without the table every row counts as new from
        // the handheld.
        const bool withSent = palm->HasSentTable();
        QHash<QString, vb::Currency> sent;
        if (withSent) {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM Sent"), palm->connection(), ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext())
                sent.insert(productKey(rs.TextOrEmpty(QStringLiteral("product")), rs.TextOrEmpty(QStringLiteral("Manufacturer")),
                                       rs.TextOrEmpty(QStringLiteral("Size"))),
                            vb::CurrencyFromDouble(rs.IsNull(QStringLiteral("ItemCost")) ? 0.0 : rs.Double(QStringLiteral("ItemCost"))));
        }

        ado::Connection& cn = modConnection::cnDatabase();
        QHash<QString, qint64> products;  // the first product of each key, as the cost change finds it
        {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID],[Name],[Manufacturer],[Size] FROM Product ORDER BY [ID]"), cn,
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext()) {
                const QString key = productKey(rs.TextOrEmpty(QStringLiteral("Name")), rs.TextOrEmpty(QStringLiteral("Manufacturer")),
                                               rs.TextOrEmpty(QStringLiteral("Size")));
                if (!products.contains(key)) products.insert(key, rs.Long(QStringLiteral("ID")));
            }
        }

        ado::InTransaction(cn, [&] {
            // A new product names its maker as the maker is stored (the write lock is held: the
            // spellings found stay right for the whole transaction).
            QHash<QString, QString> makers;
            for (const Row& row : rows) {
                if (row.name.isEmpty()) continue;
                const QString key = productKey(row.name, row.manufacturer, row.size);
                const auto known = products.constFind(key);
                if (withSent) {
                    const auto was = sent.constFind(key);
                    if (was != sent.constEnd()) {
                        // Sent and returned as it was: the desktop's price (or deletion) stands.
                        if (vb::CurrencyFromDouble(row.cost) == *was) continue;
                        // Deleted on the desktop since it was sent: it stays deleted.
                        if (known == products.constEnd()) continue;
                    }
                }
                if (known != products.constEnd()) {
                    if (row.cost != 0)
                        // costs taken from the handheld
                        cn.Execute(ado::Write::Exchange, QStringLiteral("UPDATE Product SET [Cost] = ? WHERE [ID] = ?"), {row.cost, *known});
                    continue;
                }
                // costs taken from the handheld
                cn.Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO Product (Manufacturer, Name, Size, Category, lookout, Cost, Barcode) "
                                          "VALUES (?, ?, ?, 'Any', 0, ?, '0')"),
                           {ado::StoredSpelling(cn, QStringLiteral("Manufacturer"), QStringLiteral("Name"), row.manufacturer, &makers),
                            row.name, row.size, row.cost});
                products.insert(key, cn.LastInsertId());
            }
        });
        return true;
    });
    if (!taken) return false;
    // The clearing reports its own failure; a table it could not empty would be read again
    // and joined by a second copy of the catalogue, so the run stops there.
    return palm->ClearDBRecords();
}

bool SynchProductToPalm() {
    return ErrorReport::Run(QStringLiteral("CostingSynch.SynchProductToPalm"), false, [&]() -> bool {
        // Read as values or empty: a product without a size or cost is sent all the same.
        ado::Recordset product;
        product.Open(QStringLiteral("SELECT [Name],[Manufacturer],[Size],[Cost] FROM Product ORDER BY [ID]"),
                     modConnection::cnDatabase(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        clsPalmCosting palm;
        ado::Connection& exchange = palm.connection();
        const bool withSent = palm.HasSentTable();
        bool written = true;
        exchange.BeginTrans();
        try {
            if (withSent) palm.ClearSent();
            for (; !product.isEOF(); product.MoveNext()) {
                palm.setProductCost(product.IsNull(QStringLiteral("Cost")) ? 0.0 : product.Double(QStringLiteral("Cost")));
                palm.setProductManufacturer(product.TextOrEmpty(QStringLiteral("Manufacturer")));
                palm.setProductName(product.TextOrEmpty(QStringLiteral("Name")));
                palm.setProductSize(product.TextOrEmpty(QStringLiteral("Size")));
                // The writer reports its own failure; the half-written table is then rolled back.
                if (!palm.WriteNewCosting()) {
                    written = false;
                    break;
                }
                if (withSent) palm.WriteNewSent();
            }
            if (written) exchange.CommitTrans();
            else exchange.RollbackTrans();
        } catch (...) {
            try {
                if (exchange.inTransaction()) exchange.RollbackTrans();
            } catch (...) {
            }
            throw;
        }
        return written;
    });
}

}  // namespace modCostingSynch
