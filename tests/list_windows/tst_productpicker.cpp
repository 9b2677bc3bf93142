/*
 * Runs the product picker as the modal window it is and checks ticking, the answer text, Find,
 * sorting and the entry of a new product. GetNewItem does not return until the picker closes, so
 * each test first hands whenModal a callback that works the widgets and then closes the picker.
 * Values copied out by the callback are compared after GetNewItem returns. A callback that left
 * the picker open would hang the test.
 */
#include "listwindowsfixture.h"
#include "catalog/frmProductNew.h"
#include "lists/frmShoppingListUpdateAdd.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// Setting the check state as item data lets the list react to the change, which the unticking of
// the previous row depends on.
void tick(ListItem* row) { row->setData(0, Qt::CheckStateRole, Qt::Checked); }

// ListItems counts from 1, and the names come in the order the list currently shows, so callers
// can check sorting with it.
QStringList names(const KeyedList* list) {
    QStringList all;
    for (int i = 1; i <= list->ListItems().Count(); ++i) all << list->ListItems().Item(i)->Text();
    return all;
}

// The rows are inserted out of name order and "apples" is in lower case, so a sorted list that
// ignores case differs from both insertion order and plain character order. The ID 5000000001 does
// not fit in 32 bits, so a shortened ID would show in the answer.
void products(TestEnv& env) {
    env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Cost) VALUES "
             "(5000000001, 'Acme', 'Oats', 'box', 1.5), (2, 'Bolt', 'Cocoa', 'tin', 4), (3, 'Any', 'apples', 'lb', 0.99)");
}

}  // namespace

