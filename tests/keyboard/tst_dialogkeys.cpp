// Dialogs from the keyboard: Escape closes a window as its Close or Cancel does (asking first
// where that asks), Enter runs a dialog's main button, an access key reaches its one button, and
// the focus goes back to the window a dialog was opened from.
#include "coupons/frmDelivery.h"
#include "coupons/frmRecipeCouponSearchResults.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "lists/frmShoppingListSelect.h"
#include "meals/frmNewMeal.h"
#include "options/frmOptions.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "recipes/frmNewRecipies.h"
#include "tests/keyboard/windowlist.h"
#include "tests/support/modalwindow.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>

namespace {

const QString Shots = testsupport::keptFolder() + "/pantrova-keyboard";

bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QStringList boxTitles(const TestEnv& env) {
    QStringList titles;
    for (const MessageBoxRecord& box : env.boxes()) titles << box.title;
    return titles;
}

// Fills the Delivery Coupons wizard's first step and goes on to the step with Add.
void fillCoupon(frmDelivery* w) {
    w->cboType->setEditText("Pizza");
    w->cboRestaurant->setEditText("Luigi's");
    w->cboItem->setEditText("Large Pie");
    w->txtValue->setText("4");
    w->cmdNext->click();
}

}  // namespace

class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { modGlobals::Registry().AllowExplode(false); }

    // Escape does what the window's Close or Cancel does; with work entered and not saved it
    // asks first, and the answer No keeps the window and the work.
    void escapeCloses_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("work");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("coupon search results") << "frmRecipeCouponSearchResults" << false << 0 << QStringList{} << true;
        QTest::newRow("delivery coupons, nothing added") << "frmDelivery" << false << 0 << QStringList{} << true;
        QTest::newRow("delivery coupons, an added coupon kept") << "frmDelivery" << true << int(vbNo)
                                                                << QStringList{"Continue"} << false;
        QTest::newRow("delivery coupons, an added coupon dropped") << "frmDelivery" << true << int(vbYes)
                                                                   << QStringList{"Continue"} << true;
        QTest::newRow("new recipe") << "frmNewRecipies" << false << 0 << QStringList{} << true;
        QTest::newRow("meal planner") << "frmNewMeal" << false << 0 << QStringList{} << true;
    }
    void escapeCloses() {
        QFETCH(QString, window);
        QFETCH(bool, work);
        QFETCH(int, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, closed);
        TestEnv env;
        QPointer<QWidget> w;
        if (window == "frmRecipeCouponSearchResults") w = new frmRecipeCouponSearchResults;
        else if (window == "frmDelivery") w = new frmDelivery;
        else if (window == "frmNewRecipies") w = new frmNewRecipies;
        else w = new frmNewMeal;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showActive(w));
        if (work) {
            auto* delivery = static_cast<frmDelivery*>(w.data());
            fillCoupon(delivery);
            delivery->cmdAdd->click();
            QCOMPARE(delivery->lvDeliveryCoupons->ListItems().Count(), 1);
        }
        env.clearBoxes();
        if (answer) env.answer({answer});
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(boxTitles(env), asked);
        QCOMPARE(!w || !w->isVisible(), closed);
        if (work && !closed) QCOMPARE(static_cast<frmDelivery*>(w.data())->lvDeliveryCoupons->ListItems().Count(), 1);
        delete w;
    }

    // Escape on an open drop-down (a combo box's list, a date box's calendar) closes the drop-down
    // alone, in every window: the window it belongs to stays, asking nothing, whatever Escape
    // does there next.
    void escapeClosesTheDropDownFirst_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < keyboardtests::windows().size(); ++i)
            QTest::newRow(keyboardtests::windows().at(i).name) << i;
    }
    void escapeClosesTheDropDownFirst() {
        QFETCH(int, index);
        TestEnv env;
        QPointer<QWidget> w = keyboardtests::windows().at(index).make();
        QVERIFY(w);
        QPointer<QWidget> top = keyboardtests::ownerOf(w);
        const auto cleanup = qScopeGuard([&] { delete top.data(); });
        QVERIFY(showActive(w));
        QList<QPointer<QWidget>> dropDowns;
        for (QComboBox* box : w->findChildren<QComboBox*>())
            if (box->isVisible() && box->isEnabled()) dropDowns << box;
        for (QDateEdit* box : w->findChildren<QDateEdit*>())
            if (box->isVisible() && box->isEnabled() && box->calendarPopup()) dropDowns << box;
        for (const QPointer<QWidget>& box : dropDowns) {
            if (!box || !w || !w->isVisible()) break;
            const QString name = box->objectName();
            QApplication::setActiveWindow(w);
            box->setFocus();
            if (auto* combo = qobject_cast<QComboBox*>(box.data())) {
                // An empty list gets a line to show, the box's text left as it was.
                if (combo->count() == 0) {
                    const QSignalBlocker quiet(combo);
                    const QString text = combo->currentText();
                    combo->addItem(QStringLiteral("Pancakes"));
                    combo->setCurrentIndex(-1);
                    if (combo->isEditable()) combo->setEditText(text);
                }
                combo->showPopup();
            } else {
                // The arrow stands at the box's right end.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
            }
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY2(popup && popup->windowHandle(), qPrintable(name + ": no drop-down opened"));
            env.clearBoxes();
            // As the window system hands the key over: to the pop-up's window, shortcuts first.
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY2(!QApplication::activePopupWidget(), qPrintable(name + ": the drop-down stayed open"));
            QVERIFY2(w && w->isVisible(), qPrintable(name + ": the window closed with its drop-down"));
            QVERIFY2(env.boxes().isEmpty(), qPrintable(name + ": asked " + boxTitles(env).join(", ")));
        }
    }

    // Alt+A adds the coupon: Apply has a key of its own.
    void deliveryAltA() {
        TestEnv env;
        frmDelivery w;
        QVERIFY(showActive(&w));
        fillCoupon(&w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(w.lvDeliveryCoupons->ListItems().Count(), 1);
        QCOMPARE(w.lvDeliveryCoupons->ListItems().Item(1)->SubItems(2), QStringLiteral("Large Pie"));
        QVERIFY(env.boxes().isEmpty());
        testsupport::snapshot(&w, Shots, "delivery-after-alt-a");
    }

    // Available Lists: Space ticks a list, Enter selects it.
    void availableListsEnter() {
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName) VALUES ('Weekly', 'Milk')");
        QString chosen = "not asked";
        testsupport::whenModalNamed("frmShoppingListSelect", [](QWidget* dialog) {
            auto* picker = static_cast<frmShoppingListSelect*>(dialog);
            QWidget* view = picker->lvAvailableLists->tree();
            view->setFocus();
            picker->lvAvailableLists->SetSelectedItem(picker->lvAvailableLists->ListItems().Item(1));
            QTest::keyClick(view, Qt::Key_Space);
            QVERIFY(picker->cmdSelect->isEnabled());
            QTest::keyClick(view, Qt::Key_Return);
            if (picker->isVisible()) picker->reject();
        });
        chosen = frmShoppingListSelect::GetListName(1);
        QCOMPARE(chosen, QStringLiteral("Weekly"));
    }

    // Options by the keyboard alone: arrow keys and Enter reach a page, and the focus stays in
    // the tree so that the next arrow goes on.
    void optionsByKeyboard_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("page");
        QTest::newRow("Enter opens General, Down reaches its first page")
            << QList<int>{Qt::Key_Home, Qt::Key_Return, Qt::Key_Down} << " Report Display" << 4;
        QTest::newRow("and Down again the next") << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}
                                                << " Form Effects" << 10;
        QTest::newRow("a page of another top node")
            << QList<int>{Qt::Key_Home, Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down} << " Preferences" << 2;
    }
    void optionsByKeyboard() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, header);
        QFETCH(int, page);
        TestEnv env;
        frmOptions w;
        QVERIFY(showActive(&w));
        w.tvOptionList->setFocus();
        for (int key : keys) QTest::keyClick(w.tvOptionList, Qt::Key(key));
        QCOMPARE(w.lblHeader->text(), header);
        QCOMPARE(w.ssOptions->currentIndex(), page);
        QVERIFY(w.tvOptionList->hasFocus());
        if (page == 10) testsupport::snapshot(&w, Shots, "options-by-keyboard");
    }

    // A window opened from another (not its owner) gives the focus back to it when it closes.
    void focusBackToOpener() {
        TestEnv env;
        QWidget owner;
        owner.setObjectName("owner");
        owner.resize(300, 200);
        QWidget opener;
        opener.setObjectName("opener");
        opener.resize(200, 150);
        owner.show();
        QVERIFY(showActive(&opener));
        auto* form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        modWindowEffects::OpenForm(form, modWindowEffects::FormShow::Modeless, &owner);
        QTRY_COMPARE(QApplication::activeWindow(), form);
        modWindowEffects::CloseForm(form);
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
    }
};
PANTROVA_TEST(TestDialogKeys)
#include "tst_dialogkeys.moc"
