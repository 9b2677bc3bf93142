/*
 * Runs the main window's commands and compares the boxes shown, the rows in ItemData and
 * DailyInfo, and the tree and points panel. Days and foods are stored through the fixture before
 * f.open(), which loads them into the tree; rows deleted after that leave their nodes behind, and
 * some cases depend on it. Nodes are found by key: the date, the date and meal joined by "::", or
 * clsMealItems::ItemKey, which includes the row's ID. The popup's commands act on the selected
 * node, so tests select one before calling them.
 */
#include "diaryfixture.h"

#include "dietally/clsMealItems.h"
#include "dietally/frmSearch.h"
#include "platform/files/filedialog.h"
#include "platform/views/keyeddrag.h"
#include "platform/views/keyedlist.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

using namespace dietally;

namespace {
// Makes the payload a drag out of the food list would carry. A name without a row gives an empty
// key, so a test that drops an unknown food must first put a row for it in the list.
DragPayload foodPayload(frmMain& w, const QString& name) {
    ListItem* row = w.lvFoodItems->FindItem(name);
    return KeyedDrag::PayloadFrom(w.lvFoodItems, row ? row->Key() : QString(), name);
}
}  // namespace

class TestDietallyMainCommands : public QObject {
    Q_OBJECT
private slots:
    // Drops of foods on the tree: the check's question, the targets refused, failures that add
    // no node.
    void drop_data() {
        QTest::addColumn<QString>("target");  // node key; "" empty space; "item" the stored food
        QTest::addColumn<QString>("food");
        QTest::addColumn<QString>("source");  // the dragged view
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");  // the one box shown ("" none)
        QTest::addColumn<bool>("stored");
        // The day allots 5, 6, 7 and 2 points to breakfast, lunch, dinner and snack. Pie is 5
        // points and fits the 6 of lunch.
        QTest::newRow("first food of a meal") << "2026-03-02::Lunch" << "Pie" << "lvFoodItems" << 0 << "" << true;
        // Pie's 5 points fill breakfast's 5 exactly; only going above the allotment asks.
        QTest::newRow("exactly full, no question") << "2026-03-02::Breakfast" << "Pie" << "lvFoodItems" << 0 << ""
                                                   << true;
        // The snack allots 2 and already holds 3, so Pie makes 8. The day as a whole has 20 points
        // and is far from used up: the meal's allotment decides whether to ask.
        QTest::newRow("over, answered No")
            << "2026-03-02::Snack" << "Pie" << "lvFoodItems" << int(vbNo)
            << "Adding Pie will exceed your total points for the day. Continue?" << false;
        QTest::newRow("over, answered Yes")
            << "2026-03-02::Snack" << "Toast" << "lvFoodItems" << int(vbYes)
            << "Adding Toast will exceed your total points for the day. Continue?" << true;
        // An apostrophe would end a string literal if the name were pasted into SQL as it is; this
        // row takes such a name through the lookup, the insert and the node's key.
        QTest::newRow("apostrophe") << "2026-03-02::Dinner" << "Baker's Roll" << "lvFoodItems" << 0 << "" << true;
        QTest::newRow("on a date") << "2026-03-02" << "Pie" << "lvFoodItems" << 0
                                   << "You can only add an Item to a Daily Meal." << false;
        QTest::newRow("on a food") << "item" << "Pie" << "lvFoodItems" << 0
                                   << "You can only add an Item to a Daily Meal." << false;
        QTest::newRow("on empty space") << "" << "Pie" << "lvFoodItems" << 0
                                        << "You can only add an Item to a Daily Meal." << false;
        // The target is a proper meal, so the refusal can only come from the source: the payload
        // was dragged out of the tree, not the food list.
        QTest::newRow("not a food") << "2026-03-02::Lunch" << "Lunch" << "tvItems" << 0
                                    << "You can only add an Item to a Daily Meal." << false;
        // The list shows this food but no food record stands behind it, so the points lookup fails
        // before anything is stored.
        QTest::newRow("food gone") << "2026-03-02::Lunch" << "Gone" << "lvFoodItems" << 0
                                   << "Error: Either BOF or EOF is True, or the current record has been deleted. "
                                      "Requested operation requires a current record. (Occurred in "
                                      "frmMain.UpdatePointTotals [AddCheck])"
                                   << false;
        // Here the food is fine and the node is still in the tree, but its DailyInfo row was
        // deleted after loading. The missing [AddCheck] in the text tells this failure from the
        // one above.
        QTest::newRow("day row gone") << "2026-03-03::Lunch" << "Pie" << "lvFoodItems" << 0
                                      << "Error: Either BOF or EOF is True, or the current record has been deleted. "
                                         "Requested operation requires a current record. (Occurred in "
                                         "frmMain.UpdatePointTotals)"
                                      << false;
    }
    void drop() {
        QFETCH(QString, target);
        QFETCH(QString, food);
        QFETCH(QString, source);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        DiaryFixture f;
        const qint64 day = f.day("2026-03-02");
        f.food(day, "Snack", "Soup", 150);  // 3 of 2: the snack is over
        const qint64 third = f.day("2026-03-03");
        frmMain& w = f.open();
        f.change("DELETE FROM DailyInfo WHERE ID = ?", {third});  // gone since the tree was loaded
        TreeNode* node = target == "item" ? w.tvItems->Nodes().Item("2026-03-02::Snack")->Child()
                         : target.isEmpty() ? nullptr
                                            : w.tvItems->Nodes().Item(target);
        // Three pixels above the lower edge of the tree lies below the last node. The next line
        // makes sure of it, as a node there would turn this into a different case.
        const QPoint pos = node ? f.at(node) : QPoint(5, w.tvItems->viewport()->height() - 3);
        QVERIFY(node || !w.tvItems->HitTest(pos));
        if (food == "Gone") w.lvFoodItems->ListItems().Add("gone", "Gone");
        DragPayload p = source == "lvFoodItems" ? foodPayload(w, food)
                                                : KeyedDrag::PayloadFrom(w.tvItems, "2026-03-02::Lunch", "Lunch");
        // Counted just before the drop, so the comparison below sees the drop's own node and
        // nothing else.
        const int before = w.tvItems->Nodes().Count();
        if (answer) f.env.answer({answer});
        // This empties the record of boxes shown; the queued answer remains for the question the
        // drop may ask.
        f.env.clearBoxes();
        w.tvItems_DragDrop(p, pos);
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(boxes.at(0).text, message);
        if (message.startsWith("Adding")) {
            QCOMPARE(boxes.at(0).title, QStringLiteral("Continue"));
            QCOMPARE(boxes.at(0).style, vbYesNo | vbDefaultButton2 | vbQuestion);
        } else if (message.startsWith("You can")) {
            QCOMPARE(boxes.at(0).icon(), int(vbCritical));
            QCOMPARE(boxes.at(0).title, QStringLiteral("Notice"));
        }
        // Without a matching row MAX gives NULL, which arrives here as 0. Soup, the food stored
        // beforehand, is not among those dropped, so any other value is the ID of the new row.
        const qint64 id = f.count("SELECT MAX(ID) FROM ItemData WHERE ItemName = ?", {food});
        QCOMPARE(id != 0, stored);
        QCOMPARE(w.tvItems->Nodes().Count(), before + (stored ? 1 : 0));
        if (stored) {
            // The key is built from the new row's ID, so finding the node proves that it belongs
            // to that row and not merely to a food of the same name.
            TreeNode* added = w.tvItems->Nodes().Item(clsMealItems::ItemKey("2026-03-02", node->Text(), food, id));
            QCOMPARE(added->Parent(), node);
            QCOMPARE(added->Tag(), clsMealItems::ItemTag(id));
            QCOMPARE(added->ForeColor(), QColor(100, 100, 100));
            QCOMPARE(added->ImageKey(), QStringLiteral("FoodItem"));
            QCOMPARE(w.lblCurrentMealDate->text(), QStringLiteral("3/2/2026"));  // the day shown again
        }
    }

