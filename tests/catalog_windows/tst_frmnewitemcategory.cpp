/*
 * Tests the window that lists the item categories with the number of products in each, and that
 * adds, renames and deletes them. The database is filled before the window is built, because the
 * window lists what it finds then. Rows are selected through a helper and the menu handlers are
 * called directly, while adding goes by real keys and clicks. Message boxes and input boxes take
 * answers set beforehand. Most actions are checked on both sides: the rows the window shows and
 * the rows the database holds.
 */
#include "catalog/frmNewItemCategory.h"
#include "core/modGlobals.h"
#include "platform/windows/inputbox.h"
#include "platform/windows/msgbox.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Gives each row as name and count, such as "Dairy|  2", with the padding kept so that the tests
// can check it. The list counts its items from 1.
QStringList rows(const frmNewItemCategory& w) {
    QStringList out;
    for (int i = 1; i <= w.lvItemCategories->ListItems().Count(); ++i) {
        const ListItem* row = w.lvItemCategories->ListItems().Item(i);
        out << row->Text() + "|" + row->SubItems(1);
    }
    return out;
}
// Sets the selection of every row, so rows that are not named lose theirs and a second call starts
// afresh. The names must match in letter case.
void select(frmNewItemCategory& w, const QStringList& names) {
    for (int i = 1; i <= w.lvItemCategories->ListItems().Count(); ++i) {
        ListItem* row = w.lvItemCategories->ListItems().Item(i);
        row->SetSelected(names.contains(row->Text()));
    }
}
long long count(TestEnv& env, const QString& sql) { return env.cn().Scalar(sql).toLongLong(); }

void fixture(TestEnv& env) {
    env.exec("INSERT INTO ItemCategory (Name) VALUES ('Produce'), ('Dairy'), ('Bakery')");
    // Cheese has its category in small letters and must be counted with Milk, which makes 2 for
    // Dairy.
    env.exec("INSERT INTO Product (Name, Category) VALUES ('Milk', 'Dairy'), ('Cheese', 'dairy'), ('Kale', 'Produce')");
    // The recursive query counts from 1 to 1000 and stores Roll 1 to Roll 1000, so one category
    // has a count with more digits than the others.
    env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
             "INSERT INTO Product (Name, Category) SELECT 'Roll ' || i, 'Bakery' FROM n");
}
}  // namespace

