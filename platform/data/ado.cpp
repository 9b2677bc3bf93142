#include "ado.h"
#include "adobusy.h"
#include "engine.h"
#include "adorows.h"
#include "namecolumns.h"
#include "storageerror.h"
#include "platform/windows/boxguard.h"

#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <limits>
#include <new>
#include <sqlite3.h>
#include <vector>
#ifdef __linux__
#include <sys/mman.h>
#include <sys/stat.h>
#endif

namespace ado {

QString QuotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

namespace detail {

// What the connection's authorizer lets through while a read is prepared or stepped. SQLite's own
// word that a statement writes nothing (sqlite3_stmt_readonly) holds for BEGIN, COMMIT, SAVEPOINT,
// ATTACH and pragmas that set something, which change what later writes do; and a pragma that
// sets a flag acts while it is prepared, before any check of the prepared statement could refuse
// it. So the authorizer, asked while SQLite prepares, refuses those.
struct ReadRule {
    enum class Mode {
        Off,   // a write, or the data layer's own statements: anything
        Read,  // a read entry point: reads only
        Plan,  // a query plan: the statement is not run, so writes may be planned
    };
    Mode mode = Mode::Off;
    bool refused = false;  // the authorizer refused something since the read began
};

class ReadAccess {
public:
    static ReadRule& rule(Connection& cn) { return *cn.m_readRule; }
    static StatementCache* cache(Connection& cn) { return cn.m_readCache.get(); }
};

}  // namespace detail

namespace {

// Pragmas that answer a question about the files, a table or an index: an argument names what is
// asked about and sets nothing.
constexpr const char* QuestionPragmas[] = {
    "collation_list", "compile_options", "database_list", "foreign_key_check", "foreign_key_list", "function_list",
    "index_info",     "index_list",      "index_xinfo",   "integrity_check",   "module_list",      "pragma_list",
    "quick_check",    "table_info",      "table_list",    "table_xinfo",
};
// Settings a read may look at, given without a value (with one they set it).
constexpr const char* SettingPragmas[] = {
    "application_id",  "auto_vacuum",   "automatic_index", "busy_timeout",       "cache_size",
    "cache_spill",     "cell_size_check", "checkpoint_fullfsync", "data_version", "defer_foreign_keys",
    "encoding",        "foreign_keys",  "freelist_count",  "fullfsync",          "journal_mode",
    "journal_size_limit", "locking_mode", "max_page_count", "mmap_size",         "page_count",
    "page_size",       "query_only",    "read_uncommitted", "recursive_triggers", "reverse_unordered_selects",
    "schema_version",  "secure_delete", "synchronous",     "temp_store",         "trusted_schema",
    "user_version",    "wal_autocheckpoint",
};

bool pragmaOnlyReads(const char* name, const char* value) {
    if (!name) return false;
    for (const char* pragma : QuestionPragmas)
        if (sqlite3_stricmp(name, pragma) == 0) return true;
    if (value) return false;
    for (const char* pragma : SettingPragmas)
        if (sqlite3_stricmp(name, pragma) == 0) return true;
    return false;
}

// The data layer's own SQL functions (the name rule's trimming) are for its writes alone.
bool dataLayerFunction(const char* name) { return name && sqlite3_strnicmp(name, "pantrova_", 9) == 0; }

int readRuleAuthorizer(void* data, int action, const char* first, const char* second, const char*, const char* inner) {
    auto* rule = static_cast<detail::ReadRule*>(data);
    if (rule->mode == detail::ReadRule::Mode::Off) return SQLITE_OK;
    bool allowed = true;
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH: allowed = false; break;
    case SQLITE_PRAGMA: allowed = pragmaOnlyReads(first, second); break;
    // A plan of a write may code a trigger calling one (inner names the trigger), which it never runs.
    case SQLITE_FUNCTION:
        allowed = !dataLayerFunction(second) || (rule->mode == detail::ReadRule::Mode::Plan && inner);
        break;
    default: break;  // what writes rows or the schema: sqlite3_stmt_readonly says so once prepared
    }
    if (allowed) return SQLITE_OK;
    rule->refused = true;
    return SQLITE_DENY;
}

// Lists and trees read tens of thousands of rows in index order: a page cache of 32 MB and
// reads through a mapping keep those walks off the read() path.
constexpr qint64 UsualCacheKiB = 32768, LargestCacheKiB = 1 << 20;

// A size below zero is in KiB, above zero in pages (as the pragma takes it).
void setCacheSize(sqlite3* db, qint64 size, const QString& schema = QStringLiteral("main")) {
    sqlite3_exec(db, ("PRAGMA " + QuotedName(schema).toUtf8() + ".cache_size=" + QByteArray::number(size)).constData(),
                 nullptr, nullptr, nullptr);
}

// systemError, when given, takes the system's error number behind a failure to read or write
// the file (0 when there is none).
VbError providerError(sqlite3* db, int* systemError = nullptr) {
    if (systemError) *systemError = 0;
    if (!db) return VbError(VbError::ProviderError, QStringLiteral("database not open"));
    // A listed name column's rule refused the value: the plain refusal, not SQLite's words.
    if (detail::BlankNameRefused(db)) return BlankNameError();
    QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // A read or write the system refused says "disk I/O error" and no more: the system's own
    // reason (a full disk, a file grown past its limit) is what the user can act on. SQLite keeps
    // none for a full disk, and may have lost it when it rolled back: the one seen at the write
    // comes first.
    const int code = sqlite3_errcode(db) & 0xff;
    const int writeError = detail::TakeFailedWriteError();
    int error = 0;
    if (code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN) {
        error = writeError != 0 ? writeError : sqlite3_system_errno(db);
        // The disk full and the file-size limit in plain words, the one wording of every box
        // that tells such a failure; other causes in SQLite's and the system's.
        const char* file = sqlite3_db_filename(db, "main");
        const QString plain = detail::PlainStorageReason(error, code == SQLITE_IOERR, QString::fromUtf8(file ? file : ""));
        if (!plain.isEmpty())
            message = plain;
        else if (error != 0)
            message += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char(')');
    }
    if (systemError) *systemError = error;
    return VbError(VbError::ProviderError, message);
}

// The name columns are kept trimmed by the connection whatever statement it runs, from its
// first write on.
void keepNamesTrimmed(sqlite3* db);

// Another program held the file past the busy timeout.
bool busy(sqlite3* db) {
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The error e, with the system's error number where there is one.
[[noreturn]] void throwWith(const VbError& e, int systemError) {
    if (systemError != 0) throw StorageError(e, systemError);
    throw e;
}

// The provider error of the last call on db; a BusyError when the file was held.
[[noreturn]] void raise(sqlite3* db) {
    int system = 0;
    const VbError e = providerError(db, &system);
    if (busy(db)) throw BusyError(e.number(), e.description());
    throwWith(e, system);
}

void keepNamesTrimmed(sqlite3* db) {
    if (!detail::NamesKept(db) && !detail::KeepNamesTrimmed(db)) raise(db);
}

VbError closedError() {
    return VbError(VbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

VbError openError() {
    return VbError(VbError::ProviderError, QStringLiteral("Operation is not allowed when the object is open."));
}

VbError readOnlyError() {
    return VbError(VbError::ReadOnly, QStringLiteral("Current Recordset does not support updating. This may be a "
                                                     "limitation of the provider, or of the selected locktype."));
}

VbError deletedRowError() {
    return VbError(VbError::RowDeleted,
                   QStringLiteral("Row handle referred to a deleted row or a row marked for deletion."));
}

// Plain VACUUM numbers the rows of a table without an INTEGER PRIMARY KEY afresh, so a row id
// read before another program compacted the file may name another row now.
VbError compactedError() {
    return VbError(3197, QStringLiteral("Another program compacted the database since these rows were read; open "
                                        "them again."));
}

// A statement that would change the file, handed to an entry point that only reads.
VbError writeInReadError(const QString& sql) {
    return VbError(VbError::ProviderError,
                   QStringLiteral("A statement that writes was handed to a read, and was not run: %1").arg(sql.simplified()));
}

VbError trailingTextError() {
    return VbError(VbError::ProviderError, QStringLiteral("Characters found after end of SQL statement."));
}

VbError itemNotFound(const QString& name) {
    return VbError(VbError::ItemNotFound,
                   QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                  "ordinal. (%1)")
                       .arg(name));
}

// Text after a statement that holds nothing but blanks, semicolons or comments. Read as text, never
// prepared: SQLite applies a pragma that sets a flag while preparing it, before anything runs.
bool isBlankTail(const char* tail) {
    while (tail && *tail) {
        if (*tail == ';' || *tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == '\f' ||
            *tail == '\v') {
            ++tail;
        } else if (tail[0] == '-' && tail[1] == '-') {
            while (*tail && *tail != '\n') ++tail;
        } else if (tail[0] == '/' && tail[1] == '*') {
            const char* end = std::strstr(tail + 2, "*/");
            tail = end ? end + 2 : tail + std::strlen(tail);  // SQLite lets a last comment run to the end
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace detail {

// Prepared statements of one connection, kept per SQL text. A statement is taken out while it
// runs and given back reset, so it never holds a lock on the file between calls and a nested
// use of the same text simply prepares a second one.
class StatementCache {
public:
    ~StatementCache() { clear(); }

    sqlite3_stmt* take(const QString& sql) {
        auto it = m_entries.find(sql);
        if (it == m_entries.end()) return nullptr;
        sqlite3_stmt* stmt = it->stmt;
        m_entries.erase(it);
        return stmt;
    }

    void give(const QString& sql, sqlite3_stmt* stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (m_entries.contains(sql)) {
            sqlite3_finalize(stmt);
            return;
        }
        if (m_entries.size() >= Limit) evictOldest();
        m_entries.insert(sql, Entry{stmt, ++m_clock});
    }

    void clear() {
        for (const Entry& e : std::as_const(m_entries)) sqlite3_finalize(e.stmt);
        m_entries.clear();
    }

private:
    // Texts built with values inside them are all different; keep the cache from growing with them.
    static constexpr int Limit = 128;
    struct Entry {
        sqlite3_stmt* stmt;
        quint64 used;
    };

    void evictOldest() {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->used < oldest->used) oldest = it;
        if (oldest != m_entries.end()) {
            sqlite3_finalize(oldest->stmt);
            m_entries.erase(oldest);
        }
    }

    QHash<QString, Entry> m_entries;
    quint64 m_clock = 0;
};

}  // namespace detail

namespace {

// One prepared statement for the length of a call. A single-statement text comes from the
// connection's cache and goes back to it; a text holding several statements is prepared one
// statement at a time (tail() gives what follows).
class Statement {
public:
    enum class Tail { Refuse, Allow };

    Statement(sqlite3* db, detail::StatementCache* cache, const QString& sql, Tail tail = Tail::Refuse)
        : m_db(db), m_cache(cache), m_sql(sql) {
        if (m_cache && (m_stmt = m_cache->take(sql))) {
            m_cacheable = true;
            return;
        }
        const QByteArray utf8 = sql.toUtf8();
        const char* rest = nullptr;
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()) + 1, &m_stmt, &rest) != SQLITE_OK)
            raise(db);
        if (!isBlankTail(rest)) {
            if (tail == Tail::Refuse) {
                sqlite3_finalize(m_stmt);
                m_stmt = nullptr;
                throw trailingTextError();
            }
            m_tail = QString::fromUtf8(rest);
            return;
        }
        m_cacheable = m_stmt != nullptr;
    }
    ~Statement() {
        if (!m_stmt) return;
        if (m_cacheable && m_cache)
            m_cache->give(m_sql, m_stmt);
        else
            sqlite3_finalize(m_stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& params) {
        const int expected = m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
        if (expected != params.size())
            throw VbError(VbError::ProviderError,
                          QStringLiteral("%1 values given for %2 parameters").arg(params.size()).arg(expected));
        for (int i = 0; i < params.size(); ++i) bindOne(i + 1, params.at(i));
    }
    void bindRowid(qint64 rowid, int index = 1) {
        if (sqlite3_bind_int64(m_stmt, index, rowid) != SQLITE_OK) raise(m_db);
    }
    // SQLITE_ROW or SQLITE_DONE; anything else throws.
    int step() {
        if (!m_stmt) return SQLITE_DONE;
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) raise(m_db);
        return rc;
    }
    QVariant column(int i) const {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
        }
        case SQLITE_BLOB: {
            const char* blob = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
            return QVariant(QByteArray(blob, sqlite3_column_bytes(m_stmt, i)));
        }
        default: return QVariant();
        }
    }
    qint64 int64(int i) const { return sqlite3_column_int64(m_stmt, i); }
    // SQLite's own word on whether the statement can change the file, whatever its spelling.
    void requireRead() const {
        if (m_stmt && !sqlite3_stmt_readonly(m_stmt)) throw writeInReadError(m_sql);
    }
    sqlite3_stmt* raw() const { return m_stmt; }
    int columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    const QString& tail() const { return m_tail; }
    bool empty() const { return m_stmt == nullptr; }

private:
    void bindText(int index, const QString& s, int& rc) {
        const QByteArray t = s.toUtf8();
        rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    void bindOne(int index, const QVariant& v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::ULong:
            case QMetaType::ULongLong: rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(m_stmt, index, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: bindText(index, v.toDate().toString(QStringLiteral("yyyy-MM-dd")), rc); break;
            case QMetaType::QDateTime:
                bindText(index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), rc);
                break;
            default: bindText(index, v.toString(), rc);
            }
        }
        if (rc != SQLITE_OK) raise(m_db);
    }

