#include "platform/data/ado.h"
#include "platform/windows/boxguard.h"
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"
#include "tests/support/boxesunderlock.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <thread>

namespace {
void showBox(const QString& kind, const QString& title) {
    if (kind == QLatin1String("message box")) MsgBox(QStringLiteral("Sure?"), vbYesNo, title);
    else if (kind == QLatin1String("input box")) InputBox(QStringLiteral("Name?"), title);
    else PasswordBox(QStringLiteral("Password?"), title);
}
}  // namespace

class TestBoxGuard : public QObject {
    Q_OBJECT
private slots:
    void init() { InputBoxService::scriptAnswers({}); }
    void cleanup() { InputBoxService::clearScript(); }

    // While boxes are refused, none is shown or logged: a box asked from the handler of a
    // failure throws that failure on, with its own text; any other throws BoxRefused with the
    // box's title and text. Boxes show again once the refusal ends.
    void refusedBoxesThrow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromHandler");
        QTest::addColumn<QString>("thrown");
        const QList<std::pair<const char*, const char*>> kinds{
            {"message box", "Sure?"}, {"input box", "Name?"}, {"password box", "Password?"}};
        for (const auto& [kind, prompt] : kinds) {
            QTest::newRow(qPrintable(QString::fromLatin1(kind))) << QString::fromLatin1(kind) << false
                                                                 << QStringLiteral("Rename: ") + QString::fromLatin1(prompt);
            QTest::newRow(qPrintable(QString::fromLatin1(kind) + ", reporting a failure")) << QString::fromLatin1(kind) << true
                                                                                            << "disk I/O error";
        }
        QTest::newRow("box that waits for no one") << "modeless" << false << "Rename: Sure?";
    }
    void refusedBoxesThrow() {
        QFETCH(QString, kind);
        QFETCH(bool, fromHandler);
        QFETCH(QString, thrown);
        TestEnv env;
        const auto show = [&] {
            if (kind == QLatin1String("modeless")) MsgBoxModeless(QStringLiteral("Sure?"), vbInformation, QStringLiteral("Rename"));
            else showBox(kind, QStringLiteral("Rename"));
        };
        const auto shown = [] { return MessageBoxService::log().size() + InputBoxService::log().size(); };
        const qsizetype before = shown();
        QString caught;
        bool refused = false;
        {
            BoxGuard::BoxesRefused noBoxes;
            try {
                if (fromHandler) {
                    try {
                        throw VbError(VbError::ProviderError, QStringLiteral("disk I/O error"));
                    } catch (const std::exception&) {
                        show();
                    }
                } else {
                    show();
                }
            } catch (const BoxGuard::BoxRefused& e) {
                refused = true;
                caught = e.description();
            } catch (const VbError& e) {
                caught = e.description();
            }
        }
        QCOMPARE(caught, thrown);
        QCOMPARE(refused, !fromHandler);
        QCOMPARE(shown(), before);
        show();
        QCOMPARE(shown(), before + 1);
    }

    // Every kind of box under the write lock is told, naming its title and where the
    // transaction began; the box is still answered.
    void boxUnderWriteLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inTransactionHelper");
        QTest::newRow("message box, BeginTrans") << "message box" << false;
        QTest::newRow("input box, BeginTrans") << "input box" << false;
        QTest::newRow("password box, InTransaction") << "password box" << true;
        QTest::newRow("message box, InTransaction") << "message box" << true;
    }
    void boxUnderWriteLock() {
        QFETCH(QString, kind);
        QFETCH(bool, inTransactionHelper);
        TestEnv env;
        BoxesUnderLock heard;
        if (inTransactionHelper) {
            ado::InTransaction(env.cn(), [&] {
                env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM Messages"));
                showBox(kind, QStringLiteral("Delete Product"));
            });
        } else {
            env.cn().BeginTrans();
            env.cn().BeginTrans();  // a savepoint inside: still the outer one's caller
            showBox(kind, QStringLiteral("Delete Product"));
            env.cn().CommitTrans();
            env.cn().CommitTrans();
        }
        QCOMPARE(heard.messages.size(), 1);
        const QString m = heard.messages[0];
        QVERIFY2(m.startsWith(kind + QStringLiteral(" \"Delete Product\"")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("TestBoxGuard::boxUnderWriteLock")), qPrintable(m));
        if (!inTransactionHelper) QVERIFY2(m.contains(QStringLiteral("tst_boxguard.cpp:")), qPrintable(m));
        QCOMPARE(MessageBoxService::log().size() + InputBoxService::log().size() > 0, true);
        // Once the transaction is over, boxes are free again.
        QVERIFY(!BoxGuard::WriteLockHeld());
        showBox(kind, QStringLiteral("After"));
        QCOMPARE(heard.messages.size(), 1);
    }

    // The lock is given back however the transaction ends, and boxes before it, after it, or
    // while only reading are no error.
    void noErrorOutsideTheWriteLock_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("commit") << "commit";
        QTest::newRow("rollback") << "rollback";
        QTest::newRow("thrown out of InTransaction") << "throw";
        QTest::newRow("connection closed") << "close";
        QTest::newRow("failed statement ended it") << "failed";
    }
    void noErrorOutsideTheWriteLock() {
        QFETCH(QString, ending);
        TestEnv env;
        BoxesUnderLock heard;
        MsgBox(QStringLiteral("Before"));
        ado::Connection cn;
        cn.Open(ado::JetConnectionString(env.dbPath()));
        if (ending == QLatin1String("throw")) {
            try {
                ado::InTransaction(cn, [&] { throw std::runtime_error("stop"); });
            } catch (const std::exception&) {
            }
        } else {
            cn.BeginTrans();
            QVERIFY(BoxGuard::WriteLockHeld());
            if (ending == QLatin1String("commit")) cn.CommitTrans();
            else if (ending == QLatin1String("rollback")) cn.RollbackTrans();
            else if (ending == QLatin1String("close")) cn.Close();
            else {
                // A statement that fails this way makes SQLite end the transaction itself.
                cn.Execute(ado::Write::Import, QStringLiteral("CREATE TEMP TABLE t (a UNIQUE ON CONFLICT ROLLBACK)"));
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO t VALUES (1)"));
                try {
                    cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO t VALUES (1)"));
                } catch (const std::exception&) {
                }
                cn.RollbackTrans();
            }
        }
        QVERIFY(!BoxGuard::WriteLockHeld());
        MsgBox(QStringLiteral("After"));
        // Reading needs no transaction and takes no write lock.
        QCOMPARE(cn.isOpen() ? cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages")).toInt() : 0, 0);
        MsgBox(QStringLiteral("While reading"));
        QVERIFY(heard.messages.isEmpty());
    }

    // A box waits only on the transactions of its own thread: a worker's transaction does not
    // wait on a box of another thread.
    void otherThreadsTransactionIsNotThisBoxs() {
        TestEnv env;
        BoxesUnderLock heard;
        const QString path = env.dbPath();
        bool heldThere = false;
        std::thread worker([&] {
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(path));
            cn.BeginTrans();
            heldThere = BoxGuard::WriteLockHeld();
            MsgBox(QStringLiteral("From the worker"));
            cn.RollbackTrans();
        });
        worker.join();
        QVERIFY(heldThere);
        QCOMPARE(heard.messages.size(), 1);  // the worker's own box under its own lock
        heard.messages.clear();
        ado::Connection held;
        held.Open(ado::JetConnectionString(path));
        std::thread asker([&] { MsgBox(QStringLiteral("From a worker")); });
        held.BeginTrans();
        asker.join();
        held.RollbackTrans();
        // The box of the worker was under no lock of its own thread; this thread showed none.
        QVERIFY(heard.messages.isEmpty());
    }

    // In the test build the guard fails the test that shows the box.
    void testBuildFailsTheTest() {
        TestEnv env;
        QEXPECT_FAIL("", "a box under the write lock fails the test", Continue);
        ado::InTransaction(env.cn(), [&] { MsgBox(QStringLiteral("Sure?"), vbYesNo, QStringLiteral("Delete Product")); });
        // Had the box not failed the test, this check would be the expected failure: an XPASS.
        QVERIFY(true);
    }
};

PANTROVA_TEST(TestBoxGuard)
#include "tst_boxguard.moc"
