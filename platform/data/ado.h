#pragma once
// Connection and Recordset over SQLite, keeping the behaviours of the old data layer that
// the suite relies on. The database file is an SQLite file (rollback journal, busy timeout).
// A connection belongs to one thread.
//
// Values are always bound parameters: write "?" in the SQL and pass the values. A value is
// never SQL: quotes, "%" and statement text in it are stored and compared as written.
//
// Failures throw VbError (platform/base/vberror.h) with the old runtime's numbers: no current row
// 3021, unknown field 3265, read-only recordset 3251, row deleted 3167, closed object 3704,
// Null read as text or number 94 "Invalid use of Null", and provider errors (SQL, missing file).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

struct sqlite3;
class LoadedRecord;

namespace ado {

// What a write of stored rows is. Every entry point that writes takes one, so each write says at
// its call why it changes rows (the reason stands beside the call); the read entry points refuse a
// statement that would write, whatever its spelling. A kind is always one of the named ones
// (ado::Write::New ...): there is no default, so "Execute({}, sql)" does not compile.
class Write {
public:
    enum class Kind : int {
        New,       // a row the user makes new
        Delete,    // a row the user picked and deleted
        Rename,    // the user's rename, written where name = old
        Cascade,   // a rename's or delete's effect on the rows that name it
        Purge,     // rows a clean-up removes
        Booking,   // a purchase or a trip entered
        Import,    // rows taken in from a file or another program's database
        Exchange,  // the handheld, fax and downloads
        Upkeep,    // the program's own upkeep: the schema, start-up repairs, compaction
        Computed,  // values the program computes itself
        Command,   // a command the user gives on stored rows
    };
    // The kinds by name, as every write names its own: ado::Write::Import.
    static constexpr Kind New = Kind::New, Delete = Kind::Delete, Rename = Kind::Rename, Cascade = Kind::Cascade,
                          Purge = Kind::Purge, Booking = Kind::Booking, Import = Kind::Import,
                          Exchange = Kind::Exchange, Upkeep = Kind::Upkeep, Computed = Kind::Computed,
                          Command = Kind::Command;
    static constexpr int Count = int(Kind::Command) + 1;

    constexpr Write(Kind kind) : m_kind(kind) {}  // NOLINT: a named kind is a write's kind
    constexpr Kind kind() const { return m_kind; }
    constexpr int index() const { return int(m_kind); }
    friend constexpr bool operator==(Write, Write) = default;

private:
    Kind m_kind;
};
// The name of a kind, as an error report or a count names it.
const char* KindName(Write kind);

// A window's loaded values written back are no kind: only LoadedRecord, which writes just what
// its user changed and only where the row still holds what was loaded, holds this key.
class LoadedRowsKey {
    friend class ::LoadedRecord;
    LoadedRowsKey() = default;
};

namespace detail {
class StatementCache;
struct ReadRule;
class ReadAccess;
}

enum CursorType : int { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : int { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

class Recordset;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Provider=...;Data Source =<path>" as the suite writes it; only Data Source is used.
    QString ConnectionString;
    // Opens the file named by the connection string (or the given one). A missing file is an error:
    // the suite's databases are created by the installer, never by opening them.
    void Open(const QString& connectionString = QString());
    void Close();
    bool isOpen() const;
    QString filePath() const;  // the database file of the open connection
    // True when SQLite could open the file for reading only (it is read-only on disk).
    bool isReadOnly() const;
    // Turns this connection's triggers off or on again; other connections are not affected.
    void EnableTriggers(bool on);
    // What the last failure of this connection says of the file: a full disk, or a file that
    // can no longer be written at all (a failing disk, read-only, gone, no database), fails
    // every write after it too; any other failure (a constraint, a row too large) is None.
    enum class StorageFailure { None, Full, Unwritable };
    StorageFailure lastStorageFailure() const;

    // Runs a statement; returns the number of rows changed. Without values the text may hold
    // several statements separated by ";"; with values it holds exactly one. The prepared form
    // of each text is kept and reused, so a statement run many times is parsed once.
    long long Execute(Write kind, const QString& sql, const QVariantList& params = {});
    long long Execute(const LoadedRowsKey&, const QString& sql, const QVariantList& params = {});
    // Runs a query and returns its first column of the first row (invalid QVariant when there is
    // no row or the value is Null). A read runs only what reads: a statement that would write, and
    // one that would change what later writes do (a transaction's BEGIN, COMMIT or ROLLBACK, a
    // savepoint, ATTACH or DETACH, a pragma that sets something, the data layer's own functions
    // for its writes), is refused before it runs. Pragmas that only read are allowed.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // The steps of SQLite's plan for a statement (the "detail" column of EXPLAIN QUERY PLAN, in
    // order), without running it: a plan of a write is asked for here, never through a read.
    // Pragmas that set something are refused as a read refuses them.
    QStringList QueryPlan(const QString& sql, const QVariantList& params = {});
    // How many writes of each kind this connection ran (for tests and counts).
    long long writesOf(Write kind) const;
    long long LastInsertId() const;
    // The journal mode of one of the connection's files ("main" or an attached name). SQLite counts
    // even the plain read of this setting as a statement that may write, so it has its own call.
    // A name the connection has no file under is an error.
    QString JournalMode(const QString& schema);

