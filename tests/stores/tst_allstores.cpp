/*
 * Drives the store listing window against a small set of stores and checks what it lists, asks and
 * writes. A test fills the tables first and then builds the window, which reads the stores as it
 * is constructed; it selects a row, queues the answers, triggers a menu action, and compares the
 * rows shown, the boxes raised and the stored tables. The answers must be in place before the
 * action is triggered, because the action asks its questions while it runs. Input box scripts,
 * their log and the message box responder are static and outlive a test, so they are cleared after
 * each one.
 */
#include "catalog/frmAllStores.h"
#include "platform/data/ado.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "tests/support/elsewhere.h"
#include "tests/support/envreadback.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Gives each row as name|isles|coupon count, top to bottom. List items are numbered from 1, and
// the two numbers keep their padding to five characters: 3 isles read as "    3".
QStringList shown(const frmAllStores& w) {
    QStringList out;
    for (int i = 1; i <= w.lvStores->ListItems().Count(); ++i) {
        const ListItem* row = w.lvStores->ListItems().Item(i);
        out << row->Text() + "|" + row->SubItems(1) + "|" + row->SubItems(2);
    }
    return out;
}

// Title and text together, so that one comparison covers which boxes came, in what order and with
// what wording.
QStringList boxTexts(TestEnv& env) {
    QStringList out;
    for (const auto& box : env.boxes()) out << box.title + ": " + box.text;
    return out;
}

// Depot has exactly one row in each of the tables that refer to a store by name, so a test can
// read a single value to see whether a rename or delete reached it. Corner Market has none and
// shows a count of 0.
void fixture(TestEnv& env) {
    // 40000 fills the five-character column and is too large for a signed 16-bit number.
    env.exec("INSERT INTO Store (Name, isles) VALUES ('Joe''s', 12), ('Depot', 3), ('Corner Market', 40000)");
    // Expired and list-held coupons count too; a coupon of another store does not.
    env.exec("INSERT INTO Coupons (Product, Store, Expiration, OwnerList) VALUES ('Milk', 'Joe''s', '2001-01-01', ''), "
             "('Eggs', 'joe''s', 'Never', 'Current'), ('Tea', 'Depot', 'Never', '')");
    env.exec("INSERT INTO ShopList (Name, Store, ItemName) VALUES ('L', 'Depot', 'Tea')");
    env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('Depot', 'Dairy', '7')");
}

}  // namespace

