/*
 * Answers where the suite's files live, with two overrides held as static strings and read afresh
 * at each call, so that setting one takes effect at the next.
 */
#include "programfolder.h"
#include "suitefolder.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    QString folder = overrideFolder();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

void SetProgramFolderOverride(const QString& folder) { overrideFolder() = folder; }

static QString& commonOverride() {
    static QString folder;
    return folder;
}

void SetCommonAppDataFolderOverride(const QString& folder) { commonOverride() = folder; }

QString CommonAppDataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!commonOverride().isEmpty()) base = commonOverride();
    // Without a base the path would become "/Pantrova", at the root of the file system, so nothing
    // is created and the caller gets "".
    if (base.isEmpty()) return QString();
    QString folder = base + QStringLiteral("/Pantrova");
    QDir().mkpath(folder);
    return folder;
}

QString RecordedSuiteFolder() {
    // A setting never stored and one of blanks alone both come back as "".
    return SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")).value_or(QString()).trimmed();
}

QString SuiteFolderUnknownText() {
    return QStringLiteral("The Pantrova program folder is not known yet; start larderly once, then import again");
}
