#include "modExchangeDatabase.h"

#include "core/modEffects.h"
#include "platform/ado.h"
#include "platform/database.h"
#include "platform/vberror.h"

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

}  // namespace modExchangeDatabase
