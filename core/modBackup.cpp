#include "modBackup.h"

#include "clsRegistry.h"
#include "modConnection.h"
#include "modGlobals.h"
#include "modSettings.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/data/programfolder.h"
#include "platform/files/filledfile.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <functional>

namespace {

VbError fileError(long number, const QString& description) { return VbError(number, description); }

// A consistent snapshot of the live database, read through the shared connection while other
// programs may go on writing, compacted into the work file and published under the name that
// targetName gives once the work file is held.
template <typename TargetName>
void snapshotInto(ado::Connection& cn, const QString& workName, TargetName&& targetName) {
    FilledFile work(workName);
    const QString target = targetName();
    // a copy of the whole file, for the backup
    cn.Execute(ado::Write::Upkeep, QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(work.path())});
    work.publish(target);
}

// The conditions under which the compaction cannot run, checked before the safety copy is
// made: a copy made for a compaction that then fails would only pile up at every start.
void requireCompactable(ado::Connection& cn, const QString& folder) {
    if (cn.inTransaction())
        throw VbError(VbError::ProviderError, QStringLiteral("cannot VACUUM from within a transaction"));
    if (cn.isReadOnly())
        throw VbError(VbError::ProviderError, QStringLiteral("attempt to write a readonly database"));
    // The safety copy and the journal of the compaction each need up to the file's size.
    const qint64 size = QFileInfo(cn.filePath()).size();
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    if (available >= 0 && available < 2 * size) throw fileError(61, QStringLiteral("Disk full"));
}

// The safety copies "Larderly.<n>" of the folder by their numbers, newest (highest) first.
QList<qint64> safetyCopyNumbers(const QString& folder) {
    QList<qint64> numbers;
    const QStringList names = QDir(folder).entryList({QStringLiteral("Larderly.*")}, QDir::Files);
    for (const QString& name : names) {
        const QString suffix = name.mid(int(qstrlen("Larderly.")));
        bool ok = false;
        const qint64 n = suffix.toLongLong(&ok);
        // Only a plain number: Larderly.chm and Larderly.partial are no copies.
        if (ok && n > 0 && suffix == QString::number(n)) numbers << n;
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    return numbers;
}

QString safetyCopyName(const QString& folder, qint64 n) {
    return folder + QStringLiteral("/Larderly.") + QString::number(n);
}

// The copies beyond the newest keep ones go. A copy that cannot be removed now goes at the
// next compaction; it never stops this one.
void removeOldSafetyCopies(const QString& folder, int keep) {
    const QList<qint64> numbers = safetyCopyNumbers(folder);
    for (int i = std::max(keep, 1); i < numbers.size(); ++i) QFile::remove(safetyCopyName(folder, numbers.at(i)));
}

void ensureOpen(ado::Connection& cn) {
    if (!cn.isOpen()) cn.Open();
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
        ensureOpen(cn);
        const QString folder = ProgramFolder();
        requireCompactable(cn, folder);

        // The safety copy: the number after the highest copy there, never overwritten. The
        // number is chosen once the work file is held, so a second program compacting at the
        // same moment waits and never picks the same one. Only once the new copy is complete
        // do the oldest go, down to the newest the setting keeps.
        const int keep = modSettings::SafetyCopies();
        snapshotInto(cn, folder + QStringLiteral("/Larderly.partial"), [&] {
            const QList<qint64> numbers = safetyCopyNumbers(folder);
            return safetyCopyName(folder, numbers.isEmpty() ? 1 : numbers.first() + 1);
        });
        removeOldSafetyCopies(folder, keep);

        // In place, through SQLite's journal: other programs' connections stay on the same file
        // and wait while it runs, and an interrupted run is rolled back at the next open.
        cn.Execute(ado::Write::Upkeep, QStringLiteral("VACUUM"));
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
        if (resolved.isEmpty()) throw fileError(75, QStringLiteral("Path/File access error"));
        const QFileInfo info(resolved);
        if (!info.absoluteDir().exists()) throw fileError(76, QStringLiteral("Path not found"));
        ensureOpen(cn);
        // The old backup stays until the new one is complete.
        snapshotInto(cn, info.absoluteFilePath() + QStringLiteral(".partial"), [&] { return info.absoluteFilePath(); });
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        reopen(cn);
        return false;
    }
}

void RecordLastBackup() { modGlobals::Registry().LastBackup(vb::IsoDate(QDate::currentDate())); }

}  // namespace modEffects