// The product picker: one tick, the answer text, Find, sorting, a new product entered first.
class TestProductPicker : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }

    // Ticking a second row unticks the first; Add answers the ticked row as the list shows it.
    void oneTickAndTheAnswer() {
        TestEnv env;
        products(env);
        QStringList shown;
        bool addAtStart = true;
        QStringList ticked;
        // Capturing by reference is sound here, as the callback runs while GetNewItem is still on
        // this method's stack.
        whenModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Add Item"));
            shown = names(w->lvProducts);
            addAtStart = w->cmdAddItem->isEnabled();
            tick(w->lvProducts->ListItems().Item(2));
            // Rows 2 and 3 are Cocoa and Oats. The second tick must clear the first, which leaves
            // Oats as the only one ticked.
            tick(w->lvProducts->ListItems().Item(3));
            for (int i = 1; i <= 3; ++i)
                if (w->lvProducts->ListItems().Item(i)->Checked()) ticked << w->lvProducts->ListItems().Item(i)->Text();
            // The selection follows the tick, though no row was clicked.
            QCOMPARE(w->lvProducts->SelectedItem()->Text(), QStringLiteral("Oats"));
            // A width of zero keeps the fifth column in the list but out of the user's sight.
            QCOMPARE(w->lvProducts->ColumnHeaders().Item(5)->Width(), 0);
            w->cmdAddItem->click();
        });
        const QString answer = frmShoppingListUpdateAdd::GetNewItem();
        QCOMPARE(shown, (QStringList{"apples", "Cocoa", "Oats"}));
        QVERIFY(!addAtStart);
        QCOMPARE(ticked, QStringList{"Oats"});
        // Five fields joined by "::": name, manufacturer, size, cost as currency text (1.5 becomes
        // $1.50) and the full ID.
        QCOMPARE(answer, QStringLiteral("Oats::Acme::box::$1.50::5000000001"));
        QTRY_VERIFY(!frmShoppingListUpdateAdd::OpenInstance());
    }

    // Every way out but Add with a tick answers nothing.
    void emptyAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
        // A tick alone must not count as an answer; only Add turns it into one.
        QTest::newRow("ticked, then close box") << "tickClose";
    }
    void emptyAnswers() {
        QFETCH(QString, how);
        TestEnv env;
        products(env);
        whenModal([how](QWidget* modal) {
            auto* w = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            if (how == "cancel") {
                w->cmdCancel->click();
            } else if (how == "escape") {
                QTest::keyClick(w, Qt::Key_Escape);
            } else {
                if (how == "tickClose") tick(w->lvProducts->ListItems().Item(1));
                w->close();
            }
        });
        // QCOMPARE treats a null and an empty QString as equal, so either passes.
        QCOMPARE(frmShoppingListUpdateAdd::GetNewItem(), QString());
    }

    // Find: the first row whose name begins with the keyword, letter case ignored.
    void find_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("found");  // "" when not found
        QTest::newRow("two letters") << "CO" << true << "Cocoa";
        QTest::newRow("lower case") << "oa" << true << "Oats";
        // "coa" occurs within "Cocoa" but not at its start, so the search runs and reports a miss.
        QTest::newRow("only inside a name") << "coa" << true << "";
        QTest::newRow("prompt") << "<Enter Keyword>" << false << "";
        QTest::newRow("blanks") << "   " << false << "";
    }
    void find() {
        QFETCH(QString, keyword);
        QFETCH(bool, enabled);
        QFETCH(QString, found);
        TestEnv env;
        products(env);
        bool findEnabled = false;
        QString selected;
        whenModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            w->txtKeyword->setText(keyword);
            findEnabled = w->cmdFind->isEnabled();
            // Return in the keyword box has to act like Find. For the prompt and the blanks, where
            // Find is disabled, it must do nothing.
            QTest::keyClick(w->txtKeyword, Qt::Key_Return);
            // SelectedItem is null when nothing matched, and selected then stays empty. This also
            // requires that the picker opens with no row selected.
            if (w->lvProducts->SelectedItem()) selected = w->lvProducts->SelectedItem()->Text();
            w->cmdCancel->click();
        });
        frmShoppingListUpdateAdd::GetNewItem();
        QCOMPARE(findEnabled, enabled);
        QCOMPARE(selected, found);
        // A miss is reported only when a search could run: "coa" gives one box, while blanks give
        // none although nothing is found either.
        const bool notFound = enabled && found.isEmpty();
        QCOMPARE(env.boxes().size(), notFound ? 1 : 0);
        if (notFound) {
            QCOMPARE(env.boxes()[0].text, keyword + " was not found.");
            QCOMPARE(env.boxes()[0].title, QStringLiteral("Not found"));
        }
    }

    // Each header click flips the order; costs sort as their text.
    void sorting() {
        TestEnv env;
        products(env);
        QStringList afterFirst, afterSecond;
        QString icon;
        whenModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            QCOMPARE(w->lvProducts->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
            // ColumnClick counts columns from 0 and ColumnHeaders from 1, so 3 here and Item(4)
            // below are both the cost column.
            Q_EMIT w->lvProducts->ColumnClick(3);
            afterFirst = names(w->lvProducts);
            icon = w->lvProducts->ColumnHeaders().Item(4)->Icon().toString();
            // The direction is shared by the columns, not kept for each: the list opens ascending,
            // the cost click makes it descending, and this click on the name column makes it
            // ascending again.
            Q_EMIT w->lvProducts->ColumnClick(0);
            afterSecond = names(w->lvProducts);
            w->cmdCancel->click();
        });
        frmShoppingListUpdateAdd::GetNewItem();
        QCOMPARE(afterFirst, (QStringList{"Cocoa", "Oats", "apples"}));  // "$4.00", "$1.50", "$0.99"
        QCOMPARE(icon, QStringLiteral("Dsc"));
        QCOMPARE(afterSecond, (QStringList{"apples", "Cocoa", "Oats"}));
    }

    // New: the product entered meanwhile is listed once, with every other product.
    void newProductListed() {
        TestEnv env;
        products(env);
        QStringList after;
        bool hiddenMeanwhile = false;
        whenModal([&](QWidget* modal) {
            auto* w = qobject_cast<frmShoppingListUpdateAdd*>(modal);
            // The inner callback must be set before the click on New, because that click does not
            // return until the entry window is closed.
            whenModal([&env, &hiddenMeanwhile, w](QWidget* entry) {
                QVERIFY(qobject_cast<frmProductNew*>(entry));
                hiddenMeanwhile = !w->isVisible();
                // The row is written straight to the table in place of filling in the entry
                // window, so the picker can learn of Bran only by reading the products again.
                env.exec("INSERT INTO Product (Manufacturer, Name, Size, Cost) VALUES ('Acme', 'Bran', 'box', 2)");
                entry->close();
            });
            w->cmdNewItem->click();
            // Read as soon as the click returns, so the list must already be refreshed by then,
            // with Bran in its sorted place.
            after = names(w->lvProducts);
            QVERIFY(w->isVisible());
            w->cmdCancel->click();
        });
        frmShoppingListUpdateAdd::GetNewItem();
        QVERIFY(hiddenMeanwhile);
        QCOMPARE(after, (QStringList{"apples", "Bran", "Cocoa", "Oats"}));
    }

    void picture() {
        TestEnv env;
        products(env);
        whenModal([](QWidget* modal) {
            snapshot(modal, "frmShoppingListUpdateAdd");
            // Without this the picker would stay open and GetNewItem would not return.
            qobject_cast<frmShoppingListUpdateAdd*>(modal)->cmdCancel->click();
        });
        frmShoppingListUpdateAdd::GetNewItem();
    }
};
PANTROVA_TEST(TestProductPicker)
#include "tst_productpicker.moc"
