/*
 * Drives the meal items window through its own handlers and buttons, then checks the list, the
 * notices and the MealItems table. Each test builds a TestEnv, fills Nutrition through fixture()
 * and only then creates a window, because the food box is loaded from that table. Answers to
 * message boxes, and the name asked for on saving, are scripted before the step that asks for
 * them. The later tests save a group, change its rows from another window or program, and then
 * save or remove again to see whose change survives.
 */
#include "meals/frmNewMEalSpecialItem.h"
#include "core/modConnection.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "tests/support/elsewhere.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QTimer>

namespace {
ado::Connection& db() { return modConnection::cnDatabase(); }
// toInt() turns a value that is no number into 0. The numbers expected from this helper are all
// above zero, so such a value cannot pass as a match.
int count(const QString& sql) { return db().Scalar(sql).toInt(); }
void fixture() {
    // The first pair spells out its type and the braced entries after it take that type over; bare
    // braces alone would not compile. The values are bound, so the apostrophe in Mom's Bread needs
    // no doubling here, unlike in the SQL text of mergeRoundAndSave().
    for (const auto& [item, size] : {std::pair{"Apple", "1 medium"}, {"Mom's Bread", "1 slice"}, {"Cheese", "1 oz"}})
        db().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Nutrition (Item, Gram_Weight_1_Description) VALUES (?, ?)"),
                     {QString::fromLatin1(item), QString::fromLatin1(size)});
}
// Calls the click handler directly and does not move the focus, so cboItem_LostFocus() does not
// run and the size column stays empty for rows added this way: Cheese with 3.5 gives
// "Cheese|3.5|".
void add(frmNewMEalSpecialItem& w, const QString& food, const QString& qty) {
    w.cboItem->setEditText(food);
    w.txtItemQuantity->setText(qty);
    w.cmdAddItem_Click();
}
// Gives one text per row, food|quantity|size, in list order. ListItems() counts from 1, so the
// loop runs up to and including Count(); an empty list gives an empty result.
QStringList rows(frmNewMEalSpecialItem& w) {
    QStringList out;
    for (int i = 1; i <= w.lvMealItems->ListItems().Count(); ++i) {
        ListItem* r = w.lvMealItems->ListItems().Item(i);
        out << r->Text() + "|" + r->SubItems(1) + "|" + r->SubItems(2);
    }
    return out;
}
// Kept in one place because saveAgainByRowKeys() recognises this change by comparing the whole
// text. A second copy worded differently would skip the check of the box text there without any
// test failing.
QString apple5Text() { return QStringLiteral("UPDATE MealItems SET MealItemQuantity = 5 WHERE MealItemName = 'Apple'"); }
// The name has to be scripted first: the handler asks for it and does its writing before click()
// returns.
void save(frmNewMEalSpecialItem& w, const QString& name) {
    InputBoxService::scriptAnswers({name});
    w.cmdSave->click();
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added
// supplies its rows. Counts over whole tables hold because every run has its own TestEnv with
// empty tables. Since the class is declared in a .cpp file, its moc output has to be included
// after it.
class TestSpecialItems : public QObject {
    Q_OBJECT
private slots:
    // The message and the result are separate columns because a refusal can be silent:
    // Dragonfruit, which is not in Nutrition, is not added and brings no box either.
    void addChecks_data() {
        QTest::addColumn<QString>("food");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("added");
        // Zero is judged by value and not by spelling: "0" and "0.0" both bring the quantity
        // notice, as does an empty box, while "-2" is added.
        QTest::newRow("0") << "Apple" << "0" << "You must first enter a Quantity greater than '0'." << false;
        QTest::newRow("0.0") << "Apple" << "0.0" << "You must first enter a Quantity greater than '0'." << false;
        QTest::newRow("empty") << "Apple" << "" << "You must first enter a Quantity greater than '0'." << false;
        QTest::newRow("-2") << "Apple" << "-2" << "" << true;
        QTest::newRow("abc") << "Apple" << "abc" << "This must be a numeric value, please re-enter." << false;
        // The prompt shown in the food box counts as no choice, and so does text made of blanks
        // alone.
        QTest::newRow("placeholder") << "<Enter or Select>" << "1" << "You must first enter and Item to add." << false;
        QTest::newRow("blank food") << "  " << "1" << "You must first enter and Item to add." << false;
        QTest::newRow("unknown food") << "Dragonfruit" << "1" << "" << false;
        QTest::newRow("apostrophe") << "Mom's Bread" << "2" << "" << true;
    }
    void addChecks() {
        QFETCH(QString, food);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(bool, added);
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Meal List"));
        QCOMPARE(w.cboItem->count(), 3);
        add(w, food, qty);
        const auto boxes = env.boxes();
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].title, QStringLiteral("Notice"));
        }
        QCOMPARE(w.lvMealItems->ListItems().Count(), added ? 1 : 0);
        QCOMPARE(w.Changed(), added);
        if (!added) {  // the boxes keep what was typed
            QCOMPARE(w.cboItem->currentText(), food);
            QCOMPARE(w.txtItemQuantity->text(), qty);
        } else {
            QCOMPARE(w.lvMealItems->ListItems().Item(1)->SubItems(1), qty);
            QVERIFY(w.txtItemQuantity->text().isEmpty());
        }
    }

    void mergeRoundAndSave() {
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        w.cboItem->setEditText(QStringLiteral("Apple"));
        // Leaving the food box is what fills in the size, so the handler is called by hand here.
        // Apple is therefore the one row below that has a size.
        w.cboItem_LostFocus();
        QCOMPARE(w.txtItemSize->text(), QStringLiteral("1 medium"));
        w.txtItemQuantity->setText(QStringLiteral("2.5"));
        w.cmdAddItem_Click();
        add(w, QStringLiteral("Cheese"), QStringLiteral("3.5"));
        add(w, QStringLiteral("Mom's Bread"), QStringLiteral("1"));
        add(w, QStringLiteral("Mom's Bread"), QStringLiteral("7"));  // a merge adds 1
        // Mom's Bread went in with 1 and came again with 7, which gives 1 + 1 = 2 and not 8. The
        // list keeps 2.5 and 3.5 as typed; the rounding shows in the table only.
        QCOMPARE(rows(w), (QStringList{"Apple|2.5|1 medium", "Cheese|3.5|", "Mom's Bread|2|"}));
        // QPixmap::save() does not create folders, so mkpath() comes first. The picture is not
        // compared with anything and does not decide the test.
        QDir().mkpath(testsupport::keptFolder() + "/pantrova-meals");
        w.resize(560, 480);
        w.grab().save(testsupport::keptFolder() + "/pantrova-meals/special-items.png");
        save(w, QStringLiteral("Lunch box"));
        QVERIFY(w.Saved());
        QVERIFY(!w.Changed());
        // Saving rounds a half to the even neighbour: 2.5 is stored as 2 and 3.5 as 4. Rounding
        // halves up would give 3 and 4, so the Apple row is the one that tells the two rules
        // apart.
        QCOMPARE(count("SELECT MealItemQuantity FROM MealItems WHERE MealItemName = 'Apple'"), 2);
        QCOMPARE(count("SELECT MealItemQuantity FROM MealItems WHERE MealItemName = 'Cheese'"), 4);
        QCOMPARE(count("SELECT MealItemQuantity FROM MealItems WHERE MealItemName = 'Mom''s Bread'"), 2);
        QCOMPARE(InputBoxService::log().last().prompt,
                 QStringLiteral("What Name would you like to use to identify this group of Items?"));
    }

    // Both answers leave a single row. What differs is whose food it holds, and whether the second
    // window counts as saved.
    void replaceYesAndNo_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Yes") << int(vbYes) << "Cheese";
        QTest::newRow("No") << int(vbNo) << "Apple";
    }
    void replaceYesAndNo() {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        TestEnv env;
        fixture();
        {
            // The block destroys the first window before the second is created, so the second can
            // learn of the existing group from the table alone.
            frmNewMEalSpecialItem first;
            add(first, QStringLiteral("Apple"), QStringLiteral("1"));
            save(first, QStringLiteral("Snack"));
        }
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Cheese"), QStringLiteral("1"));
        env.answer({answer});
        // "snack" meets the stored "Snack": group names match regardless of case. Otherwise no
        // question would come and two rows would be stored.
        save(w, QStringLiteral("snack"));
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("This Listing has already been saved. Do you want to replace it?"));
        QCOMPARE(boxes[0].title, QStringLiteral("Replace"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 1);
        QCOMPARE(db().Scalar(QStringLiteral("SELECT MealItemName FROM MealItems")).toString(), stored);
        QCOMPARE(w.Saved(), answer == vbYes);
    }

    // Both groups hold an Apple row. A delete by food name alone would also take the one in Other,
    // and the count for that group would drop to 0.
    void removalKeepsToItsGroup() {
        TestEnv env;
        fixture();
        {
            frmNewMEalSpecialItem other;
            add(other, QStringLiteral("Apple"), QStringLiteral("1"));
            save(other, QStringLiteral("Other"));
        }
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        add(w, QStringLiteral("Cheese"), QStringLiteral("1"));
        // Not saved yet: the row leaves the list only.
        w.lvMealItems->SetSelectedItem(w.lvMealItems->ListItems().Item(1));
        w.mnuRemoveItem_Click();
        QCOMPARE(rows(w), QStringList{"Cheese|1|"});
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemListName = 'Other'"), 1);
        QVERIFY(env.boxes().isEmpty());
        // Saved: asked, and only this group's row goes.
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        // This stores Cheese and Apple under Mine, two rows, so the count of 1 after the removal
        // shows that exactly one of them went.
        save(w, QStringLiteral("Mine"));
        env.answer({vbYes});
        // Apple was taken out and added again, so it is looked up by its text; its earlier
        // position 1 now belongs to another row.
        w.lvMealItems->SetSelectedItem(w.lvMealItems->FindItem(QStringLiteral("Apple")));
        w.mnuRemoveItem_Click();
        QCOMPARE(env.boxes().value(0).text,
                 QStringLiteral("The current List has already been saved. Do you still wish to delete Apple?"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemListName = 'Other'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems WHERE MealItemListName = 'Mine'"), 1);
        QCOMPARE(rows(w), QStringList{"Cheese|1|"});
    }

    // The menu entry depends on a file named dietally in the environment's folder. This is looked
    // up each time the right button opens the menu, so the file may appear while the window is
    // already open.
    void pointValueNeedsDietally() {
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        w.lvMealItems_MouseUp(Qt::RightButton, QPoint(0, 0));
        QVERIFY(!w.mnuDisplayPointValue->isEnabled());
        w.mnuPopup->hide();
        // An empty file is enough to enable the entry, so its presence counts and not its content.
        QFile exe(env.folder() + "/dietally");
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        w.lvMealItems_MouseUp(Qt::RightButton, QPoint(0, 0));
        QVERIFY(w.mnuDisplayPointValue->isEnabled());
        w.mnuPopup->hide();
    }

    void closeAsksWhileUnsaved() {
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        w.show();
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        env.answer({vbNo});
        w.cmdClose->click();
        QVERIFY(w.isVisible());
        QCOMPARE(env.boxes().value(0).text,
                 QStringLiteral("The Current List has changed and has not been saved. Do you wish to continue?"));
        // The second button, No, is the default, so Enter pressed without reading keeps the window
        // and its unsaved rows.
        QCOMPARE(env.boxes().value(0).defaultButton(), int(vbDefaultButton2));
        // After the save there is nothing left to ask about: no answer is scripted for the second
        // close, and the window goes.
        save(w, QStringLiteral("G"));
        w.cmdClose->click();
        QVERIFY(!w.isVisible());
    }

    // The frame's close box asks as Close does; once answered Yes, that one close closes.
    void closeBoxAsksAndClosesOnce() {
        TestEnv env;
        fixture();
        // The window lives on the heap behind a QPointer because closing may delete it. The
        // pointer then reads as null, and the check after the second close accepts a deleted
        // window as well as a hidden one.
        QPointer<frmNewMEalSpecialItem> w = new frmNewMEalSpecialItem;
        w->show();
        // The test closes the platform window and not the widget, so that window has to exist and
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        add(*w, QStringLiteral("Apple"), QStringLiteral("1"));
        env.answer({vbNo, vbYes});
        w->windowHandle()->close();
        QVERIFY(w && w->isVisible());
        QCOMPARE(env.boxes().size(), 1);
        w->windowHandle()->close();
        QVERIFY(!w || !w->isVisible());
        // One box for each close, answered No and then Yes. A close that asked again after the Yes
        // would bring a third.
        QCOMPARE(env.boxes().size(), 2);
        // If the window has already deleted itself the QPointer yields null, and deleting null
        // does nothing.
        delete w.data();
    }

    // The window saved "Lunch box" (Apple, Cheese); while the group changes elsewhere, the user
    // adds Mom's Bread and saves under the same name again.
    void saveAgainKeepsWhatChangedElsewhere_data() {
        // The expected rows have to be written in sorted order, because the test sorts what it
        // reads before comparing. An answer of 0 means that no question is expected.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");  // group|food
        QTest::addColumn<QString>("title");
        using elsewhere::By;
        const QString deleted = "DELETE FROM MealItems WHERE MealItemListName = 'Lunch box'";
        const QString renamed = "UPDATE MealItems SET MealItemListName = 'Picnic' WHERE MealItemListName = 'Lunch box'";
        // Every case runs once for each origin of the change, and rowName() receives the origin
        // too, so the two runs can be told apart in the test output.
        for (By by : {By::Window, By::Program}) {
            // newRow() returns a reference, and QTestData cannot be copied. A lambda with a
            // deduced return type drops the reference, so this one hands back the address and the
            // rows are streamed into *row(...).
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("rows added") << "INSERT INTO MealItems (MealItemName, MealItemQuantity, MealItemListName, "
                                  "MealItemComments) VALUES ('Pear', 1, 'Lunch box', 0)"
                               << by << 0
                               << QStringList{"Lunch box|Apple", "Lunch box|Cheese", "Lunch box|Mom's Bread",
                                              "Lunch box|Pear"}
                               << "";
            *row("deleted, saved again") << deleted << by << int(vbYes)
                                         << QStringList{"Lunch box|Apple", "Lunch box|Cheese", "Lunch box|Mom's Bread"}
                                         << "Meal List Changed";
            *row("deleted, not saved") << deleted << by << int(vbNo) << QStringList{} << "Meal List Changed";
            *row("renamed, not saved") << renamed << by << int(vbNo) << QStringList{"Picnic|Apple", "Picnic|Cheese"}
                                       << "Meal List Changed";
            *row("joined, not saved") << renamed + "; INSERT INTO MealItems (MealItemName, MealItemQuantity, "
                                                   "MealItemListName, MealItemComments) VALUES ('Pear', 1, 'Picnic', 0)"
                                      << by << int(vbNo)
                                      << QStringList{"Picnic|Apple", "Picnic|Cheese", "Picnic|Pear"}
                                      << "Meal List Changed";
        }
    }
    void saveAgainKeepsWhatChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QFETCH(QString, title);
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        add(w, QStringLiteral("Cheese"), QStringLiteral("1"));
        save(w, QStringLiteral("Lunch box"));
        QVERIFY(w.Saved());
        // The change has to fall between the two saves: what this window knows of the stored group
        // is then out of date when it saves again.
        elsewhere::change(env, by, change);
        add(w, QStringLiteral("Mom's Bread"), QStringLiteral("1"));
        // vbYes and vbNo are both non-zero, which leaves 0 free to mean that nothing is to be
        // answered.
        if (answer) env.answer({answer});
        save(w, QStringLiteral("Lunch box"));
        QStringList out;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MealItemListName, MealItemName FROM MealItems"), db(),
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) out << rs.Text("MealItemListName") + "|" + rs.Text("MealItemName");
        // The query has no ORDER BY, so the order of its rows is not fixed; sorting takes it out
        // of the comparison.
        out.sort();
        QCOMPARE(out, stored);
        // After No, Mom's Bread is still unsaved and the window stays changed. After Yes, or when
        // nothing was asked, the save went through and it counts as unchanged.
        QCOMPARE(w.Changed(), answer == vbNo);
        // The request for the group name comes from InputBoxService and is not among these boxes,
        // so a save without a conflict gives 0.
        QCOMPARE(env.boxes().size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty()) return;
        QCOMPARE(env.boxes()[0].title, title);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("The Meal List Lunch box is no longer in the database: another "
                                                     "window or program renamed or deleted it since it was saved here. "
                                                     "Do you want to save it again?"));
    }

    // The window saved "Lunch box" (Apple 1, Cheese 1); while a row changes elsewhere, the user
    // adds Apple again (Apple 2) and saves under the same name: each row the window saved is
    // written by its key, only where it still holds what was saved, and the window then shows
    // the group as stored.
    void saveAgainByRowKeys_data() {
        // The last two columns differ only in the rows answered No: the table keeps what the other
        // side left, while the window holds on to its own Apple 2.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");          // to the one question; 0: none asked
        QTest::addColumn<QString>("title");       // of that question
        QTest::addColumn<QStringList>("stored");  // food|quantity
        QTest::addColumn<QStringList>("shown");   // food|quantity, in the window after the save
        using elsewhere::By;
        const QString apple5 = apple5Text();
        const QString appleGone = "DELETE FROM MealItems WHERE MealItemName = 'Apple'";
        // Apple was saved with 1 and added once more, 1 + 1 = 2. Cheese is untouched in this
        // window, so when it becomes 3 elsewhere, the 3 is taken over without a question.
        const QStringList mine{"Apple|2", "Cheese|1"};
        for (By by : {By::Window, By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("same row changed, replaced") << apple5 << by << int(vbYes) << "Meal List Item Changed" << mine
                                               << mine;
            *row("same row changed, kept") << apple5 << by << int(vbNo) << "Meal List Item Changed"
                                           << QStringList{"Apple|5", "Cheese|1"} << mine;
            *row("other row changed") << "UPDATE MealItems SET MealItemQuantity = 3 WHERE MealItemName = 'Cheese'"
                                      << by << 0 << "" << QStringList{"Apple|2", "Cheese|3"}
                                      << QStringList{"Apple|2", "Cheese|3"};
            *row("row deleted, stored anew") << appleGone << by << int(vbYes) << "Meal List Item Not Found" << mine
                                             << mine;
            *row("row deleted, not saved") << appleGone << by << int(vbNo) << "Meal List Item Not Found"
                                           << QStringList{"Cheese|1"} << mine;
            *row("rows added") << "INSERT INTO MealItems (MealItemName, MealItemQuantity, MealItemListName, "
                                  "MealItemComments) VALUES ('Pear', 1, 'Lunch box', 0)"
                               << by << 0 << "" << QStringList{"Apple|2", "Cheese|1", "Pear|1"}
                               << QStringList{"Apple|2", "Cheese|1", "Pear|1"};
        }
    }
    void saveAgainByRowKeys() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        add(w, QStringLiteral("Cheese"), QStringLiteral("1"));
        save(w, QStringLiteral("Lunch box"));
        QVERIFY(w.Saved());
        elsewhere::change(env, by, change);
        // Only Apple now differs from what this window saved. A change to Apple elsewhere
        // therefore collides with it, and a change to Cheese or a new Pear does not.
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        if (answer) env.answer({answer});
        save(w, QStringLiteral("Lunch box"));
        QStringList out;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MealItemName, MealItemQuantity FROM MealItems WHERE MealItemListName = "
                               "'Lunch box'"),
                db(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) out << rs.Text("MealItemName") + "|" + rs.Text("MealItemQuantity");
        out.sort();
        QCOMPARE(out, stored);
        QStringList inWindow;
        // Cuts off the size column, so that "Apple|2|" becomes "Apple|2", the form the expected
        // rows use.
        for (const QString& r : rows(w)) inWindow << r.section('|', 0, 1);
        inWindow.sort();
        QCOMPARE(inWindow, shown);
        QCOMPARE(w.Changed(), answer == vbNo);
        QCOMPARE(env.boxes().size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty()) return;
        QCOMPARE(env.boxes()[0].title, title);
        // Only the two rows that set Apple to 5 have this wording, which names the quantity now
        // stored. The questions about a deleted row are checked by their title.
        if (change == apple5Text())
            QCOMPARE(env.boxes()[0].text,
                     QStringLiteral("The meal list item Apple was changed in another window or program since this "
                                    "window opened it (Quantity is now 5).\n\nDo you want to replace those changes "
                                    "with the meal list item in this window?"));
    }

    // A saved row removed elsewhere: removing it here says so and the list follows.
    void removalOfARowGoneElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::newRow("other window") << elsewhere::By::Window;
        QTest::newRow("other program") << elsewhere::By::Program;
    }
    void removalOfARowGoneElsewhere() {
        QFETCH(elsewhere::By, by);
        TestEnv env;
        fixture();
        frmNewMEalSpecialItem w;
        add(w, QStringLiteral("Apple"), QStringLiteral("1"));
        add(w, QStringLiteral("Cheese"), QStringLiteral("1"));
        save(w, QStringLiteral("Lunch box"));
        elsewhere::change(env, by, "DELETE FROM MealItems WHERE MealItemName = 'Cheese'");
        env.answer({vbYes});
        w.lvMealItems->SetSelectedItem(w.lvMealItems->FindItem(QStringLiteral("Cheese")));
        w.mnuRemoveItem_Click();
        // The first box asks whether to delete from a saved list, and the second tells that the
        // row is already gone. The one scripted answer belongs to the first.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, QStringLiteral("Cheese is no longer in the Meal List Lunch box: another window "
                                                     "or program removed it since it was saved here."));
        QCOMPARE(rows(w), QStringList{"Apple|1|"});
        // Saving again writes nothing back.
        save(w, QStringLiteral("Lunch box"));
        QCOMPARE(count("SELECT COUNT(*) FROM MealItems"), 1);
    }
};

PANTROVA_TEST(TestSpecialItems)
#include "tst_specialitem.moc"
