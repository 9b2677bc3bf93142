/*
 * Tests the window that lists, adds and deletes recipe styles, which are rows of RecipieCategory,
 * and checks that the list, the table and the Style text of recipes agree afterwards. Styles and
 * recipes are put into the database before the window is built, because it loads its list on
 * construction. Changes made later through the elsewhere helpers therefore leave that list out of
 * date, which the last test relies on. The list and its headers are numbered from 1.
 */
#include "platform/views/keyedlist.h"
#include "tests/support/recipefixture.h"
#include "recipes/clsRecCategory.h"
#include "recipes/frmRecStyles.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using fixture::Recipe;

namespace {
// Reads the list as displayed, from top to bottom, so comparisons check the sort order too.
// Counting runs from 1 through Count().
QStringList rows(const frmRecStyles& w) {
    QStringList out;
    for (int i = 1; i <= w.lvStyles->ListItems().Count(); ++i) out << w.lvStyles->ListItems().Item(i)->Text();
    return out;
}
// Stands in for the user's click on a row; the show and delete commands work on the selected item.
void select(frmRecStyles& w, const QString& name) {
    w.lvStyles->SetSelectedItem(w.lvStyles->FindItem(name));
}
// Stores a recipe whose style text may hold several styles separated by commas, such as "Brunch,
// Eggs".
void addStyled(const QString& title, const QString& style) {
    Recipe r{title};
    r.style = style;
    fixture::addRecipe(r);
}
}  // namespace

