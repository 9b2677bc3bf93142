// The keyed tree and list from the keyboard, as a window sees them: moving the current row is a
// click on it, Enter and a double click run the default item of the row's popup (or the view's
// double click where the row has none), the Menu key and Shift+F10 a right click on the row.
#include "platform/views/keyedkeys.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum class Press { Down, Enter, DoubleClick, MenuKey, ShiftF10 };

// A window with a view of three rows ("a", "b", "c"), its popup whose default item counts, a
// line edit beside it that a click's handler hands the focus to, and a default button.
struct Window {
    QDialog window;
    QAbstractItemView* view = nullptr;  // what takes the keys
    QWidget* keyed = nullptr;           // the KeyedTree or KeyedList
    QLineEdit* beside = nullptr;
    QPushButton* ok = nullptr;
    QMenu* popup = nullptr;
    QStringList events;
    bool popupForRow = true;  // what prepare answers

    explicit Window(bool tree) {
        auto* layout = new QVBoxLayout(&window);
        popup = new QMenu(&window);
        QAction* display = popup->addAction("Display");
        popup->setDefaultAction(display);
        QObject::connect(display, &QAction::triggered, [this] { events << "default " + selected(); });
        beside = new QLineEdit(&window);
        ok = new QPushButton("&OK", &window);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { events << "OK"; });
        const auto prepare = [this] { return popupForRow; };
        if (tree) {
            auto* t = new KeyedTree(&window);
            for (const char* key : {"a", "b", "c"}) t->Nodes().Add(nullptr, tvwLast, key, key);
            QObject::connect(t, &KeyedTree::NodeClick, [this](TreeNode* n) { click(n->Key()); });
            QObject::connect(t, &KeyedTree::DblClick, [this] { events << "double " + selected(); });
            QObject::connect(t, &KeyedTree::MouseUp, [this, t](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
                TreeNode* n = t->HitTest(p);
                events << QStringLiteral("up %1 %2").arg(b == Qt::RightButton ? "right" : "left", n ? n->Key() : "-");
            });
            KeyedViews::SetPopup(t, popup, prepare);
            t->SetSelectedItem(t->Nodes().Item("a"));
            view = t;
            keyed = t;
        } else {
            auto* l = new KeyedList(&window);
            l->ColumnHeaders().Add("Name", 120);
            for (const char* key : {"a", "b", "c"}) l->ListItems().Add(key, key);
            QObject::connect(l, &KeyedList::ItemClick, [this](ListItem* i) { click(i->Key()); });
            QObject::connect(l, &KeyedList::DblClick, [this] { events << "double " + selected(); });
            QObject::connect(l, &KeyedList::MouseUp, [this, l](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
                ListItem* i = l->HitTest(p);
                events << QStringLiteral("up %1 %2").arg(b == Qt::RightButton ? "right" : "left", i ? i->Key() : "-");
            });
            KeyedViews::SetPopup(l, popup, prepare);
            l->SetSelectedItem(l->ListItems().Item("a"));
            view = l->tree();
            keyed = l;
        }
        layout->addWidget(keyed);
        layout->addWidget(beside);
        layout->addWidget(ok);
    }
    void click(const QString& key) {
        events << "click " + key;
        beside->setFocus();  // as a window shows what it picked beside the view
    }
    QString selected() const {
        if (auto* t = qobject_cast<KeyedTree*>(keyed)) return t->SelectedItem() ? t->SelectedItem()->Key() : "-";
        auto* l = static_cast<KeyedList*>(keyed);
        return l->SelectedItem() ? l->SelectedItem()->Key() : "-";
    }
};

}  // namespace

class TestViewKeys : public QObject {
    Q_OBJECT
private slots:
    void keysAsMouse_data() {
        QTest::addColumn<bool>("tree");
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("popupForRow");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("focusStays");
        for (const bool tree : {true, false}) {
            const QString kind = tree ? "tree, " : "list, ";
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(kind + name)) << tree; };
            row("Down clicks the next row") << int(Press::Down) << true << QStringList{"click b"} << true;
            row("Enter runs the default item") << int(Press::Enter) << true << QStringList{"default a"} << true;
            row("a double click runs the default item") << int(Press::DoubleClick) << true
                                                       << QStringList{"default a"} << false;
            // A row without a popup keeps the view's own double click, from Enter too.
            row("Enter without a popup") << int(Press::Enter) << false << QStringList{"double a"} << true;
            row("a double click without a popup") << int(Press::DoubleClick) << false
                                                  << QStringList{"double a"} << false;
            row("Menu key is a right click on the row") << int(Press::MenuKey) << true << QStringList{"up right a"} << true;
            row("Shift+F10 is a right click on the row") << int(Press::ShiftF10) << true << QStringList{"up right a"} << true;
        }
    }
    void keysAsMouse() {
        QFETCH(bool, tree);
        QFETCH(int, press);
        QFETCH(bool, popupForRow);
        QFETCH(QStringList, expected);
        QFETCH(bool, focusStays);
        Window w(tree);
        w.popupForRow = popupForRow;
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view->setFocus();
        QVERIFY(w.view->hasFocus());
        switch (Press(press)) {
        case Press::Down: QTest::keyClick(w.view, Qt::Key_Down); break;
        case Press::Enter: QTest::keyClick(w.view, Qt::Key_Return); break;
        case Press::MenuKey: QTest::keyClick(w.view, Qt::Key_Menu); break;
        case Press::ShiftF10: QTest::keyClick(w.view, Qt::Key_F10, Qt::ShiftModifier); break;
        case Press::DoubleClick: {
            const QPoint at = w.view->visualRect(w.view->currentIndex()).center();
            QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.view->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        }
        // The clicks that make up a double click are not what the row checks.
        if (Press(press) == Press::DoubleClick)
            w.events.removeIf([](const QString& e) { return e.startsWith("up left") || e.startsWith("click"); });
        // Enter the view acted on goes no further: the default button is not pressed.
        QCOMPARE(w.events, expected);
        if (focusStays) QVERIFY(w.view->hasFocus());
    }

    // Enter on a row the view does nothing with reaches the dialog's default button.
    void enterReachesDefaultButton() {
        Window w(false);
        w.popup->setDefaultAction(nullptr);
        w.window.show();
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view->setFocus();
        QTest::keyClick(w.view, Qt::Key_Return);
        // The view's double click is its own, not the dialog's: Enter goes there only with a popup set.
        QCOMPARE(w.events, QStringList{"double a"});
        KeyedList plain(&w.window);
        plain.ListItems().Add("x", "x");
        plain.SetSelectedItem(plain.ListItems().Item("x"));
        w.window.layout()->addWidget(&plain);
        plain.show();
        plain.setFocus();
        QTest::keyClick(plain.tree(), Qt::Key_Return);
        QCOMPARE(w.events.last(), QStringLiteral("OK"));
    }

    // A node with children opens and closes on Enter, as on a double click.
    void enterOpensNode() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* tree = new KeyedTree(&window);
        layout->addWidget(tree);
        tree->Nodes().Add(nullptr, tvwLast, "top", "Top");
        tree->Nodes().Add("top", tvwChild, "leaf", "Leaf");
        tree->SetSelectedItem(tree->Nodes().Item("top"));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(tree->Nodes().Item("top")->Expanded());
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(!tree->Nodes().Item("top")->Expanded());
    }
};
PANTROVA_TEST(TestViewKeys)
#include "tst_viewkeys.moc"
