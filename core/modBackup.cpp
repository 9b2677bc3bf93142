#include "modBackup.h"

#include "clsRegistry.h"
#include "modConnection.h"
#include "modGlobals.h"
#include "platform/ado.h"
#include "platform/errorreport.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/vb.h"
#include "platform/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

VbError fileError(long number, const QString& description) { return VbError(number, description); }

// Flushes a finished file to the disk, so that a rename never publishes a file whose bytes
// are still only in memory.
void syncFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) throw fileError(75, QStringLiteral("Path/File access error"));
    if (::fsync(f.handle()) != 0) throw fileError(57, QStringLiteral("Device I/O error"));
    f.close();
}

// The compacted copy of a closed database file, written into a file that must be new or
// empty (SQLite's VACUUM INTO); nothing else is touched.
void compactInto(const QString& source, const QString& destination) {
    ado::Connection src;
    src.Open(ado::JetConnectionString(source));
    try {
        src.Execute(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(destination)});
    } catch (...) {
        src.Close();
        throw;
    }
    src.Close();
    syncFile(destination);
}

// Puts a finished file in the place of target in one step: target is either the old file or
// the new one, never absent.
void replaceFile(const QString& finished, const QString& target) {
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) != 0)
        throw fileError(75, QStringLiteral("Path/File access error (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

void reopen(ado::Connection& cn) {
    if (cn.isOpen()) return;
    try {
        cn.Open();
    } catch (const std::exception&) {
        // The caller has already reported the failure that brought it here.
    }
}

}  // namespace

namespace modEffects {

bool DBCompact() {
    ado::Connection& cn = modConnection::cnDatabase();
    try {
        const QString live = ado::DataSourceOf(cn.ConnectionString);
        const QString folder = ProgramFolder();
        cn.Close();

        // The first free safety-copy name; copies are never deleted.
        QString safetyCopy;
        for (long n = 1;; ++n) {
            safetyCopy = folder + QStringLiteral("/Larderly.") + QString::number(n);
            if (!QFileInfo::exists(safetyCopy)) break;
        }
        if (!QFile::copy(live, safetyCopy)) throw fileError(75, QStringLiteral("Path/File access error"));

        // A "temp" left behind by an interrupted run is never overwritten: compaction refuses
        // until it has been looked at and removed.
        const QString temp = folder + QStringLiteral("/temp");
        if (QFileInfo::exists(temp)) throw fileError(58, QStringLiteral("File already exists"));
        try {
            compactInto(live, temp);
            replaceFile(temp, live);
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
        cn.Open();
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("DBCompact"));
        reopen(cn);
        return false;
    }
}

bool BackupDatabase(const QString& target, bool useDefault) {
    ado::Connection& cn = modConnection::cnDatabase();
    try {
        const QString resolved = (useDefault || target == QLatin1String("Pantrova.bak"))
                                     ? ProgramFolder() + QStringLiteral("/Pantrova.bak")
                                     : target;
        const QString live = ado::DataSourceOf(cn.ConnectionString);
        if (resolved.isEmpty()) throw fileError(75, QStringLiteral("Path/File access error"));
        const QFileInfo info(resolved);
        if (!info.absoluteDir().exists()) throw fileError(76, QStringLiteral("Path not found"));
        cn.Close();

        // The new copy is finished beside the target before it replaces the old backup.
        QTemporaryFile part(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
        if (!part.open()) throw fileError(75, QStringLiteral("Path/File access error"));
        part.close();
        compactInto(live, part.fileName());
        replaceFile(part.fileName(), resolved);
        part.setAutoRemove(false);

        cn.Open();
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        reopen(cn);
        return false;
    }
}

void RecordLastBackup() { modGlobals::Registry().LastBackup(vb::IsoDate(QDate::currentDate())); }

}  // namespace modEffects
