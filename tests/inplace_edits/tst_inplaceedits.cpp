// Names typed in place, in every window that edits a label in a list or tree: the edit is opened
// as the user opens it (a right click on the row, the popup's item), the name is typed into the
// editor the view opened, Enter keeps it and Escape drops it; what is stored is read back from
// the database.
#include "browse/frmChangeRecipeCookbook.h"
#include "catalog/frmStoreIsleSetup.h"
#include "meals/frmMealCategories.h"
#include "platform/views/keyedlist.h"
#include "platform/views/keyedtree.h"
#include "tests/support/envreadback.h"
#include "tests/support/keywalk.h"
#include "tests/support/snapshot.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString Shots = testsupport::keptFolder() + QStringLiteral("/pantrova-inplace-edits");

// One window that edits a name in place, as its user drives it.
struct InPlace {
    QString fixture;  // statements separated by "; "
    std::function<QWidget*()> open;
    // Opens the edit as the user does; the view it happens in.
    std::function<QAbstractItemView*(QWidget*)> startEdit;
    // What the user does next for the name to be stored (kept: Enter was pressed).
    std::function<void(QWidget*, bool kept)> store = [](QWidget*, bool) {};
    QString read;  // the stored names, one row each
};

// A right click on the row: the window's popup opens at it.
void rightClick(QAbstractItemView* view, const QModelIndex& index) {
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(index).center());
}

// A right click on the row, then the popup's item, by keys.
bool chooseOnRow(QAbstractItemView* view, const QModelIndex& index, QMenu* popup, QAction* item) {
    rightClick(view, index);
    if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == popup; })) return false;
    return testsupport::chooseFromPopup(item);
}

// The cell of a top-level row.
QModelIndex cellOf(QTreeWidget* view, QTreeWidgetItem* item) {
    return item ? view->model()->index(view->indexOfTopLevelItem(item), 0) : QModelIndex();
}
QModelIndex rowOf(KeyedList* list, const QString& text) { return cellOf(list->tree(), list->FindItem(text)); }

const QString MealFixture = QStringLiteral(
    "INSERT INTO MealCategory (Category) VALUES ('Breakfast'), ('Dinner'); "
    "INSERT INTO Meal (Name, Category) VALUES ('Roast', 'Dinner')");

InPlace driver(const QString& window) {
    if (window == "meal category") {
        // Setup Categories: Rename Category on a saved category, which asks first.
        return InPlace{
            .fixture = MealFixture,
            .open = [] { return new frmMealCategories; },
            .startEdit =
                [](QWidget* w) -> QAbstractItemView* {
                auto* f = static_cast<frmMealCategories*>(w);
                MessageBoxService::scriptAnswers({vbYes});
                if (!chooseOnRow(f->lvCategories->tree(), rowOf(f->lvCategories, "Dinner"), f->mnuPopup,
                                 f->mnuRenameCategory))
                    return nullptr;
                return f->lvCategories->tree();
            },
            .read = "SELECT 'category ' || Category FROM MealCategory UNION ALL "
                    "SELECT 'meal ' || Name || ' ' || Category FROM Meal ORDER BY 1",
        };
    }
    if (window == "new meal category") {
        // A category added and not saved yet, renamed in place, then saved.
        return InPlace{
            .fixture = MealFixture,
            .open =
                [] {
                    auto* f = new frmMealCategories;
                    f->txtCategory->setText("Picnic");
                    f->cmdAdd->click();
                    return f;
                },
            .startEdit =
                [](QWidget* w) -> QAbstractItemView* {
                auto* f = static_cast<frmMealCategories*>(w);
                if (!chooseOnRow(f->lvCategories->tree(), rowOf(f->lvCategories, "Picnic"), f->mnuPopup,
                                 f->mnuRenameCategory))
                    return nullptr;
                return f->lvCategories->tree();
            },
            .store = [](QWidget* w, bool) { static_cast<frmMealCategories*>(w)->cmdSave->click(); },
            .read = "SELECT Category FROM MealCategory ORDER BY 1",
        };
    }
    if (window == "cookbook") {
        // Change Recipe Cookbook: Add New Cookbook names its new node in place.
        return InPlace{
            .fixture = "INSERT INTO Cookbook (Name, Specialty) VALUES ('Desserts', 'None')",
            .open = [] { return new frmChangeRecipeCookbook; },
            .startEdit =
                [](QWidget* w) -> QAbstractItemView* {
                auto* f = static_cast<frmChangeRecipeCookbook*>(w);
                KeyedTree* tree = f->tvCookbooks;
                if (!chooseOnRow(tree, tree->model()->index(0, 0), f->mnuPopupCookbooks, f->mnuAddNewCookbook))
                    return nullptr;
                return tree;
            },
            .read = "SELECT Name || '|' || Specialty FROM Cookbook ORDER BY Name",
        };
    }
    // The aisle map: Add Store Isle names the new aisle in place; a category placed on it and
    // Apply store it.
    return InPlace{
        .fixture = "INSERT INTO Store (Name, isles) VALUES ('Depot', 9); "
                   "INSERT INTO ItemCategory (ID, Name) VALUES (1, 'Dairy'), (2, 'Snacks'); "
                   "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Depot', 'Dairy', '7', 3)",
        .open =
            [] {
                auto* f = new frmStoreIsleSetup;
                f->Load("Depot");
                return f;
            },
        .startEdit =
            [](QWidget* w) -> QAbstractItemView* {
            auto* f = static_cast<frmStoreIsleSetup*>(w);
            if (!chooseOnRow(f->tvIsleMap, cellOf(f->tvIsleMap, f->tvIsleMap->Nodes().Item("7")), f->mnuEditPopup, f->mnuAddStoreIsle))
                return nullptr;
            return f->tvIsleMap;
        },
        .store =
            [](QWidget* w, bool kept) {
                auto* f = static_cast<frmStoreIsleSetup*>(w);
                if (kept) {
                    // Snacks onto the new aisle, which is still the selected node.
                    QTreeWidget* list = f->lvCategories->tree();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualRect(rowOf(f->lvCategories, "Snacks")).center());
                    QTest::keyClick(list, Qt::Key_Menu);
                    QVERIFY(testsupport::chooseFromPopup(f->mnuAddToSelectedIsle));
                }
                f->cmdApply->click();
            },
        .read = "SELECT Isle || '|' || ItemCategory FROM IsleMap WHERE Store = 'Depot' ORDER BY 1",
    };
}

