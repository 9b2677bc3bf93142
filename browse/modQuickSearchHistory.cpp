#include "browse/modQuickSearchHistory.h"

#include "platform/data/programfolder.h"
#include "platform/files/filelock.h"
#include "platform/files/lockretry.h"
#include "platform/files/textfile.h"

#include <QFile>

namespace modQuickSearchHistory {

namespace {
// The texts not yet written because another program kept the file's lock.
QStringList& waiting() {
    static QStringList texts;
    return texts;
}

// Writes the waiting texts in one change; busy: another program holds the lock still, and they
// wait on. Otherwise they are let go, written or not (why not returned).
QString writeWaiting(int waitMs, bool& busy) {
    FileLock::State lock = FileLock::State::Held;
    QString why;
    TextFile::AppendLines(HistoryFile(), waiting(), &why, waitMs, &lock);
    busy = lock == FileLock::State::Busy;
    if (!busy) waiting().clear();
    return why;
}

LockRetry& retry() {
    static LockRetry tries(
        [] {
            bool busy = false;
            if (!waiting().isEmpty()) writeWaiting(0, busy);
            if (busy) tries.Schedule();
        },
        [] {
            // A history line is not worth more than the suite's wait.
            bool busy = false;
            if (!waiting().isEmpty()) writeWaiting(-1, busy);
            waiting().clear();
        });
    return tries;
}
}  // namespace

QString HistoryFile() { return ProgramFolder() + QStringLiteral("/qs.dat"); }

QStringList Load() {
    QStringList lines;
    QFile file(HistoryFile());
    if (file.open(QIODevice::ReadOnly)) {
        QString text = TextFile::Decode(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    return lines + waiting();
}

QString Append(const QString& text) {
    const bool behindOthers = !waiting().isEmpty();
    waiting() << text;
    bool busy = false;
    // A search waits only briefly for the lock: its line is then left to the retry.
    const QString why = writeWaiting(behindOthers ? 0 : LockRetry::QuietWait(), busy);
    if (busy) {
        retry().Schedule();
        return QString();
    }
    return why;
}

QStringList Waiting() { return waiting(); }

}  // namespace modQuickSearchHistory