    sqlite3* m_db;
    detail::StatementCache* m_cache;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_tail;
    bool m_cacheable = false;
};

// Runs a prepared statement to its end; gives the rows it changed itself (not those of triggers,
// and nothing for a query or a schema statement).
long long runToEnd(sqlite3* db, Statement& st) {
    if (st.empty()) return 0;
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    while (st.step() == SQLITE_ROW) {
    }
    return sqlite3_total_changes64(db) != before ? sqlite3_changes64(db) : 0;
}

// Undoes a write the name rule refused inside a transaction: SQLite keeps no copy to undo a
// statement alone, so the transaction's innermost level goes back to where it began (kept open
// for the caller's own rollback); the outermost ends as a full disk ends it.
[[noreturn]] void undoRefused(sqlite3* db, int transactionDepth) {
    const QByteArray sql = transactionDepth > 1 ? QByteArray("ROLLBACK TO ado_") + QByteArray::number(transactionDepth - 1)
                                                : QByteArray("ROLLBACK");
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    detail::NamesStatementBegins(db);
    throw BlankNameError();
}

// Runs a write to its end under the name rule: a refused name undoes what the statement wrote,
// and the rows it wrote with a padded name are trimmed in its own transaction.
long long runWrite(sqlite3* db, int transactionDepth, Statement& st) {
    if (st.empty()) return 0;
    detail::NamesStatementBegins(db);
    // A table emptied whole writes no name: compiled afresh while the rule looks away, SQLite
    // empties it at once instead of row by row through every index.
    if (detail::EmptiesATableWithoutTriggers(db, st.raw())) {
        detail::NameRuleSuspended(db, true);
        const auto ruleBack = qScopeGuard([db] { detail::NameRuleSuspended(db, false); });
        const sqlite3_int64 before = sqlite3_total_changes64(db);
        if (sqlite3_exec(db, sqlite3_sql(st.raw()), nullptr, nullptr, nullptr) != SQLITE_OK) raise(db);
        return sqlite3_total_changes64(db) != before ? sqlite3_changes64(db) : 0;
    }
    if (sqlite3_get_autocommit(db)) {
        try {
            return runToEnd(db, st);
        } catch (const VbError&) {
            // Its own commit was refused: the refusal is what was thrown; rows to trim are written
            // again inside a transaction, trimmed before it commits.
            if (detail::NamesRefused(db) || !detail::NamesToTrim(db)) {
                detail::NamesStatementBegins(db);
                throw;
            }
        }
        sqlite3_reset(st.raw());
        detail::NamesStatementBegins(db);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) raise(db);
        try {
            const long long changed = runWrite(db, 1, st);
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) raise(db);
            return changed;
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            detail::NamesStatementBegins(db);
            throw;
        }
    }
    long long changed = 0;
    try {
        changed = runToEnd(db, st);
    } catch (const VbError&) {
        if (detail::NamesRefused(db) && !sqlite3_get_autocommit(db)) undoRefused(db, transactionDepth);
        detail::NamesStatementBegins(db);
        throw;
    }
    if (detail::NamesRefused(db)) undoRefused(db, transactionDepth);
    if (!detail::TrimPaddedNames(db)) raise(db);
    return changed;
}

