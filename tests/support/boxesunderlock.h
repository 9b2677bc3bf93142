#pragma once
// While it lives, a box shown under this program's write lock does not fail the test: the
// guard's messages are kept here instead, for a test of the guard itself or of a state no
// program reaches on its own (the program's own transaction left open on purpose).
#include "platform/windows/boxguard.h"

#include <QStringList>

class BoxesUnderLock {
public:
    BoxesUnderLock() {
        m_previous = BoxGuard::setViolationHandler([this](const QString& m) { messages << m; });
    }
    ~BoxesUnderLock() { BoxGuard::setViolationHandler(m_previous); }
    BoxesUnderLock(const BoxesUnderLock&) = delete;
    BoxesUnderLock& operator=(const BoxesUnderLock&) = delete;

    QStringList messages;

private:
    BoxGuard::Handler m_previous;
};
