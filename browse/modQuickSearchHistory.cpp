#include "browse/modQuickSearchHistory.h"

#include "platform/data/programfolder.h"
#include "platform/files/filelock.h"
#include "platform/files/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace modQuickSearchHistory {

namespace {
// The texts not yet written because another program kept the file's lock.
QStringList& waiting() {
    static QStringList texts;
    return texts;
}

// A search waits this long at most for the lock before its line is left to the retry, so that
// another program's long hold never holds up the search.
int searchWait() { return qMin(FileLock::DefaultWait(), 200); }
constexpr int kRetryMs = 250;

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

void retryLater() {
    static bool scheduled = false;
    static bool atQuit = false;
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) return;  // no event loop: written behind the next text
    if (!atQuit) {
        atQuit = true;
        // The last try waits the suite's full wait; a history line is not worth more.
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
            bool busy = false;
            if (!waiting().isEmpty()) writeWaiting(-1, busy);
            waiting().clear();
        });
    }
    if (scheduled) return;
    scheduled = true;
    QTimer::singleShot(kRetryMs, app, [] {
        scheduled = false;
        bool busy = false;
        if (!waiting().isEmpty()) writeWaiting(0, busy);
        if (busy) retryLater();
    });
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
    const QString why = writeWaiting(behindOthers ? 0 : searchWait(), busy);
    if (busy) {
        retryLater();
        return QString();
    }
    return why;
}

QStringList Waiting() { return waiting(); }

}  // namespace modQuickSearchHistory