// The file's schema version inside a statement: compared with the version at which a row id was
// read, it keeps the statement off a row that the id may no longer name.
const QString SameNumbering = QStringLiteral("(SELECT schema_version FROM pragma_schema_version)");

// Changes whenever the schema does, and with every VACUUM.
qint32 schemaVersion(sqlite3* db, detail::StatementCache* cache) {
    Statement st(db, cache, QStringLiteral("PRAGMA schema_version"));
    return st.step() == SQLITE_ROW ? qint32(st.int64(0)) : -1;
}

// For as long as it lives, what SQLite prepares or steps on the connection is held to the read
// rule; a failure the rule caused is reported as the write handed to a read that it is. It spans
// a read's own calls into SQLite only, never a caller's code between rows, which may write.
class UnderReadRule {
public:
    using Mode = detail::ReadRule::Mode;
    UnderReadRule(Connection& cn, const QString& sql, Mode mode = Mode::Read)
        : m_rule(detail::ReadAccess::rule(cn)), m_before(m_rule.mode), m_sql(sql) {
        m_rule.mode = mode;
        m_rule.refused = false;
    }
    ~UnderReadRule() { m_rule.mode = m_before; }
    UnderReadRule(const UnderReadRule&) = delete;
    UnderReadRule& operator=(const UnderReadRule&) = delete;

    template <typename Fn>
    auto operator()(Fn&& fn) -> decltype(fn()) {
        try {
            return fn();
        } catch (const VbError&) {
            if (m_rule.refused) throw writeInReadError(m_sql);
            throw;
        }
    }

private:
    detail::ReadRule& m_rule;
    detail::ReadRule::Mode m_before;
    const QString& m_sql;
};

// A read's statement: prepared under the read rule (from the connection's cache of reads when it
// may be kept), and refused when SQLite says it would write.
std::unique_ptr<Statement> readStatement(Connection& cn, const QString& sql, bool cached) {
    return UnderReadRule(cn, sql)([&] {
        auto st = std::make_unique<Statement>(cn.handle(), cached ? detail::ReadAccess::cache(cn) : nullptr, sql);
        st->requireRead();
        return st;
    });
}

// The next row of a read's statement, stepped under the read rule (a table-valued pragma
// prepares its pragma as it steps).
int readStep(Connection& cn, Statement& st, const QString& sql) {
    return UnderReadRule(cn, sql)([&] { return st.step(); });
}

}  // namespace

// ---------------------------------------------------------------- Connection

QString DataSourceOf(const QString& connectionString) {
    static const QRegularExpression re(QStringLiteral(R"((?:^|;)\s*Data Source\s*=\s*([^;]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(connectionString);
    if (m.hasMatch()) return m.captured(1).trimmed();
    return connectionString.contains(QLatin1Char('=')) ? QString() : connectionString.trimmed();
}

QString JetConnectionString(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source =") + path;
}

Connection::Connection() : m_readRule(std::make_unique<detail::ReadRule>()) {}

Connection::~Connection() { Close(); }

void Connection::Open(const QString& connectionString) {
    if (!connectionString.isEmpty()) ConnectionString = connectionString;
    if (m_db) throw openError();
    const QString path = DataSourceOf(ConnectionString);
    // Opening never creates a file: the suite's databases come from the installer.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw VbError(VbError::ProviderError, QStringLiteral("Could not find file '%1'.").arg(path));
    sqlite3* db = nullptr;
    detail::PrepareEngine();
    // One connection is used by one thread (each program has one), so SQLite need not lock
    // around every call.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        int system = 0;
        const VbError e = providerError(db, &system);
        sqlite3_close_v2(db);
        throwWith(e, system);
    }
    // Several programs share the file: wait for a writer rather than fail at once.
    SetBusyWait(db, DefaultBusyTimeoutMs);
    // Set once for the connection's life: setting an authorizer expires every prepared statement.
    sqlite3_set_authorizer(db, &readRuleAuthorizer, m_readRule.get());
    // SQLite reads the file lazily; find out now whether it is a database at all, before any
    // caller believes the connection is good.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(db);
        int system = 0;
        const VbError e = code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                              ? VbError(VbError::ProviderError, QStringLiteral("Unrecognized database format '%1'.").arg(path))
                              : providerError(db, &system);
        const bool held = busy(db);
        sqlite3_close_v2(db);
        if (held) throw BusyError(e.number(), e.description());
        throwWith(e, system);
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr);
    setCacheSize(db, -UsualCacheKiB);
    sqlite3_exec(db, "PRAGMA mmap_size=268435456;", nullptr, nullptr, nullptr);
    m_db = db;
    m_path = path;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        m_device = quint64(st.st_dev);
        m_inode = quint64(st.st_ino);
    }
    m_transactionDepth = 0;
    m_cache = std::make_unique<detail::StatementCache>();
    m_readCache = std::make_unique<detail::StatementCache>();
    ++m_changeCount;
}

void Connection::Close() {
    if (!m_db) return;
    if (m_cache) m_cache->clear();
    m_cache.reset();
    m_readCache.reset();
    if (m_transactionDepth > 0 || !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The change counter of SQLite starts again at 0 with the next connection; ours must not.
    m_changeCount += quint64(sqlite3_total_changes64(m_db)) + 1;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
    BoxGuard::TransactionEnded(this);
}

bool Connection::isOpen() const { return m_db != nullptr; }
bool Connection::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }
void Connection::EnableTriggers(bool on) {
    if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, nullptr);
}
Connection::StorageFailure Connection::lastStorageFailure() const {
    if (!m_db) return StorageFailure::None;
    switch (sqlite3_errcode(m_db) & 0xff) {
    case SQLITE_FULL:
        return StorageFailure::Full;
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StorageFailure::Unwritable;
    default:
        return StorageFailure::None;
    }
}
QString Connection::filePath() const { return m_path; }

quint64 Connection::changeCount() const {
    return m_changeCount + (m_db ? quint64(sqlite3_total_changes64(m_db)) : 0);
}

bool Connection::fileReplaced() const {
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0) return false;  // gone: nothing to reopen
    return quint64(st.st_dev) != m_device || quint64(st.st_ino) != m_inode;
}

