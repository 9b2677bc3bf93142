/*
 * Drives the synch dialog with a handheld database written by the tests themselves. The ShopList
 * table supplies the list names, while the items come from List.pdb in the add-on folder, are read
 * through the handle in modListDatabase and end up as rows of lvLists. Marks, costs and dates are
 * then edited in the view alone, but removing an item deletes its record in the file. The add-on
 * folder, the open handle and the dialog's three picker functions are shared by all tests, so they
 * are reset around each one. The table and file are seeded before the dialog is constructed.
 */
#include "exchange/frmShoppingListSynch.h"
#include "exchange/modListDatabase.h"
#include "platform/system/handheld.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "tests/support/envreadback.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace Handheld;

namespace {

// Kept a plain aggregate so that tests can write records as brace lists; the field order is
// therefore part of every such list.
struct Item {
    QString list, item, category;
    // For example, 25000 is shown as 2.5.
    qint64 cost;  // 1/10,000
    // An invalid date, QDate(), stands for an item not yet bought.
    QDate bought;
};

// List.pdb in the add-on folder with the items; their unique IDs in order.
QList<quint32> handheldFile(const QList<Item>& items) {
    // Needed because init() removes the folder before each test.
    QDir().mkpath(AddOnFolder());
    PdbFile file = EmptyDatabase("List");
    QList<quint32> ids;
    int n = 1;
    for (const Item& i : items) {
        PalmListRecord r;
        r.RecordID = n++;
        r.ListName = i.list;
        r.ListItem = i.item;
        r.ListItemCategory = i.category;
        r.ListItemManufacturer = "Any";
        r.ItemCost = i.cost;
        // A valid date sets the purchased mark together with the date, so the two cannot disagree.
        // Noon is used so that a shift to local time of less than twelve hours leaves the calendar
        // day unchanged.
        if (i.bought.isValid()) {
            r.ListItemPurchased = 1;
            r.ItemPurchaseDate = QDateTime(i.bought, QTime(12, 0), Qt::UTC);
        }
        // The ID given by append() is kept, not the running RecordID: it is what the dialog stores
        // in a row's Tag.
        ids << file.append(EncodeListRecord(r));
    }
    file.save(AddOnFolder() + "/List.pdb", nullptr);
    return ids;
}

// Loads the file afresh from disk, so it shows what the dialog really wrote. Records flagged as
// deleted may still be in the file and are skipped.
QList<quint32> storedIds() {
    PdbFile file;
    file.load(AddOnFolder() + "/List.pdb", nullptr);
    QList<quint32> ids;
    for (const PdbRecord& r : file.records)
        if (!r.deleted()) ids << r.uniqueId;
    return ids;
}

// Joins each row into "list|item|category|cost|date|icon". The icon key comes last and is what
// tells bought from open, as in "Weekly|Eggs|Dairy|0|None|NotPurchased".
QStringList shown(frmShoppingListSynch& w) {
    QStringList rows;
    for (int i = 1; i <= w.lvLists->ListItems().Count(); ++i) {
        ListItem* r = w.lvLists->ListItems().Item(i);
        rows << QStringList{r->Text(), r->SubItems(1), r->SubItems(2), r->SubItems(3), r->SubItems(4),
                            r->SmallIcon().toString()}
                    .join("|");
    }
    return rows;
}

// "Party" and "party" differ only in case, to show that they become one entry, and "Other" is not
// marked as synchronised, so it must not be offered.
void synchronised(TestEnv& env) {
    env.exec("INSERT INTO ShopList (Name, ItemName, PalmSynch) VALUES ('Weekly', 'Milk', 1), ('Weekly', 'Eggs', 1), "
             "('Party', 'Crisps', 1), ('party', 'Dip', 1), ('Other', 'Tea', 0)");
    SettingsStore::setValue("Settings", "InstallDir", env.folder());
}

// The "Party" record stands between the two of "Weekly", so the rows shown for "Weekly" belong to
// the first and third ID, not to neighbouring ones.
const QList<Item> kWeek = {{"Weekly", "Milk", "Dairy", 25000, QDate(2026, 12, 1)},
                           {"Party", "Crisps", "Snacks", 10000, QDate(2026, 12, 2)},
                           {"Weekly", "Eggs", "Dairy", 0, QDate()}};

// Sets the name as text instead of choosing an entry, so it works whether or not the combo box
// offers that name.
void synch(frmShoppingListSynch& w, const QString& list) {
    w.cboShoppingLists->setEditText(list);
    QVERIFY(w.cmdSynch->isEnabled());
    QTest::mouseClick(w.cmdSynch, Qt::LeftButton);
}

}  // namespace

