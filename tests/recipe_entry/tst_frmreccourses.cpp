/*
 * Drives the course mapping window against a fresh test database and checks what reaches its four
 * lists, the Course table, the recipes and the message boxes. A test usually fills the tables
 * first, because the window reads the mapping when it is constructed, then works through buttons,
 * menu actions or direct handler calls. Answers to questions are queued with env.answer() before
 * the step that asks them, since the call that opens a box runs to its end. Helpers at the top
 * read lists and stored rows back as plain strings, so one comparison covers both content and
 * order.
 */
#include "platform/views/keyeddrag.h"
#include "tests/support/recipefixture.h"
#include "recipes/frmCategorySearchResults.h"
#include "recipes/frmRecCourses.h"
#include "core/modGlobals.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using fixture::Recipe;

namespace {

QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Replaces the previous selection. Names must already be in the list, because first() is called on
// the search result without a check. They are selected in the order given, which need not be the
// order of the list.
void selectEntries(QListWidget* list, const QStringList& names) {
    list->clearSelection();
    for (const QString& n : names) list->findItems(n, Qt::MatchExactly).first()->setSelected(true);
}

// Reads the mapping from the database, not from the window, so a test can tell a stored change
// from a displayed one. Ordering by _rowid_ keeps the rows in the order they were inserted, and an
// empty table gives an empty list.
QStringList courseRows() {
    QStringList out;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Category, Course FROM Course ORDER BY _rowid_"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) out << rs.TextOrEmpty("Category") + QLatin1Char('=') + rs.TextOrEmpty("Course");
    return out;
}

// A recipe without a course comes back as an empty string, which the tests compare with QString().
QString courseOf(const QString& title) { return fixture::recipeField(title, QStringLiteral("Course")).toString(); }

// Categories: General (reference row), Pie, Snacks, Soups, Stews; Soups is mapped to Appetizer.
void buildFixture(TestEnv& env) {
    env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pie'), ('Snacks'), ('Soups'), ('Stews')"));
    env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Soups', 'Appetizer')"));
    // Title and style pairs. The styles are picked to test matching by part of the text: "Pies"
    // and "Apple Pie" both contain the category Pie without being equal to it, and "Snacks,Pie"
    // belongs to two categories at once.
    for (const auto& [t, s] : QList<std::pair<const char*, const char*>>{
             {"Pecan", "Pies"}, {"Tart", "Apple Pie"}, {"Chips", "Snacks"}, {"Mix", "Snacks,Pie"}, {"Beef", "Stews"}}) {
        Recipe r{QString::fromLatin1(t)};
        r.style = QString::fromLatin1(s);
        fixture::addRecipe(r);
    }
}

// Plays a drag in the two steps a list sees: enter, then drop. The events go to the viewport
// because that is where an item view receives them. The data stays with the caller, so the same
// object can be dropped more than once.
void drop(QListWidget* list, QMimeData* data) {
    QDropEvent enter(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier, QEvent::DragEnter);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    // A list that refuses the enter event never gets the drop, so refused data shows up in the
    // tests as an unchanged list.
    if (!enter.isAccepted()) return;
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier, QEvent::Drop);
    QCoreApplication::sendEvent(list->viewport(), &dropped);
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. Nothing is carried from one test to the next in members; each builds its
// own environment and window.
class TestFrmRecCourses : public QObject {
    Q_OBJECT
private slots:
    void loadsTheMapping() {
        TestEnv env;
        buildFixture(env);
        // Three unusual rows. Stews has an empty course and so stays among the unassigned
        // categories. Gone has a course but no category row. Odd carries "Dessert", which is not
        // the stored spelling "Desert", and has no category row either, so it appears in none of
        // the lists.
        env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Stews', ''), ('Gone', 'Desert'), "
                                "('Odd', 'Dessert')"));
        frmRecCourses w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Meal Courses"));
        QCOMPARE(entries(w.lsCategories), (QStringList{"General", "Pie", "Snacks", "Stews"}));
        QCOMPARE(entries(w.lsAppetizers), QStringList{"Soups"});
        QCOMPARE(entries(w.lsMainCourses), QStringList());
        // A mapped category without its category row still shows under its course.
        QCOMPARE(entries(w.lsDeserts), QStringList{"Gone"});
        QCOMPARE(w.cmdResetAll->text(), QStringLiteral("<<< Reset All   "));
        QCOMPARE(w.lsCategories->toolTip(), QStringLiteral("Select the Categories to  assign courses"));
        QCOMPARE(w.findChild<QAction*>("mnuAddToDeserts")->shortcut(), QKeySequence(Qt::Key_F3));
        // The unknown course is passed over without a message.
        QVERIFY(env.boxes().isEmpty());
    }

    void noCategoriesSaysSo() {
        TestEnv env;
        // Also removes the General row that a new environment starts with; otherwise the list
        // would not be empty.
        env.exec(QStringLiteral("DELETE FROM RecipieCategory"));
        frmRecCourses w;
        // The window has not been shown yet, so the message comes from its construction.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text,
                 QStringLiteral("There are no Items to sort, either enter in Recipes or Recipe Categories."));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        QCOMPARE(w.lsCategories->count(), 0);
    }

    void addMovesTheSelectionInListOrder() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        // Set by hand so that the check below can see the move clear it.
        w.MappingsReset = true;
        // Selected out of order on purpose: Stews, General, Snacks must arrive as General, Snacks,
        // Stews.
        selectEntries(w.lsCategories, {"Stews", "General", "Snacks"});
        QTest::mouseClick(w.cmdAddMainCourse, Qt::LeftButton);
        QCOMPARE(entries(w.lsMainCourses), (QStringList{"General", "Snacks", "Stews"}));
        QCOMPARE(entries(w.lsCategories), QStringList{"Pie"});
        // The undo list gets one name for each entry moved, not one for the whole move.
        QCOMPARE(w.UndoList, (QStringList{"General", "Snacks", "Stews"}));
        QVERIFY(!w.MappingsReset);

        // Double click in a course list sends its entry back.
        selectEntries(w.lsMainCourses, {"Snacks"});
        // Item 1 is Snacks, the second of General, Snacks, Stews. visualItemRect() is in viewport
        // coordinates, so the click has to go to the viewport as well.
        QTest::mouseDClick(w.lsMainCourses->viewport(), Qt::LeftButton, Qt::NoModifier,
                           w.lsMainCourses->visualItemRect(w.lsMainCourses->item(1)).center());
        QCOMPARE(entries(w.lsMainCourses), (QStringList{"General", "Stews"}));
        QCOMPARE(entries(w.lsCategories), (QStringList{"Pie", "Snacks"}));
        // Sending an entry back is recorded too, which is what makes it possible to undo it.
        QCOMPARE(w.UndoList.last(), QStringLiteral("Snacks"));

        // Undo puts the last move back.
        w.mnuUndo->trigger();
        // Undo appends the entry instead of restoring its position: Snacks stood between General
        // and Stews before and is now last.
        QCOMPARE(entries(w.lsMainCourses), (QStringList{"General", "Stews", "Snacks"}));
        QCOMPARE(entries(w.lsCategories), QStringList{"Pie"});
        QVERIFY(env.boxes().isEmpty());
    }

    // The column holds object names. One belongs to a button and two to menu actions, which are
    // triggered directly and not through their keys.
    void addWithNothingSelected_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("button") << "cmdAddAppetizer";
        QTest::newRow("F2") << "mnuAddToMainCourses";
        QTest::newRow("F3") << "mnuAddToDeserts";
    }
    void addWithNothingSelected() {
        QFETCH(QString, command);
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        const QStringList before = entries(w.lsCategories);
        // findChild() returns null when the name belongs to an action, and the test then takes the
        // other branch.
        if (auto* b = w.findChild<QPushButton*>(command))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            w.findChild<QAction*>(command)->trigger();
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("You must first select an Item before moving it."));
        QCOMPARE(entries(w.lsCategories), before);
        // The one entry is Soups, mapped by the fixture, so nothing was added to a course.
        QCOMPARE(w.lsAppetizers->count() + w.lsMainCourses->count() + w.lsDeserts->count(), 1);
    }

    void applySavesAndCloses() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        // Shown first, because a window that was never shown would pass the check that Apply
        // closed it.
        w.show();
        selectEntries(w.lsCategories, {"Snacks"});
        w.cmdAddAppetizer_Click();
        selectEntries(w.lsCategories, {"Pie"});
        w.cmdAddDeserts_Click();
        QTest::mouseClick(w.cmdApply, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // Soups keeps its place as the first row and the new mappings follow it.
        QCOMPARE(courseRows(), (QStringList{"Soups=Appetizer", "Snacks=Appetizer", "Pie=Desert"}));
        QCOMPARE(courseOf("Pecan"), QStringLiteral("Desert"));  // "Pies" contains "Pie"
        QCOMPARE(courseOf("Tart"), QStringLiteral("Desert"));   // "Apple Pie" too
        QCOMPARE(courseOf("Chips"), QStringLiteral("Appetizer"));
        // Mix has the style "Snacks,Pie". Snacks gives it Appetizer and Pie then overwrites that
        // with Desert.
        QCOMPARE(courseOf("Mix"), QStringLiteral("Desert"));     // the course written last
        // Stews has no course, so the save leaves Beef without one.
        QCOMPARE(courseOf("Beef"), QString());
        QVERIFY(env.boxes().isEmpty());
    }

    void resetAllThenSaveEmptiesTheMapping() {
        TestEnv env;
        buildFixture(env);
        // Gives Chips a course up front, to show later that emptying the mapping does not clear
        // it.
        env.exec(QStringLiteral("UPDATE Recipie SET Course = 'Appetizer' WHERE Title = 'Chips'"));
        frmRecCourses w;
        env.answer({vbOK});
        w.cmdResetAll_Click();
        QCOMPARE(env.boxes()[0].text, QStringLiteral("This will reset all of the Category/Course mappings, Are you sure?"));
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Confirm"));
        QCOMPARE(env.boxes()[0].buttons(), int(vbOKCancel));
        // Entries sent back by the reset are appended, not sorted in: Soups comes after Stews.
        QCOMPARE(entries(w.lsCategories).last(), QStringLiteral("Soups"));
        QCOMPARE(w.lsAppetizers->count(), 0);
        QVERIFY(w.MappingsReset);
        QCOMPARE(courseRows(), QStringList{"Soups=Appetizer"});  // nothing stored yet
        env.answer({vbYes});
        w.cmdClose_Click();  // asks even though every course list is empty
        // The boxes add up over the test, so the save question is number two, at index 1.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, QStringLiteral("Do you wish to save the changes before exiting?"));
        QCOMPARE(env.boxes()[1].title, QStringLiteral("Save Changes"));
        QCOMPARE(env.boxes()[1].buttons(), int(vbYesNoCancel));
        QCOMPARE(courseRows(), QStringList());
        QCOMPARE(courseOf("Chips"), QStringLiteral("Appetizer"));  // recipes keep their course
    }

    void resetAllCancelledStillAsksOnClose() {
        TestEnv env;
        buildFixture(env);
        // With no stored mapping the course lists are empty, so only MappingsReset can bring up
        // the save question.
        env.exec(QStringLiteral("DELETE FROM Course"));
        frmRecCourses w;
        w.show();
        // Two answers in the order of use: the first declines the reset, the second cancels the
        // close.
        env.answer({vbCancel, vbCancel});
        w.cmdResetAll_Click();
        // The flag is set even though the reset was declined.
        QVERIFY(w.MappingsReset);
        w.cmdClose_Click();
        QCOMPARE(env.boxes().size(), 2);  // the save question came
        QVERIFY(w.isVisible());           // Cancel keeps the window
    }

    // The counterpart to the two tests above: with the course lists empty and no reset requested,
    // Close goes straight through.
    void closeWithoutMappingsAsksNothing() {
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Pie')"));
        frmRecCourses w;
        w.show();
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(env.boxes().isEmpty());
    }

    void closeAndDiscard() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        w.show();
        selectEntries(w.lsCategories, {"Pie"});
        w.cmdAddDeserts_Click();
        // No closes the window but writes neither the Course row for Pie nor the course of the
        // recipe that matches it.
        env.answer({vbNo});
        w.cmdClose_Click();
        QVERIFY(!w.isVisible());
        QCOMPARE(courseRows(), QStringList{"Soups=Appetizer"});
        QCOMPARE(courseOf("Pecan"), QString());
    }

    // A failed save leaves the stored mapping as it was and the window open.
    void failedSaveChangesNothing() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        w.show();
        selectEntries(w.lsCategories, {"Pie"});
        w.cmdAddDeserts_Click();
        // Renamed after the window has loaded, so only the save runs into the missing table.
        // Course itself can still be written, so its unchanged rows show that a failure on the
        // recipe side leaves no half of the mapping behind.
        env.exec(QStringLiteral("ALTER TABLE Recipie RENAME TO RecipieElsewhere"));
        w.cmdApply_Click();
        QVERIFY(w.isVisible());
        QCOMPARE(env.boxes().size(), 1);
        // Only the ending is compared, because the text in front of it comes from the database
        // error.
        QVERIFY(env.boxes()[0].text.endsWith(QStringLiteral(" (Occurred in frmRecCourses.SaveMappings)")));
        QCOMPARE(courseRows(), QStringList{"Soups=Appetizer"});
    }

    void dropOnDeserts() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        // The list shows the last value, Pecan, and not PecanPies.
        DragPayload payload{QStringLiteral("frmMain"), QStringLiteral("tvRecipes"), QStringLiteral("PecanPies"),
                            QStringLiteral("Pecan")};
        // The encoded data is handed over as a bare pointer, and the unique_ptr frees it after
        // both drops.
        std::unique_ptr<QMimeData> data(KeyedDrag::Encode(payload));
        drop(w.lsDeserts, data.get());
        drop(w.lsDeserts, data.get());  // also when already listed
        QCOMPARE(entries(w.lsDeserts), (QStringList{"Pecan", "Pecan"}));
        // Taken after the accepted drops, as the baseline for the two refused ones.
        const QStringList unassigned = entries(w.lsCategories);

        // Plain text without the encoded payload must not become an entry.
        QMimeData foreign;
        foreign.setText(QStringLiteral("Dropped text"));
        drop(w.lsDeserts, &foreign);
        // A payload in the right format but with an empty text is turned away as well.
        payload.text.clear();
        std::unique_ptr<QMimeData> nameless(KeyedDrag::Encode(payload));
        drop(w.lsDeserts, nameless.get());
        QCOMPARE(entries(w.lsDeserts), (QStringList{"Pecan", "Pecan"}));
        QCOMPARE(entries(w.lsCategories), unassigned);
    }

    void popupStates() {
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        // The menu states depend on the list passed in. From the categories, adding is possible
        // and resetting is not, and Undo is off because nothing has moved yet.
        w.ShowPopup(w.lsCategories);
        QVERIFY(w.mnuAddToAppetizers->isEnabled());
        QVERIFY(!w.mnuResetCategory->isEnabled());
        QVERIFY(!w.mnuUndo->isEnabled());
        w.mnuPopup->hide();
        selectEntries(w.lsCategories, {"Pie"});
        w.cmdAddDeserts_Click();
        w.ShowPopup(w.lsDeserts);
        // An entry cannot be added to the list it is already in, so the command for the list that
        // opened the menu is off.
        QVERIFY(!w.mnuAddToDeserts->isEnabled());
        QVERIFY(w.mnuResetCategory->isEnabled());
        QVERIFY(w.mnuUndo->isEnabled());
        QVERIFY(w.mnuViewRecipes->isEnabled());
        w.mnuPopup->hide();
        selectEntries(w.lsDeserts, {"Pie"});
        // The menu is already hidden when the action fires, and the selected entry still goes back
        // to the categories.
        w.mnuResetCategory->trigger();
        QCOMPARE(entries(w.lsDeserts), QStringList());
        QVERIFY(entries(w.lsCategories).contains(QStringLiteral("Pie")));
    }

    void searchResultsWindow() {
        TestEnv env;
        frmCategorySearchResults w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Search Results"));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // Writes a picture of the filled window when PANTROVA_SHOTS names a folder.
    void picture() {
        const QString folder = qEnvironmentVariable("PANTROVA_SHOTS");
        // Skipped before the environment is built, so a normal run does no work here.
        if (folder.isEmpty()) QSKIP("PANTROVA_SHOTS not set");
        TestEnv env;
        env.exec(QStringLiteral("INSERT INTO RecipieCategory (Name) VALUES ('Breads'), ('Cakes'), ('Casseroles'), "
                                "('Dips'), ('Pies'), ('Salads'), ('Soups'), ('Stews'), ('Vegetarian')"));
        env.exec(QStringLiteral("INSERT INTO Course (Category, Course) VALUES ('Dips', 'Appetizer'), ('Soups', "
                                "'Appetizer'), ('Casseroles', 'Main Course'), ('Stews', 'Main Course'), ('Cakes', "
                                "'Desert'), ('Pies', 'Desert')"));
        frmRecCourses w;
        w.show();
        selectEntries(w.lsCategories, {"Salads", "Vegetarian"});
        // save() returns false when the folder cannot be written, and the test then fails.
        QVERIFY(w.grab().save(folder + QStringLiteral("/frmRecCourses.png")));
    }

    // The user maps Pie to Desert and takes Soups off its course while the mapping changes
    // elsewhere: the save writes the user's two changes and keeps the other one.
    void saveKeepsWhatChangedElsewhere_data() {
        // The changes made elsewhere meet two edits by the user: Pie to Desert and Soups to no
        // course. In the renamed row Soups has become Broths, so removing Soups finds nothing to
        // remove and Broths=Appetizer stays.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");  // to the question, 0: no question
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("open");
        using elsewhere::By;
        // Every change runs twice, once made by another window and once by another program, with
        // the same outcome expected.
        for (By by : {By::Window, By::Program}) {
            // Returns a pointer because a lambda with a deduced return type would drop the
            // reference and try to copy the row.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("rows added") << "INSERT INTO Course (Category, Course) VALUES ('Stews', 'Main Course')" << by << 0
                               << QStringList{"Stews=Main Course", "Pie=Desert"} << false;
            *row("deleted") << "DELETE FROM Course WHERE Category = 'Soups'" << by << 0 << QStringList{"Pie=Desert"}
                            << false;
            *row("renamed") << "UPDATE Course SET Category = 'Broths' WHERE Category = 'Soups'" << by << 0
                            << QStringList{"Broths=Appetizer", "Pie=Desert"} << false;
            *row("joined") << "INSERT INTO Course (Category, Course) VALUES ('Stews', 'Appetizer'); "
                              "DELETE FROM Course WHERE Category = 'Soups'"
                           << by << 0 << QStringList{"Stews=Appetizer", "Pie=Desert"} << false;
            // Mapped elsewhere as the user maps it here: stored once, not twice.
            *row("same course set elsewhere") << "INSERT INTO Course (Category, Course) VALUES ('Pie', 'Desert')"
                                              << by << 0 << QStringList{"Pie=Desert"} << false;
            // A real conflict: both sides map Pie, but to different courses. Yes stores Desert. No
            // and Cancel write nothing at all, so even the removal of Soups, which nobody
            // disputes, is not stored.
            const QString same = "INSERT INTO Course (Category, Course) VALUES ('Pie', 'Main Course')";
            *row("same category, keep mine") << same << by << int(vbYes) << QStringList{"Pie=Desert"} << false;
            *row("same category, reload") << same << by << int(vbNo)
                                          << QStringList{"Soups=Appetizer", "Pie=Main Course"} << true;
            *row("same category, cancel") << same << by << int(vbCancel)
                                          << QStringList{"Soups=Appetizer", "Pie=Main Course"} << true;
        }
    }
    void saveKeepsWhatChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QFETCH(bool, open);
        TestEnv env;
        buildFixture(env);
        frmRecCourses w;
        w.show();
        selectEntries(w.lsCategories, {"Pie"});
        w.cmdAddDeserts_Click();
        selectEntries(w.lsAppetizers, {"Soups"});
        w.MoveBack(w.lsAppetizers);
        // Must come after the window has loaded and the user has edited, and before the save, so
        // that the window works from an outdated mapping.
        elsewhere::change(env, by, change);
        // Zero stands for no question, which works because none of the vb answers is zero.
        if (answer) env.answer({answer});
        w.cmdApply_Click();
        QCOMPARE(courseRows(), stored);
        QCOMPARE(w.isVisible(), open);
        if (!answer) {
            QVERIFY(env.boxes().isEmpty());
            return;
        }
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Courses Changed"));
        // Only Pie is named. Soups was changed by the user alone and is no conflict.
        QVERIFY(env.boxes()[0].text.startsWith(
            QStringLiteral("Since this window was opened, the courses of Pie were changed in another window or program.")));
        QCOMPARE(env.boxes()[0].buttons(), int(vbYesNoCancel));
        // Reload shows the mapping as stored; otherwise the lists stay as the user left them.
        QCOMPARE(entries(w.lsMainCourses), answer == vbNo ? QStringList{"Pie"} : QStringList());
        QCOMPARE(entries(w.lsDeserts), answer == vbNo ? QStringList() : QStringList{"Pie"});
        // Reloading also gives up the user's removal of Soups, so it is back among the appetizers.
        QCOMPARE(entries(w.lsAppetizers), answer == vbNo ? QStringList{"Soups"} : QStringList());
    }
};
PANTROVA_TEST(TestFrmRecCourses)
#include "tst_frmreccourses.moc"
