// Every window closes at the first close, whether the frame's close box asks it (the window
// system's request) or the program does. A window that starts a second close from inside the
// first (for its closing effect, or through its own Close button's handler) was left open: Qt
// drops a close asked for while one is under way.
#include "tests/keyboard/windowlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

using keyboardtests::ownerOf;
using keyboardtests::windows;

class TestCloseBox : public QObject {
    Q_OBJECT
private slots:
    void closesAtTheFirstClose_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fromFrame");
        for (int i = 0; i < windows().size(); ++i)
            for (bool fromFrame : {true, false})
                QTest::addRow("%s, %s", windows().at(i).name, fromFrame ? "close box" : "close()") << i << fromFrame;
    }
    void closesAtTheFirstClose() {
        QFETCH(int, index);
        QFETCH(bool, fromFrame);
        TestEnv env;
        QPointer<QWidget> window = windows().at(index).make();
        QVERIFY(window);
        QPointer<QWidget> top = ownerOf(window);
        const auto cleanup = qScopeGuard([&] { delete top.data(); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Nothing was changed: a window that still asks gets the default answer.
        env.answer({});
        if (fromFrame)
            window->windowHandle()->close();
        else
            window->close();
        QVERIFY2(!window || !window->isVisible(), "still open after one close");
    }
};
PANTROVA_TEST(TestCloseBox)
#include "tst_closebox.moc"
