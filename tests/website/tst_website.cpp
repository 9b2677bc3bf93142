/*
 * Generates whole web sites and single recipe pages from small templates into a temporary folder
 * and compares the files with the expected text, mostly byte for byte. Site prepares the folders
 * and templates and catches requests to open a page, and addRecipe fills the database that the
 * pages are read from. A test sets the fields of clsWebSite, calls GenerateSite or
 * CreateRecipePage and then looks at three things: the files written, the message boxes shown and
 * the pages opened. Further tests cover the placeholder engine, the theme file and the making of
 * page names on their own.
 */
#include "exchange/clsWebSite.h"
#include "platform/data/ado.h"
#include "platform/system/shellopen.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QByteArray CrLf("\r\n");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // QVERIFY leaves only this helper when it fails; the calling test is marked as failed but runs
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The marker text tells a file that is not there from one that is empty, so a comparison with
    // empty bytes cannot pass by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A recipe row with the fields the pages read.
void addRecipe(TestEnv& env, qint64 id, const QString& title, const QString& cookbook, const QString& style,
               const QString& ingredient1 = QString(), const QString& instructions = QString()) {
    // A null QString for the ingredient or the instructions is stored as a database NULL, while an
    // empty one is stored as empty text. The tests use this to cover both kinds of missing field.
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (ID, Title, CookbookName, Style, Course, PrepTime, Servings, "
                                    "Ingredient1, Instructions) VALUES (?, ?, ?, ?, 'Main Course', '20 min', '4', ?, ?)"),
                     {id, title, cookbook, style, ingredient1.isNull() ? QVariant() : QVariant(ingredient1),
                      instructions.isNull() ? QVariant() : QVariant(instructions)});
}

// Small templates whose pages can be compared byte for byte.
void smallTemplates(const QString& folder) {
    // The marker stands here twice in different letter case, to show that the index page fills in
    // the first one only.
    writeFile(folder + "/SiteTemplate.htm", "<title>%%SiteTitle%%</title>\r\n<h1>%%sitetitle%%</h1>\r\n");
    // The lines end in a bare line feed and the last has none, so the expected header also shows
    // that line ends are written as carriage return and line feed.
    writeFile(folder + "/HeaderTemplate.htm",
              "%%SiteTitle%%\n[%%Link1%%](%%Link1URL%%)[%%Link2%%](%%Link2URL%%)[%%Link3%%](%%Link3URL%%)\n"
              "[%%Link4%%](%%Link4URL%%)[%%Link5%%](%%Link5URL%%)");
    // IQ1 next to IQ15 guards against a short marker matching the start of a longer one. The two
    // markers at the end have nothing between them, so an empty value must leave no trace.
    writeFile(folder + "/RecipeTemplate.htm",
              "<h1>%%Title%%</h1>\r\n<p>%%Category%%|%%Course%%|%%Prep%%|%%Servings%%</p>\r\n"
              "<i>%%IQ1%%/%%IM1%%/%%II1%%</i><i>%%IQ15%%</i>\r\n<p>%%Directions%%</p>%%Banner%%%%PantrovaLink%%");
    QByteArray cookbook = "%%Banner%%|%%Introduction%%";
    // Each of the eighteen places gets a picture marker, a name and a recipe count, with its
    // number in angle brackets so that a test can tell the places apart. XMG1 to XMG18 have no
    // closing marks, so they rely on being replaced in order.
    for (int n = 1; n <= 18; ++n) cookbook += "\r\n<" + QByteArray::number(n) + ">XMG" + QByteArray::number(n) + "|%%Cookbook" +
                                             QByteArray::number(n) + "%%|%%RCnt" + QByteArray::number(n) + "%%";
    cookbook += "\r\n%%PantrovaLink%%";
    writeFile(folder + "/CookbookTemplate.htm", cookbook);
    writeFile(folder + "/MenuNewCookbook.gif", "GIF89a");
    writeFile(folder + "/TreeView.js", "// tree");
    writeFile(folder + "/TreeView.css", "/* tree */");
}