    // Transactions nest: an inner one is a savepoint that its own RollbackTrans undoes; the outer
    // one takes the write lock at once. A CommitTrans that fails leaves the transaction open for
    // RollbackTrans. Close rolls back whatever is still open.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    // Grows with every change made through this connection (also through handle() directly),
    // so open keyset cursors know when to read their rows again. Never goes back.
    quint64 changeCount() const;
    void noteChange() { ++m_changeCount; }

    sqlite3* handle() const { return m_db; }

private:
    friend class Recordset;
    friend class detail::ReadAccess;
    // The file the path named when it was opened. A user or a restore may put another file in
    // its place while the connection is open; writing then reopens the path, so nothing is
    // written to a file that is no longer the database.
    bool fileReplaced() const;
    void reopenReplaced();
    long long run(const QString& sql, const QVariantList& params);
    sqlite3* m_db = nullptr;
    QString m_path;
    long long m_writes[Write::Count] = {};
    quint64 m_device = 0, m_inode = 0;
    quint64 m_changeCount = 0;
    int m_transactionDepth = 0;
    std::unique_ptr<detail::StatementCache> m_cache;
    std::unique_ptr<detail::StatementCache> m_readCache;  // statements prepared under the read rule
    std::unique_ptr<detail::ReadRule> m_readRule;
};

// An identifier (a table, column or schema name) as SQL text: between double quotes, any quote
// in it doubled, so no name can end the identifier early.
QString QuotedName(const QString& name);

// Extracts the path after "Data Source" (blanks around "=" allowed) from a connection string.
QString DataSourceOf(const QString& connectionString);
// Connection string for a file, as the suite writes it.
QString JetConnectionString(const QString& path);

// Runs a transaction: commit when fn returns, roll back when it throws (and rethrow).
template <typename Fn>
void InTransaction(Connection& cn, Fn&& fn) {
    cn.BeginTrans();
    try {
        fn();
        cn.CommitTrans();
    } catch (...) {
        // The work's own error is what the caller reports, not a failed rollback.
        try {
            if (cn.inTransaction()) cn.RollbackTrans();
        } catch (...) {
        }
        throw;
    }
}

// For the length of a change to a large part of the file (thousands of rows removed at once):
// a page cache that may hold twice the file, so the pages such a change reads again and again
// (its indexes) and the pages it changes stay in memory. With the usual cache the pages went
// out and came back many times over, more so the larger the household. The temporary tables
// get as much. The usual sizes come back afterwards, which frees what the larger caches held.
class BulkChangeCache {
public:
    explicit BulkChangeCache(Connection& cn);
    ~BulkChangeCache();
    BulkChangeCache(const BulkChangeCache&) = delete;
    BulkChangeCache& operator=(const BulkChangeCache&) = delete;

private:
    Connection& m_cn;
    qint64 m_tempCacheSize = 0;  // the temporary tables' cache size before, to put back
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // source: a SELECT statement or a table name; what a read refuses is refused (Scalar). The
    // rows are read at once (the file is not held while they are used); with a keyset cursor a
    // row is read again when the connection has changed since it was read, so changes to the rows
    // held are seen and rows added later are not. A source over one table (no join, grouping,
    // aggregate or DISTINCT) opened with a kind can be edited when the lock allows it; rows are
    // found again by their row id. Opened without a kind it is read-only whatever the lock. An
    // empty result is BOF and EOF.
    void Open(const QString& source, Connection& cn, int cursorType = adOpenKeyset,
              int lockType = adLockReadOnly, int options = -1, const QVariantList& params = {});
    void Open(Write kind, const QString& source, Connection& cn, int cursorType = adOpenKeyset,
              int lockType = adLockOptimistic, int options = -1, const QVariantList& params = {});
    void Close();
    bool isOpen() const;

    bool isBOF() const;  // BOF (EOF is a C macro, so both carry "is")
    bool isEOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;  // rows held (an open recordset); -1 never
    long AbsolutePosition() const;  // 1-based, 0 when BOF/EOF

    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString& name) const;

    // Field of the current row, name matched regardless of case. No current row or an unknown
    // name is an error.
    QVariant Fields(const QString& name) const;
    QVariant Fields(int index) const;
    // Text of a field; Null is an error ("Invalid use of Null").
    QString Text(const QString& name) const;
    // Text of a field with Null read as "".
    QString TextOrEmpty(const QString& name) const;
    // Numeric reads; Null is an error, a text that is no number is Type mismatch, and Long
    // rounds a fraction half to even as the old conversions did.
    long long Long(const QString& name) const;
    double Double(const QString& name) const;
    bool Bool(const QString& name) const;
    bool IsNull(const QString& name) const;

    // Editing (single-table sources, lock other than read-only): assign fields, then Update.
    // A pending edit is stored by any Move and by AddNew, and given up by CancelUpdate and Close.
    // After Update a new row is current, read back with the table's defaults.
    void AddNew();
    void SetField(const QString& name, const QVariant& value);
    void Update();
    void CancelUpdate();
    void Delete();  // deletes the current row
    bool editPending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ado
