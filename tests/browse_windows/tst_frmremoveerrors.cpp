/*
 * Drives the recipe clean-up window through its click handler, then checks the prompts it raised,
 * the rows it left and the reloads it asked of the host. A last test tries two small forms, the
 * import error list and the paper choice. The clean-up tests build a Fixture before the form, so
 * that the database is filled by the time the form works on it. Answers are queued ahead of a
 * click, because the prompts are raised and answered inside it. What was asked is read afterwards
 * from the recorded boxes, and what was done from the tables and the host's call list.
 */
#include "browsehost.h"
#include "browse/frmImportDuplicates.h"
#include "browse/frmRemoveErrors.h"
#include "browse/frmStationary.h"
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

namespace {

// Members are built in the order declared and destroyed in reverse, so env must stay first: host
// lives entirely inside it, and the constructor body needs its database.
struct Fixture {
    TestEnv env;
    BrowseHost host;
    qint64 meal = 0;
    Fixture() {
        // The counts in the prompts follow from these rows. Only the NULL counts as having no
        // directions, so the first clean-up finds 1 ("No steps") and not the empty string.
        // Non-favourites are then "Empty steps" and "Plain", which makes 2, and "No steps" is a
        // favourite so that the two clean-ups never overlap.
        env.exec("INSERT INTO Recipie (Title, Instructions, Favorite) VALUES ('No steps', NULL, 1), "
                 "('Empty steps', '', 0), ('Plain', 'Stir', 0), ('Kept', 'Bake', 1)");
        // Two of the three courses name recipes that a full clean-up removes and one names the
        // recipe that stays, so both the blanking and the sparing of a reference can be seen.
        meal = fixture::addMeal({"Sunday", "No steps", "Plain", "Kept"});
        fixture::addGuestServed("Ann", "No steps");
        fixture::addGuestServed("Ann", "Plain");
    }
    QStringList titles() {
        QStringList out;
        ado::Recordset rs;
        rs.Open("SELECT Title FROM Recipie ORDER BY Title", env.cn());
        for (; !rs.isEOF(); rs.MoveNext()) out << rs.Text("Title");
        return out;
    }
};

QStringList texts(const QList<MessageBoxRecord>& boxes) {
    QStringList out;
    for (const auto& b : boxes) out << b.title + ": " + b.text;
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data, so the two must be renamed together.
class TestFrmRemoveErrors : public QObject {
    Q_OBJECT
private slots:
    // The questions in order, with counts; the instructions clean-up first, then what is left
    // for the favourites one; references go with the recipes; the tree is read again.
    void bothCleanups_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("reloads");
        QTest::newRow("yes to all")
            << QList<int>{vbYes, vbYes, vbYes}
            << QStringList{"Remove Recipes: This very permanently remove recipes from the database, Are you certain ?",
                           "Confirm Delete: There are 1 recipes with no Directions, Delete them?",
                           "Confirm Delete: This will delete 2 Recipies that are Non-Favorites, Delete them?"}
            << QStringList{"Kept"} << 2;
        // Refusing the first count does not end the run: the second question still comes, and the
        // tree is read once although nothing was deleted.
        QTest::newRow("no to the counts")
            << QList<int>{vbYes, vbNo, vbNo}
            << QStringList{"Remove Recipes: This very permanently remove recipes from the database, Are you certain ?",
                           "Confirm Delete: There are 1 recipes with no Directions, Delete them?",
                           "Confirm Delete: This will delete 2 Recipies that are Non-Favorites, Delete them?"}
            << QStringList{"Empty steps", "Kept", "No steps", "Plain"} << 1;
        QTest::newRow("no at first")
            << QList<int>{vbNo}
            << QStringList{"Remove Recipes: This very permanently remove recipes from the database, Are you certain ?"}
            << QStringList{"Empty steps", "Kept", "No steps", "Plain"} << 0;
    }
    void bothCleanups() {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, left);
        QFETCH(int, reloads);
        Fixture f;
        frmRemoveErrors form;
        form.chkRemoveMissingDetail->setChecked(true);
        form.chkRemoveNonFavorites->setChecked(true);
        // One answer for each expected question, in the order asked.
        f.env.answer(answers);
        form.cmdCorrect_Click();
        QCOMPARE(texts(f.env.boxes()), boxes);
        QCOMPARE(f.titles(), left);
        QCOMPARE(f.host.calls.count("ReloadRecipes"), reloads);
        // Only the row that says yes to all leaves a single title, so the size tells the outcomes
        // apart.
        const bool removed = left.size() == 1;
        // A removed recipe's course becomes a single blank, neither NULL nor an empty string.
        QCOMPARE(fixture::mealField(f.meal, "Appetizer").toString(), removed ? QStringLiteral(" ") : "No steps");
        QCOMPARE(fixture::mealField(f.meal, "MainCourse").toString(), removed ? QStringLiteral(" ") : "Plain");
        QCOMPARE(fixture::mealField(f.meal, "Desert").toString(), QStringLiteral("Kept"));
        // Both of Ann's rows name recipes that go, hence 2 or 0 and nothing between.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM GuestServed"), removed ? 0 : 2);
    }

    // Nothing to remove: the two notices; the ingredients option alone only asks first.
    void nothingToRemove() {
        Fixture f;
        // Gives all four recipes instructions and a favourite mark, so neither clean-up has a
        // candidate.
        f.env.exec("UPDATE Recipie SET Instructions = 'x', Favorite = 1");
        frmRemoveErrors form;
        form.chkRemoveMissingDetail->setChecked(true);
        form.chkRemoveNonFavorites->setChecked(true);
        f.env.answer({vbYes});
        form.cmdCorrect_Click();
        // The opening question is box 0; mid(1) leaves just the notices.
        QCOMPARE(texts(f.env.boxes()).mid(1), (QStringList{"Complete: There are no Recipes without Instruction in them.",
                                                           "Favorites: All of the Recipes are marked as Favorites"}));
        // Without this the boxes of the first click would be counted in the size check below.
        f.env.clearBoxes();
        form.chkRemoveMissingDetail->setChecked(false);
        form.chkRemoveNonFavorites->setChecked(false);
        form.chkRemoveMissingIngredients->setChecked(true);
        f.env.answer({vbYes});
        form.cmdCorrect_Click();
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.titles().size(), 4);
    }

    void importErrorsAndStationery() {
        TestEnv env;
        frmImportDuplicates errors;
        errors.AddRejected("Pie", "Duplicate");
        errors.AddRejected("Apple", "No ingredients");
        QCOMPARE(errors.lvImportErrors->ColumnHeaders().Item(2)->Text(), QStringLiteral("Import Error"));
        // The handler takes a column number from 0 while the header and row collections count from
        // 1, so column 0 is header Item(1). The first click sorts descending and the second turns
        // it round, and the icon key follows the direction.
        errors.lvImportErrors_ColumnClick(0);
        QCOMPARE(errors.lvImportErrors->ListItems().Item(1)->Text(), QStringLiteral("Pie"));
        QCOMPARE(errors.lvImportErrors->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        errors.lvImportErrors_ColumnClick(0);
        QCOMPARE(errors.lvImportErrors->ListItems().Item(1)->Text(), QStringLiteral("Apple"));
        QCOMPARE(errors.lvImportErrors->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Asc"));
        frmStationary paper;
        QVERIFY(paper.optEightEleven->isChecked());
        // The trailing blank belongs to the title and is compared too.
        QCOMPARE(paper.windowTitle(), QStringLiteral("Select Stationary "));
    }
};

PANTROVA_TEST(TestFrmRemoveErrors)
#include "tst_frmremoveerrors.moc"
