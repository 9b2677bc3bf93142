#include "platform/windows/windowowner.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWindow>

// Which window each window belongs to on the desktop, as it is shown, whatever shows it. What a
// window manager then does with it is seen in tests/window_stacking.
class TestWindowOwner : public QObject {
    Q_OBJECT

    // A main window with an editor opened from it (a window of its own, not a dialog); the
    // window under test is made with the main window as its parent, as the suite makes them.
    struct Desk {
        QWidget main;
        QWidget* editor;
        Desk() : editor(new QWidget(&main, Qt::Window)) {
            main.setObjectName("main");
            editor->setObjectName("editor");
        }
        QWidget* make(const QString& kind) {
            QWidget* w = kind == "dialog" ? new QDialog(&main) : new QWidget(&main, Qt::Window);
            w->setObjectName("shown");
            return w;
        }
    };

    static bool activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }

private slots:
    void ownerAsShown_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("owner");
        for (const char* kind : {"window", "dialog"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::newRow(qPrintable(k + ", opened from the main window")) << k << "main" << "main";
            QTest::newRow(qPrintable(k + ", opened from another window")) << k << "editor" << "editor";
            QTest::newRow(qPrintable(k + ", nothing of the program active")) << k << "" << "main";
        }
    }
    void ownerAsShown() {
        QFETCH(QString, kind);
        QFETCH(QString, active);
        QFETCH(QString, owner);
        Desk d;
        d.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.main));
        d.editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.editor));
        QCOMPARE(WindowOwner::Owner(d.editor), &d.main);
        if (active == "main") QVERIFY(activate(&d.main));
        if (active == "editor") QVERIFY(activate(d.editor));
        if (active.isEmpty()) QApplication::setActiveWindow(nullptr);

        QWidget* w = d.make(kind);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* expected = owner == "main" ? &d.main : d.editor;
        QCOMPARE(WindowOwner::Owner(w), expected);
        // Its parent, and with it its lifetime, stays.
        QCOMPARE(w->parentWidget(), &d.main);
        // Shown again from elsewhere: it belongs to where it was opened from this time.
        w->hide();
        QVERIFY(activate(active == "editor" ? &d.main : d.editor));
        w->show();
        QCOMPARE(WindowOwner::Owner(w), active == "editor" ? &d.main : d.editor);
    }

    // A window shown while the program starts, before its main window was ever up (a reminder
    // due at start-up), belongs to the main window once the main window is on the screen; a
    // second one shown meanwhile does not go to the first, which was merely active.
    void shownBeforeTheMainWindow() {
        Desk d;
        QWidget* reminder = d.make("dialog");
        reminder->show();
        QVERIFY(QTest::qWaitForWindowExposed(reminder));
        QVERIFY(activate(reminder));
        QWidget* tip = new QDialog(&d.main);
        tip->show();
        QVERIFY(QTest::qWaitForWindowExposed(tip));
        QVERIFY(WindowOwner::Owner(tip) != reminder);
        d.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.main));
        QVERIFY(QTest::qWaitFor([&] { return WindowOwner::Owner(reminder) == &d.main; }, 5000));
        QCOMPARE(WindowOwner::Owner(tip), &d.main);
    }

    // The window a window belongs to goes: the window passes to that window's owner, so it is
    // never tied to a window that is no longer on the desktop.
    void ownerGoes() {
        Desk d;
        d.main.show();
        d.editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.editor));
        QVERIFY(activate(d.editor));
        QWidget* products = d.make("window");
        products->show();
        QCOMPARE(WindowOwner::Owner(products), d.editor);
        d.editor->hide();
        QCOMPARE(WindowOwner::Owner(products), &d.main);
        // Opened again from the window that was its own: no loop between the two.
        QVERIFY(activate(products));
        d.editor->show();
        QCOMPARE(WindowOwner::Owner(d.editor), products);
        QCOMPARE(WindowOwner::Owner(products), &d.main);
    }

    // A window without a parent (a program's main window) belongs to nobody, whatever is active.
    void windowWithoutAParent() {
        Desk d;
        d.main.show();
        QVERIFY(activate(&d.main));
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(WindowOwner::Owner(&other), nullptr);
    }
};
PANTROVA_TEST(TestWindowOwner)

#include "tst_windowowner.moc"