// The test environment is declared first, so it is ready when the constructor asks for its folder
// and is taken down last. The output folder is separate from the template folder, which lets a
// test see exactly what a generation wrote.
struct Site {
    TestEnv env;
    QString out;
    QList<QUrl> opened;
    Site() {
        out = env.folder() + "/site";
        QDir().mkpath(out);
        smallTemplates(env.folder());
        // Nothing is really opened: the address is noted and reported as opened. The hook holds a
        // pointer to this object, so the destructor has to remove it.
        ShellOpen::SetHook([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    ~Site() { ShellOpen::SetHook({}); }
    QByteArray page(const QString& name) const { return readFile(out + "/" + name); }
};

// Parent is the script variable of the folder the line goes into: foldersTree for the root, or
// aux1 for the category folder created last.
QString treeLine(const QString& parent, const QString& caption, const QString& link) {
    return "insFld(" + parent + " , gFld(\"" + caption + "\", \"" + link + "\"))";
}
}  // namespace

class TestWebSite : public QObject {
    Q_OBJECT
private slots:
    // Placeholders are replaced in order, in the template's own text only.
    void templatePlaceholders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("markers");  // "+" first: every occurrence
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("page");
        // Without the plus sign only the first occurrence is a place for the value, and the second
        // stays in the page as text.
        QTest::newRow("first only") << "a %%T%% b %%T%%" << QStringList{"%%T%%"} << QStringList{"X"} << "a X b %%T%%";
        QTest::newRow("every one") << "a %%T%% b %%t%%" << QStringList{"+%%T%%"} << QStringList{"X"} << "a X b X";
        QTest::newRow("letter case") << "%%sitetitle%%" << QStringList{"%%SiteTitle%%"} << QStringList{"X"} << "X";
        // The closing marks belong to the marker, so IQ1 is replaced and IQ15 stays.
        QTest::newRow("closing marks count") << "%%IQ1%% %%IQ15%%" << QStringList{"+%%IQ1%%"} << QStringList{"1"}
                                             << "1 %%IQ15%%";
        // The value put in for Title looks like the Course marker. It must stay as it is, and
        // "Main" must go to the template's own Course marker.
        QTest::newRow("value holding a marker") << "%%Title%%-%%Course%%" << QStringList{"+%%Title%%", "+%%Course%%"}
                                                << QStringList{"%%Course%%", "Main"} << "%%Course%%-Main";
        // Markers are placed in the order given. XMG1 takes the first occurrence and is then used
        // up, which leaves the start of XMG10 alone.
        QTest::newRow("XMG1 before XMG10") << "XMG1 XMG10" << QStringList{"XMG1", "XMG10"} << QStringList{"a", "b"}
                                           << "a b";
        QTest::newRow("absent") << "nothing" << QStringList{"%%T%%"} << QStringList{"X"} << "nothing";
    }
    void templatePlaceholders() {
        QFETCH(QString, text);
        QFETCH(QStringList, markers);
        QFETCH(QStringList, values);
        QFETCH(QString, page);
        clsWebSite::Template t(text);
        // The places are fixed before any value is known; Render then fills them from values in
        // the same order as the markers. That is why a value cannot create a new place.
        for (const QString& m : markers) t.Place(m.startsWith('+') ? m.mid(1) : m, m.startsWith('+'));
        QCOMPARE(t.Render(values), page);
    }

    void indexAndHeaderPages_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("no links") << QStringList{} << QByteArray("Kitchen &amp; Co\r\n[]()[]()[]()\r\n[]()[]()\r\n\r\n");
        // Caption and address are separated by a double colon, so the single colon of "https:" and
        // the double slash in the path stay whole. Of three parts the first and the last are used:
        // "A::B::C" gives caption A and address C.
        QTest::newRow("two, one with a scheme")
            << QStringList{"Home::https://www.example.com/a//b", "A::B::C"}
            << QByteArray("Kitchen &amp; Co\r\n[ | Home | ](https://www.example.com/a//b)[ | A | ](C)[]()\r\n[]()[]()\r\n\r\n");
        // The header template has five places, so the sixth link appears nowhere.
        QTest::newRow("five, more ignored")
            << QStringList{"1::u1", "2::u2", "3::u3", "4::u4", "5::u5", "6::u6"}
            << QByteArray("Kitchen &amp; Co\r\n[ | 1 | ](u1)[ | 2 | ](u2)[ | 3 | ](u3)\r\n[ | 4 | ](u4)[ | 5 | ](u5)\r\n\r\n");
    }
    void indexAndHeaderPages() {
        QFETCH(QStringList, links);
        QFETCH(QByteArray, header);
        Site s;
        clsWebSite site;
        site.SiteTitle = "Kitchen & Co";
        site.SiteLinks = links;
        site.SiteOutputDirectory = s.out;
        // No cookbooks are set, so this run shows the pages and files that belong to the site as a
        // whole.
        site.GenerateSite();
        // Lines kept, the first title only, then the write's own line end: an empty last line.
        QCOMPARE(s.page("Index.htm"), QByteArray("<title>Kitchen &amp; Co</title>\r\n<h1>%%sitetitle%%</h1>\r\n\r\n"));
        QCOMPARE(s.page("Header.htm"), header);
        QCOMPARE(s.page("TreeView.js"), QByteArray("// tree"));  // under the names the pages ask for
        QCOMPARE(s.page("TreeView.css"), QByteArray("/* tree */"));
        QVERIFY(s.env.boxes().isEmpty());
        QVERIFY(s.opened.isEmpty());  // not asked to launch
    }

