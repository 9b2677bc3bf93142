/*
 * Exercises the quick view of a recipe: its toolbar and menus, and what they leave in the
 * database, in files, on the desktop and with a mail program. The tests share one window at a
 * time: LoadRecipe fills it, Button and MenuItem give the actions to trigger, and cleanup deletes
 * it. Answers to questions and folder choices are scripted before the action is triggered, because
 * they are used up while it runs. UrlCatcher and MailDesk stand in for the desktop and xdg-email
 * where a test needs them, and undo their changes when destroyed.
 */
#include "browsehost.h"
#include "browse/frmRecipieQuickView.h"
#include "core/modGlobals.h"
#include "nutrition/frmMeasures.h"
#include "platform/views/keyedlist.h"
#include "platform/files/filedialog.h"
#include "platform/data/settingsstore.h"
#include "tests/support/columnfont.h"
#include "tests/support/filesizelimit.h"
#include "core/modEffects.h"
#include "recipes/modRecipePrint.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>
#include <cerrno>
#include <cstring>

using fixture::Recipe;

namespace {

// Catches what the window hands to the desktop (files to open, mail links).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The slot is named by a string and looked up at run time, so open must stay an invokable slot
    // with this name; a renamed one would still compile. The handlers hold for the whole process,
    // not just for one window.
    UrlCatcher() {
        QDesktopServices::setUrlHandler("file", this, "open");
        QDesktopServices::setUrlHandler("mailto", this, "open");
    }
    // Gives both schemes back, so that links opened in later tests no longer come here.
    ~UrlCatcher() override {
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("mailto");
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// A temporary folder of the test's own, and a PATH that holds only a stand-in xdg-email (which
// notes its arguments) or nothing at all, while it lives.
class MailDesk {
public:
    // The old values of PATH and TMPDIR are read before either is changed, so the destructor can
    // put them back. A MailDesk has to be built before the mail command is triggered, or the
    // command sees the real environment.
    explicit MailDesk(bool withXdgEmail) : m_path(qgetenv("PATH")), m_tmp(qgetenv("TMPDIR")) {
        if (withXdgEmail) {
            QFile script(m_bin.filePath("xdg-email"));
            // The script appends one line per argument to the file "args" beside it. Its
            // interpreter is given by an absolute path, because the PATH set below no longer leads
            // to a shell. arg() fills in only %1 and leaves the %s for printf.
            if (script.open(QIODevice::WriteOnly))
                script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n")
                                 .arg(m_bin.filePath("args"))
                                 .toUtf8());
            // The file has to be closed before it is run: Linux refuses to execute a file that is
            // still open for writing. It also needs the execute permission, which a newly written
            // file does not have.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended, so a real xdg-email on the machine cannot be found.
        // Without the script the folder is empty, which is the case of no mail client.
        qputenv("PATH", m_bin.path().toUtf8());
        // QDir::tempPath() follows TMPDIR on Unix, so temporary files go to a folder that holds
        // nothing else, and tempFiles can be compared exactly.
        qputenv("TMPDIR", m_temp.path().toUtf8());
    }
    // qgetenv gives a null array for a variable that was not set, so such a TMPDIR is removed
    // again instead of being left behind empty. The two folders are deleted after this body, when
    // the members are destroyed.
    ~MailDesk() {
        qputenv("PATH", m_path);
        if (m_tmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmp);
    }
    // Every file in the temporary folder, a writer's leftovers too.
    QStringList tempFiles() const {
        // Hidden is needed because entryList otherwise leaves out names that begin with a dot, and
        // a leftover with such a name would go unnoticed.
        return QDir(m_temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // An empty list means that the script has not run, or not yet. The text "a\nb\n" splits into
    // "a", "b" and an empty piece, and that last piece is dropped so that the size equals the
    // number of arguments. Several runs would be listed one after the other.
    QStringList xdgEmailArguments() const {
        QFile file(m_bin.filePath("args"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

private:
    // Members are initialised in this order, so both folders are created while TMPDIR still has
    // its old value; neither ends up inside the other.
    QByteArray m_path, m_tmp;
    QTemporaryDir m_bin, m_temp;
};

// The recipe as its mailed copy holds it (plain text, as FILE_FORMAT's default asks).
QString mailedText(const QString& title) {
    // Without a report the result is an empty string, so a test that compares against it should
    // first check that it holds the recipe, as emailRecipe does.
    auto rpt = modRecipePrint::BuildReport(title, false, QStringLiteral("test"));
    return rpt ? rpt->ExportText(report::key_def_Text) : QString();
}

// Does nothing when no view is loaded. Pointers to the view taken earlier are dangling afterwards,
// so a test that goes on must call LoadRecipe again.
void closeView() {
    if (frmRecipieQuickView* view = frmRecipieQuickView::Loaded()) delete view;
}

// The title is chosen for its awkward characters: the apostrophe matters in SQL, and the slash in
// file names and mail links. The two ingredients are why the shopping list test expects two rows.
void addSoup() {
    Recipe soup{QStringLiteral("Mom's Soup 1/2")};
    soup.style = QStringLiteral("Soups");
    soup.course = QStringLiteral("Main Course");
    soup.ingredients = QStringList{"2%%c%%broth", "1%%ea%%onion"};
    soup.instructions = QStringLiteral("Simmer.");
    fixture::addRecipe(soup);
}

}  // namespace

class TestFrmRecipieQuickView : public QObject {
    Q_OBJECT
private slots:
    // Also runs after a failed check, so neither a view nor unused folder answers reach the next
    // test. The view is deleted after the test's own TestEnv and BrowseHost have gone.
    void cleanup() {
        closeView();
        FileDialogService::clearScript();
    }

    // The Picture button follows the path set last, also for a window already open.
    void pictureFollowsImagePath() {
        TestEnv env;
        BrowseHost host;
        addSoup();
        fixture::addRecipe(Recipe{QStringLiteral("Plain")});
        // LIKE 'Mom%' picks the soup without having to write the title's apostrophe in SQL.
        env.exec("UPDATE Recipie SET ImageFile = '/pics/soup.jpg' WHERE Title LIKE 'Mom%'");
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Plain");
        QVERIFY(!view->Button("Picture")->isEnabled());
        // Loading another recipe reuses the open window, and the button must follow the new recipe
        // instead of keeping the state it had for Plain.
        QCOMPARE(frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2"), view);
        QVERIFY(view->Button("Picture")->isEnabled());
        QCOMPARE(view->ImagePath(), QStringLiteral("/pics/soup.jpg"));
        QCOMPARE(view->windowTitle(), QStringLiteral("Mom's Soup 1/2"));
        QVERIFY(view->txtRecipie->toPlainText().contains("Simmer."));
        QVERIFY(view->txtRecipie->isReadOnly());
        QCOMPARE(columnfont::unequalAdvances(view->txtRecipie->font(), view->txtRecipie->toPlainText()), QString());
        // An empty path means no picture, so the button goes off again while the same recipe stays
        // shown.
        view->SetImagePath(QString());
        QVERIFY(!view->Button("Picture")->isEnabled());
    }

    // One use from the quick view counts two and adds the ingredients once; the button stays
    // off for the rest of this opening, also for another recipe, and is on again after a reopening.
    void addToListCountsTwiceOnce() {
        TestEnv env;
        BrowseHost host;
        addSoup();
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Weekly");
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        view->tbRecipe_ButtonClick("AddToList");
        // The use is counted as 2, yet the list gets only two rows, one each for broth and onion.
        // Adding the ingredients twice would give four.
        QCOMPARE(fixture::recipeField("Mom's Soup 1/2", "TimesUsed").toInt(), 2);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList WHERE Name = 'Weekly'"), 2);
        QVERIFY(host.calls.contains("LoadShoppingList"));
        QVERIFY(!view->Button("AddToList")->isEnabled());
        QCOMPARE(env.boxes().last().title, QStringLiteral("List Add"));
        frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        QVERIFY(!view->Button("AddToList")->isEnabled());
        // Only a new window brings the button back; loading the recipe again into the open one did
        // not.
        closeView();
        QVERIFY(frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2")->Button("AddToList")->isEnabled());
    }

    // Without a current list the list picker asks; its Cancel adds nothing.
    void addToListWithoutCurrentListAsks() {
        TestEnv env;
        BrowseHost host;
        addSoup();
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "");
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        bool asked = false;
        // The picker is modal and holds up the call below until it is closed. The timer is
        // therefore started first and fires inside the picker's own event loop. It closes whatever
        // modal window is active, even an unexpected one, so the test fails on asked instead of
        // hanging.
        QTimer::singleShot(0, [&asked] {
            QWidget* picker = QApplication::activeModalWidget();
            asked = picker && picker->objectName() == QLatin1String("frmShoppingListSelect");
            if (picker) picker->close();
        });
        view->tbRecipe_ButtonClick("AddToList");
        QVERIFY(asked);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM ShopList"), 0);
        // A cancelled choice counts no use and leaves the button on, so the user can try again.
        QCOMPARE(fixture::recipeField("Mom's Soup 1/2", "TimesUsed").toInt(), 0);
        QVERIFY(view->Button("AddToList")->isEnabled());
    }

    void courseMenuRewritesTheCourseLine_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("course");
        QTest::newRow("appetizer") << "CourseAppetizer" << "Appetizer";
        QTest::newRow("main") << "CourseMain" << "Main Course";
        QTest::newRow("desert") << "CourseDesert" << "Desert";
    }
    void courseMenuRewritesTheCourseLine() {
        QFETCH(QString, key);
        QFETCH(QString, course);
        TestEnv env;
        BrowseHost host;
        addSoup();
        // addSoup stores "Main Course", so the "main" row would pass even if the menu did nothing.
        // Starting from Side makes each row a real change.
        env.exec("UPDATE Recipie SET Course = 'Side'");
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        QVERIFY(view->MenuItem(key));
        view->MenuItem(key)->trigger();
        QCOMPARE(fixture::recipeField("Mom's Soup 1/2", "Course").toString(), course);
        // The open window has to show the new course at once, without being loaded again.
        QVERIFY(view->txtRecipie->toPlainText().contains("Course: " + course));
    }

    // The text file: the shown text and CR LF, named from the title with "/" made "_", in the
    // chosen folder; a cancelled folder browser writes nothing, not even into the last folder.
    void textExport() {
        TestEnv env;
        BrowseHost host;
        UrlCatcher urls;
        addSoup();
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        const QString folder = env.folder() + "/out";
        QDir().mkpath(folder);
        // Both answers must be ready before the trigger: the folder for the browser and the reply
        // for the question.
        FileDialogService::scriptAnswers({folder});
        env.answer({vbNo});
        view->MenuItem("Text")->trigger();
        // The slash would make "Mom's Soup 1" a folder, so "1/2" becomes "1_2" in the name.
        const QString path = folder + "/Mom's Soup 1_2.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the bytes are compared as written. Lines inside
        // the text end in LF as toPlainText gives them; only the CR LF at the end is added.
        QCOMPARE(file.readAll(), (view->txtRecipie->toPlainText() + "\r\n").toUtf8());
        file.close();
        QCOMPARE(env.boxes().last().text, QStringLiteral("Would you like to view this file?"));
        QCOMPARE(urls.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(frmRecipieQuickView::RememberedFolder(), folder);

        // The first export's file is removed, or the check that nothing was written would find it.
        // The folder is remembered by now, so a cancel that fell back on it would be noticed.
        QFile::remove(path);
        env.clearBoxes();
        FileDialogService::scriptAnswers({""});
        view->MenuItem("Text")->trigger();
        QVERIFY(!QFile::exists(path));
        QVERIFY(env.boxes().isEmpty());
        FileDialogService::scriptAnswers({""});
        view->MenuItem("HTML")->trigger();
        QVERIFY(env.boxes().isEmpty());
    }

    // A text export the disk cannot take keeps the older file, opens nothing and tells why.
    void textExportOnFullDisk_data() { addFullDiskRows(30); }
    void textExportOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        BrowseHost host;
        UrlCatcher urls;
        addSoup();
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        const QString folder = env.folder() + "/out";
        const QString path = folder + "/Mom's Soup 1_2.txt";
        const OlderFile older(path, "Mom's Soup, as it was\r\n");
        FileDialogService::scriptAnswers({folder});
        env.answer({vbNo});
        {
            // The limit holds only inside this block, so the checks that follow run without it.
            FileSizeLimit disk(room);
            view->MenuItem("Text")->trigger();
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QVERIFY(urls.urls.isEmpty());
        QCOMPARE(env.boxes().size(), 2);  // the offer to view, then the failure
        // EFBIG is the error a write gets when it passes the file size limit, which is how the
        // full disk is imitated here.
        QCOMPARE(env.boxes().last().text, "Error: The file " + QDir::toNativeSeparators(path) +
                                              " could not be written (" + toldWriteError(EFBIG) +
                                              ") (Occurred in frmRecipieQuickView.tbRecipe_ButtonMenuClick)");
    }

    // HTML export writes the recipe's page into the chosen folder.
    void htmlExport() {
        TestEnv env;
        BrowseHost host;
        UrlCatcher urls;
        addSoup();
        {
            // The block closes the template before the export reads it; otherwise its text could
            // still sit in the buffer.
            QFile recipeTemplate(env.folder() + "/RecipeTemplate.htm");  // the program folder's page template
            QVERIFY(recipeTemplate.open(QIODevice::WriteOnly));
            recipeTemplate.write("<h1>%%Title%%</h1><p>%%Directions%%</p>");
        }
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        const QString folder = env.folder() + "/site";
        QDir().mkpath(folder);
        FileDialogService::scriptAnswers({folder});
        env.answer({vbNo, vbNo});
        view->MenuItem("HTML")->trigger();
        // The page's name is left open: the test takes the single .htm file it finds, and a second
        // page would fail the count.
        const QStringList pages = QDir(folder).entryList({"*.htm"}, QDir::Files);
        QCOMPARE(pages.size(), 1);
        QFile page(folder + "/" + pages.first());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("Simmer."));
    }

    // The measures window opens beside the view once, however often it is asked for.
    void measuresOpenOnce() {
        TestEnv env;
        BrowseHost host;
        addSoup();
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        // The measures window is placed by the view's frame, so the view is shown first.
        view->show();
        env.exec("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('c', 'cup'), ('T', 'tablespoon')");
        // The expected number is read from the table, not taken as 2, so abbreviations already
        // stored there do not upset the test.
        const int abbreviations = env.cn().Scalar("SELECT COUNT(*) FROM Abbreviation").toInt();
        view->Button("Measure")->trigger();
        view->Button("Measure")->trigger();
        QList<frmMeasures*> shown;
        // Counts visible windows over the whole application, so a second copy opened by the second
        // trigger would be found.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMeasures*>(top); m && m->isVisible()) shown << m;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->lvMeasures->ListItems().Count(), abbreviations);
        // QRect::right() is the last column inside the rectangle. For a frame at 100 with a width
        // of 400 it is 499, so the window beside it starts at 500.
        QCOMPARE(shown.first()->x(), view->frameGeometry().right() + 1);
        // Moved away, a double-click on the window docks it at the view's edge again.
        shown.first()->move(view->frameGeometry().right() + 300, view->frameGeometry().top() + 200);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(2, 2), shown.first()->mapToGlobal(QPointF(2, 2)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the position can be checked at once.
        QApplication::sendEvent(shown.first(), &doubleClick);
        QCOMPARE(shown.first()->pos(), QPoint(view->frameGeometry().right() + 1, view->frameGeometry().top()));
        // cleanup deletes only the view, so the measures window is deleted here; left open, it
        // would be counted by later searches.
        delete shown.first();
    }

    // Edit, favourite and delete run the main window's commands on the recipe shown, after
    // the quick view has gone.
    void mainCommandsActOnTheShownRecipe_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("call");
        QTest::newRow("edit") << "EditRecipe" << "EditRecipe Mom's Soup 1/2";
        QTest::newRow("favourite") << "ToggleFavorite" << "ToggleFavorite Mom's Soup 1/2";
        QTest::newRow("delete") << "Delete" << "DeleteRecipe Mom's Soup 1/2";
    }
    void mainCommandsActOnTheShownRecipe() {
        QFETCH(QString, key);
        QFETCH(QString, call);
        TestEnv env;
        BrowseHost host;
        addSoup();
        // A different recipe is selected in the program, so a command that used the selection
        // instead of the recipe shown would record the wrong title.
        modGlobals::SelectedRecipe = QStringLiteral("Something else");
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        view->show();
        view->Button(key)->trigger();
        QCOMPARE(host.calls, QStringList{call});
        QApplication::processEvents();
        // The view may have been deleted or just hidden, and both will do. It is asked for again
        // through Loaded(), because the pointer view may no longer be valid.
        QVERIFY(!frmRecipieQuickView::Loaded() || !frmRecipieQuickView::Loaded()->isVisible());
    }

    void comingSoonItems_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Meal-Master") << "MMFormat";
        QTest::newRow("MasterCook") << "MCFormat";
        QTest::newRow("serving 1") << "Serv1";
        QTest::newRow("serving without key") << "";
    }
    void comingSoonItems() {
        QFETCH(QString, key);
        TestEnv env;
        BrowseHost host;
        frmRecipieQuickView* view = frmRecipieQuickView::Load();
        // The handler is called with the key itself, so that the empty key can be tried as well.
        view->tbRecipe_ButtonMenuClick(key);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("This feature will be added soon!"));
        QCOMPARE(env.boxes().first().title, QStringLiteral("Coming Soon"));
        // The buttons with menus do nothing themselves.
        for (const char* button : {"Email", "Course"}) view->tbRecipe_ButtonClick(button);
        // Still the one box from above: clicking these two buttons opened none.
        QCOMPARE(env.boxes().size(), 1);
    }

    // The recipe mailed whole: as an attachment the copy is handed to xdg-email and stays until
    // the program ends; as the body it is read and goes at once.
    void emailRecipe_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("attachment") << "RecipeAttach";
        QTest::newRow("body") << "RecipeBody";
    }
    void emailRecipe() {
        QFETCH(QString, item);
        TestEnv env;
        BrowseHost host;
        UrlCatcher urls;
        addSoup();
        MailDesk desk(true);
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        const QString expected = mailedText("Mom's Soup 1/2");
        QVERIFY(expected.contains("Simmer."));
        view->MenuItem(item)->trigger();
        QVERIFY(env.boxes().isEmpty());
        if (item == "RecipeAttach") {
            // The script runs as a process of its own and may write its arguments after trigger
            // has returned, so the test waits for all three: the option, the file and the link.
            QTRY_COMPARE(desk.xdgEmailArguments().size(), 3);
            const QStringList arguments = desk.xdgEmailArguments();
            QCOMPARE(arguments.at(0), QStringLiteral("--attach"));
            // The slash of the title is written as %2F in the link, while the blanks and the
            // apostrophe arrive as they are.
            QCOMPARE(arguments.at(2), QStringLiteral("mailto:?Subject=Mom's Soup 1%2F2"));
            const QString copy = arguments.at(1);
            QCOMPARE(QFileInfo(copy).absolutePath(), QDir::tempPath());
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), expected);
            file.close();
            // Exactly one file: the copy itself, with no half-written file beside it.
            QCOMPARE(desk.tempFiles(), QStringList{QFileInfo(copy).fileName()});
            QVERIFY(urls.urls.isEmpty());
            // The program's end.
            modEffects::RemoveHandedCopies();
        } else {
            QCOMPARE(urls.urls.size(), 1);
            const QString body = QUrlQuery(urls.urls.first()).queryItemValue("Body", QUrl::FullyDecoded);
            // The report's lines end in LF, but a mailto body uses CR LF, so the expected text is
            // converted on a copy.
            QCOMPARE(body, QString(expected).replace("\n", "\r\n"));
            QVERIFY(desk.xdgEmailArguments().isEmpty());
        }
        QCOMPARE(desk.tempFiles(), QStringList());
    }

    // A temporary folder that cannot take the whole copy: nothing is mailed, the user is told
    // why, and no copy, whole or cut short, is left in the folder.
    void emailOnFullTempFolder_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("room");
        for (const char* item : {"RecipeAttach", "RecipeBody"}) {
            // A room of 1 stops the copy almost at its start, a room of 40 after part of it has
            // been written, when there is a cut-off file to clear away.
            QTest::addRow("%s, the folder full at once", item) << item << 1;
            QTest::addRow("%s, the folder full part way", item) << item << 40;
        }
    }
    void emailOnFullTempFolder() {
        QFETCH(QString, item);
        QFETCH(int, room);
        TestEnv env;
        BrowseHost host;
        UrlCatcher urls;
        addSoup();
        MailDesk desk(true);
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        // Guards the test itself: a copy that fits into the room would not fail, and the checks
        // below would mean nothing.
        QVERIFY(mailedText("Mom's Soup 1/2").toUtf8().size() > room);
        {
            FileSizeLimit disk(room);
            view->MenuItem(item)->trigger();
        }
        // A wrongly started script would write its arguments a little later, so it gets time to do
        // so; checking at once could miss it.
        QTest::qWait(50);
        QVERIFY(desk.xdgEmailArguments().isEmpty());
        QVERIFY(urls.urls.isEmpty());
        QCOMPARE(desk.tempFiles(), QStringList());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, "Error: The recipe Mom's Soup 1/2 was not e-mailed: its copy could not be "
                                           "written to the folder " +
                                               QDir::toNativeSeparators(QDir::tempPath()) + " (" +
                                               toldWriteError(EFBIG) + ").");
    }

    // No mail client to take the attachment: the copy goes at once.
    void emailWithoutMailClient() {
        TestEnv env;
        BrowseHost host;
        addSoup();
        MailDesk desk(false);
        frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe("Mom's Soup 1/2");
        view->MenuItem("RecipeAttach")->trigger();
        // Nobody took the copy, so it must not wait for RemoveHandedCopies like one that was
        // handed over.
        QCOMPARE(desk.tempFiles(), QStringList());
        QVERIFY(env.boxes().isEmpty());
    }

    // The toolbar as laid out: keys, tips and menus.
    void toolbarLayout() {
        TestEnv env;
        frmRecipieQuickView* view = frmRecipieQuickView::Load();
        QStringList tips;
        // The tips are compared in toolbar order, so adding, moving or renaming a button means
        // changing this list too.
        for (QAction* a : view->tbRecipe->actions()) tips << a->toolTip();
        // Each tip ends with the button's key.
        QCOMPARE(tips, (QStringList{"Close Window (Ctrl+W)", "Print Recipe (Ctrl+P)", "Print Preview (Alt+V)",
                                    "Print Recipe to File (Alt+F)", "Edit Recipe (Alt+E)", "Toggle Favorite (Alt+A)",
                                    "View Photo (Alt+O)", "Show Nutrition (Alt+N)",
                                    "Display Measurement Abbreviations (Alt+M)", "Add to Shopping List (Alt+L)",
                                    "Delete Recipe (Alt+D)", "Select the Serving Size (Alt+S)",
                                    "Select this Recipes Course (Alt+C)", "Send this recipe to a friend (Alt+I)",
                                    "Adjust Serving Size (Alt+J)"}));
        QStringList course;
        for (QAction* a : view->ButtonMenu("Course")->actions()) course << a->text();
        // The texts are compared letter by letter, and "Desert" is also the value that
        // courseMenuRewritesTheCourseLine expects in the table; the two have to change together.
        QCOMPARE(course, (QStringList{"Appetizer", "Main Course", "Desert"}));
        QStringList email;
        for (QAction* a : view->ButtonMenu("Email")->actions()) email << a->text();
        QCOMPARE(email, (QStringList{"Send As Attachement", "Send as Email Body"}));
    }
};

// UrlCatcher and the test class carry Q_OBJECT inside a .cpp, so moc's output is included here,
// after both are defined.
PANTROVA_TEST(TestFrmRecipieQuickView)
#include "tst_frmrecipiequickview.moc"
