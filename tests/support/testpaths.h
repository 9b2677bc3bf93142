#pragma once
// The folders a test program owns: nothing it writes goes where another program, or a second
// copy of the suite on the same machine, writes or looks.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// The folder under the build folder where this test program keeps files for a look by hand
// after the run (pictures of windows, printouts); made when missing.
QString keptFolder();

// Called first by the shared main: the program's own temporary folder, home (and with it Qt's
// test-mode settings), XDG folders and runtime folder, in one fresh folder under the build
// folder, removed when the program ends. The programs a test starts inherit them.
class OwnFolders {
public:
    OwnFolders();
    ~OwnFolders();
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

// While it lives, the temporary folder (TMPDIR, and so QDir::tempPath()) is a fresh, empty folder
// of its own, for a test that looks at everything in it.
class OwnTempFolder {
public:
    OwnTempFolder();
    ~OwnTempFolder();
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QByteArray m_before;
    QTemporaryDir m_dir;
};

}  // namespace testsupport