    // The same food twice at one meal: two nodes, each keyed and tagged by its own row.
    void sameFoodTwice() {
        DiaryFixture f;
        // Total 40, breakfast 5, lunch 20. Three pies of 5 points make 15, within lunch, so
        // neither drop asks anything.
        const qint64 day = f.day("2026-03-02", 40, 5, 20);
        const qint64 loaded = f.food(day, "Lunch", "Pie", 250);
        frmMain& w = f.open();
        TreeNode* lunch = w.tvItems->Nodes().Item("2026-03-02::Lunch");
        for (int i = 0; i < 2; ++i) w.tvItems_DragDrop(foodPayload(w, "Pie"), f.at(lunch));
        QCOMPARE(f.env.boxes().size(), 0);
        QCOMPARE(lunch->Children(), 3);
        // Equal tags would fall together in the set, so a size of 3 means that each node has its
        // own.
        QSet<QString> tags;
        for (TreeNode* n = lunch->Child(); n; n = n->Next()) tags << n->Tag();
        QCOMPARE(tags.size(), 3);
        QVERIFY(tags.contains(clsMealItems::ItemTag(loaded)));
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData WHERE ItemName = 'Pie' AND DailyMeal = 'Lunch'"), 3);
    }

    // With no day in the tree there is nothing a food could go to, and the hint to enter dates
    // first replaces the refusal that empty space gives beside existing days.
    void dropOnEmptyTree() {
        DiaryFixture f;
        frmMain& w = f.open();
        w.tvItems_DragDrop(foodPayload(w, "Pie"), QPoint(5, 5));
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes().at(0).text,
                 QStringLiteral("There have been no Dates added to the Items List. Please enter the Dates first, then "
                                "add the Items."));
        QCOMPARE(f.env.boxes().at(0).icon(), int(vbInformation));
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData"), 0);
    }

    // The points panel: the day example, a day over its budget, then a date without a row.
    void display() {
        DiaryFixture f;
        const qint64 day = f.day("2026-03-02");
        f.food(day, "Breakfast", "Toast", 200);
        f.food(day, "Dinner", "Soup", 150);
        // Total 5, one point each for breakfast, lunch and dinner, none for the snack and no
        // credit.
        const qint64 over = f.day("2026-03-04", 5, 1, 1, 1, 0, 0);
        f.food(over, "Lunch", "Pie", 250);
        f.food(over, "Snack", "Pie", 250);
        frmMain& w = f.open();
        // Starts on the other tab, so that the click on a day has to bring the points tab back.
        w.sstPoints->setCurrentIndex(1);
        w.tvItems_NodeClick(w.tvItems->Nodes().Item("2026-03-02"));
        QCOMPARE(w.sstPoints->currentIndex(), 0);
        QCOMPARE(w.lblTotalDailyPoints->text(), QStringLiteral("(20)"));
        QCOMPARE(w.lblActivityCredit->text(), QStringLiteral("3"));
        // Total 20 plus credit 3, less 4 for the toast and 3 for the soup, leaves 16.
        QCOMPARE(w.lblDailyAvailablePoints->text(), QStringLiteral("16"));
        // Indexes run breakfast, lunch, dinner, snack, unlike the tree, which sorts the meals by
        // name. 4 of 5 is "Close", 3 of 7 "OK", and a meal with nothing eaten "None".
        const QStringList allotted{"(5)", "(6)", "(7)", "(2)"}, used{"4", "0", "3", "0"},
            status{"Close", "None", "OK", "None"};
        for (int m = 0; m < 4; ++m) {
            QCOMPARE(w.lblMealPoints[m]->text(), allotted[m]);
            QCOMPARE(w.lblUsedMealPoints[m]->text(), used[m]);
            QCOMPARE(w.StatusImage(m), status[m]);
        }
        DiaryFixture::shot(&w, "dietally_main_day");
        w.tvItems_NodeClick(w.tvItems->Nodes().Item("2026-03-04"));
        // 5 points less two pies of 5 each: the figure goes below zero and is not held at 0.
        QCOMPARE(w.lblDailyAvailablePoints->text(), QStringLiteral("-5"));
        QCOMPARE(w.StatusImage(1), QStringLiteral("Over"));
        QCOMPARE(w.StatusImage(3), QStringLiteral("Over"));  // an allotment of 0 with points used
        // A date node whose day has no row shows the first values.
        w.AddNodes(w.tvItems, clsMealItems::DatesNodes("2026-03-09::"), "AdddatesToTree");
        // The panel still shows the day before this one, so the zeros also prove that no old
        // figures are left standing.
        w.tvItems_NodeClick(w.tvItems->Nodes().Item("2026-03-09"));
        QCOMPARE(w.lblTotalDailyPoints->text(), QStringLiteral("0"));
        QCOMPARE(w.lblDailyAvailablePoints->text(), QStringLiteral("0"));
        QCOMPARE(w.lblMealPoints[1]->text(), QStringLiteral("(0)"));
        QCOMPARE(w.StatusImage(1), QStringLiteral("None"));
        QCOMPARE(w.lblCurrentMealDate->text(), QStringLiteral("3/9/2026"));
        QCOMPARE(f.env.boxes().size(), 0);
        // A food or a meal node, like a row of the list, shows its points in the status bar.
        w.tvItems_NodeClick(w.tvItems->Nodes().Item("2026-03-02::Lunch"));
        QCOMPARE(w.StatusText(), QStringLiteral("Lunch = 0 pts."));
        w.tvItems_NodeClick(w.tvItems->Nodes().Item("2026-03-04::Lunch")->Child());
        QCOMPARE(w.StatusText(), QStringLiteral("Pie = 5 pts."));
        ListItem* roll = w.lvFoodItems->FindItem("Baker's Roll");
        w.lvFoodItems->SetSelectedItem(roll);
        // The signal is emitted by hand to play the user's click on the row selected above.
        Q_EMIT w.lvFoodItems->ItemClick(roll);
        QCOMPARE(w.StatusText(), QStringLiteral("Baker's Roll = 4 pts."));
        // The "Fiber" heading sorts by fibre one way, then the other.
        Q_EMIT w.lvFoodItems->ColumnClick(4);
        QCOMPARE(w.lvFoodItems->ListItems().Item(1)->Text(), QStringLiteral("Pie"));
        Q_EMIT w.lvFoodItems->ColumnClick(4);
        // The second click on the same heading turns the order round: Pie moves from the first row
        // to the fourth.
        QCOMPARE(w.lvFoodItems->ListItems().Item(4)->Text(), QStringLiteral("Pie"));
    }

    // The popup by the kind of node right-clicked, which becomes the selection.
    void popup_data() {
        QTest::addColumn<QString>("node");  // key; "" empty space; "-" an empty tree
        QTest::addColumn<bool>("deleteItem");
        QTest::addColumn<bool>("removeDate");
        QTest::addColumn<bool>("displayItem");
        QTest::addColumn<QString>("defaultItem");
        // Only a date offers Remove Date, and only here is Add Date the default entry; the other
        // rows keep Remove Date as default even though it is disabled.
        QTest::newRow("date") << "2026-03-02" << false << true << true << "mnuAddDate";
        QTest::newRow("meal") << "2026-03-02::Lunch" << false << false << true << "mnuRemoveDate";
        QTest::newRow("food") << "item" << true << false << true << "mnuRemoveDate";
        QTest::newRow("empty space") << "" << false << false << false << "mnuRemoveDate";
        QTest::newRow("empty tree") << "-" << false << false << false << "mnuRemoveDate";
    }
    void popup() {
        QFETCH(QString, node);
        QFETCH(bool, deleteItem);
        QFETCH(bool, removeDate);
        QFETCH(bool, displayItem);
        QFETCH(QString, defaultItem);
        DiaryFixture f;
        // The "-" row stores no day at all, which is what leaves its tree empty.
        if (node != "-") f.food(f.day("2026-03-02"), "Lunch", "Pie", 250);
        frmMain& w = f.open();
        TreeNode* n = node == "item" ? w.tvItems->Nodes().Item("2026-03-02::Lunch")->Child()
                      : (node.isEmpty() || node == "-") ? nullptr
                                                        : w.tvItems->Nodes().Item(node);
        // Another node is selected first. Otherwise the check below could not tell whether the
        // right click moved the selection, or cleared it over empty space, where n is null.
        if (node != "-") w.tvItems->SetSelectedItem(w.tvItems->Nodes().Item("2026-03-02::Breakfast"));
        const QPoint pos = n ? f.at(n) : QPoint(5, w.tvItems->viewport()->height() - 3);
        w.tvItems_MouseUp(Qt::RightButton, pos);
        QVERIFY(w.mnuMealPopup->isVisible());
        QCOMPARE(w.tvItems->SelectedItem(), n);
        QCOMPARE(w.mnuDeleteItem->isEnabled(), deleteItem);
        QCOMPARE(w.mnuRemoveDate->isEnabled(), removeDate);
        QCOMPARE(w.mnuDisplayItem->isEnabled(), displayItem);
        QVERIFY(w.mnuAddDate->isEnabled());
        QVERIFY(w.mnuModifyDate->isEnabled());
        QCOMPARE(w.mnuMealPopup->defaultAction()->objectName(), defaultItem);
        if (node == "item") DiaryFixture::shot(w.mnuMealPopup, "dietally_popup");
        w.mnuMealPopup->hide();
        // The commands act on nothing but their own kind of node.
        w.mnuDeleteItem_Click();
        w.mnuRemoveDate_Click();
        // No whenOpen is set here, so a dialog opened by this call would wait with nobody to close
        // it. That it returns shows that Modify Date does nothing unless a date is selected.
        if (node != "2026-03-02") w.mnuModifyDate_Click();
        QCOMPARE(f.env.boxes().size(), deleteItem ? 1 : 0);  // only a food asks
        // The date row is left out because Remove Date has just deleted its day, and the empty
        // tree because it never had one.
        if (node != "2026-03-02" && node != "-") QCOMPARE(f.count("SELECT COUNT(*) FROM DailyInfo"), 1);
    }

    void toolbar_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("comingSoon");
        for (const char* key : {"Add", "Save", "Chart", "Import", "Options", "Help"}) QTest::newRow(key) << key << true;
        QTest::newRow("CE") << "CE" << false;
    }
    void toolbar() {
        QFETCH(QString, key);
        QFETCH(bool, comingSoon);
        DiaryFixture f;
        frmMain& w = f.open();
        QAction* button = w.tbMain->findChild<QAction*>(key);
        QVERIFY(button);
        // Triggering the action covers the way from the button to its handler, which tests calling
        // tbMain_ButtonClick directly pass over.
        button->trigger();
        QCOMPARE(f.env.boxes().size(), comingSoon ? 1 : 0);
        if (comingSoon) {
            QCOMPARE(f.env.boxes().at(0).text, QStringLiteral("This feature will be added soon!"));
            QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Coming Soon"));
            QCOMPARE(f.env.boxes().at(0).icon(), int(vbInformation));
        }
    }

    // Delete Item removes its own node's row, one of two equal entries; No keeps both.
    void deleteItem() {
        DiaryFixture f;
        const qint64 day = f.day("2026-03-02");
        const qint64 first = f.food(day, "Lunch", "Pie", 250);
        const qint64 second = f.food(day, "Lunch", "Pie", 250);
        frmMain& w = f.open();
        // The two entries differ in nothing but their ID, so the key must carry the second one's
        // to pick the right node.
        TreeNode* node = w.tvItems->Nodes().Item(clsMealItems::ItemKey("2026-03-02", "Lunch", "Pie", second));
        w.tvItems->SetSelectedItem(node);
        f.env.answer({vbNo});
        w.mnuDeleteItem_Click();
        QCOMPARE(f.env.boxes().at(0).text, QStringLiteral("Are you certain you want to remove Pie from Lunch?"));
        QCOMPARE(f.env.boxes().at(0).title, QStringLiteral("Continue"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData"), 2);
        f.env.answer({vbYes});
        w.mnuDeleteItem_Click();
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData WHERE ID = ?", {second}), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData WHERE ID = ?", {first}), 1);
        QVERIFY(!w.tvItems->Nodes().Exists(clsMealItems::ItemKey("2026-03-02", "Lunch", "Pie", second)));
        // One pie of 5 points remains at lunch; deleting by name would have taken both and shown
        // 0.
        QCOMPARE(w.lblUsedMealPoints[1]->text(), QStringLiteral("5"));  // the day shown again
    }

    // Remove Date asks nothing and deletes the day with its foods; a day without a row loses
    // its node only.
    void removeDate() {
        DiaryFixture f;
        f.food(f.day("2026-03-02"), "Lunch", "Pie", 250);
        const qint64 kept = f.day("2026-03-03");
        frmMain& w = f.open();
        // Puts a day in the tree that has no row in DailyInfo, so that removing it finds nothing
        // to delete in the table.
        w.AddNodes(w.tvItems, clsMealItems::DatesNodes("2026-03-09::"), "AdddatesToTree");
        for (const char* key : {"2026-03-02", "2026-03-09"}) {
            w.tvItems->SetSelectedItem(w.tvItems->Nodes().Item(key));
            w.mnuRemoveDate_Click();
            QVERIFY(!w.tvItems->Nodes().Exists(key));
        }
        QCOMPARE(f.env.boxes().size(), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM ItemData"), 0);
        // This query selects the ID itself, so the value read is that of the remaining day and not
        // a number of rows.
        QCOMPARE(f.count("SELECT ID FROM DailyInfo"), kept);
        QVERIFY(w.tvItems->Nodes().Exists("2026-03-03"));
    }

    // Display Item finds the food in the list; a meal whose name begins no food moves nothing.
    void displayItem() {
        DiaryFixture f;
        f.food(f.day("2026-03-02"), "Lunch", "Soup", 150);
        frmMain& w = f.open();
        // A known starting selection, so that the meal's command can be seen to leave the list as
        // it was.
        w.lvFoodItems->SetSelectedItem(w.lvFoodItems->FindItem("Pie"));
        w.tvItems->SetSelectedItem(w.tvItems->Nodes().Item("2026-03-02::Lunch"));
        w.mnuDisplayItem_Click();
        QCOMPARE(w.lvFoodItems->SelectedItem()->Text(), QStringLiteral("Pie"));
        w.tvItems->SetSelectedItem(w.tvItems->Nodes().Item("2026-03-02::Lunch")->Child());
        w.mnuDisplayItem_Click();
        QCOMPARE(w.lvFoodItems->SelectedItem()->Text(), QStringLiteral("Soup"));
    }

    // Publish: Cancel ends quietly; an existing file is asked about; nothing is written.
    void publish() {
        DiaryFixture f;
        frmMain& w = f.open();
        const QString existing = f.env.folder() + "/plan.htm";
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        // One answer for each Publish below: the empty one is Cancel, then the file made above,
        // then a name not yet in use.
        FileDialogService::scriptAnswers({"", existing, f.env.folder() + "/new.htm"});
        w.tbMain_ButtonClick("Publish");
        QCOMPARE(f.env.boxes().size(), 0);
        QCOMPARE(FileDialogService::log().last().title, QStringLiteral("Save Meal Plan"));
        // One answer is enough, as only the existing file asks; the three boxes are that question
        // and a notice for each of the two files chosen.
        f.env.answer({vbYes});
        w.tbMain_ButtonClick("Publish");
        w.tbMain_ButtonClick("Publish");
        const auto boxes = f.env.boxes();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes.at(0).text, existing + " already exists, Overwrite?");
        QCOMPARE(boxes.at(1).title, QStringLiteral("Coming Soon"));
        QCOMPARE(boxes.at(2).title, QStringLiteral("Coming Soon"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Even after Yes to overwriting, the old content must still be there.
        QCOMPARE(file.readAll(), QByteArray("kept"));
        QVERIFY(!QFile::exists(f.env.folder() + "/new.htm"));
        // The script belongs to the service and not to this test, so it is cleared lest leftover
        // answers reach a later one.
        FileDialogService::clearScript();
    }

    // Find opens the search window, owned and not modal; a second Find shows the same one.
    void find() {
        DiaryFixture f;
        frmMain& w = f.open();
        w.tbMain_ButtonClick("Find");
        QVERIFY(w.searchWindow());
        QVERIFY(w.searchWindow()->isVisible());
        QVERIFY(!w.searchWindow()->isModal());
        // As its parent the main window also owns the search window and destroys it along with
        // itself.
        QCOMPARE(w.searchWindow()->parentWidget(), &w);
        frmSearch* first = w.searchWindow();
        w.tbMain_ButtonClick("Find");
        // The same pointer, so the second Find brought back the open window and did not make
        // another.
        QCOMPARE(w.searchWindow(), first);
    }
};
PANTROVA_TEST(TestDietallyMainCommands)
#include "tst_frmmain_commands.moc"
