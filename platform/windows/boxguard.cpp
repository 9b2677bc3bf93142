#include "boxguard.h"

#include <QList>
#include <QProcess>
#include <QPair>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <dlfcn.h>

namespace BoxGuard {

namespace {
// A connection belongs to one thread, and a box blocks only the thread that shows it: a
// worker's transaction does not wait on the user.
thread_local QList<QPair<const void*, const void*>> t_held;
thread_local int t_noticeDepth = 0;
thread_local QList<std::function<void()>> t_notices;
thread_local int t_refusedDepth = 0;

// The function (with the functions it was inlined into) and source line of a code address,
// as the debugging information gives them; the file and offset when it gives none. Only asked
// once something went wrong, so the time it takes costs nothing otherwise.
QString describe(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return QStringLiteral("an unknown caller");
    const QString file = QString::fromLocal8Bit(info.dli_fname);
    // The return address is just after the call: the line of the call is one byte back.
    const quintptr offset = quintptr(address) - quintptr(info.dli_fbase) - 1;
    const QString at = QStringLiteral("0x") + QString::number(offset, 16);
    QProcess lookup;
    lookup.start(QStringLiteral("addr2line"), {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("-i"),
                                               QStringLiteral("-e"), file, at});
    QStringList levels;
    if (lookup.waitForFinished(10000) && lookup.exitCode() == 0) {
        const QStringList lines = QString::fromLocal8Bit(lookup.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            if (lines[i] == QLatin1String("??")) continue;
            QString line = lines[i + 1];
            line = line.mid(line.lastIndexOf(QLatin1Char('/')) + 1).section(QLatin1Char(' '), 0, 0);
            levels << lines[i] + QStringLiteral(" (") + line + QLatin1Char(')');
        }
    }
    if (levels.isEmpty()) return file + QLatin1Char('+') + at;
    // Innermost first: the outermost is the function that holds the transaction.
    std::reverse(levels.begin(), levels.end());
    return levels.join(QStringLiteral(", inlined: "));
}

Handler& handler() {
    static Handler h;
    return h;
}
}  // namespace

void TransactionBegun(const void* connection, const void* caller) {
    TransactionEnded(connection);
    t_held.append({connection, caller});
}

void TransactionEnded(const void* connection) {
    for (qsizetype i = 0; i < t_held.size(); ++i) {
        if (t_held[i].first == connection) {
            t_held.removeAt(i);
            return;
        }
    }
}

bool WriteLockHeld() { return !t_held.isEmpty(); }

QString WriteLockHolder() { return t_held.isEmpty() ? QString() : describe(t_held.first().second); }

void CheckNoWriteLock(const QString& kind, const QString& title) {
    const QString holder = WriteLockHolder();
    if (holder.isEmpty()) return;
    const QString message = QStringLiteral("%1 \"%2\" shown while the write transaction begun in %3 is held")
                                .arg(kind, title, holder);
    if (handler()) {
        handler()(message);
    } else {
        qWarning("%s", qPrintable(message));
    }
}

HeldNotices::HeldNotices() { ++t_noticeDepth; }

HeldNotices::~HeldNotices() {
    if (--t_noticeDepth > 0) return;
    // A notice shown may itself be held again only by a new HeldNotices: none lives now.
    while (!t_notices.isEmpty()) t_notices.takeFirst()();
}

bool HoldNotice(std::function<void()> show) {
    if (t_noticeDepth == 0) return false;
    t_notices.append(std::move(show));
    return true;
}

BoxesRefused::BoxesRefused() { ++t_refusedDepth; }

BoxesRefused::~BoxesRefused() { --t_refusedDepth; }

void RefuseWhileRefused(const QString& title, const QString& text) {
    if (t_refusedDepth == 0) return;
    // Asked while a failure is being handled: that failure, with its own words and kind.
    if (const std::exception_ptr handled = std::current_exception()) {
        try {
            std::rethrow_exception(handled);
        } catch (const std::exception&) {
            throw;
        } catch (...) {
            // Not a failure of the suite's kind: the box's own text says what happened.
        }
    }
    throw BoxRefused(VbError::ProviderError, title.isEmpty() ? text : title + QStringLiteral(": ") + text);
}

Handler setViolationHandler(Handler h) {
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

}  // namespace BoxGuard
