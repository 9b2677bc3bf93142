/*
 * Raises each form of error report and checks the message box it leaves in the log, comparing
 * text, style, title, help file and help topic. The table-driven test stores each report as a
 * callable in its row, runs it and reads the single record it produced. Two further tests cover
 * reports in sequence: one swaps the help file provider between reports, the other runs failing
 * database writes while a second program holds the write lock. The message box log and the help
 * file provider are shared by the tests, so they are set before each test and reset after it.
 */
#include "platform/data/ado.h"
#include "platform/data/adobusy.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"
#include "tests/support/testenv.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testregistry.h"

#include <QTest>
#include <functional>
#include <stdexcept>

using Report = std::function<void()>;
// QtTest keeps row values in QVariant, so the callable type must be a declared metatype before a
// column can hold it.
Q_DECLARE_METATYPE(Report)

// The error report and its variants: text, style, title and help topic of each form.
class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every data row as well as every plain test, which is why a row can
    // expect exactly one record in the log.
    void init() {
        MessageBoxService::scriptAnswers({});
        MessageBoxService::clearLog();
        ErrorReport::setHelpFileProvider([] { return QStringLiteral("/opt/pantrova/Larderly.chm"); });
    }
    void cleanup() {
        // Runs even when a check has failed and left the test early, so a provider that captured a
        // test's local variable is not kept for the next test.
        ErrorReport::setHelpFileProvider(nullptr);
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
    }

    void forms_data() {
        QTest::addColumn<Report>("report");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<int>("helpContext");
        const QString help = QStringLiteral("/opt/pantrova/Larderly.chm");
        // The lambda is wrapped in Report explicitly because a row value must have exactly the
        // column's type; a bare lambda has a type of its own.
        QTest::newRow("standard") << Report([] { ErrorReport::Show(QStringLiteral("x"), QStringLiteral("DBCompact")); })
                                  << "Error: x (Occurred in DBCompact)" << 16400 << "Error" << help << 1116;
        QTest::newRow("standard from VbError")
            << Report([] { ErrorReport::Show(VbError::typeMismatch(), QStringLiteral("Recipe.GenerateList")); })
            << "Error: Type mismatch (Occurred in Recipe.GenerateList)" << 16400 << "Error" << help << 1116;
        QTest::newRow("standard from std::exception") << Report([] {
            ErrorReport::Show(std::runtime_error("no such table: Foo"), QStringLiteral("Ingredients.AddNew"));
        }) << "Error: no such table: Foo (Occurred in Ingredients.AddNew)"
                                                      << 16400 << "Error" << help << 1116;
        // The style is the same as in the standard form, but help file and topic stay empty
        // although init has set a provider.
        QTest::newRow("Help button, no topic")
            << Report([] { ErrorReport::ShowNoTopic(QStringLiteral("x"), QStringLiteral("Mstartup.Main")); })
            << "Error: x (Occurred in Mstartup.Main)" << 16400 << "Error" << QString() << 0;
        QTest::newRow("full stop") << Report([] { ErrorReport::ShowShort(QStringLiteral("x")); }) << "Error: x."
                                   << 16400 << "Error" << help << 1116;
        QTest::newRow("full stop from VbError") << Report([] { ErrorReport::ShowShort(VbError::overflow()); })
                                                << "Error: Overflow." << 16400 << "Error" << help << 1116;
        // The int cast matches the column's type. This form expects no help file either, and the
        // number is joined to the text by a hyphen: 5 and "x" give "ERROR: 5-x".
        QTest::newRow("numbered") << Report([] { ErrorReport::ShowNumbered(5, QStringLiteral("x")); }) << "ERROR: 5-x"
                                  << int(vbOKOnly) << "Pantrova" << QString() << 0;
        // The number is printed signed, so its minus sign stands beside the joining hyphen's own
        // place after the digits.
        QTest::newRow("numbered negative")
            << Report([] { ErrorReport::ShowNumbered(-2147467259, QStringLiteral("Unspecified error")); })
            << "ERROR: -2147467259-Unspecified error" << int(vbOKOnly) << "Pantrova" << QString() << 0;
        QTest::newRow("Err") << Report([] { ErrorReport::ShowErr(5, QStringLiteral("x")); }) << "Err 5\nx"
                             << int(vbExclamation) << "Pantrova" << QString() << 0;
        // The optional third argument replaces the default title; the row above leaves it out and
        // gets "Pantrova".
        QTest::newRow("Err with title") << Report([] {
            ErrorReport::ShowErr(91, QStringLiteral("y"), QStringLiteral("Spell"));
        }) << "Err 91\ny" << int(vbExclamation)
                                        << "Spell" << QString() << 0;
    }
    void forms() {
        QFETCH(Report, report);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, helpFile);
        QFETCH(int, helpContext);
        report();
        const QList<MessageBoxRecord> log = MessageBoxService::log();
        // A failed QCOMPARE returns from the test, so log[0] is not reached when nothing was
        // logged.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].text, text);
        QCOMPARE(log[0].style, style);
        QCOMPARE(log[0].title, title);
        QCOMPARE(log[0].helpFile, helpFile);
        QCOMPARE(log[0].helpContext, helpContext);
    }

    // The help file is asked for at every report; one that cannot be read still lets the
    // report show.
    void helpFileProvider() {
        int asked = 0;
        // The count goes into the path, so a path remembered from the first report would show up
        // as 1.chm in the second record.
        ErrorReport::setHelpFileProvider([&asked] {
            ++asked;
            return QStringLiteral("/h/%1.chm").arg(asked);
        });
        ErrorReport::Show(QStringLiteral("a"), QStringLiteral("A"));
        ErrorReport::Show(QStringLiteral("b"), QStringLiteral("B"));
        QCOMPARE(MessageBoxService::log()[0].helpFile, QStringLiteral("/h/1.chm"));
        QCOMPARE(MessageBoxService::log()[1].helpFile, QStringLiteral("/h/2.chm"));

        // The return type is spelled out because a body that only throws would be deduced as
        // returning void.
        ErrorReport::setHelpFileProvider([]() -> QString { throw VbError::typeMismatch(); });
        ErrorReport::Show(QStringLiteral("c"), QStringLiteral("C"));
        QCOMPARE(MessageBoxService::log().size(), 3);
        QCOMPARE(MessageBoxService::log()[2].text, QStringLiteral("Error: c (Occurred in C)"));
        QCOMPARE(MessageBoxService::log()[2].helpFile, QString());
    }

    // Inside background work a file held by another program is no error for the user: the
    // report stays quiet (and the connection waits only as long as the work was given), while
    // any other failure is reported as ever. Outside it, the same lock is reported.
    void backgroundWorkQuietOnlyWhenBusy() {
        TestEnv env;
        OtherProgram other(env.dbPath());
        QVERIFY(other.holdWriteLock());
        // One statement serves all the lock checks, so only the surroundings differ between the
        // quiet and the reported case.
        const auto write = [&] { env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM Messages")); };
        {
            ado::BackgroundWork upkeep(env.cn(), 100);
            bool busy = false;
            try {
                // Run directly first to prove that the write does fail and counts as busy;
                // otherwise the empty box list below could simply mean that it succeeded.
                write();
            } catch (const std::exception& e) {
                busy = ado::IsBusy(e);
            }
            QVERIFY(busy);
            ErrorReport::Run(QStringLiteral("Upkeep"), write);
            QVERIFY(env.boxes().isEmpty());
            // The other program still holds its lock here, so this box shows that the kind of
            // failure decides, not the background scope alone.
            ErrorReport::Run(QStringLiteral("Upkeep"), [&] { env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM NoSuchTable")); });
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes()[0].text, QStringLiteral("Error: no such table: NoSuchTable (Occurred in Upkeep)"));
        }
        // Leaving the block destroyed the upkeep object, which ends the background state before
        // the same write is tried again.
        QVERIFY(!ado::BackgroundWork::active());
        ErrorReport::Run(QStringLiteral("Save"), write);
        // The boxes add up over the test: the missing table left one, so the lock's report is the
        // second, at index 1.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, QStringLiteral("Error: database is locked (Occurred in Save)"));
    }
};
PANTROVA_TEST(TestErrorReport)
#include "tst_errorreport.moc"
