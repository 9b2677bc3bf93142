#pragma once
// While it lives, the files SQLite writes take room bytes more and then refuse every write as the
// system would with error (ENOSPC: a full disk, EIO: a failing disk, ...); error 0 is a write the
// system cuts short without saying why. Every SQLite file of the process is affected.
#include <cerrno>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

class FailingWrites {
public:
    explicit FailingWrites(int error, long long room = 0) {
        s_error = error;
        s_room = room;
        m_vfs = sqlite3_vfs_find("unix");
        s_pwrite64 = reinterpret_cast<PWrite64>(m_vfs->xGetSystemCall(m_vfs, "pwrite64"));
        s_write = reinterpret_cast<Write>(m_vfs->xGetSystemCall(m_vfs, "write"));
        if (s_pwrite64) m_vfs->xSetSystemCall(m_vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&failingPwrite64));
        if (s_write) m_vfs->xSetSystemCall(m_vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&failingWrite));
    }
    ~FailingWrites() {
        if (s_pwrite64) m_vfs->xSetSystemCall(m_vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(s_pwrite64));
        if (s_write) m_vfs->xSetSystemCall(m_vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(s_write));
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    using PWrite64 = ssize_t (*)(int, const void*, size_t, off_t);
    using Write = ssize_t (*)(int, const void*, size_t);
    // How much of a write of n bytes the room takes; -1 (errno set) or 0 when none.
    static ssize_t allowed(size_t n) {
        if (s_room <= 0) {
            if (s_error == 0) return 0;
            errno = s_error;
            return -1;
        }
        const ssize_t part = ssize_t(n) < s_room ? ssize_t(n) : ssize_t(s_room);
        s_room -= part;
        return part;
    }
    static ssize_t failingPwrite64(int fd, const void* buf, size_t n, off_t offset) {
        const ssize_t part = allowed(n);
        return part <= 0 ? part : s_pwrite64(fd, buf, size_t(part), offset);
    }
    static ssize_t failingWrite(int fd, const void* buf, size_t n) {
        const ssize_t part = allowed(n);
        return part <= 0 ? part : s_write(fd, buf, size_t(part));
    }
    static inline int s_error = 0;
    static inline long long s_room = 0;
    static inline PWrite64 s_pwrite64 = nullptr;
    static inline Write s_write = nullptr;
    sqlite3_vfs* m_vfs = nullptr;
};
