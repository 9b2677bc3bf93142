/*
 * Offers connections and recordsets in the style of ADO on top of SQLite. A Connection owns the
 * database handle, runs statements and nests transactions; a Recordset reads its whole result into
 * memory when opened and then moves over those rows. Edits collect in a pending set and reach the
 * database when Update runs, which a move or AddNew also triggers. The two share a change count:
 * the connection raises it when data may have changed, and a keyset recordset compares it with the
 * stamp on a row to decide whether to read that row again.
 */
#include "ado.h"

#include "vberror.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace ado {

namespace {

VbError providerError(sqlite3* db) {
    return VbError(VbError::ProviderError, QString::fromUtf8(db ? sqlite3_errmsg(db) : "database not open"));
}

VbError closedError() {
    return VbError(VbError::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

VbError noCurrentRecord() {
    return VbError(VbError::NoCurrentRecord,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                  "operation requires a current record."));
}

VbError readOnlyError() {
    return VbError(VbError::ReadOnly, QStringLiteral("Current Recordset does not support updating. This may be a "
                                                     "limitation of the provider, or of the selected locktype."));
}

VbError deletedRowError() {
    return VbError(VbError::RowDeleted,
                   QStringLiteral("Row handle referred to a deleted row or a row marked for deletion."));
}

VbError itemNotFound(const QString& name) {
    return VbError(VbError::ItemNotFound,
                   QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                  "ordinal. (%1)")
                       .arg(name));
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // Compiles the first statement of the text and keeps the rest, trimmed, as the tail: "DELETE
    // FROM a; DELETE FROM b" leaves "DELETE FROM b". Text holding only blanks or comments compiles
    // to no statement; m_stmt stays null and step then reports SQLITE_DONE.
    Statement(sqlite3* db, const QString& sql) : m_db(db) {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail) != SQLITE_OK)
            throw providerError(db);
        if (tail) m_tail = QString::fromUtf8(tail).trimmed();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The count must match exactly, because SQLite would silently treat an unbound parameter as
    // NULL. SQLite numbers parameters from 1, hence i + 1.
    void bind(const QVariantList& params) {
        const int expected = m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
        if (expected != params.size())
            throw VbError(VbError::ProviderError,
                          QStringLiteral("%1 values given for %2 parameters").arg(params.size()).arg(expected));
        for (int i = 0; i < params.size(); ++i) bindOne(i + 1, params.at(i));
    }
    // SQLITE_ROW or SQLITE_DONE; anything else throws.
    int step() {
        if (!m_stmt) return SQLITE_DONE;
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw providerError(m_db);
        return rc;
    }
    // Goes by the type of the value in this row, so one column can give different QVariant types
    // from row to row. NULL becomes an invalid QVariant.
    QVariant column(int i) const {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                              sqlite3_column_bytes(m_stmt, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                       sqlite3_column_bytes(m_stmt, i)));
        default: return QVariant();
        }
    }
    qint64 int64(int i) const { return sqlite3_column_int64(m_stmt, i); }
    int columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    const QString& tail() const { return m_tail; }
    bool empty() const { return m_stmt == nullptr; }

private:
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
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local buffer is gone
                // before the statement is stepped.
                rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Dates go in as ISO text, so 5 March 2003 is stored as 2003-03-05 and text order is
            // also date order.
            case QMetaType::QDate: {
                const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) throw providerError(m_db);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_tail;
};

QString quoteIdentifier(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

}  // namespace

// ---------------------------------------------------------------- Connection