QStringList boxTexts(const TestEnv& env) {
    QStringList out;
    for (const auto& box : env.boxes()) out << box.text;
    return out;
}

}  // namespace

class TestInPlaceEdits : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MessageBoxService::clearResponder(); }

    void typedNameIsStored_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("boxes");  // shown once the edit ended
        const int enter = Qt::Key_Return;
        const int escape = Qt::Key_Escape;
        const QStringList dinner{"category Breakfast", "category Dinner", "meal Roast Dinner"};
        QTest::newRow("meal category, Enter")
            << "meal category" << enter << "Supper"
            << QStringList{"category Breakfast", "category Supper", "meal Roast Supper"} << QStringList{};
        QTest::newRow("meal category, blanks around, Enter")
            << "meal category" << enter << "  Supper "
            << QStringList{"category Breakfast", "category Supper", "meal Roast Supper"} << QStringList{};
        QTest::newRow("meal category, Escape") << "meal category" << escape << "Supper" << dinner << QStringList{};
        QTest::newRow("meal category, a taken name") << "meal category" << enter << "breakfast" << dinner
                                                     << QStringList{"The Category, breakfast, already exists."};
        QTest::newRow("meal category, emptied") << "meal category" << enter << "" << dinner
                                                << QStringList{"A Category must have a name."};
        QTest::newRow("new meal category, Enter")
            << "new meal category" << enter << "Outing" << QStringList{"Breakfast", "Dinner", "Outing"} << QStringList{};
        QTest::newRow("new meal category, Escape")
            << "new meal category" << escape << "Outing" << QStringList{"Breakfast", "Dinner", "Picnic"} << QStringList{};
        QTest::newRow("cookbook, Enter") << "cookbook" << enter << "Soups" << QStringList{"Desserts|None", "General|None", "Soups|None"}
                                         << QStringList{};
        QTest::newRow("cookbook, Escape") << "cookbook" << escape << "Soups" << QStringList{"Desserts|None", "General|None"}
                                          << QStringList{};
        QTest::newRow("cookbook, a taken name") << "cookbook" << enter << "desserts" << QStringList{"Desserts|None", "General|None"}
                                                << QStringList{"That Cookbook already exists. Please re-enter."};
        QTest::newRow("aisle, Enter") << "aisle" << enter << "Deli" << QStringList{"7|Dairy", "Deli|Snacks"}
                                      << QStringList{};
        QTest::newRow("aisle, Escape") << "aisle" << escape << "Deli" << QStringList{"7|Dairy"} << QStringList{};
    }
    void typedNameIsStored() {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, boxes);
        TestEnv env;
        const InPlace d = driver(window);
        for (const QString& statement : d.fixture.split("; ")) env.exec(statement);
        std::unique_ptr<QWidget> w(d.open());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));

        QAbstractItemView* view = d.startEdit(w.get());
        QVERIFY(view);
        // The editor the view opened over the row has the focus: what the user types goes there.
        QPointer<QLineEdit> box;
        QTRY_VERIFY((box = qobject_cast<QLineEdit*>(QApplication::focusWidget())));
        QVERIFY(view->viewport()->isAncestorOf(box));
        QVERIFY(view->viewport()->rect().contains(box->geometry().center()));
        QVERIFY(view->visualRect(view->currentIndex()).contains(box->geometry().center()));
        testsupport::snapshot(w.get(), Shots, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        env.clearBoxes();
        // It opens with the whole name selected: Backspace empties it, as the user's first key would replace it.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key(key));
        QTRY_VERIFY(!box || !box->isVisible());
        QVERIFY(w->isVisible());  // Escape went to the editor, not to the window
        QCOMPARE(boxTexts(env), boxes);

        d.store(w.get(), key == Qt::Key_Return);
        QCOMPARE(testsupport::rows(env, d.read), stored);
    }
};

PANTROVA_TEST(TestInPlaceEdits)
#include "tst_inplaceedits.moc"