// The pickers are reached through functions that return references, so a test can put its own
// answer in place of a dialog. The members below hold the originals meanwhile.
class TestShoppingListSynch : public QObject {
    Q_OBJECT
    std::function<QString(int)> m_store;
    // Receives the cost as the row shows it and returns the text entered.
    std::function<QString(const QString&)> m_cost;
    // Receives the first and last day of the range and returns the day picked.
    std::function<QDate(const QDate&, const QDate&)> m_date;
private slots:
    // Removing the folder first means that a test finds a List.pdb only if it writes one itself.
    void init() {
        QDir(AddOnFolder()).removeRecursively();
        m_store = frmShoppingListSynch::StorePicker();
        m_cost = frmShoppingListSynch::CostPicker();
        m_date = frmShoppingListSynch::DatePicker();
    }
    // The pickers have to be put back because some replacements capture local variables of a test
    // by reference, which are gone once it returns. The database is closed before its folder is
    // removed, so that no handle stays open on a deleted file.
    void cleanup() {
        frmShoppingListSynch::StorePicker() = m_store;
        frmShoppingListSynch::CostPicker() = m_cost;
        frmShoppingListSynch::DatePicker() = m_date;
        modListDatabase::CloseListDatabase();
        QDir(AddOnFolder()).removeRecursively();
    }

    // The message comes from constructing the dialog, before any click. The dialog stays usable
    // afterwards.
    void nothingSynchronised() {
        TestEnv env;
        frmShoppingListSynch w;
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Noting to do"});
        QCOMPARE(env.boxes()[0].text, QString("There are no Lists that have been synchronized with a Palm Database."));
        // The mask keeps the icon bits of the style and drops the button bits.
        QCOMPARE(env.boxes()[0].style & 0x70, int(vbInformation));
        QCOMPARE(w.windowTitle(), QString("Synch Shopping List"));
        QCOMPARE(w.cboShoppingLists->count(), 0);
        QCOMPARE(w.cboShoppingLists->currentText(), QString("<Enter or Select>"));
        // The placeholder text does not count as a list name.
        QVERIFY(!w.cmdSynch->isEnabled());
        QCOMPARE(w.StatusText(), QString("Store: None Selected"));
        QCOMPARE(w.lvLists->ColumnHeaders().Count(), 5);
        QCOMPARE(w.lvLists->ColumnHeaders().Item(1)->Icon().toString(), QString("Dsc"));
        // A typed name can still be tried.
        w.cboShoppingLists->setEditText("Weekly");
        QVERIFY(w.cmdSynch->isEnabled());
        // Blanks alone do not count as a name either.
        w.cboShoppingLists->setEditText("   ");
        QVERIFY(!w.cmdSynch->isEnabled());
    }

    // Four synchronised rows give two entries, since names are compared without regard to case.
    void listsOncePerName() {
        TestEnv env;
        synchronised(env);
        frmShoppingListSynch w;
        QVERIFY(env.boxes().isEmpty());
        QStringList names;
        for (int i = 0; i < w.cboShoppingLists->count(); ++i) names << w.cboShoppingLists->itemText(i);
        QCOMPARE(names.size(), 2);
        // Lowered because the test leaves open which of the two spellings is kept.
        QCOMPARE(names[0].toLower(), QString("party"));
        QCOMPARE(names[1], QString("Weekly"));
        // Typed text completes from the list (COMBO_COMPLETE is on by default).
        w.cboShoppingLists->setFocus();
        // Removes the placeholder, which the typed letters would otherwise join.
        w.cboShoppingLists->lineEdit()->clear();
        QTest::keyClicks(w.cboShoppingLists->lineEdit(), "We");
        QCOMPARE(w.cboShoppingLists->currentText(), QString("Weekly"));
        QVERIFY(w.cmdSynch->isEnabled());
    }

