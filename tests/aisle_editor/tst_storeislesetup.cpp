/*
 * Drives the window that maps a store's categories and products to aisles, and checks its tree,
 * list, combos, message boxes and stored rows after each step. A test makes a TestEnv first,
 * usually fills it with fixture(), then opens the window, so that the window is destroyed before
 * the environment it reads. Actions reach the window through real clicks and keys, or through
 * direct calls to its handlers where a drag or a focus change would be needed. Changes to the map
 * stay in the window, marked by MapChanged, until Apply or Save writes IsleMap, while alternate
 * mappings, new categories and confirmed deletions reach the tables at once. Answers to questions
 * must be queued before the action that asks them.
 */
#include "catalog/frmAllStores.h"
#include "catalog/frmStoreIsleSetup.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/data/ado.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "tests/support/elsewhere.h"
#include "tests/support/envreadback.h"
#include "tests/support/keywalk.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace {

// Depot: Dairy and Bread in aisle 7 (order 3), Fruit in aisle 2 (order 1); Cheese placed apart
// in aisle 2 and Loaf in aisle 12, where no category lies. Other: Snacks in aisle 9.
void fixture(TestEnv& env) {
    // Two names differ in the case of their first letter, so the tests can see that lists sort
    // without regard to case: apples comes before Apples Green, which a plain byte order would
    // reverse. Neither name is mapped in any store, so both start in the list of categories still
    // to place.
    env.exec("INSERT INTO ItemCategory (ID, Name) VALUES (1, 'Dairy'), (2, 'Bread'), (3, 'Fruit'), (4, 'Snacks'), "
             "(5, 'apples'), (6, 'Apples Green')");
    // The IDs are fixed because tree keys are built from them, as 11 gives "11ID", and because
    // tests find newly written rows by ID > 14. Snacks is mapped for Other alone, so it still
    // counts as unplaced in Depot.
    env.exec("INSERT INTO IsleMap (ID, Store, ItemCategory, Isle, IsleOrder) VALUES (11, 'Depot', 'Dairy', '7', 3), "
             "(12, 'Depot', 'Bread', '7', 3), (13, 'Depot', 'Fruit', '2', 1), (14, 'Other', 'Snacks', '9', 4)");
    // The doubled quote is SQL for a single one, so the manufacturer is O'Neil; a statement built
    // from this name without escaping would break. Cider belongs to the unplaced category apples
    // and shows whether products come along when their category is placed.
    env.exec("INSERT INTO Product (ID, Name, Manufacturer, Category) VALUES (21, 'Milk', 'O''Neil', 'Dairy'), "
             "(22, 'Cheese', 'Acme', 'Dairy'), (23, 'Loaf', 'Acme', 'Bread'), (24, 'Pear', 'Acme', 'Fruit'), "
             "(25, 'Crisps', 'Acme', 'Snacks'), (26, 'Cider', 'Acme', 'apples')");
    // Cheese and Loaf belong to Dairy and Bread, which lie in aisle 7, but these rows place them
    // in aisles 2 and 12. Aisle 12 with order 5 exists in the tree through the Loaf row alone.
    env.exec("INSERT INTO AlternateIsleMap (ID, StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder) "
             "VALUES (31, 'Depot', 'Cheese', 'Acme', '2', 1), (32, 'Depot', 'Loaf', 'Acme', '12', 5)");
}

// Needs a living TestEnv, because Load reads the tables straight away and may ask questions;
// answers for those must be queued before this call. The caller owns the window. The short wait
// runs the event loop once, so that showing and layout are done before a test asks for positions.
std::unique_ptr<frmStoreIsleSetup> editor(const QString& store = "Depot") {
    auto w = std::make_unique<frmStoreIsleSetup>();
    w->Load(store);
    w->show();
    QTest::qWait(1);
    return w;
}

// ListItems counts from 1 to Count inclusive, unlike the combo boxes read by comboTexts, which
// count from 0.
QStringList listTexts(KeyedList* list) {
    QStringList out;
    for (int i = 1; i <= list->ListItems().Count(); ++i) out << list->ListItems().Item(i)->Text();
    return out;
}

QStringList comboTexts(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Gives the middle of a node's row in viewport coordinates, as the drag handlers take them. The
// node is brought into view first, because a row under a folded parent has no usable rectangle:
// PRO21ID lies under 11ID, which starts folded. This may scroll or unfold the tree, so take the
// point just before using it.
QPoint at(KeyedTree* tree, const QString& key) {
    TreeNode* node = tree->Nodes().Item(key);
    node->EnsureVisible();
    return tree->visualItemRect(node).center();
}

// Stands in for a mouse drag by building the payload a drag would carry and calling the drop
// handler itself. The entry is selected first, as pressing the mouse on it would do. A successful
// drop takes the entry out of the list, so its key and text are read beforehand.
void dropFromList(frmStoreIsleSetup& w, const QString& entryKey, const QString& targetKey) {
    ListItem* entry = w.lvCategories->ListItems().Item(entryKey);
    w.lvCategories->SetSelectedItem(entry);
    const auto payload = KeyedDrag::PayloadFrom(w.lvCategories, entry->Key(), entry->Text());
    w.tvIsleMap_DragDrop(payload, at(w.tvIsleMap, targetKey));
}

// Works as dropFromList does, with a tree node as the source. The payload then names the tree as
// its origin, which lets the drop handler tell a product being moved from a category being placed.
void dropFromTree(frmStoreIsleSetup& w, const QString& nodeKey, const QString& targetKey) {
    TreeNode* node = w.tvIsleMap->Nodes().Item(nodeKey);
    w.tvIsleMap->SetSelectedItem(node);
    const auto payload = KeyedDrag::PayloadFrom(w.tvIsleMap, node->Key(), node->Text());
    w.tvIsleMap_DragDrop(payload, at(w.tvIsleMap, targetKey));
}

// The help button bit is masked out, so callers compare just the buttons, icon and default button;
// tests that care about help check it apart. A failed comparison here marks the test as failed but
// returns from this helper alone, so the caller runs on.
void checkBox(const MessageBoxRecord& box, const QString& text, const QString& title, int style) {
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.style & ~vbMsgBoxHelpButton, style);
}

const QString Notice = QStringLiteral("Notice");
// The text names Depot, so it fits only those tests that edit that store.
const QString StoreGoneText = QStringLiteral("The store Depot is no longer stored: another window or program renamed or "
                                             "deleted it since this window showed it. Nothing was changed.");
const QString Shots = testsupport::keptFolder() + "/pantrova-aisles";

}  // namespace

