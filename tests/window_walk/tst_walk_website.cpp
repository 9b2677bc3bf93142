// The website windows' own commands (the wizard's buttons on each step, the recipe centre's
// buttons and result popup), each reached as a user reaches it: the wizard on a database with a
// cookbook, the recipe centre against a site on the loopback interface with three recipes. What
// each opens, asks the site for or shows is checked, and none shows an error.
#include "core/clsRegistry.h"
#include "exchange/frmRecipeCenterWebsite.h"
#include "exchange/frmWebsite.h"
#include "exchange/modUpdate.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/system/shellopen.h"
#include "tests/support/loopbackweb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

using windowwalk::Command;

namespace {
// Builds a result page with three recipe cards. The loop number goes into both the title and the
// link, so card 2 is "Cheese Pie 2" with RecID=72, the number the Launch Recipe row looks for.
QByteArray results() {
    QByteArray body;
    for (int i = 1; i <= 3; ++i)
        body += "<!-- Mini Recipe Card Begin --><td>PT:20&nbsp;min/</td><img src=\"pixel.gif\" a=1>x:::::"
                "Rich and creamy.</td><td>CT:1 hr</td><a MLID=1>Cheese Pie " +
                QByteArray::number(i) + "</a><a href=\"c.asp?RecID=7" + QByteArray::number(i) + "&\">";
    return body;
}
}  // namespace

