// Events run in the middle of work let no user input act, but on the work's own Cancel or Stop
// and on a box the work shows meanwhile; what was dropped does not act later either.
#include "platform/windows/inputhold.h"
#include "platform/windows/msgbox.h"
#include "tests/support/hand.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QWindow>
#include <QVBoxLayout>

namespace {

// A window at work: a text box, a button with an access key, its Escape, and a Stop button.
struct Worker {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &window);
    QPushButton* stop = new QPushButton(QStringLiteral("S&top"), &window);
    int saves = 0, stops = 0, escapes = 0;

    Worker() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(save);
        layout->addWidget(stop);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(stop, &QPushButton::clicked, [this] { ++stops; });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(escape, &QShortcut::activated, [this] { ++escapes; });
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
};

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers mods = {}, const QString& text = QString()) {
    QPointer<QWindow> to(window->windowHandle());
    qt_handleKeyEvent(to, QEvent::KeyPress, k, mods, text);
    if (to) qt_handleKeyEvent(to, QEvent::KeyRelease, k, mods, text);
}

// A window with a list filling it and, over the list's first row, the control under test.
struct Pressing {
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QAbstractButton* control = nullptr;
    int clicks = 0, listDoubleClicks = 0;

    explicit Pressing(const QString& kind) {
        window.resize(300, 200);
        list->setGeometry(window.rect());
        list->addItems({QStringLiteral("Milk"), QStringLiteral("Bread")});
        if (kind == QLatin1String("tool button"))
            control = new QToolButton(&window);
        else if (kind == QLatin1String("check box"))
            control = new QCheckBox(QStringLiteral("Tick"), &window);
        else
            control = new QPushButton(QStringLiteral("Go"), &window);
        control->setGeometry(2, 2, 90, 14);
        QObject::connect(control, &QAbstractButton::clicked, [this] { ++clicks; });
        QObject::connect(list, &QListWidget::itemDoubleClicked, [this] { ++listDoubleClicks; });
        window.show();
    }
};

}  // namespace

class TestInputHold : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        MessageBoxService::clearResponder();
        MessageBoxService::clearLog();
    }

    // Input that comes while the work lets events run: what acts, and what the user sees after.
    void inputMidWork_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("stopTakes");  // the work names Stop as its way to end
        QTest::addColumn<QString>("acted");   // "saves", "stops", "escapes", "typed" or nothing
        QTest::newRow("click on a button") << "click save" << true << "";
        QTest::newRow("access key") << "alt s" << true << "";
        QTest::newRow("Escape shortcut") << "escape" << true << "";
        QTest::newRow("typing") << "type" << true << "";
        QTest::newRow("click on Stop") << "click stop" << true << "stops";
        QTest::newRow("click on Stop the work does not name") << "click stop" << false << "";
    }
    void inputMidWork() {
        QFETCH(QString, input);
        QFETCH(bool, stopTakes);
        QFETCH(QString, acted);
        Worker w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        bool ran = false;
        QTimer::singleShot(0, &w.window, [&] {
            ran = true;
            QVERIFY(InputHold::Active());
            if (input == "click save") QTest::mouseClick(w.save, Qt::LeftButton);
            if (input == "click stop") QTest::mouseClick(w.stop, Qt::LeftButton);
            if (input == "alt s") key(&w.window, Qt::Key_S, Qt::AltModifier, QStringLiteral("s"));
            if (input == "escape") key(&w.window, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
            if (input == "type") QTest::keyClicks(w.edit, QStringLiteral("abc"));
        });
        // The work: events run between its steps.
        for (int i = 0; i < 50 && !ran; ++i)
            RunEventsHoldingInput(stopTakes ? QList<QWidget*>{w.stop} : QList<QWidget*>{});
        QVERIFY(ran);
        QVERIFY(!InputHold::Active());
        // Nothing held comes back once the work is done.
        QTest::qWait(20);
        QCOMPARE(w.saves, acted == "saves" ? 1 : 0);
        QCOMPARE(w.stops, acted == "stops" ? 1 : 0);
        QCOMPARE(w.escapes, acted == "escapes" ? 1 : 0);
        QCOMPARE(w.edit->text(), acted == "typed" ? QStringLiteral("abc") : QString());
        // Afterwards the window is the user's again.
        QTest::mouseClick(w.save, Qt::LeftButton);
        key(&w.window, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
        QCOMPARE(w.saves, acted == "saves" ? 2 : 1);
        QCOMPARE(w.escapes, 1);
    }

    // A double click is one only when both presses land on one control; on a command button it
    // is one click. Gaps as a quick hand, a usual one and a slow one make them.
    void doubleClicks_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("goesAway");  // the first click takes the control off the screen
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("listDoubleClicks");
        QTest::addColumn<bool>("ticked");
        for (int gap : {30, 80, 150}) {
            QTest::addRow("push button, %d ms", gap) << "push button" << false << gap << 1 << 0 << false;
            QTest::addRow("tool button, %d ms", gap) << "tool button" << false << gap << 1 << 0 << false;
            // A tick box takes both clicks, as before: ticked and unticked.
            QTest::addRow("check box, %d ms", gap) << "check box" << false << gap << 2 << 0 << false;
            // The button's click closes it: the second press is on the row that was under it,
            // a press of its own, no double click on the row.
            QTest::addRow("push button gone after the first click, %d ms", gap)
                << "push button" << true << gap << 1 << 0 << false;
            QTest::addRow("check box gone after the first click, %d ms", gap)
                << "check box" << true << gap << 1 << 0 << true;
        }
    }
    void doubleClicks() {
        QFETCH(QString, control);
        QFETCH(bool, goesAway);
        QFETCH(int, gapMs);
        QFETCH(int, clicks);
        QFETCH(int, listDoubleClicks);
        QFETCH(bool, ticked);
        Pressing p(control);
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QAbstractButton* button = p.control;
        if (goesAway) QObject::connect(p.control, &QAbstractButton::clicked, p.control, &QWidget::hide);
        Hand hand;
        // The row under the control was pressed a while ago, as a row the user had picked.
        const QPoint onRow = p.list->visualItemRect(p.list->item(0)).center();
        hand.click(p.list->viewport(), onRow);
        hand.doubleClick(p.control, gapMs);
        QCOMPARE(p.clicks, clicks);
        QCOMPARE(p.listDoubleClicks, listDoubleClicks);
        QCOMPARE(button->isChecked(), ticked);
        // A double click on the row itself is one.
        hand.doubleClick(p.list->viewport(), gapMs, onRow);
        QCOMPARE(p.listDoubleClicks, listDoubleClicks + 1);
    }

    // A box the work shows in the middle of it (from a timer that comes due there) takes its
    // answer; the window behind it still takes nothing.
    void boxShownMidWork() {
        Worker w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        MessageBoxService::clearResponder();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget()) return;
            poll.stop();
            key(box, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
        });
        int answer = 0;
        QTimer::singleShot(0, &w.window, [&] {
            poll.start(5);
            answer = MsgBox(QStringLiteral("Go on?"), vbYesNoCancel);
            QTest::mouseClick(w.save, Qt::LeftButton);
        });
        RunEventsHoldingInput();
        QCOMPARE(answer, int(vbCancel));
        QCOMPARE(w.saves, 0);
        QCOMPARE(w.escapes, 0);
    }
};
PANTROVA_TEST(TestInputHold)
#include "tst_inputhold.moc"
