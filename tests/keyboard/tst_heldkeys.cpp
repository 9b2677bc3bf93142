// A key held on a box dismisses the box once and does nothing else: its repeats (marked or, as
// X11 sends some, unmarked) and its way up reach none of the window's shortcuts, access keys or
// controls. A window closes once: a close asked for again during its closing effect (its Escape
// again, a second click on its button, a second call) does nothing.
#include "core/modGlobals.h"
#include "coupons/frmNewCoupon.h"
#include "core/clsRegistry.h"
#include "lists/frmShoppingList.h"
#include "meals/frmNewMeal.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "recipes/frmNewRecipies.h"
#include "shell/frmMain.h"
#include "ui/modWindowEffects.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

QString keyText(Qt::Key key) {
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_N: return QStringLiteral("n");
    case Qt::Key_Y: return QStringLiteral("y");
    default: return QString();
    }
}

// A key event as the window system hands it to a window: through the window's shortcuts and
// access keys first, then to the focused control, stamped with the time it came.
void keyTo(QWidget* window, QTest::KeyAction action, Qt::Key key, bool marked, Qt::KeyboardModifiers mods = {}) {
    QPointer<QWindow> to(window->windowHandle());
    if (action != QTest::Release) qt_handleKeyEvent(to, QEvent::KeyPress, key, mods, keyText(key), marked);
    if (action != QTest::Press && to) qt_handleKeyEvent(to, QEvent::KeyRelease, key, mods, keyText(key), marked);
}

enum class Repeats { Marked, UnmarkedPairs, UnmarkedPresses };

// The rest of a hold after the press that went to the box: repeats as the keyboard sends them
// while the key stays down, then the key's way up.
void restOfHold(QWidget* window, Qt::Key key, Repeats repeats) {
    for (int i = 0; i < 5; ++i) {
        switch (repeats) {
        case Repeats::Marked:
            keyTo(window, QTest::Release, key, true);
            keyTo(window, QTest::Press, key, true);
            break;
        case Repeats::UnmarkedPairs:
            keyTo(window, QTest::Release, key, false);
            keyTo(window, QTest::Press, key, false);
            break;
        case Repeats::UnmarkedPresses:
            keyTo(window, QTest::Press, key, false);
            break;
        }
        QCoreApplication::processEvents();
    }
    keyTo(window, QTest::Release, key, false);
    QCoreApplication::processEvents();
}

// Real boxes: the first gets the key's press; any later one (what the held key must not open)
// is noted in the service's log and closed, so that a failing run ends.
class BoxKeys {
public:
    explicit BoxKeys(Qt::Key key) {
        MessageBoxService::clearResponder();
        QObject::connect(&m_poll, &QTimer::timeout, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget() || box == m_last) return;
            m_last = box;
            if (++m_boxes == 1)
                keyTo(box, QTest::Press, key, false);
            else
                box->reject();
        });
        m_poll.start(5);
    }
    ~BoxKeys() { m_poll.stop(); }

private:
    QTimer m_poll;
    QPointer<QMessageBox> m_last;
    int m_boxes = 0;
};

QSet<QWidget*> visibleWindows() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

// The window under the box, its box, and what the user typed there.
struct Case {
    QPointer<QWidget> window;
    std::function<void()> askBox;     // returns once the box is answered
    std::function<QString()> typed;   // what the user typed, kept through the hold
    std::function<void()> closeUp;
};

Case recipeWindow() {
    frmNewRecipies* d = frmNewRecipies::Open();
    d->show();
    d->txtName->setText(QStringLiteral("Mom's Pie"));
    d->txtName->setFocus();
    QPointer<frmNewRecipies> w(d);
    return {d,
            // Alt+A: "Please enter the number of people the recipe serves in Serves ..."
            [w] {
                keyTo(w, QTest::Click, Qt::Key_A, false, Qt::AltModifier);
                // The access key clicks the button once it has shown it pressed.
                (void)QTest::qWaitFor([] { return !MessageBoxService::log().isEmpty(); }, 3000);
            },
            [w] { return w ? w->txtName->text() : QString(); },
            [w] { delete w.data(); }};
}

Case listEditor() {
    frmShoppingList* w = frmShoppingList::Instance();
    w->show();
    w->cboItem->setEditText(QStringLiteral("Milk"));
    w->txtQuantity->setText(QStringLiteral("1"));
    w->cboManufacturer->setEditText(QStringLiteral("Any"));
    w->cboSize->setEditText(QString());
    w->cboItem->setFocus();
    QPointer<frmShoppingList> g(w);
    return {w,
            // "You must enter a Size before Adding this item."
            [g] { g->cmdAddItem->click(); },
            [g] { return g ? g->cboItem->currentText() + QLatin1Char('|') + g->txtQuantity->text() : QString(); },
            [] { delete frmShoppingList::Existing(); }};
}