QString DataSourceOf(const QString& connectionString) {
    // The key may come first or after a semicolon, in any letter case, with blanks around the
    // equals sign: "Provider=x;Data Source =C:/a.db" gives "C:/a.db". Text with no equals sign at
    // all is taken as a plain path.
    static const QRegularExpression re(QStringLiteral(R"((?:^|;)\s*Data Source\s*=\s*([^;]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(connectionString);
    if (m.hasMatch()) return m.captured(1).trimmed();
    return connectionString.contains(QLatin1Char('=')) ? QString() : connectionString.trimmed();
}

QString JetConnectionString(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source =") + path;
}

Connection::Connection() = default;

Connection::~Connection() {
    if (m_db) sqlite3_close_v2(m_db);
}

void Connection::Open(const QString& connectionString) {
    if (!connectionString.isEmpty()) ConnectionString = connectionString;
    if (m_db) throw VbError(VbError::ProviderError, QStringLiteral("Operation is not allowed when the object is open."));
    const QString path = DataSourceOf(ConnectionString);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw VbError(VbError::ProviderError, QStringLiteral("Could not find file '%1'.").arg(path));
    sqlite3* db = nullptr;
    // Opened without the create flag, and only after the file was found, so a mistyped path raises
    // an error instead of leaving a new empty database behind.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message must be copied
        // out of it before it is closed.
        VbError e = providerError(db);
        sqlite3_close_v2(db);
        throw e;
    }
    // Several programs share the file: wait for a writer rather than fail at once.
    sqlite3_busy_timeout(db, 5000);
    // With foreign_keys off, SQLite does not enforce declared references, so a delete neither
    // fails because of child rows nor cascades to them.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr);
    m_db = db;
    m_path = path;
    m_transactionDepth = 0;
    ++m_changeCount;
}

// Closing twice does nothing. Work in an open transaction is undone at every nesting level, since
// a plain ROLLBACK also drops the savepoints.
void Connection::Close() {
    if (!m_db) return;
    if (m_transactionDepth > 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
    ++m_changeCount;
}

bool Connection::isOpen() const { return m_db != nullptr; }
QString Connection::filePath() const { return m_path; }

// Runs the text one statement at a time, the tail of each becoming the next text. Rows that a
// SELECT yields are stepped through and dropped. The change count goes up even after a pure read,
// which only costs keyset recordsets a fresh read.
long long Connection::Execute(const QString& sql, const QVariantList& params) {
    if (!m_db) throw closedError();
    long long changed = 0;
    QString rest = sql;
    bool first = true;
    // Without values a text may hold several statements; with values it holds one.
    while (!rest.isEmpty()) {
        Statement st(m_db, rest);
        if (first || !params.isEmpty()) st.bind(first ? params : QVariantList());
        if (!st.empty()) {
            while (st.step() == SQLITE_ROW) {
            }
            changed += sqlite3_changes(m_db);
        }
        rest = st.tail();
        first = false;
        if (!params.isEmpty()) break;
    }
    ++m_changeCount;
    return changed;
}

// Gives an invalid QVariant both for no row and for a NULL value. The change count stays as it is,
// so a write run through here would not make keyset rows refresh.
QVariant Connection::Scalar(const QString& sql, const QVariantList& params) {
    if (!m_db) throw closedError();
    Statement st(m_db, sql);
    st.bind(params);
    if (st.step() == SQLITE_ROW) return st.column(0);
    return QVariant();
}

long long Connection::LastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

// SQLite has no nested BEGIN, so inner levels are savepoints named after the depth. Two calls run
// BEGIN and SAVEPOINT ado_1 and leave the depth at 2.
void Connection::BeginTrans() {
    if (!m_db) throw closedError();
    const QString sql = m_transactionDepth == 0 ? QStringLiteral("BEGIN")
                                                : QStringLiteral("SAVEPOINT ado_%1").arg(m_transactionDepth);
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) throw providerError(m_db);
    ++m_transactionDepth;
}

// Lowering the depth gives the name BeginTrans used: from 2 it becomes 1 and RELEASE ado_1 runs,
// from 1 it becomes 0 and COMMIT runs. Only the outermost COMMIT makes the work permanent.
void Connection::CommitTrans() {
    if (!m_db) throw closedError();
    if (m_transactionDepth == 0)
        throw VbError(VbError::ProviderError, QStringLiteral("No transaction is active."));
    --m_transactionDepth;
    const QString sql = m_transactionDepth == 0 ? QStringLiteral("COMMIT")
                                                : QStringLiteral("RELEASE ado_%1").arg(m_transactionDepth);
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) throw providerError(m_db);
}

