#include "browse/modQuickSearchHistory.h"

#include "platform/data/programfolder.h"
#include "platform/files/filelock.h"
#include "platform/files/lockretry.h"
#include "platform/files/textfile.h"
#include "platform/windows/msgbox.h"

#include <QDir>
#include <QFile>

namespace modQuickSearchHistory {

namespace {
// The texts not yet written because another program kept the file's lock.
QStringList& waiting() {
    static QStringList texts;
    return texts;
}

// Writes the waiting texts in one change, waiting at most waitMs for the lock. True when another
// program holds it still and they wait on; at the last try (as the program ends) they are let go
// all the same. Let go, they are written, or else the user is told which were lost and why.
bool writeWaiting(int waitMs, bool last) {
    if (waiting().isEmpty()) return false;
    const QStringList texts = waiting();
    FileLock::State lock = FileLock::State::Held;
    QString why;
    TextFile::AppendLines(HistoryFile(), texts, &why, waitMs, &lock);
    if (lock == FileLock::State::Busy && !last) return true;
    waiting().clear();
    if (!why.isEmpty()) MsgBox(NotAddedText(why, texts), vbExclamation, QStringLiteral("Notice"));
    return false;
}

// A history line is not worth more than the suite's wait as the program ends.
LockRetry& retry() {
    static LockRetry tries([] { if (writeWaiting(0, false)) tries.Schedule(); }, [] { writeWaiting(-1, true); });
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
    if (!waiting().isEmpty()) {
        // Behind the texts already waiting, in order; a failure is told with them.
        waiting() << text;
        if (writeWaiting(0, false)) retry().Schedule();
        return QString();
    }
    // A search waits only briefly for the lock: its line is then left to the retry.
    FileLock::State lock = FileLock::State::Held;
    QString why;
    TextFile::AppendLines(HistoryFile(), {text}, &why, LockRetry::QuietWait(), &lock);
    if (lock == FileLock::State::Busy) {
        waiting() << text;
        retry().Schedule();
        return QString();
    }
    return why;
}

QStringList Waiting() { return waiting(); }

QString NotAddedText(const QString& why, const QStringList& texts) {
    QStringList quoted;
    for (const QString& text : texts) quoted << QLatin1Char('"') + text + QLatin1Char('"');
    const QString what = texts.isEmpty()      ? QStringLiteral("The search text")
                         : texts.size() == 1 ? QStringLiteral("The search text ") + quoted.first()
                                             : QStringLiteral("The search texts ") + quoted.join(QStringLiteral(", "));
    return what + QStringLiteral(" could not be added to the search history ") + QDir::toNativeSeparators(HistoryFile()) +
           QStringLiteral(" (") + why + QStringLiteral(").");
}

}  // namespace modQuickSearchHistory