    // Milk on "Weekly" is not bought. The bought Crisps belong to "Party" and must not make
    // "Weekly" count as updated.
    void noSynchedItems() {
        TestEnv env;
        synchronised(env);
        handheldFile({{"Weekly", "Milk", "Dairy", 0, QDate()}, {"Party", "Crisps", "Snacks", 0, QDate(2026, 12, 2)}});
        frmShoppingListSynch w;
        synch(w, "Weekly");
        QCOMPARE(testsupport::boxTitles(env), QStringList{"No Synched Items"});
        QCOMPARE(env.boxes()[0].text,
                 QString("There are no Items on the Weekly that have been updated from your Palm. Please place the Unit "
                         "in the Cradle and perform a Hot Synch or select the 'Quick Synch button to mark all items as "
                         "having been purchased."));
        QCOMPARE(w.cboShoppingLists->currentText(), QString("<Enter or Select>"));
        QVERIFY(!w.cmdSynch->isEnabled());
        QVERIFY(!w.lvLists->isEnabled());
        // The early end also closes the database.
        QCOMPARE(modListDatabase::ListDbHandle, 0);
    }

    // Bought and open rows with their icons, dates and record IDs; a second "&Synch" shows the list afresh.
    void boughtAndOpenRows() {
        TestEnv env;
        synchronised(env);
        const QList<quint32> ids = handheldFile(kWeek);
        frmShoppingListSynch w;
        synch(w, "Weekly");
        QVERIFY(env.boxes().isEmpty());
        // The cost is 25000 / 10,000 = 2.5, and an item without a date shows "None". The "Party"
        // record is left out.
        const QStringList expected{"Weekly|Milk|Dairy|2.5|12/1/2026|Purchased", "Weekly|Eggs|Dairy|0|None|NotPurchased"};
        QCOMPARE(shown(w), expected);
        QCOMPARE(w.lvLists->ListItems().Item(1)->Tag(), QString::number(ids[0]));
        // The second row carries the third ID, because the second belongs to "Party".
        QCOMPARE(w.lvLists->ListItems().Item(2)->Tag(), QString::number(ids[2]));
        QVERIFY(w.lvLists->isEnabled());
        // The database stays open while the rows are shown and is closed by the OK button below.
        QVERIFY(modListDatabase::ListDbHandle != 0);
        // The same rows again, not twice as many: the view is cleared before it is refilled.
        synch(w, "Weekly");
        QCOMPARE(shown(w), expected);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(modListDatabase::ListDbHandle, 0);
    }

    // A failed open shows only its own message; no scan runs on the dead handle.
    void failedOpenEnds() {
        // handheldFile() is not called here, so the folder removed by init() is still absent and
        // the open fails.
        TestEnv env;
        synchronised(env);
        frmShoppingListSynch w;
        synch(w, "Weekly");
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Error"});
        QCOMPARE(env.boxes()[0].text, QString("Could not locate Palm Add-on directory"));
        QCOMPARE(w.lvLists->ListItems().Count(), 0);
    }

    void popupMarks() {
        TestEnv env;
        synchronised(env);
        handheldFile(kWeek);
        frmShoppingListSynch w;
        synch(w, "Weekly");
        w.lvLists->SetSelectedItem(w.lvLists->ListItems().Item(1));
        QCOMPARE(w.mnuPopup->defaultAction(), w.mnuTogglePurchased);
        w.mnuMarkAllPurchased->trigger();
        QVERIFY(w.AllMarked);
        // Searches for the "Not" form with its separator, since "Purchased" is also part of
        // "NotPurchased".
        QCOMPARE(shown(w).join(",").count("|NotPurchased"), 0);
        // Opening the popup is what brings its entries up to date, so it is shown and hidden again
        // before the enabled state is read.
        w.ShowPopup(QPoint(10, 10));
        w.mnuPopup->hide();
        QVERIFY(!w.mnuMarkAllPurchased->isEnabled());
        // Setting a single row back to open ends the "all marked" state, which makes the mark-all
        // entry available again.
        w.mnuTogglePurchased->trigger();
        QVERIFY(!w.AllMarked);
        QCOMPARE(w.lvLists->ListItems().Item(1)->SmallIcon().toString(), QString("NotPurchased"));
        w.ShowPopup(QPoint(10, 10));
        w.mnuPopup->hide();
        QVERIFY(w.mnuMarkAllPurchased->isEnabled());
        w.mnuTogglePurchased->trigger();
        QCOMPARE(w.lvLists->ListItems().Item(1)->SmallIcon().toString(), QString("Purchased"));
    }

