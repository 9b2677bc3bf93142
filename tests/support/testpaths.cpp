#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace testsupport {

namespace {
// Known before main too: a folder named at a file's start-up is one of this program's.
QString programName() { return QString::fromLocal8Bit(program_invocation_short_name); }
}  // namespace

QString keptFolder() {
    const QString folder = QStringLiteral(PANTROVA_TEST_OUTPUT_DIR "/kept/") + programName();
    QDir().mkpath(folder);
    return folder;
}

OwnFolders::OwnFolders() {
    const QString base = QStringLiteral(PANTROVA_TEST_OUTPUT_DIR "/run");
    QDir().mkpath(base);
    m_root = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + programName() + QStringLiteral("-XXXXXX"));
    if (!m_root->isValid()) qFatal("cannot make the test's own folder under %s", qPrintable(base));
    const QString root = m_root->path();
    const auto place = [&](const char* variable, const QString& relative) {
        const QString folder = root + QLatin1Char('/') + relative;
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
        return folder;
    };
    // As the machine's temporary folder: anyone passes and writes there, each their own files
    // (the tests that act as an unprivileged user make their folders there).
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(place("TMPDIR", QStringLiteral("tmp"))).constData(), 01777);
    // Qt's test mode keeps settings under the home folder (~/.qttest): each program its own.
    place("HOME", QStringLiteral("home"));
    place("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    place("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    place("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    place("XDG_STATE_HOME", QStringLiteral("home/.local/state"));
    // Locks and sockets made in the runtime folder (dietally's lock among them); Qt asks for 0700.
    const QString runtime = place("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

OwnFolders::~OwnFolders() = default;

OwnTempFolder::OwnTempFolder() : m_before(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
}

OwnTempFolder::~OwnTempFolder() {
    if (m_before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_before);
}

}  // namespace testsupport
