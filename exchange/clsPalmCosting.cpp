/*
 * Keeps one connection to Costing.mdb and at most one recordset on it. OpenDB supplies the
 * recordset that the moves and getters need, while the setters only fill members that the two
 * insert methods write, whatever row is current. Clearing the Costing rows or compacting the file
 * drops the recordset, so OpenDB must be called again before further reading. Writes to Costing
 * report their own failures and answer false; those to Sent throw to the caller.
 */
#include "clsPalmCosting.h"

#include "modExchangeDatabase.h"
#include "platform/data/errorreport.h"
#include "platform/base/vberror.h"
#include "platform/files/filledfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kFile = QStringLiteral("Costing.mdb");
const QString kCompactionFile = QStringLiteral("Costing_reo.mdb");

// Thrown by the moves and getters when OpenDB has not been called or CloseDB has dropped the
// recordset, in place of a null dereference.
VbError objectNotSet() { return VbError(91, QStringLiteral("Object variable or With block variable not set")); }
}  // namespace

QString clsPalmCosting::DatabasePath() { return modExchangeDatabase::Path(kFile); }

QString clsPalmCosting::CompactionPath() {
    const QString path = DatabasePath();
    // An empty path is passed on as empty; joining it to the file name would point into the
    // current folder.
    return path.isEmpty() ? QString() : QFileInfo(path).dir().filePath(kCompactionFile);
}

void clsPalmCosting::RemoveCompactionLeftovers() {
    if (const QString path = CompactionPath(); !path.isEmpty()) FilledFile::RemoveLeftover(path);
}

clsPalmCosting::clsPalmCosting() : m_cn(std::make_unique<ado::Connection>()) {
    modExchangeDatabase::Open(*m_cn, kFile);
    // CompactCostingDB closes the connection and needs this string to find the file and open it
    // again.
    m_connectionString = m_cn->ConnectionString;
}

clsPalmCosting::~clsPalmCosting() {
    // Members are destroyed in reverse order of declaration, which would take m_cn before m_rs.
    // The reset makes the recordset go while its connection still exists.
    m_rs.reset();
}

void clsPalmCosting::OpenDB(const QString& source, int cursorType, int lockType) {
    // The former recordset is gone from here on, even when the new source fails to open.
    m_rs = std::make_unique<ado::Recordset>();
    m_rs->Open(source, *m_cn, cursorType, lockType);
}

void clsPalmCosting::CloseDB() { m_rs.reset(); }

void clsPalmCosting::MoveFirst() {
    if (!m_rs) throw objectNotSet();
    m_rs->MoveFirst();
}
void clsPalmCosting::MoveNext() {
    if (!m_rs) throw objectNotSet();
    m_rs->MoveNext();
}
void clsPalmCosting::MoveLast() {
    if (!m_rs) throw objectNotSet();
    m_rs->MoveLast();
}
bool clsPalmCosting::dbBOF() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->isBOF();
}
bool clsPalmCosting::dbEOF() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->isEOF();
}
long clsPalmCosting::RecordCount() const {
    try {
        return m_rs ? m_rs->RecordCount() : 0;
    } catch (const std::exception&) {
        // A count that fails looks the same as no rows, so 0 does not prove the table empty.
        return 0;
    }
}

QString clsPalmCosting::ProductName() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->TextOrEmpty(QStringLiteral("product"));
}
QString clsPalmCosting::ProductManufacturer() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->TextOrEmpty(QStringLiteral("Manufacturer"));
}
QString clsPalmCosting::ProductSize() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->TextOrEmpty(QStringLiteral("Size"));
}
QString clsPalmCosting::ProductStore() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->TextOrEmpty(QStringLiteral("Store"));
}
double clsPalmCosting::ProductCost() const {
    if (!m_rs) throw objectNotSet();
    return m_rs->IsNull(QStringLiteral("ItemCost")) ? 0.0 : m_rs->Double(QStringLiteral("ItemCost"));
}

bool clsPalmCosting::ClearDBRecords() {
    const bool cleared = ErrorReport::Run(QStringLiteral("PalmCosting.ClearDBRecords"), false, [&]() -> bool {
        m_rs.reset();
        // the handheld's costing file
        m_cn->Execute(ado::Write::Exchange, QStringLiteral("DELETE FROM [Costing]"));
        return true;
    });
    // The rows are already deleted, so the result of the compaction does not change the answer.
    if (cleared) CompactCostingDB();
    return cleared;
}

bool clsPalmCosting::WriteNewCosting() {
    return ErrorReport::Run(QStringLiteral("PalmCosting.WriteNewCosting"), false, [&]() -> bool {
        // the handheld's costing file
        m_cn->Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO Costing ([product],[Manufacturer],[Size],[ItemCost]) VALUES (?,?,?,?)"),
                      {m_name, m_manufacturer, m_size, m_cost});
        return true;
    });
}

bool clsPalmCosting::HasSentTable() {
    // Ask this before ClearSent or WriteNewSent, whose statements fail when the table does not
    // exist.
    return modExchangeDatabase::HasTable(*m_cn, QStringLiteral("Sent"));
}

// the handheld's costing file
void clsPalmCosting::ClearSent() { m_cn->Execute(ado::Write::Exchange, QStringLiteral("DELETE FROM [Sent]")); }

void clsPalmCosting::WriteNewSent() {
    // the handheld's costing file
    m_cn->Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO Sent ([product],[Manufacturer],[Size],[ItemCost]) VALUES (?,?,?,?)"),
                  {m_name, m_manufacturer, m_size, m_cost});
}

bool clsPalmCosting::CompactCostingDB() {
    return ErrorReport::Run(QStringLiteral("PalmCosting.CompactCostingDB"), false, [&]() -> bool {
        m_rs.reset();
        // The object must let go of the file before another takes its name, or it would go on
        // working with the replaced one.
        if (m_cn->isOpen()) m_cn->Close();
        try {
            const QString path = ado::DataSourceOf(m_connectionString);
            // The copy is filled beside the file and takes its name in one step once it is on the
            // disk: there is never a moment without Costing.mdb, nor a cut one. A leftover of an
            // earlier run is emptied first instead of blocking this one.
            {
                // The inner block ends the life of both work and source before the object's own
                // connection opens the new file.
                FilledFile work(QFileInfo(path).dir().filePath(kCompactionFile));
                ado::Connection source;
                source.Open(m_connectionString);
                // the compacted exchange file
                source.Execute(ado::Write::Exchange, QStringLiteral("VACUUM INTO ?"), {work.path()});
                // Closed before publish, so this connection does not hold the file while it is
                // replaced.
                source.Close();
                work.publish(path);
            }
            m_cn->Open(m_connectionString);
        } catch (...) {
            // The file is as it was: the object goes on with it.
            try {
                // A failure to reopen is swallowed so that the rethrow below passes on the first
                // error, which Run reports; the connection then stays closed.
                if (!m_cn->isOpen()) m_cn->Open(m_connectionString);
            } catch (...) {
            }
            throw;
        }
        return true;
    });
}