    // Edits live in the view: a cost that is no number is refused, a date is shown as mm/dd/yy.
    void viewEdits() {
        TestEnv env;
        synchronised(env);
        handheldFile(kWeek);
        frmShoppingListSynch w;
        synch(w, "Weekly");
        // Eggs, the open row with cost 0 and no date.
        w.lvLists->SetSelectedItem(w.lvLists->ListItems().Item(2));
        QString asked;
        w.CostPicker() = [&](const QString& old) {
            asked = old;
            return QString("abc");
        };
        w.mnuEnterItemCost->trigger();
        QCOMPARE(asked, QString("0"));
        // "abc" is no number, so the cell keeps its old value.
        QCOMPARE(w.lvLists->ListItems().Item(2)->SubItems(3), QString("0"));
        w.CostPicker() = [](const QString&) { return QString("3.25"); };
        w.mnuEnterItemCost->trigger();
        QCOMPARE(w.lvLists->ListItems().Item(2)->SubItems(3), QString("3.25"));
        QDate from, to;
        w.DatePicker() = [&](const QDate& a, const QDate& b) {
            from = a;
            to = b;
            return QDate(2026, 3, 5);
        };
        w.mnuEditItemPurchaseDate->trigger();
        QCOMPARE(to, QDate::currentDate());
        // The range offered is the last 30 days, ending today.
        QCOMPARE(from, QDate::currentDate().addDays(-30));
        // An edited date has two digits for month, day and year, unlike a loaded one such as
        // 12/1/2026.
        QCOMPARE(w.lvLists->ListItems().Item(2)->SubItems(4), QString("03/05/26"));
        int mode = 0;
        w.StorePicker() = [&](int m) {
            mode = m;
            return QString("  Market ");
        };
        w.mnuEnterStore->trigger();
        QCOMPARE(mode, 5);
        // The blanks around the answer are trimmed.
        QCOMPARE(w.StatusText(), QString("Store: Market"));
        // An empty answer leaves the store as it was.
        w.StorePicker() = [](int) { return QString(); };
        w.mnuEnterStore->trigger();
        QCOMPARE(w.StatusText(), QString("Store: Market"));
        // Nothing was written to the handheld's file.
        QCOMPARE(storedIds().size(), 3);
    }

    // "&Remove Item" deletes the row's own record, found by its ID, even among equal items.
    void removeById() {
        // The two Milk records differ only in cost and date, so a search by list and item name
        // would hit the first. The second row is the one selected.
        TestEnv env;
        synchronised(env);
        const QList<quint32> ids = handheldFile({{"Weekly", "Milk", "Dairy", 25000, QDate(2026, 12, 1)},
                                                 {"Weekly", "Milk", "Dairy", 30000, QDate(2026, 12, 2)},
                                                 {"Party", "Crisps", "Snacks", 0, QDate()}});
        frmShoppingListSynch w;
        synch(w, "Weekly");
        w.lvLists->SetSelectedItem(w.lvLists->ListItems().Item(2));
        env.answer({vbNo});
        w.mnuRemoveItem->trigger();
        // Answering No leaves all three records in the file.
        QCOMPARE(storedIds(), ids);
        env.clearBoxes();
        env.answer({vbYes});
        w.mnuRemoveItem->trigger();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Continue"});
        QCOMPARE(env.boxes()[0].text, QString("This will permanently remove Milk from the Palm database. Do you want to "
                                              "continue?"));
        QCOMPARE(storedIds(), (QList<quint32>{ids[0], ids[2]}));
        QCOMPARE(shown(w), QStringList{"Weekly|Milk|Dairy|2.5|12/1/2026|Purchased"});

        // A record deleted meanwhile: the scan reaches the end and nothing is shown.
        auto* db = modListDatabase::PalmDb();
        // Uses the handle the dialog itself has open, so the record goes while its row is still in
        // the view.
        const qint32 h = modListDatabase::ListDbHandle;
        db->PDBMoveFirst(h);
        QVERIFY(db->PDBDeleteRecord(h, 2));
        w.lvLists->SetSelectedItem(w.lvLists->ListItems().Item(1));
        env.clearBoxes();
        env.answer({vbYes});
        w.mnuRemoveItem->trigger();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Continue"});
        // No record was found for the row, so the row stays, and the only box is the question
        // itself.
        QCOMPARE(w.lvLists->ListItems().Count(), 1);
    }

