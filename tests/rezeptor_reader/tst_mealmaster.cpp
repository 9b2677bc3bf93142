/*
 * Checks how clsMealMaster reads Meal-Master recipe files and stores them, from single-line rules
 * through whole files to imports stopped by a full disk or a kill. A typical test makes a TestEnv,
 * points the InstallDir setting at its folder with useFolder(), writes a recipe file there, runs
 * the reader through Import and compares the rows of Recipie, the problems listed and the message
 * boxes. useFolder() has to come before the run, because the reader finds its database through
 * that setting. FullDisk keeps its write hook in a static, so a test that installs one must remove
 * it before its checks. The kill tests run the import in a child process of the same executable,
 * which reports through its exit status and one printed line.
 */
#include "tests/support/recipefiles.h"
#include "rezeptor/RecipeFileLines.h"
#include "rezeptor/clsMealMaster.h"
#include "rezeptor/modFunctions.h"
#include "platform/windows/msgbox.h"
#include "platform/data/namecolumns.h"
#include "platform/data/settingsstore.h"
#include "recipes/RecipeEntry.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/dyingfiles.h"
#include "tests/support/failingwrites.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <limits>
#include <memory>
#include <sqlite3.h>

using mm::ing;
using mm::two;

namespace {
// Imports the file into the test database with a recording sink.
struct Import {
    // The reader is given the address of the sink beside it, so an Import must stay where it was
    // built: the reader of a copy would still report to the sink of the first one. Cookbook, file
    // and sink are all set before run(); options such as MarkAsFavorites or LimitToTitles() are
    // set on reader between the two.
    explicit Import(const QString& path, const QString& cookbook = QStringLiteral("General")) {
        reader.CookbookName = cookbook;
        reader.RecipeFilename = path;
        reader.setSink(&sink);
    }
    // The result speaks for the file and not for each recipe. endOfFileMark() gets true with one
    // recipe stored and another listed as FileEnded; a refused file, a file of which nothing was
    // stored and an import stopped by a full disk give false. Tests that expect problems therefore
    // compare codes() as well.
    bool run() { return reader.ProcessFile(); }
    // Gives the problem codes in the order the reader listed them, so a comparison checks order
    // and number as well as kind. An empty list means that not even a notice was listed.
    QList<int> codes() const {
        QList<int> out;
        for (const auto& p : reader.ImportErrors()) out << p.code;
        return out;
    }
    // Public so that tests can set options before run() and read ImportErrors() after it. The sink
    // records the same import from the outside: the progress, the problems handed over and whether
    // the list was shown.
    clsMealMaster reader;
    RecordingSink sink;
};

// toString() turns a NULL field into an empty string, so this cannot tell NULL from "". Tests for
// which the difference matters call fixture::recipeField() and check isNull() instead.
QString field(const QString& title, const QString& name) { return fixture::recipeField(title, name).toString(); }

// A two-column line whose right column's quantity field starts at the 0-based column given.
QString twoAt(int column, const QString& left, const QString& right) { return left.leftJustified(column, QLatin1Char(' ')) + right; }

// One stored recipe as the file tests list it: "= title", its ingredient fields in order, and
// "> " before each line of its directions.
QStringList row(const QString& title, const QStringList& ingredients, const QStringList& directions) {
    // For example row("Rice", {"      1%%c%%Rice"}, {"Boil."}) gives "= Rice", "      1%%c%%Rice",
    // "> Boil.". The prefixes keep the three kinds of line apart once several recipes are joined
    // into one list, and an empty line of the directions still shows as "> ".
    QStringList out{QStringLiteral("= ") + title};
    out += ingredients;
    for (const QString& line : directions) out << QStringLiteral("> ") + line;
    return out;
}

// Every row of Recipie, in the order stored, in the form row() gives.
QStringList storedRows(ado::Connection& cn) {
    // The comparison rests on ORDER BY ID: rows come back in the order they were inserted, so a
    // test also sees when recipes of one file are stored out of order.
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie ORDER BY ID"), cn);
    while (!rs.isEOF()) {
        QStringList ingredients;
        // The table has twenty ingredient fields while the import fills eighteen, so reading all
        // twenty shows a stray value in the last two. NULL fields are skipped, which means that a
        // gap between two filled fields would not show here.
        for (int n = 1; n <= 20; ++n) {
            const QString name = QStringLiteral("Ingredient%1").arg(n);
            if (!rs.IsNull(name)) ingredients << rs.Text(name);
        }
        // Splitting an empty text would give one empty line and so a lone "> ". Empty or NULL
        // directions are therefore mapped to an empty list, which is what row() is given for a
        // recipe without directions.
        const QString directions = rs.TextOrEmpty(QStringLiteral("Instructions"));
        out += row(rs.Text(QStringLiteral("Title")), ingredients,
                   directions.isEmpty() ? QStringList() : directions.split(QStringLiteral("\r\n")));
        rs.MoveNext();
    }
    return out;
}
// Counts every recipe in the database, including those a test put there itself.
// quotesTildeAndExisting() expects 2 for one seeded and one imported recipe, and the kill test
// takes 1 off for its seeded "Old".
int recipes() { return fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie")); }

// The titles of Recipie, in the order stored.
QStringList storedTitles(ado::Connection& cn) {
    // Picks the titles out of storedRows() by their "= " prefix. Directions cannot be mistaken for
    // titles, since row() puts "> " before each of their lines.
    QStringList out;
    for (const QString& line : storedRows(cn))
        if (line.startsWith(QLatin1String("= "))) out << line.mid(2);
    return out;
}

// A file's text as bytes with CR LF line ends, as Meal-Master wrote them.
QByteArray crlf(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8(); }

// A disk that fills: SQLite's writes take the room given (bytes; below 0: room enough), and from
// fill() on none; the system refuses the rest as a full disk (ENOSPC).
struct FullDisk {
    // Static, so the hook outlives the function that set it. A test that left it in place would
    // make later writes of the same process fail as well.
    static inline std::unique_ptr<FailingWrites> writes;
    static void fill() {
        // The old hook is destroyed before the new one is built. With the assignment alone,
        // make_unique would run first and two hooks would be alive at once, the old one being
        // taken away after the new one was set up.
        writes.reset();
        writes = std::make_unique<FailingWrites>(ENOSPC);
    }
    static bool install(long long room) {
        writes.reset();
        // A room of 0 is a real limit that refuses from the first byte needing space, while a
        // negative room installs nothing and leaves the disk as it is. The function returns true
        // in both cases, so the caller's QVERIFY only marks the step.
        if (room >= 0) writes = std::make_unique<FailingWrites>(ENOSPC, room);
        return true;
    }
    static void remove() { writes.reset(); }
};

// A sink that fills the disk when the recipe of the title given starts.
struct FillingSink : RecordingSink {
    // Compared with the title the reader reports at a recipe's start. Left empty it matches no
    // titled recipe, and the disk then stays as FullDisk::install() set it.
    QString fullAt;
    // The base class records the event first, so the recipe at which the disk fills still counts
    // among the recipes started. The disk fills before that recipe is written, yet the failure may
    // come only at a later write or at the commit, when SQLite really needs the space.
    void RecipeStarted(int value, const QString& percent, const QString& title) override {
        RecordingSink::RecipeStarted(value, percent, title);
        if (title == fullAt) FullDisk::fill();
    }
};
void useFolder(const TestEnv& env) {
    // The reader opens the database of the folder named by this setting. Without it lostDatabase()
    // gets the message that the program folder is not known, so tests that expect stored recipes
    // call this before the import runs.
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), env.folder());
}

// ---- an import that SQLite's file layer kills right after a given change to the database
// file, as a kill or a power cut would stop it.
// args: the test's folder, the recipe file, the change to die after (0 never dies). Prints the
// changes it made and the problems it listed.
int dyingImportRole(const QStringList& args) {
    // Goes in before the reader opens the database, so that the count starts with the import's
    // first change. A missing or unreadable third argument turns into 0, which means that the
    // child is not to die.
    dyingfiles::install(QStringLiteral("Pantrova.mdb"), args.value(2).toInt(), dyingfiles::Count::AllChanges);
    // The child sets no InstallDir of its own. It reads the settings below the test's folder, and
    // so depends on the parent having called useFolder() before it starts the child.
    SettingsStore::setTestFolder(args.value(0) + QStringLiteral("/settings"));
    // Nobody can answer a box in the child, so each one is answered with OK at once. Its text goes
    // to stderr, because stdout carries the result line that the parent takes apart;
    // runDyingImport() shows stderr when a run ends in a way it was not asked to.
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbOK);
    });
    clsMealMaster reader;
    reader.CookbookName = QStringLiteral("General");
    reader.RecipeFilename = args.value(1);
    // Batches by count alone: a slow run (a sanitizer build) then makes the same writes as the
    // run that counted them.
    reader.BatchAgeLimitMs = std::numeric_limits<int>::max();
    // The result is not passed on. When the child is to die the process ends inside this call, and
    // when it is not, the two numbers printed below tell the parent what it needs.
    reader.ProcessFile();
    // For example "40 0" stands for forty changes to the database file and no problem listed.
    // killedImportKeepsItsCommittedBatches() splits the line at the blank, taking the first number
    // to choose where to kill and the second to count the recipes that were there already.
    std::printf("%d %d\n", dyingfiles::changes(), int(reader.ImportErrorCount()));
    return 0;
}
// Registers the role under the name that runDyingImport() passes after "-child". The two names
// must agree, or the child would not find its role.
PANTROVA_TEST_CHILD(dyingImport, dyingImportRole)

// Runs the import as a child; gives its output, "killed" when it died as asked, empty when it
// did not end as asked.
QString runDyingImport(const TestEnv& env, const QString& file, int killAfter) {
    QProcess child;
    // Starts this same test program again in its child role, so the import that dies takes only
    // the child process with it. The arguments after the role's name arrive as args 0 to 2 of
    // dyingImportRole().
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("dyingImport"),
                                                          env.folder(), file, QString::number(killAfter)});
    // Waits at most 120,000 ms, that is two minutes. A child that hangs gives the empty string,
    // which matches none of the results the tests expect, and the QProcess destructor then ends
    // it.
    if (!child.waitForFinished(120000)) return QString();
    const bool killed = child.exitStatus() == QProcess::CrashExit;
    // Both wrong endings are caught by the first comparison: a child that was to die but lived,
    // and one that was to live but crashed. With killAfter 0 a normal end with a code other than 0
    // fails too. Each gives the empty string, so the caller's QCOMPARE fails and the child's
    // stderr is in the log.
    if (killed != (killAfter > 0) || (!killed && child.exitCode() != 0)) {
        qWarning("import child: %s", child.readAllStandardError().constData());
        return QString();
    }
    // A killed child never reaches its printf, so its output would be empty and look like a
    // failure. The word "killed" sets the wanted death apart from that.
    return killed ? QStringLiteral("killed") : QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}
}  // namespace

