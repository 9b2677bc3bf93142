/*
 * Two flags fold repeated Schedule() calls into one pending 250 ms timer and a single hook on the
 * application's quit.
 */
#include "lockretry.h"

#include "filelock.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int kRetryMs = 250;
}

LockRetry::LockRetry(std::function<void()> tryAgain, std::function<void()> atEnd)
    : m_tryAgain(std::move(tryAgain)), m_atEnd(std::move(atEnd)) {}

int LockRetry::QuietWait() { return qMin(FileLock::DefaultWait(), 200); }

void LockRetry::Schedule() {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) return;
    if (!m_endConnected) {
        m_endConnected = true;
        QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { m_atEnd(); });
    }
    if (m_scheduled) return;
    m_scheduled = true;
    QTimer::singleShot(kRetryMs, app, [this] {
        // Cleared first, so that a Schedule() made inside m_tryAgain starts a new timer; cleared
        // afterwards, that call would be dropped and retrying would stop.
        m_scheduled = false;
        m_tryAgain();
    });
}
