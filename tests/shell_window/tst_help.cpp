// Help topics and the help component: the topic rules, the missing help file, the name and
// path rules, registrations and the version probes.
#include "platform/data/settingsstore.h"
#include "ui/HTMLHelp.h"
#include "ui/frmHelpViewer.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeView>
#include <functional>

namespace {
// The built help file copied into the test's program folder, named by HELP_FILE.
QString installHelp(const TestEnv& env, const QString& name = QStringLiteral("Larderly.chm")) {
    // Needs a live TestEnv, since both the folder and the setting belong to the running test. The
    // path is returned so that callers can compare it with what the component logged.
    const QString target = env.folder() + QLatin1Char('/') + name;
    // QFile::copy does not replace an existing file, so nothing may stand at the target yet.
    QFile::copy(windowfixture::BuiltHelpFile(), target);
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("HELP_FILE"), target);
    return target;
}
}  // namespace

// The component's log, the shared help object and the viewer outlive a single test function, so
// init and cleanup reset them around each data row. Without that, counts such as "one call logged"
// would include calls from earlier rows.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row. The shared help object is released as well as the log, so that a row
    // does not go on with the object an earlier row used with its own help file.
    void init() {
        HtmlHelpControl::clearLog();
        modHelp::ReleaseSharedHelp();
    }
    // Runs after the test function has returned, also when a check failed, so its local TestEnv is
    // already gone. Processing events lets what the closing has queued take effect before the next
    // row starts.
    void cleanup() {
        frmHelpViewer::CloseAll();
        QApplication::processEvents();
    }

    void helpFileBuilt() { QVERIFY2(QFile::exists(windowfixture::BuiltHelpFile()), "the build lays down Larderly.chm"); }

    void topics_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("title");
        // Negative topics are commands, not topic numbers: -1 opens the search and -2 the
        // contents. Positive numbers are passed on as help contexts. Topic 0 asks the user first
        // and has its own test below.
        QTest::newRow("search") << -1 << int(HtmlHelpControl::HH_DISPLAY_SEARCH) << "Search" << "Pantrova Help";
        QTest::newRow("contents") << -2 << int(HtmlHelpControl::HH_DISPLAY_TOC) << "Contents" << "Pantrova Help";
        QTest::newRow("error topic") << 1116 << int(HtmlHelpControl::HH_HELP_CONTEXT) << "Contents" << "Error Messages";
        QTest::newRow("recipe entry") << 1002 << int(HtmlHelpControl::HH_HELP_CONTEXT) << "Contents"
                                      << "Entering and Editing Recipes";
        QTest::newRow("quick start") << 1070 << int(HtmlHelpControl::HH_HELP_CONTEXT) << "Contents"
                                     << "Quick Start Menu";
    }
    void topics() {
        QFETCH(int, topic);
        QFETCH(int, command);
        QFETCH(QString, tab);
        QFETCH(QString, title);
        TestEnv env(false);
        const QString file = installHelp(env);
        modHelp::ShowHelpTopic(int16_t(topic), nullptr);
        QVERIFY(env.boxes().isEmpty());
        const auto calls = HtmlHelpControl::log();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().command, command);
        QCOMPARE(calls.first().file, file);
        // The topic number travels with the call just for a context command; for search and
        // contents there is no number to compare.
        if (command == HtmlHelpControl::HH_HELP_CONTEXT) QCOMPARE(calls.first().data.toInt(), topic);
        frmHelpViewer* viewer = frmHelpViewer::Existing();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->CurrentTab(), tab);
        QCOMPARE(viewer->CurrentTitle(), title);
        // The handle kept by the shared help object must be that of the viewer found above, which
        // shows that both speak of the same window.
        QCOMPARE(modHelp::SharedHelp().HHWndHandle(), viewer->Handle());
    }

    void topicZeroAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("calls");
        QTest::newRow("No") << int(vbNo) << 0;
        QTest::newRow("Yes") << int(vbYes) << 1;
    }
    void topicZeroAsks() {
        QFETCH(int, answer);
        QFETCH(int, calls);
        TestEnv env(false);
        installHelp(env);
        // The answer is queued before the call, because the question is asked and answered inside
        // ShowHelpTopic.
        env.answer({answer});
        modHelp::ShowHelpTopic(0, nullptr);
        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.text, QString("A direct link to this Help Topic has not yet been created. Do you wish to view the "
                                   "main Help file?"));
        QCOMPARE(box.title, QString("Help Notice"));
        QCOMPARE(box.style, vbYesNo + vbQuestion);
        // The answer is also left in the global MsgResult, for No as well as for Yes.
        QCOMPARE(modGlobals::MsgResult, answer);
        QCOMPARE(HtmlHelpControl::log().size(), calls);
        // After No the log is empty, so its first entry may be read only when a call is expected.
        if (calls) QCOMPARE(HtmlHelpControl::log().first().command, int(HtmlHelpControl::HH_DISPLAY_TOC));
    }

    void missingHelpFile_data() {
        QTest::addColumn<int>("topic");
        QTest::newRow("search") << -1;
        QTest::newRow("contents") << -2;
        QTest::newRow("topic") << 1116;
    }
    void missingHelpFile() {
        QFETCH(int, topic);
        TestEnv env(false);
        // The setting names a file that was not created, so the check must come from looking at
        // the disk and not from the setting being empty.
        SettingsStore::setValue("Settings", "HELP_FILE", env.folder() + "/Gone.chm");
        modHelp::ShowHelpTopic(int16_t(topic), nullptr);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("The Help file is not installed."));
        QCOMPARE(env.boxes().first().title, QString("No Help"));
        QCOMPARE(env.boxes().first().style, int(vbInformation));
        QVERIFY(HtmlHelpControl::log().isEmpty());
    }

    // Topic 0 answered Yes reaches the component, which says the file does not exist.
    void missingHelpFileTopicZero() {
        TestEnv env(false);
        const QString gone = env.folder() + "/Gone.chm";
        SettingsStore::setValue("Settings", "HELP_FILE", gone);
        env.answer({vbYes});
        modHelp::ShowHelpTopic(0, nullptr);
        QCOMPARE(env.boxes().size(), 2);
        // Box 0 is the question whether to open the main help; box 1 is the component's own
        // message. Its text differs from the "No Help" notice the other topics give for a missing
        // file.
        const MessageBoxRecord box = env.boxes().at(1);
        QCOMPARE(box.text, "The file " + gone +
                               " does not exist.\nPlease make sure the correct path and file name have been specified.");
        QCOMPARE(box.title, QString("HTML Help Class"));
        QCOMPARE(box.style, vbOKOnly + vbExclamation);
        QVERIFY(HtmlHelpControl::log().isEmpty());
    }

    void fileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        // Both rows copy the same valid help file, so the name alone decides: the extension is
        // compared without regard to capitals, and ".htm" is refused although the content is good.
        QTest::newRow("capitals") << "LARDERLY.CHM" << true;
        QTest::newRow("htm") << "Larderly.htm" << false;
    }
    void fileNames() {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        TestEnv env(false);
        const QString file = installHelp(env, name);
        // A separate object is used here, so the component's own name check is tested without the
        // rules of modHelp in front of it.
        HTMLHelp help;
        help.CHMFile(file);
        help.HHDisplayContents(nullptr);
        QCOMPARE(HtmlHelpControl::log().size(), opens ? 1 : 0);
        if (!opens) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, file + " is not a valid HTML Help file.");
        }
    }

    // A bare name is completed to the program folder, or to the folder it is registered under.
    void pathsAndRegistrations() {
        TestEnv env(false);
        HTMLHelp help;
        QString bare = "Library.chm";
        // The argument is both input and output: even when the file is not found, the bare name
        // comes back with the program folder in front.
        QVERIFY(!help.EnsureFileExists(bare));
        QCOMPARE(bare, env.folder() + "/Library.chm");

        const QString elsewhere = env.folder() + "/docs";
        QDir().mkpath(elsewhere);
        QFile::copy(windowfixture::BuiltHelpFile(), elsewhere + "/Library.chm");
        QString full = elsewhere + "/Library.chm";
        // Registering shortens the caller's text to the bare name and stores the folder, with its
        // closing slash, under that name. That is why a variable is passed and not a literal.
        help.HHRegister(full);
        QCOMPARE(full, QString("Library.chm"));
        QCOMPARE(SettingsStore::value("HTML Help", "Library.chm").value_or(""), elsewhere + "/");
        QString name = "Library.chm";
        // The lookup fills the three HHReg values read next. They describe the last name looked
        // up, so this call must precede them.
        help.HHCheckRegistry(name);
        QCOMPARE(help.HHRegFileName(), QString("Library.chm"));
        QCOMPARE(help.HHRegFilePath(), elsewhere + "/");
        QVERIFY(help.HHRegFileExists());
        QString again = "Library.chm";
        // The same bare name as at the start now leads to the docs folder, because the
        // registration is consulted; the program folder still has no such file.
        QVERIFY(help.EnsureFileExists(again));
        QCOMPARE(again, elsewhere + "/Library.chm");
        // The next check reads the first box, so boxes from the steps before must be gone.
        env.clearBoxes();
        QString twice = elsewhere + "/Library.chm";
        help.HHRegister(twice);
        QCOMPARE(env.boxes().first().text, "The file " + elsewhere +
                                               "/Library.chm is already registered.  HHRegister will not be run as no "
                                               "action need be taken.");
        QString gone = "Library.chm";
        help.HHUnRegister(gone);
        QVERIFY(!SettingsStore::contains("HTML Help", "Library.chm"));
        QVERIFY(help.HHRegFileName().isEmpty());
        // With the registration removed, 1 falls back to the program folder, whether or not the
        // file is there. 2 gives the matching text file without a folder, and 3 gives an empty
        // text.
        QCOMPARE(help.HHSetHelpFile(1), env.folder() + "/Library.chm");
        QCOMPARE(help.HHSetHelpFile(2), QString("Library.txt"));
        QCOMPARE(help.HHSetHelpFile(3), QString());
    }

    void versionText_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("text");
        QTest::newRow("5.0.0.518") << QList<int>{5, 0, 0, 518} << "5.00.0518";
        QTest::newRow("4.74.8702.0") << QList<int>{4, 74, 8702, 0} << "4.74.8702.00";
        QTest::newRow("4.72.7290.0") << QList<int>{4, 72, 7290, 0} << "4.72.7290.00";
        QTest::newRow("6.4.2.0") << QList<int>{6, 4, 2, 0} << "6.04.02.00";
    }
    void versionText() {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, text);
        QCOMPARE(HTMLHelp::FileVersionText(numbers[0], numbers[1], numbers[2], numbers[3]), text);
    }

    // The probes answer from the libraries this program runs with.
    void versionsOfThisSystem() {
        TestEnv env(false);
        HTMLHelp help;
        QVERIFY(help.HHInstalled());
        const QString installed = help.HHVersion();
        QVERIFY(!installed.isEmpty());
        // The version reported follows the Qt library in use, so the test compares the major
        // number with the one it was built with instead of a fixed text.
        QVERIFY(installed.startsWith(QString::number(QT_VERSION_MAJOR) + "."));
        QVERIFY(!help.IEVersion().isEmpty());
        // The two calls fix the limit from both sides: with 256 as second argument, 16 is enough
        // and 15 is not.
        QVERIFY(help.HHVerifyMinConfig(16, 256));
        QVERIFY(!help.HHVerifyMinConfig(15, 256));
        QCOMPARE(help.HHFriendlyName(), QString("unknown"));
        // Asked again after the other probes, to show that they do not change the version
        // reported.
        QCOMPARE(help.HHVersion(), installed);
        QVERIFY(env.boxes().isEmpty());
    }

    void popupsAndHandle() {
        TestEnv env(false);
        HTMLHelp help;
        // No help window has been opened yet, so the handle is zero and the user is told why.
        QCOMPARE(help.HHWndHandle(), quintptr(0));
        QCOMPARE(env.boxes().first().text, QString("No HTML Help window handle to retrieve."));
        help.HHPopupType(4);
        // Type 4 shows the text given here, so with an empty text there is nothing to show. Type 3
        // is then tried with the text still empty. Neither may reach the component, as the empty
        // log confirms.
        help.HHPopupText(QString());
        help.HHPopupTextBold(true);
        help.HHDisplayPopup(nullptr);
        help.HHPopupType(3);
        help.HHDisplayPopup(nullptr);
        QVERIFY(HtmlHelpControl::log().isEmpty());
        help.HHPopupType(4);
        help.HHPopupText("Quantities are written as 1 1/2.");
        help.HHDisplayPopup(nullptr);
        // One entry after three calls: the two before had nothing to show and left no trace.
        QCOMPARE(HtmlHelpControl::log().size(), 1);
        const auto popup = HtmlHelpControl::log().first().data.value<HtmlHelpControl::Popup>();
        QCOMPARE(popup.text, QString("Quantities are written as 1 1/2."));
        // Bold was switched on before the first call and still holds after the type was changed
        // twice. The blank at the end belongs to the expected text.
        QCOMPARE(popup.font, QString("Arial, 10, ascii, Bold "));
        QTRY_VERIFY(QApplication::activePopupWidget() || !QApplication::topLevelWidgets().isEmpty());
        // There may be no active popup at this point, hence the test for null. A popup left open
        // would reach into the next test.
        if (QWidget* shown = QApplication::activePopupWidget()) shown->close();
    }

    // The Help button of an error report opens its topic in the viewer.
    void messageBoxHelpButton() {
        TestEnv env(false);
        const QString file = installHelp(env);
        modHelp::InstallHelpForMessageBoxes();
        // Calls the handler just installed directly, as the Help button would, so no message box
        // has to be shown and clicked.
        MessageBoxService::invokeHelp(file, 1116);
        QCOMPARE(HtmlHelpControl::log().size(), 1);
        QCOMPARE(frmHelpViewer::Existing()->CurrentTitle(), QString("Error Messages"));
    }

    // A help file that is there but cannot be shown counts as not installed: the Help menu, a
    // window's topic and an error box's Help button all give the "No Help" notice, and no
    // (empty) viewer opens. A missing file gives the same notice from an error box.
    void unusableHelpFile_data() {
        // The kind is a key that the test turns into a file, a folder or nothing at the configured
        // path.
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("zero bytes") << "empty";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("another SQLite file") << "sqlite";
        QTest::newRow("a folder") << "folder";
    }
    void unusableHelpFile() {
        QFETCH(QString, kind);
        TestEnv env(false);
        const QString file = env.folder() + QStringLiteral("/Larderly.chm");
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("HELP_FILE"), file);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
        } else if (kind != QLatin1String("missing")) {
            // Opening for writing creates the file, so for "empty" nothing more is done; the
            // "random" and "truncated" kinds add their bytes before it is closed.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("random")) {
                // The bytes look random but are the same in every run, so a failure can be
                // repeated: i = 0, 1, 2 give 0, 138, 25. The largest product, 4095 * 7919, still
                // fits an int.
                for (int i = 0; i < 4096; ++i) out.putChar(char((i * 7919) % 251));
            } else if (kind == QLatin1String("truncated")) {
                QFile built(windowfixture::BuiltHelpFile());
                QVERIFY(built.open(QIODevice::ReadOnly));
                // The first 1000 bytes are genuine, so the file begins as a help file should and a
                // look at its start alone would not reveal the damage.
                out.write(built.read(1000));
            }
            out.close();
            if (kind == QLatin1String("sqlite")) {
                // The empty file made above has to go first, since QFile::copy refuses to write
                // over an existing one.
                QFile::remove(file);
                QFile::copy(env.dbPath(), file);
            }
        }
        // The content is kept before the help code touches the file. A folder or a missing file
        // gives an empty array, which is not compared later.
        const QByteArray before = kind == QLatin1String("folder") ? QByteArray() : [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }();

        modHelp::InstallHelpForMessageBoxes();
        const bool missing = kind == QLatin1String("missing");
        for (int topic : {-2, -1, 1116}) modHelp::ShowHelpTopic(int16_t(topic), nullptr);
        MessageBoxService::invokeHelp(file, 1116);
        // Topic 0 is left out for a missing file, because there the component answers with a
        // different text, as missingHelpFileTopicZero shows.
        if (!missing) {
            env.answer({vbYes});
            modHelp::ShowHelpTopic(0, nullptr);  // the question, then the notice
        }
        // The question asked for topic 0 is filtered out by its title, so that the list holds just
        // the notices.
        QStringList seen;
        for (const MessageBoxRecord& box : env.boxes())
            if (box.title != QLatin1String("Help Notice")) seen << box.title + QStringLiteral(": ") + box.text;
        const QString notice = QStringLiteral("No Help: The Help file is not installed.");
        // Three topics and the Help button make 4 notices; topic 0 answered Yes makes the fifth
        // where it was asked.
        QCOMPARE(seen, QStringList(missing ? 4 : 5, notice));
        QVERIFY(HtmlHelpControl::log().isEmpty());
        QVERIFY(!frmHelpViewer::Existing());
        if (kind != QLatin1String("folder") && !missing) {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), before);  // only looked at
        }
    }

    // Each entry of the contents shows once: no title repeats in other capitals.
    void contentsListEachTitleOnce() {
        TestEnv env(false);
        installHelp(env);
        modHelp::ShowHelpTopic(-2, nullptr);
        frmHelpViewer* viewer = frmHelpViewer::Existing();
        QVERIFY(viewer);
        auto* tree = viewer->findChild<QTreeView*>(QStringLiteral("tvHelpContents"));
        QVERIFY(tree);
        // The check is repeated until rows appear or the time runs out, so the contents may be
        // filled after the viewer opens.
        QTRY_VERIFY(tree->model()->rowCount() > 0);
        QStringList titles;
        // A std::function, because the lambda calls itself and an auto variable cannot be used in
        // its own initialiser. It visits an entry before its children, to any depth.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < tree->model()->rowCount(parent); ++r) {
                const QModelIndex index = tree->model()->index(r, 0, parent);
                titles << index.data().toString();
                walk(index);
            }
        };
        walk(QModelIndex());
        // Two titles known to be in the contents prove that the walk reached real entries; an
        // empty list would otherwise pass the check for repeats.
        QVERIFY(titles.contains(QStringLiteral("The Main Window")));
        QVERIFY(titles.contains(QStringLiteral("Quick Start Menu")));
        QStringList folded;
        for (const QString& t : titles) {
            // Titles are compared in lower case, so "Main Window" and "main window" would count as
            // a repeat. The message names the title in its own spelling.
            QVERIFY2(!folded.contains(t.toLower()), qPrintable(t + QStringLiteral(" is listed twice")));
            folded << t.toLower();
        }
    }
};
PANTROVA_TEST(TestHelp)
#include "tst_help.moc"
