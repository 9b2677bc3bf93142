// The list windows from the keyboard: Enter on a box the editor's Add put up dismisses it once,
// and the list-name dialog takes its day from the arrow keys and Enter as from a click.
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace listwindows;

namespace {

bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Answers every real message box that comes up with an Enter press (its key still down when the
// box is gone, as a person's is), counting the boxes.
class EnterOnBoxes : public QObject {
public:
    explicit EnterOnBoxes(int key) : m_key(key) {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_answered) return;
            m_answered = box;
            ++shown;
            QTest::keyPress(box->windowHandle(), Qt::Key(m_key));
        });
        m_poll.start(10);
    }
    int shown = 0;

private:
    int m_key;
    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
};

// A key event as the window system sends it while a key is held.
void repeat(QWidget* to, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(to, &e);
}

}  // namespace

class TestListKeys : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "False");
    }
    void cleanup() {
        MessageBoxService::clearResponder();
        closeEditor();
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "True");
        SettingsStore::setValue("Settings", "FORM_COMPLETE", "True");
    }

    // An item the catalogue does not know, Alt+A: the box asks for a manufacturer and puts the
    // focus in that box, whose Enter adds on the key's way up. The Enter that dismissed the box
    // goes down in the box and comes up in the editor (after repeating while held): it adds
    // nothing and asks nothing again; the next Enter of the user's own adds again.
    void enterDismissesTheBoxOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter held") << int(Qt::Key_Return) << 3;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 0;
    }
    void enterDismissesTheBoxOnce() {
        QFETCH(int, key);
        QFETCH(int, repeats);
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        QVERIFY(showActive(w));
        w->cboItem->setFocus();
        QTest::keyClicks(w->cboItem, "Zeppole");
        w->txtQuantity->setText("1");
        MessageBoxService::clearResponder();  // the boxes come up for real
        EnterOnBoxes boxes(key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(boxes.shown, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->cboManufacturer));
        for (int i = 0; i < repeats; ++i) {
            repeat(w->focusWidget(), QEvent::KeyRelease, key);
            repeat(w->focusWidget(), QEvent::KeyPress, key);
        }
        QTest::keyRelease(w->windowHandle(), Qt::Key(key));
        QTest::qWait(50);
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("You must enter a Manufacturer before Adding this item."));
        QVERIFY(!QApplication::activeModalWidget());
        // A press and release of the editor's own: Enter in the manufacturer box adds (and asks).
        QTest::keyClick(w->windowHandle(), Qt::Key(key));
        QTRY_COMPARE(boxes.shown, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::keyRelease(w->windowHandle(), Qt::Key(key));
        QTest::qWait(50);
        QCOMPARE(boxes.shown, 2);
    }

    // The same held Enter as X11 sends it when its repeats come unmarked (a release and a press
    // at one instant, or presses with no release between), on the box for a missing manufacturer
    // (the editor adds on Enter's way up there) and for a missing quantity (on its way down): the
    // box goes once; the user's next Enter asks again. Times in ms after the dismissing press.
    void heldEnterUnmarked_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QStringList>("events");
        const QStringList pairs{"u660", "d660", "u700", "d700", "u740", "d740", "u780", "d780", "u820", "d820", "u830"};
        const QStringList presses{"d660", "d700", "d740", "d780", "d820", "d860", "u870"};
        QTest::newRow("Manufacturer, pairs") << "Manufacturer" << pairs;
        QTest::newRow("Manufacturer, presses") << "Manufacturer" << presses;
        QTest::newRow("Quantity, pairs") << "Quantity" << pairs;
        QTest::newRow("Quantity, presses") << "Quantity" << presses;
    }
    void heldEnterUnmarked() {
        QFETCH(QString, missing);
        QFETCH(QStringList, events);
        static quint64 base = 5000000;
        base += 100000;
        const auto send = [](QWidget* to, QEvent::Type type, quint64 time) {
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            e.setTimestamp(time);
            QApplication::sendEvent(to, &e);
        };
        TestEnv env;
        frmShoppingList* w = frmShoppingList::Instance();
        QVERIFY(showActive(w));
        w->cboItem->setFocus();
        QTest::keyClicks(w->cboItem, "Zeppole");
        QWidget* field = w->txtQuantity;
        if (missing == "Manufacturer") {
            w->txtQuantity->setText("1");
            field = w->cboManufacturer;
        } else {
            w->cboManufacturer->setEditText("Nonna's");
            w->cboSize->setEditText("Dozen");
            w->txtQuantity->clear();
        }
        MessageBoxService::clearResponder();  // the boxes come up for real
        // Each box is dismissed by an Enter press at the time given.
        int shown = 0;
        quint64 pressAt = base;
        QTimer poll;
        QPointer<QMessageBox> answered;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == answered || !box->focusWidget()) return;
            answered = box;
            ++shown;
            send(box->focusWidget(), QEvent::KeyPress, pressAt);
        });
        poll.start(10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(shown, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->focusWidget(), field);
        quint64 last = base;
        for (const QString& event : events) {
            last = base + event.mid(1).toULongLong();
            send(field, event.startsWith('d') ? QEvent::KeyPress : QEvent::KeyRelease, last);
        }
        QTest::qWait(50);
        QCOMPARE(shown, 1);
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, "You must enter a " + missing + " before Adding this item.");
        // The user's own Enter, a moment after the key came up, asks again.
        pressAt = last + 400;
        send(field, QEvent::KeyPress, last + 250);
        send(field, QEvent::KeyRelease, last + 300);
        QTRY_COMPARE(shown, 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(env.boxes()[1].text, env.boxes()[0].text);
    }

    // Arrow keys move the day and Enter takes it, as a click does: OK is enabled, the label shows
    // the day and the focus goes to OK, whose Enter saves under that day. A day that carries a
    // list is refused, and no name yet takes no day, as for a click.
    void dayByKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QDate>("day");      // the day taken; invalid: none
        QTest::addColumn<QString>("refused");  // title of the box that refuses the day
        const QDate start(2026, 12, 16);
        QTest::newRow("right") << "Party" << QList<int>{Qt::Key_Right} << start.addDays(1) << "";
        QTest::newRow("down a week") << "Party" << QList<int>{Qt::Key_Down} << start.addDays(7) << "";
        QTest::newRow("left and up") << "Party" << QList<int>{Qt::Key_Left, Qt::Key_Up} << start.addDays(-8) << "";
        QTest::newRow("the day shown") << "Party" << QList<int>{} << start << "";
        QTest::newRow("a day with a list") << "Party" << QList<int>{Qt::Key_Up, Qt::Key_Right} << QDate() << "Date Used";
        QTest::newRow("no name yet") << "" << QList<int>{Qt::Key_Right} << QDate() << "";
    }
    void dayByKeys() {
        QFETCH(QString, name);
        QFETCH(QList<int>, keys);
        QFETCH(QDate, day);
        QFETCH(QString, refused);
        TestEnv env;
        addRow("Weekly", "Milk", "1", "Any", "each", "Dairy", false, QString(), "2026-12-10");
        frmShoppingList::SetCurrentListName("Old");
        frmShoppingList::Instance()->setCurrentListDate("12/16/2026");
        frmShoppingListName dlg;
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(dlg.LoadListNames());
        QVERIFY(showActive(&dlg));
        if (!name.isEmpty()) dlg.cboListName->setEditText(name);
        dlg.mvListDate->setFocus();
        QWidget* days = QApplication::focusWidget();
        QVERIFY(days && (days == dlg.mvListDate || dlg.mvListDate->isAncestorOf(days)));
        for (int k : keys) QTest::keyClick(days, Qt::Key(k));
        QTest::keyClick(days, Qt::Key_Return);
        QStringList titles;
        for (const MessageBoxRecord& box : env.boxes()) titles << box.title;
        QCOMPARE(titles, refused.isEmpty() ? QStringList() : QStringList{refused});
        QCOMPARE(dlg.cmdOK->isEnabled(), day.isValid());
        if (!day.isValid()) {
            QVERIFY(dlg.isVisible());  // Enter in the month view is no OK
            return;
        }
        QCOMPARE(dlg.lblListDate->text(), QLocale::c().toString(day, QStringLiteral("dddd, MMM d, yyyy")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.cmdOK));
        snapshot(&dlg, QStringLiteral("frmShoppingListName, day by keys, ") + QTest::currentDataTag());
        env.answer({vbOK});
        QTest::keyClick(dlg.cmdOK, Qt::Key_Return);
        QCOMPARE(env.boxes().last().title, QStringLiteral("Create new list."));
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), name);
        QCOMPARE(frmShoppingList::Instance()->CurrentListDate(), day.toString(QStringLiteral("M/d/yyyy")));
    }
};
PANTROVA_TEST(TestListKeys)
#include "tst_listkeys.moc"
