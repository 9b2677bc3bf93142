#pragma once
// While it lives, no file of this process may grow past the bytes given (0: no limit): writes
// beyond fail as on a full disk, rather than ending the program.
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (bytes <= 0) return;
        const rlimit limit{rlim_t(bytes), m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// A refused write of a file as the programs tell it: the disk full and the file-size limit in
// plain words, any other cause in the system's.
inline QString toldWriteError(int error) {
    if (error == ENOSPC) return QStringLiteral("the disk is full");
    if (error == EFBIG) return QStringLiteral("the file has grown to the largest size this system allows for a file");
    return QString::fromLocal8Bit(std::strerror(error));
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

// A file already in place before a save the disk cannot take. What went wrong with it since
// (changed, gone, or a file left beside it in its folder); "" when nothing did.
class OlderFile {
public:
    OlderFile(const QString& path, const QByteArray& bytes) : m_path(path), m_bytes(bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        file.close();
        m_folder = entries();
    }
    QString damage() const {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("the older file is gone");
        const QByteArray now = file.readAll();
        if (now != m_bytes)
            return QStringLiteral("the older file now holds \"%1\"").arg(QString::fromUtf8(now.left(80)));
        if (entries() != m_folder)
            return QStringLiteral("the folder now holds ") + entries().join(QStringLiteral(", "));
        return QString();
    }

private:
    QStringList entries() const {
        return QFileInfo(m_path).absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString m_path;
    QByteArray m_bytes;
    QStringList m_folder;
};

// The rows of a save the disk cannot take, as the column "room" (the bytes the disk takes): full
// at once, and full part way, partWay bytes into the file.
inline void addFullDiskRows(int partWay) {
    QTest::addColumn<int>("room");
    QTest::newRow("the disk full at once") << 1;
    QTest::newRow("the disk full part way") << partWay;
}