void Connection::reopenReplaced() {
    const quint64 changes = changeCount();
    Close();
    Open(ConnectionString.isEmpty() ? JetConnectionString(m_path) : ConnectionString);
    m_changeCount = std::max(m_changeCount, changes + 1);
}

const char* KindName(Write kind) {
    switch (kind.kind()) {
    case Write::New: return "new";
    case Write::Delete: return "delete";
    case Write::Rename: return "rename";
    case Write::Cascade: return "cascade";
    case Write::Purge: return "purge";
    case Write::Booking: return "booking";
    case Write::Import: return "import";
    case Write::Exchange: return "exchange";
    case Write::Upkeep: return "upkeep";
    case Write::Computed: return "computed";
    case Write::Command: return "command";
    }
    return "?";
}

long long Connection::Execute(Write kind, const QString& sql, const QVariantList& params) {
    const long long changed = run(sql, params);
    ++m_writes[kind.index()];
    return changed;
}

long long Connection::Execute(const LoadedRowsKey&, const QString& sql, const QVariantList& params) {
    return run(sql, params);
}

long long Connection::writesOf(Write kind) const { return m_writes[kind.index()]; }

long long Connection::run(const QString& sql, const QVariantList& params) {
    if (!m_db) throw closedError();
    // A statement outside a transaction writes to the file the path names now.
    if (m_transactionDepth == 0 && sqlite3_get_autocommit(m_db) && fileReplaced()) reopenReplaced();
    keepNamesTrimmed(m_db);
    // Schema statements and the like change nothing SQLite counts; keyset cursors read again.
    ++m_changeCount;
    if (!params.isEmpty()) {
        Statement st(m_db, m_cache.get(), sql);
        st.bind(params);
        return runWrite(m_db, m_transactionDepth, st);
    }
    long long changed = 0;
    QString rest = sql;
    bool first = true;
    while (first || !rest.trimmed().isEmpty()) {
        // Only the whole text is worth keeping prepared; the pieces of a script are run once.
        Statement st(m_db, first ? m_cache.get() : nullptr, rest, Statement::Tail::Allow);
        st.bind({});
        changed += runWrite(m_db, m_transactionDepth, st);
        rest = st.tail();
        first = false;
    }
    return changed;
}

QVariant Connection::Scalar(const QString& sql, const QVariantList& params) {
    if (!m_db) throw closedError();
    const std::unique_ptr<Statement> st = readStatement(*this, sql, true);
    st->bind(params);
    if (readStep(*this, *st, sql) == SQLITE_ROW) return st->column(0);
    return QVariant();
}

QStringList Connection::QueryPlan(const QString& sql, const QVariantList& params) {
    if (!m_db) throw closedError();
    // Prepared with EXPLAIN QUERY PLAN in front, the statement is planned and never run.
    const QString plan = QStringLiteral("EXPLAIN QUERY PLAN ") + sql;
    UnderReadRule rule(*this, sql, UnderReadRule::Mode::Plan);
    return rule([&] {
        Statement st(m_db, nullptr, plan);
        if (st.empty() || sqlite3_stmt_isexplain(st.raw()) != 2)
            throw VbError(VbError::ProviderError, QStringLiteral("No statement to plan: %1").arg(sql.simplified()));
        st.bind(params);
        QStringList steps;
        const int detailColumn = st.columnCount() - 1;  // id, parent, notused, detail
        while (st.step() == SQLITE_ROW) steps << st.column(detailColumn).toString();
        return steps;
    });
}

QString Connection::JournalMode(const QString& schema) {
    if (!m_db) throw closedError();
    // SQLite counts even the plain read of the mode as a statement that may write, so it is not
    // asked whether the statement writes; the read rule still refuses a mode given.
    const QString sql = QStringLiteral("PRAGMA %1.journal_mode").arg(QuotedName(schema));
    UnderReadRule rule(*this, sql);
    return rule([&] {
        Statement st(m_db, m_readCache.get(), sql);
        return st.step() == SQLITE_ROW ? st.column(0).toString() : QString();
    });
}

long long Connection::LastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

void Connection::BeginTrans() {
    if (!m_db) throw closedError();
    // IMMEDIATE takes the write lock at once (waiting out another program's writer), so a
    // transaction that reads first cannot fail half-way when it starts to write.
    const QByteArray sql = m_transactionDepth == 0 ? QByteArray("BEGIN IMMEDIATE")
                                                   : QByteArray("SAVEPOINT ado_") + QByteArray::number(m_transactionDepth);
    // Before the transaction: a rollback must not take the name rule away.
    if (m_transactionDepth == 0) keepNamesTrimmed(m_db);
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) raise(m_db);
    // With the write lock held the file cannot change under us: when the path names another
    // file than the one opened, give the lock back, open the path again and begin there.
    if (m_transactionDepth == 0 && fileReplaced()) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        reopenReplaced();
        keepNamesTrimmed(m_db);
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) raise(m_db);
    }
    // The caller is noted so a box shown while the lock is held can name it.
    if (m_transactionDepth == 0) BoxGuard::TransactionBegun(this, __builtin_return_address(0));
    ++m_transactionDepth;
}

void Connection::CommitTrans() {
    if (!m_db) throw closedError();
    if (m_transactionDepth == 0) throw VbError(VbError::ProviderError, QStringLiteral("No transaction is active."));
    const int level = m_transactionDepth - 1;
    const QByteArray sql = level == 0 ? QByteArray("COMMIT") : QByteArray("RELEASE ado_") + QByteArray::number(level);
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        int system = 0;
        const VbError e = providerError(m_db, &system);
        const bool held = busy(m_db);
        // A commit that failed (another program reading, say) leaves the work pending, so the
        // caller can still roll it back; only a transaction SQLite ended itself is gone.
        if (sqlite3_get_autocommit(m_db)) {
            m_transactionDepth = 0;
            BoxGuard::TransactionEnded(this);
        }
        ++m_changeCount;
        if (held) throw BusyError(e.number(), e.description());
        throwWith(e, system);
    }
    m_transactionDepth = level;
    if (level == 0) BoxGuard::TransactionEnded(this);
}

void Connection::RollbackTrans() {
    if (!m_db) throw closedError();
    if (m_transactionDepth == 0) throw VbError(VbError::ProviderError, QStringLiteral("No transaction is active."));
    --m_transactionDepth;
    ++m_changeCount;
    if (sqlite3_get_autocommit(m_db)) {
        // SQLite already rolled the whole transaction back after an error.
        m_transactionDepth = 0;
        BoxGuard::TransactionEnded(this);
        return;
    }
    if (m_transactionDepth == 0) BoxGuard::TransactionEnded(this);
    const QByteArray sql = m_transactionDepth == 0
                               ? QByteArray("ROLLBACK")
                               : QByteArray("ROLLBACK TO ado_%1; RELEASE ado_%1").replace("%1", QByteArray::number(m_transactionDepth));
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) raise(m_db);
}

bool Connection::inTransaction() const { return m_transactionDepth > 0; }

BulkChangeCache::BulkChangeCache(Connection& cn) : m_cn(cn) {
    const qint64 fileKiB = cn.Scalar(QStringLiteral("PRAGMA page_count")).toLongLong() *
                           cn.Scalar(QStringLiteral("PRAGMA page_size")).toLongLong() / 1024;
    const qint64 cacheKiB = std::clamp(2 * fileKiB, UsualCacheKiB, LargestCacheKiB);
    setCacheSize(cn.handle(), -cacheKiB);
    // The change's own temporary tables (the titles it removes, say) grow with it as well: past
    // their small usual cache they went out to a file and back.
    m_tempCacheSize = cn.Scalar(QStringLiteral("PRAGMA temp.cache_size")).toLongLong();
    if (m_tempCacheSize == 0) m_tempCacheSize = -2000;  // SQLite's default
    setCacheSize(cn.handle(), -cacheKiB, "temp");
}

