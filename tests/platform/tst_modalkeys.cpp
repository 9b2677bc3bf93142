// A key that goes down in a modal window is that window's: when the window closes on the way
// down (Enter, Escape), the key's way up and its repeats while held do not reach the window the
// focus goes back to. The next press there is that window's own again.
#include "platform/input/modalkeys.h"
#include "platform/windows/msgbox.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The key events a box receives.
class KeyLog : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(e);
            seen << QStringLiteral("%1%2%3")
                        .arg(e->type() == QEvent::KeyPress ? "down" : "up")
                        .arg(key->isAutoRepeat() ? " repeat" : "")
                        .arg(key->key() == Qt::Key_Escape ? " Escape" : " Enter");
        }
        return false;
    }
};

// A key event as the window system sends it while a key is held.
void repeat(QWidget* to, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(to, &e);
}

// A close request as the window manager sends it (WM_DELETE_WINDOW): to the window's native
// window, which hands the widget a close event of the window system's.
void closeRequest(QWidget* window) {
    QCloseEvent e;
    QApplication::sendEvent(window->windowHandle(), &e);
}

bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

}  // namespace

class TestModalKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
    }

    void keyStaysWithTheBox_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(vbOKOnly + vbExclamation) << 0 << int(vbOK);
        QTest::newRow("Enter held") << int(Qt::Key_Return) << int(vbOKOnly + vbExclamation) << 3 << int(vbOK);
        QTest::newRow("keypad Enter, second button") << int(Qt::Key_Enter) << int(vbYesNo + vbDefaultButton2) << 0
                                                     << int(vbNo);
        QTest::newRow("Escape held") << int(Qt::Key_Escape) << int(vbOKCancel) << 2 << int(vbCancel);
    }
    void keyStaysWithTheBox() {
        QFETCH(int, key);
        QFETCH(int, style);
        QFETCH(int, repeats);
        QFETCH(int, answer);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        QVERIFY(showActive(&window));
        edit->setFocus();
        KeyLog log;
        edit->installEventFilter(&log);
        MessageBoxService::clearResponder();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            QTest::keyPress(box->windowHandle(), Qt::Key(key));
        });
        poll.start(10);
        QCOMPARE(MsgBox(QStringLiteral("Go on?"), style), answer);
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(edit));
        for (int i = 0; i < repeats; ++i) {
            repeat(edit, QEvent::KeyRelease, key);
            repeat(edit, QEvent::KeyPress, key);
        }
        QTest::keyRelease(window.windowHandle(), Qt::Key(key));
        QCOMPARE(log.seen, QStringList());
        // The next press is the window's own, from the way down to the way up (a person lets
        // the key up for longer than the window system's repeats do).
        QTest::qWait(100);
        const QString name = key == Qt::Key_Escape ? " Escape" : " Enter";
        QTest::keyPress(window.windowHandle(), Qt::Key(key));
        repeat(edit, QEvent::KeyRelease, key);
        repeat(edit, QEvent::KeyPress, key);
        QTest::keyRelease(window.windowHandle(), Qt::Key(key));
        QCOMPARE(log.seen, (QStringList{"down" + name, "up repeat" + name, "down repeat" + name, "up" + name}));
        QCOMPARE(MessageBoxService::log().size(), 1);
    }

    // Under X11 some repeats of a held key come unmarked: a release and a press at one instant,
    // or presses with no release between. After the box the key went down in is gone, they reach
    // the window no more than marked repeats do; a press after the key really came up (longer
    // than a repeat apart, or long after a press whose release went elsewhere) is the window's.
    // Events: "d" press, "u" release, "r" marked repeat of either, then ms after the press that
    // dismissed the box.
    void unmarkedRepeatsStayWithTheBox_data() {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("pairs at one instant") << QStringList{"u660", "d660", "u700", "d700", "u740", "d740", "u760"}
                                              << QStringList{};
        QTest::newRow("pairs within the repeat interval")
            << QStringList{"d500", "u520", "d540", "u560", "d580", "u600", "d620", "u630"} << QStringList{};
        QTest::newRow("presses without release") << QStringList{"d660", "d700", "d740", "d780", "u790"}
                                                 << QStringList{};
        QTest::newRow("marked and unmarked mixed") << QStringList{"rd660", "ru700", "rd700", "u740", "d740", "u750"}
                                                   << QStringList{};
        QTest::newRow("held, let go, pressed again") << QStringList{"u660", "d660", "u700", "d900", "u1000"}
                                                     << QStringList{"down Enter", "up Enter"};
        QTest::newRow("let go at once, pressed again") << QStringList{"u80", "d250", "u330"}
                                                       << QStringList{"down Enter", "up Enter"};
        QTest::newRow("release went elsewhere") << QStringList{"d4000", "u4100"} << QStringList{"down Enter", "up Enter"};
        QTest::newRow("own press repeats in its window")
            << QStringList{"u100", "d400", "u1060", "d1060", "u1100"}
            << QStringList{"down Enter", "up Enter", "down Enter", "up Enter"};
    }
    void unmarkedRepeatsStayWithTheBox() {
        QFETCH(QStringList, events);
        QFETCH(QStringList, seen);
        // Times of the window system's clock; each row its own stretch of it.
        static quint64 base = 1000000;
        base += 100000;
        const auto send = [](QWidget* to, QEvent::Type type, bool marked, quint64 time) {
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), marked);
            e.setTimestamp(time);
            QApplication::sendEvent(to, &e);
        };
        QWidget window;
        auto* edit = new QLineEdit(&window);
        QVERIFY(showActive(&window));
        edit->setFocus();
        KeyLog log;
        edit->installEventFilter(&log);
        MessageBoxService::clearResponder();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget()) return;
            poll.stop();
            send(box->focusWidget(), QEvent::KeyPress, false, base);
        });
        poll.start(10);
        QCOMPARE(MsgBox(QStringLiteral("You must enter a Manufacturer before Adding this item."), vbOKOnly + vbExclamation),
                 int(vbOK));
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(edit));
        for (QString event : events) {
            const bool marked = event.startsWith('r');
            if (marked) event.remove(0, 1);
            send(edit, event.startsWith('d') ? QEvent::KeyPress : QEvent::KeyRelease, marked, base + event.mid(1).toULongLong());
        }
        QCOMPARE(log.seen, seen);
        QCOMPARE(MessageBoxService::log().size(), 1);
    }

    // Held Alt+F4: the window manager asks the active window to close at each repeat, and the
    // program never sees the key. The box it closes takes the whole hold: the requests that come
    // while a key down at the box's close is still down, each soon after the last, leave the
    // window behind it (and the main window) as they are, and so do requests queued just before
    // the key came up. A request once the key is up a while, long after, or made by the program
    // itself closes the window.
    // keys: the keys down at the box's close request, then at each later request to the window.
    void heldCloseKeyClosesTheBoxOnly_data() {
        QTest::addColumn<QList<QList<quint32>>>("keys");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("byProgram");
        QTest::addColumn<bool>("stays");
        const QList<quint32> f4{70};
        QTest::newRow("held: repeats") << QList<QList<quint32>>{f4, f4, f4, f4} << 0 << false << true;
        QTest::newRow("held with another key down") << QList<QList<quint32>>{f4, {38, 70}} << 0 << false << true;
        QTest::newRow("let go, then asked again") << QList<QList<quint32>>{f4, {}} << 400 << false << false;
        QTest::newRow("let go, a request queued meanwhile") << QList<QList<quint32>>{f4, {}} << 0 << false << true;
        QTest::newRow("another key down now") << QList<QList<quint32>>{f4, {38}} << 400 << false << false;
        QTest::newRow("no key: the title bar's button") << QList<QList<quint32>>{{}, {}} << 0 << false << false;
        QTest::newRow("held, long after") << QList<QList<quint32>>{f4, f4} << 1700 << false << false;
        QTest::newRow("held, closed by the program") << QList<QList<quint32>>{f4, f4} << 0 << true << false;
    }
    void heldCloseKeyClosesTheBoxOnly() {
        QFETCH(QList<QList<quint32>>, keys);
        QFETCH(int, pauseMs);
        QFETCH(bool, byProgram);
        QFETCH(bool, stays);
        QList<quint32> down = keys.first();
        ModalKeys::SetKeysDown([&down] { return down; });
        const auto restore = qScopeGuard([] { ModalKeys::SetKeysDown(nullptr); });
        QWidget window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(showActive(&window));
        MessageBoxService::clearResponder();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            closeRequest(box);
        });
        poll.start(10);
        QCOMPARE(MsgBox(QStringLiteral("Exit?"), vbOKCancel + vbQuestion), int(vbCancel));
        QTest::qWait(pauseMs);
        for (qsizetype i = 1; i < keys.size() && window.isVisible(); ++i) {
            down = keys.at(i);
            if (byProgram)
                window.close();
            else
                closeRequest(&window);
        }
        QCOMPARE(window.isVisible(), stays);
        // Once the key is up, the next request is the window's own.
        down.clear();
        QTest::qWait(400);
        closeRequest(&window);
        QVERIFY(!window.isVisible());
    }

    // A key that stays in its modal window (Space presses a button on its way up there) and a key
    // that goes down in an ordinary window and up in a dialog it opened are left alone.
    void otherKeysPass() {
        QDialog dialog;
        dialog.setModal(true);
        auto* layout = new QVBoxLayout(&dialog);
        auto* edit = new QLineEdit(&dialog);
        auto* button = new QPushButton(QStringLiteral("Go"), &dialog);
        layout->addWidget(edit);
        layout->addWidget(button);
        QVERIFY(showActive(&dialog));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        button->setFocus();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Space);
        QCOMPARE(clicks, 1);
        dialog.hide();

        QWidget window;
        auto* field = new QLineEdit(&window);
        QVERIFY(showActive(&window));
        field->setFocus();
        QTest::keyPress(window.windowHandle(), Qt::Key_Return);
        QVERIFY(showActive(&dialog));
        edit->setFocus();
        KeyLog log;
        edit->installEventFilter(&log);
        QTest::keyRelease(dialog.windowHandle(), Qt::Key_Return);
        QCOMPARE(log.seen, QStringList{"up Enter"});
    }
};
PANTROVA_TEST(TestModalKeys)
#include "tst_modalkeys.moc"