class TestFrmNewItemCategory : public QObject {
    Q_OBJECT
private slots:
    void loadsWithPaddedCounts() {
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        QCOMPARE(w.windowTitle(), QString("New Item Category"));
        // Small counts are padded with blanks to three places. A blank sorts before a digit, so as
        // text "  1" comes before "  2" and "1000" last; without padding 1000 would fall between 1
        // and 2.
        QCOMPARE(rows(w), (QStringList{"Bakery|1000", "Dairy|  2", "Produce|  1"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(1)->Text(), QString("Category"));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Text(), QString("Items"));
        QCOMPARE(w.findChild<QPushButton*>("cmdCancel")->text(), QString("&Close"));
        QCOMPARE(w.findChild<QLineEdit*>("txtCategoryName")->toolTip(),
                 QString("Enter a new Category and click add or press return."));
        // The name field is still empty, so there is nothing to add.
        QVERIFY(!w.findChild<QPushButton*>("cmdAddNew")->isEnabled());

        // Header clicks flip the order; the padded counts sort by value.
        emit w.lvItemCategories->ColumnClick(1);
        // The signal numbers the columns from 0 and ColumnHeaders from 1, so ColumnClick(1) means
        // Items, header 2. Its first click sorts from high to low: 1000, 2, 1. That happens to be
        // the order by name as well, so only the icons show that the sorting moved to the other
        // column.
        QCOMPARE(rows(w), (QStringList{"Bakery|1000", "Dairy|  2", "Produce|  1"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Icon().toString(), QString("Dsc"));
        QVERIFY(w.lvItemCategories->ColumnHeaders().Item(1)->Icon().toString().isEmpty());
        emit w.lvItemCategories->ColumnClick(1);
        QCOMPARE(rows(w), (QStringList{"Produce|  1", "Dairy|  2", "Bakery|1000"}));
        QCOMPARE(w.lvItemCategories->ColumnHeaders().Item(2)->Icon().toString(), QString("Asc"));
        QVERIFY(env.boxes().isEmpty());
    }
    void adds() {
        TestEnv env;
        fixture(env);
        // Two products already use Frozen although it is not in the category table, so the new
        // category should show a count of 2 at once.
        env.exec("INSERT INTO Product (Name, Category) VALUES ('Ice', 'Frozen'), ('Peas', 'Frozen')");
        frmNewItemCategory w;
        w.show();  // Enter reaches the default button of a shown window
        // A name of blanks alone counts as empty and leaves the button disabled.
        QTest::keyClicks(w.txtCategoryName, "   ");
        QVERIFY(!w.cmdAddNew->isEnabled());
        w.txtCategoryName->clear();
        QTest::keyClicks(w.txtCategoryName, " Frozen");
        QVERIFY(w.cmdAddNew->isEnabled());
        QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
        // Stored without its blank: the category of the products' "Frozen".
        QVERIFY(rows(w).contains("Frozen|  2"));
        // The binary collation compares byte by byte, so only the exact spelling, without the
        // typed blank, counts.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Frozen' COLLATE BINARY"), 1LL);
        QCOMPARE(w.txtCategoryName->text(), QString());

        // One character more than the 50 allowed.
        QTest::keyClicks(w.txtCategoryName, QString(51, 'x'));
        QTest::keyClick(w.txtCategoryName, Qt::Key_Return);  // Enter presses Add
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("Category names can be up to 50 characters in length."));
        w.txtCategoryName->clear();
        env.clearBoxes();

        // Differs from the stored Dairy in letter case only, and that is enough to be refused as a
        // duplicate.
        QTest::keyClicks(w.txtCategoryName, "DAIRY");
        QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text, QString("That category already exists,please re-enter."));
        QCOMPARE(env.boxes().first().icon(), int(vbExclamation));
        // After a duplicate the window empties the field itself, ready for another name.
        QCOMPARE(w.txtCategoryName->text(), QString());
        // The three of the fixture and Frozen; neither refused name was stored.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 4LL);
    }
    void popupCaptions() {
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy"});
        // The captions and the enabled state are worked out from the selection at this moment, so
        // it has to be called again after each change of selection.
        w.PreparePopup();
        QCOMPARE(w.mnuRenameCategory->text(), QString("&Rename Dairy"));
        QCOMPARE(w.mnuShowItemsInCategory->text(), QString("&Show Items in Dairy"));
        QVERIFY(w.mnuRenameCategory->isEnabled());
        // Renaming and showing items need a single category, while deleting works on several at
        // once.
        select(w, {"Dairy", "Produce"});
        w.PreparePopup();
        QVERIFY(!w.mnuRenameCategory->isEnabled());
        QVERIFY(!w.mnuShowItemsInCategory->isEnabled());
        QVERIFY(w.mnuDeleteCategory->isEnabled());
        // Calling the handler directly gets past the disabled menu entry.
        w.mnuShowItemsInCategory_Click();
        QCOMPARE(env.boxes().first().text, QString("This feature will be added soon!"));
        QCOMPARE(env.boxes().first().title, QString("Coming Soon"));
    }
    void rename_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("refused");  // the message, "" for none
        const QStringList before{"Bakery|1000", "Dairy|  2", "Produce|  1"};
        // An empty text is also what the input box gives on Cancel, so nothing changes and nothing
        // is said.
        QTest::newRow("cancel") << "" << before << "";
        QTest::newRow("unchanged") << "Dairy" << before << "";
        QTest::newRow("new name") << "Milk & Eggs" << QStringList{"Bakery|1000", "Milk & Eggs|  2", "Produce|  1"} << "";
        // The new name equals the old one but for letter case. It must not be refused as a
        // duplicate of itself, and both products stay counted under it.
        QTest::newRow("letter case") << "DAIRY" << QStringList{"Bakery|1000", "DAIRY|  2", "Produce|  1"} << "";
        // Matches Produce in another letter case. Renaming onto it would merge two categories, so
        // it is refused.
        QTest::newRow("onto another") << "produce" << before << "That category already exists,please re-enter.";
        // Nothing is left once the blanks are cut off, and the rename ends silently as on Cancel.
        QTest::newRow("blanks only") << "   " << before << "";
        QTest::newRow("blanks around") << " Milk  " << QStringList{"Bakery|1000", "Milk|  2", "Produce|  1"} << "";
        QTest::newRow("51 characters") << QString(51, 'x') << before
                                       << "Category names can be up to 50 characters in length.";
    }
    void rename() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(QString, refused);
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy"});
        InputBoxService::clearLog();
        // The answer must be ready before the click, since the handler asks for the new name and
        // waits.
        InputBoxService::scriptAnswers({typed});
        w.mnuRenameCategory_Click();
        QCOMPARE(InputBoxService::log().first().prompt, QString("What Category name would you like to change Dairy to ?"));
        QCOMPARE(InputBoxService::log().first().title, QString("New Name"));
        QCOMPARE(InputBoxService::log().first().defaultText, QString("Dairy"));
        QCOMPARE(rows(w), expected);
        QCOMPARE(env.boxes().size(), refused.isEmpty() ? 0 : 1);
        if (!refused.isEmpty()) QCOMPARE(env.boxes().first().text, refused);
        // A rename changes the row it finds and adds none, so three categories remain in each
        // case, and Produce keeps its product.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 3LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'Produce'"), 1LL);
    }
    void deletesEverySelected_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }
    void deletesEverySelected() {
        QFETCH(int, answer);
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, {"Dairy", "Produce"});
        env.answer({answer});
        w.mnuDeleteCategory_Click();
        QCOMPARE(env.boxes().first().text, QString("Do you want to permanently delete this Item(s)?"));
        QCOMPARE(env.boxes().first().title, QString("Confirm Delete"));
        if (answer == vbYes) {
            QCOMPARE(rows(w), QStringList{"Bakery|1000"});
            QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 1LL);
            // Products are not deleted with their category but moved to None: two from Dairy, one
            // of them spelt in small letters, and one from Produce. None gets no row of its own in
            // the category table, which is why a single category is left.
            QCOMPARE(count(env, "SELECT COUNT(*) FROM Product WHERE Category = 'None'"), 3LL);
        } else {
            QCOMPARE(rows(w).size(), 3);
            QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 3LL);
        }
    }
    // Dairy renamed Milk, or deleted, in another window or program after the window listed it;
    // then renamed or deleted here (before the pick, or while "Confirm Delete" waits). Nothing
    // is written for Dairy; the user is told as the store window tells, and the window lists
    // the categories as stored now. Another selected category is deleted all the same.
    void changedElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("change");  // renamed, deleted
        QTest::addColumn<QString>("action");  // rename, delete, delete while asked
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("stored");  // categories, then products by category
        // Runs the seven cases once with a change from another window and once from another
        // program, so 14 rows in all.
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            // Returns the address because an auto return type would drop the reference that newRow
            // gives and try to copy the row. The row name is built from both the case and the
            // origin, which keeps the two passes apart.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            const QStringList renamed{"Bakery|1000", "Milk|  2", "Produce|  1"};
            const QStringList deleted{"Bakery|1000", "Produce|  1"};
            // The part before the bar lists the categories; the part after it gives the number of
            // products under each.
            const QString renamedStored = "Bakery,Milk,Produce|Bakery:1000,Milk:2,Produce:1";
            const QString deletedStored = "Bakery,Produce|Bakery:1000,None:2,Produce:1";
            *row("renamed, then renamed here") << by << "renamed" << "rename" << QStringList{"Dairy"} << renamed
                                               << renamedStored;
            *row("deleted, then renamed here") << by << "deleted" << "rename" << QStringList{"Dairy"} << deleted
                                               << deletedStored;
            *row("renamed, then deleted here") << by << "renamed" << "delete" << QStringList{"Dairy"} << renamed
                                               << renamedStored;
            *row("deleted, then deleted here") << by << "deleted" << "delete" << QStringList{"Dairy"} << deleted
                                               << deletedStored;
            *row("renamed while Confirm Delete waits") << by << "renamed" << "delete while asked" << QStringList{"Dairy"}
                                                       << renamed << renamedStored;
            *row("deleted while Confirm Delete waits") << by << "deleted" << "delete while asked" << QStringList{"Dairy"}
                                                       << deleted << deletedStored;
            *row("renamed, then deleted with Produce") << by << "renamed" << "delete" << QStringList{"Dairy", "Produce"}
                                                       << QStringList{"Bakery|1000", "Milk|  2"}
                                                       << "Bakery,Milk|Bakery:1000,Milk:2,None:1";
        }
    }
    void changedElsewhere() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, change);
        QFETCH(QString, action);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, listed);
        QFETCH(QString, stored);
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        select(w, selected);
        // The products move together with their category in both variants. Milk and Cheese must
        // both move, although one is spelt Dairy and the other dairy, to give the expected Milk:2
        // or None:2.
        const QString sql = change == "renamed"
                                ? "UPDATE ItemCategory SET Name = 'Milk' WHERE Name = 'Dairy'; "
                                  "UPDATE Product SET Category = 'Milk' WHERE Category = 'Dairy'"
                                : "DELETE FROM ItemCategory WHERE Name = 'Dairy'; "
                                  "UPDATE Product SET Category = 'None' WHERE Category = 'Dairy'";
        if (action == "delete while asked") {
            // Makes the change when the question is already open: the window has taken its
            // selection by then but deleted nothing yet. The box that follows gets a plain OK.
            MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
                if (box.title == QLatin1String("Confirm Delete")) [&] { elsewhere::change(env, by, sql); }();
                return int(box.title == QLatin1String("Confirm Delete") ? vbYes : vbOK);
            });
        } else {
            elsewhere::change(env, by, sql);
            env.answer({vbYes});
        }
        InputBoxService::clearLog();
        // A name is ready even where none should be asked for; whether it was used is read from
        // the log afterwards.
        InputBoxService::scriptAnswers({"Cold"});
        if (action == "rename")
            w.mnuRenameCategory_Click();
        else
            w.mnuDeleteCategory_Click();
        // The responder refers to locals of this test, and the name may still be waiting unused;
        // both are cleared so that no later box can meet them.
        MessageBoxService::clearResponder();
        InputBoxService::scriptAnswers({});
        // A rename of a category no longer stored asks for no new name.
        if (action == "rename") QVERIFY(InputBoxService::log().isEmpty());
        const QList<MessageBoxRecord> boxes = env.boxes();
        QVERIFY(!boxes.isEmpty());
        // The notice comes last: after a delete the question stands before it, while a rename
        // shows the notice alone. That gives the two boxes or the one box counted below.
        const MessageBoxRecord& told = boxes.last();
        QCOMPARE(told.title, QString("Item Category Not Found"));
        QCOMPARE(told.text, QString("The item category Dairy is no longer stored: another window or program renamed or "
                                    "deleted it since this window showed it. Nothing was changed."));
        QCOMPARE(told.style, int(vbOKOnly + vbExclamation));
        QCOMPARE(boxes.size(), action == "rename" ? 1 : 2);
        QCOMPARE(rows(w), listed);
        // Builds the same text as the stored column. The inner queries sort first so that the
        // joined names come in a fixed order, and the grouping ignores letter case. Where Produce
        // is deleted along with the missing Dairy, its single product shows as None:1 while Milk
        // keeps its 2.
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name) FROM (SELECT Name FROM ItemCategory ORDER BY Name)").toString() +
                     "|" +
                     env.cn()
                         .Scalar("SELECT group_concat(c) FROM (SELECT Category || ':' || COUNT(*) AS c FROM Product "
                                 "GROUP BY Category COLLATE NOCASE ORDER BY Category)")
                         .toString(),
                 stored);
    }

    void screenshot() {
        const QString dir = qEnvironmentVariable("PANTROVA_SCREENSHOT_DIR");
        // Pictures are made on request only; without a folder the test counts as skipped, not as
        // failed.
        if (dir.isEmpty()) QSKIP("PANTROVA_SCREENSHOT_DIR names no folder for the pictures");
        TestEnv env;
        fixture(env);
        frmNewItemCategory w;
        w.show();
        // The picture is taken only once the window system has really shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(dir + "/frmNewItemCategory.png"));
    }
};
// The moc include after this line is needed here too, because the class with Q_OBJECT is declared
// in the .cpp file.
PANTROVA_TEST(TestFrmNewItemCategory)
#include "tst_frmnewitemcategory.moc"
