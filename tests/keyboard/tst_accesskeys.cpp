// Access keys: no two controls a window shows at once take the same letter, on every page of
// the window; with two, Alt and the letter would only move the focus between them.
#include "tests/keyboard/windowlist.h"
#include "tests/support/accesskeys.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

using keyboardtests::ownerOf;
using keyboardtests::windows;

class TestAccessKeys : public QObject {
    Q_OBJECT
private slots:
    void noSharedAccessKeys_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < windows().size(); ++i) QTest::newRow(windows().at(i).name) << i;
    }
    void noSharedAccessKeys() {
        QFETCH(int, index);
        TestEnv env;
        QWidget* window = windows().at(index).make();
        QVERIFY(window);
        const std::unique_ptr<QWidget> top(ownerOf(window));
        window->show();
        QCoreApplication::processEvents();
        const QStringList found = testsupport::accessKeyClashes(window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        window->hide();
    }

    // The check itself: a clash of two buttons is found, on a page not shown first too.
    void findsAClash() {
        QWidget window;
        auto* stack = new QStackedWidget(&window);
        stack->addWidget(new QWidget);
        auto* page = new QWidget;
        stack->addWidget(page);
        auto* add = new QPushButton("&Add", page);
        add->setObjectName("cmdAdd");
        auto* apply = new QPushButton("&Apply", page);
        apply->setObjectName("cmdApply");
        new QPushButton("Fish && &Chips", page);
        window.show();
        const QStringList found = testsupport::accessKeyClashes(&window);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains("cmdAdd \"&Add\", cmdApply \"&Apply\""), qPrintable(found.first()));
    }
};
PANTROVA_TEST(TestAccessKeys)
#include "tst_accesskeys.moc"
