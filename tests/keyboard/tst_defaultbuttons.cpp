// Default buttons: a dialog whose main action is a button makes it the default, so that Enter
// runs it from any box of the dialog.
#include "tests/keyboard/windowlist.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

namespace {

// Dialogs where no one button is the main action, so Enter runs none of them.
const QStringList WithoutMainAction = {
    // Apply filters the drinks and Save keeps the changes: two actions of equal weight.
    "frmBartendersGuide",
    // Get Data reads a file and Import takes in what it read, in turn.
    "frmImportSelect",
    // The three ways to synchronise are equals.
    "frmShoppingListSynch",
    // Editors of a list: adding a row and saving the list are both main.
    "frmMealCategories", "frmRecipeSubstitutions", "frmRecStyles", "frmRecCourses", "frmQuickStart",
    "frmShoppingListUpdate",
    // The date-range picker: Enter belongs to its month view, and it names no default button.
    "frmDateSelect",
    // Viewers that step or redraw: each button is one way to look.
    "frmRecipeImageBrowser", "frmRecipeImageFullSize", "frmProductCostHistory", "frmProductSpending",
};

// Buttons that only leave or explain: a dialog with no others has no action for Enter to run.
bool onlyLeaves(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() != window) continue;
        const QString name = b->objectName();
        if (!name.contains("Close", Qt::CaseInsensitive) && !name.contains("Cancel", Qt::CaseInsensitive)
            && !name.contains("Help", Qt::CaseInsensitive) && !name.contains("Exit", Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// The button the dialog names its default. Qt makes some button the default of a dialog that
// names none when it shows it, so this is asked before the dialog is shown.
QStringList defaultButtons(QWidget* window) {
    QStringList names;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window && b->isDefault()) names << b->objectName();
    return names;
}

}  // namespace

class TestDefaultButtons : public QObject {
    Q_OBJECT
private slots:
    void hasDefaultButton_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < windows().size(); ++i) QTest::newRow(windows().at(i).name) << i;
    }
    void hasDefaultButton() {
        QFETCH(int, index);
        TestEnv env;
        QWidget* window = windows().at(index).make();
        QVERIFY(window);
        const std::unique_ptr<QWidget> top(ownerOf(window));
        if (!qobject_cast<QDialog*>(window)) QSKIP("not a dialog");
        if (onlyLeaves(window)) QSKIP("its buttons only close it");
        const QStringList named = defaultButtons(window);
        const QString name = windows().at(index).name;
        if (WithoutMainAction.contains(name)) {
            QVERIFY2(named.isEmpty(), qPrintable(named.join(", ")));
            return;
        }
        QVERIFY2(named.size() == 1, qPrintable(named.join(", ")));
    }

    // Enter in a box of the dialog presses its default button, on the page shown too.
    void enterRunsMainButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::newRow("New Fax Number") << "frmNewFaxNumber" << -1 << "txtFaxNumber" << "cmdOK";
        QTest::newRow("Shopping List Name") << "frmShoppingListName" << -1 << "cboListName" << "cmdOK";
        QTest::newRow("Search for Item") << "frmSearchListItem" << -1 << "cboSearchItem" << "cmdSearch";
        QTest::newRow("Recipe Search") << "frmRecipeSearch" << -1 << "txtSearch0" << "cmdSearch";
        QTest::newRow("Delivery Coupons, first step") << "frmDelivery" << 0 << "cboType" << "cmdNext";
        QTest::newRow("Delivery Coupons, second step") << "frmDelivery" << 1 << "txtValue" << "cmdAdd";
        QTest::newRow("New Coupon, a middle page") << "frmNewCoupon" << 1 << "cboCouponValue" << "cmdNext";
        QTest::newRow("New Coupon, the last page") << "frmNewCoupon" << 3 << "" << "cmdOK";
    }
    void enterRunsMainButton() {
        QFETCH(QString, window);
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, button);
        TestEnv env;
        QPointer<QWidget> w;
        for (const keyboardtests::Opener& o : windows())
            if (window == o.name) w = o.make();
        QVERIFY(w);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (int i = 0; i < page; ++i) w->findChild<QPushButton*>("cmdNext")->click();
        auto* pressed = w->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        if (box.isEmpty()) {
            // A page of nothing but a notes box, where Enter starts a new line: the button is
            // the default for the boxes of the other pages.
            QVERIFY(pressed->isDefault());
            delete w;
            return;
        }
        QWidget* target = w->findChild<QWidget*>(box);
        if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
        QVERIFY2(target && target->isVisible(), qPrintable(box));
        // A store named, as the fax number's OK refuses the store box's prompt.
        if (auto* store = w->findChild<QComboBox*>("cboStoreName")) store->setEditText("Corner");
        target->setFocus();
        QTest::keyClicks(target, "4");
        // What enables the button is each window's own; here only the key is at stake.
        pressed->setEnabled(true);
        testsupport::snapshot(w, testsupport::keptFolder() + "/pantrova-keyboard",
                              "default-" + QString(QTest::currentDataTag()).replace(' ', '-').remove(','));
        QSignalSpy clicks(pressed, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        delete w;
    }
};
PANTROVA_TEST(TestDefaultButtons)
#include "tst_defaultbuttons.moc"
