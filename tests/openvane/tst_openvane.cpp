/*
 * Calls the import's entry point, Mstartup::Main, inside the test process with the arguments a
 * desktop launcher would pass, then checks the message boxes, the returned status and the rows in
 * Recipie. The import tests point the InstallDir setting at the test environment's folder, and
 * where an import should get going they copy the rezeptor library there. Boxes and windows open
 * and close within the call to Main, so answers, timers and window hooks have to be set up before
 * it. The last two tests leave Main aside and check the desktop entries and the integration script
 * with the system's own tools.
 */
#include "openvane/Mstartup.h"
#include "platform/data/ado.h"
#include "platform/data/settingsstore.h"
#include "tests/support/modalwindow.h"
#include "tests/support/recipefiles.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
const QString kQuestion = QStringLiteral("Do you want to process this %1 formatted file?");
const QString kOnlyMealMaster = QStringLiteral("Only Meal-Master recipe files can be imported; nothing was imported.");

// Keeps the order of the boxes, so one list comparison checks their wording, number and sequence
// together.
QStringList texts(const QList<MessageBoxRecord>& boxes) {
    QStringList out;
    for (const auto& b : boxes) out << b.text;
    return out;
}

// Runs a command; its standard output, or a failed test.
QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env, int* status = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    if (status) *status = p.exitCode();
    // Standard error is appended to standard output, so a complaint on either stream shows up
    // where a caller expects an exact or empty answer. Trimming drops the line end that command
    // line tools print.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}
}  // namespace

