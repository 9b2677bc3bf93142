// A command runs once: a double click on a button, quick or slow, does what one click does (a
// button that saves stores once and asks nothing more), a key pressed twice leaves one window of
// each kind, and the second press of a double click that lands where the first press's control
// was (closed meanwhile) is no double click there.
#include "catalog/frmProductNew.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "coupons/frmNewCoupon.h"
#include "exchange/modUpdate.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "platform/data/ado.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "platform/system/shellopen.h"
#include "recipes/frmNewRecipies.h"
#include "shell/frmMain.h"
#include "tests/support/hand.h"
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"
#include "tests/support/windowwalk.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <memory>

namespace {

using windowwalk::WindowWatch;

// What a command did: the windows it brought up and the boxes it showed.
struct Outcome {
    QMap<QString, int> windows;
    QStringList boxes;
    bool operator==(const Outcome& o) const { return windows == o.windows && boxes == o.boxes; }
};

QString describe(const Outcome& o) {
    QStringList windows;
    for (auto it = o.windows.cbegin(); it != o.windows.cend(); ++it)
        windows << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    return QStringLiteral("windows: ") + windows.join(QStringLiteral(", ")) + QStringLiteral("; boxes: ") +
           o.boxes.join(QStringLiteral(" | "));
}

QStringList boxTexts(const TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& b : env.boxes()) out << b.text;
    return out;
}

// The main toolbar's buttons, by key.
QStringList toolbarKeys(frmMain& window) {
    QStringList keys;
    for (QAction* a : window.tbMain->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty()) keys << a->objectName();
    return keys;
}

// A main window as the program shows it, with no door to the network or other programs.
struct MainUp {
    TestEnv env;
    frmMain window;
    MainUp() {
        modUpdate::SetConnectedHook([] { return false; });
        ShellOpen::SetHook([](const QUrl&) { return true; });
        windowfixture::FillSamplePanes(window);
        // Wide enough for every toolbar button to show.
        window.resize(1600, 900);
        window.show();
        window.activateWindow();
    }
    ~MainUp() {
        windowfixture::CloseAllButMain();
        modUpdate::SetConnectedHook(nullptr);
        ShellOpen::SetHook(nullptr);
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        QWhatsThis::leaveWhatsThisMode();
    }
};

// Runs what the hand does, with the windows it brings up watched and closed afterwards.
Outcome watched(TestEnv& env, const std::function<void()>& act) {
    env.clearBoxes();
    env.answer({});
    Outcome out;
    {
        WindowWatch watch;
        act();
        QTest::qWait(30);
        out.windows = watch.made;
    }
    out.boxes = boxTexts(env);
    windowfixture::CloseAllButMain();
    return out;
}

// A window the main window opened, filled in to be saved, and the button the hand double clicks.
struct ReadyToSave {
    QWidget* button = nullptr;
    QString table;          // the table one save adds one row to; empty where nothing is saved
    QStringList questions;  // what the save asks before it writes
    QList<int> answers;     // their answers
    // Answers the modal windows the save opens; false for one it does not expect.
    std::function<bool(QWidget*)> answer;
};

// The first visible window of class T.
template <typename T>
T* shown() {
    return qobject_cast<T*>(windowfixture::VisibleWindows<T>().value(0));
}