void Connection::RollbackTrans() {
    if (!m_db) throw closedError();
    if (m_transactionDepth == 0)
        throw VbError(VbError::ProviderError, QStringLiteral("No transaction is active."));
    --m_transactionDepth;
    // ROLLBACK TO undoes the work but leaves the savepoint in place, so RELEASE must follow to
    // remove it. arg() fills both %1 marks.
    const QString sql = m_transactionDepth == 0
                            ? QStringLiteral("ROLLBACK")
                            : QStringLiteral("ROLLBACK TO ado_%1; RELEASE ado_%1").arg(m_transactionDepth);
    sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Held rows may carry values that were just undone; the new count makes keyset recordsets read
    // them again.
    ++m_changeCount;
}

bool Connection::inTransaction() const { return m_transactionDepth > 0; }

// ---------------------------------------------------------------- Recordset

struct Recordset::Impl {
    // The rowid finds the row in its table again, and readAt is the change count when it was read.
    // Deleted rows stay in the list with a flag, so the positions of the others do not shift.
    struct Row {
        qint64 rowid = 0;
        QVector<QVariant> values;
        quint64 readAt = 0;
        bool deleted = false;
    };

    // Not owned: the connection must outlive an open recordset, as refresh and Update reach
    // through this pointer.
    Connection* cn = nullptr;
    bool open = false;
    int cursorType = adOpenKeyset;
    int lockType = adLockReadOnly;
    QString table;        // the single table of the source, when there is one
    QString columnList;   // the select list, to read one row again
    bool hasRowid = false;
    QStringList names;
    QHash<QString, int> index;  // lower-case name -> column
    QVector<Row> rows;
    int pos = -1;               // current row; -1 before the first, rows.size() after the last
    bool bof = true, eof = true;

    enum class Edit { None, Adding, Editing } edit = Edit::None;
    QHash<int, QVariant> pending;

    int column(const QString& name) const {
        auto it = index.constFind(name.toLower());
        if (it == index.constEnd()) throw itemNotFound(name);
        return it.value();
    }

    void requireOpen() const {
        if (!open) throw closedError();
    }

    bool hasCurrent() const { return open && pos >= 0 && pos < rows.size() && !bof && !eof; }

    Row& current() {
        requireOpen();
        if (!hasCurrent()) throw noCurrentRecord();
        Row& row = rows[pos];
        if (row.deleted) throw deletedRowError();
        refresh(row);
        return row;
    }

    // A keyset cursor sees changes made to the rows it holds since they were read.
    void refresh(Row& row) {
        // A row whose stamp equals the change count is used as it is; one stamped 7 is read again
        // once an Execute has moved the count to 8. Writes by other programs do not move the
        // count, so they show only at the next such read.
        if (cursorType != adOpenKeyset || !hasRowid || !cn || !cn->isOpen()) return;
        if (row.readAt == cn->changeCount()) return;
        Statement st(cn->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                                       .arg(columnList, quoteIdentifier(table)));
        st.bind({row.rowid});
        if (st.step() != SQLITE_ROW) {
            row.deleted = true;
            throw deletedRowError();
        }
        for (int i = 0; i < names.size(); ++i) row.values[i] = st.column(i);
        row.readAt = cn->changeCount();
    }

    // Without a rowid there is no way to address the row in an UPDATE or DELETE, so such a
    // recordset is read-only whatever lock type was asked for.
    void requireWritable() const {
        requireOpen();
        if (lockType == adLockReadOnly || lockType == adLockUnspecified || !hasRowid) throw readOnlyError();
    }

