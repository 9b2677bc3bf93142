#include "testpaths.h"
#include "testregistry.h"

#include "platform/windows/boxguard.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

namespace testregistry {
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
std::vector<ChildRole>& childRoles() {
    static std::vector<ChildRole> list;
    return list;
}
}  // namespace testregistry

// Runs every registered class; "-class Name" runs one, the other arguments go to Qt Test;
// "-child <role> ..." plays a child role instead.
int main(int argc, char** argv) {
    // Folders of this program's own, before anything reads them; a child role is started by a
    // test of this program and keeps the test's.
    const bool child = argc > 2 && std::strcmp(argv[1], "-child") == 0;
    std::unique_ptr<testsupport::OwnFolders> own;
    if (!child) own = std::make_unique<testsupport::OwnFolders>();
    QStandardPaths::setTestModeEnabled(true);
    // No test may reach the user's keyring: point the session bus nowhere, so every test
    // meets the keyring-less machine, before anything connects to the bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pantrova-test-bus");
    // Text measures as on a fresh machine: only the fonts the build's set-up installs, whatever
    // else this machine has (the programs a test starts inherit it).
    qputenv("FONTCONFIG_FILE", PANTROVA_TEST_FONTCONFIG);
#ifdef PANTROVA_TEST_GUILESS
    // Tests of record classes and modules need no display and get none.
    QCoreApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    // A box under this program's write lock fails the test that shows it (a child role has no
    // test to fail: it stops, and the test waiting on it sees that).
    BoxGuard::setViolationHandler([](const QString& message) {
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        else
            qFatal("%s", qPrintable(message));
    });
    QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == QLatin1String("-child")) {
        for (const auto& role : testregistry::childRoles())
            if (role.name == args.at(2)) return role.run(args.mid(3));
        std::fprintf(stderr, "no child role %s\n", qPrintable(args.at(2)));
        return 2;
    }
    QString only;
    const int at = args.indexOf(QStringLiteral("-class"));
    if (at >= 0 && at + 1 < args.size()) {
        only = args.at(at + 1);
        args.remove(at, 2);
    }
    int failed = 0;
    int ran = 0;
    for (const auto& entry : testregistry::entries()) {
        if (!only.isEmpty() && entry.name != only) continue;
        auto object = entry.make();
        failed += QTest::qExec(object.get(), args);
        ++ran;
    }
    std::printf("%d test classes run, %d failures\n", ran, failed);
    return failed == 0 && ran > 0 ? 0 : 1;
}
