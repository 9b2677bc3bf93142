/*
 * Drives the meal category window the way a user does and checks three things afterwards: the rows
 * and icons in its list, the message boxes shown, and the rows left in MealCategory and Meal. Each
 * test creates a TestEnv first, then any stored rows, then the window, since the window fills its
 * list as it is built. Names the user adds stay in a pending list until Save writes them, while
 * renames and deletes of saved categories go to the tables at once. Answers to questions are
 * queued in the TestEnv before the step that asks them.
 */
#include "meals/frmMealCategories.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/views/keyedlist.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
int count(const QString& sql) { return db().Scalar(sql).toInt(); }
// Asks the table, not the window. Meal holds its category as text, so this shows whether a rename
// or delete also reached the meals that use the category.
QString mealCategory(const QString& meal) {
    return db().Scalar(QStringLiteral("SELECT Category FROM Meal WHERE Name = ?"), {meal}).toString();
}
// Puts each category in use by one meal, Roast in Family and Brunch in Weekend, so that a change
// to either category has a meal row to show it. Call it before building the window, or the list
// will lack these rows.
void fixture() {
    for (const char* c : {"Family", "Weekend"})
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO MealCategory ([Category]) VALUES (?)"), {QString::fromLatin1(c)});
    db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Category]) VALUES ('Roast','Family'), ('Brunch','Weekend')"));
}
// Joins name and icon key, as in "Picnic/Unsaved", so that one comparison covers order, text and
// saved state. The icon is "Category" for a stored row and "Unsaved" for a pending one. Items
// count from 1, hence the loop up to and including Count().
QStringList rows(frmMealCategories& w) {
    QStringList out;
    for (int i = 1; i <= w.lvCategories->ListItems().Count(); ++i) {
        ListItem* item = w.lvCategories->ListItems().Item(i);
        out << item->Text() + "/" + item->SmallIcon().toString();
    }
    return out;
}
// Relies on the typed text enabling the button: a click() on a disabled button does nothing, so a
// name that left it disabled would simply not be added.
void add(frmMealCategories& w, const QString& name) {
    w.txtCategory->setText(name);
    w.cmdAdd->click();
}
// The name must be in the list at this moment, because the result of the search is passed on
// unchecked.
void select(frmMealCategories& w, const QString& name) {
    w.lvCategories->SetSelectedItem(w.lvCategories->FindItem(name));
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Every test owns its TestEnv and window. Where the window is a local it
// is declared after the TestEnv, so it is destroyed first, while the environment still exists.
class TestMealCategoriesWindow : public QObject {
    Q_OBJECT
private slots:
    // An empty message means that the add must succeed. The two checks differ on case: "family"
    // collides with the stored Family, but "PICNIC" is accepted next to the pending Picnic.
    void addChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("table ignores case") << "family" << "The Category, family, already exists.";
        QTest::newRow("pending exact") << "Picnic" << "The Category, Picnic, has already been added.";
        QTest::newRow("pending other case") << "PICNIC" << "";
    }
    void addChecks() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env;
        fixture();
        frmMealCategories w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Meal Categories"));
        QCOMPARE(rows(w), (QStringList{"Family/Category", "Weekend/Category"}));
        // Nothing has been typed yet, so there is nothing to add.
        QVERIFY(!w.cmdAdd->isEnabled());
        add(w, QStringLiteral("Picnic"));
        QVERIFY(w.UnsavedChanges());
        // Forgets whatever the first add showed, so the counts below concern the second add alone.
        env.clearBoxes();
        add(w, name);
        const auto boxes = env.boxes();
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(w.PendingList(), (QStringList{"Picnic", name}));
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
            QCOMPARE(w.PendingList(), QStringList{"Picnic"});
            // A refused name stays in the box, where the user can correct it.
            QCOMPARE(w.txtCategory->text(), name);
        }
        // Adding never touches the table: only the two fixture rows are there, whether the second
        // name was accepted or not.
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory"), 2);
    }

    // The second Save must find nothing pending. Two fixture rows and two added ones make 4;
    // writing the pending names again would give 6.
    void saveWritesPendingOnce() {
        TestEnv env;
        fixture();
        frmMealCategories w;
        add(w, QStringLiteral("Picnic"));
        add(w, QStringLiteral("Holiday"));
        QCOMPARE(rows(w).last(), QStringLiteral("Holiday/Unsaved"));
        // The lambda creates the folder while the path is being put together, so it exists before
        // save() runs; save() does not create folders.
        w.grab().save([] { QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals"); return testsupport::keptFolder(); }() +
                      "/pantrova-meals/meal-categories.png");
        w.cmdSave->click();
        w.cmdSave->click();
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory"), 4);
        // The row keeps its place and only its icon changes, from Unsaved to Category.
        QCOMPARE(rows(w).last(), QStringLiteral("Holiday/Category"));
        QVERIFY(!w.UnsavedChanges());
        w.cmdClose->click();
        QVERIFY(env.boxes().isEmpty());
    }

    // A failed insert must not lose the typed name: it stays pending and in the list, and the
    // window still counts as changed.
    void failedAddStaysUnsaved() {
        TestEnv env;
        frmMealCategories w;
        add(w, QStringLiteral("Picnic"));
        // Dropped only after the window has loaded and the name is pending, so that Save is the
        // step that fails.
        db().Execute(ado::Write::Import, QStringLiteral("DROP TABLE MealCategory"));
        w.cmdSave->click();
        QCOMPARE(w.PendingList(), QStringList{"Picnic"});
        QCOMPARE(rows(w), QStringList{"Picnic/Unsaved"});
        QVERIFY(w.UnsavedChanges());
        // value(0) gives an empty box when none was shown, so the check then fails instead of
        // reading past the end of the list.
        QVERIFY(env.boxes().value(0).text.endsWith(QStringLiteral("(Occurred in Meal.AddNew)")));
    }

    // The unsaved state does not follow from the pending list. Adding Picnic and deleting it
    // leaves that list empty, yet closing still asks.
    void addThenDeleteStillAsksOnClose() {
        TestEnv env;
        frmMealCategories w;
        w.show();
        add(w, QStringLiteral("Picnic"));
        select(w, QStringLiteral("Picnic"));
        w.mnuDeleteCategory_Click();
        QVERIFY(rows(w).isEmpty());
        QVERIFY(w.PendingList().isEmpty());
        env.answer({vbNo});
        w.cmdClose->click();
        QVERIFY(w.isVisible());
        const auto boxes = env.boxes();
        // One box in total, from Close: deleting a pending category asks no question.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The changes you have made have not been saved. Do you want to continue?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Continue"));
        // Escape asks the same question.
        env.answer({vbNo, vbYes});
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Boxes add up over the test: one from the Close button and two from Escape, the first
        // answered No and the second Yes.
        QCOMPARE(env.boxes().size(), 3);
    }

    // The frame's close box asks as Close does; once answered Yes, that one close closes.
    void closeBoxAsksAndClosesOnce() {
        TestEnv env;
        // Held by a QPointer because the window may or may not delete itself on closing. The
        // checks below accept both, and deleting a null pointer at the end does nothing.
        QPointer<frmMealCategories> w = new frmMealCategories;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        add(*w, QStringLiteral("Picnic"));
        env.answer({vbNo, vbYes});
        // Closes the native window, as the frame does, rather than calling the widget's own
        // close(). The native window must exist by then, hence the wait above.
        w->windowHandle()->close();
        QVERIFY(w && w->isVisible());
        QCOMPARE(env.boxes().size(), 1);
        w->windowHandle()->close();
        QVERIFY(!w || !w->isVisible());
        // Two closes, two questions. A third box would mean that the close already answered Yes
        // had asked again.
        QCOMPARE(env.boxes().size(), 2);
        delete w.data();
    }

    void savedRenameAndDeleteRewriteMeals() {
        TestEnv env;
        fixture();
        frmMealCategories w;
        env.answer({vbYes, vbYes});
        select(w, QStringLiteral("Family"));
        // The label edit is played by calling its two handlers in order, the one for its start and
        // then the one for its end with the typed text.
        w.BeforeLabelEdit();
        w.AfterLabelEdit(QStringLiteral("Kin"));
        QCOMPARE(mealCategory("Roast"), QStringLiteral("Kin"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Kin'"), 1);
        select(w, QStringLiteral("Weekend"));
        w.mnuDeleteCategory_Click();
        // Index 0 is the delete's question, so the rename made through the label edit handlers
        // showed no box before it.
        QCOMPARE(env.boxes().value(0).text,
                 QStringLiteral(" The Category, Weekend, has already been saved. Do you wish to continue?"));
        // Deleting a category keeps its meals and moves them to "None".
        QCOMPARE(mealCategory("Brunch"), QStringLiteral("None"));
        QCOMPARE(rows(w), QStringList{"Kin/Category"});
        // Both changes are already in the tables, so there is nothing left for Save.
        QVERIFY(!w.UnsavedChanges());
    }

    // A new name is checked against both the table and the list. "weekend" is refused although its
    // case differs from the stored Weekend, and Picnic is refused although it is only pending. The
    // messages quote the name without its outer blanks.
    void refusedRename_data() {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "A Category must have a name.";
        QTest::newRow("table") << "weekend" << "The Category, weekend, already exists.";
        QTest::newRow("list") << "Picnic" << "The Category, Picnic, already exists.";
        // Blanks at the ends of the typed name are not part of it.
        QTest::newRow("blanks only") << "   " << "A Category must have a name.";
        QTest::newRow("table, trailing blank") << "Weekend " << "The Category, Weekend, already exists.";
        QTest::newRow("list, blanks around") << " Picnic " << "The Category, Picnic, already exists.";
    }
    void refusedRename() {
        QFETCH(QString, newName);
        QFETCH(QString, message);
        TestEnv env;
        fixture();
        frmMealCategories w;
        add(w, QStringLiteral("Picnic"));
        select(w, QStringLiteral("Family"));
        w.BeforeLabelEdit();
        env.clearBoxes();
        w.AfterLabelEdit(newName);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, message);
        // A refusal leaves the old name in all three places: the list, the meal and the category
        // table.
        QCOMPARE(rows(w).first(), QStringLiteral("Family/Category"));
        QCOMPARE(mealCategory("Roast"), QStringLiteral("Family"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Family'"), 1);
    }

    // Renaming a pending category takes the old name out of the pending list and puts the new one
    // at its end, so Picnic, Holiday becomes Holiday, Outing. If the old name stayed, Save would
    // store Picnic as well.
    void pendingRenameStaysPending() {
        TestEnv env;
        frmMealCategories w;
        add(w, QStringLiteral("Picnic"));
        add(w, QStringLiteral("Holiday"));
        select(w, QStringLiteral("Picnic"));
        w.mnuRenameCategory_Click();  // pending: no question
        QVERIFY(env.boxes().isEmpty());
        w.AfterLabelEdit(QStringLiteral("Outing"));
        QCOMPARE(w.PendingList(), (QStringList{"Holiday", "Outing"}));
        w.cmdSave->click();
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category IN ('Outing','Holiday')"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM MealCategory WHERE Category = 'Picnic'"), 0);
    }

    void popupNamesTheItem() {
        TestEnv env;
        fixture();
        frmMealCategories w;
        add(w, QStringLiteral("Picnic"));
        select(w, QStringLiteral("Weekend"));
        // Calls the handler directly. It puts the selected category's name into the menu entry, so
        // the selection has to be made first.
        w.lvCategories_MouseUp(Qt::LeftButton, QPoint());
        QCOMPARE(w.mnuShowMealsInCategory->text(), QStringLiteral("Show Meals in Weekend"));
        QVERIFY(w.mnuShowMealsInCategory->isEnabled());
        select(w, QStringLiteral("Picnic"));
        w.lvCategories_MouseUp(Qt::LeftButton, QPoint());
        QCOMPARE(w.mnuShowMealsInCategory->text(), QStringLiteral("Show Meals in Picnic"));
        // Picnic is still pending, so the entry names it but cannot be chosen.
        QVERIFY(!w.mnuShowMealsInCategory->isEnabled());
        QStringList entries;
        // Separators are written as "-", so one comparison checks grouping as well as order.
        for (QAction* a : w.mnuPopup->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries, (QStringList{"Delete Category", "Rename Category", "-", "Show Meals in Picnic"}));
    }

    // Family changes elsewhere before the user renames or deletes it here, or Picnic is added
    // elsewhere before the user's pending Picnic is saved.
    void picksAndSavesAfterChangesElsewhere_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");  // the categories, in name order
        QTest::addColumn<QString>("roast");   // the category of the meal Roast
        // True where the window must tell the user that Family is gone.
        QTest::addColumn<bool>("told");
        using elsewhere::By;
        const QString renamed = "UPDATE MealCategory SET Category = 'Folks' WHERE Category = 'Family'; "
                                "UPDATE Meal SET Category = 'Folks' WHERE Category = 'Family'";
        const QString deleted = "DELETE FROM MealCategory WHERE Category = 'Family'; "
                                "UPDATE Meal SET Category = 'None' WHERE Category = 'Family'";
        // Family is merged into Weekend. The later delete of Family here must leave Roast in
        // Weekend and not move it to "None".
        const QString joined = "DELETE FROM MealCategory WHERE Category = 'Family'; "
                               "UPDATE Meal SET Category = 'Weekend' WHERE Category = 'Family'";
        for (By by : {By::Window, By::Program}) {
            // Returns a pointer so that the row can be filled with << at the call. The temporary
            // name lasts only for this statement, which is enough because Qt Test copies it.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("renamed, then renamed here") << renamed << by << "rename" << "Folks,Weekend" << "Folks" << true;
            *row("renamed, then deleted here") << renamed << by << "delete" << "Folks,Weekend" << "Folks" << true;
            *row("deleted, then renamed here") << deleted << by << "rename" << "Weekend" << "None" << true;
            *row("joined, then deleted here") << joined << by << "delete" << "Weekend" << "Weekend" << true;
            *row("rows added, then saved here")
                << "INSERT INTO MealCategory (Category) VALUES ('Picnic')" << by << "save" << "Family,Picnic,Weekend"
                << "Family" << false;
        }
    }
    void picksAndSavesAfterChangesElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, action);
        QFETCH(QString, stored);
        QFETCH(QString, roast);
        QFETCH(bool, told);
        TestEnv env;
        fixture();
        frmMealCategories w;
        // The pending Picnic must exist before the change elsewhere, so that Save then meets a
        // stored row of the same name.
        if (action == "save") add(w, QStringLiteral("Picnic"));
        // Comes after the window has loaded its list and before the user acts, so the list still
        // shows Family when it is picked.
        elsewhere::change(env, by, change);
        env.answer({vbYes});
        if (action == "rename") {
            select(w, QStringLiteral("Family"));
            w.BeforeLabelEdit();
            w.AfterLabelEdit(QStringLiteral("Kin"));
        } else if (action == "delete") {
            select(w, QStringLiteral("Family"));
            w.mnuDeleteCategory_Click();
        } else {
            w.cmdSave->click();
        }
        QStringList names;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Category FROM MealCategory ORDER BY Category"), db(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) names << rs.Text("Category");
        // For the save case this also shows that Picnic is stored once, not twice.
        QCOMPARE(names.join(','), stored);
        QCOMPARE(mealCategory("Roast"), roast);
        // Compared with told, so the notice must be missing where it is not expected. The empty
        // test comes first because last() needs at least one box.
        QCOMPARE(!env.boxes().isEmpty() &&
                     env.boxes().last().text ==
                         QStringLiteral("The Category, Family, is no longer in the database: another window or program "
                                        "renamed or deleted it since this list was loaded."),
                 told);
        // The stale Family row is dropped, but the list is not loaded afresh: after the rename
        // elsewhere the table holds Folks, which does not appear here.
        if (told) QCOMPARE(rows(w), QStringList{"Weekend/Category"});
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a source file, not
// a header.
PANTROVA_TEST(TestMealCategoriesWindow)
#include "tst_mealcategories.moc"