    // Sets both flags from pos. With three rows, the last one deleted, a move from index 1 reaches
    // 2, skips to 3 and sets eof. An empty recordset is at both ends at once.
    void settle() {
        // Skip rows deleted through this recordset.
        while (pos >= 0 && pos < rows.size() && rows[pos].deleted) ++pos;
        eof = pos >= rows.size();
        bof = rows.isEmpty() || pos < 0;
        if (rows.isEmpty()) bof = eof = true;
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

// Builds the result in a local Impl and moves it into place at the end, so a failure on the way
// leaves this recordset closed. The unnamed int argument is ignored.
void Recordset::Open(const QString& source, Connection& cn, int cursorType, int lockType, int, const QVariantList& params) {
    if (d->open) throw VbError(VbError::ProviderError, QStringLiteral("Operation is not allowed when the object is open."));
    if (!cn.isOpen()) throw closedError();
    Impl fresh;
    fresh.cn = &cn;
    fresh.cursorType = cursorType;
    fresh.lockType = lockType;

    QString sql = source.trimmed();
    static const QRegularExpression bareName(QStringLiteral(R"(^\[?([A-Za-z_][A-Za-z0-9_ ]*)\]?$)"));
    if (auto m = bareName.match(sql); m.hasMatch() && !sql.contains(QLatin1Char(' ')) ) {
        sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(m.captured(1));
    }
    // One table without joins, grouping or DISTINCT: rows can be found again and edited.
    static const QRegularExpression single(
        QStringLiteral(R"(^SELECT\s+(?!DISTINCT\b)(.+?)\s+FROM\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?(\s+(?:AS\s+)?[A-Za-z_]\w*)?\s*(?:(WHERE|ORDER|LIMIT)\b.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // These words combine rows, so a result row may no longer stand for one table row. The whole
    // text is searched, so COUNT( in a subquery also makes the recordset read-only.
    static const QRegularExpression complexWords(QStringLiteral(R"(\b(JOIN|GROUP\s+BY|UNION|DISTINCT|COUNT\s*\(|SUM\s*\(|MAX\s*\(|MIN\s*\(|AVG\s*\())"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString runSql = sql;
    // A table alias rules out editing too: the later single-row SELECT names the table without it,
    // and a column written f.Name would not resolve there.
    if (auto m = single.match(sql); m.hasMatch() && !complexWords.match(sql).hasMatch() &&
                                   m.captured(3).trimmed().isEmpty()) {
        const QString cols = m.captured(1);
        // A select list that is only column names and * stays editable; expressions in it are left alone.
        fresh.table = m.captured(2);
        fresh.columnList = cols;
        fresh.hasRowid = true;
        const int selectLen = int(QStringLiteral("SELECT").size());
        // Puts the rowid first: SELECT Name FROM Foods becomes SELECT _rowid_ AS __ado_rowid, Name
        // FROM Foods. The offset below keeps this extra column out of the field names and numbers.
        runSql = sql.left(selectLen) + QStringLiteral(" _rowid_ AS __ado_rowid, ") + sql.mid(selectLen).trimmed();
    }

    Statement st(cn.handle(), runSql);
    st.bind(params);
    const int offset = fresh.hasRowid ? 1 : 0;
    const int count = st.columnCount();
    for (int i = offset; i < count; ++i) {
        const QString name = st.columnName(i);
        fresh.names << name;
        if (!fresh.index.contains(name.toLower())) fresh.index.insert(name.toLower(), i - offset);
    }
    const quint64 stamp = cn.changeCount();
    // All rows are read now, so the statement is finished when Open returns and does not itself
    // keep a read lock on the shared file.
    while (st.step() == SQLITE_ROW) {
        Impl::Row row;
        row.readAt = stamp;
        if (offset) row.rowid = st.int64(0);
        row.values.reserve(count - offset);
        for (int i = offset; i < count; ++i) row.values.append(st.column(i));
        fresh.rows.append(std::move(row));
    }
    fresh.open = true;
    fresh.pos = fresh.rows.isEmpty() ? -1 : 0;
    fresh.settle();
    *d = std::move(fresh);
}

// Drops a pending edit without writing it, unlike the Move methods. Closing a closed recordset
// throws, whereas Connection::Close just returns.
void Recordset::Close() {
    d->requireOpen();
    if (d->edit != Impl::Edit::None) {
        d->edit = Impl::Edit::None;
        d->pending.clear();
    }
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

// A pending edit is saved before moving. The live rows are counted first, so settle, starting from
// 0, is sure to stop on one.
void Recordset::MoveFirst() {
    d->requireOpen();
    if (editPending()) Update();
    if (RecordCount() == 0) throw noCurrentRecord();
    d->pos = 0;
    d->settle();
}

// After Delete the position still rests on the deleted row, so one step reaches the next live one
// and a delete-and-advance loop skips nothing. A pending AddNew is saved first and becomes the
// last row, so the step then ends at EOF.
void Recordset::MoveNext() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->eof) throw noCurrentRecord();
    ++d->pos;
    d->settle();
}

// Deleted rows are passed backwards here; settle would go forward again. At EOF pos equals the row
// count, so one step back reaches the last row.
void Recordset::MovePrevious() {
    d->requireOpen();
    if (editPending()) Update();
    if (d->bof) throw noCurrentRecord();
    --d->pos;
    while (d->pos >= 0 && d->rows[d->pos].deleted) --d->pos;
    d->bof = d->pos < 0;
    d->eof = d->rows.isEmpty();
    if (d->bof) d->pos = -1;
}

void Recordset::MoveLast() {
    d->requireOpen();
    if (editPending()) Update();
    if (RecordCount() == 0) throw noCurrentRecord();
    d->pos = int(d->rows.size()) - 1;
    while (d->pos >= 0 && d->rows[d->pos].deleted) --d->pos;
    d->bof = false;
    d->eof = false;
}

long Recordset::RecordCount() const {
    d->requireOpen();
    long n = 0;
    for (const auto& r : d->rows)
        if (!r.deleted) ++n;
    return n;
}

// Counts from 1 and passes over deleted rows: at index 3 with index 1 deleted the result is 3.
// Without a current record it is 0.
long Recordset::AbsolutePosition() const {
    if (!d->hasCurrent()) return 0;
    long n = 0;
    for (int i = 0; i <= d->pos; ++i)
        if (!d->rows[i].deleted) ++n;
    return n;
}

int Recordset::FieldCount() const {
    d->requireOpen();
    return int(d->names.size());
}

QString Recordset::FieldName(int index) const {
    d->requireOpen();
    if (index < 0 || index >= d->names.size()) throw itemNotFound(QString::number(index));
    return d->names.at(index);
}

bool Recordset::HasField(const QString& name) const { return d->index.contains(name.toLower()); }

// Values set in the current edit win over the stored ones, so a caller reads back what it just
// set. While adding, an unset column is null; table defaults appear only after Update.
QVariant Recordset::Fields(const QString& name) const {
    d->requireOpen();
    const int col = d->column(name);
    if (d->edit != Impl::Edit::None) {
        auto it = d->pending.constFind(col);
        if (it != d->pending.constEnd()) return it.value();
        if (d->edit == Impl::Edit::Adding) return QVariant();
    }
    return d->current().values.at(col);
}

QVariant Recordset::Fields(int index) const { return Fields(FieldName(index)); }

QString Recordset::Text(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.isNull()) throw VbError::invalidUseOfNull();
    return v.toString();
}

QString Recordset::TextOrEmpty(const QString& name) const {
    const QVariant v = Fields(name);
    return v.isNull() ? QString() : v.toString();
}

// Goes through double and cuts the fraction toward zero: 2.7 gives 2 and -2.7 gives -2. Numeric
// text is accepted; other text is a type mismatch.
long long Recordset::Long(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.isNull()) throw VbError::invalidUseOfNull();
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) throw VbError::typeMismatch();
    return static_cast<long long>(x);
}

double Recordset::Double(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.isNull()) throw VbError::invalidUseOfNull();
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok) throw VbError::typeMismatch();
    return x;
}

