#include "database.h"

#include "adobusy.h"
#include "databaseproblem.h"
#include "engine.h"
#include "storageerror.h"
#include "platform/files/wholefile.h"
#include "platform/windows/msgbox.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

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
QString MeasuresSql() { return readResource(QStringLiteral(":/data/measures.sql")); }
QString QpItemsSql() { return readResource(QStringLiteral(":/data/qpitems.sql")); }
QString ExchangeSql() { return readResource(QStringLiteral(":/data/exchange.sql")); }
QString NameColumnsText() { return readResource(QStringLiteral(":/data/namecolumns.txt")); }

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
    ado::detail::PrepareEngine();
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
    // Never over a database another program made meanwhile.
    if (!WholeFile::Move(temp, path).isEmpty()) {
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

bool CreateInstalled(const QString& path, QString* error) {
    const QString schema = SchemaSql();
    const QString measures = MeasuresSql();
    // Without its measures the program would lay down a database that converts nothing.
    if (schema.trimmed().isEmpty() || measures.trimmed().isEmpty()) return CreateFromSql(path, QString(), error);
    return CreateFromSql(path, schema + QStringLiteral("\n") + ReferenceSql() + QStringLiteral("\n") + measures, error);
}

FileProblem Check(const QString& path, const QStringList& tables) {
    const QFileInfo info(path);
    if (!info.exists()) return FileProblem::Missing;
    // SQLite takes an empty file for an empty database and would write its header into it at
    // the first change.
    if (!info.isFile() || info.size() == 0) return FileProblem::NotADatabase;

    sqlite3* db = nullptr;
    ado::detail::PrepareEngine();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return FileProblem::Unreadable;
    }
    // As the suite's connections do: a writer of another program is waited for.
    ado::SetBusyWait(db, ado::DefaultBusyTimeoutMs);
    FileProblem problem = FileProblem::None;
    QSet<QString> found;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            found.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
    }
    sqlite3_finalize(st);
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE: break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: problem = FileProblem::Locked; break;
    case SQLITE_NOTADB: problem = FileProblem::NotADatabase; break;
    case SQLITE_READONLY: problem = FileProblem::ReadOnly; break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: problem = FileProblem::Unreadable; break;
    case SQLITE_IOERR:
    case SQLITE_FULL: {
        // A change another program left half done is undone at the first read: where the disk or
        // the file-size limit refuses that, the file is whole, and the cause is what to tell.
        int system = ado::detail::TakeFailedWriteError();
        if (system == 0) system = sqlite3_system_errno(db);
        ado::detail::PlainStorageReason(system, (rc & 0xff) == SQLITE_IOERR, path);
        problem = system == ENOSPC ? FileProblem::DiskFull : system == EFBIG ? FileProblem::AtSizeLimit : FileProblem::Damaged;
        break;
    }
    default: problem = FileProblem::Damaged;
    }
    if (problem == FileProblem::None) {
        for (const QString& table : tables)
            if (!found.contains(table.toLower())) problem = FileProblem::NotADatabase;
    }
    // SQLite falls back to reading only when it may not write the file; without a writable
    // folder it cannot create the journal that every change needs.
    if (problem == FileProblem::None &&
        (sqlite3_db_readonly(db, "main") == 1 ||
         ::faccessat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) != 0))
        problem = FileProblem::ReadOnly;
    sqlite3_close_v2(db);
    return problem;
}

QString ProblemText(FileProblem problem) {
    switch (problem) {
    case FileProblem::Locked: return QStringLiteral("locked by another program");
    case FileProblem::NotADatabase: return QStringLiteral("not a Pantrova database");
    case FileProblem::Damaged: return QStringLiteral("damaged");
    case FileProblem::ReadOnly: return QStringLiteral("read-only");
    case FileProblem::Unreadable: return QStringLiteral("no permission to read it");
    case FileProblem::DiskFull:
    case FileProblem::AtSizeLimit: {
        int system = problem == FileProblem::DiskFull ? ENOSPC : EFBIG;
        return ado::detail::PlainStorageReason(system, false, QString());
    }
    case FileProblem::None:
    case FileProblem::Missing: break;
    }
    return QString();
}

void ReportOpenProblem(FileProblem problem) {
    MsgBox(QStringLiteral("The Pantrova database could not be opened: ") + ProblemText(problem), vbCritical + vbOKOnly,
           QStringLiteral("Database Error"));
}

}  // namespace Database