    // Two expected titles mean that the question is followed by the "added soon" message. No ends
    // the quick synch, but for the update it is a choice of how to proceed, so only Cancel ends
    // that one.
    void comingSoon_data() {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quick synch, yes") << true << int(vbYes) << QStringList{"Quick Synch", "Coming Soon"};
        QTest::newRow("quick synch, no") << true << int(vbNo) << QStringList{"Quick Synch"};
        QTest::newRow("update list, no") << false << int(vbNo) << QStringList{"Continue", "Coming Soon"};
        QTest::newRow("update list, cancel") << false << int(vbCancel) << QStringList{"Continue"};
    }
    void comingSoon() {
        QFETCH(bool, quick);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        TestEnv env;
        synchronised(env);
        frmShoppingListSynch w;
        // The name alone is enough here: no handheld file is written and no list is opened.
        w.cboShoppingLists->setEditText("Weekly");
        env.answer({answer});
        QTest::mouseClick(quick ? w.cmdQuickSynch : w.cmdUpdateList, Qt::LeftButton);
        QCOMPARE(testsupport::boxTitles(env), expected);
        if (expected.size() == 2) QCOMPARE(env.boxes()[1].text, QString("This feature will be added soon!"));
        if (!quick)
            QCOMPARE(env.boxes()[0].text,
                     QString("This will update the Shopping List Weekly with the items that have been marked as "
                             "purchased.\r\n\r\n If items on this list have not been marked as purchased would you list "
                             "like to leave them in the Palm databse for future use?\r\n\r\n • Click 'Yes' to leave them "
                             "in the Database.\r\n • Click 'No' to remove them during the update.\r\n • Click 'Cancel' "
                             "to exit this option."));
        // The mask keeps the button bits: Yes/No for the quick synch, Yes/No/Cancel for the
        // update.
        QCOMPARE(env.boxes()[0].style & 0x0f, quick ? int(vbYesNo) : int(vbYesNoCancel));
    }

    void screenshot() {
        TestEnv env;
        synchronised(env);
        // Two bought and two open items, so that both icons appear in the picture.
        handheldFile({{"Weekly", "Milk", "Dairy", 25000, QDate(2026, 12, 1)},
                      {"Weekly", "Bread", "Bakery", 18900, QDate(2026, 12, 1)},
                      {"Weekly", "Eggs", "Dairy", 0, QDate()},
                      {"Weekly", "Apples", "Fruit", 0, QDate()}});
        frmShoppingListSynch w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        synch(w, "Weekly");
        w.lvLists->SetSelectedItem(w.lvLists->ListItems().Item(3));
        const QPoint at = w.lvLists->viewport()->mapToGlobal(QPoint(120, 50));
        w.ShowPopup(at);
        QVERIFY(QTest::qWaitForWindowExposed(w.mnuPopup));
        // The popup is a window of its own: painted onto the dialog's picture where it stands.
        QPixmap picture = w.grab();
        QPainter p(&picture);
        // The popup's position is in screen coordinates and has to be mapped into the dialog's own
        // before drawing.
        p.drawPixmap(w.mapFromGlobal(w.mnuPopup->pos()), w.mnuPopup->grab());
        // Painting must be finished before the picture is saved.
        p.end();
        picture.save(testsupport::keptFolder() + "/frmShoppingListSynch.png");
        w.mnuPopup->hide();
    }
};
PANTROVA_TEST(TestShoppingListSynch)
#include "tst_shoppinglistsynch.moc"