BulkChangeCache::~BulkChangeCache() {
    if (!m_cn.handle()) return;
    setCacheSize(m_cn.handle(), -UsualCacheKiB);
    setCacheSize(m_cn.handle(), m_tempCacheSize, "temp");
}

// ---------------------------------------------------------------- Recordset

namespace {

// A row as read, in one piece of the recordset's arena: its identity, then its values packed
// (the end of each value's bytes, each value's type, then the bytes: a number as its 8 bytes, a
// text or blob as SQLite gave it). Texts stay UTF-8 until a caller reads them, and a row costs
// one allocation and three bytes a column beside its values (five when its values run past
// 64 KiB), so opening a large query touches little more memory than the values themselves:
// on virtual machines, first touching memory costs as much as reading the rows.
struct RowData {
    qint64 rowid = 0;
    quint64 readAt = 0;  // the connection's change count when the values were read
    qint32 schema = 0;   // the file's schema version (a 32-bit number) when the row id was read
    bool deleted = false;
    bool wide = false;   // the ends are 32-bit, else 16-bit
    // ends[columns]; quint8 types[columns]; char bytes[]
};
static_assert(sizeof(RowData) == 24, "a row's header is packed");

// One value of a row, pointing into the row's bytes.
struct Cell {
    int type = SQLITE_NULL;
    int size = 0;
    const char* p = nullptr;

    qint64 integer() const {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    double real() const {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
};

inline Cell cellOf(const RowData* row, int columns, int col) {
    const char* base = reinterpret_cast<const char*>(row + 1);
    quint32 begin = 0, end = 0;
    const char* types = nullptr;
    if (Q_LIKELY(!row->wide)) {
        const quint16* ends = reinterpret_cast<const quint16*>(base);
        begin = col ? ends[col - 1] : 0;
        end = ends[col];
        types = base + 2 * columns;
    } else {
        const quint32* ends = reinterpret_cast<const quint32*>(base);
        begin = col ? ends[col - 1] : 0;
        end = ends[col];
        types = base + 4 * columns;
    }
    return Cell{int(static_cast<quint8>(types[col])), int(end - begin), types + columns + begin};
}

// Arena blocks are huge-page sized and aligned: a large result touches a few huge pages rather
// than thousands of small ones. Blocks given back by closed recordsets are kept for the next
// ones, so a program that opens large queries again and again reuses memory it already has.
// One thread uses a connection.
constexpr size_t BlockSize = size_t(2) << 20;
constexpr size_t PooledBlocks = 32;  // at most 64 MB kept

char* newArenaBlock() {
    void* block = std::aligned_alloc(BlockSize, BlockSize);
    if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, BlockSize, MADV_HUGEPAGE);  // a hint; without it the block works the same
#endif
    return static_cast<char*>(block);
}

// Memory the program has not touched before costs a page fault on first use, which on virtual
// machines costs about as much as reading the rows that fill it. While a large result fills one
// block, a worker thread has the system map the next one, so the two overlap. The worker only
// asks for the pages to be mapped (MADV_POPULATE_WRITE leaves their contents alone), so a block
// may be written, pooled or freed meanwhile; where the system lacks it, nothing changes.
class BlockMapper {
public:
    static void mapAhead(char* block) {
#ifdef MADV_POPULATE_WRITE
        static BlockMapper* mapper = new BlockMapper;  // lives as long as the program
        {
            std::lock_guard<std::mutex> lock(mapper->m_mutex);
            mapper->m_queue.push_back(block);
        }
        mapper->m_wake.notify_one();
#else
        Q_UNUSED(block);
#endif
    }

private:
    BlockMapper() { std::thread([this] { run(); }).detach(); }

    [[noreturn]] void run() {
        for (;;) {
            char* block = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty(); });
                block = m_queue.front();
                m_queue.pop_front();
            }
#ifdef MADV_POPULATE_WRITE
            madvise(block, BlockSize, MADV_POPULATE_WRITE);
#endif
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<char*> m_queue;
};

std::vector<char*>& blockPool() {
    thread_local std::vector<char*> pool;
    thread_local struct Cleanup {
        ~Cleanup() {
            for (char* b : pool) std::free(b);
        }
    } cleanup;
    return pool;
}

// The rows' cells and texts, in blocks that never move, so a growing result is never copied.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&& other) noexcept { take(other); }
    Arena& operator=(Arena&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~Arena() { release(); }

    const char* storeBytes(const char* src, int n) {
        if (n <= 0) return "";
        char* out = static_cast<char*>(allocate(size_t(n), 1));
        std::memcpy(out, src, size_t(n));
        return out;
    }

    // Room for a row of the given columns and bytes of values, its header set from head.
    RowData* allocateRow(const RowData& head, int columns, size_t bytes) {
        const bool wide = bytes > std::numeric_limits<quint16>::max();
        void* at = allocate(sizeof(RowData) + (wide ? 5 : 3) * size_t(columns) + bytes, alignof(RowData));
        RowData* row = new (at) RowData(head);
        row->wide = wide;
        return row;
    }

private:
    struct Block {
        char* data;
        bool pooled;  // an arena block (freed with free or pooled), else a large value's own
    };

    void* allocate(size_t n, size_t align) {
        size_t pad = (align - (reinterpret_cast<uintptr_t>(m_next) & (align - 1))) & (align - 1);
        if (!m_next || n + pad > m_left) {
            if (n + align > BlockSize / 4) {
                // A large value gets a block of its own, behind the current one.
                char* own = new char[n + align];
                m_blocks.push_back({own, false});
                const size_t ownPad = (align - (reinterpret_cast<uintptr_t>(own) & (align - 1))) & (align - 1);
                return own + ownPad;
            }
            newBlock();
            pad = (align - (reinterpret_cast<uintptr_t>(m_next) & (align - 1))) & (align - 1);
        }
        char* out = m_next + pad;
        m_next = out + n;
        m_left -= n + pad;
        return out;
    }

    void newBlock() {
        auto& pool = blockPool();
        char* block = nullptr;
        if (!pool.empty()) {
            block = pool.back();
            pool.pop_back();
        } else {
            block = newArenaBlock();
        }
        // A result that needs a second block is a large one: the next block is mapped while
        // this one fills.
        if (!m_blocks.empty() && pool.empty()) {
            char* spare = newArenaBlock();
            pool.push_back(spare);
            BlockMapper::mapAhead(spare);
        }
        m_blocks.push_back({block, true});
        m_next = block;
        m_left = BlockSize;
    }

    void release() {
        auto& pool = blockPool();
        for (const Block& b : m_blocks) {
            if (!b.pooled)
                delete[] b.data;
            else if (pool.size() < PooledBlocks)
                pool.push_back(b.data);
            else
                std::free(b.data);
        }
        m_blocks.clear();
        m_next = nullptr;
        m_left = 0;
    }

    void take(Arena& other) {
        m_blocks = std::move(other.m_blocks);
        m_next = other.m_next;
        m_left = other.m_left;
        other.m_blocks.clear();
        other.m_next = nullptr;
        other.m_left = 0;
    }

    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    size_t m_left = 0;
};

// Reads the current row of stmt, columns first .. first + columns - 1, into one piece of the
// arena. The values are found once and read through them: each sqlite3_column_ call finds the
// column again and checks the statement's state after it. The connection belongs to this
// thread, so reading the values directly is safe.
RowData* readRow(sqlite3_stmt* stmt, int first, int columns, Arena& arena, const RowData& head) {
    struct Value {
        int type;
        int size;
        const void* p;
        qint64 number;  // an integer or the bits of a float
    };
    QVarLengthArray<Value, 64> values(columns);
    size_t bytes = 0;
    for (int i = 0; i < columns; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, first + i);
        Value& v = values[i];
        v.type = sqlite3_value_type(value);
        v.size = 0;
        v.p = nullptr;
        switch (v.type) {
        case SQLITE_INTEGER:
            v.number = sqlite3_value_int64(value);
            v.size = 8;
            break;
        case SQLITE_FLOAT: {
            const double f = sqlite3_value_double(value);
            std::memcpy(&v.number, &f, sizeof f);
            v.size = 8;
            break;
        }
        case SQLITE_TEXT:
            v.p = sqlite3_value_text(value);  // before the size, as SQLite asks
            v.size = sqlite3_value_bytes(value);
            break;
        case SQLITE_BLOB:
            v.p = sqlite3_value_blob(value);
            v.size = sqlite3_value_bytes(value);
            break;
        default: v.type = SQLITE_NULL;
        }
        bytes += size_t(v.size);
    }
    if (bytes > std::numeric_limits<quint32>::max()) throw std::bad_alloc();
    RowData* row = arena.allocateRow(head, columns, bytes);
    char* base = reinterpret_cast<char*>(row + 1);
    const int endSize = row->wide ? 4 : 2;
    char* types = base + endSize * columns;
    char* out = types + columns;
    quint32 end = 0;
    for (int i = 0; i < columns; ++i) {
        const Value& v = values[i];
        if (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT)
            std::memcpy(out + end, &v.number, 8);
        else if (v.size > 0)
            std::memcpy(out + end, v.p, size_t(v.size));
        end += quint32(v.size);
        if (row->wide)
            reinterpret_cast<quint32*>(base)[i] = end;
        else
            reinterpret_cast<quint16*>(base)[i] = quint16(end);
        types[i] = char(v.type);
    }
    return row;
}