    // One category per recipe, grouped: the tree's script line for line; recipe pages made.
    void treeScriptAndPage() {
        Site s;
        // The blank after the title must be gone in the script, where the caption reads "Stew".
        addRecipe(s.env, 3, "Stew ", "Winter", "Soups");
        // The category differs from the one above in letter case only, so both recipes share one
        // folder, which keeps the spelling met first.
        addRecipe(s.env, 5, "Chili", "Winter", "soups");
        addRecipe(s.env, 8, "Cocoa", "Winter", "Drinks");
        // Without a category the recipe hangs directly on the root, and its line comes before
        // those of the category folders.
        addRecipe(s.env, 9, "Toast", "Winter", "");
        addRecipe(s.env, 10, "Other book", "Summer", "Soups");
        clsWebSite site;
        site.SiteCookbooks = {"Winter"};
        site.SiteOutputDirectory = s.out;
        site.LaunchSite = true;
        bool closed = false;
        site.CloseWizard = [&] { closed = true; };
        site.GenerateSite();
        const QString recipe = "         aux2 = ";
        // The script starts with an empty line, and a category folder has an empty link because it
        // has no page of its own. Folders follow the order in which their categories first appear:
        // Soups, then Drinks.
        const QString expected = "\r\nfoldersTree = gFld(\"<B>Winter</B>\", \"Winter.htm\")\r\n" + recipe +
                                 treeLine("foldersTree", "Toast", "9.htm") + "\r\naux1 = " + treeLine("foldersTree", "Soups", "") +
                                 "\r\n" + recipe + treeLine("aux1", "Stew", "3.htm") + "\r\n" + recipe +
                                 treeLine("aux1", "Chili", "5.htm") + "\r\n\r\naux1 = " + treeLine("foldersTree", "Drinks", "") +
                                 "\r\n" + recipe + treeLine("aux1", "Cocoa", "8.htm") + "\r\n";
        QCOMPARE(QString::fromUtf8(s.page("Winter.js")), expected);
        QCOMPARE(s.page("Winter.htm"),
                 QByteArray("<html><head><link rel=\"stylesheet\"href=\"TreeView.css\">\r\n"
                            "<!-- Infrastructure code for the tree -->\r\n<script src=\"TreeView.js\"></script>\r\n"
                            "<!-- Execution of the code that actually builds the specific tree -->\r\n"
                            "<script src=\"Winter.js\"></script>\r\n"
                            "<script>initializeDocument()</script></head><body bgcolor=white></html>\r\n"));
        for (const char* page : {"3.htm", "5.htm", "8.htm", "9.htm"}) QVERIFY2(QFile::exists(s.out + "/" + page), page);
        // Recipe 10 belongs to a cookbook that was not chosen, so it gets no page.
        QVERIFY(!QFile::exists(s.out + "/10.htm"));
        // Launching opens the index page once, and not the cookbook or recipe pages made along the
        // way.
        QCOMPARE(s.opened, QList<QUrl>{QUrl::fromLocalFile(s.out + "/Index.htm")});
        QVERIFY(closed);

        // A second generation rewrites the script rather than adding to it.
        clsWebSite again;
        // The same cookbook goes to the same folder again, so a script opened for appending would
        // hold its lines twice.
        again.SiteCookbooks = {"Winter"};
        again.SiteOutputDirectory = s.out;
        again.GenerateSite();
        QCOMPARE(QString::fromUtf8(s.page("Winter.js")), expected);
    }

