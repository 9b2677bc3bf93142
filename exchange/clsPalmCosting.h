#pragma once
// clsPalmCosting: the record class of table Costing of the handheld costing exchange database
// Costing.mdb in the common application-data folder, which the handheld's conduit exchanges
// with the costing application on the handheld. Like clsPalmShoppingList it keeps a connection
// of its own, opened when the object is made (the file is laid down from the exchange script at
// first use; an existing file is only opened) and closed with it.
//
// Table Sent keeps what the last synchronisation sent, so that the next one can tell a price
// entered on the handheld from one returned as it was sent.
#include "platform/data/ado.h"

#include <QString>
#include <memory>

class clsPalmCosting {
public:
    // Opens (and when missing creates) Costing.mdb; a failure throws.
    clsPalmCosting();
    ~clsPalmCosting();
    clsPalmCosting(const clsPalmCosting&) = delete;
    clsPalmCosting& operator=(const clsPalmCosting&) = delete;

    static QString DatabasePath();
    // The file the compaction builds beside it.
    static QString CompactionPath();
    // Removes what a compaction killed part way left beside the file (the copy and its
    // journal), unless a compaction of another program holds it now.
    static void RemoveCompactionLeftovers();
    // The object's own connection (callers group their writes in one transaction).
    ado::Connection& connection() { return *m_cn; }

    // ---- the class recordset (failures reach the caller)
    void OpenDB(const QString& source, int cursorType, int lockType);
    void CloseDB();
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    bool dbBOF() const;
    bool dbEOF() const;
    // 0 when no recordset is open.
    long RecordCount() const;

    // ---- properties: getters read the current row, setters stage a value for the writers
    QString ProductName() const;
    void setProductName(const QString& value) { m_name = value; }
    QString ProductManufacturer() const;
    void setProductManufacturer(const QString& value) { m_manufacturer = value; }
    QString ProductSize() const;
    void setProductSize(const QString& value) { m_size = value; }
    QString ProductStore() const;
    void setProductStore(const QString& value) { m_store = value; }  // no writer uses it
    double ProductCost() const;
    void setProductCost(double value) { m_cost = value; }

    // ---- operations (each reports its own failure and answers False)
    // Deletes every Costing row, then compacts the file. False when the rows could not be
    // deleted; a failed compaction is reported and leaves the file as it was.
    bool ClearDBRecords();
    // Appends one Costing row from the staged values; its Store stays empty.
    bool WriteNewCosting();
    // The class writes no Store rows.
    void WriteNewStore() {}

    // ---- what was sent (failures throw, so a caller's transaction rolls back)
    // False for a file made before the table existed: such a file is used as it is.
    bool HasSentTable();
    void ClearSent();
    // Appends one Sent row from the staged values.
    void WriteNewSent();

private:
    friend class TestCosting;
    // Compacts into Costing_reo.mdb and renames it over Costing.mdb in one step, so a failure
    // at any point leaves Costing.mdb as it was. The connection is open again afterwards.
    bool CompactCostingDB();

    QString m_connectionString;
    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<ado::Connection> m_cn;
    QString m_name, m_manufacturer, m_size, m_store;
    double m_cost = 0;
};