// A row of Nulls: one added and not read back yet.
RowData* nullRow(int columns, Arena& arena, const RowData& head) {
    RowData* row = arena.allocateRow(head, columns, 0);
    char* base = reinterpret_cast<char*>(row + 1);
    std::memset(base, 0, 2 * size_t(columns));
    std::memset(base + 2 * columns, SQLITE_NULL, size_t(columns));
    return row;
}

QVariant variantOf(const Cell& cell) {
    switch (cell.type) {
    case SQLITE_INTEGER: return QVariant(qlonglong(cell.integer()));
    case SQLITE_FLOAT: return QVariant(cell.real());
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(cell.p, cell.size));
    case SQLITE_BLOB: return QVariant(QByteArray(cell.p, cell.size));
    default: return QVariant();
    }
}

}  // namespace

struct Recordset::Impl {
    Connection* cn = nullptr;
    bool open = false;
    int cursorType = adOpenKeyset;
    int lockType = adLockReadOnly;
    std::optional<Write> kind;  // what its edits are; none: read-only whatever the lock
    QString table;       // the single table of the source, when there is one
    QString refetchSql;  // reads one row of it again by row id
    bool hasRowid = false;
    QStringList names;
    QHash<QString, int> exactIndex;   // names as the query gave them
    QHash<QString, int> foldedIndex;  // lower-case names
    int columnCount = 0;
    Arena arena;  // every row
    QVector<RowData*> rows;
    int live = 0;  // rows not deleted
    int pos = -1;  // current row; -1 before the first, rows.size() after the last
    bool bof = true, eof = true;

    enum class Edit { None, Adding, Editing } edit = Edit::None;
    QMap<int, QVariant> pending;  // ordered, so the same columns give the same statement text

    // Callers name fields with the same string objects row after row (literals, static lists),
    // so a field is first looked for by the address of the name's characters. The slot keeps a
    // reference to those characters, which therefore cannot change or be reused meanwhile.
    struct NameSlot {
        QString name;
        int col = -1;
    };
    // Open addressing over a table of at least four slots a column, searched to its first empty
    // slot: a name once found stays found, wherever the allocator put it. (A table searched only
    // a few slots deep let two names whose addresses met keep throwing each other out, on every
    // row, in one run in a few.) The addresses of names built alike lie at equal steps, so they
    // are spread by a multiplicative hash, not by their low bits. Names made afresh for each read
    // bring a new address each time; the table is emptied when half full rather than let them
    // fill it, so a search always meets an empty slot.
    mutable std::vector<NameSlot> nameSlots;
    mutable size_t namesHeld = 0;
    int slotShift = 64;

    void makeNameSlots() {
        size_t size = 64;
        while (size < 4 * size_t(columnCount)) size *= 2;
        nameSlots.assign(size, NameSlot());
        namesHeld = 0;
        slotShift = 64 - std::countr_zero(size);
    }

    Q_ALWAYS_INLINE size_t homeSlot(const QString& name) const {
        const quint64 address = reinterpret_cast<uintptr_t>(name.constData());
        return size_t((address * 0x9E3779B97F4A7C15ull) >> slotShift);
    }

    Q_ALWAYS_INLINE int column(const QString& name) const {
        const size_t mask = nameSlots.size() - 1;
        for (size_t i = homeSlot(name);; i = (i + 1) & mask) {
            const NameSlot& slot = nameSlots[i];
            if (slot.col < 0) return findColumn(name, i);
            if (slot.name.constData() == name.constData() && slot.name.size() == name.size()) return slot.col;
        }
    }

    // A name not seen yet: found by its text and given the empty slot its search ended at.
    Q_NEVER_INLINE int findColumn(const QString& name, size_t empty) const {
        auto it = exactIndex.constFind(name);
        if (it == exactIndex.constEnd()) {
            it = foldedIndex.constFind(name.toLower());
            if (it == foldedIndex.constEnd()) throw itemNotFound(name);
        }
        if (2 * (namesHeld + 1) > nameSlots.size()) {
            for (NameSlot& slot : nameSlots) slot = NameSlot();
            namesHeld = 0;
            empty = homeSlot(name);
        }
        nameSlots[empty].name = name;
        nameSlots[empty].col = it.value();
        ++namesHeld;
        return it.value();
    }

    Q_ALWAYS_INLINE void requireOpen() const {
        if (Q_UNLIKELY(!open)) notOpen();
    }
    [[noreturn]] Q_NEVER_INLINE static void notOpen() { throw closedError(); }

    bool hasCurrent() const { return open && pos >= 0 && pos < rows.size() && !bof && !eof; }

    // The current row, read again first when a keyset cursor's copy is out of date.
    Q_ALWAYS_INLINE int current() {
        if (Q_UNLIKELY(!hasCurrent() || rows.at(pos)->deleted)) noCurrentRow();
        refresh(pos);
        return pos;
    }

    [[noreturn]] Q_NEVER_INLINE void noCurrentRow() const {
        requireOpen();
        if (!hasCurrent()) throw VbError::noCurrentRecord();
        throw deletedRowError();
    }

    Cell cell(int row, int col) const { return cellOf(rows[row], columnCount, col); }

    Q_ALWAYS_INLINE void refresh(int r) {
        if (cursorType != adOpenKeyset || !hasRowid || !cn->isOpen()) return;
        if (Q_LIKELY(rows.at(r)->readAt == cn->changeCount())) return;
        fetch(r);
    }

    // Reads row r again from the table; a row that is gone is marked deleted and is an error.
    void fetch(int r) {
        const quint64 stamp = cn->changeCount();
        Statement st(cn->handle(), cn->m_cache.get(), refetchSql);
        st.bindRowid(rows[r]->rowid);
        st.bindRowid(rows[r]->schema, 2);
        if (st.step() != SQLITE_ROW) {
            requireSameNumbering(r);
            markDeleted(r);
            throw deletedRowError();
        }
        RowData head = *rows[r];
        head.readAt = stamp;
        rows[r] = readRow(st.raw(), 0, columnCount, arena, head);
    }