ReadyToSave readyToSave(MainUp& up, const QString& button) {
    ReadyToSave r;
    modGlobals::Registry().ComboAutoComplete(false);
    if (button == QLatin1String("list editor Save")) {
        up.window.RunMenuCommand(QStringLiteral("mnuEnterListItem"));
        frmShoppingList* editor = shown<frmShoppingList>();
        if (!editor) return r;
        ListItem* rice = editor->lvShoppingList->ListItems().Add(QString(), QStringLiteral("Rice"), QStringLiteral("Item"),
                                                                 QStringLiteral("Item"));
        for (auto [column, text] : {std::pair{1, "1"}, {2, "Any"}, {3, "each"}, {4, "Grains"}, {5, "No"}})
            rice->SetSubItem(column, QString::fromLatin1(text));
        editor->setShopm_blnListChanged(true);
        editor->SetToolbarState();
        r.button = editor->tbMain->widgetForAction(editor->Button(QStringLiteral("SaveList")));
        r.table = QStringLiteral("ShopList");
        r.questions = QStringList{QStringLiteral("This list does not exist, do you want to create a new list?")};
        r.answers = {vbOK};
        // The list has no name yet: the first name dialog is given one; a second is not expected.
        auto named = std::make_shared<bool>(false);
        r.answer = [named](QWidget* modal) {
            auto* dialog = qobject_cast<frmShoppingListName*>(modal);
            if (!dialog || *named) return false;
            *named = true;
            dialog->cboListName->setFocus();
            dialog->cboListName->lineEdit()->selectAll();
            QTest::keyClicks(dialog->cboListName->lineEdit(), QStringLiteral("Weekly"));
            dialog->chkNoListDate->click();
            dialog->cmdOK->click();
            return true;
        };
    } else if (button == QLatin1String("New Coupon OK")) {
        // The coupon tree as the start-up makes it, so that the saved coupon finds its place.
        auto* coupons = qobject_cast<KeyedTree*>(up.window.tvCoupons);
        if (!coupons) return r;
        coupons->Nodes().Clear();
        coupons->Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Coupons"));
        up.window.LoadCoupons(false);
        up.window.RunMenuCommand(QStringLiteral("mnuEnterCoupon"));
        frmNewCoupon* w = shown<frmNewCoupon>();
        if (!w) return r;
        w->cboManufacturer->setEditText(QStringLiteral("Acme"));
        w->cboProduct->setEditText(QStringLiteral("Soup"));
        w->cboSize->setEditText(QStringLiteral("10 oz"));
        w->cboCouponCategory->setEditText(QStringLiteral("Soups"));
        r.button = w->cmdOK;
        r.table = QStringLiteral("Coupons");
    } else if (button.startsWith(QLatin1String("New Product"))) {
        up.window.RunMenuCommand(QStringLiteral("mnuEnterProduct"));
        frmProductNew* w = shown<frmProductNew>();
        if (!w) return r;
        if (button.endsWith(QLatin1String("Add"))) {
            QTest::keyClicks(w->txtProduct, QStringLiteral("Oats"));
            w->cboManufacturer->setEditText(QStringLiteral("Acme"));
            w->cboCategory->setEditText(QStringLiteral("Cereal"));
            r.button = w->cmdAddProduct;
            r.table = QStringLiteral("Product");
            return r;
        }
        // Cancel sits over a row of the Message Center, a message stored for it: the second
        // click lands there once the window is gone.
        up.env.exec("INSERT INTO Messages (Title, Body, Date, Type) VALUES ('Back up the database', 'None yet.', 'None', 2)");
        KeyedList* messages = up.window.lvMessageCenter;
        if (!messages->isVisible() || messages->ListItems().Count() == 0) return r;
        QPoint onRow;
        for (int y = 0; y < messages->viewport()->height() && onRow.isNull(); ++y)
            if (messages->HitTest(QPoint(40, y)) == messages->ListItems().Item(1))
                onRow = messages->viewport()->mapToGlobal(QPoint(40, y + 4));
        if (onRow.isNull()) return r;
        w->move(w->pos() + onRow - w->cmdCancel->mapToGlobal(w->cmdCancel->rect().center()));
        r.button = w->cmdCancel;
    } else if (button == QLatin1String("New Recipe Add")) {
        up.window.RunMenuCommand(QStringLiteral("mnuEnterRecipies"));
        frmNewRecipies* w = shown<frmNewRecipies>();
        if (!w) return r;
        QTest::keyClicks(w->txtName, QStringLiteral("Mom's Pie"));
        w->cboServes->setEditText(QStringLiteral("4"));
        r.button = w->cmdAdd;
        r.table = QStringLiteral("Recipie");
        r.questions = QStringList{QStringLiteral("Are you certain that you have entered Mom's Pie correctly?")};
        r.answers = {vbYes};
    }
    return r;
}

}  // namespace