    // A recipe in two categories stands in both; categories match trimmed, ignoring case.
    void recipeInEveryCategory() {
        Site s;
        // "Main" is also the start of "Main Course", so categories have to be compared whole, not
        // by a search within the text.
        addRecipe(s.env, 1, "Roast", "Book", "Main Course, Main");
        addRecipe(s.env, 2, "Pie", "Book", "Desserts");
        // Both parts become "main" once trimmed, so the recipe must stand in that folder once, not
        // twice.
        addRecipe(s.env, 3, "Hash", "Book", " main ,main");
        clsWebSite site;
        site.SiteCookbooks = {"Book"};
        site.SiteOutputDirectory = s.out;
        site.GenerateSite();
        const QString script = QString::fromUtf8(s.page("Book.js"));
        QCOMPARE(script.count("gFld(\"Main Course\""), 1);
        QCOMPARE(script.count("gFld(\"Main\""), 1);
        QCOMPARE(script.count("\"1.htm\""), 2);
        QCOMPARE(script.count("\"3.htm\""), 1);
        // Main's folder holds Roast and Hash.
        const int main = script.indexOf("gFld(\"Main\"");
        // The search starts at Main's folder, so a page listed only under an earlier folder does
        // not count. A page not found gives -1, which is below main and fails as well.
        QVERIFY(script.indexOf("\"1.htm\"", main) > main && script.indexOf("\"3.htm\"", main) > main);
    }