    // A statement by row id that found nothing: the row is gone, or the row ids were numbered
    // afresh since it was read.
    void requireSameNumbering(int r) const {
        if (schemaVersion(cn->handle(), cn->m_cache.get()) != rows[r]->schema) throw compactedError();
    }

    void markDeleted(int r) {
        if (rows[r]->deleted) return;
        rows[r]->deleted = true;
        --live;
    }

    long long write(const QString& sql, const QVariantList& values) {
        return cn->Execute(*kind, sql, values);
    }

    void requireWritable() const {
        requireOpen();
        if (lockType == adLockReadOnly || lockType == adLockUnspecified || !hasRowid || !kind)
            throw readOnlyError();
    }

    // After a move: skip rows deleted through this recordset; an empty set is both BOF and EOF.
    void settle() {
        while (pos >= 0 && pos < rows.size() && rows[pos]->deleted) ++pos;
        if (live == 0) {
            bof = eof = true;
            return;
        }
        eof = pos >= rows.size();
        bof = pos < 0;
    }

    // A value staged by SetField and not yet stored, when there is one for col.
    const QVariant* pendingValue(int col) const {
        if (edit == Edit::None) return nullptr;
        auto it = pending.constFind(col);
        if (it != pending.constEnd()) return &it.value();
        static const QVariant null;
        return edit == Edit::Adding ? &null : nullptr;
    }

    QVariant value(int col) {
        if (const QVariant* v = pendingValue(col)) return *v;
        return variantOf(cell(current(), col));
    }

    // Text of a field without a detour through QVariant: the common read of every record class.
    Q_ALWAYS_INLINE QString text(int col, bool nullIsEmpty) {
        if (Q_UNLIKELY(edit != Edit::None)) {
            if (const QVariant* v = pendingValue(col)) return textOf(*v, nullIsEmpty);
        }
        const Cell c = cell(current(), col);
        if (Q_LIKELY(c.type == SQLITE_TEXT)) return QString::fromUtf8(c.p, c.size);
        return textOf(variantOf(c), nullIsEmpty);
    }

    static QString textOf(const QVariant& v, bool nullIsEmpty) {
        if (v.isNull()) {
            if (nullIsEmpty) return QString();
            throw VbError::invalidUseOfNull();
        }
        return v.toString();
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

namespace {

// What a source names, and whether its rows can be found again by row id.
struct SourceShape {
    QString sql;          // the statement to run
    QString table;        // the one table, when editable
    QString columnList;   // its select list
};

SourceShape shapeOf(const QString& source) {
    SourceShape shape;
    QString sql = source.trimmed();
    while (sql.endsWith(QLatin1Char(';'))) sql = sql.chopped(1).trimmed();
    static const QRegularExpression bareName(QStringLiteral(R"(^\[?([A-Za-z_][A-Za-z0-9_]*)\]?$)"));
    if (auto m = bareName.match(sql); m.hasMatch()) sql = QStringLiteral("SELECT * FROM ") + QuotedName(m.captured(1));
    shape.sql = sql;
    // One table without joins, grouping, DISTINCT or aggregates: rows can be found again and edited.
    static const QRegularExpression single(
        QStringLiteral(R"(^SELECT\s+(?!DISTINCT\b)(.+?)\s+FROM\s+[\["]?([A-Za-z_][A-Za-z0-9_]*)[\]"]?\s*(?:(?:WHERE|ORDER|LIMIT)\b.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression complexWords(
        QStringLiteral(R"(\b(JOIN|GROUP\s+BY|UNION|INTERSECT|EXCEPT|DISTINCT|COUNT\s*\(|SUM\s*\(|MAX\s*\(|MIN\s*\(|AVG\s*\(|TOTAL\s*\(|GROUP_CONCAT\s*\())"),
        QRegularExpression::CaseInsensitiveOption);
    if (auto m = single.match(sql); m.hasMatch() && !complexWords.match(sql).hasMatch()) {
        shape.table = m.captured(2);
        shape.columnList = m.captured(1);
    }
    return shape;
}

}  // namespace

void Recordset::Open(const QString& source, Connection& cn, int cursorType, int lockType, int options,
                     const QVariantList& params) {
    Open(Write::Command, source, cn, cursorType, lockType, options, params);
    d->kind.reset();  // no kind, no edits
}

void Recordset::Open(Write kind, const QString& source, Connection& cn, int cursorType, int lockType, int,
                     const QVariantList& params) {
    if (d->open) throw openError();
    if (!cn.isOpen()) throw closedError();
    Impl fresh;
    fresh.cn = &cn;
    fresh.cursorType = cursorType;
    fresh.lockType = lockType;
    fresh.kind = kind;

    const SourceShape shape = shapeOf(source);
    // No code of the caller's runs until the rows are read: the whole of it is a read.
    UnderReadRule rule(cn, shape.sql);
    rule([&] {
        std::unique_ptr<Statement> st;
        if (!shape.table.isEmpty()) {
            const QString withRowid = QStringLiteral("SELECT _rowid_ AS __ado_rowid, ") + shape.sql.mid(6).trimmed();
            try {
                st = readStatement(cn, withRowid, true);
                fresh.table = shape.table;
                fresh.hasRowid = true;
                fresh.refetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ? AND %3 = ?")
                                       .arg(shape.columnList, QuotedName(shape.table), SameNumbering);
            } catch (const VbError&) {
                // A view or a table without row ids: read it as it is, without editing.
                st.reset();
            }
        }
        if (!st) st = readStatement(cn, shape.sql, true);
        st->bind(params);

        const int offset = fresh.hasRowid ? 1 : 0;
        fresh.columnCount = st->columnCount() - offset;
        fresh.makeNameSlots();
        for (int i = 0; i < fresh.columnCount; ++i) {
            const QString name = st->columnName(i + offset);
            fresh.names << name;
            if (!fresh.exactIndex.contains(name)) fresh.exactIndex.insert(name, i);
            if (!fresh.foldedIndex.contains(name.toLower())) fresh.foldedIndex.insert(name.toLower(), i);
        }
        const quint64 stamp = cn.changeCount();
        // Read before the rows: a compaction in between makes the ids look older, never newer.
        const qint32 schema = fresh.hasRowid ? schemaVersion(cn.handle(), cn.m_cache.get()) : 0;
        sqlite3_stmt* raw = st->raw();
        RowData head;
        head.readAt = stamp;
        head.schema = schema;
        while (st->step() == SQLITE_ROW) {
            if (offset) head.rowid = sqlite3_column_int64(raw, 0);
            fresh.rows.append(readRow(raw, offset, fresh.columnCount, fresh.arena, head));
        }
        st.reset();  // back to the cache: the file is not held while the rows are used
        fresh.live = int(fresh.rows.size());
        fresh.open = true;
        fresh.pos = fresh.rows.isEmpty() ? -1 : 0;
    });
    fresh.settle();
    *d = std::move(fresh);
}

void Recordset::Close() {
    d->requireOpen();
    // A pending edit is given up, as CancelUpdate would.
    *d = Impl();
}

bool Recordset::isOpen() const { return d->open; }

bool Recordset::isBOF() const {
    d->requireOpen();
    return d->bof;
}

bool Recordset::isEOF() const {
    d->requireOpen();
    return d->eof;
}

void Recordset::MoveFirst() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->live == 0) throw VbError::noCurrentRecord();
    d->pos = 0;
    d->settle();
}

void Recordset::MoveNext() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->eof) throw VbError::noCurrentRecord();
    ++d->pos;
    d->settle();
}