// Qt Test runs each slot once, or once for every row its _data slot adds, with QFETCH reading the
// columns by name. Tests that import make their own TestEnv, so no stored recipe or message box
// carries over from one row to the next. A failing QCOMPARE or QVERIFY returns from the slot at
// once, which is why state shared by the whole process, such as the current folder or the FullDisk
// hook, is put back before the first check that follows it.
class TestMealMaster : public QObject {
    Q_OBJECT
private slots:
    // The rows fix three details of the casing: only a blank starts a new word, so "apple-PIE"
    // becomes "Apple-pie" with a small p after the hyphen; blanks at both ends go; a run of blanks
    // inside stays as long as it was. Stored titles depend on this, since the tests look recipes
    // up by the cased form.
    void properCase_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("upper") << "BEEF ENCHILADAS" << "Beef Enchiladas";
        QTest::newRow("mixed") << "mom's apple-PIE" << "Mom's Apple-pie";
        QTest::newRow("inner run kept") << "  two  blanks " << "Two  Blanks";
        QTest::newRow("empty") << "" << "";
    }
    void properCase() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(modFunctions::ProperCase(in), out);
    }

    // A line of five or more dashes, or MMMMM alone, ends a recipe, while the same start with a
    // name in it is a sub-heading inside the recipe. The two must never both hold: a heading taken
    // for an end would cut off the ingredients below it. "----" is one dash short and "MMMMMore
    // words" has no dashes after its five letters, so each of them is neither.
    void lineKinds_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QString>("subHeading");
        QTest::newRow("five dashes") << "-----" << true << "";
        QTest::newRow("long dashes") << "------------------------------------------" << true << "";
        QTest::newRow("MMMMM") << "MMMMM" << true << "";
        QTest::newRow("MMMMM blanks around") << "  MMMMM  " << true << "";
        QTest::newRow("four dashes") << "----" << false << "";
        QTest::newRow("dash sub-heading") << "--------------------SAUCE--------------------" << false << "SAUCE";
        QTest::newRow("dash one letter") << "-----A" << false << "A";
        QTest::newRow("MMMMM sub-heading") << "MMMMM---------------FOR THE TOPPING-----" << false << "FOR THE TOPPING";
        QTest::newRow("MMMMM with text") << "MMMMMore words" << false << "";
        QTest::newRow("prose") << "  Mix well." << false << "";
    }
    // Both functions are asked about every line, so a row also shows that an end line has no
    // heading text and that a heading is not an end line.
    void lineKinds() {
        QFETCH(QString, line);
        QFETCH(bool, end);
        QFETCH(QString, subHeading);
        QCOMPARE(clsMealMaster::IsEndLine(line), end);
        QCOMPARE(clsMealMaster::SubHeadingText(line), subHeading);
    }

    // A label counts only at the start of the line, after any blanks and in any case; "The Title:"
    // further in is ordinary text. Servings and yield keep the number alone, so "6 servings" gives
    // "6", and a title of 70 characters comes back cut to 60.
    void headers_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("value");
        using H = clsMealMaster::Header;
        QTest::newRow("title") << "      Title: Beef Stew" << int(H::Title) << "Beef Stew";
        QTest::newRow("title any case") << "TITLE:chili" << int(H::Title) << "chili";
        QTest::newRow("title 60") << "Title: " + QString(70, QLatin1Char('x')) << int(H::Title) << QString(60, QLatin1Char('x'));
        QTest::newRow("servings word") << "   Servings: 6 servings" << int(H::Servings) << "6";
        QTest::newRow("yield 100") << "      Yield: 100 cookies" << int(H::Yield) << "100";
        QTest::newRow("categories") << " Categories: Soups, Beef" << int(H::Categories) << "Soups, Beef";
        QTest::newRow("label inside") << "  The Title: is not at the start" << int(H::None) << "";
    }
    void headers() {
        QFETCH(QString, line);
        QFETCH(int, header);
        QFETCH(QString, value);
        QString got;
        QCOMPARE(int(clsMealMaster::HeaderOf(line, &got)), header);
        // For a line without a header the expected kind is 0 and the text is left unchecked: what
        // HeaderOf() puts into got then is not part of the rule tested here.
        if (header) QCOMPARE(got, value);
    }

    // The texts are seven characters wide, like the quantity field at the start of an ingredient
    // line. "Combine" has exactly that width, so it shows that prose starting at the first column
    // is not taken for a quantity, and the row of blanks shows that an empty field is none either.
    void quantities_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quantity");
        QTest::newRow("whole") << "      2" << true;
        QTest::newRow("decimal") << "    1.5" << true;
        QTest::newRow("fraction") << "    1/2" << true;
        QTest::newRow("mixed") << "  1 1/2" << true;
        QTest::newRow("range") << "    2-3" << true;
        QTest::newRow("word") << "Combine" << false;
        QTest::newRow("blank") << "       " << false;
    }
    void quantities() {
        QFETCH(QString, text);
        QFETCH(bool, quantity);
        QCOMPARE(clsMealMaster::IsQuantity(text), quantity);
    }

    // One body line, before any instruction (or after one): the ingredient it gives, or the
    // instruction text it becomes.
    void ingredientLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("afterInstruction");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("instructions");
        // Stored fields have the form quantity%%unit%%text, with the quantity keeping its
        // seven-character width: "1/2" is stored as four blanks and "1/2".
        QTest::newRow("1/2 with unit") << ing("1/2", "ts", "Salt") << false << "    1/2%%ts%%Salt" << "";
        // A quantity without a unit is stored with the unit "ea". The row for "unit without
        // quantity" below shows the counterpart, a quantity of 1 filled in, and a line with
        // neither keeps both parts empty, as in "%%%%Salt and pepper".
        QTest::newRow("1/2 without unit") << ing("1/2", "", "Lemon") << false << "    1/2%%ea%%Lemon" << "";
        QTest::newRow("1 1/2 with unit") << ing("1 1/2", "c", "Sugar") << false << "  1 1/2%%c%%Sugar" << "";
        QTest::newRow("1 1/2 without unit") << ing("1 1/2", "", "Limes") << false << "  1 1/2%%ea%%Limes" << "";
        QTest::newRow("range") << ing("2-3", "lg", "Eggs") << false << "    2-3%%lg%%Eggs" << "";
        QTest::newRow("unit without quantity") << ing("", "pn", "Nutmeg") << false << "      1%%pn%%Nutmeg" << "";
        QTest::newRow("text at column 12 only") << ing("", "", "Salt and pepper") << false << "%%%%Salt and pepper" << "";
        // The line is filled with blanks to 79 characters, far past where a right column would
        // start. It must still give one ingredient, with no trailing blanks in its text.
        QTest::newRow("blank second column") << ing("2", "c", "Rice").leftJustified(79, QLatin1Char(' ')) << false
                                             << "      2%%c%%Rice" << "";
        QTest::newRow("prose") << QStringLiteral("Combine all of it.") << false << "" << "Combine all of it.";
        // The text begins one column further right than an ingredient's would, behind twelve
        // blanks and not eleven. That alone makes it directions, and its indentation is kept.
        QTest::newRow("indented prose") << QStringLiteral("            Stir well.") << false << "" << "            Stir well.";
        // A leading "-" goes on with the ingredient above. Here there is none, so the line becomes
        // directions and keeps both its dash and its indentation.
        QTest::newRow("lone continuation") << ing("", "", "-finely chopped") << false << ""
                                           << "           -finely chopped";
        // Once a line of directions has been read, a line that looks like an ingredient stays
        // directions. It is kept as written, with its columns, and joined to the line before it by
        // CR LF.
        QTest::newRow("after an instruction") << ing("1", "c", "Milk") << true << "" << "First.\r\n      1 c  Milk";
    }
    void ingredientLines() {
        QFETCH(QString, line);
        QFETCH(bool, afterInstruction);
        QFETCH(QString, ingredient);
        QFETCH(QString, instructions);
        TestEnv env;
        useFolder(env);
        QStringList body;
        if (afterInstruction) body << QStringLiteral("First.");
        body << line;
        const QString path = mm::write(env.folder(), QStringLiteral("l.mmf"), mm::recipe(QStringLiteral("Line"), body));
        // The result of run() is not checked here, because the two field comparisons below fail
        // anyway if the recipe was not stored.
        Import im(path);
        im.run();
        // Prose rows expect an empty ingredient. An unset field reads as an empty string through
        // toString(), so the same comparison serves both kinds of row.
        QCOMPARE(fixture::recipeField("Line", "Ingredient1").toString(), ingredient);
        QCOMPARE(field("Line", "Instructions"), instructions);
    }

    // Files as real writers leave them: the rows each leaves in Recipie and the problems it lists.
    void filesAsWritten_data() {
        // Each row gives a whole file, the rows expected in the form of row(), and the problems as
        // "title: text". An empty problem list matters as much as the rows: it says that the
        // layout was understood without doubt and not merely guessed right.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("problems");
        const QString notSplit = QStringLiteral(
            "This ingredient line could not be split into its two columns and was kept whole as one ingredient: \"%1\".");

        // Meal-Master's own layout, the left text running into columns 39 and 40.
        QTest::newRow("left text to column 40")
            << mm::recipe(QStringLiteral("Tomato Sauce"),
                          {two(ing("4", "", "Plum tomatoes, peeled, seeded"), ing("1", "ts", "Salt")),
                           two(ing("", "", "-and chopped"), ing("1/2", "ts", "Black pepper")),
                           two(ing("2", "tb", "Olive oil, extra-virgin, cold"), ing("", "", "Freshly ground nutmeg")),
                           two(ing("1", "c", "Onions, peeled and chopped"), ing("", "", "-to taste")), QString(),
                           QStringLiteral("Simmer.")})
            << row("Tomato Sauce",
                   {"      4%%ea%%Plum tomatoes, peeled, seeded and chopped", "      2%%tb%%Olive oil, extra-virgin, cold",
                    "      1%%c%%Onions, peeled and chopped", "      1%%ts%%Salt", "    1/2%%ts%%Black pepper",
                    "%%%%Freshly ground nutmeg to taste"},
                   {"Simmer."})
            << QStringList();
        // Another writer's layout: the right column's quantity from column 47, behind a long left text.
        QTest::newRow("right column at 47")
            << mm::recipe(QStringLiteral("Salsa"),
                          {twoAt(46, ing("2", "c", "Tomatoes, peeled, seeded & chopped"), ing("1", "ts", "Salt")),
                           twoAt(46, ing("1", "lg", "Onion, chopped"), ing("2", "", "Garlic cloves, minced")),
                           ing("", "", "Freshly ground black pepper"), QString(), QStringLiteral("Stir.")})
            << row("Salsa",
                   {"      2%%c%%Tomatoes, peeled, seeded & chopped", "      1%%lg%%Onion, chopped",
                    "%%%%Freshly ground black pepper", "      1%%ts%%Salt", "      2%%ea%%Garlic cloves, minced"},
                   {"Stir."})
            << QStringList();
        // One line out of the recipe's layout: kept whole and listed.
        QTest::newRow("line out of layout")
            << mm::recipe(QStringLiteral("Rice Pilaf"),
                          {two(ing("1", "c", "Rice"), ing("2", "c", "Water")),
                           two(ing("1", "ts", "Butter"), ing("1/2", "ts", "Salt")),
                           twoAt(46, ing("2", "c", "Tomatoes, peeled, seeded & chopped"), ing("1", "ts", "Paprika")),
                           QString(), QStringLiteral("Boil.")})
            << row("Rice Pilaf",
                   {"      1%%c%%Rice", "      1%%ts%%Butter", "      2%%c%%Water", "    1/2%%ts%%Salt",
                    "      2%%c%%Tomatoes, peeled, seeded & chopped       1 ts Paprika"},
                   {"Boil."})
            << QStringList{"Rice Pilaf: " + notSplit.arg("2 c  Tomatoes, peeled, seeded & chopped       1 ts Paprika")};
        // No line shows the layout; the right text stands where Meal-Master's would, but the left
        // text fills columns 39-40: kept whole and listed.
        QTest::newRow("no layout to go by")
            << mm::recipe(QStringLiteral("Garnish"),
                          {two(ing("1", "c", "Plum tomatoes, peeled, seeded"), ing("", "", "Freshly ground nutmeg")),
                           ing("1", "lb", "Pasta"), QString(), QStringLiteral("Serve.")})
            << row("Garnish",
                   {"      1%%c%%Plum tomatoes, peeled, seeded            Freshly ground nutmeg", "      1%%lb%%Pasta"},
                   {"Serve."})
            << QStringList{"Garnish: " + notSplit.arg("1 c  Plum tomatoes, peeled, seeded            Freshly ground nutmeg")};
        // A long one-column text in a two-column recipe is one ingredient, and no doubt.
        QTest::newRow("long text in a two-column recipe")
            << mm::recipe(QStringLiteral("Stir Fry"),
                          {two(ing("1", "c", "Rice"), ing("2", "c", "Water")),
                           ing("2", "lb", "Boneless skinless chicken breasts, cut in strips"), QString(),
                           QStringLiteral("Fry.")})
            << row("Stir Fry",
                   {"      1%%c%%Rice", "      2%%c%%Water", "      2%%lb%%Boneless skinless chicken breasts, cut in strips"},
                   {"Fry."})
            << QStringList();
        // Shows all four mixes of quantity and unit in one recipe. A bare text such as "Mary
        // Jones" is still an ingredient when it stands at the text column above the directions,
        // and it is stored with both parts before it empty.
        QTest::newRow("lines without quantity or unit")
            << mm::recipe(QStringLiteral("Carbonara"),
                          {ing("1", "lb", "Pasta"), ing("", "", "Freshly ground black pepper"), ing("", "pn", "Nutmeg"),
                           ing("2", "", "Eggs"), ing("", "", "Mary Jones"), QString(), QStringLiteral("Toss.")})
            << row("Carbonara",
                   {"      1%%lb%%Pasta", "%%%%Freshly ground black pepper", "      1%%pn%%Nutmeg", "      2%%ea%%Eggs",
                    "%%%%Mary Jones"},
                   {"Toss."})
            << QStringList();
        // A heading among the ingredients takes up an ingredient field with empty quantity and
        // unit, in dashes or after MMMMM alike. Once directions have begun the same kind of line
        // becomes a line of the directions, so "TO SERVE" stands between "Bake." and the line
        // after it, without its dashes.
        QTest::newRow("section headings")
            << mm::recipe(QStringLiteral("Layer Cake"),
                          {QStringLiteral("-----------------------Dry Ingredients-----------------------"),
                           ing("2", "c", "Flour"), ing("1", "ts", "Baking soda"),
                           QStringLiteral("MMMMM--------------------------FROSTING---------------------------"),
                           ing("1", "c", "Icing sugar"), QString(), QStringLiteral("Bake."),
                           QStringLiteral("MMMMM-----TO SERVE-----"), QStringLiteral("Dust with sugar.")})
            << row("Layer Cake",
                   {"%%%%Dry Ingredients", "      2%%c%%Flour", "      1%%ts%%Baking soda", "%%%%FROSTING",
                    "      1%%c%%Icing sugar"},
                   {"Bake.", "TO SERVE", "Dust with sugar."})
            << QStringList();
        // Bytes real archives carry: Meal-Master's paragraph mark ends a line of the directions
        // where it stands; a stray control byte is dropped wherever it is.
        QTest::newRow("paragraph marks and stray bytes")
            << mm::recipe(QStringLiteral("APPLE") + QChar(0x01) + QStringLiteral(" PIE"),
                          {ing("2", "c", QStringLiteral("Flo") + QChar(0) + QStringLiteral("ur")), ing("1", "ts", "Cinnamon"),
                           QString(), QStringLiteral("Peel the apples.") + QChar(0x14),
                           QStringLiteral("Mix with") + QChar(0x14) + QStringLiteral("the flour."), QString(QChar(0x14)),
                           QStringLiteral("Bake") + QChar(0x7f) + QStringLiteral(" well.")})
            << row("Apple Pie", {"      2%%c%%Flour", "      1%%ts%%Cinnamon"},
                   {"Peel the apples.", "Mix with", "the flour.", "", "Bake well."})
            << QStringList();
        // A heading is never continued: the line goes on with the ingredient above the heading,
        // or stands alone when there is none.
        QTest::newRow("continuation after a heading")
            << mm::recipe(QStringLiteral("Lemon Meringue"),
                          {ing("2.5", "g", "butter; molten"), QStringLiteral("-----meringue-----"), ing("", "", "-and stirred"),
                           ing("3", "", "egg whites"), QString(), QStringLiteral("Whip.")})
            << row("Lemon Meringue", {"    2.5%%g%%butter; molten and stirred", "%%%%meringue", "      3%%ea%%egg whites"},
                   {"Whip."})
            << QStringList();
        // With no ingredient above the heading the continuation has nothing to join. It becomes an
        // entry of its own without its dash, "%%%%whipped", instead of being glued to the heading
        // as "TOPPING whipped".
        QTest::newRow("continuation after the first heading")
            << mm::recipe(QStringLiteral("Topping"),
                          {QStringLiteral("-----TOPPING-----"), ing("", "", "-whipped"), ing("1", "c", "Cream"), QString(),
                           QStringLiteral("Spread.")})
            << row("Topping", {"%%%%TOPPING", "%%%%whipped", "      1%%c%%Cream"}, {"Spread."})
            << QStringList();

        // The number put in for %1 counts lines moved to the directions, headings included, and
        // not only true ingredients.
        const QString further = QStringLiteral(
            "This Recipe Contains more than 18 Ingredients: %1 further lines were put in its directions after "
            "\"Further ingredients:\".");
        {
            // Ten two-column rows give twenty entries, read down the left column first. Left 1 to
            // 10 and Right 1 to 8 fill the eighteen fields; Right 9, Right 10, the heading and
            // Cherry remain, which is the 4 in the expected problem.
            QStringList body, stored;
            for (int i = 1; i <= 10; ++i) {
                const QString n = QString::number(i);
                body << two(ing(n, "c", "Left " + n), ing(n, "t", "Right " + n));
                stored << n.rightJustified(7, QLatin1Char(' ')) + "%%c%%Left " + n;
            }
            // Only the first eight of the right column reach a field. The other two appear below
            // in the directions in the columns of the file and not in the %% form. The empty line
            // after Cherry parts the moved lines from the recipe's own directions.
            for (int i = 1; i <= 8; ++i)
                stored << QString::number(i).rightJustified(7, QLatin1Char(' ')) + "%%t%%Right " + QString::number(i);
            body << QStringLiteral("-----TOPPING-----") << ing("1", "", "Cherry") << QString() << QStringLiteral("Stack.");
            QTest::newRow("more lines than fields")
                << mm::recipe(QStringLiteral("Stack"), body)
                << row("Stack", stored,
                       {"Further ingredients:", "      9 t  Right 9", "     10 t  Right 10", "TOPPING", "      1    Cherry",
                        "", "Stack."})
                << QStringList{"Stack: " + further.arg(4)};
        }
        {
            // Of 5,000 one-column lines the first 18 are stored and 5,000 - 18 = 4,982 go to the
            // directions. This recipe has no directions of its own, so no empty line follows the
            // moved ones. None is dropped, however many there are.
            QStringList body, stored, directions{"Further ingredients:"};
            for (int i = 1; i <= 5000; ++i) {
                const QString line = ing("1", "c", QStringLiteral("Item %1").arg(i));
                body << line;
                if (i <= 18)
                    stored << QStringLiteral("      1%%c%%Item %1").arg(i);
                else
                    directions << line;
            }
            QTest::newRow("5,000 lines") << mm::recipe(QStringLiteral("Long List"), body)
                                         << row("Long List", stored, directions)
                                         << QStringList{"Long List: " + further.arg(4982)};
        }
        // The second recipe stops in the middle of a word with no end line. It is listed and not
        // stored, since nobody can tell how much of it is gone, and the whole recipe before it is
        // kept.
        QTest::newRow("file ends inside a recipe")
            << mm::recipe(QStringLiteral("Whole"), {ing("1", "c", "Milk"), QStringLiteral("Stir.")}) +
                   QStringLiteral("      Title: Cut Short\n   Servings: 2\n\n") + ing("1", "c", "Mil")
            << row("Whole", {"      1%%c%%Milk"}, {"Stir."})
            << QStringList{"Cut Short: The file ends before the recipe \"Cut Short\" is complete; not imported."};
        // This text has exactly 60 characters. The expected problem carries the shortened title
        // twice, as the recipe it belongs to and as the text that was stored, so a user can find
        // the recipe under either.
        const QString cut = QStringLiteral("Grandmother's Old-fashioned Slow-cooked Beef And Barley Soup");
        QTest::newRow("title longer than a title holds")
            << mm::recipe(QStringLiteral("GRANDMOTHER'S OLD-FASHIONED SLOW-COOKED BEEF AND BARLEY SOUP WITH WINTER VEGETABLES"),
                          {ing("1", "lb", "Beef"), QStringLiteral("Simmer.")})
            << row(cut, {"      1%%lb%%Beef"}, {"Simmer."})
            << QStringList{cut + ": The title is longer than the 60 characters a recipe title holds; it was stored as \"" +
                           cut + "\"."};
    }
    void filesAsWritten() {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, problems);
        TestEnv env;
        useFolder(env);
        // One temporary Import holds both reader and sink for the rest of the test, so
        // im.sink.problems below is what a user's window would have been given, compared with text
        // made by ImportProblemCode::Text().
        Import im(mm::write(env.folder(), QStringLiteral("file.mmf"), file));
        QVERIFY(im.run());
        QCOMPARE(storedRows(env.cn()), rows);
        QStringList listed;
        // The title goes before the text because the rows expect both: a right message filed under
        // the wrong recipe would otherwise pass.
        for (const ImportProblem& p : im.sink.problems) listed << p.title + QStringLiteral(": ") + ImportProblemCode::Text(p);
        QCOMPARE(listed, problems);
    }

    // Two-column blocks are stored in the order they were written: down the left column, then
    // down the right; continuations go on with the entry before them in that order.
    void columnOrder_data() {
        // The body is given as written lines and the result as ingredient fields in stored order.
        // Each entry is numbered by its place in the expected order, so a mix-up shows at once as
        // numbers out of sequence.
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QStringList>("stored");
        auto item = [](int n) { return QStringLiteral("Item %1").arg(n); };
        // line(3) gives "      3%%c%%Item 3": the quantity is the item's number, right-aligned in
        // seven characters, as the import stores it. cell(3) makes the matching part of the file
        // line.
        auto line = [](int n, const char* unit = "c") {
            return QString::number(n).rightJustified(7, QLatin1Char(' ')) + "%%" + unit + "%%Item " + QString::number(n);
        };
        auto cell = [&](int n, const char* unit = "c") { return ing(QString::number(n), unit, item(n)); };

        // Read across, the file shows 1, 5, 2, 6, 3, 7, 4, 8. The expected order is 1 to 8,
        // because the whole left column comes before the right one.
        QTest::newRow("four rows, eight items")
            << QStringList{two(cell(1), cell(5)), two(cell(2), cell(6)), two(cell(3), cell(7)), two(cell(4), cell(8))}
            << QStringList{line(1), line(2), line(3), line(4), line(5), line(6), line(7), line(8)};
        // The last line has only a left part. It still belongs to the left column, so Item 3 comes
        // before Items 4 and 5, although it is written below them.
        QTest::newRow("odd count: the left column one longer")
            << QStringList{two(cell(1), cell(4)), two(cell(2), cell(5)), cell(3)}
            << QStringList{line(1), line(2), line(3), line(4), line(5)};
        // The wrapped last line of the left column goes on at the top of the right column.
        QTest::newRow("continuation at the top of the right column")
            << QStringList{two(ing("1/2", "c", "All-purpose flour"), ing("", "", "- or dry white wine")),
                           two(ing("1", "lb", "Veal scallopini"), ing("1/2", "c", "Chicken broth")),
                           two(ing("4-5", "tb", "Sweet Marsala wine"), ing("", "", "Salt and pepper"))}
            << QStringList{"    1/2%%c%%All-purpose flour", "      1%%lb%%Veal scallopini",
                           "    4-5%%tb%%Sweet Marsala wine or dry white wine", "    1/2%%c%%Chicken broth",
                           "%%%%Salt and pepper"};
        // "-sifted twice" stands on the same line as Milk but below Flour, and so it joins Flour.
        // Joining the entry read just before it across the line would wrongly give Sugar.
        QTest::newRow("continuation in the left column")
            << QStringList{two(ing("2", "c", "Flour"), ing("1", "c", "Sugar")),
                           two(ing("", "", "-sifted twice"), ing("1", "c", "Milk")),
                           two(ing("2", "", "Eggs"), ing("1", "ts", "Vanilla"))}
            << QStringList{"      2%%c%%Flour sifted twice", "      2%%ea%%Eggs", "      1%%c%%Sugar", "      1%%c%%Milk",
                           "      1%%ts%%Vanilla"};
        // The continuation is the last cell of the right column and goes on with Item 3 above it,
        // not with Item 2 to its left.
        QTest::newRow("continuation inside the right column")
            << QStringList{two(cell(1), cell(3)), two(cell(2), ing("", "", "-chopped"))}
            << QStringList{line(1), line(2), line(3) + " chopped"};
        // A heading closes a block, and each block is put in order by itself: 1 to 4, SAUCE, 5 to
        // 9, TOPPING, 10 to 12. Ordering across headings would move right-hand entries of one
        // section under the next. In the last block "-and more" heads the right column and so
        // continues Item 11, the foot of the left one.
        QTest::newRow("two blocks with a heading between")
            << QStringList{two(cell(1), cell(3)), two(cell(2), cell(4)), QStringLiteral("-----------SAUCE-----------"),
                           two(cell(5), cell(8)), two(cell(6), cell(9)), cell(7),
                           QStringLiteral("MMMMM------TOPPING------"), two(cell(10), ing("", "", "-and more")),
                           two(cell(11), cell(12))}
            << QStringList{line(1), line(2), line(3), line(4), "%%%%SAUCE", line(5), line(6), line(7), line(8), line(9),
                           "%%%%TOPPING", line(10), line(11) + " and more", line(12)};
        // Without any right column the lines keep their order, and the continuation joins the line
        // directly above it.
        QTest::newRow("one column stays as written")
            << QStringList{cell(1), ing("", "", "-finely chopped"), cell(2), cell(3)}
            << QStringList{line(1) + " finely chopped", line(2), line(3)};
    }
    void columnOrder() {
        QFETCH(QStringList, body);
        QFETCH(QStringList, stored);
        TestEnv env;
        useFolder(env);
        // The empty line and "Mix." are added to every body, so each row also checks that the last
        // block is closed properly when the directions begin.
        Import im(mm::write(env.folder(), QStringLiteral("cols.mmf"),
                            mm::recipe(QStringLiteral("Columns"), body + QStringList{QString(), QStringLiteral("Mix.")})));
        QVERIFY(im.run());
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(storedRows(env.cn()), row("Columns", stored, {"Mix."}));
    }

    // Eighteen lines padded with blanks past column 44 are eighteen ingredients, not thirty-six.
    void paddedLinesCountOnce() {
        TestEnv env;
        useFolder(env);
        QStringList body;
        // Each line is filled to 79 characters. If the blank right half were counted as an entry,
        // 18 lines would make 36, and the recipe would go over its 18 fields.
        for (int i = 1; i <= 18; ++i) body << ing("1", "c", QStringLiteral("Item %1").arg(i)).leftJustified(79, QLatin1Char(' '));
        const QString path = mm::write(env.folder(), QStringLiteral("pad.mmf"), mm::recipe(QStringLiteral("Padded"), body));
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{});
        // The last field shows that all eighteen lines arrived, each in one field; the empty code
        // list above rules out that blank entries pushed some into the directions.
        QCOMPARE(field("Padded", "Ingredient18"), QStringLiteral("      1%%c%%Item 18"));
    }

    // Lines end at CR LF, LF or CR, also where a CR LF straddles a read; long lines are kept
    // whole up to the bound, and a line past it is cut and says so.
    void lineReader() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/lines.txt");
        // Ten bytes more than the bound, so the expected line is exactly MaxLineBytes long. The
        // ten extra bytes are dropped and do not turn up as a line of their own.
        const qsizetype over = RecipeFileLines::MaxLineBytes + 10;
        // One byte less than 1 MiB, so the CR is the last byte of the first 1,048,576 and its LF
        // the first byte after them. A reader that forgot the CR between two reads would report an
        // empty line here.
        QByteArray bytes(1024 * 1024 - 1, 'a');
        bytes += "\r\nsecond\rthird\n";
        bytes += QByteArray(70 * 1024, 'b') + "\r\n";
        bytes += QByteArray(over, 'c') + "\r\n";
        // Two encodings in one file: the byte E9 alone is not valid UTF-8 and is read as
        // Windows-1252, while C3 A9 is the same letter in UTF-8. The choice must therefore fall
        // line by line. The last line has no line end and has to be delivered all the same.
        bytes += "caf\xe9\r\ncaf\xc3\xa9";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        RecipeFileLines lines(path);
        QVERIFY(lines.open());
        QStringList got;
        QList<bool> cut;
        QString line;
        while (lines.next(line)) {
            got << line;
            cut << lines.lineCut();
        }
        // The seven lines are the a's, "second", "third", the b's, the shortened c's and the two
        // encoded words. An eighth would mean that a CR LF was counted twice or that the rest of
        // the long line came back.
        QCOMPARE(got.size(), 7);
        QCOMPARE(got.at(0), QString(1024 * 1024 - 1, QLatin1Char('a')));
        QCOMPARE(got.at(1), QStringLiteral("second"));
        QCOMPARE(got.at(2), QStringLiteral("third"));
        QCOMPARE(got.at(3), QString(70 * 1024, QLatin1Char('b')));
        QCOMPARE(got.at(4), QString(RecipeFileLines::MaxLineBytes, QLatin1Char('c')));
        QCOMPARE(got.at(5), QStringLiteral("café"));  // Windows-1252
        QCOMPARE(got.at(6), QStringLiteral("café"));  // UTF-8
        // Only the fifth line is marked. The flag belongs to the line just read, so it has to go
        // back to false for the lines after the one that was cut.
        QCOMPARE(cut, (QList<bool>{false, false, false, false, true, false, false}));
    }

    // The old end-of-file mark ends the file wherever it stands: after a line end, in place of
    // one, inside a line, or just past a read's chunk; nothing after it is read.
    void lineReaderEndOfFileMark_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // The mark stands where a further line would begin. It must not be delivered as a line of
        // its own, not even as an empty one.
        QTest::newRow("after the last line end") << QByteArray("ab\r\ncd\r\n\x1a") << QStringList{"ab", "cd"};
        QTest::newRow("in place of the last line end") << QByteArray("ab\r\ncd\x1a") << QStringList{"ab", "cd"};
        // The CR has already ended "ab" when the mark comes, so the LF behind the mark is past the
        // end of the file and must not be waited for as the other half of a CR LF.
        QTest::newRow("after a lone CR") << QByteArray("ab\r\x1a\ncd") << QStringList{"ab"};
        // The literal is split after the mark because a hex escape takes in all hex digits that
        // follow: "\x1aef" in one piece would be read as a single character too large for a byte.
        QTest::newRow("inside a line") << QByteArray("ab\r\ncd\x1a" "ef\r\ngh\r\n") << QStringList{"ab", "cd"};
        QTest::newRow("first byte") << QByteArray("\x1a\r\nab\r\n") << QStringList{};
        // One mark and 127 more make 128 bytes, all of them marks. The first one ends the file,
        // and the others add no lines.
        QTest::newRow("a sector's padding after it")
            << QByteArray("ab\r\n\x1a") + QByteArray(127, '\x1a') << QStringList{"ab"};
        // After exactly 1,048,576 bytes the mark is the first byte of what follows. The line
        // collected up to there is still delivered whole, and the ten b's behind the mark are not
        // read.
        QTest::newRow("after a chunk's worth")
            << QByteArray(1024 * 1024, 'a') + "\x1a" + QByteArray(10, 'b')
            << QStringList{QString(1024 * 1024, QLatin1Char('a'))};
    }
    void lineReaderEndOfFileMark() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/marked.txt");
        testsupport::writeFile(path, bytes);
        RecipeFileLines reader(path);
        QVERIFY(reader.open());
        QStringList got;
        QString line;
        while (reader.next(line)) got << line;
        QCOMPARE(got, lines);
        // A caller may ask again after the end. The reader must not go on with bytes that were
        // already read in behind the mark.
        QVERIFY(!reader.next(line));  // and stays ended
    }

    // A long line inside a recipe is stored whole; one past what any recipe holds lists the
    // recipe as too large rather than storing it cut, and the next recipe still arrives.
    void longLines_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("stored");
        // 64 * 1024 + 1 is 65,537 characters, one more than a 16-bit length can count to.
        QTest::newRow("just past 64 KiB") << qsizetype(64 * 1024 + 1) << true;
        QTest::newRow("5 MB") << qsizetype(5 * 1000 * 1000) << true;
        // The length is in characters, and each "é" takes two bytes in UTF-8, so this text is over
        // the bound in bytes by more than the one character it adds.
        QTest::newRow("past the line bound") << qsizetype(RecipeFileLines::MaxLineBytes + 1) << false;
    }
    void longLines() {
        QFETCH(qsizetype, length);
        QFETCH(bool, stored);
        TestEnv env;
        useFolder(env);
        // Words with a blank every 10 characters and an "é" (two bytes) now and then.
        QString text;
        // Reserves the final length up front; the loop then appends the word until the text is at
        // least that long and truncate() takes it to the exact length.
        text.reserve(length);
        const QString word = QStringLiteral("Stir géntly");
        while (text.size() < length) text += word;
        text.truncate(length);
        // Ending on a blank would make the result depend on whether blanks at a line's end are
        // kept. With a letter in the last place the stored text must match the written one
        // character for character.
        if (text.endsWith(QLatin1Char(' '))) text.back() = QLatin1Char('x');
        const QString path = mm::write(env.folder(), QStringLiteral("long.mmf"),
            mm::recipe(QStringLiteral("Long"), {ing("1", "c", "Rice"), QString(), QStringLiteral("Rinse."), text,
                                                QStringLiteral("Serve.")}) +
                mm::recipe(QStringLiteral("After"), {ing("1", "", "A")}));
        Import im(path);
        QVERIFY(im.run());
        // "After" is stored in either case. It stands behind the long recipe to show that the
        // reader finds the next title again after leaving a recipe out.
        QCOMPARE(recipes(), stored ? 2 : 1);
        QCOMPARE(field("After", "Ingredient1"), QStringLiteral("      1%%ea%%A"));
        if (stored) {
            QCOMPARE(im.codes(), QList<int>{});
            const QString directions = field("Long", "Instructions");
            // "Rinse." and "Serve." with two line ends make 16 characters, plus the long line. The
            // size is compared first, so a shortened text fails with two plain numbers.
            QCOMPARE(directions.size(), qsizetype(QStringLiteral("Rinse.\r\n\r\nServe.").size()) + length);
            QVERIFY(directions == QStringLiteral("Rinse.\r\n") + text + QStringLiteral("\r\nServe."));
        } else {
            QCOMPARE(im.codes(), QList<int>{ImportProblemCode::TooLarge});
            QCOMPARE(im.reader.ImportErrors().first().title, QStringLiteral("Long"));
        }
    }

    void twoColumnsWithContinuations() {
        TestEnv env;
        useFolder(env);
        // The seven cells are four on the left and three on the right. Two of them are
        // continuations, which leaves five ingredients: flour, salt and pepper, then baking powder
        // and milk.
        const QString path = mm::write(env.folder(), QStringLiteral("two.mmf"),
            mm::recipe(QStringLiteral("TWO COLUMNS"),
                       {two(ing("1", "c", "Flour, sifted"), ing("2", "t", "Baking powder")),
                        two(ing("", "", "-or cake flour"), ing("", "", "-double acting")),
                        two(ing("1/2", "", "Salt"), ing("1 1/2", "c", "Milk")),
                        ing("", "", "Pepper"),
                        QString(),
                        QStringLiteral("  Sift the dry things."),
                        QStringLiteral("  Add the milk.")}));
        Import im(path);
        QVERIFY(im.run());
        QCOMPARE(im.codes(), QList<int>{});
        const QString t = QStringLiteral("Two Columns");
        // Column order: the left column (Pepper the odd one at its foot), then the right.
        QCOMPARE(field(t, "Ingredient1"), QStringLiteral("      1%%c%%Flour, sifted or cake flour"));
        QCOMPARE(field(t, "Ingredient2"), QStringLiteral("    1/2%%ea%%Salt"));
        QCOMPARE(field(t, "Ingredient3"), QStringLiteral("%%%%Pepper"));
        // The dash of "-double acting" is dropped and one blank joins it to the entry above it in
        // its own column, not to the flour that stands beside it.
        QCOMPARE(field(t, "Ingredient4"), QStringLiteral("      2%%t%%Baking powder double acting"));
        QCOMPARE(field(t, "Ingredient5"), QStringLiteral("  1 1/2%%c%%Milk"));
        // NULL and not an empty string: fields past the last ingredient are left unset, and
        // storedRows() relies on this when it skips them.
        QVERIFY(fixture::recipeField(t, "Ingredient6").isNull());
        QCOMPARE(field(t, "Instructions"), QStringLiteral("  Sift the dry things.\r\n  Add the milk."));
        // This recipe is written without categories or servings of its own, so 4 and "Main dish"
        // come from the defaults of mm::recipe(). The fields below are ones a Meal-Master file has
        // no line for, with the values an imported recipe gets in them.
        QCOMPARE(field(t, "Servings"), QStringLiteral("4"));
        QCOMPARE(field(t, "Style"), QStringLiteral("Main dish"));
        QCOMPARE(field(t, "PrepTime"), QStringLiteral("Not Given"));
        QCOMPARE(field(t, "CookbookName"), QStringLiteral("General"));
        QCOMPARE(field(t, "TimesUsed"), QStringLiteral("0"));
        QCOMPARE(field(t, "ImageFile"), QString());
    }

    // A one-column line whose text runs past column 43 stays one ingredient.
    void longOneColumnText() {
        TestEnv env;
        useFolder(env);
        // The text has 48 characters and starts at column 12, so it runs to column 59, straight
        // through the place where a right column would begin. Splitting there would cut it in the
        // middle of a word.
        const QString text = QStringLiteral("Boneless skinless chicken breasts, cut in strips");
        const QString path = mm::write(env.folder(), QStringLiteral("long.mmf"),
                                       mm::recipe(QStringLiteral("Strips"), {ing("2", "lb", text)}));
        Import im(path);
        im.run();
        QCOMPARE(field("Strips", "Ingredient1"), QStringLiteral("      2%%lb%%") + text);
        QVERIFY(fixture::recipeField("Strips", "Ingredient2").isNull());
    }

    void subHeadingsKeepTheRest_data() {
        QTest::addColumn<QString>("subHeading");
        QTest::addColumn<QString>("end");
        // The end line is of the same kind as the heading, so the first five characters alone
        // cannot decide between them. The reader has to look at the whole line.
        QTest::newRow("dashes") << "------------------------------SAUCE-----------------------------" << "-----";
        QTest::newRow("MMMMM") << "MMMMM---------------------------SAUCE------------------------------" << "MMMMM";
    }
    void subHeadingsKeepTheRest() {
        QFETCH(QString, subHeading);
        QFETCH(QString, end);
        TestEnv env;
        useFolder(env);
        const QString path = mm::write(env.folder(), QStringLiteral("sub.mmf"),
            mm::recipe(QStringLiteral("Pasta"),
                       {ing("1", "lb", "Pasta"), subHeading, ing("2", "c", "Tomatoes"), QString(),
                        QStringLiteral("Cook the pasta.")},
                       QStringLiteral("Italian"), QStringLiteral("4"), end) +
                mm::recipe(QStringLiteral("Bread"), {ing("3", "c", "Flour"), QStringLiteral("Bake.")},
                           QStringLiteral("Breads"), QStringLiteral("1"), end));
        Import im(path);
        im.run();
        // Taking the heading for an end line would break the first recipe off after its first
        // ingredient. Tomatoes in Ingredient3 and the right directions show that it went on, and
        // Bread shows that the true end line was still noticed.
        QCOMPARE(recipes(), 2);
        QCOMPARE(field("Pasta", "Ingredient2"), QStringLiteral("%%%%SAUCE"));
        QCOMPARE(field("Pasta", "Ingredient3"), QStringLiteral("      2%%c%%Tomatoes"));
        QCOMPARE(field("Pasta", "Instructions"), QStringLiteral("Cook the pasta."));
        QCOMPARE(field("Bread", "Ingredient1"), QStringLiteral("      3%%c%%Flour"));
    }

    // Without an end marker the next header ends the recipe; without categories Style is empty.
    void missingEndAndCategories() {
        TestEnv env;
        useFolder(env);
        // An empty category list and an empty end leave both lines out of the file. "First"
        // therefore ends only where the "Title:" line of "Second" begins, and that line must open
        // the next recipe instead of becoming directions of the one before it.
        const QString text = mm::recipe(QStringLiteral("First"), {ing("1", "", "Egg"), QStringLiteral("Boil.")},
                                        QString(), QStringLiteral("2"), QString()) +
                             QStringLiteral("\n      Title: Second\n   Servings: 3\n\n") + ing("2", "", "Apples") +
                             QStringLiteral("\nPeel.\n-----\n");
        const QString path = mm::write(env.folder(), QStringLiteral("noend.mmf"), text);
        Import im(path);
        im.run();
        // Neither the missing end line nor the missing categories is a problem worth listing, as
        // long as another recipe follows. A file that simply stops is treated differently, see
        // headerWithoutServingsAndEndOfFile().
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(recipes(), 2);
        QCOMPARE(field("First", "Instructions"), QStringLiteral("Boil."));
        QCOMPARE(field("First", "Style"), QString());
        QCOMPARE(field("Second", "Ingredient1"), QStringLiteral("      2%%ea%%Apples"));
        QCOMPARE(field("Second", "Instructions"), QStringLiteral("Peel."));
    }

    // A file's categories are stored as New Recipie stores the same list, and its title and
    // cookbook are found as they are stored: a second import adds no recipe and no cookbook.
    void namesAsStored_data() {
        QTest::addColumn<QString>("categories");  // the file's Categories line
        QTest::addColumn<QString>("cookbook");    // the cookbook the import is given
        QTest::addColumn<QString>("style");       // the Style stored
        const QString nbsp(QChar(0x00A0));
        // Each category is trimmed and a trailing empty one is dropped, which gives "Dinner,
        // breakfast". The cookbook arrives with blanks around it and must still be found as
        // "Family".
        QTest::newRow("blanks around the categories") << "Dinner ,  breakfast ," << " Family " << "Dinner, breakfast";
        QTest::newRow("no-break spaces and empty pieces")
            << "Dinner" + nbsp + ", ," + nbsp + "breakfast" << "Family\t" << "Dinner, breakfast";
        // A list with nothing to tidy keeps its spacing: no blank is put in after the comma.
        // Cookbooks here and in the next row differ from the stored name only in case.
        QTest::newRow("as written") << "Dinner,breakfast" << "FAMILY" << "Dinner,breakfast";
        QTest::newRow("Meal-Master's own spacing") << "Main dish, Beef" << "family" << "Main dish, Beef";
        // Only a separator and blanks, so no category is left and Style stays empty instead of
        // holding a lone comma.
        QTest::newRow("blanks alone") << " , " << "Family" << "";
    }
    void namesAsStored() {
        QFETCH(QString, categories);
        QFETCH(QString, cookbook);
        QFETCH(QString, style);
        TestEnv env;
        useFolder(env);
        // The cookbook exists before the import, so a name that was not matched would show up as a
        // second row. COLLATE BINARY in the check below compares byte for byte whatever the
        // column's own rule is, so a recipe stored under "FAMILY" or " Family " would not be
        // counted.
        env.exec("INSERT INTO CookBook (Name, Specialty) VALUES ('Family', 'None')");
        const QString path = mm::write(env.folder(), QStringLiteral("names.mmf"),
                                       mm::recipe(QStringLiteral("  Pancakes "), {ing("1", "c", "Flour"), QStringLiteral("Mix.")},
                                                  categories));
        Import im(path, cookbook);
        im.run();
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(field("Pancakes", "Style"), style);
        // One rule for a typed list and a read one.
        if (!style.isEmpty()) QCOMPARE(RecipeEntry::StyleText(categories, QString()), style);
        // The cookbook as it is stored, however the import was given it.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE CookbookName = 'Family' COLLATE BINARY"), 1);
        // A fresh reader with the same file and the same untidied cookbook name. It can only
        // report AlreadyExists if title and cookbook are tidied before they are looked up and not
        // merely before they are stored.
        Import again(path, cookbook);
        again.run();
        QCOMPARE(again.codes(), QList<int>{ImportProblemCode::AlreadyExists});
        QCOMPARE(recipes(), 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = 'Family'"), 1);
    }

    // One recipe, byte for byte different files, the same row.
    void encodingsAndLineEnds_data() {
        // Each row writes the same text with another line end and encoding, while the expected
        // fields are the same for all. A difference between rows therefore points at the reading
        // and not at the recipe.
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<bool>("windows1252");
        QTest::newRow("CR LF, UTF-8") << QByteArray("\r\n") << false;
        QTest::newRow("LF, UTF-8") << QByteArray("\n") << false;
        QTest::newRow("CR, UTF-8") << QByteArray("\r") << false;
        QTest::newRow("CR LF, Windows-1252") << QByteArray("\r\n") << true;
        QTest::newRow("CR, Windows-1252") << QByteArray("\r") << true;
    }
    void encodingsAndLineEnds() {
        QFETCH(QByteArray, eol);
        QFETCH(bool, windows1252);
        TestEnv env;
        useFolder(env);
        // The dash in "Chill – well." is byte 96 in Windows-1252 but a control code in Latin-1, so
        // it tells the two apart, which the accented letters alone would not. The title in
        // capitals also checks that accented letters are put into lower case.
        const QString path = mm::write(env.folder(), QStringLiteral("enc.mmf"),
            mm::recipe(QStringLiteral("CRÈME BRÛLÉE"), {ing("1", "c", "Crème fraîche"), QStringLiteral("Chill – well.")},
                       QStringLiteral("Desserts, Français")),
            eol, windows1252);
        Import im(path);
        im.run();
        const QString t = QStringLiteral("Crème Brûlée");
        QCOMPARE(field(t, "Ingredient1"), QStringLiteral("      1%%c%%Crème fraîche"));
        QCOMPARE(field(t, "Instructions"), QStringLiteral("Chill – well."));
        QCOMPARE(field(t, "Style"), QStringLiteral("Desserts, Français"));
    }

    void quotesTildeAndExisting() {
        TestEnv env;
        useFolder(env);
        // Stored before the import in ordinary case, while the file has the title in capitals. The
        // match has to be made on the title as it would be stored.
        fixture::addRecipe({QStringLiteral("Granny's Pie"), QStringLiteral("Pies"), QStringLiteral("Other")});
        const QString path = mm::write(env.folder(), QStringLiteral("q.mmf"),
            mm::recipe(QStringLiteral("GRANNY'S PIE"), {ing("1", "", "Crust"), QStringLiteral("Bake.")}) +
                mm::recipe(QStringLiteral("Joe's \"Best\" Chili"),
                           {ing("1", "lb", "Beans 'n' \"stuff\""), QStringLiteral("Step one.~Step two.")}));
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{ImportProblemCode::AlreadyExists});
        QCOMPARE(im.reader.ImportErrors().first().title, QStringLiteral("Granny's Pie"));
        // The seeded recipe and the chili. The recipe that was there already is listed and left
        // alone, and it does not keep the next one from being stored.
        QCOMPARE(recipes(), 2);
        // The quotation mark is the first character of its word, so the B after it is put into
        // lower case. Apostrophes and quotation marks must also come through the insert unchanged.
        const QString t = QStringLiteral("Joe's \"best\" Chili");
        QCOMPARE(field(t, "Ingredient1"), QStringLiteral("      1%%lb%%Beans 'n' \"stuff\""));
        // A "~" inside a line of directions is stored as a line break, CR LF, and the mark itself
        // goes.
        QCOMPARE(field(t, "Instructions"), QStringLiteral("Step one.\r\nStep two."));
        // One problem was listed, so the list is shown once at the end. progressAndFavorites() has
        // none to list and expects 0.
        QCOMPARE(im.sink.shown, 1);
        QVERIFY(im.sink.finished);
    }

    void twentyIngredients() {
        TestEnv env;
        useFolder(env);
        QStringList body;
        // Twenty one-column lines against eighteen fields: Items 19 and 20 have to go to the
        // directions, although the table has fields with those numbers.
        for (int i = 1; i <= 20; ++i) body << ing(QString::number(i), "g", QStringLiteral("Item %1").arg(i));
        body << QStringLiteral("Mix.");
        const QString path = mm::write(env.folder(), QStringLiteral("20.mmf"), mm::recipe(QStringLiteral("Many"), body));
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{ImportProblemCode::TooManyIngredients});
        QCOMPARE(im.sink.problems.size(), 1);
        // A notice tells the user about a recipe that was stored all the same, unlike FileEnded,
        // whose recipe is not stored.
        QVERIFY(ImportProblemCode::IsNotice(ImportProblemCode::TooManyIngredients));
        QCOMPARE(field("Many", "Ingredient18"), QStringLiteral("     18%%g%%Item 18"));
        // Directions begin with the two moved lines under their heading, then an empty line, then
        // the recipe's own text.
        QVERIFY(fixture::recipeField("Many", "Ingredient19").isNull());
        QCOMPARE(field("Many", "Instructions"),
                 QStringLiteral("Further ingredients:\r\n     19 g  Item 19\r\n     20 g  Item 20\r\n\r\nMix."));
    }

    void progressAndFavorites() {
        TestEnv env;
        useFolder(env);
        const QString path = mm::write(env.folder(), QStringLiteral("p.mmf"),
            mm::recipe(QStringLiteral("One"), {ing("1", "", "A")}) + mm::recipe(QStringLiteral("Two"), {ing("1", "", "B")}));
        Import im(path, QStringLiteral("Imported Book"));
        im.reader.MarkAsFavorites = true;
        im.run();
        // The maximum is the number of recipes in the file, so two recipes report 50% and 100%.
        // The percentage counts the recipe that is starting, which is why the last one already
        // shows 100%.
        QCOMPARE(im.sink.maximum, 2);
        QCOMPARE(im.sink.percents, (QStringList{"50%", "100%"}));
        QCOMPARE(im.sink.titles, (QStringList{"One", "Two"}));
        QCOMPARE(im.sink.shown, 0);
        QCOMPARE(field("Two", "Favorite"), QStringLiteral("1"));
        QCOMPARE(field("Two", "CookbookName"), QStringLiteral("Imported Book"));
        // The import makes a cookbook that does not exist yet, with 'None' as its specialty, and
        // makes it once although two recipes go into it.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ? AND Specialty = 'None'", {"Imported Book"}), 1);
        // A second import finds both and adds no second cookbook row.
        Import again(path, QStringLiteral("Imported Book"));
        again.run();
        QCOMPARE(again.codes(), (QList<int>{1, 1}));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM CookBook WHERE Name = ?", {"Imported Book"}), 1);
    }

    void limitedToChosenTitles() {
        TestEnv env;
        useFolder(env);
        QStringList many;
        // Nineteen ingredients are one more than the fields hold. Were the skipped recipe worked
        // through as well, it would list a problem, and the empty code list below would fail.
        for (int i = 0; i < 19; ++i) many << ing("1", "", QStringLiteral("X%1").arg(i));
        const QString path = mm::write(env.folder(), QStringLiteral("l.mmf"),
            mm::recipe(QStringLiteral("KEEP ME"), {ing("1", "", "A")}) + mm::recipe(QStringLiteral("skip me"), many) +
                QStringLiteral("  title: lower case\n   Servings: 1\n\n") + ing("1", "", "C") + QStringLiteral("\n-----\n"));
        clsMealMaster preview;
        preview.RecipeFilename = path;
        // The preview gives titles as the file has them, without changing their case.
        // LimitToTitles() is given the same strings, so the choice is made on the written form,
        // while the recipe is then stored as "Lower Case".
        QCOMPARE(preview.RecipeVariants(), (QStringList{"KEEP ME", "skip me", "lower case"}));
        QCOMPARE(preview.RecipeVariantList(), QStringLiteral("KEEP ME:::skip me:::lower case"));
        QCOMPARE(preview.FileRecipeCount(), 3);
        Import im(path);
        im.reader.LimitToTitles({QStringLiteral("KEEP ME"), QStringLiteral("lower case")});
        im.run();
        QCOMPARE(im.codes(), QList<int>{});  // the skipped recipe's 19 lines list nothing
        QCOMPARE(recipes(), 2);
        QVERIFY(fixture::recipeField("Lower Case", "ID").isValid());
    }

    // A title line holding Meal-Master's paragraph mark (or a stray byte) reads the same in the
    // preview and in the import: the title the preview lists and the user ticks is imported.
    void previewAndImportReadOneTitle_data() {
        QTest::addColumn<QByteArray>("titleLine");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("stored");
        // In directions this byte ends a line. In a header it must only be dropped: breaking the
        // line there would leave "Anch" as the title and turn the rest into body text.
        QTest::newRow("paragraph mark inside the title")
            << QByteArray("      Title: Anch\x14ovy Olive Dip") << "Anchovy Olive Dip" << "Anchovy Olive Dip";
        QTest::newRow("paragraph mark ending the title")
            << QByteArray("      Title: ANCHOVY OLIVE DIP\x14") << "ANCHOVY OLIVE DIP" << "Anchovy Olive Dip";
        // The byte stands inside the word "Title" itself. If it were removed only after the
        // headers had been looked for, this recipe would have no title line at all.
        QTest::newRow("paragraph mark in the label")
            << QByteArray("      Ti\x14tle: Anchovy Olive Dip") << "Anchovy Olive Dip" << "Anchovy Olive Dip";
        QTest::newRow("paragraph mark and a stray byte")
            << QByteArray("      Title: Anch\x14ovy\x01 Olive Dip") << "Anchovy Olive Dip" << "Anchovy Olive Dip";
        // The literal is split before the last "e", because that letter is a hex digit and would
        // otherwise be taken into the escape \xe9.
        QTest::newRow("paragraph mark in a Windows-1252 title")
            << QByteArray("      Title: Cr\xe8me\x14 Br\xfbl\xe9" "e") << "Crème Brûlée" << "Crème Brûlée";
    }
    void previewAndImportReadOneTitle() {
        QFETCH(QByteArray, titleLine);
        QFETCH(QString, listed);
        QFETCH(QString, stored);
        TestEnv env;
        useFolder(env);
        // The file is first made as text with "@" for the title, and the title line is then
        // exchanged as bytes. Going through a QString would encode the Windows-1252 letters as
        // UTF-8, and the row would no longer test what it names.
        QByteArray bytes = crlf(mm::recipe(QStringLiteral("@"), {ing("1", "c", "Olives"), QString(), QStringLiteral("Blend.")}) +
                                mm::recipe(QStringLiteral("Bread"), {ing("3", "c", "Flour")}));
        bytes.replace("      Title: @", titleLine);
        const QString path = env.folder() + "/dip.mmf";
        testsupport::writeFile(path, bytes);
        clsMealMaster preview;
        preview.RecipeFilename = path;
        QCOMPARE(preview.RecipeVariants(), (QStringList{listed, "Bread"}));
        QCOMPARE(preview.FileRecipeCount(), 2);
        // Only the first recipe ticked: it alone is stored, and nothing is listed.
        Import im(path);
        // Passes on exactly the string the preview gave, as a user's tick would. If preview and
        // import read the line differently, no recipe would match and nothing would be stored.
        im.reader.LimitToTitles({preview.RecipeVariants().first()});
        QVERIFY(im.run());
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(storedTitles(env.cn()), QStringList{stored});
        QCOMPARE(field(stored, "Ingredient1"), QStringLiteral("      1%%c%%Olives"));
        QCOMPARE(field(stored, "Instructions"), QStringLiteral("Blend."));
    }

    // The old end-of-file mark ends the file wherever it stands: a last recipe whose end line
    // runs into it is whole, and what follows it is never read.
    void endOfFileMark_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("listed");  // the preview's titles
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<int>>("problems");
        const QByteArray first = crlf(mm::recipe(QStringLiteral("Olive Dip"), {ing("1", "c", "Olives")}));
        // Builds "Bread" without an end line and puts the given ending behind it, so each row
        // decides for itself how the last recipe and the mark meet.
        auto last = [](const QString& end) {
            return crlf(mm::recipe(QStringLiteral("Bread"), {ing("3", "c", "Flour"), QString(), QStringLiteral("Bake.")},
                                   QStringLiteral("Breads"), QStringLiteral("4"), QString())) +
                   end.toUtf8();
        };
        const QStringList both{"Olive Dip", "Bread"};
        const QList<int> none;
        QTest::newRow("MMMMM, then the mark without a line end")
            << first + last("MMMMM\x1a") << both << both << none;
        QTest::newRow("dashes, then the mark without a line end")
            << first + last("-----\x1a") << both << both << none;
        QTest::newRow("the mark after the end line's line end")
            << first + last("MMMMM\r\n\x1a") << both << both << none;
        // One mark and 127 more fill 128 bytes. They must neither count as control bytes against
        // the file nor spoil the end line they follow.
        QTest::newRow("a sector's padding of marks")
            << first + last("MMMMM\x1a" + QString(127, QChar(0x1a))) << both << both << none;
        // Bytes behind the mark must not count when the file is judged to be text or not.
        // textAsAWhole() has a recipe followed by random bytes without the mark, and that file is
        // refused.
        QTest::newRow("binary bytes after the mark")
            << first + last("MMMMM\x1a") + testsupport::randomBytes(65, 4096) << both << both << none;
        // "Ghost" is a complete recipe behind the mark. It may appear neither in the preview nor
        // in the database.
        QTest::newRow("a recipe after the mark is not read")
            << first + last("MMMMM\x1a\r\n") + crlf(mm::recipe(QStringLiteral("Ghost"), {ing("1", "", "Egg")})) << both
            << both << none;
        // The mark cuts off the end line, so "Bread" is incomplete. The preview still lists it,
        // since its title was read, but the import reports FileEnded and stores only "Olive Dip".
        // This is the one row where the titles listed and stored differ.
        QTest::newRow("the mark inside the last directions line")
            << first + last("Bake\x1a well.\r\nMMMMM\r\n") << both << QStringList{"Olive Dip"}
            << QList<int>{ImportProblemCode::FileEnded};
    }
    void endOfFileMark() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, problems);
        TestEnv env;
        useFolder(env);
        const QString path = env.folder() + "/eof.mmf";
        testsupport::writeFile(path, bytes);
        clsMealMaster preview;
        preview.RecipeFilename = path;
        QCOMPARE(preview.RecipeVariants(), listed);
        // The count and the list of titles come from the same file and have to agree, because the
        // count is what the progress is measured against.
        QCOMPARE(preview.FileRecipeCount(), listed.size());
        Import im(path);
        QVERIFY(im.run());
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(im.codes(), problems);
        QCOMPARE(storedTitles(env.cn()), stored);
        if (stored.contains("Bread")) QCOMPARE(field("Bread", "Instructions"), QStringLiteral("Bake."));
    }

    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "The file \"bad.mmf\" holds no Meal-Master recipes; nothing was imported.";
        QTest::newRow("no titles") << QByteArray("Just some text\r\nand more\r\n")
                                   << "The file \"bad.mmf\" holds no Meal-Master recipes; nothing was imported.";
        // The length is given because the bytes hold a NUL, at which a plain C string would end:
        // two lines of 16 bytes and three control bytes make 35. The title and servings are in
        // order, so it is the control bytes that get the file refused.
        QTest::newRow("binary") << QByteArray("      Title: X\r\n   Servings: 1\r\n\0\1\2", 35)
                                << "The file \"bad.mmf\" is not a text file; nothing was imported.";
        // The sample also has a title and a servings line that a Meal-Master reader would accept.
        // The export line above them has to decide, or a foreign format would be read as recipes.
        QTest::newRow("MasterCook")
            << QByteArray("\r\n                     *  Exported from  MasterCook  *\r\n\r\n      Title: X\r\n   Servings: 1\r\n")
            << "The file \"bad.mmf\" is a MasterCook export, which cannot be imported as a Meal-Master file; nothing was "
               "imported.";
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestEnv env;
        useFolder(env);
        const QString path = env.folder() + "/bad.mmf";
        testsupport::writeFile(path, bytes);
        Import im(path);
        // A refused file gives false, one box and nothing else. The sink is never started, so no
        // progress appears for a file of which nothing can be read.
        QVERIFY(!im.run());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, message);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Recipe Import"));
        QVERIFY(!im.sink.started);
        QCOMPARE(recipes(), 0);
    }

    // A file is refused as no text only as a whole: stray control bytes here and there (a NUL
    // in the last of 2,000 recipes) cost nothing, paragraph marks are text, and the preview
    // agrees with the import.
    void textAsAWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stored");  // -1: refused as no text
        QString many;
        for (int n = 1; n <= 2000; ++n)
            many += mm::recipe(QStringLiteral("Recipe %1").arg(n),
                               {ing("1", "c", "Flour"), n == 2000 ? QStringLiteral("Mix") + QChar(0) + QStringLiteral(".")
                                                                   : QStringLiteral("Mix.")});
        // A single NUL among 2,000 recipes is far too little to call the file binary. All 2,000
        // are stored, the one with the NUL included.
        QTest::newRow("one NUL in the last of 2,000 recipes") << many.toUtf8() << 2000;
        QString strayInEach;
        for (int n = 1; n <= 50; ++n)
            strayInEach += mm::recipe(QStringLiteral("Dish %1").arg(n) + QChar(0x02), {ing("1", "c", "Rice")});
        // Fifty control bytes, one at the end of each title. They are spread over the whole file
        // and stay few against its text, and since they are dropped the titles are still told
        // apart by their numbers.
        QTest::newRow("a control byte in every recipe") << strayInEach.toUtf8() << 50;
        QStringList steps{ing("1", "c", "Rice"), QString()};
        for (int n = 1; n <= 40; ++n) steps << QStringLiteral("Step %1.").arg(n) + QChar(0x14);
        // Forty paragraph marks in a short recipe would be a large share if they counted as
        // control bytes. They are line ends of the directions and must not count.
        QTest::newRow("paragraph marks on every line") << mm::recipe(QStringLiteral("Steps"), steps).toUtf8() << 1;
        const QString one = mm::recipe(QStringLiteral("Pie"), {ing("1", "c", "Flour")});
        // The recipe is plain ASCII, so in UTF-16 every second byte is NUL. The size is doubled
        // because size() counts 16-bit units and the byte array needs bytes.
        QTest::newRow("UTF-16") << QByteArray(reinterpret_cast<const char*>(one.utf16()), one.size() * 2) << -1;
        QTest::newRow("a recipe, then binary bytes") << one.toUtf8() + testsupport::randomBytes(6001, 4096) << -1;
    }
    void textAsAWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stored);
        TestEnv env;
        useFolder(env);
        const QString path = env.folder() + "/t.mmf";
        testsupport::writeFile(path, bytes);
        Import im(path);
        QCOMPARE(im.run(), stored > 0);
        clsMealMaster preview;
        preview.RecipeFilename = path;
        if (stored < 0) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().first().text, QStringLiteral("The file \"t.mmf\" is not a text file; nothing was imported."));
            QCOMPARE(recipes(), 0);
            // A refused file offers no titles either, so a user cannot tick recipes in the preview
            // that the import would then refuse.
            QVERIFY(preview.RecipeVariants().isEmpty());
            return;
        }
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(recipes(), stored);
        QCOMPARE(preview.RecipeVariants().size(), stored);
    }

    void unopenableFile() {
        TestEnv env;
        useFolder(env);
        // The file is never written, so opening it fails. The message gives the whole path,
        // whereas the messages of badFiles() name only the file: here the place that was looked in
        // is what the user needs.
        const QString path = env.folder() + "/missing.mmf";
        Import im(path);
        QVERIFY(!im.run());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 QStringLiteral("The recipe file \"%1\" could not be opened; nothing was imported.").arg(path));
        QCOMPARE(recipes(), 0);
    }

    void headerWithoutServingsAndEndOfFile() {
        TestEnv env;
        useFolder(env);
        const QString text = QStringLiteral("      Title: No Servings\n Categories: X\n\n") + ing("1", "", "A") +
                             QStringLiteral("\n-----\n") +
                             mm::recipe(QStringLiteral("Cut Short"), {ing("2", "", "B"), QStringLiteral("Half of it")},
                                        QStringLiteral("Y"), QStringLiteral("2"), QString());
        const QString path = mm::write(env.folder(), QStringLiteral("eof.mmf"), text);
        Import im(path);
        // One recipe lacks its servings and the other its end, so neither can be stored. The
        // import ran to the end of the file, yet with nothing stored the result is false.
        QVERIFY(!im.run());  // nothing of the file was stored
        QCOMPARE(im.codes(), (QList<int>{ImportProblemCode::NoServings, ImportProblemCode::FileEnded}));
        QCOMPARE(ImportProblemCode::Text(im.reader.ImportErrors().at(1)),
                 QStringLiteral("The file ends before the recipe \"Cut Short\" is complete; not imported."));
        QVERIFY(!ImportProblemCode::IsNotice(ImportProblemCode::FileEnded));
        QCOMPARE(recipes(), 0);
    }

    void manyProblemsAreAllListed() {
        TestEnv env;
        useFolder(env);
        QString text;
        // The first "Same" is stored and each of the other 1,199 finds it there already. The
        // reader and the sink must both hold the full number, so the list is not shortened at some
        // round figure.
        for (int i = 0; i < 1200; ++i) text += mm::recipe(QStringLiteral("Same"), {ing("1", "", "A")});
        const QString path = mm::write(env.folder(), QStringLiteral("same.mmf"), text);
        Import im(path);
        im.run();
        QCOMPARE(recipes(), 1);
        QCOMPARE(im.reader.ImportErrorCount(), 1199);
        QCOMPARE(im.sink.problems.size(), 1199);
    }

    // A lost database: one report, nothing created, every recipe listed as not written.
    void lostDatabase_data() {
        QTest::addColumn<bool>("installDirKnown");
        QTest::addColumn<QString>("text");
        QTest::newRow("no InstallDir")
            << false
            << "Error: The Pantrova program folder is not known yet; start larderly once, then import again "
               "(Occurred in rezeptor [RecipeData.OpenDB])";
        // The folder is known but empty. The text of this message is not compared; the other
        // properties of the box are checked for both rows.
        QTest::newRow("no database") << true << "";
    }
    void lostDatabase() {
        QFETCH(bool, installDirKnown);
        QFETCH(QString, text);
        TestEnv env;
        QTemporaryDir empty;
        if (installDirKnown)
            SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("InstallDir"), empty.path());
        const QString path = mm::write(env.folder(), QStringLiteral("two.mmf"),
            mm::recipe(QStringLiteral("A"), {ing("1", "", "X")}) + mm::recipe(QStringLiteral("B"), {ing("1", "", "Y")}));
        // The current folder is moved to an empty one for the import, so a database created under
        // a bare file name would land there and be seen. It belongs to the whole process and is
        // put back before the first check, because a failing check leaves the function at once.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(empty.path());
        Import im(path);
        im.run();
        QDir::setCurrent(cwd);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Error"));
        QVERIFY(env.boxes().first().hasHelpButton());
        QCOMPARE(env.boxes().first().helpContext, 0);
        if (!text.isEmpty()) QCOMPARE(env.boxes().first().text, text);
        // Both recipes are listed although the database was missing from the start, while the box
        // count above shows that the user is told only once.
        QCOMPARE(im.codes(), (QList<int>{3, 3}));
        QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
        // A missing folder name joined with "/" and the file name would give this path at the root
        // of the disk, so a file there would show that an empty InstallDir had been used.
        QVERIFY(!QFile::exists(QStringLiteral("/Pantrova.mdb")));
    }

    void failingInsertLeavesTheRestWhole() {
        TestEnv env;
        useFolder(env);
        // RAISE(ABORT) undoes the one insert and leaves the surrounding transaction open with its
        // earlier rows. That is how a single recipe can fail between two good ones, and the reader
        // must then go on rather than undo the batch.
        env.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Recipie WHEN NEW.Title = 'Bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QString path = mm::write(env.folder(), QStringLiteral("f.mmf"),
            mm::recipe(QStringLiteral("Good"), {ing("1", "", "A")}) + mm::recipe(QStringLiteral("Bad"), {ing("1", "", "B")}) +
                mm::recipe(QStringLiteral("Fine"), {ing("1", "", "C")}));
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{ImportProblemCode::NotWritten});
        QCOMPARE(im.reader.ImportErrors().first().title, QStringLiteral("Bad"));
        QCOMPARE(recipes(), 2);
        QCOMPARE(field("Fine", "Ingredient1"), QStringLiteral("      1%%ea%%C"));
        QCOMPARE(field("Good", "Ingredient1"), QStringLiteral("      1%%ea%%A"));
    }

    // A full disk: the import stops, and one box names the first recipe that was not stored,
    // how many were stored and why the rest were not; the list names the stop once, after the
    // problems of the recipes before it, and nothing suggests a recipe was stored that was not.
    // Once there is room the same file imports to its end.
    void fullDiskStopsTheImport_data() {
        QTest::addColumn<int>("count");         // recipes in the file
        QTest::addColumn<bool>("broken");       // the file begins with a recipe that has no servings
        QTest::addColumn<int>("roomInPages");   // pages the database may grow by from the start; -1: room
        QTest::addColumn<QString>("fullAt");    // the recipe at whose start the disk fills
        QTest::addColumn<int>("stored");        // -1: as many as the room took
        QTest::newRow("full from the start") << 2000 << false << 0 << QString() << 0;
        // The database may grow by six pages, 24,576 bytes at a page size of 4,096. How many
        // recipes fit depends on SQLite, so the row gives -1 and the test works from the number it
        // finds.
        QTest::newRow("room for a few recipes") << 2000 << true << 6 << QString() << -1;
        // The disk fills at the start of the last recipe, and the 2,000 form one batch. Its commit
        // fails, so all of them are undone and none counts as stored, although almost all had been
        // inserted.
        QTest::newRow("full at the only batch's commit") << 2000 << true << -1 << "Recipe 2000" << 0;
        // The first batch is committed before the disk fills and has to stay. The row needs recipe
        // 5,500 to fall into the second batch, so it holds only while BatchRecipes is from 4,500
        // to 5,499; change the title along with the constant.
        QTest::newRow("full in the second batch")
            << clsMealMaster::BatchRecipes + 1000 << true << -1 << "Recipe 5500" << clsMealMaster::BatchRecipes;
    }
    void fullDiskStopsTheImport() {
        QFETCH(int, count);
        QFETCH(bool, broken);
        QFETCH(int, roomInPages);
        QFETCH(QString, fullAt);
        QFETCH(int, stored);
        TestEnv env;
        useFolder(env);
        // "Broken" has no servings and is listed before the disk matters. It gives the list
        // something the box does not say, and it is not added to titles, because the box must name
        // a recipe that could have been stored.
        QString text = broken ? QStringLiteral("      Title: Broken\n Categories: X\n\n") : QString();
        QStringList titles;
        for (int n = 1; n <= count; ++n) {
            // Four digits with leading zeros, as in "Recipe 0007", make the order of the texts the
            // order of the numbers. The query below for titles before the first missing one
            // depends on this and works up to 9999.
            titles << QStringLiteral("Recipe %1").arg(n, 4, 10, QLatin1Char('0'));
            text += mm::recipe(titles.last(), {ing("1", "c", "flour, sifted"), ing("2", "", "eggs")});
        }
        const QString path = mm::write(env.folder(), QStringLiteral("many.mmf"), text);

        // Asks for the page size while writes still work freely, then turns pages into bytes. -1
        // is passed on as it is, since install() takes any negative room as no limit.
        const long long room = roomInPages < 0 ? -1 : roomInPages * env.cn().Scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        QVERIFY(FullDisk::install(room));
        clsMealMaster reader;
        reader.CookbookName = QStringLiteral("General");
        reader.RecipeFilename = path;
        reader.BatchAgeLimitMs = std::numeric_limits<int>::max();  // batches by count alone
        FillingSink sink;
        sink.fullAt = fullAt;
        reader.setSink(&sink);
        const bool ended = reader.ProcessFile();
        // Removed before any check, for a failing check returns at once and would leave the disk
        // full for the tests that follow. The second import below needs the room as well.
        FullDisk::remove();
        QVERIFY(!ended);

        // What is stored: the recipes before the one the box names, all of them, and no other.
        const int kept = recipes();
        if (stored >= 0) QCOMPARE(kept, stored);
        QVERIFY(kept < count);
        // With kept recipes stored, the title at that index is the first one that was not: 0
        // stored gives "Recipe 0001". The check above keeps the index inside the list.
        const QString first = titles.at(kept);
        // The number of stored titles before the missing one equals the number of all stored
        // recipes. So nothing is stored behind it, and there is no gap before it.
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM Recipie WHERE Title < ?"), {first}), kept);

        QCOMPARE(env.boxes().size(), 1);
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Recipe Import"));
        QCOMPARE(box.icon(), int(vbCritical));
        // Three wordings for none, one and several. Which one appears in the row with room for a
        // few recipes is not known beforehand, so the text is built from the number found.
        const QString storedText = kept == 0   ? QStringLiteral("No recipe was stored")
                                   : kept == 1 ? QStringLiteral("1 recipe was stored before it")
                                               : QStringLiteral("%1 recipes were stored before it").arg(kept);
        QCOMPARE(box.text, QStringLiteral("The import stopped at the recipe \"%1\" because the database could not be "
                                          "written: the disk is full. %2; \"%1\" and the recipes after it in the file "
                                          "were not imported.")
                               .arg(first, storedText));

        QStringList listed;
        for (const ImportProblem& p : reader.ImportErrors()) listed << p.title + QStringLiteral(": ") + ImportProblemCode::Text(p);
        QStringList expected;
        if (broken) expected << QStringLiteral("Broken: This Recipe has no Servings or Yield line.");
        // The stop is listed once, under the recipe the box names. The recipes after it get no
        // entry each, so a file of thousands does not bury the entry that explains them all.
        expected << first + QStringLiteral(": Recipe Record could not be written: the disk is full. The import stopped "
                                           "here; this recipe and the recipes after it in the file were not imported.");
        QCOMPARE(listed, expected);
        // The list is shown when it has more to say than the box.
        QCOMPARE(sink.shown, broken ? 1 : 0);
        if (broken) QCOMPARE(sink.problems.size(), expected.size());

        // With room again the same file imports to its end.
        env.clearBoxes();
        // Runs without a hook and with an ordinary sink. The recipes kept from the first run are
        // listed as there already, and "Broken" again for its servings, which together make the
        // expected number of problems; the rest are stored now.
        Import again(path);
        QVERIFY(again.run());
        QCOMPARE(recipes(), count);
        QCOMPARE(again.reader.ImportErrors().size(), kept + (broken ? 1 : 0));
        QVERIFY(env.boxes().isEmpty());
    }

    // Streamed: a 200 MB file with 100 KiB lines reads in bounded memory; the oversized recipe
    // is listed and the one after it imported.
    void hugeFile() {
        TestEnv env;
        useFolder(env);
        const QString path = env.folder() + QStringLiteral("/huge.mmf");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("      Title: Endless\r\n   Servings: 1\r\n\r\n");
            QByteArray line(100 * 1024, 'x');
            line += "\r\n";
            // 200 MiB in lines of 102,402 bytes takes 2,048 lines, all within one recipe. No
            // single line is near a limit that matters here; it is their sum that makes the recipe
            // too large.
            const qint64 target = 200LL * 1024 * 1024;
            while (f.size() < target) f.write(line);
            f.write("-----\r\n");
            f.write(mm::recipe(QStringLiteral("After"), {ing("1", "", "A")}).toUtf8());
        }
        // Taken after the file is written and closed, so only the import can raise the mark from
        // here on. It never falls again within a process, so earlier tests may already have raised
        // it, and the difference shows only what goes beyond that.
        const long before = peakKiB();
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{ImportProblemCode::TooLarge});
        QCOMPARE(ImportProblemCode::Text(im.reader.ImportErrors().first()), QStringLiteral("This Recipe is too large to import."));
        QCOMPARE(recipes(), 1);
        QCOMPARE(field("After", "Ingredient1"), QStringLiteral("      1%%ea%%A"));
