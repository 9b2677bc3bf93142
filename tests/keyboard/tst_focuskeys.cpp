// Where the keys take the focus: a keyed view reached without the mouse has a current row to act
// on, Tab leaves a multi-line box, a control the window does not show takes no access key, and a
// wizard's Next and Back open the new page on its first field.
#include "browse/frmSuggestedRecipeSetup.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmShoppingList.h"
#include "meals/frmNewMeal.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "tests/keyboard/windowlist.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

namespace {

bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QWidget* makeWindow(const QString& name) {
    for (const keyboardtests::Opener& o : windows())
        if (name == QLatin1String(o.name)) return o.make();
    return nullptr;
}

// Turns every page on the way to w to the one holding it.
void reveal(QWidget* w) {
    for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) stack->setCurrentWidget(child);
}

bool multiLine(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

bool editable(const QWidget* w) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

QString textOf(const QWidget* w) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    return static_cast<const QTextEdit*>(w)->toPlainText();
}

bool holds(const QWidget* box) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

// Every multi-line box the windows have that the user types into, as "window.box"; a new one
// joins the table below.
// (Read-only boxes leave by Tab as Qt makes them.)
const QStringList MultiLineBoxes{"frmMessageNew.txtMessage",    "frmWebsite.txtIntroduction", "frmAddGuest.txtComments",
                                 "frmComment.txtComments",      "frmNewCoupon.txtCouponNotes", "frmMyTip.txtMyTip",
                                 "frmNewRecipies.txtDirections"};

}  // namespace

class TestFocusKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { modGlobals::Registry().AllowExplode(false); }

    // A keyed view given the focus by Tab (or the program) with no current row makes its first
    // row current; rows selected already stay so, the first of them current. A click on the
    // view, an empty view and a view with a current row are left as they are. Enter then acts on
    // the current row: with nothing selected, it becomes the selected row, as a click makes it.
    void viewFirstRow_data() {
        QTest::addColumn<QString>("view");     // tree, report, list
        QTest::addColumn<QString>("before");   // refilled, selected, current, empty
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("current");  // the current row's text afterwards
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("afterEnter");
        const int tab = Qt::TabFocusReason, mouse = Qt::MouseFocusReason, other = Qt::OtherFocusReason;
        const QStringList none, apples{"Apples"};
        QTest::newRow("tree, Tab") << "tree" << "refilled" << tab << "Apples" << none << apples;
        QTest::newRow("report, Tab") << "report" << "refilled" << tab << "Apples" << none << apples;
        QTest::newRow("list mode, Tab") << "list" << "refilled" << tab << "Apples" << none << apples;
        QTest::newRow("report, set by the program") << "report" << "refilled" << other << "Apples" << none << apples;
        QTest::newRow("report, rows selected") << "report" << "selected" << tab << "Bread"
                                               << QStringList{"Bread", "Cheese"} << QStringList{"Bread", "Cheese"};
        QTest::newRow("report, a current row") << "report" << "current" << tab << "Cheese" << QStringList{"Cheese"}
                                               << QStringList{"Cheese"};
        QTest::newRow("report, clicked") << "report" << "refilled" << mouse << "" << none << none;
        QTest::newRow("tree, clicked") << "tree" << "refilled" << mouse << "" << none << none;
        QTest::newRow("report, empty") << "report" << "empty" << tab << "" << none << none;
    }
    void viewFirstRow() {
        QFETCH(QString, view);
        QFETCH(QString, before);
        QFETCH(int, reason);
        QFETCH(QString, current);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, afterEnter);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        layout->addWidget(field);
        const QStringList names{"Apples", "Bread", "Cheese"};
        KeyedTree* tree = nullptr;
        KeyedList* list = nullptr;
        if (view == "tree") {
            tree = new KeyedTree(&window);
            layout->addWidget(tree);
        } else {
            list = new KeyedList(&window);
            list->ColumnHeaders().Add("Name");
            list->SetMultiSelect(true);
            layout->addWidget(list);
        }
        const auto fill = [&] {
            for (const QString& n : names) {
                if (tree) tree->Nodes().Add(nullptr, tvwLast, n, n);
                else list->ListItems().Add(n, n);
            }
        };
        // A view once given a current row and then refilled: Qt's own view does nothing more.
        fill();
        if (tree) {
            tree->SetSelectedItem(tree->Nodes().Item(2));
            tree->Nodes().Clear();
        } else {
            list->SetSelectedItem(list->ListItems().Item(2));
            list->ListItems().Clear();
        }
        if (before != "empty") fill();
        if (list && view == "list") list->SetView(lvwList);
        if (before == "selected") {
            list->ListItems().Item(2)->setSelected(true);
            list->ListItems().Item(3)->setSelected(true);
        } else if (before == "current") {
            list->SetSelectedItem(list->ListItems().Item(3));
        }
        QVERIFY(showActive(&window));
        field->setFocus();
        QWidget* target = tree ? static_cast<QWidget*>(tree) : list;
        if (reason == Qt::TabFocusReason) QTest::keyClick(field, Qt::Key_Tab);
        else target->setFocus(Qt::FocusReason(reason));
        QVERIFY(holds(target));
        QTreeWidget* rows = tree ? static_cast<QTreeWidget*>(tree) : list->tree();
        const auto selection = [rows] {
            QStringList shown;
            for (QTreeWidgetItem* item : rows->selectedItems()) shown << item->text(0);
            shown.sort();
            return shown;
        };
        QCOMPARE(rows->currentItem() ? rows->currentItem()->text(0) : QString(), current);
        QCOMPARE(selection(), selected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(selection(), afterEnter);
    }

    // New Meal's one guest: Tab into the guest list, Space ticks the guest, the Menu key opens its popup.
    void newMealGuestBySpace() {
        TestEnv env;
        env.exec("INSERT INTO Guests (GuestName, GuestEmail, GuestComment) VALUES ('Ada', '', '')");
        auto* w = new frmNewMeal;
        const std::unique_ptr<QWidget> top(ownerOf(w));
        QVERIFY(showActive(w));
        QCOMPARE(w->lvGuests->ListItems().Count(), 1);
        w->lvGuests->setFocus(Qt::TabFocusReason);
        QVERIFY(holds(w->lvGuests));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(w->lvGuests->ListItems().Item(1)->Checked());
        // The Menu key opens the guest's popup for that row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        QCOMPARE(w->lvGuests->SelectedItem(), w->lvGuests->ListItems().Item(1));
        QTRY_VERIFY(w->mnuGuestPopup->isVisible());
        w->mnuGuestPopup->close();
    }

    // Current Shopping List Setup opened and its list given the focus: Enter edits the first
    // list shown, with no arrow pressed first.
    void currentListsEnterEdits() {
        TestEnv env;
        for (const char* name : {"Weekly", "Party"})
            modConnection::cnDatabase().Execute(ado::Write::Import, 
                "INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                "VALUES (?, 'Any', 'None', 'Milk', '1', 'Any', 'each', 'Dairy', 1, 0, 0, '', 0, '')",
                {QString::fromLatin1(name)});
        auto* w = new frmCurrentShoppingList;
        const std::unique_ptr<QWidget> top(ownerOf(w));
        QVERIFY(showActive(w));
        w->lvCurrentLists->setFocus(Qt::TabFocusReason);
        const QString first = w->lvCurrentLists->ListItems().Item(1)->Text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(frmShoppingList::Existing() && frmShoppingList::Existing()->isVisible());
        QCOMPARE(frmShoppingList::Existing()->CurrentListName(), first);
        delete frmShoppingList::Existing();
    }

    // Tab leaves a multi-line box (Shift+Tab backwards) and types nothing into it.
    void tabLeavesTextBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("backwards");
        for (const QString& box : MultiLineBoxes) {
            QTest::newRow(qPrintable(box)) << box << false;
            QTest::newRow(qPrintable(box + ", Shift+Tab")) << box << true;
        }
    }
    void tabLeavesTextBoxes() {
        QFETCH(QString, box);
        QFETCH(bool, backwards);
        TestEnv env;
        const QStringList parts = box.split('.');
        QWidget* window = makeWindow(parts[0]);
        QVERIFY(window);
        const std::unique_ptr<QWidget> top(ownerOf(window));
        QWidget* text = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (multiLine(w) && w->objectName().startsWith(parts[1]) && !text) text = w;
        QVERIFY(text);
        reveal(text);
        QVERIFY(showActive(window));
        text->setFocus(Qt::TabFocusReason);
        QVERIFY(holds(text));
        const QString before = textOf(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(!holds(text), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""));
        QCOMPARE(textOf(text), before);
        window->hide();
    }

    // The table above holds every editable multi-line box of every window.
    void everyMultiLineBoxIsListed() {
        QStringList found;
        for (const keyboardtests::Opener& o : windows()) {
            TestEnv env;
            QWidget* window = o.make();
            if (!window) continue;
            const std::unique_ptr<QWidget> top(ownerOf(window));
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!multiLine(w) || !editable(w)) continue;
                const QString name = QLatin1String(o.name) + QLatin1Char('.') + w->objectName();
                if (!MultiLineBoxes.contains(name)) found << name;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
    }

    // Suggestions Options folded keeps its criteria below its edge: their access keys do
    // nothing there; unfolded, they act.
    void hiddenControlsTakeNoAccessKey_data() {
        QTest::addColumn<QString>("option");  // the radio button clicked first, or none
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("acts");
        QTest::newRow("folded, Alt+F") << "" << int(Qt::Key_F) << "chkFavoritesOnly" << false;
        QTest::newRow("folded, Alt+K") << "" << int(Qt::Key_K) << "txtKeywords" << false;
        QTest::newRow("folded, Alt+S") << "" << int(Qt::Key_S) << "cmdSelection" << false;
        QTest::newRow("past, Alt+U") << "optHistory" << int(Qt::Key_U) << "chkUsedBefore" << false;
        QTest::newRow("unfolded, Alt+F") << "optEntered" << int(Qt::Key_F) << "chkFavoritesOnly" << true;
        QTest::newRow("unfolded, Alt+K") << "optEntered" << int(Qt::Key_K) << "txtKeywords" << true;
        QTest::newRow("folded, Alt+G still") << "" << int(Qt::Key_G) << "cmdGo" << true;
    }
    void hiddenControlsTakeNoAccessKey() {
        QFETCH(QString, option);
        QFETCH(int, key);
        QFETCH(QString, control);
        QFETCH(bool, acts);
        TestEnv env;
        frmSuggestedRecipeSetup form;
        QVERIFY(showActive(&form));
        if (!option.isEmpty()) form.findChild<QRadioButton*>(option)->click();
        QWidget* target = form.findChild<QWidget*>(control);
        QVERIFY(target);
        form.optEntered->setFocus();
        int clicks = 0;
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            connect(button, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
        if (control == "cmdGo") {
            // GO runs a search: only whether the key reaches it counts here.
            form.cmdGo->disconnect(&form);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QTest::qWait(300);  // a button's key clicks after a short animation
        const bool acted = holds(target) || clicks > 0;
        QCOMPARE(acted, acts);
        if (!acts) QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.optEntered));
        if (control == "chkFavoritesOnly") QCOMPARE(form.chkFavoritesOnly->isChecked(), acts);
    }

    // Next and Back of a wizard, by their access keys: the focus goes to the new page's first field.
    void wizardPageFirstField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("keys");  // access letters pressed in turn
        QTest::addColumn<QString>("field");
        QTest::newRow("delivery, Next") << "frmDelivery" << "N" << "txtValue";
        QTest::newRow("delivery, Next, Back") << "frmDelivery" << "NB" << "cboType";
        QTest::newRow("new coupon, Next") << "frmNewCoupon" << "N" << "cboCouponValue";
        QTest::newRow("new coupon, Next twice") << "frmNewCoupon" << "NN" << "chkAdvertisedSpecial";
        QTest::newRow("new coupon, to the notes") << "frmNewCoupon" << "NNN" << "txtCouponNotes";
        QTest::newRow("new coupon, Next, Back") << "frmNewCoupon" << "NB" << "cboManufacturer";
        QTest::newRow("new recipe, Next") << "frmNewRecipies" << "N" << "cboItem";
        QTest::newRow("new recipe, to the directions") << "frmNewRecipies" << "NN" << "txtDirections";
        QTest::newRow("new recipe, Next, Previous") << "frmNewRecipies" << "NP" << "txtName";
    }
    void wizardPageFirstField() {
        QFETCH(QString, window);
        QFETCH(QString, keys);
        QFETCH(QString, field);
        TestEnv env;
        QWidget* w = makeWindow(window);
        QVERIFY(w);
        const std::unique_ptr<QWidget> top(ownerOf(w));
        QVERIFY(showActive(w));
        for (const QChar letter : keys) {
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QTest::keyClick(from, Qt::Key(Qt::Key_A + (letter.unicode() - 'A')), Qt::AltModifier);
            QTest::qWait(300);  // the button clicks after its short animation
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), field);
        QVERIFY(!qobject_cast<QPushButton*>(focus));
        testsupport::snapshot(w, testsupport::keptFolder() + "/pantrova-keyboard", QStringLiteral("wizard, ") + QTest::currentDataTag());
    }
};
PANTROVA_TEST(TestFocusKeys)
#include "tst_focuskeys.moc"