void Recordset::MovePrevious() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->bof) throw VbError::noCurrentRecord();
    --d->pos;
    while (d->pos >= 0 && d->rows[d->pos]->deleted) --d->pos;
    if (d->pos < 0) d->pos = -1;
    d->bof = d->pos < 0;
    d->eof = d->live == 0;
}

void Recordset::MoveLast() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->live == 0) throw VbError::noCurrentRecord();
    d->pos = int(d->rows.size()) - 1;
    while (d->pos >= 0 && d->rows[d->pos]->deleted) --d->pos;
    d->bof = false;
    d->eof = false;
}

long Recordset::RecordCount() const {
    d->requireOpen();
    return d->live;
}

long Recordset::AbsolutePosition() const {
    if (!d->hasCurrent()) return 0;
    long n = 0;
    for (int i = 0; i <= d->pos; ++i)
        if (!d->rows[i]->deleted) ++n;
    return n;
}

int Recordset::FieldCount() const {
    d->requireOpen();
    return d->columnCount;
}

QString Recordset::FieldName(int index) const {
    d->requireOpen();
    if (index < 0 || index >= d->columnCount) throw itemNotFound(QString::number(index));
    return d->names.at(index);
}

bool Recordset::HasField(const QString& name) const {
    return d->exactIndex.contains(name) || d->foldedIndex.contains(name.toLower());
}

QVariant Recordset::Fields(const QString& name) const {
    d->requireOpen();
    return d->value(d->column(name));
}

QVariant Recordset::Fields(int index) const {
    d->requireOpen();
    if (index < 0 || index >= d->columnCount) throw itemNotFound(QString::number(index));
    return d->value(index);
}

QString Recordset::Text(const QString& name) const {
    d->requireOpen();
    return d->text(d->column(name), false);
}

QString Recordset::TextOrEmpty(const QString& name) const {
    d->requireOpen();
    return d->text(d->column(name), true);
}

namespace {
// A field's number; a text must read as a number as a whole.
double numberOf(const QVariant& v) {
    if (v.isNull()) throw VbError::invalidUseOfNull();
    if (v.typeId() == QMetaType::QString) return vb::CDbl(v.toString());
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) throw VbError::typeMismatch();
    return x;
}
}  // namespace

long long Recordset::Long(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    const double r = vb::RoundHalfEven(numberOf(v));
    if (!std::isfinite(r) || r < -9.2e18 || r > 9.2e18) throw VbError::overflow();
    return static_cast<long long>(r);
}

double Recordset::Double(const QString& name) const { return numberOf(Fields(name)); }

bool Recordset::Bool(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.isNull()) throw VbError::invalidUseOfNull();
    if (v.typeId() == QMetaType::QString) return vb::CBool(v.toString());
    return numberOf(v) != 0.0;
}

bool Recordset::IsNull(const QString& name) const { return Fields(name).isNull(); }

void Recordset::AddNew() {
    d->requireWritable();
    if (editPending()) Update();
    d->edit = Impl::Edit::Adding;
    d->pending.clear();
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    d->requireWritable();
    const int col = d->column(name);
    if (d->edit == Impl::Edit::None) {
        d->current();  // editing needs a current row that still exists
        d->edit = Impl::Edit::Editing;
    }
    d->pending.insert(col, value);
}

void Recordset::Update() {
    d->requireWritable();
    if (d->edit == Impl::Edit::None) return;
    Connection& cn = *d->cn;
    QStringList cols;
    QVariantList values;
    for (auto it = d->pending.constBegin(); it != d->pending.constEnd(); ++it) {
        cols << QuotedName(d->names.at(it.key()));
        values << it.value();
    }
    if (d->edit == Impl::Edit::Adding) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedName(d->table));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QuotedName(d->table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        d->write(sql, values);
        d->edit = Impl::Edit::None;
        d->pending.clear();
        // The new row becomes current, read back with what the table filled in.
        RowData head;
        head.rowid = cn.LastInsertId();
        head.schema = schemaVersion(cn.handle(), cn.m_cache.get());
        d->rows.append(nullRow(d->columnCount, d->arena, head));
        ++d->live;
        d->pos = int(d->rows.size()) - 1;
        d->bof = d->eof = false;
        d->fetch(d->pos);
        return;
    }
    const int r = d->current();
    QStringList sets;
    for (const QString& c : std::as_const(cols)) sets << c + QStringLiteral(" = ?");
    values << d->rows[r]->rowid << d->rows[r]->schema;
    const long long changed = d->write(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ? AND %3 = ?")
                                           .arg(QuotedName(d->table), sets.join(QStringLiteral(", ")), SameNumbering),
                                       values);
    d->edit = Impl::Edit::None;
    d->pending.clear();
    if (changed == 0) {
        d->requireSameNumbering(r);
        d->markDeleted(r);
        throw deletedRowError();
    }
    d->fetch(r);  // the stored values, as the table's column types made them
}

void Recordset::CancelUpdate() {
    d->edit = Impl::Edit::None;
    d->pending.clear();
}

void Recordset::Delete() {
    d->requireWritable();
    if (d->edit == Impl::Edit::Adding) {
        CancelUpdate();
        return;
    }
    const int r = d->current();
    d->edit = Impl::Edit::None;
    d->pending.clear();
    const long long changed =
        d->write(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ? AND %2 = ?").arg(QuotedName(d->table), SameNumbering),
                 {d->rows[r]->rowid, d->rows[r]->schema});
    if (changed == 0) d->requireSameNumbering(r);
    d->markDeleted(r);
}

bool Recordset::editPending() const { return d->edit != Impl::Edit::None; }

// Rows handed over as the statement steps, bound and read as every other query here.
struct RowReader::Impl {
    Connection* cn = nullptr;
    sqlite3* db = nullptr;  // the connection's handle when the statement was made
    std::unique_ptr<Statement> st;
    QString sql;
    QStringList names;
};

RowReader::RowReader(Connection& cn, const QString& sql, const QVariantList& params) : d(std::make_unique<Impl>()) {
    if (!cn.isOpen()) throw closedError();
    d->cn = &cn;
    d->db = cn.handle();
    d->sql = sql;
    d->st = readStatement(cn, sql, false);
    d->st->bind(params);
    for (int i = 0; i < d->st->columnCount(); ++i) d->names << d->st->columnName(i);
}

RowReader::~RowReader() = default;

int RowReader::Column(const QString& name) const {
    for (int i = 0; i < d->names.size(); ++i)
        if (d->names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RowReader::Read(int max, const std::function<void(const QVariantList& row)>& row) {
    if (!d->st) return;
    // A statement of a connection closed since is not stepped.
    if (!d->cn->isOpen() || d->cn->handle() != d->db) {
        d->st.reset();
        throw closedError();
    }
    const int n = d->st->columnCount();
    QVariantList values;
    values.resize(n);
    for (int read = 0; read < max; ++read) {
        int rc = SQLITE_DONE;
        try {
            rc = readStep(*d->cn, *d->st, d->sql);
        } catch (...) {
            d->st.reset();
            throw;
        }
        if (rc != SQLITE_ROW) {
            d->st.reset();
            return;
        }
        for (int i = 0; i < n; ++i) values[i] = d->st->column(i);
        row(values);
    }
}

bool RowReader::AtEnd() const { return !d->st; }

void ForEachRow(Connection& cn, const QString& sql, const QVariantList& params,
                const std::function<bool(const QVariantList& row)>& row) {
    if (!cn.isOpen()) throw closedError();
    const std::unique_ptr<Statement> st = readStatement(cn, sql, false);
    st->bind(params);
    const int n = st->columnCount();
    QVariantList values;
    values.resize(n);
    while (readStep(cn, *st, sql) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) values[i] = st->column(i);
        if (!row(values)) return;
    }
}

}  // namespace ado
