#pragma once
// While it lives, this thread's file access is checked as an unprivileged user's, so a file
// without write permission is read-only even when the tests run as root.
#include <sys/fsuid.h>
#include <unistd.h>

class AsUnprivilegedUser {
public:
    explicit AsUnprivilegedUser(bool wanted) {
        if (!wanted || ::geteuid() != 0) return;
        ::setfsgid(65534);
        ::setfsuid(65534);
        m_switched = true;
        // setfsuid answers with the previous value, and fails without a word.
        m_effective = ::setfsuid(65534) == 65534;
    }
    ~AsUnprivilegedUser() {
        if (!m_switched) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
    // False when root could not give up its right to write every file.
    bool effective() const { return m_effective; }

private:
    bool m_switched = false;
    bool m_effective = true;
};
