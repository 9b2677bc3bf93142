#include "writeprobe.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WriteFailure {

QString Reason(int error) {
    if (error == ENOSPC) return QStringLiteral("the disk is full");
    if (error == EFBIG) return QStringLiteral("the file has grown to the largest size this system allows for a file");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString AtEnd(int fd) {
    struct stat held {};
    if (::fstat(fd, &held) != 0) return Reason(errno);
    const qint64 end = held.st_size;
    qint64 room = qint64(1) << 20;
    // A write from the limit on would end the program where SIGXFSZ is not ignored: the limit
    // reached is told without one, and the probe stops short of it.
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        if (qint64(limit.rlim_cur) <= end) return Reason(EFBIG);
        room = std::min(room, qint64(limit.rlim_cur) - end);
    }
    const QByteArray probe(int(room), '\0');
    QString why;
    for (qint64 done = 0; done < room && why.isEmpty();) {
        const ssize_t written = ::pwrite(fd, probe.constData() + done, size_t(room - done), off_t(end + done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) why = Reason(errno);
        else if (written == 0) why = Reason(ENOSPC);
        else done += written;
    }
    // Some file systems tell a full disk or a failing one only when the bytes go to it.
    if (why.isEmpty() && ::fsync(fd) != 0) why = Reason(errno);
    if (::ftruncate(fd, off_t(end)) != 0 && why.isEmpty()) why = Reason(errno);
    return why;
}

}  // namespace WriteFailure
