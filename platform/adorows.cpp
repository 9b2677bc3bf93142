/*
 * Runs a parameterised query and hands its rows to a callback as SQLite steps through them.
 * ForEachRow prepares the statement, binds the values by position, then converts each row's
 * columns to QVariants until the rows end or the callback answers false. Any SQLite error along
 * the way leaves as a VbError built by failure.
 */
#include "platform/adorows.h"

#include "platform/ado.h"
#include "platform/vberror.h"

#include <sqlite3.h>

namespace ado {

namespace {
// Copies the message at once, because SQLite may overwrite it at the next call on the connection.
// A throw builds it before Prepared finalises the statement.
VbError failure(sqlite3* db) {
    return VbError(VbError::ProviderError, QString::fromUtf8(db ? sqlite3_errmsg(db) : "Operation is not allowed when the object is closed"));
}

// The statement is finalised on every path.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    // Finalising a null pointer does nothing, so a failed prepare needs no special case.
    ~Prepared() { sqlite3_finalize(stmt); }
};

void bind(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt, index, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, index, v.toDouble()); break;
        default: {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy; t is gone before the statement is
            // stepped.
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw failure(db);
}

// Goes by the type of the stored value, not the column's declaration, so one column can give
// different QVariant types from row to row. NULL becomes an invalid QVariant.
QVariant column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}
}  // namespace

void ForEachRow(Connection& cn, const QString& sql, const QVariantList& params,
                const std::function<bool(const QVariantList& row)>& row) {
    sqlite3* db = cn.handle();
    if (!db) throw failure(nullptr);
    Prepared p;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &p.stmt, nullptr) != SQLITE_OK) throw failure(db);
    // SQLite would read an unbound parameter as NULL without complaint, so a wrong count is
    // refused here.
    if (sqlite3_bind_parameter_count(p.stmt) != params.size())
        throw VbError(VbError::ProviderError, QStringLiteral("%1 values given for %2 parameters")
                                                  .arg(params.size())
                                                  .arg(sqlite3_bind_parameter_count(p.stmt)));
    for (int i = 0; i < params.size(); ++i) bind(db, p.stmt, i + 1, params.at(i));
    const int n = sqlite3_column_count(p.stmt);
    // One list is refilled for every row; a callback that keeps values must copy them.
    QVariantList values;
    values.resize(n);
    for (;;) {
        const int rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) throw failure(db);
        for (int i = 0; i < n; ++i) values[i] = column(p.stmt, i);
        if (!row(values)) return;
    }
}

}  // namespace ado
