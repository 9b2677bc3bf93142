#include "database.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

// The schema lives in a static library; nothing references its resource initialiser, so the
// linker drops it unless it is pulled in by name.
static void initDataResource() { Q_INIT_RESOURCE(data); }

namespace {
QString readResource(const QString& name) {
    initDataResource();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}
}  // namespace

namespace Database {

QString SchemaSql() { return readResource(QStringLiteral(":/data/schema.sql")); }
QString ReferenceSql() { return readResource(QStringLiteral(":/data/reference.sql")); }
QString QpItemsSql() { return readResource(QStringLiteral(":/data/qpitems.sql")); }
QString ExchangeSql() { return readResource(QStringLiteral(":/data/exchange.sql")); }

bool CreateFromSql(const QString& path, const QString& sql, QString* error) {
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("%1 already exists").arg(path);
        return false;
    }
    if (sql.trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("the database schema is missing from the program");
        return false;
    }
    // Build beside the target and rename at the end, so a failed build leaves no half database.
    const QString temp = path + QStringLiteral(".creating");
    QFile::remove(temp);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        QFile::remove(temp);
        return false;
    }
    const QByteArray script = (QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;\n")).toUtf8();
    char* message = nullptr;
    const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &message);
    QString failure;
    if (rc != SQLITE_OK) failure = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (!failure.isEmpty()) {
        QFile::remove(temp);
        if (error) *error = failure;
        return false;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        if (error) *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    return true;
}

bool CreateFresh(const QString& path, QString* error) {
    // A program built without its schema must not lay down an empty file as a database.
    const QString schema = SchemaSql();
    if (schema.trimmed().isEmpty()) return CreateFromSql(path, QString(), error);
    return CreateFromSql(path, schema + QStringLiteral("\n") + ReferenceSql(), error);
}

}  // namespace Database