// The words True and False count in any letter case. Other text is read as a number, so "-1" is
// true, while text that is no number gives 0 and so false.
bool Recordset::Bool(const QString& name) const {
    const QVariant v = Fields(name);
    if (v.isNull()) throw VbError::invalidUseOfNull();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return v.toDouble() != 0.0;
}

bool Recordset::IsNull(const QString& name) const { return Fields(name).isNull(); }

// The position stays where it was until Update, so CancelUpdate returns to the former row.
void Recordset::AddNew() {
    d->requireWritable();
    if (editPending()) Update();
    d->edit = Impl::Edit::Adding;
    d->pending.clear();
}

// The name is resolved and the current row checked before an edit begins, so a call that fails
// there starts none.
void Recordset::SetField(const QString& name, const QVariant& value) {
    d->requireWritable();
    const int col = d->column(name);
    if (d->edit == Impl::Edit::None) {
        d->current();  // editing needs a current row
        d->edit = Impl::Edit::Editing;
    }
    d->pending.insert(col, value);
}

// Does nothing without an edit. Names and values are gathered in one pass, so they stay in step
// whatever order the hash yields.
void Recordset::Update() {
    d->requireWritable();
    if (d->edit == Impl::Edit::None) return;
    Connection& cn = *d->cn;
    QStringList cols;
    QVariantList values;
    for (auto it = d->pending.constBegin(); it != d->pending.constEnd(); ++it) {
        cols << quoteIdentifier(d->names.at(it.key()));
        values << it.value();
    }
    if (d->edit == Impl::Edit::Adding) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(d->table));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdentifier(d->table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        cn.Execute(sql, values);
        Impl::Row row;
        row.rowid = cn.LastInsertId();
        row.values.resize(d->names.size());
        row.readAt = 0;  // read back with the table's defaults on first use
        // Cleared only after the INSERT succeeded; if it throws, the entered values are still
        // pending and can be corrected or cancelled.
        d->edit = Impl::Edit::None;
        d->pending.clear();
        d->rows.append(row);
        d->pos = int(d->rows.size()) - 1;
        d->bof = d->eof = false;
        // Reads the row back so that defaults, a generated key and converted values show at once.
        Statement st(cn.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                                      .arg(d->columnList, quoteIdentifier(d->table)));
        st.bind({row.rowid});
        if (st.step() == SQLITE_ROW) {
            for (int i = 0; i < d->names.size(); ++i) d->rows[d->pos].values[i] = st.column(i);
            d->rows[d->pos].readAt = cn.changeCount();
        }
        return;
    }
    Impl::Row& row = d->current();
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    // The rowid comes last to match the final mark: two set columns give SET [a] = ?, [b] = ?
    // WHERE _rowid_ = ? with three values.
    values << row.rowid;
    const long long changed =
        cn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?").arg(quoteIdentifier(d->table), sets.join(QStringLiteral(", "))),
                   values);
    for (auto it = d->pending.constBegin(); it != d->pending.constEnd(); ++it) row.values[it.key()] = it.value();
    d->edit = Impl::Edit::None;
    d->pending.clear();
    // SQLite counts matched rows even if their values stay the same, so 0 means the row is gone,
    // for instance deleted by another program after the refresh.
    if (changed == 0) {
        row.deleted = true;
        throw deletedRowError();
    }
}

void Recordset::CancelUpdate() {
    d->edit = Impl::Edit::None;
    d->pending.clear();
}

// While adding, this only discards the new record and deletes nothing. Otherwise a pending edit is
// dropped, and the flagged row keeps its place: reading it throws until the caller moves on.
void Recordset::Delete() {
    d->requireWritable();
    if (d->edit == Impl::Edit::Adding) {
        CancelUpdate();
        return;
    }
    Impl::Row& row = d->current();
    d->edit = Impl::Edit::None;
    d->pending.clear();
    d->cn->Execute(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoteIdentifier(d->table)), {row.rowid});
    row.deleted = true;
}

bool Recordset::editPending() const { return d->edit != Impl::Edit::None; }

}  // namespace ado