Case newMeal() {
    frmNewMeal::State() = frmNewMeal::WindowState{};
    auto* w = new frmNewMeal;
    w->show();
    // A meal being planned: leaving it asks "Exit?".
    frmNewMeal::State().MealChanged = true;
    QPointer<frmNewMeal> g(w);
    return {w,
            // The notice a drop on anything but a meal course gives.
            [] { MsgBox(QStringLiteral("Recipes can only be added to Meals."), vbOKOnly + vbInformation,
                        QStringLiteral("Notice")); },
            [g] { return QString::number(g ? g->tvMealList->Nodes().Count() : -1); },
            [g] { delete g.data(); }};
}

Case couponWizard() {
    modGlobals::Registry().ComboAutoComplete(false);
    modGlobals::Registry().AllowExplode(false);
    frmNewCoupon* w = frmNewCoupon::ShowWindow();
    w->cboManufacturer->setEditText(QStringLiteral("Acme"));
    w->cboProduct->setEditText(QStringLiteral("Soup"));
    w->cboSize->setEditText(QStringLiteral("10 oz"));
    w->cboCouponCategory->setEditText(QString());
    QPointer<frmNewCoupon> g(w);
    return {w,
            // "The Category field is blank, please correct"
            [g] { g->cmdOK_Click(); },
            [g] { return g ? g->cboCouponCategory->currentText() : QString(); },
            [] {
                if (frmNewCoupon* open = frmNewCoupon::OpenInstance()) open->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }};
}

// New Recipie asking "Are you sure you want to clear the directions?" over its directions,
// left empty so that the answer changes nothing.
Case directionsQuestion() {
    Case c = recipeWindow();
    QPointer<frmNewRecipies> w(static_cast<frmNewRecipies*>(c.window.data()));
    w->txtDirections->clear();
    w->txtDirections->setFocus();
    c.askBox = [w] { w->tbDirections_ButtonClick(QStringLiteral("Delete")); };
    c.typed = [w] { return w ? w->txtDirections->toPlainText() : QString(); };
    return c;
}

// What the keyboard can change in a window: each box's text, each check box's and option's state.
QStringList contents(const QWidget* window) {
    QStringList out;
    if (!window) return out;
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        out << e->parentWidget()->objectName() + QLatin1Char('/') + e->objectName() + QLatin1Char('=') + e->text();
    for (const QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>()) out << e->objectName() + QLatin1Char('=') + e->toPlainText();
    for (const QTextEdit* e : window->findChildren<QTextEdit*>()) out << e->objectName() + QLatin1Char('=') + e->toPlainText();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isCheckable()) out << b->objectName() + QLatin1Char('=') + QString::number(b->isChecked());
    // A page brought to the front reorders the window's children.
    out.sort();
    return out;
}

// The keyboard while one key is held over a box: its press goes to the box; its repeats begin
// after the keyboard's delay, or as soon as the box is gone; each goes to the box while it is
// up and to the window under it once it is gone (the desktop makes that one active as the box
// goes); then the key comes up. What the window holds as the box takes the press is noted. A
// later box (what the hold must not open) is noted in the service's log and closed, so that a
// failing run ends.
class HeldKey {
public:
    HeldKey(Qt::Key key, Repeats repeats, QWidget* under) : m_key(key), m_repeats(repeats), m_under(under) {
        MessageBoxService::clearResponder();
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
        m_tick.start(5);
    }
    bool done() const { return m_step > RepeatCount + 1; }
    QStringList before() const { return m_before; }

private:
    static constexpr int RepeatCount = 5;
    static constexpr int DelayMs = 660;  // X11's delay before the first repeat

    // The box while it is up, else the window under it, made active.
    QWidget* keyboard() {
        if (m_box && m_box->isVisible()) return m_box;
        if (m_under && QApplication::activeWindow() != m_under) QApplication::setActiveWindow(m_under);
        return m_under;
    }
    void send(QTest::KeyAction action, bool marked) {
        if (QWidget* to = keyboard()) keyTo(to, action, m_key, marked);
    }
    void tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const bool up = box && box->isVisible();
        if (m_step == 0) {
            if (!up || !box->focusWidget()) return;
            m_box = box;
            m_before = contents(m_under);
            m_pressed.start();
            ++m_step;
            keyTo(box, QTest::Press, m_key, false);
            return;
        }
        if (up && box != m_box) {
            box->reject();
            return;
        }
        if (done() || (m_step == 1 && m_box && m_box->isVisible() && m_pressed.elapsed() < DelayMs)) return;
        const int step = m_step++;
        if (step > RepeatCount) {
            send(QTest::Release, false);
            return;
        }
        switch (m_repeats) {
        case Repeats::Marked:
            send(QTest::Release, true);
            send(QTest::Press, true);
            break;
        case Repeats::UnmarkedPairs:
            // One instant: a box that the release closes leaves the press to the window under it.
            send(QTest::Release, false);
            send(QTest::Press, false);
            break;
        case Repeats::UnmarkedPresses:
            send(QTest::Press, false);
            break;
        }
    }

    Qt::Key m_key;
    Repeats m_repeats;
    QPointer<QWidget> m_under;
    QPointer<QMessageBox> m_box;
    QStringList m_before;
    QElapsedTimer m_pressed;
    QTimer m_tick;
    int m_step = 0;
};

}  // namespace

