/*
 * Changes one field of a stored recipe through clsRecipies and reads the row back to see exactly
 * what was written. The categories are one comma-separated text in Style, so adding and removing
 * them is text editing, and separators are checked to the character. Each test has its own
 * TestEnv. Where a failure is provoked on purpose, the check for no boxes comes first, so that the
 * box counted afterwards belongs to that call.
 */
#include "tests/support/recipefixture.h"
#include "recipes/clsRecipies.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using fixture::Recipe;

namespace {
// A Null style also comes back as an empty string, so the two can't be told apart through this
// helper.
QString styleOf(const QString& title) { return fixture::recipeField(title, QStringLiteral("Style")).toString(); }
void addStyled(const QString& title, const QString& style) {
    Recipe r{title};
    r.style = style;
    fixture::addRecipe(r);
}
}  // namespace

// One recipe's categories, course, cookbook and picture.
class TestRecipeMoves : public QObject {
    Q_OBJECT
private slots:
    void removeFromCategory_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        // The text is split at commas, matching names are dropped and the rest is joined again
        // with a blank before the comma: "Pies,Cakes,Tarts" without "Cakes" becomes "Pies ,Tarts".
        QTest::newRow("middle") << "Pies,Cakes,Tarts" << "Cakes" << "Pies ,Tarts";
        QTest::newRow("blank tolerant") << "Pies, Cakes , Tarts" << " Cakes " << "Pies ,Tarts";
        // Every match goes, not just the first.
        QTest::newRow("case tolerant, as names compare") << "Pies,cakes,CAKES" << "Cakes" << "Pies";
        // Case is ignored for the letters A to Z only: é and É count as different, so the name
        // stays.
        QTest::newRow("other letters kept") << "Pies,Cakés" << "CAKÉS" << "Pies ,Cakés";
        QTest::newRow("not carried: rewritten only") << "Pies, Tarts" << "Cakes" << "Pies ,Tarts";
        QTest::newRow("only category") << "Cakes" << "Cakes" << "";
    }
    void removeFromCategory() {
        QFETCH(QString, style);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        TestEnv env;
        addStyled("Mom's Pie", style);
        // A second recipe with the same categories shows that the change is limited to the named
        // title.
        addStyled("Other", style);
        clsRecipies rec;
        rec.RemoveFromCategory(QStringLiteral("Mom's Pie"), category);
        QCOMPARE(styleOf("Mom's Pie"), expected);
        QCOMPARE(styleOf("Other"), style);
        QVERIFY(env.boxes().isEmpty());
    }

    void addRecipeCategory() {
        TestEnv env;
        addStyled("One", "Pies");
        // A comma already at the end is used as the separator, so none is added. An empty style
        // still gets one, which leaves ",Tarts" with a leading comma.
        addStyled("Comma", "Pies,");
        addStyled("Empty", "");
        clsRecipies rec;
        rec.AddRecipeCategory(QStringLiteral("Tarts"), QStringLiteral("One"));
        rec.AddRecipeCategory(QStringLiteral("Tarts"), QStringLiteral("Comma"));
        rec.AddRecipeCategory(QStringLiteral("Tarts"), QStringLiteral("Empty"));
        QCOMPARE(styleOf("One"), QStringLiteral("Pies,Tarts"));
        QCOMPARE(styleOf("Comma"), QStringLiteral("Pies,Tarts"));
        QCOMPARE(styleOf("Empty"), QStringLiteral(",Tarts"));
        rec.AddRecipeCategory(QStringLiteral("Tarts"), QStringLiteral("One"));  // no test for a repeat
        QCOMPARE(styleOf("One"), QStringLiteral("Pies,Tarts,Tarts"));
        QVERIFY(env.boxes().isEmpty());
        rec.AddRecipeCategory(QStringLiteral("Tarts"), QStringLiteral("Missing"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in Recipe.AddRecipeCategory)")));
    }

    void setCourseUsesStagedValues() {
        TestEnv env;
        addStyled("Mom's Pie", "Pies");
        clsRecipies rec;
        // SetCourse takes no arguments: it writes the course set here to the recipe named here, so
        // both setters must run before it. The name is matched without regard to case.
        rec.setName(QStringLiteral("mom's pie"));
        rec.setCourse(QStringLiteral("Desert"));
        rec.SetCourse();
        QCOMPARE(fixture::recipeField("Mom's Pie", "Course").toString(), QStringLiteral("Desert"));
        rec.setName(QStringLiteral("Nobody"));
        rec.SetCourse();  // no row: nothing happens
        QVERIFY(env.boxes().isEmpty());
    }

    void changeCookbook() {
        TestEnv env;
        env.exec("INSERT INTO Cookbook (Name, Specialty) VALUES ('Desserts', 'None')");
        addStyled("Mom's Pie", "Pies");
        clsRecipies rec;
        QVERIFY(rec.ChangeCookbook(QStringLiteral("Mom's Pie"), QStringLiteral("Desserts")));
        QCOMPARE(fixture::recipeField("Mom's Pie", "CookbookName").toString(), QStringLiteral("Desserts"));
        // The return value is the only sign that the recipe was not found, as no box is shown.
        QVERIFY(!rec.ChangeCookbook(QStringLiteral("Nobody"), QStringLiteral("Desserts")));
        QVERIFY(env.boxes().isEmpty());
    }

    void images() {
        TestEnv env;
        addStyled("Mom's Pie", "Pies");
        clsRecipies rec;
        const QString title = QStringLiteral("Mom's Pie");
        // The apostrophe in both title and path checks that quotes in either one get through the
        // database calls.
        const QString path = env.folder() + QStringLiteral("/Images/Mom's Pie.jpg");
        QCOMPARE(rec.GetRecipeImage(title), QString());
        // GetRecipeImage only returns the stored path, while ValidateImage also wants the file to
        // exist. The steps below go through no path, path without file, both, and file removed.
        QVERIFY(!rec.ValidateImage(title));
        rec.SetRecipeImage(title, path);
        QCOMPARE(rec.GetRecipeImage(title), path);
        QVERIFY(!rec.ValidateImage(title));  // stored, but no file yet
        // QFile does not create folders, so the open below would fail without this one. The file
        // stays empty: ValidateImage accepts it without regard to its content.
        QDir().mkpath(env.folder() + QStringLiteral("/Images"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(rec.ValidateImage(title));
        QVERIFY(QFile::remove(path));
        QCOMPARE(rec.GetRecipeImage(title), path);  // the path stays after the file went
        // Storing an empty path takes the picture off the recipe.
        rec.SetRecipeImage(title, QString());
        QCOMPARE(rec.GetRecipeImage(title), QString());
        QVERIFY(env.boxes().isEmpty());

        // An unknown title gives a plain notice here, not the "Occurred in" error report that
        // AddRecipeCategory shows.
        rec.SetRecipeImage(QStringLiteral("Nobody"), path);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("Nobody is not in the Database!"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        QCOMPARE(rec.GetRecipeImage(QStringLiteral("Nobody")), QString());
        QVERIFY(!rec.ValidateImage(QStringLiteral("Nobody")));
    }
};
PANTROVA_TEST(TestRecipeMoves)
#include "tst_recipemoves.moc"
