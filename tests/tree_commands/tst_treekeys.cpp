// The main window's trees from the keyboard: Enter and a double click run a node's default
// action (the bold item of its popup, or the tree's own double click where the node has no
// popup), and the Menu key and Shift+F10 open the node's popup at the node.
#include "treefixture.h"

#include "coupons/frmCouponQuickView.h"
#include "browse/frmRecipieQuickView.h"
#include "core/modGlobals.h"
#include "core/clsRegistry.h"
#include "platform/views/keyedtree.h"
#include "shell/frmMain.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace tree;

namespace {

// The presses travel through the data table as int, because QFETCH needs a type known to Qt's
// metatype system. The test casts the number back before its switch.
enum class Press { Enter, DoubleClick, MenuKey, ShiftF10 };

// The records behind the tested nodes. The data rows look their nodes up by keys such as "Grits
// 40000", "PRODGrits" and "StewSoups", so a name or number changed here has to be changed there
// too.
void household() {
    modGlobals::Registry().CouponExpireNofication(false);
    addManufacturer("Quaker");
    addCoupon("Quaker", "Grits", "1 lb", "1", day(20), 40000);
    addProduct("Quaker", "Grits", "1 lb");
    addRecipe("Stew", "Soups");
}

// What the user sees after the press: the popups up (with their default item), the other
// windows shown.
QStringList seen(frmMain* window, const TestEnv& env) {
    QStringList lines;
    for (const MessageBoxRecord& box : env.boxes()) lines << "box " + box.title;
    // Qt lists hidden windows here as well, and in no fixed order. So only visible ones count, and
    // the lines are sorted before they are compared.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == window) continue;
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            QAction* def = menu->defaultAction();
            // A popup without a default item gives its name alone. Otherwise the item's text
            // follows without its mnemonic mark, with " (off)" added when the item is disabled.
            lines << "popup " + menu->objectName() +
                         (def ? " default " + QString(def->text()).remove('&') + (def->isEnabled() ? "" : " (off)") : QString());
        } else if (auto* coupon = qobject_cast<frmCouponQuickView*>(w)) {
            lines << "coupon " + coupon->lblCouponItem->text();
        } else if (qobject_cast<frmRecipieQuickView*>(w)) {
            lines << "recipe " + w->windowTitle();
        } else {
            lines << "window " + QString::fromLatin1(w->metaObject()->className());
        }
    }
    lines.sort();
    return lines;
}

}  // namespace

