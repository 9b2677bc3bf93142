#include "listwindowsfixture.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmSearchListItem.h"
#include "lists/frmShoppingListSelect.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/columncheck.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace listwindows;

namespace {

// List, maker and item names as long as real ones, a date and large counts: what a cut column
// hides first.
void fill() {
    const QString list = QStringLiteral("Thanksgiving Dinner Groceries");
    for (int i = 1; i <= 12; ++i)
        addRow(list, QStringLiteral("Item %1").arg(i), "1 1/2", "Any", "each", "Produce", true, "Weekly",
               "2026-12-24");
    addRow(list, "Condensed Chicken Noodle Soup", "12", "Campbell Soup Company", "10.75 oz (305 g) can",
           "Canned Soups and Broth", true, "Weekly", "2026-12-24", 40000);
    addRow("B", "Chips", "3", "Lays", "bag", "Snacks", false);
}

// Each list window opened as the user opens it; the window and its list.
using columncheck::Opened;
Opened open(const QString& window) {
    if (window == "Current Lists") {
        auto* w = new frmCurrentShoppingList;
        return {w, w->lvCurrentLists};
    }
    if (window == "Available Lists") {
        frmShoppingListSelect::ListMode = 1;
        auto* w = new frmShoppingListSelect;
        return {w, w->lvAvailableLists};
    }
    if (window == "Search Lists") {
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        auto* w = new frmSearchListItem;
        // The results show in the open window, which grows to hold them.
        w->show();
        w->cboSearchItem->setEditText("Condensed Chicken Noodle Soup");
        w->cmdSearch->click();
        return {w, w->lvSearchResults};
    }
    return {};
}

}  // namespace

class TestListWindowColumns : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeEditor(); }

    // Every list window at the size it opens with shows each heading and cell whole, every
    // column inside the list.
    void listsShownWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Current Lists", "Available Lists", "Search Lists"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void listsShownWhole() {
        QFETCH(QString, window);
        TestEnv env;
        fill();
        const QStringList cuts = columncheck::OpenedCuts(open(window), window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        QVERIFY(env.boxes().isEmpty());
    }
};
PANTROVA_TEST(TestListWindowColumns)
#include "tst_listcolumns.moc"
