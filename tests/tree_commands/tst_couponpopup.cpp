// The coupon tree's popup and the Coupons menu's own commands: which items the popup offers
// for each kind of node, deleting coupons and manufacturers, renaming manufacturers, showing
// and hiding products, opening and editing a coupon, and the coupon report's empty notice.
#include "treefixture.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmCouponQuickView.h"
#include "coupons/frmNewCoupon.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedtree.h"
#include "platform/windows/msgbox.h"
#include "shell/frmMain.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace tree;

namespace {

// Quaker with two coupons (one expired) and a product; Acme with one coupon.
void household() {
    // Switched off before the window starts, since many tests count the message boxes exactly.
    // screenshotsOfTheFilledTree switches it on and clears the boxes after start-up instead.
    modGlobals::Registry().CouponExpireNofication(false);
    addManufacturer("Quaker");
    addManufacturer("Acme");
    // The IDs are fixed because a coupon's node key is its product, a blank and its ID, as in
    // "Rolled Oats 12". The three dates give one expired coupon, one with 20 days left and one
    // that never expires.
    addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(-2), 12);
    addCoupon("Quaker", "Grits", "1 lb", "1", day(20), 40000);
    addCoupon("Acme", "Anvils", "each", "1", "Never", 3);
    addProduct("Quaker", "Rolled Oats", "18 oz");
    // The dash in this size is deliberate: the node text becomes "1-lb-Grits", which
    // doubleClickOnAProduct needs to show where the text is cut. The coupon for the same item has
    // "1 lb".
    addProduct("Quaker", "Grits", "1-lb");
    addProduct("Acme", "Anvils", "each");
    addProduct("Nobody", "Orphans", "each");  // no manufacturer node: no product node
}

// Reads the state left by the last popup preparation, so a node has to be selected with
// selectCoupon first.
bool enabled(Fixture& f, const char* item) { return f.window->MenuItem(QLatin1String(item))->isEnabled(); }

}  // namespace

// Every test builds its own Fixture, so no rows, windows or boxes are shared between tests or data
// rows. Answers to message boxes and input boxes are queued before the command runs, because the
// command asks for them while it is still executing. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestCouponPopup : public QObject {
    Q_OBJECT