class TestOpenvane : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the arguments, the answer to the question, the texts of all boxes in order
    // and the number of recipes stored. Only the word mmf leads to an import; the other words are
    // still asked about, and a Yes then brings a second box with the refusal.
    void arguments_data() {
        QTest::addColumn<QStringList>("args");  // "%f" stands for the recipe file
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("imported");
        QTest::newRow("mmf, Yes") << QStringList{"mmf", "%f"} << int(vbYes) << QStringList{kQuestion.arg("Meal Master")} << 1;
        QTest::newRow("mmf, No") << QStringList{"mmf", "%f"} << int(vbNo) << QStringList{kQuestion.arg("Meal Master")} << 0;
        QTest::newRow("mxp") << QStringList{"mxp", "%f"} << int(vbYes)
                             << QStringList{kQuestion.arg("Mastercook"), kOnlyMealMaster} << 0;
        QTest::newRow("pvf") << QStringList{"pvf", "%f"} << int(vbYes) << QStringList{kQuestion.arg("Pantrova"), kOnlyMealMaster}
                             << 0;
        // The word is matched with its case: MMF is asked about, but a Yes ends in the refusal and
        // not in an import.
        QTest::newRow("MMF") << QStringList{"MMF", "%f"} << int(vbYes) << QStringList{kQuestion.arg(""), kOnlyMealMaster} << 0;
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, imported);
        TestEnv env;
        // Main needs this setting to find the program folder; without it the run stops with the
        // "not known yet" error that exitStatus expects.
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        // Without this copy Main could only report that it can't create the object, as
        // uncreatableClass shows.
        QVERIFY(QFile::copy(QStringLiteral(PANTROVA_REZEPTOR_LIBRARY), env.folder() + QStringLiteral("/librezeptor.so")));
        QDir(env.folder()).mkpath(QStringLiteral("My Recipes"));
        // A path with blanks arrives as several arguments, as a shell splitting %f unquoted would give it.
        const QString path = mm::write(env.folder() + QStringLiteral("/My Recipes"), QStringLiteral("pie crust.mmf"),
                                       mm::recipe(QStringLiteral("Pie Crust"), {mm::ing("2", "c", "Flour")}));
        QStringList argv;
        // For mmf, Main receives the word followed by "<folder>/My", "Recipes/pie" and
        // "crust.mmf". It has to join the pieces after the word with blanks again to find the
        // file.
        for (const QString& a : args) argv += a == QLatin1String("%f") ? path.split(QLatin1Char(' ')) : QStringList{a};
        env.answer({answer});
        Mstartup::Main(argv);
        QCOMPARE(texts(env.boxes()), boxes);
        if (!env.boxes().isEmpty() && env.boxes().first().title == QLatin1String("Pantrova Import")) {
            // The second button is the default. With Yes and No that is No, so pressing Enter
            // without reading imports nothing.
            QCOMPARE(env.boxes().first().buttons(), int(vbYesNo));
            QCOMPARE(env.boxes().first().defaultButton(), int(vbDefaultButton2));
            QCOMPARE(env.boxes().first().icon(), int(vbQuestion));
        }
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")), imported);
        // The recipe is looked up by the title written into the file above, and it must have
        // landed in the General cookbook.
        if (imported)
            QCOMPARE(fixture::recipeField(QStringLiteral("Pie Crust"), QStringLiteral("CookbookName")).toString(),
                     QStringLiteral("General"));
    }

    // Without the library: one report, and the program ends without asking.
    void uncreatableClass() {
        // The folder is known but holds no library, and x.mmf is never written. Since the only box
        // is about the object, the library is needed before the file is looked for.
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        Mstartup::Main({QStringLiteral("mmf"), env.folder() + QStringLiteral("/x.mmf")});
        QCOMPARE(env.boxes().size(), 1);
        // Only the start and the end of the text are compared; the detail in brackets between them
        // is left open.
        QVERIFY(env.boxes().first().text.startsWith(QStringLiteral("Error: ActiveX component can't create object (")));
        QVERIFY(env.boxes().first().text.endsWith(QStringLiteral(" (Occurred in Mstartup.Main)")));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Error"));
    }

    // The question as a real box: looked at, then answered No.
    void questionBox() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        QVERIFY(QFile::copy(QStringLiteral(PANTROVA_REZEPTOR_LIBRARY), env.folder() + QStringLiteral("/librezeptor.so")));
        // With the responder gone no answer is supplied by the test, so Main shows a real modal
        // box and waits in it.
        MessageBoxService::clearResponder();
        bool grabbed = false;
        // Main blocks until the box is closed, so the click has to come from a timer started
        // beforehand, which fires in the box's own event loop. If no modal window is up by then,
        // grabbed stays false and the check after Main fails.
        QTimer::singleShot(300, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            // The picture is taken before the click, because the click closes the box.
            grabbed = box->grab().save(testsupport::keptFolder() + QStringLiteral("/i30_openvane_question.png"));
            // Button texts can carry a mnemonic mark, as in "&No", so the ampersand is removed
            // before comparing. text() returns a copy, and the button itself keeps its label.
            for (auto* b : box->findChildren<QAbstractButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("No")) b->click();
        });
        const QString path = mm::write(env.folder(), QStringLiteral("x.mmf"),
                                       mm::recipe(QStringLiteral("Pie Crust"), {mm::ing("2", "c", "Flour")}));
        // Declining is a normal outcome and gives status 0, the same as a successful import.
        QCOMPARE(Mstartup::Main({QStringLiteral("mmf"), path}), 0);
        QVERIFY(grabbed);
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")), 0);
    }

    // The exit status tells a caller whether the file was taken; a folder larderly never
    // recorded is said before the question, since no answer could store anything. Without a
    // file nothing is asked and no box shows, whether larderly ran or not: the reason and the
    // usage go to standard error (their text is tested with the other programs' command lines).
    // A file that is not there, or is a folder, is said so before any question: a Yes could
    // only end in a refusal.
    void exitStatus_data() {
        // The setup words are tested by their start and end in exitStatus, so two conditions can
        // be combined, as in "no folder, missing file". Status 0 means imported or declined, 1
        // that the file could not be taken, and 2 that no file was named.
        QTest::addColumn<QString>("setup");  // what is wrong before the start
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");  // each box's text, cut at its first line end
        QTest::addColumn<int>("status");
        const QString question = kQuestion.arg("Meal Master");
        QTest::newRow("imported") << "" << int(vbYes) << QStringList{question} << 0;
        QTest::newRow("answered No") << "" << int(vbNo) << QStringList{question} << 0;
        QTest::newRow("folder not known") << "no folder" << int(vbYes)
                                          << QStringList{"Error: The Pantrova program folder is not known yet; start "
                                                         "larderly once, then import again (Occurred in Mstartup.Main)"}
                                          << 1;
        // %db and %path stand for paths known only at run time; exitStatus fills them in. The
        // question comes first here, so the damage is reported only after a Yes.
        QTest::newRow("damaged database") << "damaged database" << int(vbYes)
                                          << QStringList{question, "Error: Unrecognized database format '%db'. (Occurred "
                                                                   "in rezeptor [RecipeData.OpenDB])"}
                                          << 1;
        // Every recipe refused: listed in the import's window, and nothing was taken.
        QTest::newRow("nothing stored") << "no servings" << int(vbYes) << QStringList{question} << 1;
        QTest::newRow("no arguments") << "no arguments" << int(vbYes) << QStringList() << 2;
        QTest::newRow("no file") << "no path" << int(vbYes) << QStringList() << 2;
        // Status 2 and no box, although the folder is unknown too: a missing file argument takes
        // precedence over the folder error.
        QTest::newRow("no file, folder not known") << "no folder, no path" << int(vbYes) << QStringList() << 2;
        const QString missing = QStringLiteral("The recipe file \"%path\" does not exist; nothing was imported.");
        QTest::newRow("missing file") << "missing file" << int(vbYes) << QStringList{missing} << 1;
        // The same outcome with No queued shows that the answer plays no part when the file is
        // missing.
        QTest::newRow("missing file, would be answered No") << "missing file" << int(vbNo) << QStringList{missing} << 1;
        QTest::newRow("a folder") << "folder" << int(vbYes)
                                  << QStringList{"\"%path\" is a folder, not a recipe file; nothing was imported."} << 1;
        // With both faults present only the folder error appears, so the folder is checked before
        // the file.
        QTest::newRow("missing file, folder not known")
            << "no folder, missing file" << int(vbYes)
            << QStringList{"Error: The Pantrova program folder is not known yet; start larderly once, then import "
                           "again (Occurred in Mstartup.Main)"}
            << 1;
        // Unlike a missing file or a folder, binary content is reported after the question has
        // been answered.
        QTest::newRow("binary recipe file") << "binary file" << int(vbYes)
                                            << QStringList{question, "The file \"pie.mmf\" is not a text file; nothing was "
                                                                     "imported."}
                                            << 1;
    }
    void exitStatus() {
        QFETCH(QString, setup);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, status);
        TestEnv env(false);
        // Covers the plain "no folder" row and both combined ones; every other row gets a known
        // folder.
        if (!setup.startsWith(QLatin1String("no folder")))
            SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
        QVERIFY(QFile::copy(QStringLiteral(PANTROVA_REZEPTOR_LIBRARY), env.folder() + QStringLiteral("/librezeptor.so")));
        // gone.mmf is never created, and the folder and the binary file are made further down. All
        // other rows write pie.mmf right here, even those that then leave it out of the arguments.
        // The "no servings" text is written out by hand without a servings line, which gets its
        // only recipe refused.
        const QString path =
            setup.endsWith(QLatin1String("missing file")) ? env.folder() + QStringLiteral("/gone.mmf")
            : setup == QLatin1String("folder")            ? env.folder() + QStringLiteral("/My Recipes")
            : setup == QLatin1String("binary file")
                ? env.folder() + QStringLiteral("/pie.mmf")
                : mm::write(env.folder(), QStringLiteral("pie.mmf"),
                            setup == QLatin1String("no servings")
                                ? QStringLiteral("      Title: Pie Crust\n Categories: Pies\n\n") + mm::ing("2", "c", "Flour")
                                : mm::recipe(QStringLiteral("Pie Crust"), {mm::ing("2", "c", "Flour")}));
        if (setup == QLatin1String("folder")) QVERIFY(QDir(env.folder()).mkpath(QStringLiteral("My Recipes")));
        if (setup == QLatin1String("binary file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Ten bytes of letters mixed with control characters, repeated to 500 bytes, which
            // cannot pass for a text file.
            f.write(QByteArray("\x01\x02MMMMM\x1b\x7f\x03", 10).repeated(50));
        }
        QByteArray damaged;
        if (setup == QLatin1String("damaged database")) {
            // The explicit length 16 keeps the closing zero byte of the header. A valid SQLite 3
            // file has a 3 where this one has a 2, so it is not recognised as a database. The
            // bytes are kept for the comparison at the end.
            damaged = QByteArray("SQLite format 2\0", 16) + QByteArray(4096, '\xA5');
            QFile db(env.dbPath());
            // Truncating drops the whole former database, so that nothing but the damaged bytes
            // remains in the file.
            QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
            db.write(damaged);
        }
        // The recipes the import did not take are listed in its error window.
        bool listed = false;
        // The hook must be in place before Main, which does not return while this modal window is
        // open. Closing the window lets the call finish, and the flag records that it was shown.
        if (!damaged.isEmpty() || setup == QLatin1String("no servings"))
            testsupport::whenModalNamed(QStringLiteral("frmRecipeImportErrors"), [&](QWidget* w) {
                listed = true;
                w->close();
            });
        env.answer({answer});
        // The "no path" rows pass the word alone, "no arguments" passes nothing, and all others
        // pass the word and the path.
        const QStringList args = setup == QLatin1String("no arguments")   ? QStringList()
                                 : setup.endsWith(QLatin1String("no path")) ? QStringList{QStringLiteral("mmf")}
                                                                            : QStringList{QStringLiteral("mmf"), path};
        QCOMPARE(Mstartup::Main(args), status);
        QCOMPARE(listed, !damaged.isEmpty() || setup == QLatin1String("no servings"));
        QStringList got;
        // Only the first line of each box is compared, so further lines of detail do not matter.
        for (const QString& t : texts(env.boxes())) got << t.section(QLatin1Char('\n'), 0, 0);
        for (QString& b : boxes) b.replace(QStringLiteral("%db"), env.dbPath()).replace(QStringLiteral("%path"), path);
        QCOMPARE(got, boxes);
        // A file that is not recognised as a database must be left byte for byte as it was,
        // neither repaired nor replaced by an empty one.
        if (!damaged.isEmpty()) {
            QFile db(env.dbPath());
            QVERIFY(db.open(QIODevice::ReadOnly));
            QCOMPARE(db.readAll(), damaged);
        } else if (setup.isEmpty() || setup == QLatin1String("no servings")) {
            // The rows are counted over a connection of the test's own, opened after Main has
            // returned.
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(env.dbPath()));
            // One recipe is expected only for the plain setup answered Yes. A No stores none, and
            // neither does the "no servings" row despite its Yes.
            QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Recipie")).toInt(), answer == vbYes && setup.isEmpty() ? 1 : 0);
            cn.Close();
        }
    }

    // Checks the entries in the build folder, one for each word the importer is started with.
    void desktopEntriesAreValid() {
        const QString dir = QStringLiteral(PANTROVA_BUILD_DIR "/share/applications");
        for (const char* word : {"mmf", "mxp", "pvf"}) {
            const QString file = dir + QStringLiteral("/pantrova-openvane-%1.desktop").arg(QLatin1String(word));
            QFile f(file);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            const QString text = QString::fromUtf8(f.readAll());
            // Both values are filled in with one call, so a percent sign in the build path is not
            // taken for a place marker, and %f stays as it is for the desktop to replace. The
            // quotes keep a program path with blanks in one piece.
            QVERIFY(text.contains(QStringLiteral("Exec=\"%1/bin/openvane\" %2 %f").arg(PANTROVA_BUILD_DIR, word)));
            // Keeps the entry out of the application menus while it can still be used to open
            // files of its type.
            QVERIFY(text.contains(QStringLiteral("NoDisplay=true")));
            int status = -1;
            const QString out = run(QStringLiteral("desktop-file-validate"), {file}, QProcessEnvironment::systemEnvironment(), &status);
            // Any output fails the test as well, so a mere warning counts even when the validator
            // exits with 0.
            QVERIFY2(status == 0 && out.isEmpty(), qPrintable(out));
        }
    }

    // In a data folder of its own, the script gives the extensions our types and handlers,
    // and takes them back.
    void desktopIntegration() {
        // HOME and both XDG folders point into a temporary folder, so the script and the queries
        // work there and leave the file associations of the person running the tests alone. The
        // folder is deleted when the test ends.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("PANTROVA_BUILD_DIR"), QStringLiteral(PANTROVA_BUILD_DIR));
        const QString script = QStringLiteral(PANTROVA_SOURCE_DIR "/scripts/desktop-integration.sh");
        int status = -1;
        const QString out = run(QStringLiteral("bash"), {script}, env, &status);
        QVERIFY2(status == 0, qPrintable(out));
        QFile mmf(home.path() + QStringLiteral("/beef.mmf"));
        QVERIFY(mmf.open(QIODevice::WriteOnly));
        // This file gets a genuine Meal-Master heading, whereas the other two hold a single letter
        // and can be told apart only by their extension.
        mmf.write("---------- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: Beef\r\n");
        // Closing writes out the buffered text before another process reads the file.
        mmf.close();
        const struct {
            const char* file;
            const char* type;
            const char* word;
        } cases[] = {{"beef.mmf", "text/x-mealmaster", "mmf"},
                     {"beef.mxp", "application/x-mastercook", "mxp"},
                     {"beef.pvf", "application/x-pantrova-recipe", "pvf"}};
        // Two steps are checked for each extension: from the file to its type, then from the type
        // to the desktop entry that opens it.
        for (const auto& c : cases) {
            const QString file = home.path() + QLatin1Char('/') + QLatin1String(c.file);
            // beef.mmf already exists with its heading and must not be overwritten with the filler
            // text.
            if (!QFile::exists(file)) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x\n");
            }
            QCOMPARE(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), file}, env),
                     QLatin1String(c.type));
            QCOMPARE(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(c.type)}, env),
                     QStringLiteral("pantrova-openvane-%1.desktop").arg(QLatin1String(c.word)));
        }
        QVERIFY(run(QStringLiteral("bash"), {script, QStringLiteral("--remove")}, env, &status).isEmpty() || status == 0);
        QCOMPARE(status, 0);
        // Asked in the same temporary environment, an empty answer means that the type no longer
        // has a default program after the removal.
        QVERIFY(run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/x-mealmaster")}, env)
                    .isEmpty());
    }
};
PANTROVA_TEST(TestOpenvane)
#include "tst_openvane.moc"
