/*
 * Drives the website wizard from loading to a finished site, using cookbooks put into the test
 * database and files in the test folder. Handlers are called directly, while file, colour and name
 * dialogs are replaced by functions on the form and message boxes are recorded by TestEnv. Rows
 * must be in the database before Load, which fills the cookbook list, and a theme file must be
 * there by then too. The complete() helper brings the steps to the state in which Generate can
 * run; the full disk tests limit file size just around the save.
 */
#include "exchange/frmWebsite.h"
#include "platform/data/ado.h"
#include "platform/system/shellopen.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>

namespace {
// A failed QVERIFY here leaves only this helper: the test is marked as failed, but its caller
// carries on. The file is closed when f goes out of scope, so the bytes are there for the form to
// read.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// count cookbooks "Book 1".."Book n", each holding one recipe, plus an empty one.
void cookbooks(TestEnv& env, int count) {
    for (int n = 1; n <= count; ++n) {
        const QString name = QStringLiteral("Book %1").arg(n);
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Cookbook (Name, Specialty) VALUES (?, 'Soups')"), {name});
        // A recipe points to its cookbook by name, so both rows must use the same text.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, CookbookName, Style) VALUES (?, ?, 'Soup')"),
                         {QStringLiteral("Recipe %1").arg(n), name});
    }
    // Has no recipe, so the wizard must leave it out. With a count of 0 it is the only cookbook in
    // the database.
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Cookbook (Name, Specialty) VALUES ('Empty', 'None')"));
}

// Titles in the order the boxes appeared, so one comparison checks their number, kind and
// sequence.
QStringList titles(const QList<MessageBoxRecord>& boxes) {
    QStringList t;
    for (const auto& b : boxes) t << b.title;
    return t;
}

// Fills every step so that a tree click makes Generate available.
void complete(frmWebsite& w, const QString& out) {
    w.txtSiteTitle->setText(QStringLiteral("Our Kitchen"));
    w.txtURL->setText(QStringLiteral("https://kitchen.example.org"));
    w.lvCookbooks->topLevelItem(0)->setCheckState(0, Qt::Checked);
    w.chkNoLinks->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called by hand.
    w.chkNoLinks_Click();
    w.txtWebPagePath->setText(out);
    w.txtIntroduction->setPlainText(QStringLiteral("Hello"));
    // Must come last: the tree click judges the fields filled above and enables Generate. It also
    // leaves the wizard on page 5.
    w.tvSteps_NodeClick(w.StepChild(5));
}
}  // namespace

class TestWebsiteWizard : public QObject {
    Q_OBJECT
private slots:
    void loadsStepsAndCookbooks() {
        TestEnv env;
        cookbooks(env, 2);
        frmWebsite w;
        QVERIFY(w.Load());
        QCOMPARE(w.windowTitle(), QStringLiteral("Website Setup"));
        // A welcome page at index 0 and one page for each of the six steps, so a step's number is
        // also its page index.
        QCOMPARE(w.sstWebSetups->count(), 7);
        QCOMPARE(w.sstWebSetups->currentIndex(), 0);
        QCOMPARE(w.lblStepInstructions->text(), QStringLiteral("Welcome to the Website Setup Wizard!"));
        QCOMPARE(w.txtURL->text(), QStringLiteral("http://www.example.com"));
        const QStringList tops = {"Step 1: General Properties", "Step 2: Select Cookbooks", "Step 3: Extra Links",
                                  "Step 4: Specify Directory", "Step 5: Themes & Templates", "Step 6: Introduction"};
        const QStringList children = {"Assign Website Properties", "Choose Cookbooks for Website", "Add your own links.",
                                      "Designate an output Directory", "Advanced Setup", "Choose an Introduction"};
        QCOMPARE(w.tvSteps->topLevelItemCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(w.tvSteps->topLevelItem(i)->text(0), tops[i]);
            // Tree items count from 0, but images and StepChild count from 1, hence i + 1.
            QCOMPARE(frmWebsite::NodeImage(w.tvSteps->topLevelItem(i)), QStringLiteral("Step%1").arg(i + 1));
            QCOMPARE(w.StepChild(i + 1)->text(0), children[i]);
            // Straight after loading, the introduction step alone is marked complete. The first
            // tree click judges it afresh.
            QCOMPARE(frmWebsite::NodeImage(w.StepChild(i + 1)), i == 5 ? "Complete" : "NotComplete");
        }
        // Only cookbooks with recipes, "Name(Specialty)" and the count.
        QCOMPARE(w.lvCookbooks->topLevelItemCount(), 2);
        QCOMPARE(w.lvCookbooks->topLevelItem(1)->text(0), QStringLiteral("Book 2(Soups)"));
        QCOMPARE(w.lvCookbooks->topLevelItem(1)->text(1), QStringLiteral("1"));
        QVERIFY(!w.cmdGenerate->isEnabled());
        QVERIFY(!w.cboTheme->isEnabled());  // no theme store
        // For looking at the pages by eye: PANTROVA_GRAB names a folder for one picture a page.
        if (qEnvironmentVariableIsSet("PANTROVA_GRAB")) {
            // Comes after the checks, which need the list as Load left it.
            w.lvCookbooks->topLevelItem(0)->setCheckState(0, Qt::Checked);
            for (int page = 0; page < 7; ++page) {
                // Page 0 is already showing and has no step of its own to click.
                if (page > 0) w.tvSteps_NodeClick(w.StepChild(page));
                w.grab().save(qEnvironmentVariable("PANTROVA_GRAB") + QStringLiteral("/wizard%1.png").arg(page));
            }
        }
    }