private slots:
    void enablingPerNodeKind_data() {
        QTest::addColumn<QString>("key");
        // One flag covers both groups of items, because they are opposites: where the manufacturer
        // items are enabled, the coupon items are disabled. The root counts with the
        // manufacturers.
        QTest::addColumn<bool>("manufacturerSet");
        QTest::newRow("root") << "Root" << true;
        QTest::newRow("manufacturer") << "Quaker" << true;
        QTest::newRow("coupon") << "Rolled Oats 12" << false;
    }
    void enablingPerNodeKind() {
        QFETCH(QString, key);
        QFETCH(bool, manufacturerSet);
        Fixture f;
        household();
        f.start();
        f.selectCoupon(key);
        for (const char* item : {"mnuPOPShowProducts", "mnuDeleteManufacturer", "mnuRenameManufacturer"})
            QCOMPARE(enabled(f, item), manufacturerSet);
        for (const char* item : {"mnuPOPDeleteCoupon", "mnuPOPDisplayCoupon", "mnuPOPEditCoupon"})
            QCOMPARE(enabled(f, item), !manufacturerSet);
        // These need no particular node and stay enabled in all three rows.
        for (const char* item : {"mnuPOPEnterNew", "mnuFindCouponsFor", "mnuPOPLaunchPurge", "mnuGroupCouponsByCategory"})
            QVERIFY(enabled(f, item));
        // The default item is the same for each kind of node, even on the root and on a
        // manufacturer, where it is disabled.
        QCOMPARE(f.window->Menu("mnuCouponPopup")->defaultAction(), f.window->MenuItem("mnuPOPDisplayCoupon"));
    }

    // The popup opens on a right-button release only, not over a product node, and not while
    // the tree holds only its root.
    void popupShows_data() {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("shown");
        QTest::newRow("coupon, right") << true << "Grits 40000" << int(Qt::RightButton) << true;
        QTest::newRow("coupon, left") << true << "Grits 40000" << int(Qt::LeftButton) << false;
        QTest::newRow("product, right") << true << "PRODAnvils" << int(Qt::RightButton) << false;
        // Without household() the tree has nothing below its root, so a right click there opens
        // nothing.
        QTest::newRow("only the root") << false << "Root" << int(Qt::RightButton) << false;
    }
    void popupShows() {
        QFETCH(bool, filled);
        QFETCH(QString, key);
        QFETCH(int, button);
        QFETCH(bool, shown);
        Fixture f;
        if (filled) household();
        f.start();
        // Product nodes exist only after this command, so it has to run before "PRODAnvils" can be
        // looked up.
        if (filled) f.click("mnuPOPShowProducts");
        // Only the selection is set here; selectCoupon would also prepare the popup, a step this
        // test leaves out before calling the mouse handler.
        f.coupons->SetSelectedItem(f.coupons->Nodes().Item(key));
        QMenu* popup = f.window->Menu("mnuCouponPopup");
        // The handler is called directly, so the selected node decides the result and not what
        // lies under the point. It must return with the popup still open, or the next check could
        // not see it.
        f.window->tvCoupons_MouseUp(Qt::MouseButton(button), QPoint(5, 5));
        QCOMPARE(popup->isVisible(), shown);
        popup->hide();
    }

    void deleteCoupon_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("gone");
        // The question is built from the coupon's row: quantity 2, a dash, size "18 oz" and the
        // product give "2-18 oz Rolled Oats". The doubled blanks around it are part of the
        // expected text.
        QTest::newRow("expired, OK") << "Rolled Oats 12" << int(vbOK)
                                     << "Do you wish to delete  2-18 oz Rolled Oats  ?" << int(vbQuestion) << true;
        QTest::newRow("expired, Cancel") << "Rolled Oats 12" << int(vbCancel)
                                         << "Do you wish to delete  2-18 oz Rolled Oats  ?" << int(vbQuestion) << false;
        // A coupon that is still valid gets a different question, which names no coupon and
        // carries the exclamation icon instead of the question mark.
        QTest::newRow("not expired, OK") << "Grits 40000" << int(vbOK)
                                         << "This coupon has not expired, Do you wish to delete it?"
                                         << int(vbExclamation) << true;
        QTest::newRow("not expired, Cancel") << "Grits 40000" << int(vbCancel)
                                             << "This coupon has not expired, Do you wish to delete it?"
                                             << int(vbExclamation) << false;
    }
    void deleteCoupon() {
        QFETCH(QString, key);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, icon);
        QFETCH(bool, gone);
        Fixture f;
        household();
        f.start();
        // A coupon node's tag holds its ID. It is read before the deletion, since afterwards the
        // node may no longer exist.
        const qint64 id = f.node(key)->Tag().toLongLong();
        f.selectCoupon(key);
        f.env.answer({answer});
        f.click("mnuPOPDeleteCoupon");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, question);
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Confirm Delete"));
        QCOMPARE(f.env.boxes()[0].icon(), icon);
        QCOMPARE(f.env.boxes()[0].buttons(), int(vbOKCancel));
        // The answer is also left in the global MsgResult, for OK and for Cancel alike.
        QCOMPARE(modGlobals::MsgResult, answer);
        // Row and node must agree: after OK both are gone, after Cancel both remain.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Coupons WHERE ID = ?", {id}).toInt(), gone ? 0 : 1);
        QCOMPARE(f.node(key) == nullptr, gone);
    }

    // Delete Coupon (also the Del key) on what is no coupon deletes nothing and removes no node;
    // a coupon whose row is gone already keeps its node after the error.
    void deleteCouponOnlyOnACoupon_data() {
        QTest::addColumn<QString>("key");
        // Empty for the plain household, "odd" to add a node with an unusable tag, "gone" to
        // delete the coupon's row behind the tree's back.
        QTest::addColumn<QString>("setUp");
        QTest::newRow("manufacturer") << "Quaker" << "";
        QTest::newRow("root") << "Root" << "";
        QTest::newRow("tag no number") << "Oddity" << "odd";
        QTest::newRow("row gone") << "Grits 40000" << "gone";
    }
    void deleteCouponOnlyOnACoupon() {
        QFETCH(QString, key);
        QFETCH(QString, setUp);
        Fixture f;
        household();
        f.start();
        if (setUp == "odd") {
            // Sits below a manufacturer just as a coupon node does, so only its tag "abc", which
            // is no number, tells it apart.
            TreeNode* odd = f.coupons->Nodes().Add("Acme", tvwChild, "Oddity", "Oddity");
            odd->SetTag("abc");
        }
        // Done after start(), so the node for 40000 is already in the tree and now has no row.
        if (setUp == "gone") f.env.exec("DELETE FROM Coupons WHERE ID = 40000");
        // Counted after the odd node is added, so that node is included in the number that must
        // not change.
        const int before = f.coupons->Nodes().Count();
        f.selectCoupon(key);
        f.env.answer({vbOK});
        // Calls the handler itself, because the menu item is disabled on the root and on a
        // manufacturer and the handler has to cope with those nodes on its own.
        f.window->mnuPOPDeleteCoupon_Click();
        QCOMPARE(f.coupons->Nodes().Count(), before);
        QVERIFY(f.node(key));
        // The household has three coupons. Only the "gone" row starts the command with two, and
        // the command must not lower either number.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Coupons").toInt(), setUp == "gone" ? 2 : 3);
        if (setUp == "gone") {
            QCOMPARE(f.env.boxes().size(), 2);  // the question, then the error report
            QCOMPARE(f.env.boxes()[1].title, QStringLiteral("Error"));
        } else {
            // Not even the question is asked, so the queued OK goes unused.
            QVERIFY(f.env.boxes().isEmpty());
        }
    }

    // A manufacturer whose name reads like the coupon's ID keeps its node when the coupon goes.
    void deleteCouponBesideANumericManufacturer() {
        // The manufacturer "12" and the coupon with ID 12 both carry the tag "12", so removing a
        // node by its tag alone could hit the wrong one. Coupon 77 is there because removing its
        // manufacturer's node would take it away too.
        Fixture f;
        household();
        addManufacturer("12");
        addCoupon("12", "Widgets", "each", "1", "Never", 77);
        f.start();
        QCOMPARE(f.node("12")->Tag(), QStringLiteral("12"));
        f.selectCoupon("Rolled Oats 12");
        f.env.answer({vbOK});
        f.click("mnuPOPDeleteCoupon");
        QVERIFY(!f.node("Rolled Oats 12"));
        QVERIFY(f.node("12"));
        QVERIFY(f.node("Widgets 77"));
    }

    void renameManufacturer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");     // the node's text afterwards
        QTest::addColumn<QString>("stored");   // Quaker's coupons' manufacturer afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("renamed") << "Quaker Mills" << "Quaker Mills" << "Quaker Mills" << "";
        // An empty answer stands for Cancel and leaves name and rows alone; the next row shows
        // that an answer of blanks only counts the same.
        QTest::newRow("cancelled") << "" << "Quaker" << "Quaker" << "";
        QTest::newRow("blanks") << "   " << "Quaker" << "Quaker" << "";
        // Both the leading blank and the trailing tab are dropped before the name is stored and
        // shown.
        QTest::newRow("blanks around, not part of the name") << " Oats Co\t" << "Oats Co" << "Oats Co" << "";
        // Names are compared without regard to case, yet a manufacturer does not collide with
        // itself, so changing only the case is accepted.
        QTest::newRow("own name, other case") << "QUAKER" << "QUAKER" << "QUAKER" << "";
        QTest::newRow("another's name") << "Acme" << "Quaker" << "Quaker" << "Acme already exists.";
        // "aCME" collides with Acme, and the message repeats the name as typed, not as stored.
        QTest::newRow("another's name, other case") << "aCME" << "Quaker" << "Quaker" << "aCME already exists.";
    }
    void renameManufacturer() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Fixture f;
        household();
        f.start();
        f.selectCoupon("Quaker");
        InputBoxService::scriptAnswers({answer});
        f.click("mnuRenameManufacturer");
        const QList<InputBoxRecord> asked = InputBoxService::log();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].prompt, QStringLiteral("What Name would you like to use for Quaker?"));
        QCOMPARE(asked[0].title, QStringLiteral("New Name"));
        // The box opens empty; the old name appears only in the prompt.
        QCOMPARE(asked[0].defaultText, QString());
        TreeNode* n = f.node("Quaker");
        // The node is still found under its old key after the rename, and only its visible text
        // changes.
        QCOMPARE(n->Text(), text);
        QCOMPARE(n->Tag(), QStringLiteral("Quaker"));  // key and tag keep the old name
        QCOMPARE(f.childKeys("Quaker").size(), 2);
        QCOMPARE(scalar("SELECT Manufacturer FROM Coupons WHERE ID = 12").toString(), stored);
        // The household has two manufacturers, and a rename must change a row, not add one. This
        // holds for accepted, cancelled and refused names.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Manufacturer").toInt(), 2);
        if (message.isEmpty()) {
            QVERIFY(f.env.boxes().isEmpty());
        } else {
            QCOMPARE(f.env.boxes().size(), 1);
            QCOMPARE(f.env.boxes()[0].text, message);
            QCOMPARE(f.env.boxes()[0].title, QStringLiteral("New Name"));
            QCOMPARE(f.env.boxes()[0].icon(), int(vbExclamation));
            QCOMPARE(scalar("SELECT COUNT(*) FROM Manufacturer WHERE Name = 'Acme'").toInt(), 1);
        }
    }

    void deleteManufacturer_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }
    void deleteManufacturer() {
        QFETCH(int, answer);
        Fixture f;
        household();
        f.env.exec("DELETE FROM Product WHERE Manufacturer = 'Quaker'");  // no products question
        f.start();
        // Set before the command so that the box's help file can be compared with a known name.
        modGlobals::Registry().HelpFile(QStringLiteral("Larderly.chm"));
        // Products are shown so that the last check can prove that Acme's product node survives
        // the deletion of the other manufacturer.
        f.click("mnuPOPShowProducts");
        f.selectCoupon("Quaker");
        f.env.answer({answer});
        f.click("mnuDeleteManufacturer");
        QCOMPARE(f.env.boxes().size(), 1);
        const MessageBoxRecord box = f.env.boxes()[0];
        QCOMPARE(box.text, QStringLiteral("Do you wish to delete the Manufacturer Quaker?\r\n\r\nChoosing 'Yes' may delete "
                                          "any Products, Coupon, or Spending History for this Manufacturer"));
        QCOMPARE(box.title, QStringLiteral("Delete Manufacturer"));
        QCOMPARE(box.buttons(), int(vbYesNo));
        QCOMPARE(box.icon(), int(vbQuestion));
        // With Yes and No as the buttons, the second is No, so pressing Enter does not delete.
        QCOMPARE(box.defaultButton(), int(vbDefaultButton2));
        QVERIFY(box.hasHelpButton());
        QCOMPARE(box.helpContext, 1153);
        QCOMPARE(box.helpFile, QStringLiteral("Larderly.chm"));
        const bool yes = answer == vbYes;
        // Yes removes the manufacturer's node with both coupon nodes and their two rows; No leaves
        // all of them in place.
        QCOMPARE(f.node("Quaker") == nullptr, yes);
        QCOMPARE(f.node("Rolled Oats 12") == nullptr, yes);
        QCOMPARE(f.node("Grits 40000") == nullptr, yes);
        QCOMPARE(scalar("SELECT COUNT(*) FROM Coupons WHERE Manufacturer = 'Quaker'").toInt(), yes ? 0 : 2);
        QVERIFY(f.node("Acme"));
        QVERIFY(f.node("PRODAnvils"));
    }

    void showAndHideProducts() {
        Fixture f;
        household();
        f.start();
        QAction* item = f.window->MenuItem("mnuPOPShowProducts");
        QCOMPARE(item->text(), QStringLiteral("Show Products"));
        QCOMPARE(f.window->lblCouponHeader->text(), QStringLiteral(" Coupons"));
        const int before = f.coupons->Nodes().Count();

        f.selectCoupon("Quaker");
        f.click("mnuPOPShowProducts");
        QCOMPARE(item->text(), QStringLiteral("Hide Products"));
        QCOMPARE(f.window->lblCouponHeader->text(), QStringLiteral(" Coupons / Products"));
        // Three of the four products get a node: two under the first manufacturer and one under
        // Acme. "Orphans" has no manufacturer node to hang from.
        QCOMPARE(f.coupons->Nodes().Count(), before + 3);
        // Products follow the coupons under the same manufacturer. Their keys are "PROD" and the
        // product's name, which keeps them apart from coupon keys.
        QCOMPARE(f.childKeys("Quaker"), (QStringList{"Rolled Oats 12", "Grits 40000", "PRODRolled Oats", "PRODGrits"}));
        TreeNode* grits = f.node("PRODGrits");
        // The text is the size, a dash and the name: "1-lb" and "Grits" give "1-lb-Grits".
        QCOMPARE(grits->Text(), QStringLiteral("1-lb-Grits"));
        QCOMPARE(grits->Tag(), QStringLiteral("Product"));
        QCOMPARE(grits->ImageKey(), QStringLiteral("Category"));
        QVERIFY(!grits->Bold());
        QCOMPARE(f.node("PRODAnvils")->Parent()->Key(), QStringLiteral("Acme"));
        QVERIFY(!f.node("PRODOrphans"));
        snapshot(f.window.get(), "coupon-tree-products");

        // The same item works as a switch. The second click restores caption, header and node
        // count, and the coupon nodes stay.
        f.click("mnuPOPShowProducts");
        QCOMPARE(item->text(), QStringLiteral("Show Products"));
        QCOMPARE(f.window->lblCouponHeader->text(), QStringLiteral(" Coupons"));
        QCOMPARE(f.coupons->Nodes().Count(), before);
        QVERIFY(f.node("Grits 40000"));
    }

    // A double-click on a product asks for its price history with the text after the first "-"
    // (here no history exists, so the history says so, naming what it was given).
    void doubleClickOnAProduct_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain size") << "PRODAnvils" << "Acme's Anvils was not found in the database.";
        // The text "1-lb-Grits" is cut at its first dash, which lies inside the size, so
        // "lb-Grits" is passed on. "each-Anvils" in the row above gives "Anvils".
        QTest::newRow("size with a dash") << "PRODGrits" << "Quaker's lb-Grits was not found in the database.";
        // A coupon node does not lead to the price history, so no box appears.
        QTest::newRow("coupon") << "Grits 40000" << "";
    }
    void doubleClickOnAProduct() {
        QFETCH(QString, key);
        QFETCH(QString, message);
        Fixture f;
        household();
        f.env.exec("DELETE FROM Product");  // the nodes stay; the history finds no product
        addProduct("Quaker", "Grits", "1-lb");
        addProduct("Acme", "Anvils", "each");
        f.start();
        f.click("mnuPOPShowProducts");
        // The product nodes were built by the click above and stay in the tree. With the rows gone
        // the history finds nothing, and its message shows which manufacturer and product it was
        // asked for.
        f.env.exec("DELETE FROM Product");
        f.coupons->SetSelectedItem(f.node(key));
        f.window->tvCoupons_DblClick();
        if (message.isEmpty()) {
            QVERIFY(f.env.boxes().isEmpty());
        } else {
            QCOMPARE(f.env.boxes().size(), 1);
            QCOMPARE(f.env.boxes()[0].text, message);
        }
    }

    void displayCouponOpensOneView() {
        Fixture f;
        household();
        f.start();
        f.selectCoupon("Grits 40000");
        f.click("mnuPOPDisplayCoupon");
        // A QPointer turns null if the view is destroyed, so the last check holds whether close()
        // hides the view or deletes it.
        QPointer<frmCouponQuickView> view =
            qobject_cast<frmCouponQuickView*>(f.window->SharedWindow("frmCouponQuickView"));
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->lblCouponItem->text(), QStringLiteral("Grits"));
        f.selectCoupon("Rolled Oats 12");
        f.click("mnuPOPDisplayCoupon");
        // The second coupon is loaded into the window that is already open; no second view is
        // made.
        QCOMPARE(f.window->SharedWindow("frmCouponQuickView"), view.data());
        QCOMPARE(view->lblCouponItem->text(), QStringLiteral("Rolled Oats"));
        // A node whose tag is no number shows nothing.
        view->close();
        f.selectCoupon("Quaker");
        // The handler is called directly because the menu item is disabled on a manufacturer. The
        // tag there is the manufacturer's name, so there is no coupon ID to show.
        f.window->mnuPOPDisplayCoupon_Click();
        QVERIFY(!view || !view->isVisible());
    }

    void editCouponLoadsTheEditor() {
        Fixture f;
        household();
        f.start();
        f.selectCoupon("Grits 40000");
        f.click("mnuPOPEditCoupon");
        frmNewCoupon* editor = frmNewCoupon::OpenInstance();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->Editing());
        // The cast is needed because QCOMPARE wants both sides to have the same type.
        QCOMPARE(editor->EditedCouponID(), qint64(40000));
        // The editor known to its own class and the one the main window shares must be the same
        // object.
        QCOMPARE(f.window->SharedWindow("frmNewCoupon"), editor);
        QVERIFY(f.env.boxes().isEmpty());
    }

    void printCouponListWithoutCoupons() {
        Fixture f;
        // No household() here, so the Coupons table is empty and the command ends with the notice.
        f.start();
        f.click("mnuPrintCouponList");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("There are no Coupons currently in the Pantrova database"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("No Coupons"));
        QCOMPARE(f.env.boxes()[0].icon(), int(vbInformation));
    }

    // The notice, and no empty box after it.
    void pendingExpirationsAnnouncesOnly() {
        Fixture f;
        f.start();
        f.click("mnuCouponPendingExpirations");
        QCOMPARE(f.env.boxes().size(), 1);
        QCOMPARE(f.env.boxes()[0].text, QStringLiteral("This feature will be added soon!"));
        QCOMPARE(f.env.boxes()[0].title, QStringLiteral("Coming Soon"));
    }

    void screenshotsOfTheFilledTree() {
        Fixture f;
        modGlobals::Registry().CouponExpireNofication(true);
        addManufacturer("General Mills");
        addManufacturer("Kellogg");
        addManufacturer("Quaker");
        // An ID of 0 lets the database number these coupons, so their node keys are not known in
        // advance.
        addCoupon("General Mills", "Cheerios", "12 oz", "1", day(-5), 0);
        addCoupon("General Mills", "Wheaties", "15 oz", "2", day(4), 0);
        addCoupon("Kellogg", "Corn Flakes", "18 oz", "1", day(60), 0);
        addCoupon("Kellogg", "Special K", "12 oz", "1", "Never", 0);
        addCoupon("Quaker", "Rolled Oats", "18 oz", "2", day(-1), 0);
        addCoupon("Quaker", "Grits", "24 oz", "1", day(9), 0);
        // This coupon's manufacturer is the only one here without a row in the Manufacturer table.
        addCoupon("Heinz", "Ketchup", "32 oz", "1", day(30), 0);
        addProduct("Kellogg", "Corn Flakes", "18 oz");
        addProduct("Quaker", "Rolled Oats", "42 oz");
        addRecipe("Oat Cookies", "Desserts", true);
        // The style lists two categories separated by a comma, and both are added to the category
        // table below.
        addRecipe("Beef Stew", "Soups, Winter");
        addRecipe("Minestrone", "Soups");
        f.env.exec("INSERT INTO RecipieCategory (Name) VALUES ('Desserts'), ('Soups'), ('Winter')");
        f.start();
        // Drops whatever boxes start-up raised with the expiration notice switched on.
        f.env.clearBoxes();
        // Drawn at full size without showing: the offscreen screen is smaller than the window.
        f.window->resize(1920, 1080);
        f.window->ResetOverView();
        f.selectCoupon("Kellogg");
        f.click("mnuPOPShowProducts");
        f.node("Kellogg")->SetExpanded(true);
        f.node("Quaker")->SetExpanded(true);
        // Lets the event loop run briefly so that pending layout and painting are done before the
        // picture is taken.
        QTest::qWait(50);
        snapshot(f.window.get(), "main-1920x1080-coupons");
        QMenu* popup = f.window->Menu("mnuCouponPopup");
        // Takes the first child's key from the tree, since the coupon's ID was assigned by the
        // database.
        f.coupons->SetSelectedItem(f.coupons->Nodes().Item(f.childKeys("Quaker").first()));
        f.window->tvCoupons_MouseUp(Qt::RightButton, QPoint(40, 40));
        QTest::qWait(50);
        QVERIFY(popup->isVisible());
        snapshot(popup, "coupon-popup-coupon");
        popup->hide();
        f.coupons->SetSelectedItem(f.node("Quaker"));
        f.window->tvCoupons_MouseUp(Qt::RightButton, QPoint(40, 40));
        QTest::qWait(50);
        snapshot(popup, "coupon-popup-manufacturer");
        popup->hide();
        QMenu* recipePopup = f.window->Menu("mnuPopupRecipies");
        // A recipe node's key is the title directly followed by the category, with nothing
        // between: "Beef Stew" and "Soups". The recipe is filed under "Soups" although its style
        // reads "Soups, Winter".
        f.recipes->SetSelectedItem(f.recipes->Nodes().Item("Beef StewSoups"));
        f.window->tvRecipes_MouseUp(Qt::RightButton, QPoint(40, 40));
        QTest::qWait(50);
        QVERIFY(recipePopup->isVisible());
        snapshot(recipePopup, "recipe-popup-recipe");
        recipePopup->hide();
    }
};
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
PANTROVA_TEST(TestCouponPopup)
#include "tst_couponpopup.moc"