// The test runner calls each private slot in turn, and a slot whose name ends in _data supplies
// the rows for the slot of the same name without it. Each test builds its own environment, so no
// test relies on rows left by another.
class TestStoreIsleSetup : public QObject {
    Q_OBJECT
private slots:
    // The rows pin down the key and tag scheme that the rest of the tests rely on. An aisle's key
    // is its label, a stored category's is its IsleMap ID followed by ID, and products and
    // alternates add PRO or ALT_ in front. Tags hold fields parted by "::", so the order number or
    // the manufacturer can be read back from a node.
    void treeFromMap_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("grey");
        // The 3 in the tag is the IsleOrder shared by rows 11 and 12. Placements made later in
        // this aisle are stored with the order from here.
        QTest::newRow("aisle") << "7" << "" << "7" << "Isle::3" << "Isle" << true << 0;
        QTest::newRow("category") << "11ID" << "7" << "Dairy" << "Category" << "Item" << false << 0;
        QTest::newRow("product") << "PRO21ID" << "11ID" << "Milk" << "Product::Milk::O'Neil" << "Product" << false << 100;
        // The tag of an alternate ends in a fourth field, Alternate, which sets it apart from a
        // product shown under its category. Its key uses the ID of the AlternateIsleMap row, 31,
        // and not the product's ID, 22.
        QTest::newRow("alternate") << "ALT_31ID" << "2" << "Cheese" << "Product::Cheese::Acme::Alternate" << "Product"
                                   << false << 100;
        QTest::newRow("aisle of an alternate alone") << "12" << "" << "12" << "Isle::5" << "Isle" << true << 0;
        QTest::newRow("alternate alone") << "ALT_32ID" << "12" << "Loaf" << "Product::Loaf::Acme::Alternate"
                                         << "Product" << false << 100;
    }
    void treeFromMap() {
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, image);
        QFETCH(bool, bold);
        QFETCH(int, grey);
        TestEnv env;
        fixture(env);
        auto w = editor();
        TreeNode* node = w->tvIsleMap->Nodes().Item(key);
        // An aisle is a top node without a parent, so the missing parent is turned into an empty
        // string to match the data row.
        QCOMPARE(node->Parent() ? node->Parent()->Key() : QString(), parent);
        QCOMPARE(node->Text(), text);
        QCOMPARE(node->Tag(), tag);
        QCOMPARE(node->ImageKey(), image);
        QCOMPARE(node->Bold(), bold);
        // One number serves as red, green and blue: 0 gives black for aisles and stored
        // categories, 100 the grey of products.
        QCOMPARE(node->ForeColor(), QColor(grey, grey, grey));
        // Opening a map with no duplicate categories must raise no question; a box here would mean
        // that loading found something to complain about.
        QVERIFY(env.boxes().isEmpty());
    }
    void mapAroundTheTree() {
        TestEnv env;
        fixture(env);
        auto w = editor();
        QCOMPARE(w->windowTitle(), QString("Setup Store"));
        QCOMPARE(w->lblStoreName->text(), QString(" Store: Depot"));
        // Products placed apart appear only under their own aisle.
        QVERIFY(!w->tvIsleMap->Nodes().Exists("PRO22ID"));
        // Cheese and Loaf have alternate rows, so they must not show up a second time under Dairy
        // and Bread.
        QVERIFY(!w->tvIsleMap->Nodes().Exists("PRO23ID"));
        // Categories of aisle 7 in text order, each shown; products stay folded.
        TreeNode* isle7 = w->tvIsleMap->Nodes().Item("7");
        // Bread has the higher ID, 12 against Dairy's 11, so finding it first shows that the order
        // comes from the text and not from the order of storing.
        QCOMPARE(isle7->Child()->Text(), QString("Bread"));
        QVERIFY(isle7->Expanded());
        QVERIFY(!w->tvIsleMap->Nodes().Item("11ID")->Expanded());
        QCOMPARE(listTexts(w->lvCategories), (QStringList{"apples", "Apples Green", "Snacks"}));
        // Aisle 9 is used by Other alone, so the combo offers aisles of other stores too. Aisle 12
        // is missing because it occurs just in an alternate row and not in IsleMap.
        QCOMPARE(comboTexts(w->cboIsle), (QStringList{"2", "7", "9"}));
        // The category combo holds all six categories, including the three already placed, whereas
        // the list holds those still to place.
        QCOMPARE(w->cboItemCategory->count(), 6);
        QVERIFY(!w->MapChanged);
        QVERIFY(w->LastWriteOk);
        // The two product nodes are Milk and Pear, which gives 7. The tree itself holds 10 nodes,
        // because the aisles 2, 7 and 12 are not part of this count; do not swap it for
        // Nodes().Count().
        QCOMPARE(w->NodeCount, 3 + 2 + 2);  // map rows, product nodes, alternate rows
        QVERIFY(!w->cmdAddIsle->isEnabled());
        QVERIFY(!w->cmdAddCategory->isEnabled());
        QCOMPARE(w->txtIsleOrder->text(), QString("0"));
        // Both intervals are in milliseconds. Timer1 scrolls the tree while a drag rests near an
        // edge and Timer2 unfolds the node under the drag, so the second is much slower, to keep
        // nodes from opening as the mouse passes over them.
        QCOMPARE(w->Timer1->interval(), 200);
        QCOMPARE(w->Timer2->interval(), 1500);
        // Saving a picture does not create missing folders, so the folder is made first. The
        // window is then given a fixed size to keep pictures from different runs comparable.
        QDir().mkpath(testsupport::keptFolder() + "/pantrova-aisles");
        w->resize(640, 620);
        w->grab().save(testsupport::keptFolder() + "/pantrova-aisles/frmStoreIsleSetup.png");
    }
    // A store without rows in IsleMap opens with an empty tree and all six categories to place.
    // The aisle combo is still filled from the maps of other stores, here 7, 2 and 9, so the user
    // can pick known labels.
    void emptyMap() {
        TestEnv env;
        fixture(env);
        auto w = editor("Corner Shop");
        QCOMPARE(w->tvIsleMap->Nodes().Count(), 0);
        QCOMPARE(w->lvCategories->ListItems().Count(), 6);
        QCOMPARE(comboTexts(w->cboIsle), (QStringList{"7", "2", "9"}));
    }
    // A duplicate is a name equal to an earlier one apart from case. "Dairy Free" starts with
    // "Dairy" but is a different name, so it must raise no question; a comparison by prefix would
    // fail that row.
    void duplicateCategoryQuestion_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("table");
        QTest::newRow("case only, Yes deletes") << "dairy" << int(vbYes) << true << QStringList{"Dairy"};
        QTest::newRow("case only, No keeps") << "dairy" << int(vbNo) << true << QStringList{"Dairy", "dairy"};
        QTest::newRow("a name that begins another") << "Dairy Free" << int(vbYes) << false
                                                     << QStringList{"Dairy", "Dairy Free"};
    }
    void duplicateCategoryQuestion() {
        QFETCH(QString, second);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, table);
        TestEnv env;
        env.exec("INSERT INTO ItemCategory (ID, Name) VALUES (1, 'Dairy'), (2, '" + second + "')");
        // The question comes up while the window loads, so the answer has to be queued before
        // editor() is called.
        env.answer({answer});
        auto w = editor();
        QCOMPARE(env.boxes().size(), asked ? 1 : 0);
        if (asked) {
            checkBox(env.boxes()[0],
                     second + " appears to be a duplicate of another Category, Dairy. Do you want to delete the "
                              "duplicate entry?",
                     "Delete Duplicate", vbYesNo + vbQuestion + vbDefaultButton2);
            QCOMPARE(env.boxes()[0].helpContext, 1037);
            // The window shows the name once whichever answer was given. After No the second row
            // stays in the table, as the check at the end shows, but neither the list nor the
            // combo offers it.
            QCOMPARE(listTexts(w->lvCategories), QStringList{"Dairy"});
            QCOMPARE(comboTexts(w->cboItemCategory), QStringList{"Dairy"});
        } else {
            QCOMPARE(listTexts(w->lvCategories), (QStringList{"Dairy", second}));
        }
        QCOMPARE(testsupport::rows(env, "SELECT Name FROM ItemCategory ORDER BY ID"), table);
    }
    // A standard name is the word, a blank and the number padded to three places, so 1 gives three
    // blanks, 10 gives two and 100 gives one. With this padding the names sort as text in number
    // order.
    void standardIsleNames_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("three") << "3" << QStringList{"Isle   1", "Isle   2", "Isle   3"};
        // The count may have a fraction and is rounded to a whole number: 11.5 gives twelve names.
        // The value cannot tell rounding half up from rounding half to even, since both lead to
        // 12.
        QTest::newRow("twelve, rounded from 11.5") << "11.5" << QStringList{"Isle   1", "Isle   2", "Isle   3", "Isle   4",
                                                                            "Isle   5", "Isle   6", "Isle   7", "Isle   8",
                                                                            "Isle   9", "Isle  10", "Isle  11", "Isle  12"};
        QTest::newRow("none") << "0" << QStringList{};
    }
    void standardIsleNames() {
        QFETCH(QString, count);
        QFETCH(QStringList, added);
        TestEnv env;
        auto w = editor();
        // This environment has no stored aisles, so the entry lands at index 0 of an empty combo.
        w->cboIsle->addItem("isle   2");  // present apart from case: not added again
        w->txtIsleCount->setText(count);
        // The handler is called directly because the test never moves the focus, and nothing is
        // added until it runs.
        w->txtIsleCount_LostFocus();
        // The name is already in the combo apart from case, so it is taken out of the expected
        // additions. The next check also skips index 0, where the entry added by hand sits; for a
        // count of 3 that leaves the names for 1 and 3.
        added.removeAll("Isle   2");
        QCOMPARE(comboTexts(w->cboIsle).mid(1), added);
        // The box keeps the text as typed, so 11.5 is not replaced by the rounded 12.
        QCOMPARE(w->txtIsleCount->text(), count);
        QCOMPARE(frmStoreIsleSetup::StandardIsleName(100), QString("Isle 100"));
        QVERIFY(env.boxes().isEmpty());
    }
    void countBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("left");
        QTest::newRow("number") << "12" << 0 << "12";
        QTest::newRow("empty is silent") << "" << 0 << "";
        QTest::newRow("letters") << "abc" << 1 << "";
    }
    // Checks that a bad count is refused at the moment the text changes, without leaving the box.
    void countBox() {
        QFETCH(QString, typed);
        QFETCH(int, messages);
        QFETCH(QString, left);
        TestEnv env;
        auto w = editor();
        // Starting from "4" makes each row a real change of text. Without it, setting an empty
        // text in an empty box would raise no change signal and the silent case would prove
        // nothing.
        w->txtIsleCount->setText("4");
        w->txtIsleCount->setText(typed);
        // Letters are answered by a message and an emptied box. That emptying changes the text
        // again, so an empty box has to be silent; otherwise one mistake would show two messages.
        QCOMPARE(w->txtIsleCount->text(), left);
        QCOMPARE(env.boxes().size(), messages);
        if (messages)
            checkBox(env.boxes()[0], "This Count must be a numeric value!", Notice, vbExclamation + vbOKOnly);
    }
    // The action column is a small command language: leave runs the check done on leaving the box,
    // up and down turn the spinner, and "isle:" followed by a label types that label into the
    // aisle combo and leaves it.
    void orderBox_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("message");
        QTest::newRow("blank becomes 1") << "  " << "leave" << "1" << false;
        QTest::newRow("letters refused") << "x" << "leave" << "x" << true;
        // The spinner does not go below 1, though the box itself starts at 0 and can be stepped up
        // from there.
        QTest::newRow("down at 1 stays") << "1" << "down" << "1" << false;
        QTest::newRow("down at 5") << "5" << "down" << "4" << false;
        QTest::newRow("up at 0") << "0" << "up" << "1" << false;
        // An aisle named by a word, one blank and a number puts that number in the order box. A
        // standard name with its padded number leaves the order alone, as the next row shows: 6
        // stays 6.
        QTest::newRow("aisle word and number") << "0" << "isle:Isle 4" << "4" << false;
        QTest::newRow("standard name keeps order") << "6" << "isle:Isle   4" << "6" << false;
    }
    void orderBox() {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, result);
        QFETCH(bool, message);
        TestEnv env;
        auto w = editor();
        w->txtIsleOrder->setText(start);
        // This stays true for the actions that run no check, so the later comparison with the
        // message flag holds for them as well.
        bool ok = true;
        if (action == "leave") ok = w->txtIsleOrder_Validate();
        if (action == "up") w->UpDown1->stepBy(1);
        if (action == "down") w->UpDown1->stepBy(-1);
        if (action.startsWith("isle:")) {
            // The first five characters, "isle:", are cut off; the rest is the label, with its
            // inner blanks untouched.
            w->cboIsle->setEditText(action.mid(5));
            w->cboIsle_LostFocus();
        }
        QCOMPARE(w->txtIsleOrder->text(), result);
        // The check returns false exactly when it shows its message, and the text stays in the box
        // to be corrected.
        QCOMPARE(ok, !message);
        QCOMPARE(env.boxes().size(), message ? 1 : 0);
        if (message)
            checkBox(env.boxes()[0], "The Isle Order must be a numeric value, Please re-enter.", Notice,
                     vbInformation + vbOKOnly);
    }
    // Each Add button follows the text of its own combo. Deli is an entry in neither one, so any
    // typed name is enough to enable the button and it need not be picked from the list.
    void comboEnablesButtons() {
        TestEnv env;
        auto w = editor();
        w->cboIsle->setEditText("Deli");
        QVERIFY(w->cmdAddIsle->isEnabled());
        w->cboIsle->setEditText("");
        QVERIFY(!w->cmdAddIsle->isEnabled());
        w->cboItemCategory->setEditText("Deli");
        QVERIFY(w->cmdAddCategory->isEnabled());
        w->cboItemCategory->setEditText("");
        QVERIFY(!w->cmdAddCategory->isEnabled());
    }
    // A category can lie under an aisle only. Dropping on a category or a product is refused and
    // not redirected to the aisle above it.
    void listDrop_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("placed");
        QTest::newRow("onto an aisle") << "7" << true;
        QTest::newRow("onto a category") << "11ID" << false;
        QTest::newRow("onto a product") << "PRO21ID" << false;
    }
    void listDrop() {
        QFETCH(QString, target);
        QFETCH(bool, placed);
        TestEnv env;
        fixture(env);
        auto w = editor();
        dropFromList(*w, "CAT_5ID", target);
        // A node placed by a drop has the list key with ID added, so CAT_5ID becomes CAT_5IDID.
        // The CAT_ prefix marks a placement not yet loaded from IsleMap, where keys are plain
        // numbers with ID.
        QCOMPARE(w->tvIsleMap->Nodes().Exists("CAT_5IDID"), placed);
        QCOMPARE(w->lvCategories->ListItems().Exists("CAT_5ID"), !placed);
        // A placement sets MapChanged and turns LastWriteOk off until a save succeeds; a refused
        // drop must leave both as they were.
        QCOMPARE(w->MapChanged, placed);
        QCOMPARE(w->LastWriteOk, !placed);
        if (placed) {
            TreeNode* node = w->tvIsleMap->Nodes().Item("CAT_5IDID");
            QCOMPARE(node->Parent()->Key(), QString("7"));
            QCOMPARE(node->Tag(), QString("Category"));
            // The products of the category are added under it at the time of the drop, not on the
            // next load.
            QCOMPARE(node->Child()->Text(), QString("Cider"));
            QVERIFY(env.boxes().isEmpty());
        } else {
            QCOMPARE(env.boxes().size(), 1);
            checkBox(env.boxes()[0], "The Category, apples, can only be added to an Isle, not another Category.", Notice,
                     vbInformation + vbOKOnly);
        }
        // The table still has the four rows of the fixture, even for the accepted drop, because
        // dropping changes the window and Apply does the writing.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap"), QStringList{"4"});
    }
    // Add to Selected Isle (Ctrl+I) does what dropping the list's selected categories does,
    // reached with keys alone: an aisle picked in the tree, categories in the list, then the key
    // or the list's pop-up item by the Menu key; Apply by its access key writes the placement.
    void placeCategoryByKeys_data() {
        QTest::addColumn<QString>("way");     // key: Ctrl+I; menu: the Menu key and the pop-up's item
        QTest::addColumn<QString>("target");  // key of the tree node picked
        QTest::addColumn<int>("entries");     // list entries selected from the first, by Shift+Down
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Ctrl+I onto an aisle") << "key" << "7" << 1 << QStringList{"apples"} << QStringList{};
        QTest::newRow("pop-up onto an aisle") << "menu" << "2" << 1 << QStringList{"apples"} << QStringList{};
        QTest::newRow("two onto an aisle") << "key" << "7" << 2 << QStringList{"apples", "Apples Green"}
                                           << QStringList{};
        QTest::newRow("onto a category") << "key" << "11ID" << 1 << QStringList{}
                                         << QStringList{"The Category, apples, can only be added to an Isle, not "
                                                        "another Category."};
        QTest::newRow("onto a product") << "menu" << "PRO21ID" << 1 << QStringList{}
                                        << QStringList{"The Category, apples, can only be added to an Isle, not "
                                                       "another Category."};
    }
    // Goes through real focus and key events, so the window must be active before the first key;
    // otherwise the focus moves and the shortcut would not arrive. The selection in the tree has
    // to outlast the move of the focus to the list, since both selections are needed for the
    // command.
    void placeCategoryByKeys() {
        QFETCH(QString, way);
        QFETCH(QString, target);
        QFETCH(int, entries);
        QFETCH(QStringList, placed);
        QFETCH(QStringList, boxes);
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        TreeNode* node = w->tvIsleMap->Nodes().Item(target);
        QVERIFY(testsupport::tabTo(w->tvIsleMap));
        QVERIFY(testsupport::arrowTo(w->tvIsleMap, node));
        QVERIFY(testsupport::tabTo(w->lvCategories));
        QTreeWidget* list = w->lvCategories->tree();
        // Tabbing in makes the first entry current; Space selects it.
        QTest::keyClick(list, Qt::Key_Space);
        // Space has already selected the first entry, so the loop starts at 1: two entries need
        // one Shift+Down.
        for (int i = 1; i < entries; ++i) QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(w->lvCategories->SelectedItems().size(), entries);
        QCOMPARE(w->lvCategories->SelectedItems().first()->Text(), QString("apples"));
        QCOMPARE(w->mnuAddToSelectedIsle->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QVERIFY(w->mnuAddToSelectedIsle->isEnabled());
        if (way == "menu") {
            QTest::keyClick(list, Qt::Key_Menu);
            QCOMPARE(QApplication::activePopupWidget(), w->mnuCategoryPopup);
            testsupport::snapshot(w->mnuCategoryPopup, Shots, "category-popup-by-menu-key");
            QVERIFY(testsupport::chooseFromPopup(w->mnuAddToSelectedIsle));
            // The pop-up closes through the event loop, so the test waits for it to go instead of
            // checking once.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier);
        }
        testsupport::snapshot(w.get(), Shots, "mapped-by-keys-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        // Collects just the categories placed in this run. Aisle 7 already holds Bread and Dairy
        // under the keys 12ID and 11ID, which the CAT_ prefix leaves out. When the target is a
        // category or a product, nothing can match and the result stays empty.
        QStringList under, boxTexts;
        for (TreeNode* c = node->Child(); c; c = c->Next())
            if (c->Tag() == "Category" && c->Key().startsWith("CAT_")) under << c->Text();
        // Sorted without regard to case so that the comparison follows the order of the list the
        // entries were picked from and does not depend on where the tree put them.
        under.sort(Qt::CaseInsensitive);
        QCOMPARE(under, placed);
        for (const auto& b : env.boxes()) boxTexts << b.text;
        QCOMPARE(boxTexts, boxes);
        const bool any = !placed.isEmpty();
        QCOMPARE(w->MapChanged, any);
        QCOMPARE(w->LastWriteOk, !any);
        // Three categories start in the list, and each one placed leaves it; a refusal leaves all
        // three.
        QCOMPARE(listTexts(w->lvCategories).size(), 3 - placed.size());
        if (any) {
            // The products came with the first category, as a drop brings them.
            QCOMPARE(w->tvIsleMap->Nodes().Item("CAT_5IDID")->Child()->Text(), QString("Cider"));
        }
        // Apply by its access key writes what the keys placed (the key clicks as a press shows).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QStringList rows;
        // The order written comes from the aisle, not from the order box: aisle 7 has order 3 and
        // aisle 2 has order 1. For the refused rows the expected list is empty, so Apply must
        // write nothing.
        for (const QString& c : placed) rows << "Depot|" + c + "|" + node->Text() + "|" + (target == "7" ? "3" : "1");
        QTRY_COMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle, IsleOrder FROM IsleMap WHERE ID > 14 "
                                            "ORDER BY ItemCategory"),
                     rows);
        QTRY_VERIFY(!w->MapChanged);
    }
    void placeCategoryNeedsBothPicks() {
        // With no node picked in the tree the item is off and the key places nothing, as a drop
        // on empty space.
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Clears the tree's selection explicitly, so the outcome does not depend on what loading
        // happens to select.
        w->tvIsleMap->SetSelectedItem(nullptr);
        QVERIFY(testsupport::tabTo(w->lvCategories));
        QTest::keyClick(w->lvCategories->tree(), Qt::Key_Space);
        QCOMPARE(w->lvCategories->SelectedItems().size(), 1);
        QVERIFY(!w->mnuAddToSelectedIsle->isEnabled());
        // The key goes to a disabled action, which does not fire. The result is silence, unlike a
        // drop on a category, which is answered with a message.
        QTest::keyClick(w->lvCategories->tree(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(listTexts(w->lvCategories).size(), 3);
        QVERIFY(!w->MapChanged);
        QVERIFY(env.boxes().isEmpty());
    }
    // Follows one editing session through four Applies and checks that stored placements are not
    // written twice, while a refused one stays in the tree and can still be written later.
    void saveWritesNewPlacementsOnce() {
        TestEnv env;
        fixture(env);
        // Another store already walks Snacks in an aisle 2 with order 8: that placement is refused.
        env.exec("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Far', 'Snacks', '2', 8)");
        auto w = editor();
        // Apples Green goes into aisle 7 with order 3, which nothing contradicts. Snacks goes into
        // aisle 2 with Depot's order 1, which clashes with the order 8 that the other store has
        // for it.
        dropFromList(*w, "CAT_6ID", "7");
        dropFromList(*w, "CAT_4ID", "2");
        w->cmdApply->click();
        // The added row of the other store took ID 15, the next after the fixture's 14, so rows
        // written by the window are those above 15.
        QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle, IsleOrder FROM IsleMap WHERE ID > 15"),
                 QStringList{"Depot|Apples Green|7|3"});
        QCOMPARE(env.boxes().size(), 1);
        checkBox(env.boxes()[0], "The Isle 2 already exists with the Isle Order of 8 so, this Isle will not be saved.",
                 Notice, vbOKOnly + vbExclamation);
        // The two flags part ways here: the refusal leaves LastWriteOk false, yet MapChanged is
        // cleared because the save has run. LastWriteOk is therefore the one that tells whether
        // everything was written.
        QVERIFY(!w->LastWriteOk);
        QVERIFY(!w->MapChanged);
        QVERIFY(w->tvIsleMap->Nodes().Exists("CAT_4IDID"));
        // Apply again: the stored placement is passed over, the refused one tried again.
        env.clearBoxes();
        w->cmdApply->click();
        // Six rows are the four of the fixture, the other store's one and Apples Green. A seventh
        // would mean that the stored placement had been inserted again.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap"), QStringList{"6"});
        QCOMPARE(env.boxes().size(), 1);
        // Once the other store's row is gone it is written, and a third Apply writes nothing.
        env.exec("DELETE FROM IsleMap WHERE Store = 'Far'");
        w->cmdApply->click();
        // The second of these clicks has nothing left to store; the query below would show a
        // doubled row if it wrote again.
        w->cmdApply->click();
        QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle, IsleOrder FROM IsleMap WHERE ID > 15 ORDER BY ID"),
                 (QStringList{"Depot|Apples Green|7|3", "Depot|Snacks|2|1"}));
        QVERIFY(w->LastWriteOk);
    }
    // Save asks because categories are still unplaced, and it asks before writing: No leaves four
    // rows and the window open, Yes gives five and closes it. Leaving by the button or the close
    // box asks only when a placement is unsaved, and never writes, so the count stays at 4.
    void saveAndExitQuestions_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("written");
        const QString quit = "Do you wish to exit before all of the Categories have been mapped for Depot?";
        const QString exit = "The Current mapping has not been Saved. Do you want to exit?";
        QTest::newRow("save, No") << "save" << true << int(vbNo) << quit << false << 4;
        QTest::newRow("save, Yes") << "save" << true << int(vbYes) << quit << true << 5;
        QTest::newRow("exit unchanged") << "exit" << false << 0 << "" << true << 4;
        QTest::newRow("exit placed, No") << "exit" << true << int(vbNo) << exit << false << 4;
        QTest::newRow("exit placed, Yes") << "exit" << true << int(vbYes) << exit << true << 4;
        QTest::newRow("close box placed, No") << "close" << true << int(vbNo) << exit << false << 4;
        QTest::newRow("close box placed, Yes") << "close" << true << int(vbYes) << exit << true << 4;
    }
    void saveAndExitQuestions() {
        QFETCH(QString, button);
        QFETCH(bool, placed);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, closed);
        QFETCH(int, written);
        TestEnv env;
        fixture(env);
        frmStoreIsleSetup::LoadStore("Depot");
        // A guarded pointer is used because closing may delete the window; it then turns null
        // instead of pointing at freed memory.
        QPointer<frmStoreIsleSetup> w = frmStoreIsleSetup::Instance();
        QVERIFY(w && w->isVisible());
        if (placed) dropFromList(*w, "CAT_6ID", "7");
        // Drops earlier boxes, so that the single box checked below is the one raised by leaving
        // the window.
        env.clearBoxes();
        env.answer({answer});
        if (button == "save") w->cmdSave->click();
        if (button == "exit") w->cmdCancel->click();
        if (button == "close") w->close();
        QCOMPARE(env.boxes().size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            checkBox(env.boxes()[0], question, button == "save" ? "Quit?" : "Exit",
                     vbYesNo + vbQuestion + vbDefaultButton2);
        QTest::qWait(1);
        // Deferred deletions are otherwise handled when control returns to the right event loop,
        // which may not happen inside a test. Sending them here makes the outcome definite before
        // the window is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.isNull() || !w->isVisible(), closed);
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap"), QStringList{QString::number(written)});
        // Destroys a window that stayed open while its environment still exists. If the window is
        // gone already the pointer is null and the delete does nothing.
        delete w.data();
    }
    // The order box is taken as typed when it holds a number, even 0, while blanks and letters
    // count as 1. A category picked from the list leaves it, whereas a name typed anew was never
    // there, so the list stays at three.
    void addIsle_data() {
        QTest::addColumn<QString>("isle");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("order box as typed, listed category") << "9" << "0" << "Snacks" << "Isle::0"
                                                             << QStringList{"apples", "Apples Green"};
        QTest::newRow("blank order, new category") << "9" << " " << "Soups" << "Isle::1"
                                                   << QStringList{"apples", "Apples Green", "Snacks"};
        QTest::newRow("letters, no category") << "9" << "abc" << "" << "Isle::1"
                                              << QStringList{"apples", "Apples Green", "Snacks"};
    }
    void addIsle() {
        QFETCH(QString, isle);
        QFETCH(QString, order);
        QFETCH(QString, category);
        QFETCH(QString, tag);
        QFETCH(QStringList, list);
        TestEnv env;
        fixture(env);
        auto w = editor();
        // Aisle 9 is offered because Other uses it, but it is not in Depot's tree, so adding it is
        // allowed the first time.
        QVERIFY(comboTexts(w->cboIsle).contains(isle));
        w->cboIsle->setEditText(isle);
        w->txtIsleOrder->setText(order);
        w->cboItemCategory->setEditText(category);
        // Any value other than 0 will do here, to show further down that adding an aisle resets
        // this box.
        w->txtIsleCount->setText("5");
        w->cmdAddIsle->click();
        TreeNode* node = w->tvIsleMap->Nodes().Item(isle);
        QCOMPARE(node->Tag(), tag);
        QVERIFY(node->Bold());
        QCOMPARE(node->ImageKey(), QString("Isle"));
        if (!category.isEmpty()) {
            // A category added through the button has its plain name as key, unlike the CAT_ keys
            // of dropped ones, and is drawn in the grey of products instead of black. Code that
            // looks up nodes must allow for both kinds of key.
            TreeNode* cat = w->tvIsleMap->Nodes().Item(category);
            QCOMPARE(cat->Parent(), node);
            QCOMPARE(cat->Tag(), QString("Category"));
            QCOMPARE(cat->ForeColor(), QColor(100, 100, 100));
        }
        QCOMPARE(listTexts(w->lvCategories), list);
        QVERIFY(!comboTexts(w->cboIsle).contains(isle));
        QCOMPARE(w->cboIsle->currentText(), QString());
        QCOMPARE(w->cboItemCategory->currentText(), QString());
        QCOMPARE(w->txtIsleCount->text(), QString("0"));
        QCOMPARE(w->cboItemCategory->count(), 6);  // a created category joins neither combo nor list
        // A category name that did not exist is stored in ItemCategory at once, without waiting
        // for Apply and without a question.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM ItemCategory WHERE Name = 'Soups'"),
                 QStringList{category == "Soups" ? "1" : "0"});
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(!w->MapChanged);
        // The same aisle again: refused, and its category is not placed.
        w->cboIsle->setEditText(isle);
        // The second attempt offers an unplaced category, so that a partly done command would be
        // noticed: it must neither appear in the tree nor leave the list.
        w->cboItemCategory->setEditText("apples");
        w->cmdAddIsle->click();
        QCOMPARE(env.boxes().size(), 1);
        checkBox(env.boxes()[0], "That Isle has already been added.", Notice, vbInformation + vbOKOnly);
        QVERIFY(!w->tvIsleMap->Nodes().Exists("apples"));
        QVERIFY(w->lvCategories->ListItems().Exists("CAT_5ID"));
    }
    // An aisle's label is a name: "7 " (a blank, a tab or a non-breaking space at an end) is the
    // aisle "7" already added; blanks alone leave Add off and, clicked all the same, are refused
    // for what they are.
    void addIsleLabelTrimmed_data() {
        // The enabled column shows that the button judges the trimmed text as well: a label of
        // blanks alone counts as empty, while "7 " counts as a name and is refused only when it is
        // added.
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("reason");
        const QString taken = "That Isle has already been added.";
        QTest::newRow("blank after") << "7 " << true << taken;
        QTest::newRow("blank before") << " 7" << true << taken;
        QTest::newRow("tab") << "7\t" << true << taken;
        // The non-breaking space is added as a character of its own because it looks like a plain
        // blank in the source. Trimming must cover it, or "7" could stand in the tree twice with
        // no visible difference.
        QTest::newRow("non-breaking space") << QString("7") + QChar(0x00A0) << true << taken;
        QTest::newRow("blanks alone") << "   " << false << "An Isle needs a name: blanks alone are not one.";
        QTest::newRow("tab alone") << "\t" << false << "An Isle needs a name: blanks alone are not one.";
    }
    void addIsleLabelTrimmed() {
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(QString, reason);
        TestEnv env;
        fixture(env);
        auto w = editor();
        QVERIFY(w->tvIsleMap->Nodes().Exists("7"));
        const int before = w->tvIsleMap->Nodes().Count();
        w->cboIsle->setEditText(label);
        QCOMPARE(w->cmdAddIsle->isEnabled(), enabled);
        // Calls the handler itself, since clicking a disabled button does nothing and the rows
        // made of blanks would never reach the check.
        w->cmdAddIsle_Click();
        QCOMPARE(env.boxes().size(), 1);
        checkBox(env.boxes()[0], reason, Notice, vbInformation + vbOKOnly);
        QCOMPARE(w->tvIsleMap->Nodes().Count(), before);
    }
    // Counting the aisles proposes the first standard name in the aisle box: a name typed into
    // it replaces the proposal however the focus came, and is the name stored; the user's own
    // text is edited as any text, and the proposal may be taken as it is.
    void typedAisleReplacesTheProposal_data() {
        // The typing column holds pieces typed one after another. With two pieces the click
        // between them must not select the user's own text, or " 1" would replace "Aisle" instead
        // of completing it. An empty list leaves the proposal as it stands.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("typing");  // typed in turn, a click at the text's end before each
        QTest::addColumn<QString>("isle");
        QTest::newRow("a click at its end") << "click" << QStringList{"Aisle 1"} << "Aisle 1";
        QTest::newRow("Tab into it") << "tab" << QStringList{"Aisle 1"} << "Aisle 1";
        QTest::newRow("the user's text edited on") << "click" << QStringList{"Aisle", " 1"} << "Aisle 1";
        QTest::newRow("the proposal taken") << "click" << QStringList{} << "Isle   1";
    }
    void typedAisleReplacesTheProposal() {
        QFETCH(QString, focus);
        QFETCH(QStringList, typing);
        QFETCH(QString, isle);
        TestEnv env;
        env.exec("INSERT INTO ItemCategory (ID, Name) VALUES (1, 'Dairy')");
        // This store has no map and the environment has no aisles, so the combo is filled by the
        // count alone and the proposal is the first standard name.
        auto w = editor("Fresh");
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->txtIsleCount->setText("3");
        w->txtIsleCount_LostFocus();
        QLineEdit* edit = w->cboIsle->lineEdit();
        // The rest of the test depends on this proposal being in the box; without it the typed
        // name would have nothing to replace.
        QCOMPARE(edit->text(), QString("Isle   1"));
        if (focus == "tab") w->cboIsle->setFocus(Qt::TabFocusReason);
        for (const QString& keys : typing) {
            if (focus == "click")
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
            QTest::keyClicks(w->cboIsle, keys);
        }
        QCOMPARE(w->cboIsle->currentText(), isle);
        w->cboItemCategory->setEditText("Dairy");
        w->cmdAddIsle->click();
        QVERIFY(w->tvIsleMap->Nodes().Exists(isle));
        w->cmdApply->click();
        // The name is stored with its inner blanks, so a proposal taken as it is comes back with
        // three blanks before the 1. Only blanks at the ends are trimmed.
        QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle FROM IsleMap"), QStringList{"Fresh|Dairy|" + isle});
    }

    void addCategoryButton_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("added");
        QTest::newRow("new, Yes") << "Soups" << int(vbYes) << "Would to like to add Soups to the list of Categories?" << true;
        QTest::newRow("new, No") << "Soups" << int(vbNo) << "Would to like to add Soups to the list of Categories?"
                                 << false;
        QTest::newRow("exists in another case") << "DAIRY" << 0 << "The Category, DAIRY, already exists." << false;
    }
    void addCategoryButton() {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(bool, added);
        TestEnv env;
        fixture(env);
        auto w = editor();
        // With completion on, typed text could be turned into a stored entry, and "DAIRY" might
        // become "Dairy" before the button is clicked.
        modGlobals::Registry().ComboAutoComplete(false);  // the name as typed, not completed
        w->cboItemCategory->setEditText(name);
        env.answer({answer});
        w->cmdAddCategory->click();
        QCOMPARE(env.boxes().size(), 1);
        // The wording tells the question from the plain notice, and that decides which title and
        // buttons are expected.
        const bool question = box.startsWith("Would");
        checkBox(env.boxes()[0], box, question ? "Add to Categories" : Notice,
                 question ? vbYesNo + vbQuestion : vbInformation + vbOKOnly);
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM ItemCategory"), QStringList{added ? "7" : "6"});
        QCOMPARE(listTexts(w->lvCategories).contains(name), added);
        if (added) {
            // The ID is given by the database, so it is read back to build the key that the new
            // list entry must have.
            const QString id = testsupport::rows(env, "SELECT ID FROM ItemCategory WHERE Name = 'Soups'").value(0);
            QVERIFY(w->lvCategories->ListItems().Exists("CAT_" + id + "ID"));
            // Index 6 is the seventh place: the new name is appended after the six stored ones and
            // not sorted in. Unlike a category created while adding an aisle, this one joins both
            // the list and the combo.
            QCOMPARE(w->cboItemCategory->findText("Soups"), 6);
        }
        // After No the text stays, so the user can change it and try again, and the button stays
        // enabled. After an addition or a duplicate the box is emptied, which turns the button
        // off.
        const bool declined = answer == vbNo;
        QCOMPARE(w->cboItemCategory->currentText(), declined ? name : QString());
        QCOMPARE(w->cmdAddCategory->isEnabled(), declined);
    }
    // The tables are read in ID order. Cheese stands before Loaf at first but behind it after the
    // change, so the old row is replaced by a new one with a higher ID and not updated in place.
    // The order 5 comes from aisle 12, the target.
    void productDrop_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<bool>("moved");
        const QString createMilk = "Do you wish to create a Alternate Isle mapping for O'Neil's Milk?";
        const QString createCheese = "Do you wish to create a Alternate Isle mapping for Acme's Cheese?";
        const QString change = "That Alternate mapping already exists. Do you wish to change it?";
        const QStringList before{"Cheese|2|1", "Loaf|12|5"};
        QTest::newRow("Yes") << "PRO21ID" << QList<int>{vbYes} << QStringList{createMilk}
                             << QStringList{"Cheese|2|1", "Loaf|12|5", "Milk|12|5"} << true;
        QTest::newRow("No") << "PRO21ID" << QList<int>{vbNo} << QStringList{createMilk} << before << false;
        // A product that already has an alternate mapping leads to two questions, one to create
        // and one to change. No to the second keeps the old row and node, though the first was
        // answered Yes.
        QTest::newRow("existing, change Yes") << "ALT_31ID" << QList<int>{vbYes, vbYes}
                                              << QStringList{createCheese, change}
                                              << QStringList{"Loaf|12|5", "Cheese|12|5"} << true;
        QTest::newRow("existing, change No") << "ALT_31ID" << QList<int>{vbYes, vbNo}
                                             << QStringList{createCheese, change} << before << false;
    }
    void productDrop() {
        QFETCH(QString, product);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, table);
        QFETCH(bool, moved);
        TestEnv env;
        fixture(env);
        auto w = editor();
        const int before = w->tvIsleMap->Nodes().Count();
        env.answer(answers);
        dropFromTree(*w, product, "12");
        QCOMPARE(env.boxes().size(), questions.size());
        checkBox(env.boxes()[0], questions[0], "Create Alternate Mapping", vbYesNo + vbQuestion);
        QVERIFY(env.boxes()[0].hasHelpButton());
        QCOMPARE(env.boxes()[0].helpContext, 1145);
        if (questions.size() > 1) checkBox(env.boxes()[1], questions[1], "Change", vbYesNo + vbQuestion);
        QCOMPARE(testsupport::rows(env, "SELECT ItemName, StoreIsle, StoreIsleOrder FROM AlternateIsleMap ORDER BY ID"), table);
        QCOMPARE(w->tvIsleMap->Nodes().Exists(product), !moved);
        // A move removes the old node and adds one, so the count is unchanged. It would rise if
        // the old node stayed, and fall if the new one were not shown before a reload.
        QCOMPARE(w->tvIsleMap->Nodes().Count(), before);
        if (moved) {
            // The newest row has the highest ID, and the node has to carry that ID. A node with
            // the old key would point at a row that no longer exists.
            const QString id = testsupport::rows(env, "SELECT MAX(ID) FROM AlternateIsleMap").value(0);
            TreeNode* node = w->tvIsleMap->Nodes().Item("ALT_" + id + "ID");
            QCOMPARE(node->Parent()->Key(), QString("12"));
            QVERIFY(node->Tag().startsWith("Product::") && node->Tag().endsWith("::Alternate"));
            // A node made by a drop has the image Item, while an alternate loaded from the table
            // has Product.
            QCOMPARE(node->ImageKey(), QString("Item"));
            // A further drag reads the product from the new node.
            env.answer({vbYes, vbYes});
            env.clearBoxes();
            dropFromTree(*w, node->Key(), "7");
            // The product moved to aisle 12 is now dragged on to aisle 7. This works only if the
            // new node's tag holds its name and manufacturer in the expected places, and since it
            // now has a mapping, both questions are answered with Yes.
            QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM AlternateIsleMap WHERE StoreIsle = '7'"), QStringList{"1"});
        }
        // Alternate mappings are stored as soon as they are confirmed, so they leave nothing for
        // Apply and do not mark the map as changed.
        QVERIFY(!w->MapChanged);
        QVERIFY(w->LastWriteOk);
    }
    // Inside the tree only a product dropped on an aisle has an effect. Other pairs pass without a
    // message, unlike a drop from the list on the wrong kind of node.
    void dropsThatDoNothing_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::newRow("category onto aisle") << "11ID" << "2";
        QTest::newRow("aisle onto aisle") << "7" << "2";
        QTest::newRow("product onto category") << "PRO21ID" << "13ID";
    }
    void dropsThatDoNothing() {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        TestEnv env;
        fixture(env);
        auto w = editor();
        const int before = w->tvIsleMap->Nodes().Count();
        dropFromTree(*w, dragged, target);
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(w->tvIsleMap->Nodes().Count(), before);
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM AlternateIsleMap"), QStringList{"2"});
        // Another window's drag is refused.
        DragPayload foreign{"frmMain", "tvRecipes", "x", "Pie"};
        // Aisle 7 would take a category from the window's own list, so the refusal here rests on
        // the form and control named in the payload and not on the target.
        w->tvIsleMap_DragDrop(foreign, at(w->tvIsleMap, "7"));
        QVERIFY(env.boxes().isEmpty());
    }
    // Resetting works on stored placements. One that was just dropped is left in the tree without
    // a question, as the last row expects.
    void resetItemCategory_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("saved, Yes") << true << int(vbYes) << true;
        QTest::newRow("saved, No") << true << int(vbNo) << false;
        QTest::newRow("not saved") << false << 0 << false;
    }
    void resetItemCategory() {
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(bool, removed);
        TestEnv env;
        fixture(env);
        auto w = editor();
        QString key = "11ID";
        if (!saved) {
            dropFromList(*w, "CAT_4ID", "7");
            // The list key CAT_4ID gets another ID when the node is made, so this is the key to
            // select in the tree.
            key = "CAT_4IDID";
        }
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item(key));
        env.answer({answer});
        w->mnuResetItemCategory->trigger();
        QCOMPARE(env.boxes().size(), saved ? 1 : 0);
        if (saved) {
            checkBox(env.boxes()[0], "That Isle Mapping has already been saved. Do you wish to delete it?",
                     "Delete?", vbYesNo + vbQuestion + vbDefaultButton2);
            QCOMPARE(env.boxes()[0].helpContext, 1037);
        }
        QCOMPARE(w->tvIsleMap->Nodes().Exists(key), !removed);
        // Removing the category takes its products along. In the unsaved case Dairy was not
        // touched, so Milk has to be there still.
        QCOMPARE(w->tvIsleMap->Nodes().Exists("PRO21ID"), !removed);
        // The category returns to the list under the key of its tree node, 11ID, and not under the
        // CAT_1ID it would get when the window loads.
        QCOMPARE(w->lvCategories->ListItems().Exists(key), removed);
        // The row is deleted on the answer itself, with no Apply in between.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap WHERE ItemCategory = 'Dairy'"), QStringList{removed ? "0" : "1"});
    }
    // Each letter stands for one command, paired with its action in the table of the test below.
    // An aisle allows A, R, D, E and C; a category allows A, X and the small c for adding a
    // category beside it; products and alternates allow A, X, P and K.
    void popupEnabling_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("aisle") << "7" << "ARDEC";
        QTest::newRow("category") << "11ID" << "AXc";
        QTest::newRow("product") << "PRO21ID" << "AXPK";
        QTest::newRow("alternate") << "ALT_31ID" << "AXPK";
    }
    void popupEnabling() {
        QFETCH(QString, node);
        QFETCH(QString, enabled);
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item(node));
        // Sets the state of the commands for the selected node without showing the menu, so
        // nothing has to be closed afterwards.
        w->PreparePopup();
        const QList<QPair<QAction*, QString>> items{
            {w->mnuAddStoreIsle, "A"},      {w->mnuRenameStoreIsle, "R"},   {w->mnuDeleteStoreIsle, "D"},
            {w->mnuEditIsleContents, "E"},  {w->mnuClearIsleContents, "C"}, {w->mnuResetItemCategory, "X"},
            {w->mnuItemPriceHistory, "P"},  {w->mnuCheckItemCoupons, "K"},  {w->mnuAddCategory, "c"}};
        QString shown;
        // The letters are collected in the order of the table, so the expected strings in the data
        // rows must keep that order too.
        for (const auto& [action, letter] : items)
            if (action->isEnabled()) shown += letter;
        QCOMPARE(shown, enabled);
    }
    void popupCommands() {
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item("7"));
        w->mnuRenameStoreIsle->trigger();
        QCOMPARE(env.boxes().size(), 1);
        checkBox(env.boxes()[0], "This feature will be added soon!", "Coming Soon", vbInformation);
        // Add Category beside a category: a blank answer does nothing, a name already there says so.
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item("11ID"));
        env.clearBoxes();
        // One scripted answer is used up by each of the three commands below, in this order:
        // blanks, a name that exists in another case, and a new name.
        InputBoxService::scriptAnswers({"  ", "dairy", "Soups"});
        w->mnuAddCategory->trigger();
        QVERIFY(env.boxes().isEmpty());
        w->mnuAddCategory->trigger();
        checkBox(env.boxes().value(0), "dairy already exists.", "Duplicate", vbInformation + vbOKOnly);
        w->mnuAddCategory->trigger();
        // The log keeps each prompt shown, and the first entry is enough because the same command
        // raised all three.
        QCOMPARE(InputBoxService::log().value(0).prompt, QString("What Category would you like to add?"));
        QCOMPARE(InputBoxService::log().value(0).title, QString("Category Name"));
        const QString id = testsupport::rows(env, "SELECT ID FROM ItemCategory WHERE Name = 'Soups'").value(0);
        QVERIFY(!id.isEmpty());
        // A category added from the menu has CAT_, its ID and a single ID as key, while one
        // dropped from the list ends in ID twice. It goes under aisle 7, the parent of the
        // selected category, because the command adds beside that category.
        TreeNode* soups = w->tvIsleMap->Nodes().Item("CAT_" + id + "ID");
        QCOMPARE(soups->Parent()->Key(), QString("7"));
        QCOMPARE(soups->Tag(), QString("Category"));
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM ItemCategory"), QStringList{"7"});
        // The input box log belongs to a shared service and not to this window, so it is emptied
        // here to keep it out of later tests.
        InputBoxService::clearLog();
        // Check for Coupons on a product.
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item("PRO21ID"));
        env.clearBoxes();
        w->mnuCheckItemCoupons->trigger();
        checkBox(env.boxes().value(0), "No Coupons were found for O'Neil's Milk.", "Pantrova", vbExclamation + vbOKOnly);
    }
    // The text in the aisle combo becomes the new node's key, and the label typed in the tree
    // becomes its text. An empty typed column means that the command is refused before any label
    // editor opens, because the key is already taken.
    void addStoreIsleInPlace_data() {
        QTest::addColumn<QString>("comboText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("reason");  // the refusal's words
        const QString taken = "That Isle has already been added.";
        const QString blank = "An Isle needs a name: blanks alone are not one.";
        QTest::newRow("typed name") << "Deli" << "Deli Counter" << "Deli Counter" << false << "";
        QTest::newRow("typed name with blanks around") << "Deli" << " Deli Counter\t" << "Deli Counter" << false << "";
        // A refused label leaves the node in place with its prompt as text, so the user's entry
        // does not create a second aisle 7.
        QTest::newRow("another aisle's text") << "Deli" << "7" << "<Enter Isle>" << true << taken;
        QTest::newRow("another aisle's text with a blank") << "Deli" << "7 " << "<Enter Isle>" << true << taken;
        QTest::newRow("blank") << "" << "   " << "<Enter Isle>" << true << blank;
        QTest::newRow("combo text already a key") << "7" << "" << "" << true << taken;
        QTest::newRow("combo text a key but for a blank") << "7 " << "" << "" << true << taken;
    }
    void addStoreIsleInPlace() {
        QFETCH(QString, comboText);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(QString, reason);
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->activateWindow();
        w->tvIsleMap->SetSelectedItem(w->tvIsleMap->Nodes().Item("7"));
        w->cboIsle->setEditText(comboText);
        const int before = w->tvIsleMap->Nodes().Count();
        w->mnuAddStoreIsle->trigger();
        if (typed.isEmpty()) {
            QCOMPARE(w->tvIsleMap->Nodes().Count(), before);
            QVERIFY(!w->MapChanged);
        } else {
            TreeNode* node = w->tvIsleMap->LabelEditNode();
            QVERIFY(node);
            QCOMPARE(node->Text(), QString("<Enter Isle>"));
            // An aisle added in the tree starts with order 1, whatever the aisle beside it has.
            QCOMPARE(node->Tag(), QString("Isle::1"));
            QCOMPARE(node->Key(), comboText.trimmed());
            // The map counts as changed from the moment the node is added, before it has a name.
            QVERIFY(w->MapChanged);
            // Qt puts the editor for a tree label into the viewport as a line edit, and no other
            // line edit is expected there, so the first one found is it.
            auto* editorBox = w->tvIsleMap->viewport()->findChild<QLineEdit*>();
            QVERIFY(editorBox);
            editorBox->setText(typed);
            QTest::keyClick(editorBox, Qt::Key_Return);
            QTRY_VERIFY(!w->tvIsleMap->LabelEditNode());
            // Closing the editor is awaited first, since the label is judged when editing ends.
            // Blanks around an accepted name are gone by then: " Deli Counter" with a tab behind
            // it becomes "Deli Counter".
            QCOMPARE(node->Text(), text);
        }
        QCOMPARE(env.boxes().size(), refused ? 1 : 0);
        if (refused) checkBox(env.boxes()[0], reason, Notice, vbInformation + vbOKOnly);
    }
    // An aisle added in place and left with its prompt gets no name: it goes again, and
    // nothing stores the prompt as an aisle.
    void addStoreIsleLeftUnnamed_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    // Return here leaves the prompt unchanged and Escape gives up the editing; both mean that no
    // name was given, so both must remove the node.
    void addStoreIsleLeftUnnamed() {
        QFETCH(int, key);
        TestEnv env;
        fixture(env);
        auto w = editor();
        w->activateWindow();
        w->cboIsle->setEditText("Deli");
        const int before = w->tvIsleMap->Nodes().Count();
        w->mnuAddStoreIsle->trigger();
        QVERIFY(w->tvIsleMap->LabelEditNode());
        // Shows that the node really was added; otherwise the equal count further down would hold
        // without anything having been removed.
        QCOMPARE(w->tvIsleMap->Nodes().Count(), before + 1);
        auto* editorBox = w->tvIsleMap->viewport()->findChild<QLineEdit*>();
        QVERIFY(editorBox);
        QTest::keyClick(editorBox, Qt::Key(key));
        QTRY_VERIFY(!w->tvIsleMap->LabelEditNode());
        QCOMPARE(w->tvIsleMap->Nodes().Count(), before);
        QVERIFY(!w->tvIsleMap->Nodes().Exists("Deli"));
        w->cmdApply->click();
        // The prompt starts with "<", so the pattern finds it if Apply stored it as an aisle.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap WHERE Isle LIKE '<%'"), QStringList{"0"});
        QVERIFY(env.boxes().isEmpty());
    }
    // Calls the timer handlers directly and runs no event loop between the steps, so each call is
    // exactly one tick and the scroll position can be compared to the line.
    void dragTimers() {
        TestEnv env;
        fixture(env);
        // Forty more aisles with one category each make the tree taller than the window, since
        // without a scroll range the bar could not move. The first value fills both places marked
        // %1, so i = 5 gives category C05 with order 05, which SQL reads as 5, in aisle A05.
        for (int i = 0; i < 40; ++i)
            env.exec(QString("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'C%1', 'A%2', %1)")
                         .arg(i, 2, 10, QChar('0'))
                         .arg(i, 2, 10, QChar('0')));
        auto w = editor();
        w->resize(600, 500);
        QTest::qWait(1);
        const auto payload = KeyedDrag::PayloadFrom(w->lvCategories, "CAT_5ID", "apples");
        QScrollBar* bar = w->tvIsleMap->verticalScrollBar();
        // Starting in the middle leaves room to scroll both ways; at either end one of the two
        // ticks would have no effect.
        bar->setValue(bar->maximum() / 2);
        const int start = bar->value();
        // Near the top edge: Timer1 scrolls up a line each tick.
        w->tvIsleMap_DragOver(payload, QPoint(20, 3));
        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->Timer2->isActive());
        // The sign gives the direction: -1 scrolls towards the top and 1 towards the bottom.
        QCOMPARE(w->ScrollDirection, -1);
        w->Timer1_Timer();
        QCOMPARE(bar->value(), start - 1);
        QVERIFY(w->tvIsleMap->DropHighlight());
        // Near the bottom edge: down.
        const int height = w->tvIsleMap->viewport()->height();
        w->tvIsleMap_DragOver(payload, QPoint(20, height - 5));
        QCOMPARE(w->ScrollDirection, 1);
        w->Timer1_Timer();
        QCOMPARE(bar->value(), start);
        // In the middle Timer1 stops; Timer2 unfolds the highlighted node.
        TreeNode* dairy = w->tvIsleMap->Nodes().Item("11ID");
        dairy->EnsureVisible();
        // Folded by hand, so that finding it open later can only come from Timer2.
        dairy->SetExpanded(false);
        // Over the middle of the tree scrolling has to stop, or the node would slide away from
        // under the mouse before it could unfold.
        w->tvIsleMap_DragOver(payload, w->tvIsleMap->visualItemRect(dairy).center());
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(w->tvIsleMap->DropHighlight(), dairy);
        w->Timer2_Timer();
        QVERIFY(dairy->Expanded());
        w->grab().save(testsupport::keptFolder() + "/pantrova-aisles/frmStoreIsleSetup-drag.png");
        // Mouse up ends both.
        w->tvIsleMap_MouseUp(Qt::LeftButton, QPoint(1, 1));
        // A timer left running after the button is released would go on scrolling or unfolding the
        // tree with no drag under way.
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->Timer2->isActive());
    }
    // The window is a single shared one, so asking for another store either reloads it or, with
    // unsaved placements and the answer No, leaves it as it was.
    void secondLoadStore_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("store");
        QTest::newRow("saved map reloads") << false << 0 << "Other";
        QTest::newRow("unsaved, Yes reloads") << true << int(vbYes) << "Other";
        QTest::newRow("unsaved, No keeps") << true << int(vbNo) << "Depot";
    }
    void secondLoadStore() {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(QString, store);
        TestEnv env;
        fixture(env);
        frmStoreIsleSetup::LoadStore("Depot");
        frmStoreIsleSetup* w = frmStoreIsleSetup::Instance();
        if (unsaved) dropFromList(*w, "CAT_6ID", "7");
        env.clearBoxes();
        env.answer({answer});
        // The second argument is the aisle count and lands in the count box. When the user keeps
        // the old map the box stays empty, so the argument must not be applied before the question
        // is answered.
        frmStoreIsleSetup::LoadStore("Other", "3");
        QCOMPARE(frmStoreIsleSetup::Instance(), w);
        QCOMPARE(env.boxes().size(), unsaved ? 1 : 0);
        QCOMPARE(w->EditedStore, store);
        QCOMPARE(w->lblStoreName->text(), " Store: " + store);
        // Aisle 9 occurs in Other's map and aisle 7 in Depot's, so exactly one of the two is in
        // the tree and shows whose map it is.
        QCOMPARE(w->tvIsleMap->Nodes().Exists("9"), store == "Other");
        QCOMPARE(w->tvIsleMap->Nodes().Exists("7"), store == "Depot");
        QCOMPARE(w->txtIsleCount->text(), QString(store == "Other" ? "3" : ""));
        // Saving now writes the tree of the store shown.
        w->SaveIsleMap();
        // Other has one row in the fixture. More would mean that nodes left over from Depot had
        // been saved under the new store's name.
        QCOMPARE(testsupport::rows(env, "SELECT COUNT(*) FROM IsleMap WHERE Store = 'Other'"), QStringList{"1"});
        delete w;
    }

    // The user places Snacks in aisle 2 of Depot while the map changes elsewhere.
    void saveKeepsWhatChangedElsewhere_data() {
        // An answer of 0 means that no question is expected and none is queued. Rows added
        // elsewhere are simply kept beside the user's own, while rows missing since loading lead
        // to a question with three ways out.
        QTest::addColumn<QString>("change");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");  // Depot's placements, category|aisle
        QTest::addColumn<QString>("title");       // of the box, "" for none
        using elsewhere::By;
        // Yes writes the missing Dairy placement back together with Snacks. No reloads, which also
        // gives up the user's unsaved Snacks. Cancel writes nothing, so the table is left as the
        // other side made it.
        const QString gone = "DELETE FROM IsleMap WHERE Store = 'Depot' AND ItemCategory = 'Dairy'";
        for (By by : {By::Window, By::Program}) {
            // Builds a row for the current kind of change. The joined name is a temporary, but the
            // row keeps its own copy, so nothing points at it after the call.
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("rows added") << "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES "
                                  "('Depot', 'Apples Green', '7', 3)"
                               << by << 0
                               << QStringList{"Apples Green|7", "Bread|7", "Dairy|7", "Fruit|2", "Snacks|2"} << "";
            *row("deleted, put back") << gone << by << int(vbYes)
                                      << QStringList{"Bread|7", "Dairy|7", "Fruit|2", "Snacks|2"} << "Map Changed";
            *row("deleted, reload") << gone << by << int(vbNo) << QStringList{"Bread|7", "Fruit|2"} << "Map Changed";
            *row("deleted, cancel") << gone << by << int(vbCancel) << QStringList{"Bread|7", "Fruit|2"}
                                    << "Map Changed";
            *row("aisle renamed") << "UPDATE IsleMap SET Isle = 'Seven' WHERE Store = 'Depot' AND Isle = '7'" << by
                                  << int(vbCancel) << QStringList{"Bread|Seven", "Dairy|Seven", "Fruit|2"}
                                  << "Map Changed";
            *row("store renamed") << "UPDATE Store SET Name = 'Depot Two' WHERE Name = 'Depot'; "
                                     "UPDATE IsleMap SET Store = 'Depot Two' WHERE Store = 'Depot'"
                                  << by << 0 << QStringList{} << "Store Not Found";
            *row("store deleted") << "DELETE FROM Store WHERE Name = 'Depot'; DELETE FROM IsleMap WHERE Store = 'Depot'"
                                  << by << 0 << QStringList{} << "Store Not Found";
        }
    }
    void saveKeepsWhatChangedElsewhere() {
        QFETCH(QString, change);
        QFETCH(elsewhere::By, by);
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QFETCH(QString, title);
        TestEnv env;
        fixture(env);
        // The fixture fills no Store table, and the cases in which the store is renamed or deleted
        // need a row to act on.
        env.exec("INSERT INTO Store (Name) VALUES ('Depot')");
        auto w = editor();
        dropFromList(*w, "CAT_4ID", "2");
        // The change has to come after loading and after the drop, so that the window holds an
        // outdated picture of the map when Apply runs.
        elsewhere::change(env, by, change);
        if (answer) env.answer({answer});
        w->cmdApply->click();
        QCOMPARE(testsupport::rows(env, "SELECT ItemCategory, Isle FROM IsleMap WHERE Store = 'Depot' "
                                        "ORDER BY ItemCategory, Isle"),
                 stored);
        QCOMPARE(env.boxes().size(), title.isEmpty() ? 0 : 1);
        if (title.isEmpty()) return;
        QCOMPARE(env.boxes()[0].title, title);
        if (title == QLatin1String("Store Not Found")) {
            QCOMPARE(env.boxes()[0].text, StoreGoneText);
        } else {
            QVERIFY2(env.boxes()[0].text.startsWith(
                         QStringLiteral("Since this map was opened, another window or program moved or removed these "
                                        "categories in the map of Depot: ")),
                     qPrintable(env.boxes()[0].text));
            // The message names the aisle where this window last showed the category, so a renamed
            // aisle is still reported as 7 and not as Seven.
            QVERIFY(env.boxes()[0].text.contains(QStringLiteral("Dairy (7)")));
            QCOMPARE(env.boxes()[0].buttons(), int(vbYesNoCancel));
        }
        // Reload shows the map as stored: Dairy gone, Snacks back in the list.
        if (answer == vbNo) {
            QVERIFY(!w->tvIsleMap->Nodes().Exists("11ID"));
            QVERIFY(listTexts(w->lvCategories).contains("Snacks"));
        }
    }

    // A store deleted elsewhere, by another window or program, before the Store Listing's
    // Display, after it, or while the map's own question is open: the map still opens (a display
    // changes nothing), and Apply says the store is gone and writes no placement for it.
    void goneStoreSavesNothing_data() {
        // The three moments differ in what the window can know. Before and after Display the store
        // is gone when Apply starts, while in the third case it disappears after Apply has begun,
        // so a single check at the start would miss it.
        QTest::addColumn<QString>("when");
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QStringList>("titles");
        using elsewhere::By;
        for (By by : {By::Window, By::Program}) {
            QTest::newRow(elsewhere::rowName("before Display", by)) << "before" << by << QStringList{"Store Not Found"};
            QTest::newRow(elsewhere::rowName("after Display", by)) << "after" << by << QStringList{"Store Not Found"};
            QTest::newRow(elsewhere::rowName("while the map's question is open", by))
                << "question" << by << QStringList{"Map Changed", "Store Not Found"};
        }
    }
    void goneStoreSavesNothing() {
        QFETCH(QString, when);
        QFETCH(elsewhere::By, by);
        QFETCH(QStringList, titles);
        TestEnv env;
        fixture(env);
        env.exec("INSERT INTO Store (Name) VALUES ('Depot'), ('Other')");
        const QString deleted = "DELETE FROM Store WHERE Name = 'Depot'";
        frmAllStores listing;
        // The listing's keys are not relied on here; the entry is found by its text.
        ListItem* depot = nullptr;
        for (int i = 1; i <= listing.lvStores->ListItems().Count(); ++i)
            if (listing.lvStores->ListItems().Item(i)->Text() == "Depot") depot = listing.lvStores->ListItems().Item(i);
        QVERIFY(depot);
        listing.lvStores->SetSelectedItem(depot);
        // The listing was filled before the deletion, so it still shows Depot and the entry can be
        // displayed.
        if (when == "before") elsewhere::change(env, by, deleted);
        QVERIFY(listing.PreparePopup());
        listing.mnuDisplayStore->trigger();
        // Takes over the shared window so that it is destroyed at the end of the test, ahead of
        // the listing and the environment declared before it.
        std::unique_ptr<frmStoreIsleSetup> w(frmStoreIsleSetup::Instance());
        QVERIFY(w);
        QCOMPARE(w->EditedStore, QString("Depot"));
        QVERIFY(env.boxes().isEmpty());
        dropFromList(*w, "CAT_4ID", "2");  // Snacks into aisle 2
        if (when == "after") elsewhere::change(env, by, deleted);
        if (when == "question") {
            // A placement gone elsewhere asks first; the store goes while the question is open.
            elsewhere::change(env, by, "DELETE FROM IsleMap WHERE Store = 'Depot' AND ItemCategory = 'Dairy'");
            // A queued answer could not change the database while the box is open, so a function
            // answers instead. It deletes the store when the first question appears and then says
            // Yes, which would put Dairy back if the store were not checked again before writing.
            MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
                if (box.title == QLatin1String("Map Changed")) elsewhere::change(env, by, deleted);
                return int(vbYes);
            });
        }
        w->cmdApply->click();
        // The function refers to local variables of this test, so it must be removed before they
        // go out of scope.
        MessageBoxService::clearResponder();
        QCOMPARE(testsupport::boxTitles(env), titles);
        QCOMPARE(env.boxes().last().text, StoreGoneText);
        // Snacks must be missing in each case. In the question case Dairy is missing too: it was
        // deleted elsewhere, and the Yes to putting it back was overtaken by the loss of the
        // store.
        QCOMPARE(testsupport::rows(env, "SELECT ItemCategory || '|' || Isle FROM IsleMap WHERE Store = 'Depot' "
                                        "ORDER BY ItemCategory"),
                 (when == "question" ? QStringList{"Bread|7", "Fruit|2"} : QStringList{"Bread|7", "Dairy|7", "Fruit|2"}));
        // The placement was not stored, so the map still counts as changed and closing the window
        // would ask about it.
        QVERIFY(w->MapChanged);
    }
};

// The test class is declared in a source file and not in a header, so the code generated for its
// Q_OBJECT macro has to be included at the end, after the full declaration.
PANTROVA_TEST(TestStoreIsleSetup)
#include "tst_storeislesetup.moc"
