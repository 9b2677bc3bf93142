#pragma once
// A write held up because another program kept a file's lock: tried again from the event loop,
// every quarter second while it is still held up, never from inside the change that waited; and
// once more as the program ends, when the last try may wait the suite's full wait.
#include <functional>

class LockRetry {
public:
    // tryAgain runs from the event loop after Schedule() and calls Schedule() again while the
    // lock is kept; atEnd runs once as the program ends (after the first Schedule()).
    LockRetry(std::function<void()> tryAgain, std::function<void()> atEnd);
    LockRetry(const LockRetry&) = delete;
    LockRetry& operator=(const LockRetry&) = delete;

    // Asks for one try from the event loop; asked again before it ran, still one. Without an
    // application (no event loop) nothing is tried: the write goes behind the next one.
    void Schedule();

    // How long a write no one waits on waits for the lock before it is left to the retry, so
    // that another program's long hold never holds up a window.
    static int QuietWait();

private:
    std::function<void()> m_tryAgain;
    std::function<void()> m_atEnd;
    bool m_scheduled = false;
    bool m_endConnected = false;
};
