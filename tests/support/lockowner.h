#pragma once
// Another program inside its save of a file: it holds the file's lock, has read the file, and
// waits for a line on its input before it adds its own line and puts the file down. A test
// registers the role in its executable (PANTROVA_TEST_CHILD(ownerInsideSave,
// LockOwner::Role)), and plays it with LockOwner, which may stop it (SIGSTOP) or leave it hung.
#include "platform/files/wholefile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <optional>

class LockOwner {
public:
    // args: the file, the line it adds.
    static int Role(const QStringList& args) {
        const QByteArray line = args.value(1).toUtf8();
        const QString why = WholeFile::Rewrite(args.value(0), [&](const QByteArray& present) -> std::optional<QByteArray> {
            std::fputs("held\n", stdout);
            std::fflush(stdout);
            char go[16];
            if (!std::fgets(go, sizeof go, stdin)) return std::nullopt;
            return present + (present.isEmpty() || present.endsWith('\n') ? "" : "\r\n") + line + "\r\n";
        });
        if (!why.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(why));
        return why.isEmpty() ? 0 : 1;
    }

    LockOwner(const QString& path, const QString& line) {
        m_process.start(QCoreApplication::applicationFilePath(), {"-child", "ownerInsideSave", path, line});
    }
    ~LockOwner() {
        if (m_process.state() == QProcess::NotRunning) return;
        ::kill(pid_t(m_process.processId()), SIGCONT);
        m_process.kill();
        m_process.waitForFinished();
    }
    LockOwner(const LockOwner&) = delete;
    LockOwner& operator=(const LockOwner&) = delete;

    // Waits until it holds the lock inside its save.
    bool holding() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000)) return false;
        return m_process.readLine() == "held\n";
    }
    void stop() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    // Resumes it (when stopped) and lets its save go on to the end; whether it saved.
    bool finish() {
        ::kill(pid_t(m_process.processId()), SIGCONT);
        m_process.write("go\n");
        m_process.closeWriteChannel();
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
};