    void recipePage() {
        Site s;
        // The ingredient packs quantity, measure and name into one field, parted by double percent
        // signs, and gives "2/cups/water". In the directions both the tilde and the line end
        // become a line break tag.
        addRecipe(s.env, 4, "Soup <b>", "Book", "Soups", "2%%cups%%water", "Boil.~Serve\r\nhot");
        clsWebSite site;
        site.SiteOutputDirectory = s.out;
        site.SiteBannerURL = "Banner";
        site.IncludePVLink = false;
        // Without a page name the file is named after the recipe's ID, here 4.htm. The line ends
        // of the template are dropped, so the page is a single line.
        site.CreateRecipePage("Soup <b>", QString(), QString());
        QCOMPARE(s.page("4.htm"), QByteArray("<h1>Soup &lt;b&gt;</h1><p>Soups|Main Course|20 min|4</p><i>2/cups/water</i>"
                                             "<i></i><p>Boil.<br>Serve<br>hot</p>Banner\r\n"));
        // Outside a generation the page opens; a second save asks first.
        QCOMPARE(s.opened.size(), 1);
        // Known content makes it visible whether the second save touched the file.
        writeFile(s.out + "/4.htm", "old");
        // The answer has to be lined up before the call that shows the question.
        s.env.answer({vbNo});
        site.CreateRecipePage("Soup <b>", QString(), QString());
        QCOMPARE(s.env.boxes().last().title, QString("Over-write"));
        QCOMPARE(s.env.boxes().last().text, QString("That Recipe already has had an HTML file generated, Over-write it?"));
        QCOMPARE(s.page("4.htm"), QByteArray("old"));
        // After No the page is not opened either, so the count is still one.
        QCOMPARE(s.opened.size(), 1);
        s.env.answer({vbYes});
        site.CreateRecipePage("Soup <b>", QString(), QString());
        QVERIFY(s.page("4.htm").startsWith("<h1>"));
        QCOMPARE(s.opened.size(), 2);

        // Empty fields and short ingredients give empty parts, not a failure.
        addRecipe(s.env, 6, "Bare", "Book", QString(), "1", QString());
        // The third argument names the file, so the page goes to "Bare page.htm" and not to 6.htm.
        // The ingredient "1" has no separators and gives a quantity with empty measure and name,
        // "1//".
        site.CreateRecipePage("Bare", "Book", "Bare page");
        QCOMPARE(s.page("Bare page.htm"), QByteArray("<h1>Bare</h1><p>|Main Course|20 min|4</p><i>1//</i><i></i><p></p>Banner\r\n"));
        s.env.clearBoxes();
        site.CreateRecipePage("Nothing", QString(), QString());
        // A title that no recipe has is reported in one box.
        QCOMPARE(s.env.boxes().size(), 1);
        QCOMPARE(s.env.boxes().first().title, QString("Error"));
    }

    // Outside values can put neither markup nor script into the site, nor files outside it.
    void hostileValues_data() {
        QTest::addColumn<QString>("cookbook");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("link");
        // The site writes its own Index.htm, so a cookbook of that name gets the prefix cb_ and
        // cannot replace it.
        QTest::newRow("Index") << "Index" << "cb_Index" << "cb_Index";
        // Both dots and the slash each become an underscore, so the name no longer leads out of
        // the folder.
        QTest::newRow("../x") << "../x" << "___x" << "___x";
        QTest::newRow("a/b") << "a/b" << "a_b" << "a_b";
        // Recipe pages are named by their ID, such as 7.htm, so a cookbook named with digits alone
        // needs the prefix to stay apart from them.
        QTest::newRow("all digits") << "7" << "cb_7" << "cb_7";
        // The file keeps the apostrophe and the blank; only the link to it is percent-encoded.
        QTest::newRow("apostrophe, blank") << "Mom's Best" << "Mom's Best" << "Mom%27s%20Best";
        QTest::newRow("quote, script") << "A\"</script>" << "A\"<_script>" << "A%22%3C_script%3E";
    }
    void hostileValues() {
        QFETCH(QString, cookbook);
        QFETCH(QString, file);
        QFETCH(QString, link);
        Site s;
        // The title tries a tag, quotes and a placeholder, and the category a quote with a closing
        // script tag, so one recipe covers both the recipe page and the tree script.
        addRecipe(s.env, 1, "<script>alert(1)</script> \"%%Course%%\"", cookbook, "x\"</script>");
        clsWebSite site;
        site.SiteTitle = "<b>";
        site.SiteCookbooks = {cookbook};
        site.SiteOutputDirectory = s.out;
        site.GenerateSite();
        QVERIFY(s.env.boxes().isEmpty());
        // For "../x" an unchanged name would have put the script here, one level above the output
        // folder.
        QVERIFY(!QFile::exists(s.env.folder() + "/x.js"));
        const QString script = QString::fromUtf8(s.page(file + ".js"));
        QVERIFY2(!script.contains("</script>") && !script.contains("<script"), qPrintable(script));
        // The category is escaped as HTML before it goes into the script string, so its quote
        // cannot end the string.
        QVERIFY2(script.contains("gFld(\"x&quot;&lt;/script&gt;\", \"\")"), qPrintable(script));
        QVERIFY(script.contains("\"" + link + ".htm\""));
        QVERIFY(QString::fromUtf8(s.page(file + ".htm")).contains("<script src=\"" + link.toHtmlEscaped() + ".js\">"));
        QVERIFY(QString::fromUtf8(s.page("Cookbook.htm")).contains("<A HREF=\"" + link + ".htm\""));
        const QString recipe = QString::fromUtf8(s.page("1.htm"));
        // The placeholder inside the title comes out as plain text; it is not replaced by the
        // recipe's course.
        QVERIFY(recipe.contains("<h1>&lt;script&gt;alert(1)&lt;/script&gt; &quot;%%Course%%&quot;</h1>"));
        QVERIFY(s.page("Index.htm").contains("<title>&lt;b&gt;</title>"));
    }