    void noCookbooksCloses() {
        TestEnv env;
        // Leaves just the empty cookbook, which does not count, so Load must refuse although the
        // table has a row.
        cookbooks(env, 0);
        frmWebsite w;
        QVERIFY(!w.Load());
        QCOMPARE(titles(env.boxes()), QStringList{"No Cookbooks"});
        QCOMPARE(env.boxes().first().text, QStringLiteral("There are not Cookbooks to build a Website from."));
    }

    // Steps follow the fields; only a tree click makes Generate available, and it stays.
    void generateAvailability() {
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        w.tvSteps_NodeClick(w.StepChild(1));
        QCOMPARE(w.sstWebSetups->currentIndex(), 1);
        // The header puts a blank before the step's name.
        QCOMPARE(w.lblStepHeader->text(), QStringLiteral(" Assign Website Properties"));
        // The click on step 1 has judged the other steps too, and no introduction has been typed.
        QCOMPARE(frmWebsite::NodeImage(w.StepChild(6)), QStringLiteral("NotComplete"));
        w.txtSiteTitle->setText(QStringLiteral("Our Kitchen"));
        // Changing a field does not by itself say the marks are current; this call works them out
        // without a tree click.
        w.UpdateStepStatus();
        QCOMPARE(frmWebsite::NodeImage(w.StepChild(1)), QStringLiteral("NotComplete"));  // example address still there
        // Ends with a click on step 5, which is why the last check of this test expects page 5.
        complete(w, env.folder());
        for (int step = 1; step <= 6; ++step) QCOMPARE(frmWebsite::NodeImage(w.StepChild(step)), QStringLiteral("Complete"));
        QVERIFY(w.AllStepsComplete);
        QVERIFY(w.cmdGenerate->isEnabled());
        w.txtIntroduction->clear();
        // A click on a top node works out the marks again, although it does not turn the page.
        w.tvSteps_NodeClick(w.tvSteps->topLevelItem(0));
        QCOMPARE(frmWebsite::NodeImage(w.StepChild(6)), QStringLiteral("NotComplete"));
        QVERIFY(w.cmdGenerate->isEnabled());
        QCOMPARE(w.sstWebSetups->currentIndex(), 5);  // a top node leaves the page
    }

    void nineteenthCookbookRefused() {
        TestEnv env;
        cookbooks(env, 20);
        frmWebsite w;
        QVERIFY(w.Load());
        // Ticking runs the form's own check at once: the first 18 stay, and the 19th and 20th are
        // each unticked with a message.
        for (int i = 0; i < 20; ++i) w.lvCookbooks->topLevelItem(i)->setCheckState(0, Qt::Checked);
        int ticked = 0;
        // The comparison counts as 1 or 0, so the sum is the number of rows still ticked.
        for (int i = 0; i < 20; ++i) ticked += w.lvCookbooks->topLevelItem(i)->checkState(0) == Qt::Checked;
        QCOMPARE(ticked, 18);
        // Two refusals, 20 - 18, so two boxes.
        QCOMPARE(titles(env.boxes()), (QStringList{"Cookbooks exceeded", "Cookbooks exceeded"}));
        QCOMPARE(env.boxes().first().text, QStringLiteral("Only up to 18 Cookbooks may be selected"));
    }