// Each test slot has its own environment and window, so the counts in a test start from the single
// General row that a new environment contains.
class TestFrmRecStyles : public QObject {
    Q_OBJECT
private slots:
    void loadsTheCategoriesInNameOrder() {
        TestEnv env;
        // Inserted out of order, so that Breads, General, Soups can only come from sorting.
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Breads')"));
        frmRecStyles w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Recipe Styles"));
        QCOMPARE(rows(w), (QStringList{"Breads", "General", "Soups"}));
        QCOMPARE(w.lvStyles->ColumnHeaders().Item(1)->Text(), QStringLiteral("Recipe Style"));
        // The header picture is a key, "Asc" or "Dsc", and has to change together with the order
        // of the rows.
        QCOMPARE(w.lvStyles->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Asc"));
        QCOMPARE(w.findChild<QPushButton*>("cmdAddCat")->toolTip(), QStringLiteral("Click to Add Category"));
        QCOMPARE(w.findChild<QLineEdit*>("txtNewCategory")->toolTip(), QStringLiteral("Enter a new Style"));
        QCOMPARE(w.findChild<QPushButton*>("cmdClose")->text(), QStringLiteral("&Close"));
        QCOMPARE(w.findChild<QAction*>("mnuDeleteStyle")->text(), QStringLiteral("&Delete Style"));

        // Header clicks flip the order and the header picture.
        emit w.lvStyles->ColumnClick(0);
        QCOMPARE(rows(w), (QStringList{"Soups", "General", "Breads"}));
        QCOMPARE(w.lvStyles->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        // The signal counts columns from 0, while ColumnHeaders() counts from 1: both mean the
        // same single column. A second click returns to ascending order.
        emit w.lvStyles->ColumnClick(0);
        QCOMPARE(rows(w), (QStringList{"Breads", "General", "Soups"}));
        QCOMPARE(w.lvStyles->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Asc"));
    }

    void addingAStyle() {
        TestEnv env;
        frmRecStyles w;
        QVERIFY(!w.cmdAddCat->isEnabled());
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("   "));
        // The button follows the trimmed text, so typing blanks alone does not enable it.
        QVERIFY(!w.cmdAddCat->isEnabled());
        QTest::keyClick(w.txtNewCategory, Qt::Key_Return);  // blanks only: Enter does nothing
        QCOMPARE(rows(w), QStringList{"General"});
        QVERIFY(env.boxes().isEmpty());

        // Removes the blanks typed above, so that the next name starts in an empty box.
        w.txtNewCategory->clear();
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("Mom's Soups"));
        QVERIFY(w.cmdAddCat->isEnabled());
        QTest::mouseClick(w.cmdAddCat, Qt::LeftButton);
        QCOMPARE(rows(w), (QStringList{"General", "Mom's Soups"}));
        // The box is emptied only after a style was added; a refused name stays in it, as checked
        // further down.
        QCOMPARE(w.txtNewCategory->text(), QString());
        // The apostrophe is doubled only for this SQL literal. One matching row shows that the
        // name was stored with its single apostrophe intact.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Mom''s Soups'"), 1);
        QVERIFY(env.boxes().isEmpty());

        // Another letter case is the same style.
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("mom's soups"));
        // Enter takes the same route as the button, including the check for duplicates.
        QTest::keyClick(w.txtNewCategory, Qt::Key_Return);
        auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("That Style already appears on the list."));
        QCOMPARE(boxes[0].title, QStringLiteral("Pantrova"));
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        // The refused name stays in the box fully selected, so the next key typed replaces it.
        QCOMPARE(w.txtNewCategory->selectedText(), QStringLiteral("mom's soups"));
        // General and Mom's Soups; the second spelling added no row.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory"), 2);
    }

    // A style is a name: blanks, tabs and non-breaking spaces at its ends are not part of it, and
    // blanks alone are none (Add stays off, and a click that reaches it anyway stores nothing).
    void trimmedStyle_data() {
        // The shown column is the whole expected list. A row that still expects General alone
        // means nothing was added, either because the style exists already or because nothing is
        // left after trimming.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // The non-breaking space counts as white space for QString::trimmed(), which the test uses
        // as its yardstick.
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("blank after") << "Soups " << QStringList{"General", "Soups"};
        QTest::newRow("tab before") << "\tSoups" << QStringList{"General", "Soups"};
        QTest::newRow("non-breaking space") << "Soups" + nbsp << QStringList{"General", "Soups"};
        QTest::newRow("the same style with a blank") << "General " << QStringList{"General"};
        QTest::newRow("blanks alone") << "   " << QStringList{"General"};
        QTest::newRow("tab and non-breaking space alone") << "\t" + nbsp << QStringList{"General"};
    }
    void trimmedStyle() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        TestEnv env;
        frmRecStyles w;
        w.txtNewCategory->setText(typed);
        // Add must be on if any text is left after trimming. Two expected entries mean a new
        // style, and "General " is the one row that has text but adds nothing. Both rows made of
        // blanks alone fail each condition.
        QCOMPARE(w.cmdAddCat->isEnabled(), shown.size() > 1 || typed.trimmed() == "General");
        // Called directly because a mouse click would not get through a disabled button, and the
        // handler has to refuse blanks by itself.
        w.cmdAddCat_Click();
        QCOMPARE(rows(w), shown);
        // Joins the sorted names into one string, so a single comparison covers the whole table. A
        // stored name with a stray blank, as in "General|Soups ", would differ.
        QCOMPARE(env.cn()
                     .Scalar("SELECT group_concat(Name, '|') FROM (SELECT Name FROM RecipieCategory ORDER BY Name)")
                     .toString(),
                 shown.join('|'));
        // Only the existing style is reported. Blanks alone are dropped without a message.
        if (typed.trimmed() == "General")
            QCOMPARE(env.boxes().value(0).text, QStringLiteral("That Style already appears on the list."));
        else
            QVERIFY(env.boxes().isEmpty());
    }

    void commaIsRefused() {
        TestEnv env;
        frmRecStyles w;
        // A comma separates the styles of a recipe, so a name containing one could not be told
        // from two styles, here Soups and Stews.
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("Soups, Stews"));
        QTest::mouseClick(w.cmdAddCat, Qt::LeftButton);
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("A Style cannot contain a comma."));
        QCOMPARE(boxes[0].title, QStringLiteral("Invalid Style"));
        // The one row is General, so neither half of the typed text was stored.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory"), 1);
        QCOMPARE(rows(w), QStringList{"General"});
    }

    // The semicolon becomes a colon when the box is validated, which Enter does not do.
    void semicolon_data() {
        // Both rows type the same text, and only the way of submitting it differs.
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Enter") << false << "Soups;Stews";
        QTest::newRow("Add button") << true << "Soups:Stews";
    }
    void semicolon() {
        QFETCH(bool, withButton);
        QFETCH(QString, stored);
        TestEnv env;
        frmRecStyles w;
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("Soups;Stews"));
        if (withButton)
            QTest::mouseClick(w.cmdAddCat, Qt::LeftButton);
        else
            QTest::keyClick(w.txtNewCategory, Qt::Key_Return);
        QCOMPARE(rows(w), (QStringList{"General", stored}));
        // The name is bound as a parameter and compared with the table, to show that the list
        // displays what was stored and not a version of its own.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = ?", {stored}), 1);
    }

    void showRecipes() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pie'), ('Tarts')"));
        addStyled("Pecan", "Pies");
        frmRecStyles w;
        // Nothing is selected after loading, so the command has to ask for a style first.
        w.mnuShowRecipes->trigger();
        // value(0) gives an empty box instead of an invalid access if no message came, and the
        // comparison then fails normally.
        QCOMPARE(env.boxes().value(0).text, QStringLiteral("You must first select a style to display"));
        QCOMPARE(env.boxes().value(0).title, QStringLiteral("Missing Selection"));
        // Cleared so that the next size check counts only the boxes of its own step.
        env.clearBoxes();

        // No recipe style contains Tarts, which leads to the notice and not to a result.
        select(w, QStringLiteral("Tarts"));
        w.mnuShowRecipes->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There are no Recipes that use the Style 'Tarts'."));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Notice"));
        QCOMPARE(env.boxes()[0].icon(), int(vbInformation));
        env.clearBoxes();

        // The recipe has "Pies", and the search looks for the style anywhere in that text. A hit
        // is recognised here by the missing notice.
        select(w, QStringLiteral("Pie"));  // part of "Pies": counted
        w.mnuShowRecipes->trigger();
        QVERIFY(env.boxes().isEmpty());
    }

    void deleteStyle_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps everything") << int(vbNo);
        QTest::newRow("Yes removes it everywhere") << int(vbYes);
    }
    void deleteStyle() {
        QFETCH(int, answer);
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Brunch'), ('Eggs')"));
        // The three recipes have the style first in the list, as the only entry and last in the
        // list. Removing it must take the separator along: "Brunch, Eggs" and "Eggs, BRUNCH" both
        // become "Eggs", and "brunch" becomes empty.
        addStyled("Omelette", "Brunch, Eggs");
        // Entries of the category in other spellings go with it.
        addStyled("Scramble", "brunch");
        addStyled("Hash", "Eggs, BRUNCH");
        frmRecStyles w;
        select(w, QStringLiteral("Brunch"));
        // Queued before the command, because the question comes up and is answered inside
        // trigger().
        env.answer({answer});
        w.mnuDeleteStyle->trigger();
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("This will remove Brunch from any recipe that has it, are you certain?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Remove Style"));
        QCOMPARE(boxes[0].buttons(), int(vbYesNo));
        QCOMPARE(boxes[0].icon(), int(vbQuestion));
        // The answer is also left in a global, where code outside the window can read it.
        QCOMPARE(modGlobals::MsgResult, answer);
        const bool removed = answer == vbYes;
        QCOMPARE(rows(w), removed ? (QStringList{"Eggs", "General"}) : (QStringList{"Brunch", "Eggs", "General"}));
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'Brunch'"), removed ? 0 : 1);
        QCOMPARE(fixture::recipeField("Omelette", "Style").toString(),
                 removed ? QStringLiteral("Eggs") : QStringLiteral("Brunch, Eggs"));
        // COLLATE BINARY makes the comparison exact whatever collation the column has. Without it,
        // a changed letter case in "brunch" could go unnoticed when the user answers No.
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Scramble' AND Style = ? COLLATE BINARY",
                                {removed ? QStringLiteral("") : QStringLiteral("brunch")}),
                 1);
        QCOMPARE(fixture::count("SELECT COUNT(*) FROM Recipie WHERE Title = 'Hash' AND Style = ? COLLATE BINARY",
                                {removed ? QStringLiteral("Eggs") : QStringLiteral("Eggs, BRUNCH")}),
                 1);
    }

    // Writes a picture of the filled window when PANTROVA_SHOTS names a folder.
    void picture() {
        const QString folder = qEnvironmentVariable("PANTROVA_SHOTS");
        if (folder.isEmpty()) QSKIP("PANTROVA_SHOTS not set");
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Breads'), ('Brunch'), ('Cakes'), "
                                "('Italian'), ('Pies'), ('Soups'), ('Vegetarian')"));
        frmRecStyles w;
        w.show();
        // Typed but not added, so the picture shows text in the box with the Add button enabled.
        QTest::keyClicks(w.txtNewCategory, QStringLiteral("Casseroles"));
        QVERIFY(w.grab().save(folder + QStringLiteral("/frmRecStyles.png")));
    }

    void closeUnloads() {
        TestEnv env;
        frmRecStyles w;
        w.show();
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // The flag is global and outlives the window, so it must not stay set once closing is
        // done.
        QVERIFY(!modGlobals::FormClosing);
    }

    // Brunch is renamed, deleted or joined onto Eggs elsewhere before the user deletes it here:
    // the window says so, drops the stale row and changes nothing stored.
    void deleteStyleGoneElsewhere_data() {
        // The names column lists what the table holds afterwards, sorted and joined with commas.
        // It reflects the change made elsewhere only.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("names");
        using elsewhere::By;
        // Each change is made once by another window and once by another program, and the message
        // has to be the same.
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("renamed") << "UPDATE RecipieCategory SET Name = 'Breakfast' WHERE Name = 'Brunch'" << by
                            << "Breakfast,Eggs,General";
            *row("deleted") << "DELETE FROM RecipieCategory WHERE Name = 'Brunch'" << by << "Eggs,General";
            *row("joined") << "DELETE FROM RecipieCategory WHERE Name = 'Brunch'; "
                              "UPDATE Recipie SET Style = 'Eggs' WHERE Style = 'Brunch, Eggs'"
                           << by << "Eggs,General";
        }
    }
    void deleteStyleGoneElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, names);
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Brunch'), ('Eggs')"));
        addStyled("Omelette", "Brunch, Eggs");
        frmRecStyles w;
        select(w, QStringLiteral("Brunch"));
        // Made after loading and selecting, so the window still shows Brunch as selected while its
        // row is already gone.
        elsewhere::change(env, by, change);
        // Read after the change, because the joined case itself rewrites "Brunch, Eggs" to "Eggs".
        // The later comparison then covers only what the delete command did.
        const QString style = fixture::recipeField("Omelette", "Style").toString();
        w.mnuDeleteStyle->trigger();
        // A single box means that the question about removing the style was not asked; the command
        // stops at the missing row.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The Style Brunch is no longer in the database: another window or "
                                                     "program renamed or deleted it since this list was loaded."));
        // Only the stale row goes and the list is not loaded again: after the rename, Breakfast is
        // in the database but not shown here.
        QCOMPARE(rows(w), (QStringList{"Eggs", "General"}));
        QStringList stored;
        // Copied into a string list and sorted, so the check does not depend on the order in which
        // AllNames() returns the names.
        for (const QString& n : clsRecCategory::AllNames()) stored << n;
        stored.sort();
        QCOMPARE(stored.join(','), names);
        QCOMPARE(fixture::recipeField("Omelette", "Style").toString(), style);
    }
};
PANTROVA_TEST(TestFrmRecStyles)
#include "tst_frmrecstyles.moc"