    void cookbookPage_data() {
        QTest::addColumn<int>("cookbooks");
        QTest::newRow("two") << 2;
        // One more than the eighteen places of the template.
        QTest::newRow("nineteen") << 19;
    }
    void cookbookPage() {
        QFETCH(int, cookbooks);
        Site s;
        clsWebSite site;
        for (int n = 1; n <= cookbooks; ++n) site.SiteCookbooks << QString("Book %1").arg(n);
        // Both recipes belong to Book 2, so its count is 2 while the other books show 0.
        addRecipe(s.env, 1, "A", "Book 2", "");
        addRecipe(s.env, 2, "B", "Book 2", "");
        site.SiteOutputDirectory = s.out;
        site.SiteIntroduction = "Hello";
        site.IncludePVLink = true;
        site.GenerateSite();
        const QString page = QString::fromUtf8(s.page("Cookbook.htm"));
        // This link takes the place of the XMG2 marker. The blank in the name is encoded in the
        // address, while the caption beside it stays "Book 2".
        const QString link2 = "<A HREF=\"Book%202.htm\" TARGET=\"RecipeFrame\" ><IMG SRC=\"MenuNewCookbook.gif\" WIDTH=\"13\" "
                              "HEIGHT=\"13\" VSPACE=\"0\" HSPACE=\"0\"BORDER=\"0\"></A>";
        // No banner is set, so nothing stands before the first bar.
        QVERIFY(page.startsWith("|Hello<1>"));
        QVERIFY(page.contains("<2>" + link2 + "|Book 2|2<3>"));
        // With two cookbooks the third place is empty in all its parts, leaving just the
        // template's two bars. With nineteen it shows Book 3, which has no recipes.
        QVERIFY(page.contains(cookbooks == 2 ? QString("<3>||<4>") : QString("|Book 3|0<4>")));
        QVERIFY(page.contains(cookbooks == 2 ? QString("<18>||") : QString("|Book 18|0")));
        QVERIFY(!page.contains("Book 19"));  // eighteen places
        QVERIFY(page.endsWith("Recipe Software.</FONT></FONT></FONT>\r\n"));
        QCOMPARE(QFile::exists(s.out + "/Book 19.htm"), cookbooks == 19);  // every tree is made
        QCOMPARE(s.page("MenuNewCookbook.gif"), QByteArray("GIF89a"));
    }