#ifndef __SANITIZE_ADDRESS__
        // The address sanitizer keeps freed memory in quarantine: the bound holds only without it.
        QVERIFY2(peakKiB() - before < 48 * 1024, qPrintable(QString::number(peakKiB() - before)));
#endif
        // Removes the 200 MiB at once instead of leaving them until the test's folder is cleared.
        QFile::remove(path);
    }

    // More recipes than one batch holds all arrive.
    void severalBatches() {
        TestEnv env;
        useFolder(env);
        QString text;
        for (int i = 0; i < 1100; ++i) text += mm::recipe(QStringLiteral("Recipe %1").arg(i), {ing("1", "", "A")});
        const QString path = mm::write(env.folder(), QStringLiteral("many.mmf"), text);
        Import im(path);
        im.run();
        QCOMPARE(im.codes(), QList<int>{});
        QCOMPARE(recipes(), 1100);
    }

    // An import killed in the middle keeps the batches it committed, each whole and in the
    // search index, and the file imports again to its end.
    void killedImportKeepsItsCommittedBatches_data() {
        QTest::addColumn<double>("at");  // where it dies among the changes a whole import makes
        // A share of the changes a whole import makes: if the counting run made 40, then 0.5 kills
        // after the 20th and 1.0 after the 40th. At 1.0 the last change has reached the file, yet
        // the import has not been able to finish.
        QTest::newRow("in the first commit") << 0.5;
        QTest::newRow("before the last commit is final") << 1.0;
    }
    void killedImportKeepsItsCommittedBatches() {
        QFETCH(double, at);
        TestEnv env;
        useFolder(env);
        // A recipe from before the import, with salt as its ingredient. It must outlive the kill,
        // and it does not match the search for flour below, so the index counts cover imported
        // recipes only.
        fixture::addRecipe({QStringLiteral("Old"), QStringLiteral("General"), QStringLiteral("General"), {"1%%c%%salt"}});
        constexpr int Recipes = clsMealMaster::BatchRecipes + 1000;
        QString text;
        QStringList titles;
        for (int i = 0; i < Recipes; ++i) {
            titles << QStringLiteral("Recipe %1").arg(i);
            text += mm::recipe(titles.last(), {ing("1", "c", QStringLiteral("Flour %1").arg(i))});
        }
        const QString path = mm::write(env.folder(), QStringLiteral("many.mmf"), text);
        // The child opens the same file, and the copy is taken from it. Closing here means that no
        // open connection holds a lock or unwritten pages while that happens.
        env.cn().Close();
        const QString start = env.folder() + QStringLiteral("/start.mdb");
        QVERIFY(QFile::copy(env.dbPath(), start));
        // The first child lives and only counts. The database is then put back from the copy, so
        // the second child starts from the same bytes and makes the same writes; otherwise the
        // chosen change could fall somewhere else.
        const QString counted = runDyingImport(env, path, 0);
        QCOMPARE(counted.section(QLatin1Char(' '), 1), QStringLiteral("0"));
        QVERIFY(QFile::remove(env.dbPath()) && QFile::copy(start, env.dbPath()));
        // The share is cut to a whole number and raised to at least 1, since 0 would tell the
        // child not to die. With "40 0" counted and 0.5 given, the child dies after change 20.
        QCOMPARE(runDyingImport(env, path, qMax(1, int(counted.section(QLatin1Char(' '), 0, 0).toInt() * at))),
                 QStringLiteral("killed"));

        // Reading the file after the kill lets SQLite deal with any journal left behind. The
        // integrity check then shows that the unfinished batch left no damaged pages.
        env.cn().Open();
        QCOMPARE(env.cn().Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The FTS5 command integrity-check with a rank of 1 also compares the index with the table
        // it indexes, not just its own structure. Any result other than SQLITE_OK makes this
        // false, so a recipe stored without its index entry, or the reverse, is noticed.
        auto indexExact = [&] {
            return sqlite3_exec(env.cn().handle(), "INSERT INTO RecipieSearch (RecipieSearch, rank) VALUES "
                                "('integrity-check', 1)", nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        QVERIFY(indexExact());
        // "Old" is taken off, leaving the imported recipes. Their titles are compared below with
        // the first kept titles of the file, so the recipes that survive must be an unbroken
        // beginning of it.
        const int kept = recipes() - 1;
        QVERIFY2(kept < Recipes, "the import was not cut short");
        // The file holds 1,000 recipes more than one batch, so by the very last change the first
        // batch has been committed. For 0.5 no such promise is made, and 0 is allowed there.
        if (at == 1.0) QVERIFY(kept > 0);
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT group_concat(Title, ',') FROM (SELECT Title FROM Recipie WHERE "
                                                "Title <> 'Old' ORDER BY ID)")).toString(),
                 QStringList(titles.mid(0, kept)).join(QLatin1Char(',')));
        // The three letters occur inside "Flour", the ingredient each imported recipe has. The
        // count has to equal the rows kept, which shows that rows and index were committed
        // together.
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH "
                                               "'Ingredients : our'")),
                 kept);

        env.cn().Close();
        // The recipes kept are listed as there already.
        QCOMPARE(runDyingImport(env, path, 0).section(QLatin1Char(' '), 1), QString::number(kept));
        env.cn().Open();
        // The whole file plus "Old". The child's second number before this equalled the recipes
        // kept, so those were recognised and not stored twice.
        QCOMPARE(recipes(), Recipes + 1);
        QVERIFY(indexExact());
        QCOMPARE(fixture::count(QStringLiteral("SELECT COUNT(*) FROM RecipieSearch WHERE RecipieSearch MATCH "
                                               "'Ingredients : our'")),
                 Recipes);
    }

private:
    // The process's memory high-water mark.
    static long peakKiB() {
        // Linux gives a process's peak resident memory in this file. Where it cannot be read the
        // result is 0, both readings in hugeFile() are then 0, and its memory check passes without
        // having measured anything.
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        // A line such as "VmHWM:    51234 kB" loses its label of six characters and the blanks,
        // and the part before the unit gives 51234.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLong();
        return 0;
    }
};
// Registers the class with the test program, which is also the executable that runDyingImport()
// starts again as its child.
PANTROVA_TEST(TestMealMaster)
#include "tst_mealmaster.moc"