class TestHeldKeys : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "True");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "False");
        modGlobals::CurrentCookbook = QStringLiteral("General");
    }
    void cleanup() {
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
        modGlobals::CurrentCookbook.clear();
    }

    void heldOnABox_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats");
        const QList<QPair<const char*, Repeats>> kinds{{"marked repeats", Repeats::Marked},
                                                      {"unmarked pairs", Repeats::UnmarkedPairs},
                                                      {"unmarked presses", Repeats::UnmarkedPresses}};
        for (const char* window : {"New Recipie", "list editor", "New Meal"}) {
            for (const auto& kind : kinds) {
                QTest::addRow("%s, Escape, %s", window, kind.first) << window << int(Qt::Key_Escape) << int(kind.second);
                QTest::addRow("%s, Enter, %s", window, kind.first) << window << int(Qt::Key_Return) << int(kind.second);
            }
        }
    }
    void heldOnABox() {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, repeats);
        TestEnv env;
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Case c = window == "New Recipie" ? recipeWindow() : window == "list editor" ? listEditor() : newMeal();
        QVERIFY(c.window);
        QApplication::setActiveWindow(c.window);
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        const QString typed = c.typed();
        const QSet<QWidget*> before = visibleWindows();
        {
            BoxKeys boxes{Qt::Key(key)};
            c.askBox();
            QCOMPARE(MessageBoxService::log().size(), 1);
            QVERIFY(c.window);
            // The desktop gives the focus back to the window under the box as the box goes,
            // before the keyboard's first repeat.
            QApplication::setActiveWindow(c.window);
            QVERIFY(QTest::qWaitForWindowActive(c.window));
            restOfHold(c.window, Qt::Key(key), Repeats(repeats));
            QTest::qWait(50);
        }
        QVERIFY2(c.window, "the window under the box went");
        QVERIFY(c.window->isVisible());
        QCOMPARE(c.typed(), typed);
        QStringList shown;
        for (const auto& box : MessageBoxService::log()) shown << box.text;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(visibleWindows(), before);
        QVERIFY(!QApplication::activeModalWidget());
        c.closeUp();
    }

    // Whatever key answers a box (its access letter, Space on its button, Enter, Escape), the
    // box takes it once: the rest of the hold, repeats and way up, types nothing into the window
    // under the box, clicks nothing there and opens no box again.
    void everyKeyHeldOnABox_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("repeats");
        struct Answer {
            const char* name;
            Qt::Key key;
            int answer;
        };
        const QList<Answer> notice{{"Space", Qt::Key_Space, vbOK}, {"Enter", Qt::Key_Return, vbOK},
                                   {"Escape", Qt::Key_Escape, vbOK}};
        const QList<Answer> question{{"Space", Qt::Key_Space, vbYes}, {"Y", Qt::Key_Y, vbYes}, {"N", Qt::Key_N, vbNo},
                                     {"Enter", Qt::Key_Return, vbYes}, {"Escape", Qt::Key_Escape, vbNo}};
        const QList<QPair<const char*, Repeats>> kinds{{"marked repeats", Repeats::Marked},
                                                      {"unmarked pairs", Repeats::UnmarkedPairs},
                                                      {"unmarked presses", Repeats::UnmarkedPresses}};
        const QList<QPair<const char*, QList<Answer>>> boxes{{"New Recipie, Serves", notice},
                                                             {"list editor, Size", notice},
                                                             {"coupon wizard, Category", notice},
                                                             {"New Recipie, clear the directions", question}};
        for (const auto& box : boxes)
            for (const Answer& a : box.second)
                for (const auto& kind : kinds)
                    QTest::addRow("%s, %s, %s", box.first, a.name, kind.first)
                        << QString::fromLatin1(box.first) << int(a.key) << a.answer << int(kind.second);
    }
    void everyKeyHeldOnABox() {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(int, repeats);
        TestEnv env;
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Case c = box.startsWith(QLatin1String("list editor"))       ? listEditor()
                 : box.startsWith(QLatin1String("coupon wizard"))   ? couponWizard()
                 : box.endsWith(QLatin1String("the directions"))    ? directionsQuestion()
                                                                    : recipeWindow();
        QVERIFY(c.window);
        QApplication::setActiveWindow(c.window);
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        const QSet<QWidget*> before = visibleWindows();
        QStringList held;
        {
            HeldKey hold(Qt::Key(key), Repeats(repeats), c.window);
            c.askBox();
            QTRY_VERIFY_WITH_TIMEOUT(hold.done(), 10000);
            QTest::qWait(50);
            held = hold.before();
        }
        QVERIFY2(c.window, "the window under the box went");
        QVERIFY(c.window->isVisible());
        QStringList shown;
        for (const auto& b : MessageBoxService::log()) shown << b.text;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(MessageBoxService::log().first().answer, answer);
        QVERIFY(!held.isEmpty());
        QCOMPARE(contents(c.window), held);
        QCOMPARE(visibleWindows(), before);
        QVERIFY(!QApplication::activeModalWidget());
        c.closeUp();
    }

    // New Recipie's Cancel closes it with the closing effect; what asks for its close again
    // while the effect runs does nothing, and the window closes once.
    void closesOnce_data() {
        QTest::addColumn<QString>("again");
        QTest::newRow("Escape again") << "escape";
        QTest::newRow("Escape held, unmarked repeats") << "escape unmarked";
        QTest::newRow("second click on Cancel") << "click";
        QTest::newRow("the frame's close box") << "close box";
        QTest::newRow("second close from the program") << "call";
        // A window kept after its close, as the suite's single windows are.
        QTest::newRow("second close from the program, window kept") << "call, kept";
    }
    void closesOnce() {
        QFETCH(QString, again);
        TestEnv env;
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        frmNewRecipies* d = frmNewRecipies::Open();
        const bool kept = again.endsWith(QLatin1String(", kept"));
        d->setAttribute(Qt::WA_DeleteOnClose, !kept);
        d->show();
        d->txtName->setText(QStringLiteral("Mom's Pie"));
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        QPointer<frmNewRecipies> w(d);
        const int height = d->height();
        int closes = 0, during = 0;
        struct CloseCount : QObject {
            int* count;
            explicit CloseCount(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Close) ++*count;
                return false;
            }
        } counter(&closes);
        d->installEventFilter(&counter);
        // The size the window is to reopen at: the closing effect records it before shrinking.
        const QString design = modWindowEffects::FormDesignName(d);
        const int32_t heightToKeep = modWindowEffects::FormHeight(d);
        // The second close comes once the window has begun to shrink, in the middle of the
        // effect: a second effect started there would record the shrunken size as the one
        // to reopen at.
        struct Shrinking : QObject {
            std::function<void()> act;
            int resizes = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Resize && ++resizes == 2) QTimer::singleShot(0, this, act);
                return false;
            }
        } shrinking;
        d->installEventFilter(&shrinking);
        shrinking.act = [&] {
            if (!w) return;
            ++during;
            QVERIFY(w->height() < height || w->isVisible());
            if (again == "escape") {
                keyTo(w, QTest::Press, Qt::Key_Escape, false);
                keyTo(w, QTest::Release, Qt::Key_Escape, false);
            } else if (again == "escape unmarked") {
                for (int i = 0; i < 3; ++i) {
                    keyTo(w, QTest::Release, Qt::Key_Escape, false);
                    keyTo(w, QTest::Press, Qt::Key_Escape, false);
                }
            } else if (again == "click") {
                QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
            } else if (again == "close box") {
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close);
                QCoreApplication::sendEvent(w->windowHandle(), &close);
            } else {
                modWindowEffects::CloseForm(w);
            }
        };
        keyTo(d, QTest::Press, Qt::Key_Escape, false);
        QCOMPARE(during, 1);  // the effect ran, and the second close came in its middle
        if (w) QVERIFY(!w->isVisible());
        if (kept) {
            QTest::qWait(50);
            QVERIFY(w);
            QVERIFY(!w->isVisible());
        } else {
            QTRY_VERIFY(!w);
        }
        QCOMPARE(closes, 1);
        clsRegistry& reg = modGlobals::Registry();
        reg.FormSettingName(design);
        QCOMPARE(reg.FormHeight(), heightToKeep);
        QVERIFY(!modGlobals::FormClosing);
        QVERIFY(MessageBoxService::log().isEmpty());
        // The main window took none of it.
        QVERIFY(main.isVisible());
        keyTo(&main, QTest::Release, Qt::Key_Escape, false);
        delete w.data();
    }
};
PANTROVA_TEST(TestHeldKeys)
#include "tst_heldkeys.moc"