    void baseAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("no scheme") << "www.a.org" << "http://www.a.org";
        QTest::newRow("http") << "http://a.org" << "http://a.org";
        QTest::newRow("https") << "https://x" << "https://x";
        // The scheme is recognised in either case, and the typed letters are kept.
        QTest::newRow("upper case") << "HTTPS://X" << "HTTPS://X";
        QTest::newRow("ftp") << "ftp://a" << "http://ftp://a";
    }
    void baseAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        w.txtURL->setText(typed);
        // Called by hand, as setting the text in code does not move the focus out of the field.
        w.txtURL_Validate();
        QCOMPARE(w.txtURL->text(), kept);
        // The address is completed without telling the user.
        QVERIFY(env.boxes().isEmpty());
    }

    void linkNeedsSeparator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        // The preset text contains the double colon, so a box left alone passes.
        QTest::newRow("start text") << "Link Title::URL" << true;
        QTest::newRow("link") << "Us::https://a.org" << true;
        // The colons in "Us:" and "https:" stand apart, so neither makes a separator.
        QTest::newRow("one colon") << "Us:https://a.org" << false;
    }
    void linkNeedsSeparator() {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        w.txtAddLink[2]->setText(text);
        // The result tells whether the text is accepted; a refusal also shows one box.
        QCOMPARE(w.txtAddLink_Validate(2), passes);
        QCOMPARE(titles(env.boxes()), passes ? QStringList() : QStringList{"Missing Seperator"});
    }

    void colourHex_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("hex");
        // Red is the lowest byte and blue the highest, the reverse of HTML order, and leading
        // zeros are dropped: 255 + 0 * 256 + 0 * 65536 gives "FF", not "0000FF".
        QTest::newRow("red") << QColor(255, 0, 0) << "FF";
        QTest::newRow("blue") << QColor(0, 0, 255) << "FF0000";
        // 0x12 + 0x34 * 256 + 0x56 * 65536 = 0x563412.
        QTest::newRow("mixed") << QColor(0x12, 0x34, 0x56) << "563412";
        QTest::newRow("black") << QColor(0, 0, 0) << "0";
    }
    void colourHex() {
        QFETCH(QColor, colour);
        QFETCH(QString, hex);
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        // The colour is given only for the expected title. Any other title gets an invalid colour,
        // the same as a cancelled dialog, and the check below would fail.
        w.ColorDialog = [&](const QString& title) {
            return title == QLatin1String("Background Color") ? colour : QColor();
        };
        w.cmdBGColor_Click();
        QCOMPARE(w.WebSite().SiteBGColor, hex);
        w.ColorDialog = [](const QString&) { return QColor(); };  // cancelled: kept
        w.cmdBGColor_Click();
        QCOMPARE(w.WebSite().SiteBGColor, hex);
    }

    // What Generate hands over, with a real generation into a temporary folder.
    void generateHandsOver_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("handed");
        const QString start = QStringLiteral("Link Title::URL");
        // Five boxes still holding the preset hand over an empty list.
        QTest::newRow("untouched") << QStringList{start, start, start, start, start} << QStringList();
        // The preset and the empty box are dropped, the rest keep their order. "curly" and "myurl"
        // contain the letters of the preset's URL, yet such links must stay, and so must one with
        // two separators.
        QTest::newRow("addresses with schemes and url")
            << QStringList{"Home::https://curly.example.org", start, "", "A::B::C", "Ours::http://myurl.example.com"}
            << QStringList{"Home::https://curly.example.org", "A::B::C", "Ours::http://myurl.example.com"};
    }
    void generateHandsOver() {
        QFETCH(QStringList, links);
        QFETCH(QStringList, handed);
        TestEnv env;
        // The templates and scripts go into the test folder before the wizard is made. QFile::copy
        // fails if the source is missing or the target exists, and the check then ends the test.
        for (const QString& f : {"SiteTemplate.htm", "HeaderTemplate.htm", "RecipeTemplate.htm", "CookbookTemplate.htm",
                                 "TreeView.js", "TreeView.css"})
            QVERIFY(QFile::copy(QStringLiteral(PANTROVA_TEST_SOURCE_DIR "/../resources/site/") + f, env.folder() + "/" + f));
        // Just the signature of a GIF, not a picture that could be drawn.
        writeFile(env.folder() + "/MenuNewCookbook.gif", "GIF89a");
        cookbooks(env, 3);
        // The slashes must reach the site as part of one name. Both tables are changed, because a
        // cookbook renamed alone would lose its recipes and drop out of the list.
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE Cookbook SET Name = 'Soups//Stews' WHERE Name = 'Book 3'"));
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE Recipie SET CookbookName = 'Soups//Stews' WHERE CookbookName = 'Book 3'"));
        QList<QUrl> opened;
        ShellOpen::SetHook([&](const QUrl& url) {
            opened << url;
            return true;
        });
        const QString out = env.folder() + "/out";
        // Generate does not make a missing output folder, so it is created here.
        QDir().mkpath(out);
        // Made on the heap because the wizard is deleted once the site is done. QPointer turns
        // null at that moment, which the last check waits for.
        QPointer<frmWebsite> w = new frmWebsite;
        QVERIFY(w->Load());
        complete(*w, out);
        // Emptied after complete() has enabled Generate, which stays enabled. The site must then
        // get "Welcome!" as its introduction.
        w->txtIntroduction->clear();
        // The third row is the renamed cookbook; complete() ticked the first. Book 2 stays out,
        // which shows that only ticked rows are handed over.
        w->lvCookbooks->topLevelItem(2)->setCheckState(0, Qt::Checked);
        // complete() has ticked chkNoLinks, yet links typed here are still expected to be handed
        // over.
        for (int i = 0; i < 5; ++i) w->txtAddLink[i]->setText(links[i]);
        // Lets the checks after Generate look at the site without going through the wizard.
        clsWebSite* site = &w->WebSite();
        w->cmdGenerate_Click();
        // This class has no cleanup(), so the hook is removed before the checks below, any of
        // which may return while it still refers to opened.
        ShellOpen::SetHook(nullptr);
        QCOMPARE(site->SiteLinks, handed);
        QCOMPARE(site->SiteCookbooks, (QStringList{"Book 1", "Soups//Stews"}));
        QCOMPARE(site->SiteIntroduction, QStringLiteral("Welcome!"));
        QCOMPARE(site->SiteBaseURL, QStringLiteral("https://kitchen.example.org"));
        QCOMPARE(site->SiteTitle, QStringLiteral("Our Kitchen"));
        QVERIFY(site->IncludePVLink);
        QVERIFY(site->SiteKeywords.isEmpty());
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(QFile::exists(out + "/Index.htm"));
        QVERIFY(QFile::exists(out + "/Cookbook.htm"));
        // The desktop is asked once for the whole site, not once for each page.
        QCOMPARE(opened.size(), 1);
        // Runs the event loop until the wizard is gone, so the checks on site have to come before
        // it.
        QTRY_VERIFY(w.isNull());  // the generator closed the wizard
    }

    // An output folder that does not exist: one "Path not found" report, not one for each page
    // the generator goes on to write.
    void generateIntoMissingFolder() {
        TestEnv env;
        for (const QString& f : {"SiteTemplate.htm", "HeaderTemplate.htm", "RecipeTemplate.htm", "CookbookTemplate.htm",
                                 "TreeView.js", "TreeView.css"})
            QVERIFY(QFile::copy(QStringLiteral(PANTROVA_TEST_SOURCE_DIR "/../resources/site/") + f, env.folder() + "/" + f));
        writeFile(env.folder() + "/MenuNewCookbook.gif", "GIF89a");
        cookbooks(env, 1);
        // Keeps a browser from starting, whatever the generator asks to open.
        ShellOpen::SetHook([](const QUrl&) { return true; });
        // Neither "gone" nor "out" exists, so the parent is missing as well.
        const QString out = env.folder() + "/gone/out";
        QPointer<frmWebsite> w = new frmWebsite;
        QVERIFY(w->Load());
        complete(*w, out);
        // Boxes shown while the steps were filled do not count; the list below must hold only what
        // Generate reports.
        env.clearBoxes();
        w->cmdGenerate_Click();
        ShellOpen::SetHook(nullptr);
        QStringList texts;
        for (const auto& b : env.boxes()) texts << b.text;
        QCOMPARE(texts, QStringList{"Error: Path not found: " + out + "."});
        // The failed run must not have created the folder either.
        QVERIFY(!QFileInfo::exists(out));
        // Deleting is harmless if the wizard is already gone, as data() then gives null.
        delete w.data();
    }

    // The store's names fill the list; choosing one fills the template boxes; a cancelled
    // name box saves nothing; a second save of the same theme is refused.
    void themes() {
        TestEnv env;
        cookbooks(env, 1);
        const QString cb = env.folder() + "/a.cbt", rc = env.folder() + "/a.rct";
        writeFile(cb, "cb");
        writeFile(rc, "rc");
        // A theme line holds three quoted fields: name, cookbook template, recipe template. The
        // second line lacks them and the third has a blank name, so just "Blue" may reach the box.
        writeFile(env.folder() + "/Themes.wst", "\"Blue\",\"/x/blue.cbt\",\"/x/blue.rct\"\r\nbroken line\r\n\"  \",\"a\",\"b\"\r\n");
        frmWebsite w;
        QVERIFY(w.Load());
        QCOMPARE(w.cboTheme->count(), 1);
        QCOMPARE(w.cboTheme->itemText(0), QStringLiteral("Blue"));
        w.cboTheme->setCurrentIndex(0);
        // Setting the index in code does not count as the user's choice, so the handler is called
        // by hand.
        w.cboTheme_Click();
        QCOMPARE(w.txtCookbookTemplate->text(), QStringLiteral("/x/blue.cbt"));
        QCOMPARE(w.txtRecipeTemplateFile->text(), QStringLiteral("/x/blue.rct"));
        // The templates just filled in already belong to a stored theme.
        QVERIFY(!w.cmdSaveTemplatesAsTheme->isEnabled());

        w.cmdSaveTemplatesAsTheme_Click();  // the blue files do not exist
        QCOMPARE(titles(env.boxes()), QStringList{"Missing file"});
        env.clearBoxes();
        w.txtCookbookTemplate->setText(cb);
        w.txtRecipeTemplateFile->setText(rc);
        // Clearing ok means Cancel; the returned text does not matter then.
        w.InputBox = [](const QString&, const QString&, bool* ok) {
            *ok = false;
            return QString();
        };
        w.cmdSaveTemplatesAsTheme_Click();
        QCOMPARE(w.cboTheme->count(), 1);
        // ok is true only for this exact prompt and title. Any other wording acts as Cancel, and
        // the count below would stay at 1.
        w.InputBox = [](const QString& prompt, const QString& title, bool* ok) {
            *ok = prompt == QLatin1String("What name do you want to same this theme as?") && title == QLatin1String("Save Theme");
            return QStringLiteral("Green");
        };
        w.cmdSaveTemplatesAsTheme_Click();
        // The same name and files again: refused with the one box checked below, so the count
        // rises from 1 to 2 and not to 3.
        w.cmdSaveTemplatesAsTheme_Click();
        QCOMPARE(w.cboTheme->count(), 2);
        QCOMPARE(titles(env.boxes()), QStringList{"Duplicate Theme"});
        // A stored theme comes back as one text, the cookbook template first and two bars between
        // the paths.
        QCOMPARE(w.WebSite().GetTheme(QStringLiteral("Green")), cb + "||" + rc);

        env.clearBoxes();
        // A name typed into the box need not be in the store; ticking the option is what looks it
        // up.
        w.cboTheme->setEditText(QStringLiteral("Purple"));
        w.chkBuildUsingTheme->setChecked(true);
        w.chkBuildUsingTheme_Click();
        QCOMPARE(titles(env.boxes()), QStringList{"Theme doesn't exist"});
        w.cboTheme->setEditText(QStringLiteral("Green"));
        // With a stored name the same handler shows no theme error and switches the template frame
        // off.
        w.chkBuildUsingTheme_Click();
        QVERIFY(!w.frTemplates->isEnabled());
    }

    // Save as Theme on a disk that takes nothing more, or the new line only in part: the themes
    // file stays byte for byte, the user is told, and no theme is added to the box.
    void themeOnFullDisk_data() { addFullDiskRows(50); }
    void themeOnFullDisk() {
        // The shared rows supply how many bytes may be written, so one test covers a write that
        // fails at once and one that stops part way.
        QFETCH(int, room);
        TestEnv env;
        cookbooks(env, 1);
        const QString cb = env.folder() + "/a.cbt", rc = env.folder() + "/a.rct";
        writeFile(cb, "cb");
        writeFile(rc, "rc");
        // Written before the limit applies, and later compared with what is on the disk.
        const OlderFile older(env.folder() + "/Themes.wst", "\"Blue\",\"/x/blue.cbt\",\"/x/blue.rct\"\r\n");
        frmWebsite w;
        QVERIFY(w.Load());
        QCOMPARE(w.cboTheme->count(), 1);
        w.txtCookbookTemplate->setText(cb);
        w.txtRecipeTemplateFile->setText(rc);
        w.InputBox = [](const QString&, const QString&, bool* ok) {
            *ok = true;
            return QStringLiteral("Green");
        };
        {
            // The limit ends with this block, so the checks and the test's own output are not held
            // back by it.
            FileSizeLimit disk(room);
            w.cmdSaveTemplatesAsTheme_Click();
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(w.cboTheme->count(), 1);
        QCOMPARE(env.boxes().size(), 1);
        // Going over a file size limit gives EFBIG rather than the error of a full disk, so that
        // is the reason the message must name.
        QVERIFY2(env.boxes().first().text.contains(toldWriteError(EFBIG)),
                 qPrintable(env.boxes().first().text));
        // The store must not know the theme either; an unchanged box alone would not show that.
        QVERIFY(!w.WebSite().ThemeExists(QStringLiteral("Green"), cb, rc));
    }

    void introductionToolbar() {
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        QCOMPARE(w.ToolbarButtons.size(), 8);
        // The list counts from 0 but Toolbar1_ButtonClick from 1, so this is button 7, the one
        // that clears the text at the end of the test.
        QCOMPARE(w.ToolbarButtons[6]->toolTip(), QStringLiteral("Click to Clear (Alt+L)"));
        const QString file = env.folder() + "/intro.txt";
        writeFile(file, "Welcome to our kitchen");
        QString asked;
        // Keeps the title and filter it was given, so that both can be compared after the click.
        w.OpenFileDialog = [&](const QString& title, const QString& filter, const QString&) {
            asked = title + "|" + filter;
            return file;
        };
        w.Toolbar1_ButtonClick(1);
        QCOMPARE(asked, QStringLiteral("Select File|Text Files (*.txt)|*.txt"));
        QCOMPARE(w.txtIntroduction->toPlainText(), QStringLiteral("Welcome to our kitchen"));

        // Save over an existing file: asked, and No keeps the file.
        w.txtIntroduction->setPlainText(QStringLiteral("New text"));
        w.SaveFileDialog = [&](const QString&, const QString&, const QString&) { return file; };
        // Answers are used in order: No for the first save, Yes for the second.
        env.answer({vbNo, vbYes});
        w.Toolbar1_ButtonClick(2);
        w.OpenFileDialog = [&](const QString&, const QString&, const QString&) { return file; };
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Welcome to our kitchen"));
        // A QFile that is still open cannot be opened again, and the second read has to see the
        // newly saved text.
        f.close();
        w.Toolbar1_ButtonClick(2);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("New text"));
        QCOMPARE(titles(env.boxes()), (QStringList{"Over-write", "Over-write"}));

        // Cancelled dialogs end silently; keyless buttons say so; Delete clears.
        env.clearBoxes();
        // An empty path is how these dialogs report Cancel.
        w.OpenFileDialog = [](const QString&, const QString&, const QString&) { return QString(); };
        w.SaveFileDialog = w.OpenFileDialog;
        w.Toolbar1_ButtonClick(1);
        w.Toolbar1_ButtonClick(2);
        QVERIFY(env.boxes().isEmpty());
        w.Toolbar1_ButtonClick(4);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QStringLiteral("This feature has not been added yet!"));
        w.Toolbar1_ButtonClick(7);
        QVERIFY(w.txtIntroduction->toPlainText().isEmpty());
    }

    // An introduction the disk cannot take keeps the older file and tells why.
    void introductionOnFullDisk_data() { addFullDiskRows(10); }
    void introductionOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        const QString file = env.folder() + "/intro.txt";
        // Made before the limit applies. It is 22 bytes long against 34 for the new text, so a
        // save cut short or gone through would both show as damage.
        const OlderFile older(file, "Welcome to our kitchen");
        w.txtIntroduction->setPlainText(QStringLiteral("Welcome to the new kitchen of ours"));
        w.SaveFileDialog = [&](const QString&, const QString&, const QString&) { return file; };
        // Yes lets the save go ahead, so the failure comes from writing and not from the question.
        env.answer({vbYes});
        {
            FileSizeLimit disk(room);
            w.Toolbar1_ButtonClick(2);
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        // The question comes first and the error after it; one failed save gives one error box.
        QCOMPARE(titles(env.boxes()), (QStringList{"Over-write", "Error"}));
        QCOMPARE(env.boxes().last().text, "Error: " + toldWriteError(EFBIG) +
                                              " (Occurred in frmWebsite.Toolbar1_ButtonClick)");
    }

    void fileChoices() {
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        const QString song = env.folder() + "/song.mid", loud = env.folder() + "/LOUD.MID";
        writeFile(song, "MThd");
        writeFile(loud, "MThd");
        // Returns a file that was never written, as a user could by typing a name.
        w.OpenFileDialog = [&](const QString&, const QString&, const QString&) { return env.folder() + "/gone.mid"; };
        w.cmdGetMusic_Click();
        QCOMPARE(titles(env.boxes()), QStringList{"File Not Found"});
        QCOMPARE(env.boxes().first().text, env.folder() + "/gone.mid does not exist, please select again");
        // A refused choice leaves the starting text in the field.
        QCOMPARE(w.txtMusicURL->text(), QStringLiteral("<Enter Music URL>"));
        w.OpenFileDialog = [&](const QString&, const QString&, const QString&) { return song; };
        w.cmdGetMusic_Click();
        QVERIFY(w.cmdListen->isEnabled());
        // This file exists, so it is the upper case ending that turns Listen off: ".mid" is
        // compared with case. Setting the text is enough, no handler is called.
        w.txtMusicURL->setText(loud);
        QVERIFY(!w.cmdListen->isEnabled());
    }

    // Listen hands the music file to the desktop's player; a desktop that cannot be asked is
    // named in one message.
    void listenPlaysTheFile() {
        TestEnv env;
        cookbooks(env, 1);
        frmWebsite w;
        QVERIFY(w.Load());
        const QString song = env.folder() + "/song.mid";
        writeFile(song, "MThd");
        w.txtMusicURL->setText(song);
        if (qEnvironmentVariableIsSet("PANTROVA_GRAB")) {
            w.tvSteps_NodeClick(w.StepChild(1));
            w.grab().save(qEnvironmentVariable("PANTROVA_GRAB") + QStringLiteral("/wizard-listen.png"));
        }
        QList<QUrl> opened;
        bool answer = true;
        // answer is captured by reference, so changing it later changes what the same hook
        // replies.
        ShellOpen::SetHook([&](const QUrl& url) {
            opened << url;
            return answer;
        });
        // A real click, which does nothing on a disabled button, so it also shows that Listen is
        // enabled and connected to its handler.
        QTest::mouseClick(w.cmdListen, Qt::LeftButton);
        // The path goes out as a file address made by fromLocalFile, not as plain text.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(song)});
        QVERIFY(env.boxes().isEmpty());
        answer = false;
        w.cmdListen_Click();
        ShellOpen::SetHook(nullptr);
        // The desktop was asked the second time too; the message follows from its refusal, not
        // from a check made beforehand.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(titles(env.boxes()), QStringList{"Listen"});
        QCOMPARE(env.boxes().first().text, song + " could not be played.");
    }
};

PANTROVA_TEST(TestWebsiteWizard)
#include "tst_wizard.moc"
