#include "modExchangeDatabase.h"

#include "core/modEffects.h"
#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/base/vberror.h"

#include <QDir>
#include <QFile>

namespace modExchangeDatabase {

QString PathIn(const QString& commonFolder, const QString& fileName) {
    if (commonFolder.trimmed().isEmpty()) return QString();
    return QDir(commonFolder).filePath(fileName);
}

QString Path(const QString& fileName) { return PathIn(modEffects::GetCommonAppDataPath(), fileName); }

void Open(ado::Connection& cn, const QString& fileName) {
    const QString path = Path(fileName);
    if (path.isEmpty())
        throw VbError(VbError::FileNotFound, QStringLiteral("The common application-data folder for ") + fileName +
                                                 QStringLiteral(" could not be found"));
    if (!QFile::exists(path)) {
        QString error;
        if (!Database::CreateFromSql(path, Database::ExchangeSql(), &error) && !QFile::exists(path))
            throw VbError(3044, QStringLiteral("The handheld exchange database ") + QDir::toNativeSeparators(path) +
                                    QStringLiteral(" could not be created (") + error + QStringLiteral(")"));
    }
    cn.Open(ado::JetConnectionString(path));
}

bool HasTable(ado::Connection& cn, const QString& table) {
    return cn.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table})
        .isValid();
}

Attachment::Attachment(ado::Connection& cn, const QString& path, const QString& schema) : m_cn(cn), m_schema(schema) {
    if (path.isEmpty() || !QFile::exists(path))
        throw VbError(VbError::ProviderError, QStringLiteral("Could not find file '%1'.").arg(path));
    // A name an earlier run could not give back is given back now.
    if (cn.Scalar(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?"), {schema}).isValid())
        // done with the exchange file
        cn.Execute(ado::Write::Exchange, QStringLiteral("DETACH DATABASE ") + ado::QuotedName(schema));
    // the exchange file beside the program database
    cn.Execute(ado::Write::Exchange, QStringLiteral("ATTACH DATABASE ? AS ") + ado::QuotedName(schema), {path});
    try {
        // SQLite commits the files of one transaction together through a super-journal only in
        // the rollback-journal modes; anything else could keep one file's change and lose the
        // other's in a crash.
        cn.Execute(ado::Write::Exchange,
                   QStringLiteral("PRAGMA ") + ado::QuotedName(schema) + QStringLiteral(".journal_mode = DELETE"));
        for (const QString& file : {QStringLiteral("main"), schema}) {
            const QString mode = cn.JournalMode(file);
            const int sync =
                cn.Scalar(QStringLiteral("PRAGMA ") + ado::QuotedName(file) + QStringLiteral(".synchronous")).toInt();
            if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0 || sync == 0)
                throw VbError(VbError::ProviderError,
                              QStringLiteral("The database %1 cannot be changed together with the handheld exchange "
                                             "database (journal mode %2)")
                                  .arg(file, mode));
        }
    } catch (...) {
        try {
            // done with the exchange file
            cn.Execute(ado::Write::Exchange, QStringLiteral("DETACH DATABASE ") + ado::QuotedName(schema));
        } catch (...) {
        }
        throw;
    }
}

Attachment::~Attachment() {
    try {
        // done with the exchange file
        m_cn.Execute(ado::Write::Exchange, QStringLiteral("DETACH DATABASE ") + ado::QuotedName(m_schema));
    } catch (...) {
        // Left attached, it is given back by the next attachment under the name.
    }
}

}  // namespace modExchangeDatabase