// Every row builds its own fixture and window, so nodes opened or closed by one press do not carry
// over to the next row.
class TestTreeKeys : public QObject {
    Q_OBJECT
private slots:
    void keysActOnTheNode_data() {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("press");
        QTest::addColumn<QStringList>("expected");
        const int enter = int(Press::Enter), dbl = int(Press::DoubleClick), menu = int(Press::MenuKey),
                  f10 = int(Press::ShiftF10);
        QTest::newRow("coupon, Enter") << "tvCoupons" << "Grits 40000" << enter << QStringList{"coupon Grits"};
        QTest::newRow("coupon, double click") << "tvCoupons" << "Grits 40000" << dbl << QStringList{"coupon Grits"};
        QTest::newRow("coupon, Shift+F10") << "tvCoupons" << "Grits 40000" << f10
                                           << QStringList{"popup mnuCouponPopup default Display Coupon"};
        QTest::newRow("coupon, Menu key") << "tvCoupons" << "Grits 40000" << menu
                                          << QStringList{"popup mnuCouponPopup default Display Coupon"};
        // A manufacturer's popup has Display Coupon off: Enter opens or closes the node instead.
        QTest::newRow("manufacturer, Enter") << "tvCoupons" << "Quaker" << enter << QStringList{};
        QTest::newRow("manufacturer, Shift+F10") << "tvCoupons" << "Quaker" << f10
                                                 << QStringList{"popup mnuCouponPopup default Display Coupon (off)"};
        // A product has no popup; its double click (the price history) stays its own.
        QTest::newRow("product, Shift+F10") << "tvCoupons" << "PRODGrits" << f10 << QStringList{};
        // With no popup there is no bold item to run, so Enter falls to the tree's double click.
        // This product has no price history, which shows as the "No History" box.
        QTest::newRow("product, Enter") << "tvCoupons" << "PRODGrits" << enter << QStringList{"box No History"};
        QTest::newRow("recipe, Enter") << "tvRecipes" << "StewSoups" << enter << QStringList{"recipe Stew"};
        QTest::newRow("recipe, double click") << "tvRecipes" << "StewSoups" << dbl << QStringList{"recipe Stew"};
        // This popup has no default item, so the expected line ends at its name, yet Enter on the
        // same node still shows the recipe.
        QTest::newRow("recipe, Shift+F10") << "tvRecipes" << "StewSoups" << f10 << QStringList{"popup mnuPopupRecipies"};
    }
    void keysActOnTheNode() {
        QFETCH(QString, tree);
        QFETCH(QString, key);
        QFETCH(int, press);
        QFETCH(QStringList, expected);
        Fixture f;
        household();
        f.start();
        // Done before the node is looked up, since the PRODGrits rows need a product node in the
        // coupon tree.
        f.click("mnuPOPShowProducts");
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        // A widget gets the keyboard focus only in an active window, so setFocus below depends on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        KeyedTree* view = tree == "tvCoupons" ? f.coupons : f.recipes;
        // Boxes from the start of the window would otherwise be counted as a result of the press.
        f.env.clearBoxes();
        TreeNode* node = view->Nodes().Item(key);
        // The double click and the position check both use the node's rectangle on screen, so its
        // row has to be laid out first.
        node->EnsureVisible();
        view->SetSelectedItem(node);
        view->setFocus();
        const bool wasExpanded = node->Expanded();
        switch (Press(press)) {
        case Press::Enter: QTest::keyClick(view, Qt::Key_Return); break;
        case Press::MenuKey: QTest::keyClick(view, Qt::Key_Menu); break;
        case Press::ShiftF10: QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier); break;
        case Press::DoubleClick: {
            // visualItemRect counts from the viewport's corner, so the mouse events go to the
            // viewport, while the keys go to the view that holds the focus.
            const QPoint at = view->visualItemRect(node).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        }
        QCoreApplication::processEvents();
        // Read while the popups are still up. The loop below hides them before the comparison,
        // which leaves the test when it fails.
        const QStringList lines = seen(f.window.get(), f.env);
        // The popup opens at the node, not wherever the mouse pointer happens to be.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (!menu || !menu->isVisible()) continue;
            // A popup's position is in screen coordinates, so the node's row is converted to them.
            // With a row 20 high and its centre at 100, a popup top from 80 to 120 passes.
            const QRect row(view->viewport()->mapToGlobal(view->visualItemRect(node).topLeft()), view->visualItemRect(node).size());
            QVERIFY2(qAbs(menu->y() - row.center().y()) <= row.height() && menu->x() >= row.left() && menu->x() <= row.right(),
                     qPrintable(QStringLiteral("popup at %1,%2, node at %3,%4").arg(menu->x()).arg(menu->y()).arg(row.x()).arg(row.y())));
            // currentDataTag returns a char pointer; the QByteArray makes this compare the text
            // and not the address.
            if (QTest::currentDataTag() == QByteArray("coupon, Shift+F10")) {
                // The window with its popup over it, for looking at by hand.
                QPixmap whole = f.window->grab();
                {
                    // The popup is a window of its own and is not in the main window's grab, so it
                    // is painted on at its place. The painter ends with this block, before the
                    // picture is saved.
                    QPainter painter(&whole);
                    painter.drawPixmap(f.window->mapFromGlobal(menu->pos()), menu->grab());
                }
                QDir().mkpath(testsupport::keptFolder() + "/pantrova-trees");
                whole.save(testsupport::keptFolder() + "/pantrova-trees/coupon-popup-shift-f10.png");
            }
            menu->hide();
        }
        QCOMPARE(lines, expected);
        // An empty list of windows would also fit an Enter that did nothing, so the node's changed
        // state is what proves the press.
        if (QTest::currentDataTag() == QByteArray("manufacturer, Enter")) QCOMPARE(node->Expanded(), !wasExpanded);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f.window.get() && w->isVisible()) w->close();
    }
};
PANTROVA_TEST(TestTreeKeys)
#include "tst_treekeys.moc"