class TestCommandsOnce : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { windowfixture::CloseAllButMain(); }

    // Each button of the main toolbar: a double click, at a quick, a usual and a slow pace, does
    // what one click does: the same windows, once each, and the same boxes.
    void toolbarDoubleClick_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("gapMs");
        TestEnv env;
        frmMain window;
        for (const QString& key : toolbarKeys(window)) {
            for (int gap : {30, 80, 150}) QTest::addRow("%s, %d ms", qPrintable(key), gap) << key << gap;
        }
    }
    void toolbarDoubleClick() {
        QFETCH(QString, key);
        QFETCH(int, gapMs);
        MainUp up;
        QVERIFY(QTest::qWaitForWindowExposed(&up.window));
        QWidget* button = up.window.tbMain->widgetForAction(up.window.ToolbarButton(key));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        const Outcome once = watched(up.env, [&] {
            Hand hand;
            hand.click(button);
        });
        QVERIFY(up.window.isVisible());
        const Outcome twice = watched(up.env, [&] {
            Hand hand;
            hand.doubleClick(button, gapMs);
        });
        QVERIFY(up.window.isVisible());
        QVERIFY2(twice == once, qPrintable(QStringLiteral("one click: ") + describe(once) +
                                           QStringLiteral("\ndouble click: ") + describe(twice)));
    }

    // A double click on a button that saves, or on Cancel over the main window, at a quick, a
    // usual and a slow pace: the program lives, one window of each kind comes up, one row is
    // stored, no box comes after the save, and nothing behind a closed window takes the click.
    void savingButtonDoubleClick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("gapMs");
        for (const char* button :
             {"list editor Save", "New Coupon OK", "New Product Add", "New Product Cancel", "New Recipe Add"})
            for (int gap : {30, 80, 150}) QTest::addRow("%s, %d ms", button, gap) << QString::fromLatin1(button) << gap;
    }
    void savingButtonDoubleClick() {
        QFETCH(QString, button);
        QFETCH(int, gapMs);
        MainUp up;
        QVERIFY(QTest::qWaitForWindowExposed(&up.window));
        const ReadyToSave ready = readyToSave(up, button);
        QVERIFY(ready.button);
        QPointer<QWidget> window = ready.button->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(ready.button->isVisible() && ready.button->isEnabled());
        const auto rows = [&] {
            return ready.table.isEmpty() ? 0 : up.env.cn().Scalar("SELECT COUNT(*) FROM " + ready.table).toInt();
        };
        QCOMPARE(rows(), 0);
        up.env.clearBoxes();
        up.env.answer(ready.answers);
        {
            WindowWatch watch;
            watch.answer = ready.answer;
            Hand hand;
            hand.doubleClick(ready.button, gapMs);
            QTest::qWait(30);
            QVERIFY(up.window.isVisible());
            QVERIFY2(watch.twiceAtOnce().isEmpty(), qPrintable(watch.twiceAtOnce()));
            for (auto it = watch.made.cbegin(); it != watch.made.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 x%2").arg(it.key()).arg(it.value())));
            QVERIFY2(!watch.made.contains(QStringLiteral("frmMessageDisplay")), "a message opened");
        }
        QCOMPARE(boxTexts(up.env).join(QStringLiteral(" | ")), ready.questions.join(QStringLiteral(" | ")));
        QCOMPARE(rows(), ready.table.isEmpty() ? 0 : 1);
        // Cancel closed its window; a save leaves its window up for the next one.
        QCOMPARE(window && window->isVisible(), !button.endsWith(QLatin1String("Cancel")));
    }

    // Each command of the main window that has a key of its own (menu items and toolbar
    // buttons), the key pressed twice: one window of each kind, and the program lives.
    void shortcutTwice_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("keys");
        TestEnv env;
        frmMain window;
        QList<QAction*> actions = window.findChildren<QAction*>();
        for (QAction* a : actions) {
            if (a->shortcut().isEmpty() || a->objectName().isEmpty() || a->menu()) continue;
            // Ends the program.
            if (a->objectName() == QLatin1String("mnuExit")) continue;
            QTest::addRow("%s, %s", qPrintable(a->objectName()), qPrintable(a->shortcut().toString()))
                << a->objectName() << a->shortcut();
        }
    }
    void shortcutTwice() {
        QFETCH(QString, command);
        QFETCH(QKeySequence, keys);
        MainUp up;
        QVERIFY(QTest::qWaitForWindowActive(&up.window));
        up.window.tvRecipes->setFocus();
        WindowWatch watch;
        up.env.answer({});
        for (int time = 0; time < 2; ++time)
            for (int i = 0; i < keys.count(); ++i) {
                QWidget* front = QApplication::activeWindow() ? QApplication::activeWindow() : &up.window;
                QTest::keyClick(front->windowHandle(), keys[i].key(), keys[i].keyboardModifiers());
            }
        QTest::qWait(30);
        QVERIFY(up.window.isVisible());
        QVERIFY2(watch.twiceAtOnce().isEmpty(), qPrintable(watch.twiceAtOnce()));
    }

    // The command asked for again right after its window closed, before the closed window is
    // gone: a window of its own comes up.
    void commandAgainRightAfterItsWindowClosed_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("Inventory") << "mnuProductInventory" << "frmProductInventory";
        QTest::newRow("CookBook List") << "mnuAllCookbooks" << "frmAllCookBooks";
        QTest::newRow("Nutrition") << "mnuDisplayNutrition" << "frmNutritionListing";
        QTest::newRow("Conversion Chart") << "mnuEditConversionConstants" << "frmConversions";
    }
    void commandAgainRightAfterItsWindowClosed() {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);
        MainUp up;
        QVERIFY(up.window.RunMenuCommand(command));
        QPointer<QWidget> first = up.window.SharedWindow(windowClass);
        QVERIFY(first && first->isVisible());
        first->close();
        QVERIFY(!first || !first->isVisible());
        QVERIFY(up.window.RunMenuCommand(command));
        QTest::qWait(30);
        QPointer<QWidget> second = up.window.SharedWindow(windowClass);
        QVERIFY2(second && second->isVisible(), "no window after the command");
    }

    // The command asked for again while its window opens (as a second click that the opening's
    // events let through would ask): the one window opens, once. Another command asked for there
    // opens its own window beside it.
    void commandAgainWhileItsWindowOpens_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("New Recipe") << "mnuEnterRecipies" << "frmNewRecipies";
        QTest::newRow("Inventory") << "mnuProductInventory" << "frmProductInventory";
        QTest::newRow("CookBook List") << "mnuAllCookbooks" << "frmAllCookBooks";
        QTest::newRow("New Product") << "mnuEnterProduct" << "frmProductNew";
        QTest::newRow("New Coupon") << "mnuEnterCoupon" << "frmNewCoupon";
        QTest::newRow("Nutrition") << "mnuDisplayNutrition" << "frmNutritionListing";
        QTest::newRow("New Meal") << "mnuNewMeal" << "frmNewMeal";
    }
    void commandAgainWhileItsWindowOpens() {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);
        MainUp up;
        const QString other = command == QLatin1String("mnuDisplayNutrition") ? QStringLiteral("mnuEnterCoupon")
                                                                             : QStringLiteral("mnuDisplayNutrition");
        // Runs the commands again when the first window shows (the window itself, or the
        // please-wait window before it), inside the opening.
        struct Again : QObject {
            std::function<void()> act;
            bool done = false;
            bool eventFilter(QObject* watched, QEvent* event) override {
                auto* w = qobject_cast<QWidget*>(watched);
                if (!done && event->type() == QEvent::Show && w && w->isWindow()) {
                    done = true;
                    act();
                }
                return false;
            }
        } again;
        again.act = [&] {
            up.window.RunMenuCommand(command);
            up.window.RunMenuCommand(other);
            up.window.RunMenuCommand(command);
        };
        qApp->installEventFilter(&again);
        WindowWatch watch;
        QVERIFY(up.window.RunMenuCommand(command));
        qApp->removeEventFilter(&again);
        QVERIFY(again.done);
        QVERIFY(up.window.isVisible());
        QCOMPARE(watch.made.value(windowClass), 1);
        QVERIFY2(watch.twiceAtOnce().isEmpty(), qPrintable(watch.twiceAtOnce()));
    }
};
PANTROVA_TEST(TestCommandsOnce)
#include "tst_commandsonce.moc"