    void missingFiles_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notWritten");
        // An empty text means that the wording of the message is not checked.
        QTest::newRow("cookbook picture") << "MenuNewCookbook.gif" << "MissingFile" << "" << "Cookbook.htm";
    }
    void missingFiles() {
        QFETCH(QString, missing);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, notWritten);
        Site s;
        addRecipe(s.env, 1, "A", "Book", "");
        // A second recipe, so that a message given for every recipe would show up as more than one
        // box.
        addRecipe(s.env, 2, "B", "Book", "");
        QFile::remove(s.env.folder() + "/" + missing);
        clsWebSite site;
        site.SiteCookbooks = {"Book"};
        site.SiteOutputDirectory = s.out;
        site.GenerateSite();
        QCOMPARE(s.env.boxes().size(), 1);  // once, not once per recipe
        QCOMPARE(s.env.boxes().first().title, title);
        if (!text.isEmpty()) QCOMPARE(s.env.boxes().first().text, text);
        QVERIFY(!QFile::exists(s.out + "/" + notWritten));
        // The missing picture stops the cookbook page only; the tree script is still written.
        QVERIFY(QFile::exists(s.out + "/Book.js"));
    }

    // A template that is missing, empty, binary or without its marker stops the site before its
    // first file; the cookbook template's message tells a missing file from a damaged one.
    void damagedTemplatesWriteNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // "<missing>": no file
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The title and text belong to the template that is damaged. The %1 in the last one is
        // filled with the file's path when the test compares it.
        const struct {
            const char* file;
            const char* title;
            const char* text;
        } templates[] = {
            {"SiteTemplate.htm", "Missing File", "The Website Template is missing or unavailable, Please correct."},
            {"HeaderTemplate.htm", "Missing File", "The Header Template is missing or unavailable, Please correct."},
            {"RecipeTemplate.htm", "Required file missing", "The required Template file to generate Webpages is missing."},
            {"CookbookTemplate.htm", "Error", "Error: The Cookbook Template %1 is damaged or not a template."},
        };
        // The binary case needs its length, 48, because it holds zero bytes, at which a plain
        // string would end. It also holds real markers, so finding a marker is not enough to
        // accept a file.
        const QList<QPair<const char*, QByteArray>> damages = {
            {"missing", "<missing>"},
            {"empty", ""},
            {"binary", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00%%Title%%%%SiteTitle%%%%Cookbook1%%", 48)},
            {"no marker", "<html><body>A page of text without a single placeholder.</body></html>\r\n"},
        };
        // Every template meets every kind of damage, which makes 16 rows, each named after the
        // file and the damage.
        for (const auto& t : templates)
            for (const auto& d : damages)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(t.file, d.first)))
                    << t.file << d.second << t.title << t.text;
    }
    void damagedTemplatesWriteNothing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Site s;
        addRecipe(s.env, 1, "A", "Book", "");
        const QString path = s.env.folder() + "/" + file;
        // Site has already written good templates, so just the one under test is taken away and,
        // unless the row says missing, written again with the damaged bytes.
        QFile::remove(path);
        if (bytes != "<missing>") writeFile(path, bytes);
        clsWebSite site;
        site.SiteCookbooks = {"Book"};
        site.SiteOutputDirectory = s.out;
        site.GenerateSite();
        QCOMPARE(s.env.boxes().size(), 1);
        QCOMPARE(s.env.boxes().first().title, title);
        // Only the cookbook template has a message of its own for an absent file; the other three
        // use one text for all four cases.
        if (file == QLatin1String("CookbookTemplate.htm") && bytes == "<missing>")
            text = QStringLiteral("Error: File not found: %1.");
        // The texts without a %1 pass through arg unchanged, so one comparison serves all rows.
        QCOMPARE(s.env.boxes().first().text, text.arg(path));
        // No file at all in the output folder shows that every template is checked before the
        // first page is written or support file copied.
        QCOMPARE(QDir(s.out).entryList(QDir::Files), QStringList());
        QVERIFY(s.opened.isEmpty());
    }

    void noOutputFolderWritesNothing() {
        Site s;
        clsWebSite site;
        site.SiteCookbooks = {"Book"};
        site.GenerateSite();
        QCOMPARE(s.env.boxes().size(), 1);
        QVERIFY(!QFile::exists(s.env.folder() + "/Index.htm"));
        // A relative path means the current directory, where files could land if an empty output
        // folder were simply put before the name.
        QVERIFY(!QFile::exists("Book.js"));
    }

    void themeStore() {
        TestEnv env;
        clsWebSite site;
        // Without a theme file the two questions answer no in silence; only GetTheme shows a
        // message, which is the one box counted below.
        QVERIFY(!site.NameExists("Plain"));
        QVERIFY(!site.ThemeExists("Plain", "a.htm", "b.htm"));
        QCOMPARE(site.GetTheme("Plain"), QString());
        QCOMPARE(env.boxes().size(), 1);  // no theme file yet
        QCOMPARE(env.boxes().first().title, QString("Error"));

        QVERIFY(site.SaveTheme("Plain", "c:/t/cb, one.htm", "c:/t/rc.htm"));
        // Saving a name again adds a second record and does not replace the first.
        QVERIFY(site.SaveTheme("Plain", "second.htm", "second-rc.htm"));
        QVERIFY(site.SaveTheme("Bold", "b.htm", "r.htm"));
        QCOMPARE(readFile(env.folder() + "/Themes.wst"),
                 QByteArray("\"Plain\",\"c:/t/cb, one.htm\",\"c:/t/rc.htm\"\r\n\"Plain\",\"second.htm\",\"second-rc.htm\"\r\n"
                            "\"Bold\",\"b.htm\",\"r.htm\"\r\n"));
        // The two file names come back joined by a double bar. The comma in the first is safe
        // because fields are quoted in the file.
        QCOMPARE(site.GetTheme("Plain"), QString("c:/t/cb, one.htm||c:/t/rc.htm"));  // the first, comma kept
        QVERIFY(site.NameExists("Bold"));
        QVERIFY(!site.NameExists("bold"));  // letter case counts
        // This looks past the first "Plain" record, but name and both files must match within one
        // record: in the next line the name and the first file are right, while "r.htm" belongs to
        // "Bold".
        QVERIFY(site.ThemeExists("Plain", "second.htm", "second-rc.htm"));
        QVERIFY(!site.ThemeExists("Plain", "second.htm", "r.htm"));

        env.clearBoxes();
        // Fields are kept between quotes, so a name that holds quotes is refused with one message
        // and no record is written.
        QVERIFY(!site.SaveTheme("Say \"hi\"", "a", "b"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(!site.NameExists("Say \"hi\""));

        // A broken line is passed over; the records around it still read.
        QFile f(env.folder() + "/Themes.wst");
        QVERIFY(f.open(QIODevice::Append));
        // The second line has only two fields. A reader that simply took the next three would join
        // "Only", "two" and "Last" into one record and lose the good one after it.
        f.write("garbage line\r\n\"Only\",\"two\"\r\n\"Last\",\"l.htm\",\"m.htm\"\r\n");
        f.close();
        QCOMPARE(site.GetTheme("Last"), QString("l.htm||m.htm"));
        QVERIFY(!site.NameExists("Only"));
    }

    void safePageNames() {
        QSet<QString> taken;
        QCOMPARE(clsWebSite::SafePageName("Soups", &taken), QString("Soups"));
        // The set collects the names already given. "soups" differs from "Soups" in letter case
        // only, which is one and the same file on some file systems, so it gets a number.
        QCOMPARE(clsWebSite::SafePageName("soups", &taken), QString("soups_2"));
        // Each leading dot is replaced by an underscore, so two dots give two.
        QCOMPARE(clsWebSite::SafePageName(".hidden"), QString("_hidden"));
        QCOMPARE(clsWebSite::SafePageName("..hidden"), QString("__hidden"));
        QCOMPARE(clsWebSite::SafePageName("tab\there"), QString("tab_here"));
        // The prefix keeps a cookbook's script from overwriting the TreeView.js that the site
        // copies in.
        QCOMPARE(clsWebSite::SafePageName("TreeView"), QString("cb_TreeView"));
        // An empty name still has to give a usable file name.
        QCOMPARE(clsWebSite::SafePageName(""), QString("_"));
    }
};
PANTROVA_TEST(TestWebSite)

#include "tst_website.moc"