// Checks on two sides: the walk judges what the window shows, and commands() then compares what
// the site was asked for and what the desktop was told to open.
class TestWalkRecipeCenter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each row, also after a failed one. The ShellOpen hook refers to a
    // local list of commands(), so it must not be left in place for a later test.
    void cleanup() {
        modUpdate::SetConnectedHook(nullptr);
        ShellOpen::SetHook(nullptr);
    }
    // Two columns are added behind the shared ones, so the rows can't go through addRow() and are
    // streamed by hand at the end.
    void commands_data() {
        windowwalk::addColumns();
        QTest::addColumn<QString>("asked");   // a part of the last address asked of the site
        QTest::addColumn<QString>("opened");  // what the desktop was asked to open, in part
        const char* phrase = "txtSearchPhrase=cheese";
        const QStringList search{QStringLiteral("button|Search")};
        // Pairs a command with the two extra expectations. An empty asked skips its check, but an
        // empty opened is a check of its own: nothing may have been opened.
        struct Row {
            const char* name;
            Command c;
            const char* asked;
            const char* opened;
        };
        // The site returns the same three cards for every search, so the list can't show that a
        // page was turned. Next and Previous are told apart by the address instead: StartRec=11&
        // and StartRec=1&. The closing ampersand matters, because "StartRec=1" alone would also
        // match 11.
        const QList<Row> rows{
            {"Search", {"button", "Search", phrase, {}, {}, {}, {"row:lvSearchResults/Cheese Pie 1", "row:lvSearchResults/Cheese Pie 3"}},
             "/SearchResults.asp", ""},
            {"Next", {"button", "Next", phrase, search, {}, {}, {"row:lvSearchResults/Cheese Pie 2", "checked:the next page is asked for"}},
             "StartRec=11&", ""},
            {"Previous", {"button", "Previous", phrase, {QStringLiteral("button|Search"), QStringLiteral("button|Next")}, {}, {}, {
                              "row:lvSearchResults/Cheese Pie 2", "checked:the first page is asked for again"}},
             "StartRec=1&", ""},
            {"Visit Recipe Center", {"lvSearchResults/Cheese Pie 2", "Visit Recipe Center", phrase, search, {}, {}, {
                                        "stays", "checked:the site is opened in the browser"}},
             "", "127.0.0.1"},
            {"Display Recipe", {"lvSearchResults/Cheese Pie 2", "Display Recipe", phrase, search, {}, {}, {"says:will be added soon"}}, "", ""},
            {"Launch Recipe", {"lvSearchResults/Cheese Pie 2", "Launch Recipe", phrase, search, {}, {}, {
                                  "stays", "checked:the recipe's page is opened in the browser"}},
             "", "RecID=72"},
            {"Save Recipe", {"lvSearchResults/Cheese Pie 2", "Save Recipe", phrase, search, {}, {}, {"says:will be added soon"}}, "", ""},
            {"OK", {"button", "OK", {}, {}, {}, {}, {"closes"}}, "", ""},
            {"Close", {"button", "Close", {}, {}, {}, {}, {"closes"}}, "", ""},
            {"Help", {"button", "Help", {}, {}, {}, {}, {"says:Help file is not installed"}}, "", ""},
        };
        for (const Row& r : rows) {
            const Command& c = r.c;
            // The values must follow the order in which the columns were added, with asked and
            // opened last. The effects are joined with " && " into the one string their column
            // holds.
            QTest::newRow(r.name) << c.where << c.caption << c.typed << c.first << c.boxes << c.inputs
                                  << c.effects.join(QStringLiteral(" && ")) << c.modal << QString::fromLatin1(r.asked)
                                  << QString::fromLatin1(r.opened);
        }
    }
    void commands() {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // Pairs of a path and the page served for it. The object must live until the end of the
        // function, since its record of requested paths is read after the windows have closed.
        LoopbackWeb site({{"/SearchResults.asp", results()}, {"/", "<a href=\"/a.asp?UID=U1&x\"></a><a href=\"/b.asp?WSDI=W2&y\">"}});
        // Each call works on a temporary clsRegistry, so the address has to be kept outside the
        // object for the window to find it. Both are set before Load() so that the window turns to
        // the loopback site.
        clsRegistry().RecipeSiteUrl(site.url());
        clsRegistry().RecipeSearchUrl(site.url());
        // Reports a connection whatever the state of the machine, so the result doesn't hang on
        // its network.
        modUpdate::SetConnectedHook([] { return true; });
        QStringList shown;
        // Notes each address instead of launching a browser, and returns true to report success.
        ShellOpen::SetHook([&](const QUrl& url) {
            shown << url.toString(QUrl::FullyEncoded);
            return true;
        });
        auto* w = new frmRecipeCenterWebsite;
        QVERIFY(w->Load());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        windowwalk::walkRow(w, windowwalk::fetch());
        // The windows are closed before the remaining checks, which need only the local records,
        // so a failure there doesn't leave a window open for the next row.
        windowwalk::closeAll();
        if (!asked.isEmpty()) {
            // last() may not be called on an empty list, so this check has to come first.
            QVERIFY(!site.paths.isEmpty());
            // Only the latest request counts. The Previous row makes three searches, and the third
            // must ask for the first page again.
            QVERIFY2(QString::fromLatin1(site.paths.last()).contains(asked), site.paths.last().constData());
        }
        // Either nothing was opened, or exactly one address that contains the expected part. A
        // second launch fails the row even if both addresses are right.
        if (opened.isEmpty()) QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char(' '))));
        else QVERIFY2(shown.size() == 1 && shown.first().contains(opened), qPrintable(shown.join(QLatin1Char(' '))));
    }
};
PANTROVA_TEST(TestWalkRecipeCenter)
class TestWalkWebsiteWizard : public QObject {
    Q_OBJECT
private slots:
    // The hook set in commands() refers to its local list, so it is taken out after every row.
    void cleanup() { ShellOpen::SetHook(nullptr); }
    void commands_data() {
        windowwalk::addColumns();
        // Makes the step that selects a page of the wizard, such as "tvSteps/Advanced Setup|". It
        // returns a list, so it can serve as a row's whole set of first steps, or lend its first()
        // to a longer one.
        const auto on = [](const char* step) { return QStringList{QStringLiteral("tvSteps/%1|").arg(QLatin1String(step))}; };
        const QStringList properties = on("Assign Website Properties");
        const QStringList directory = on("Designate an output Directory");
        const QStringList templates = on("Advanced Setup");
        const QStringList introduction = on("Choose an Introduction");
        // These buttons are given by control name after a '#' instead of by caption.
        windowwalk::addRow("Background colour", {"button", "#cmdBGColor", {}, properties, {}, {}, {"opens:QColorDialog", "stays"}});
        windowwalk::addRow("Background picture", {"button", "#cmdGetBGPic", {}, properties, {}, {}, {"opens:QFileDialog", "stays"}});
        windowwalk::addRow("Music", {"button", "#cmdGetMusic", {}, properties, {}, {}, {"opens:QFileDialog", "stays"}});
        windowwalk::addRow("Directory", {"button", "#cmdGetWebpagePath", {}, directory, {}, {}, {"opens:QFileDialog", "stays"}});
        // The "checked:" entry is proved in commands(), which picks the row by its name. Renaming
        // "Use Default Path", "Delete", "Undo" or "Generate" here without changing the comparison
        // there would drop that check or break it.
        windowwalk::addRow("Use Default Path", {"button", "Use Default Path", {}, directory, {}, {}, {"stays", "checked:the path becomes the default folder"}});
        windowwalk::addRow("Recipe template", {"button", "#cmdGetRecipeTemplate", {}, templates, {}, {}, {"opens:QFileDialog", "stays"}});
        windowwalk::addRow("Cookbook template", {"button", "#cmdGetCookbookTemplate", {}, templates, {}, {}, {"opens:QFileDialog", "stays"}});
        windowwalk::addRow("Save as Theme, no files", {"button", "Save as Theme", {}, templates, {}, {}, {
                                                           "says:is missing, please correct file name", "stays"}});
        for (const char* caption : {"Open", "Save"})
            windowwalk::addRow(caption, {"button", caption, {}, introduction, {}, {}, {"opens:QFileDialog", "stays"}});
        for (const char* caption : {"Undo", "Redo", "Cut", "Paste", "Spell"})
            windowwalk::addRow(caption, {"button", caption, {}, introduction, {}, {}, {"says:This feature has not been added yet"}});
        windowwalk::addRow("Delete", {"button", "Delete", {}, introduction, {}, {}, {"stays", "checked:the introduction is emptied"}});
        // Walks the wizard as a user would: each field is filled only after its page has been
        // selected. "Soup Book(Soups)" is the seeded cookbook's name followed by its specialty in
        // brackets, so it must change together with the insert in commands().
        windowwalk::addRow("Generate", {"button", "Generate", {}, {
                                            properties.first(), QStringLiteral("type|txtSiteTitle=Our Kitchen"),
                                            QStringLiteral("type|txtURL=https://kitchen.example.org"),
                                            on("Choose Cookbooks for Website").first(), QStringLiteral("lvCookbooks/Soup Book(Soups)|key:Space"),
                                            on("Add your own links.").first(), QStringLiteral("check|chkNoLinks"),
                                            directory.first(), QStringLiteral("button|Use Default Path"),
                                            introduction.first(), templates.first()},
                                        {}, {}, {"closes"}});
        windowwalk::addRow("Cancel", {"button", "Cancel", {}, {}, {}, {}, {"closes"}});
    }
    void commands() {
        TestEnv env;
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ALLOW_EXPLODE"), QStringLiteral("False"));
        // The site's templates lie in the program folder, as installed.
        for (const char* f : {"SiteTemplate.htm", "HeaderTemplate.htm", "RecipeTemplate.htm", "CookbookTemplate.htm", "TreeView.js",
                              "TreeView.css"})
            QVERIFY(QFile::copy(QStringLiteral(PANTROVA_TEST_SOURCE_DIR "/../resources/site/") + QLatin1String(f),
                                env.folder() + QLatin1Char('/') + QLatin1String(f)));
        // The default output folder is there from an earlier site.
        QVERIFY(QDir().mkpath(ProgramFolder() + QStringLiteral("/MyWebsite")));
        // Keeps only the file names, because the folder belongs to the test environment and the
        // check needs no more than "Index.htm".
        QStringList launched;
        ShellOpen::SetHook([&launched](const QUrl& url) {
            launched << url.fileName();
            return true;
        });
        // The recipe below is tied to this cookbook by its name, so the two texts must agree for
        // the generated site to have a recipe in it.
        env.exec(QStringLiteral("INSERT INTO Cookbook (Name, Specialty) VALUES ('Soup Book', 'Soups')"));
        env.exec(QStringLiteral("INSERT INTO Recipie (Title, CookbookName, Style) VALUES ('Leek Soup', 'Soup Book', 'Soup')"));
        auto* w = new frmWebsite;
        // Load() runs after the inserts so that the cookbook can be listed, and before the
        // introduction is set so that it can't overwrite that text.
        QVERIFY(w->Load());
        // A known text gives two rows their proof: Delete must leave the field empty, and Undo
        // must leave these words as they are.
        w->txtIntroduction->setPlainText(QStringLiteral("Welcome to our kitchen."));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Generate and Cancel close the window during the walk. The QPointer turns null if the
        // window is destroyed, while w would dangle, so the field checks below go through wizard
        // and test it first.
        QPointer<frmWebsite> wizard = w;
        windowwalk::walkRow(w, windowwalk::fetch());
        // The box-less commands, read back from their fields.
        if (wizard && QTest::currentDataTag() == QLatin1String("Use Default Path"))
            QVERIFY2(wizard->txtWebPagePath->text().endsWith(QStringLiteral("MyWebsite")), qPrintable(wizard->txtWebPagePath->text()));
        if (wizard && QTest::currentDataTag() == QLatin1String("Delete")) QCOMPARE(wizard->txtIntroduction->toPlainText(), QString());
        // Generate writes the site where the default path points and shows it.
        if (QTest::currentDataTag() == QLatin1String("Generate")) QCOMPARE(launched, QStringList{QStringLiteral("Index.htm")});
        else QVERIFY(launched.isEmpty());
        if (wizard && QTest::currentDataTag() == QLatin1String("Undo"))
            QCOMPARE(wizard->txtIntroduction->toPlainText(), QStringLiteral("Welcome to our kitchen."));
        // Comes last because the checks above still read fields of the open wizard.
        windowwalk::closeAll();
    }
};
PANTROVA_TEST(TestWalkWebsiteWizard)
#include "tst_walk_website.moc"