class TestAllStores : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, also when a failed QCOMPARE has returned from the
    // test early and skipped the clearing at its end.
    void cleanup() {
        // A failed case leaves nothing for the next one to read.
        InputBoxService::clearScript();
        InputBoxService::clearLog();
        // The responder set in storeGoneElsewhere() refers to that function's local variables, so
        // it must not be called once the function has returned.
        MessageBoxService::clearResponder();
    }

    void listsStoresWithCounts() {
        TestEnv env;
        fixture(env);
        frmAllStores w;
        QCOMPARE(w.windowTitle(), QString("Store Listing"));
        // Joe's counts 2 because the coupon stored under "joe's" matches regardless of letter
        // case.
        QCOMPARE(shown(w), (QStringList{"Corner Market|40000|    0", "Depot|    3|    1", "Joe's|   12|    2"}));
        QCOMPARE(w.lvStores->ColumnHeaders().Item(2)->Alignment(), int(lvwColumnRight));
        QCOMPARE(w.lvStores->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        // The signal carries a column index from 0, while ColumnHeaders() counts from 1, so
        // clicking 1 moves the icon to header 2. The cells sort as text: unpadded, "12" would come
        // before "3", but "    3" sorts before "   12" as their values do. Corner Market leads
        // here with the highest number, 40000.
        emit w.lvStores->ColumnClick(1);  // padded counts sort by value
        QCOMPARE(w.lvStores->ListItems().Item(1)->Text(), QString("Corner Market"));
        QCOMPARE(w.lvStores->ColumnHeaders().Item(2)->Icon().toString(), QString("Dsc"));
        QVERIFY(w.lvStores->ColumnHeaders().Item(1)->Icon().toString().isEmpty());
        // The coupon column starts with the lowest count, so Corner Market leads again, this time
        // with 0.
        emit w.lvStores->ColumnClick(2);
        QCOMPARE(w.lvStores->ListItems().Item(1)->Text(), QString("Corner Market"));
        QCOMPARE(w.lvStores->ColumnHeaders().Item(3)->Icon().toString(), QString("Asc"));
        w.resize(470, 360);
        w.grab().save(testsupport::keptFolder() + "/frmAllStores.png");
        QVERIFY(env.boxes().isEmpty());
    }
    void popupNeedsARow() {
        TestEnv env;
        // Built before fixture() has stored anything, so its list has no row and PreparePopup()
        // must refuse the menu.
        frmAllStores empty;
        QVERIFY(!empty.PreparePopup());
        fixture(env);
        frmAllStores w;
        // Rows are sorted by name, which makes the third one Joe's. PreparePopup() writes the
        // selected store's name into the captions, so it has to run before they are read.
        w.lvStores->SetSelectedItem(w.lvStores->ListItems().Item(3));
        QVERIFY(w.PreparePopup());
        QStringList captions;
        for (QAction* a : w.mnuPopupStoreMenu->actions())
            if (!a->isSeparator()) captions << a->text();
        QCOMPARE(captions, (QStringList{"Display Joe's", "Edit Joe's", "Rename Joe's", "Delete Joe's", "Find Coupon",
                                        "Generate Store List"}));
        for (QAction* a : {w.mnuEditStore, w.mnuFindStoreCoupon, w.mnuGenerateStoreList}) a->trigger();
        QCOMPARE(boxTexts(env), QStringList(3, "Coming Soon: This feature will be added soon!"));
    }
    // A confirm answer is queued in every row, even where no question is expected; there the boxes
    // column shows that it was not asked for.
    void rename_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QStringList>("boxes");
        // Yes is needed for the new name to be taken; the next row gives the same input with No
        // and expects Depot everywhere.
        QTest::newRow("renamed") << "Home Depot" << int(vbYes) << "Home Depot"
                                 << QStringList{"Confirm: Are you certain that you want to change Depot to Home Depot?"};
        QTest::newRow("answered No") << "Home Depot" << int(vbNo) << "Depot"
                                     << QStringList{"Confirm: Are you certain that you want to change Depot to Home Depot?"};
        QTest::newRow("same name asks nothing") << "Depot" << int(vbYes) << "Depot" << QStringList{};
        QTest::newRow("cancel asks nothing") << "" << int(vbYes) << "Depot" << QStringList{};
        // A name that cannot be taken is refused before the question.
        QTest::newRow("onto another store") << "JOE'S" << int(vbYes) << "Depot"
                                            << QStringList{"Exists: JOE'S already exists, please choose a different name."};
        QTest::newRow("blanks only ask nothing") << "   " << int(vbYes) << "Depot" << QStringList{};
        // The blanks are cut before the name is used: the question, the row and the tables all
        // show "Home Depot".
        QTest::newRow("blanks around") << "  Home Depot " << int(vbYes) << "Home Depot"
                                       << QStringList{"Confirm: Are you certain that you want to change Depot to Home Depot?"};
        // The limit is 50 characters, and a longer name is refused rather than cut short.
        QTest::newRow("300 characters") << QString(300, 'x') << int(vbYes) << "Depot"
                                        << QStringList{"Pantrova: Store names can be up to 50 characters in length."};
        // DEPOT matches an existing store when case is ignored, but that store is the one being
        // renamed, so it is not refused as JOE'S is above.
        QTest::newRow("letter case only") << "DEPOT" << int(vbYes) << "DEPOT"
                                          << QStringList{"Confirm: Are you certain that you want to change Depot to DEPOT?"};
    }
    void rename() {
        QFETCH(QString, answer);
        QFETCH(int, confirm);
        QFETCH(QString, rowText);
        QFETCH(QStringList, boxes);
        TestEnv env;
        fixture(env);
        frmAllStores w;
        // The pointer is kept across the command on purpose: reading the new name through it later
        // shows that the rename updates this row in place.
        ListItem* depot = w.lvStores->ListItems().Item(2);
        w.lvStores->SetSelectedItem(depot);
        InputBoxService::scriptAnswers({answer});
        env.answer({confirm});
        w.mnuRenameStore->trigger();
        // The input box opens once in every case, including those where nothing is asked
        // afterwards.
        QCOMPARE(InputBoxService::log().size(), 1);
        QCOMPARE(InputBoxService::log()[0].prompt, QString("What would you like to rename Depot to?"));
        QCOMPARE(InputBoxService::log()[0].title, QString("New Name"));
        QCOMPARE(InputBoxService::log()[0].defaultText, QString("Depot"));
        QCOMPARE(boxTexts(env), boxes);
        QCOMPARE(depot->Text(), rowText);
        QCOMPARE(depot->SubItems(2), QString("    1"));  // counts stay as read
        // The shopping list, coupon and isle rows name the store by text, so they must carry the
        // same name as the row shown, whether the rename went through or not.
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList"), QStringList{rowText});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM Coupons WHERE Product = 'Tea'"), QStringList{rowText});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM IsleMap"), QStringList{rowText});
        InputBoxService::clearLog();
    }
    // A rename or delete of a store that another window or program renamed or deleted since the
    // list showed it, found before the command's question, while the rename's input box was open
    // or while the question was: told as gone whichever command found it, nothing changed; the
    // list then shows the stores as stored.
    void storeGoneElsewhere_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("moment");  // "before", "input box" or "question"
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("listStore");  // the shopping-list row's store afterwards
        for (const char* command : {"rename", "delete"}) {
            for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
                for (const char* moment : {"before", "input box", "question"}) {
                    // Delete has no input box, so that moment applies to rename alone. Rename gets
                    // three moments and delete two; with two sources and two kinds of change that
                    // makes 20 rows.
                    if (QByteArray(moment) == "input box" && QByteArray(command) != "rename") continue;
                    // Builds names such as "renamed, then delete here while the question is open";
                    // the moment "before" adds nothing after "here".
                    const QByteArray here = QByteArray(", then ") + command + " here" +
                                            (QByteArray(moment) == "before" ? QByteArray() : QByteArray(" while the ") + moment + " is open");
                    // The change elsewhere touches Store and ShopList but leaves Coupons and
                    // IsleMap on Depot. Depot East therefore lists 0 coupons, and the untouched
                    // tables can show later that the command here wrote nothing.
                    QTest::newRow(elsewhere::rowName("renamed" + here, by))
                        << command << by
                        << "UPDATE Store SET Name = 'Depot East' WHERE Name = 'Depot'; UPDATE ShopList SET Store = "
                           "'Depot East'"
                        << moment << QStringList{"Corner Market|40000|    0", "Depot East|    3|    0", "Joe's|   12|    2"}
                        << "Depot East";
                    // Just the Store row goes, so the shopping-list row still names Depot. A
                    // delete made in this window would have blanked it.
                    QTest::newRow(elsewhere::rowName("deleted" + here, by))
                        << command << by << "DELETE FROM Store WHERE Name = 'Depot'" << moment
                        << QStringList{"Corner Market|40000|    0", "Joe's|   12|    2"} << "Depot";
                }
            }
        }
    }
    void storeGoneElsewhere() {
        QFETCH(QString, command);
        QFETCH(elsewhere::By, by);
        QFETCH(QString, sql);
        QFETCH(QString, moment);
        QFETCH(QStringList, listed);
        QFETCH(QString, listStore);
        TestEnv env;
        fixture(env);
        frmAllStores w;
        // Depot is selected while it is still stored, so the command starts from a row that has
        // gone out of date.
        w.lvStores->SetSelectedItem(w.lvStores->ListItems().Item(2));
        bool typed = false;
        // The callback is set up before the action is triggered, because the action does not
        // return while its input box is open.
        if (moment == "input box") {
            // The real input box: the store goes while it is open, then the user types and OKs.
            testsupport::whenModal([&](QWidget* modal) {
                auto* box = qobject_cast<QInputDialog*>(modal);
                // Some other modal window leaves typed false, and the check after the command then
                // fails.
                if (!box) return;
                // The change comes before accept(), so the store is already gone when the window
                // receives the new name.
                elsewhere::change(env, by, sql);
                box->setTextValue("Home Depot");
                box->accept();
                typed = true;
            });
        } else {
            InputBoxService::scriptAnswers({"Home Depot"});
        }
        if (moment == "question") {
            // Both "Confirm" and "Confirm Delete" match the prefix. The store goes while the
            // question is open, and Yes then sends the command on to a store that no longer
            // exists.
            MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
                if (box.title.startsWith("Confirm")) elsewhere::change(env, by, sql);
                return int(vbYes);
            });
        } else if (moment == "before") {
            elsewhere::change(env, by, sql);
        }
        QVERIFY(w.PreparePopup());
        (command == "rename" ? w.mnuRenameStore : w.mnuDeleteStore)->trigger();
        MessageBoxService::clearResponder();
        QCOMPARE(typed, moment == "input box");
        // With the store gone beforehand, rename stops before its input box and the log stays
        // empty. Otherwise rename logs one box, the real one included, and delete logs none.
        QCOMPARE(InputBoxService::log().size(), moment != "before" && command == "rename" ? 1 : 0);
        QStringList told;
        // The question appears just when the store was still there to ask about; a store lost
        // during the input box is reported without it.
        if (moment == "question")
            told << (command == "rename" ? "Confirm: Are you certain that you want to change Depot to Home Depot?"
                                         : "Confirm Delete: Are you certain that you want to permanently delete Depot?");
        told << "Store Not Found: The store Depot is no longer stored: another window or program renamed or deleted it "
                "since this window showed it. Nothing was changed.";
        QCOMPARE(boxTexts(env), told);
        QCOMPARE(shown(w), listed);
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList"), QStringList{listStore});
        // Depot is expected here in the renamed cases too, since the change elsewhere left this
        // table alone. Another value would mean that the command had written before it noticed.
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM IsleMap"), QStringList{"Depot"});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM Coupons WHERE Product = 'Tea'"), QStringList{"Depot"});
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM Store WHERE Name = 'Home Depot'"), QStringList{"0"});
        InputBoxService::clearLog();
    }
    void deleteStore_data() {
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << int(vbYes) << QStringList{"Corner Market|40000|    0", "Joe's|   12|    2"};
        QTest::newRow("No") << int(vbNo) << QStringList{"Corner Market|40000|    0", "Depot|    3|    1", "Joe's|   12|    2"};
    }
    // After Yes the isle rows of the store are deleted, but the shopping-list row is kept with its
    // store blanked: one row holding an empty string, not an empty result. After No everything
    // stays.
    void deleteStore() {
        QFETCH(int, confirm);
        QFETCH(QStringList, left);
        TestEnv env;
        fixture(env);
        frmAllStores w;
        w.lvStores->SetSelectedItem(w.lvStores->ListItems().Item(2));
        env.answer({confirm});
        w.mnuDeleteStore->trigger();
        QCOMPARE(boxTexts(env), QStringList{"Confirm Delete: Are you certain that you want to permanently delete Depot?"});
        QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion);
        QCOMPARE(shown(w), left);
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap"), QStringList{confirm == vbYes ? "0" : "1"});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList"), QStringList{confirm == vbYes ? "" : "Depot"});
    }
    void loadErrorNamesTheProcedure() {
        TestEnv env;
        // The coupon counts are read from this table, so loading fails inside the window's
        // constructor. The failure must be told in a single box that ends with the name of the
        // procedure.
        env.exec("DROP TABLE Coupons");
        frmAllStores w;
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.endsWith(" (Occurred in frmAllStores.LoadStores)"));
    }
};

PANTROVA_TEST(TestAllStores)
#include "tst_allstores.moc"
