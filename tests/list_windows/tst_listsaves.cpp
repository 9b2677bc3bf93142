// Saves and picks of the list windows while the lists change under them: in another window of
// this program, or in another program on the same database file.
#include "listwindowsfixture.h"
#include "lists/clsShopList.h"
#include "lists/frmCurrentShoppingList.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListSelect.h"
#include "spending/frmShoppingListEditCost.h"
#include "platform/views/keyedlist.h"
#include "platform/windows/boxguard.h"
#include "platform/windows/msgbox.h"
#include "platform/data/settingsstore.h"
#include "core/modConnection.h"
#include "platform/data/programfolder.h"
#include "tests/support/elsewhere.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>

using namespace listwindows;

namespace {

// "list:item quantity" of every stored row, the list name in lower case, sorted.
QStringList storedRows(TestEnv& env) {
    ado::Recordset rs;
    rs.Open("SELECT lower(Name) || ':' || ItemName || ' ' || ItemQuantity AS r FROM ShopList", env.cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList rows;
    for (; !rs.isEOF(); rs.MoveNext()) rows << rs.TextOrEmpty("r");
    rows.sort();
    return rows;
}

// The boxes shown since the log held `from` of them, as "title: text".
QStringList boxesSince(TestEnv& env, qsizetype from) {
    QStringList shown;
    const auto boxes = env.boxes();
    for (qsizetype i = from; i < boxes.size(); ++i) shown << boxes[i].title + ": " + boxes[i].text;
    return shown;
}

ListItem* editorRow(const QString& item) {
    return frmShoppingList::Existing()->lvShoppingList->FindItem(item);
}

// "list:item quantity" of every row the editor shows, its list name in lower case, sorted.
QStringList editorRows() {
    frmShoppingList* w = frmShoppingList::Existing();
    QStringList rows;
    for (int i = 1; i <= w->lvShoppingList->ListItems().Count(); ++i) {
        const ListItem* row = w->lvShoppingList->ListItems().Item(i);
        rows << w->CurrentListName().toLower() + ":" + row->Text() + " " + row->SubItems(1);
    }
    rows.sort();
    return rows;
}

// The stored rows of one list, as storedRows gives them.
QStringList storedRowsOf(TestEnv& env, const QString& list) {
    return storedRows(env).filter(QRegularExpression("^" + QRegularExpression::escape(list.toLower()) + ":"));
}

// The list's message as the message centre shows it: a line per row, in stored order.
QString listMessage(TestEnv& env, const QString& list) {
    return env.cn().Scalar("SELECT Body FROM Messages WHERE Title = ?", {list}).toString();
}

// A second larderly on the same database: its own process, running the program's own list
// operations. args: program folder, change.
int otherLarderlyRole(const QStringList& args) {
    SetProgramFolderOverride(args.value(0));
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return int(vbYes);
    });
    modConnection::cnDatabase().Open(modConnection::DatabaseConnectionString());
    const QString change = args.value(1);
    clsShopList list;
    bool done = false;
    if (change == "recipe sent") {
        // A recipe's 3 Milk sent to the list: merged into the current Milk row.
        list.setName("Other");
        list.setItemName("Milk");
        list.setItemQuantity("3");
        list.setItemManufacturer("Any");
        list.setItemSize("each");
        list.setItemSource("Pancakes");
        return list.AddItem() ? 1 : 0;
    }
    if (change == "rice added") {
        // The same item the user adds in the editor, at the same cost.
        list.setName("Other");
        list.setItemName("Rice");
        list.setItemQuantity("2");
        list.setItemManufacturer("Any");
        list.setItemSize("each");
        list.setItemCost(1.5);
        return list.AddItem() ? 0 : 1;
    }
    if (change == "saved anew") {
        // Another editor saves the list whole: its rows go, the new ones come under new IDs.
        auto row = [](const char* item, const char* quantity) {
            clsShopList::SaveRow r;
            r.itemName = item;
            r.quantity = quantity;
            r.manufacturer = "Any";
            r.size = "each";
            r.cost = 1.5;
            return r;
        };
        clsShopList::SaveList("Other", "None", QString(), {row("Whole Milk", "8"), row("Eggs", "13"), row("Rice", "2")},
                              nullptr);
        return 0;
    }
    if (change == "rows added") {
        list.setName("Other");
        list.setItemName("Bread");
        list.setItemQuantity("1");
        done = list.AddItem();
    } else if (change == "deleted") {
        list.setName("Other");
        done = list.DeleteList();
    } else {
        done = change == "joined onto it" ? list.RenameList("Party", "other")
               : change == "renamed"      ? list.RenameList("Other", "Weekly")
                                          : list.RenameList("Other", "Party");
    }
    return done ? 0 : 1;
}
PANTROVA_TEST_CHILD(otherLarderly, otherLarderlyRole)

// A change made while the editor is open, by this program's other windows or by another program.
void changeMeanwhile(TestEnv& env, const QString& who, const QString& change) {
    if (who == "larderly") {
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {"-child", "otherLarderly", env.folder(), change});
        QVERIFY(other.waitForFinished(60000));
        QVERIFY2(other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0,
                 other.readAllStandardError().constData());
        return;
    }
    if (who == "program") {
        OtherProgram other(env.dbPath());
        const char* sql = change == "rows added"    ? "INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Other', 'Bread', '1')"
                          : change == "row changed" ? "UPDATE ShopList SET ItemQuantity = '5' WHERE ItemName = 'Milk'"
                          : change == "joined onto it" ? "UPDATE ShopList SET Name = 'other' WHERE Name = 'Party'"
                          : change == "renamed"        ? "UPDATE ShopList SET Name = 'Weekly' WHERE Name = 'Other'"
                          : change == "joined away"    ? "UPDATE ShopList SET Name = 'Party' WHERE Name = 'Other'"
                                                       : "DELETE FROM ShopList WHERE Name = 'Other'";
        QVERIFY(other.exec(sql));
        return;
    }
    if (change == "rows added") {
        // A recipe sent to the list, as the recipe windows do.
        clsShopList list;
        list.setName("Other");
        list.setItemName("Bread");
        list.setItemQuantity("1");
        list.setItemManufacturer("Any");
        list.setItemSize("each");
        QVERIFY(list.AddItem());
    } else {
        changeInAvailableLists(env, change == "joined onto it" ? "Party" : "Other",
                               change == "joined onto it" ? "other"
                               : change == "renamed"      ? "Weekly"
                               : change == "joined away"  ? "Party"
                                                          : "");
    }
}

}  // namespace

class TestListSaves : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    void cleanup() { closeEditor(); }

    // The editor holds Other (Milk 1, Eggs 12, Butter 1); the user adds Rice, makes the Eggs 6
    // and removes the Butter; meanwhile the lists change elsewhere. After the save the database
    // holds both changes; a list renamed, joined or deleted is asked about first, and nothing is
    // written back or doubled without the user's answer.
    void editorSaveKeepsChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");  // 0: no question expected
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("editing");  // the editor's list afterwards
        const QStringList party{"party:Chips 1", "party:Salsa 1"};
        const QStringList mine{"other:Eggs 6", "other:Milk 1", "other:Rice 1"};
        const QString renamed = "List Renamed: The list Other was renamed to %1 (joining any list of that name) in "
                                "another window or program after this window opened it.\r\n\r\nClick 'Yes' to save "
                                "your changes into %1 and show that list, 'No' to save the rows shown as a list of "
                                "their own named Other, or 'Cancel' to save nothing.";
        const QString deleted = "List Deleted: The list Other was deleted in another window or program after this "
                                "window opened it.\r\n\r\nClick 'Yes' to save the rows shown as the list Other again, "
                                "or 'No' to save nothing.";
        for (const QString who : {"window", "program", "larderly"}) {
            auto row = [&](const QString& name) -> QTestData& { return QTest::newRow(qPrintable(who + ", " + name)) << who; };
            row("rows added") << "rows added" << 0 << QString()
                              << QStringList{"other:Bread 1", "other:Eggs 6", "other:Milk 1", "other:Rice 1"} + party
                              << "Other";
            row("a list joined onto it") << "joined onto it" << 0 << QString()
                                         << QStringList{"other:Chips 1", "other:Eggs 6", "other:Milk 1", "other:Rice 1",
                                                        "other:Salsa 1"}
                                         << "Other";
            row("joined onto another, Yes")
                << "joined away" << int(vbYes) << renamed.arg("Party")
                << QStringList{"party:Chips 1", "party:Eggs 6", "party:Milk 1", "party:Rice 1", "party:Salsa 1"}
                << "Party";
            row("joined onto another, No")
                << "joined away" << int(vbNo) << renamed.arg("Party")
                << mine + QStringList{"party:Butter 1", "party:Chips 1", "party:Eggs 12", "party:Milk 1", "party:Salsa 1"}
                << "Other";
            row("joined onto another, Cancel")
                << "joined away" << int(vbCancel) << renamed.arg("Party")
                << QStringList{"party:Butter 1", "party:Chips 1", "party:Eggs 12", "party:Milk 1", "party:Salsa 1"}
                << "Other";
            row("deleted, No") << "deleted" << int(vbNo) << deleted << party << "Other";
            row("deleted, Yes") << "deleted" << int(vbYes) << deleted << mine + party << "Other";
        }
        // A rename in this program's Available Lists is followed by the editor.
        QTest::newRow("window, renamed") << "window" << "renamed" << 0 << QString()
                                         << party + QStringList{"weekly:Eggs 6", "weekly:Milk 1", "weekly:Rice 1"}
                                         << "Weekly";
        QTest::newRow("larderly, renamed, Yes")
            << "larderly" << "renamed" << int(vbYes) << renamed.arg("Weekly")
            << party + QStringList{"weekly:Eggs 6", "weekly:Milk 1", "weekly:Rice 1"} << "Weekly";
        QTest::newRow("program, renamed, Yes")
            << "program" << "renamed" << int(vbYes) << renamed.arg("Weekly")
            << party + QStringList{"weekly:Eggs 6", "weekly:Milk 1", "weekly:Rice 1"} << "Weekly";
        QTest::newRow("program, a row it did not change") << "program" << "row changed" << 0 << QString()
                                                          << QStringList{"other:Eggs 6", "other:Milk 5", "other:Rice 1"} + party
                                                          << "Other";
    }
    void editorSaveKeepsChangesMadeElsewhere() {
        QFETCH(QString, who);
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, stored);
        QFETCH(QString, editing);
        TestEnv env;
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Party");
        for (auto [item, quantity] : {std::pair{"Milk", "1"}, {"Eggs", "12"}, {"Butter", "1"}}) addRow("Other", item, quantity);
        addRow("Party", "Chips", "1");
        addRow("Party", "Salsa", "1");
        frmShoppingList::SetCurrentListName("Other");
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 3);
        ListItem* rice = w->lvShoppingList->ListItems().Add(QString(), "Rice", "Item", "Item");
        for (auto [column, text] : {std::pair{1, "1"}, {2, "Any"}, {3, "each"}, {4, "Grains"}, {5, "No"}})
            rice->SetSubItem(column, text);
        editorRow("Eggs")->SetSubItem(1, "6");
        w->lvShoppingList->ListItems().Remove(editorRow("Butter"));
        w->setShopm_blnListChanged(true);

        changeMeanwhile(env, who, change);
        const qsizetype before = env.boxes().size();
        if (answer) env.answer({answer});
        w->SaveList(false);
        QCOMPARE(boxesSince(env, before), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(storedRows(env).join(", "), stored.join(", "));
        QCOMPARE(w->CurrentListName(), editing);
        const bool saved = answer != vbCancel && !(change == "deleted" && answer == vbNo);
        QCOMPARE(w->ListSaved(), saved);
        // A list saved into the list it became is shown whole; a saved list shows what is stored.
        if (editing == "Party" && saved) QCOMPARE(w->lvShoppingList->ListItems().Count(), 5);
        if (saved) QCOMPARE(editorRows(), storedRowsOf(env, editing));
        // The list's message is there only when the list is; nothing saved leaves no trace, neither
        // a message nor the last list used.
        const bool kept = stored.join(',').contains("other:");
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Messages WHERE Title = 'Other'").toInt(), int(kept && saved));
        if (!saved)
            QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString()), QStringLiteral("Party"));
        // Saved again, the list keeps what it holds: nothing goes twice or comes back.
        if (saved) {
            w->setShopm_blnListChanged(true);
            w->SaveList(false);
            QCOMPARE(storedRows(env), stored);
        }
    }

    // The editor holds Other (Milk 1, Eggs 12) and the user edits the Milk row; meanwhile the
    // same row changes elsewhere. A quantity changed in both places takes the user's own
    // difference onto the stored amount; anything else changed in both places, or a row deleted
    // meanwhile, is asked about, and No writes nothing and keeps the user's rows in the window.
    void editorSaveSameRowChangedBothPlaces_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("sql");   // the change elsewhere; for "larderly" the change's name
        QTest::addColumn<QString>("edit");  // the user's: "quantity 2", "name Skim Milk", "add 1", "remove"
        QTest::addColumn<int>("answer");    // 0: no question expected
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");  // a row the window keeps when nothing was saved
        QTest::addColumn<QString>("told");   // the row a join told of, after the save
        const QString changed = "List Item Changed: The list item %1 was changed in another window or program since "
                                "this window opened it (%2).\n\nDo you want to %3?";
        const QString replace = "replace those changes with the list item in this window";
        const QString gone = "List Item Not Found: The list item Milk is no longer stored: another window or program "
                             "deleted it since this window opened it.\n\nDo you want to save the list item in this "
                             "window as a new list item?";
        const QString quantity = "UPDATE ShopList SET ItemQuantity = '%1' WHERE ItemName = 'Milk'";
        const QString rename = "UPDATE ShopList SET ItemName = 'Whole Milk' WHERE ItemName = 'Milk'";
        const QString remove = "DELETE FROM ShopList WHERE ItemName = 'Milk'";
        for (const QString who : {"window", "program"}) {
            auto row = [&](const QString& name) -> QTestData& { return QTest::newRow(qPrintable(who + ", " + name)) << who; };
            row("quantity merged in, edited") << quantity.arg(4) << "quantity 2" << 0 << QString()
                                              << QStringList{"other:Eggs 12", "other:Milk 5"} << QString()
                                              << "Milk: 4 after a change elsewhere, your +1 makes 5";
            row("quantity changed, one more added") << quantity.arg(5) << "add 1" << 0 << QString()
                                                    << QStringList{"other:Eggs 12", "other:Milk 6"} << QString()
                                                    << "Milk: 5 after a change elsewhere, your +1 makes 6";
            row("quantity changed, lowered here") << quantity.arg(5) << "quantity 1/2" << 0 << QString()
                                                  << QStringList{"other:Eggs 12", "other:Milk 4 1/2"} << QString()
                                                  << "Milk: 5 after a change elsewhere, your -1/2 makes 4 1/2";
            row("quantity no amount, No")
                << quantity.arg("a few") << "quantity 2" << int(vbNo)
                << changed.arg("Milk", "Quantity is now \"a few\"", replace)
                << QStringList{"other:Eggs 12", "other:Milk a few"} << "other:Milk 2" << QString();
            row("item renamed, quantity edited") << rename << "quantity 2" << 0 << QString()
                                                 << QStringList{"other:Eggs 12", "other:Whole Milk 2"} << QString()
                                                 << QString();
            row("item renamed in both, No") << rename << "name Skim Milk" << int(vbNo)
                                            << changed.arg("Skim Milk", "Item is now \"Whole Milk\"", replace)
                                            << QStringList{"other:Eggs 12", "other:Whole Milk 1"} << "other:Skim Milk 1"
                                            << QString();
            row("deleted, edited, Yes") << remove << "quantity 2" << int(vbYes) << gone
                                        << QStringList{"other:Eggs 12", "other:Milk 2"} << QString() << QString();
            row("deleted, edited, No") << remove << "quantity 2" << int(vbNo) << gone << QStringList{"other:Eggs 12"}
                                       << "other:Milk 2" << QString();
            row("quantity changed, removed here, No")
                << quantity.arg(4) << "remove" << int(vbNo)
                << changed.arg("Milk", "Quantity is now \"4\"", "delete it all the same")
                << QStringList{"other:Eggs 12", "other:Milk 4"} << "other:Eggs 12" << QString();
        }
        QTest::newRow("program, item renamed in both, Yes")
            << "program" << rename << "name Skim Milk" << int(vbYes)
            << changed.arg("Skim Milk", "Item is now \"Whole Milk\"", replace)
            << QStringList{"other:Eggs 12", "other:Skim Milk 1"} << QString() << QString();
        // Another larderly sends a recipe's 3 Milk to the list (1 + 3 merged to 4).
        QTest::newRow("larderly, recipe sent, edited") << "larderly" << "recipe sent" << "quantity 2" << 0 << QString()
                                                       << QStringList{"other:Eggs 12", "other:Milk 5"} << QString()
                                                       << "Milk: 4 after a change elsewhere, your +1 makes 5";
    }
    void editorSaveSameRowChangedBothPlaces() {
        QFETCH(QString, who);
        QFETCH(QString, sql);
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        TestEnv env;
        addRow("Other", "Milk", "1", "Any", "each", "Dairy", true);
        addRow("Other", "Eggs", "12", "Any", "each", "Dairy", true);
        frmShoppingList::SetCurrentListName("Other");
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 2);
        const qsizetype before = env.boxes().size();
        if (edit == "remove") {
            w->lvShoppingList->ListItems().Remove(editorRow("Milk"));
            w->setShopm_blnListChanged(true);
        } else if (edit == "add 1") {
            // One more Milk from the entry fields: merged into the row shown.
            w->cboItem->setEditText("Milk");
            w->txtQuantity->setText("1");
            w->cboManufacturer->setEditText("Any");
            w->cboSize->setEditText("each");
            w->cmdAddItem_Click();
        } else {
            // "Edit Item" takes the row into the entry fields; Add puts it back as changed.
            w->lvShoppingList->SetSelectedItem(editorRow("Milk"));
            w->mnuEditItem_Click();
            if (edit.startsWith("quantity ")) {
                w->txtQuantity->setText(edit.mid(9));
            } else {
                // A new item name empties the fields: the user gives them again.
                w->cboItem->setEditText(edit.mid(5));
                w->txtQuantity->setText("1");
                w->cboManufacturer->setEditText("Any");
                w->cboSize->setEditText("each");
                w->cboItemCategory->setEditText("Dairy");
            }
            w->cmdAddItem_Click();
        }
        QVERIFY2(boxesSince(env, before).isEmpty(), qPrintable(boxesSince(env, before).join('|')));

        if (who == "larderly") changeMeanwhile(env, who, sql);
        else elsewhere::change(env, who == "window" ? elsewhere::By::Window : elsewhere::By::Program, sql);
        if (answer) env.answer({answer});
        w->SaveList(false);
        QStringList boxes = question.isEmpty() ? QStringList() : QStringList{question};
        // A quantity joined with a change made elsewhere is told once the save is written.
        if (!told.isEmpty())
            boxes << "List Items Joined: The list Other was also changed in another window or program while this "
                     "window showed it, so your changes were joined with those:\r\n\r\n" + told;
        QCOMPARE(boxesSince(env, before), boxes);
        QCOMPARE(storedRows(env), stored);
        const bool saved = shown.isEmpty();
        QCOMPARE(w->ListSaved(), saved);
        if (!saved) {
            // Nothing written; the user's rows stay in the window for another try.
            QVERIFY2(editorRows().contains(shown), qPrintable(editorRows().join(", ")));
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM Messages WHERE Title = 'Other'").toInt(), 0);
            return;
        }
        // The window shows what is stored, and the list's message is built from it.
        QCOMPARE(editorRows(), stored);
        QCOMPARE(w->PanelText("ItemCount"), "Items: " + QString::number(stored.size()));
        QString message;
        ado::Recordset rs;
        rs.Open("SELECT ItemQuantity || ' ' || ItemManufacturer || ' ' || ItemName AS line FROM ShopList ORDER BY ID",
                env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) message += rs.TextOrEmpty("line") + "\r\n";
        QCOMPARE(listMessage(env, "Other"), message);
        // Saved again, nothing goes twice or comes back.
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        QCOMPARE(storedRows(env), stored);
    }

    // The editor holds Other (Rice 3 at 3) and the user changes Rice's cost to 2.75 (by Edit Item
    // Cost, or by Edit Item and Add with 2 at 2.75); meanwhile its cost changes to 3.5 elsewhere.
    // No to "List Item Changed" writes nothing, and the window, still holding the user's change,
    // never says Saved: Escape and the close box ask before they drop it.
    void noToAConflictKeepsTheChangeUnsaved_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<elsewhere::By>("by");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            for (const char* edit : {"Edit Item Cost", "Edit Item"})
                QTest::newRow(elsewhere::rowName(edit, by).constData()) << QString::fromLatin1(edit) << by;
    }
    void noToAConflictKeepsTheChangeUnsaved() {
        QFETCH(QString, edit);
        QFETCH(elsewhere::By, by);
        TestEnv env;
        env.exec("INSERT INTO Product (Manufacturer, Name, Size, Cost) VALUES ('Any', 'Rice', 'each', 3)");
        addRow("Other", "Rice", "3");
        env.exec("UPDATE ShopList SET ItemCost = 3");
        frmShoppingList::SetCurrentListName("Other");
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Saved"));
        w->lvShoppingList->SetSelectedItem(editorRow("Rice"));
        if (edit == "Edit Item Cost") {
            whenModal([](QWidget* modal) {
                auto* dialog = qobject_cast<frmShoppingListEditCost*>(modal);
                if (!dialog) return;
                dialog->chkOneShot->setChecked(true);  // for this list only
                dialog->txtNewCost->setText("2.75");
                dialog->cmdOK->click();
            });
            w->mnuEditItemCost->trigger();
        } else {
            w->mnuEditItem_Click();
            w->txtQuantity->setText("2");
            w->txtCost->setText("2.75");
            w->cmdAddItem_Click();
        }
        QVERIFY2(env.boxes().isEmpty(), qPrintable(boxesSince(env, 0).join('|')));
        QCOMPARE(editorRow("Rice")->SubItems(7), QStringLiteral("2.75"));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Not Saved"));

        elsewhere::change(env, by, "UPDATE ShopList SET ItemCost = 3.5 WHERE ItemName = 'Rice'");
        env.answer({vbNo});
        w->SaveList(false);
        QCOMPARE(boxesSince(env, 0),
                 QStringList{"List Item Changed: The list item Rice was changed in another window or program since "
                             "this window opened it (Cost is now 3.5).\n\nDo you want to replace those changes with "
                             "the list item in this window?"});
        QCOMPARE(env.cn().Scalar("SELECT ItemCost FROM ShopList WHERE ItemName = 'Rice'").toDouble(), 3.5);
        QCOMPARE(editorRow("Rice")->SubItems(7), QStringLiteral("2.75"));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Not Saved"));
        QVERIFY(w->ListChanged());

        // Escape and the close box ask first; Cancel keeps the window and the change.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        env.answer({vbCancel, vbCancel});
        QTest::keyClick(w->lvShoppingList, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(w->isVisible());
        const QString exit = "Exit without save?: The current list has not been saved, Exit anyway?";
        QCOMPARE(boxesSince(env, 1), (QStringList{exit, exit}));
        QCOMPARE(editorRow("Rice")->SubItems(7), QStringLiteral("2.75"));
    }

    // The editor holds Other (Milk 1, Eggs 12, each at 1.50) and the user adds Rice 1 at 1.50;
    // meanwhile the list gets the same item or is saved anew elsewhere. A row stored anew joins
    // the stored row of its item, manufacturer and size as an item added twice joins in the
    // editor: one row, the amounts added, "Choose Cost" only where the costs differ, and every
    // question before the write. The join is told; the window then shows what is stored.
    void editorSaveJoinsRowsStoredElsewhere_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("eggs");  // the user's Eggs quantity ("": left as read)
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("titles");  // the boxes shown, in order
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("told");    // the lines of "List Items Joined"
        QTest::addColumn<QString>("riceCost");
        const QString joined = "List Items Joined";
        const QStringList riceJoined{"Rice: 2 added elsewhere, your 1 makes 3"};
        for (const QString who : {"window", "program", "larderly"}) {
            auto row = [&](const QString& name) -> QTestData& { return QTest::newRow(qPrintable(who + ", " + name)) << who; };
            row("same item added") << "rice added" << "" << QList<int>{} << QStringList{joined}
                                   << QStringList{"other:Eggs 12", "other:Milk 1", "other:Rice 3"} << riceJoined << "1.5";
            // Not "List Deleted": the list holds rows, only not the ones the editor read. The
            // editor's rows deleted by that save and left alone here stay deleted.
            row("saved anew") << "saved anew" << "" << QList<int>{} << QStringList{joined}
                              << QStringList{"other:Eggs 13", "other:Rice 3", "other:Whole Milk 8"} << riceJoined << "1.5";
        }
        QTest::newRow("program, same item added at another cost, Yes")
            << "program" << "rice added at 2" << "" << QList<int>{vbYes} << QStringList{"Choose Cost", joined}
            << QStringList{"other:Eggs 12", "other:Milk 1", "other:Rice 3"} << riceJoined << "1.5";
        // Changed elsewhere again while "Choose Cost" waits: the amount joins what is stored then,
        // and an item stored meanwhile that the user added too is joined as well, asking nothing twice.
        QTest::newRow("program, same item added at another cost, raised while asked")
            << "program" << "rice added at 2, raised while asked" << "" << QList<int>{vbYes}
            << QStringList{"Choose Cost", joined} << QStringList{"other:Eggs 12", "other:Milk 1", "other:Rice 5"}
            << QStringList{"Rice: 4 added elsewhere, your 1 makes 5"} << "1.5";
        QTest::newRow("program, same item added at another cost, beans stored while asked")
            << "program" << "rice added at 2, beans stored while asked" << "" << QList<int>{vbYes}
            << QStringList{"Choose Cost", joined}
            << QStringList{"other:Beans 3", "other:Eggs 12", "other:Milk 1", "other:Rice 3"}
            << riceJoined + QStringList{"Beans: 2 added elsewhere, your 1 makes 3"} << "1.5";
        QTest::newRow("program, same item added at another cost, No")
            << "program" << "rice added at 2" << "" << QList<int>{vbNo} << QStringList{"Choose Cost", joined}
            << QStringList{"other:Eggs 12", "other:Milk 1", "other:Rice 3"} << riceJoined << "2";
        // An edited row deleted by that save: asked about as a row deleted meanwhile; Yes joins it.
        QTest::newRow("program, saved anew, Eggs edited, Yes")
            << "program" << "saved anew" << "14" << QList<int>{vbYes} << QStringList{"List Item Not Found", joined}
            << QStringList{"other:Eggs 27", "other:Rice 3", "other:Whole Milk 8"}
            << QStringList{"Eggs: 13 added elsewhere, your 14 makes 27"} + riceJoined << "1.5";
        QTest::newRow("program, saved anew, Eggs edited, No")
            << "program" << "saved anew" << "14" << QList<int>{vbNo} << QStringList{"List Item Not Found"}
            << QStringList{"other:Eggs 13", "other:Rice 2", "other:Whole Milk 8"} << QStringList{} << "1.5";
        // Deleted, and made anew by another program while "List Deleted" waits for the answer.
        QTest::newRow("program, deleted, made anew while asked, Yes")
            << "program" << "deleted, made anew" << "25" << QList<int>{vbYes} << QStringList{"List Deleted", joined}
            << QStringList{"other:Eggs 27", "other:Milk 1", "other:Rice 1"}
            << QStringList{"Eggs: 2 added elsewhere, your 25 makes 27"} << "1.5";
    }
    void editorSaveJoinsRowsStoredElsewhere() {
        QFETCH(QString, who);
        QFETCH(QString, change);
        QFETCH(QString, eggs);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, told);
        QFETCH(QString, riceCost);
        TestEnv env;
        addRow("Other", "Milk", "1");
        addRow("Other", "Eggs", "12");
        env.exec("UPDATE ShopList SET ItemCost = 1.5");
        frmShoppingList::SetCurrentListName("Other");
        frmShoppingList* w = frmShoppingList::Instance();
        QCOMPARE(w->lvShoppingList->ListItems().Count(), 2);
        ListItem* rice = w->lvShoppingList->ListItems().Add(QString(), "Rice", "Item", "Item");
        for (auto [column, text] : {std::pair{1, "1"}, {2, "Any"}, {3, "each"}, {4, "Grains"}, {5, "No"}, {7, "1.5"}})
            rice->SetSubItem(column, text);
        if (change.contains("beans")) {
            ListItem* beans = w->lvShoppingList->ListItems().Add(QString(), "Beans", "Item", "Item");
            for (auto [column, text] : {std::pair{1, "1"}, {2, "Any"}, {3, "each"}, {4, "Canned"}, {5, "No"}, {7, "1.5"}})
                beans->SetSubItem(column, text);
        }
        if (!eggs.isEmpty()) editorRow("Eggs")->SetSubItem(1, eggs);
        w->setShopm_blnListChanged(true);
        const QStringList shownBefore = editorRows();

        // A row of Other stored elsewhere: item, quantity, cost.
        auto insert = [](const QString& item, const QString& quantity, const QString& cost) {
            return "INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, ItemCost) VALUES "
                   "('Other', '" + item + "', '" + quantity + "', 'Any', 'each', " + cost + ")";
        };
        const QString deleteOther = "DELETE FROM ShopList WHERE Name = 'Other'";
        if (who == "larderly") {
            changeMeanwhile(env, who, change);
        } else {
            const QString sql = change == "rice added"         ? insert("Rice", "2", "1.5")
                                : change.startsWith("rice added at 2") ? insert("Rice", "2", "2")
                                : change == "deleted, made anew"
                                    ? deleteOther
                                    : QStringList{deleteOther, insert("Whole Milk", "8", "1.5"), insert("Eggs", "13", "1.5"),
                                                  insert("Rice", "2", "1.5")}
                                          .join("; ");
            elsewhere::change(env, who == "window" ? elsewhere::By::Window : elsewhere::By::Program, sql);
        }
        // Every box is asked with no write transaction held; the list made anew comes in while
        // "List Deleted" waits for its answer.
        QStringList underLock;
        QList<int> script = answers;
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            if (BoxGuard::WriteLockHeld() || env.cn().inTransaction()) underLock << box.title;
            OtherProgram other(env.dbPath());
            if (box.title == "List Deleted" && change == "deleted, made anew")
                other.exec(insert("Eggs", "2", "1.5").toUtf8().constData());
            if (box.title == "Choose Cost" && change.endsWith("raised while asked"))
                other.exec("UPDATE ShopList SET ItemQuantity = '4' WHERE ItemName = 'Rice'");
            if (box.title == "Choose Cost" && change.endsWith("beans stored while asked"))
                other.exec(insert("Beans", "2", "1.5").toUtf8().constData());
            return script.isEmpty() ? MessageBoxService::defaultAnswer(box.style) : script.takeFirst();
        });
        const qsizetype before = env.boxes().size();
        w->SaveList(false);
        QStringList shownTitles;
        for (const MessageBoxRecord& box : env.boxes().mid(before)) shownTitles << box.title;
        QCOMPARE(shownTitles, titles);
        QCOMPARE(underLock, QStringList());
        QVERIFY(script.isEmpty());
        QCOMPARE(storedRows(env), stored);
        if (!told.isEmpty()) {
            const MessageBoxRecord box = env.boxes().last();
            QCOMPARE(box.style, int(vbOKOnly + vbInformation));
            QCOMPARE(box.text, "The list Other was also changed in another window or program while this window showed "
                               "it, so your changes were joined with those:\r\n\r\n" +
                                   told.join("\r\n"));
        }
        if (!riceCost.isEmpty())
            QCOMPARE(env.cn().Scalar("SELECT group_concat(ItemCost) FROM ShopList WHERE ItemName = 'Rice'").toString(),
                     riceCost);
        if (titles.contains("List Item Not Found") && answers.value(0) == vbNo) {
            // Nothing written; the user's rows stay in the window for another try.
            QCOMPARE(editorRows(), shownBefore);
            QVERIFY(!w->ListSaved());
            return;
        }
        // The window shows what is stored, and a second save stores nothing twice.
        QCOMPARE(editorRows(), storedRows(env));
        QVERIFY(w->ListSaved());
        w->setShopm_blnListChanged(true);
        const qsizetype again = env.boxes().size();
        w->SaveList(false);
        QCOMPARE(storedRows(env), stored);
        QCOMPARE(env.boxes().size(), again);
    }

    // A stale editor saved: the list's message is built from the rows stored, and the editor
    // shows them all afterwards, the rows added elsewhere included.
    void staleEditorSaveShowsStoredList_data() {
        QTest::addColumn<elsewhere::By>("by");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            QTest::newRow(elsewhere::rowName("Milk 2 and Bread meanwhile", by).constData()) << by;
    }
    void staleEditorSaveShowsStoredList() {
        QFETCH(elsewhere::By, by);
        TestEnv env;
        addRow("Weekly", "Milk", "1");
        addRow("Weekly", "Eggs", "12");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        elsewhere::change(env, by,
                          "UPDATE ShopList SET ItemQuantity = '2' WHERE ItemName = 'Milk'; "
                          "INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer) VALUES ('Weekly', 'Bread', '1', 'Any')");
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(storedRows(env), (QStringList{"weekly:Bread 1", "weekly:Eggs 12", "weekly:Milk 2"}));
        QCOMPARE(listMessage(env, "Weekly"), QStringLiteral("2 Any Milk\r\n12 Any Eggs\r\n1 Any Bread\r\n"));
        QCOMPARE(editorRows(), storedRows(env));
        QCOMPARE(w->PanelText("ItemCount"), QStringLiteral("Items: 3"));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Saved"));
    }

    // Weekly's Milk holds coupon 7; another window or program gives it to Party while the editor
    // shows Weekly. A save of any other change to the row leaves Party's claim, with no question.
    // A coupon the user put on a row (Bread's 8, free then) that Party took meanwhile is asked
    // about: Yes gives it to Weekly, No leaves it with Party.
    void couponClaimsKeepChangesMadeElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("answer");  // to "Coupon Changed"; 0: not asked
        QTest::addColumn<QString>("owners");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("quantity changed") << by << "quantity" << 0 << "7:Party,8:Party";
            *row("quantity changed through Edit Item") << by << "edit item" << 0 << "7:Party,8:Party";
            *row("category changed") << by << "category" << 0 << "7:Party,8:Party";
            *row("coupon put on a row, Yes") << by << "coupon" << int(vbYes) << "7:Party,8:Weekly";
            *row("coupon put on a row, No") << by << "coupon" << int(vbNo) << "7:Party,8:Party";
        }
    }
    void couponClaimsKeepChangesMadeElsewhere() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(QString, owners);
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, OwnerList) VALUES "
                 "(7, 'Any', 'Milk', 'gal', '3', 'Weekly'), (8, 'Any', 'Bread', 'loaf', '0', '')");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, ItemStyle, Coupon, "
                 "CouponID, IsCurrent) VALUES ('Weekly', 'Milk', '1', 'Any', 'gal', 'Dairy', 1, 7, 1), "
                 "('Weekly', 'Eggs', '12', 'Any', 'dozen', 'Dairy', 0, 0, 1)");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        if (edit == "quantity") editorRow("Milk")->SetSubItem(1, "3");
        if (edit == "category") editorRow("Milk")->SetSubItem(4, "Drinks");
        if (edit == "edit item") {
            // "Edit Item" takes the row into the entry fields; Add puts it back, its coupon found
            // again and kept ("Coupon Found": Yes, which takes the coupon's quantity, 3).
            w->lvShoppingList->SetSelectedItem(editorRow("Milk"));
            w->mnuEditItem_Click();
            w->txtQuantity->setText("3");
            env.answer({vbYes});
            w->cmdAddItem_Click();
            QCOMPARE(editorRow("Milk")->Tag(), QStringLiteral("7"));
        }
        if (edit == "coupon") w->AddSelectCoupons("8");
        elsewhere::change(env, by, "UPDATE Coupons SET OwnerList = 'Party' WHERE ID IN (7, 8)");
        if (answer) env.answer({answer});
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        const QStringList shown = boxesSince(env, 0).filter(QRegularExpression("^Coupon Changed: "));
        if (answer)
            QCOMPARE(shown, QStringList{"Coupon Changed: The coupon Any's Bread was given to the list Party in another "
                                        "window or program while this window was open. Do you want to give it to Weekly?"});
        else
            QCOMPARE(shown, QStringList{});
        QCOMPARE(env.cn().Scalar("SELECT group_concat(c) FROM (SELECT ID || ':' || OwnerList AS c FROM Coupons ORDER BY ID)")
                     .toString(),
                 owners);
        // The rest of the save is written all the same.
        const QStringList milk{edit == "quantity" || edit == "edit item" ? "weekly:Milk 3" : "weekly:Milk 1"};
        QCOMPARE(storedRowsOf(env, "Weekly").filter("Milk"), milk);
        QCOMPARE(env.cn().Scalar("SELECT ItemStyle FROM ShopList WHERE ItemName = 'Milk'").toString(),
                 QString(edit == "category" ? "Drinks" : "Dairy"));
        QCOMPARE(storedRowsOf(env, "Weekly").filter("Bread").size(), edit == "coupon" ? 1 : 0);
    }

    // The same on a list saved whole (a new list): the user puts coupon 8 on a row, free or held
    // by Party then. Taken by (another) list meanwhile, "Coupon Changed" asks before anything is
    // written; held as the user saw it, the save gives it to Weekly as the user chose.
    void couponClaimOfNewListAsked_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("before");  // the owner when the user put the coupon on the row
        QTest::addColumn<QString>("meanwhile");  // the owner given elsewhere; "" for no change
        QTest::addColumn<int>("answer");  // to "Coupon Changed"; 0: not asked
        QTest::addColumn<QString>("owner");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            auto row = [&](const char* name) { return &QTest::newRow(elsewhere::rowName(name, by).constData()); };
            *row("free, taken by Party, Yes") << by << "" << "Party" << int(vbYes) << "Weekly";
            *row("free, taken by Party, No") << by << "" << "Party" << int(vbNo) << "Party";
            *row("Party's, taken by Other, No") << by << "Party" << "Other" << int(vbNo) << "Other";
            *row("Party's, unchanged") << by << "Party" << "" << 0 << "Weekly";
        }
    }
    void couponClaimOfNewListAsked() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(int, answer);
        QFETCH(QString, owner);
        TestEnv env;
        env.cn().Execute(ado::Write::Import, "INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, OwnerList) "
                         "VALUES (8, 'Any', 'Bread', 'loaf', '0', ?)", {before});
        frmShoppingList* w = frmShoppingList::Instance();
        w->NameList("Weekly");
        w->setCurrentListDate("12/24/2026");
        w->AddSelectCoupons("8");
        if (!meanwhile.isEmpty())
            elsewhere::change(env, by, "UPDATE Coupons SET OwnerList = '" + meanwhile + "' WHERE ID = 8");
        if (answer) env.answer({answer});
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        QCOMPARE(boxesSince(env, 0).filter(QRegularExpression("^Coupon Changed: ")).size(), answer ? 1 : 0);
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 8").toString(), owner);
        QCOMPARE(storedRowsOf(env, "Weekly"), QStringList{"weekly:Bread 1"});
    }

    // Coupon 8 (Bread), free when the user puts it on a row, is given to Party elsewhere before
    // the save: on a row added to a stored list, on a list saved whole, and on a stored row
    // through Edit Item. Yes to "Coupon Changed" gives it to Weekly and the row holds it; No
    // leaves it with Party and the row is stored, and shown, holding no coupon.
    void couponLeftWithAnotherListLeavesTheRowWithout_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            for (const char* how : {"added to a stored list", "new list", "put on a stored row"})
                for (int answer : {int(vbYes), int(vbNo)}) {
                    const QByteArray name = QByteArray(how) + (answer == vbYes ? ", Yes" : ", No");
                    QTest::newRow(elsewhere::rowName(name.constData(), by).constData()) << by << QString(how) << answer;
                }
    }
    void couponLeftWithAnotherListLeavesTheRowWithout() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, how);
        QFETCH(int, answer);
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, OwnerList) VALUES "
                 "(8, 'Any', 'Bread', 'loaf', '0', '')");
        frmShoppingList* w = nullptr;
        if (how == "new list") {
            w = frmShoppingList::Instance();
            w->NameList("Weekly");
            w->setCurrentListDate("12/24/2026");
            w->AddSelectCoupons("8");
        } else {
            addRow("Weekly", "Eggs", "12");
            if (how == "put on a stored row") addRow("Weekly", "Bread", "1", "Any", "loaf", "Bakery");
            frmShoppingList::SetCurrentListName("Weekly");
            w = frmShoppingList::Instance();
            if (how == "added to a stored list") {
                w->AddSelectCoupons("8");
            } else {
                // Edit Item and Add: the exact coupon found is taken ("Coupon Found": Yes).
                w->lvShoppingList->SetSelectedItem(editorRow("Bread"));
                w->mnuEditItem_Click();
                env.answer({vbYes});
                w->cmdAddItem_Click();
                QCOMPARE(editorRow("Bread")->Tag(), QStringLiteral("8"));
                QCOMPARE(editorRow("Bread")->SubItems(5).toUpper(), QStringLiteral("YES"));
            }
        }
        elsewhere::change(env, by, "UPDATE Coupons SET OwnerList = 'Party' WHERE ID = 8");
        const qsizetype before = env.boxes().size();
        env.answer({answer});
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        QCOMPARE(boxesSince(env, before),
                 QStringList{"Coupon Changed: The coupon Any's Bread was given to the list Party in another window or "
                             "program while this window was open. Do you want to give it to Weekly?"});
        const bool yes = answer == vbYes;
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 8").toString(),
                 QString(yes ? "Weekly" : "Party"));
        QCOMPARE(env.cn().Scalar("SELECT Coupon || '|' || ifnull(CouponID, 0) FROM ShopList WHERE ItemName = 'Bread'")
                     .toString(),
                 QString(yes ? "1|8" : "0|0"));
        QCOMPARE(storedRowsOf(env, "Weekly").filter("Bread").size(), 1);
        // The editor shows the row as stored.
        QCOMPARE(editorRow("Bread")->SubItems(5), QString(yes ? "Yes" : "No"));
        QCOMPARE(editorRow("Bread")->Tag(), QString(yes ? "8" : ""));
        QCOMPARE(w->PanelText("Status"), QStringLiteral("Status: Saved"));
    }

    // The coupon asked about is given to yet another list while "Coupon Changed" waits: the save
    // finds it under its write lock and asks again, about that list.
    void couponGivenAgainWhileAsked() {
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, Quantity, OwnerList) VALUES "
                 "(8, 'Any', 'Bread', 'loaf', '0', '')");
        addRow("Weekly", "Eggs", "12");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        w->AddSelectCoupons("8");
        OtherProgram other(env.dbPath());
        QVERIFY(other.exec("UPDATE Coupons SET OwnerList = 'Party' WHERE ID = 8"));
        int asked = 0;
        MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
            if (box.title == QLatin1String("Coupon Changed") && ++asked == 1)
                other.exec("UPDATE Coupons SET OwnerList = 'Other' WHERE ID = 8");
            return int(vbYes);
        });
        w->setShopm_blnListChanged(true);
        w->SaveList(false);
        MessageBoxService::clearResponder();
        const QStringList shown = boxesSince(env, 0);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].contains("given to the list Party in another"));
        QVERIFY(shown[1].contains("given to the list Other in another"));
        QCOMPARE(env.cn().Scalar("SELECT OwnerList FROM Coupons WHERE ID = 8").toString(), QStringLiteral("Weekly"));
    }

    // Release Coupon and Remove Item release a row's coupon only while its list still holds it:
    // a claim another list took meanwhile stays.
    void couponReleaseKeepsClaimsTakenElsewhere_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("put");  // the coupon was put on a row of the editor, not stored with it
        for (elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program})
            for (const char* action : {"release", "remove"})
                for (bool put : {false, true}) {
                    const QByteArray name = QByteArray(action) + (put ? ", coupon put on the row" : ", stored row");
                    QTest::newRow(elsewhere::rowName((name + ", still held").constData(), by)) << by << action << false << put;
                    QTest::newRow(elsewhere::rowName((name + ", taken by Party").constData(), by)) << by << action << true << put;
                }
    }
    void couponReleaseKeepsClaimsTakenElsewhere() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, action);
        QFETCH(bool, taken);
        QFETCH(bool, put);
        TestEnv env;
        env.exec("INSERT INTO Coupons (ID, Manufacturer, Product, Size, OwnerList) VALUES (7, 'Any', 'Milk', 'gal', 'Weekly')");
        env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, Coupon, CouponID) "
                 "VALUES ('Weekly', 'Eggs', '12', 'Any', 'dozen', 0, 0)");
        if (!put)
            env.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, ItemManufacturer, ItemSize, Coupon, CouponID) "
                     "VALUES ('Weekly', 'Milk', '1', 'Any', 'gal', 1, 7)");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList* w = frmShoppingList::Instance();
        if (put) w->AddSelectCoupons("7");
        if (taken) elsewhere::change(env, by, "UPDATE Coupons SET OwnerList = 'Party' WHERE ID = 7");
        ListItem* milk = editorRow("Milk");
        w->lvShoppingList->SetSelectedItem(milk);
        milk->SetSelected(true);
        if (action == "release") {
            w->mnuReleaseCoupon->trigger();
        } else {
            w->lvShoppingList->setFocus();
            env.answer({vbYes});
            w->RemoveItems(false);
        }
        QCOMPARE(env.cn().Scalar("SELECT ifnull(OwnerList, '') FROM Coupons WHERE ID = 7").toString(),
                 QString(taken ? "Party" : ""));
    }

    // A list picked in a window that still shows it after another program renamed or deleted
    // it: the window says so and shows the lists as they are; no editor opens on an empty list.
    void stalePickSaysWhatHappened_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");  // the window's lists afterwards
        for (const QString window : {"Available Lists", "Current Shopping List Setup", "Current Shopping List Setup tick"}) {
            QTest::newRow(qPrintable(window + ", renamed")) << window << "renamed" << QStringList{"After", "Party"};
            QTest::newRow(qPrintable(window + ", deleted")) << window << "deleted" << QStringList{"Party"};
        }
    }
    void stalePickSaysWhatHappened() {
        QFETCH(QString, window);
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        TestEnv env;
        addRow("Before", "Milk", "1");
        addRow("Party", "Chips", "1");
        auto listed = [](KeyedList* lv) {
            QStringList names;
            for (int i = 1; i <= lv->ListItems().Count(); ++i) names << lv->ListItems().Item(i)->Text();
            names.sort();
            return names;
        };
        auto changed = [&] {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change == "renamed" ? "UPDATE ShopList SET Name = 'After' WHERE Name = 'Before'"
                                                   : "DELETE FROM ShopList WHERE Name = 'Before'"));
        };
        const QString notice = "List Not Found: The list Before is no longer saved: it was renamed or deleted in another "
                               "window or program after this window showed it. The lists are shown again as they are now.";
        if (window == "Available Lists") {
            frmShoppingListSelect::ListMode = 1;
            frmShoppingListSelect::SelectedList.clear();
            frmShoppingListSelect picker;
            picker.setAttribute(Qt::WA_DeleteOnClose, false);
            picker.show();
            changed();
            picker.lvAvailableLists->FindItem("Before")->SetChecked(true);
            picker.cmdSelect->setEnabled(true);
            picker.cmdSelect_Click();
            QCOMPARE(boxesSince(env, 0), QStringList{notice});
            QCOMPARE(frmShoppingListSelect::SelectedList, QString());
            QVERIFY(picker.isVisible());
            QCOMPARE(listed(picker.lvAvailableLists), shown);
        } else if (window == "Current Shopping List Setup tick") {
            // A tick on a list renamed or deleted meanwhile, then Apply.
            frmCurrentShoppingList setup;
            setup.setAttribute(Qt::WA_DeleteOnClose, false);
            changed();
            setup.lvCurrentLists->FindItem("Before")->SetChecked(true);
            setup.cmdOK_Click();
            QCOMPARE(boxesSince(env, 0), QStringList{notice});
            QCOMPARE(listed(setup.lvCurrentLists), shown);
            QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE IsCurrent = 1").toInt(), 0);
            // Ticked again under its name now, Apply marks it.
            if (change == "renamed") {
                setup.lvCurrentLists->FindItem("After")->SetChecked(true);
                setup.cmdOK_Click();
                QCOMPARE(boxesSince(env, 0).size(), 1);
                QCOMPARE(env.cn().Scalar("SELECT group_concat(Name) FROM ShopList WHERE IsCurrent = 1").toString(),
                         QStringLiteral("After"));
            }
        } else {
            frmCurrentShoppingList setup;
            setup.setAttribute(Qt::WA_DeleteOnClose, false);
            setup.lvCurrentLists->FindItem("Party")->SetChecked(true);
            changed();
            setup.lvCurrentLists->SetSelectedItem(setup.lvCurrentLists->FindItem("Before"));
            setup.mnuEditList_Click();
            QCOMPARE(boxesSince(env, 0), QStringList{notice});
            QVERIFY(!frmShoppingList::Existing());
            QCOMPARE(listed(setup.lvCurrentLists), shown);
            // The tick the user set stays.
            QVERIFY(setup.lvCurrentLists->FindItem("Party")->Checked());
        }
    }

    // Current Shopping List Setup no longer shows a list deleted in Available Lists, and its
    // save leaves the marks of lists it did not show as they are.
    void setupFollowsDeletesAndKeepsListsNotShown() {
        TestEnv env;
        addRow("Weekly", "Milk", "1", "Any", "each", "Dairy", true);
        addRow("Party", "Chips", "1");
        frmCurrentShoppingList setup;
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        changeInAvailableLists(env, "Party", "");
        QCOMPARE(setup.lvCurrentLists->FindItem("Party"), nullptr);
        // Another program makes a new list current meanwhile.
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec("INSERT INTO ShopList (Name, ItemName, ItemQuantity, IsCurrent) VALUES ('Picnic', 'Bread', '1', 1)"));
        }
        setup.lvCurrentLists->FindItem("Weekly")->SetChecked(false);
        setup.cmdOK_Click();
        QCOMPARE(env.cn().Scalar("SELECT group_concat(Name || '=' || IsCurrent) FROM (SELECT * FROM ShopList ORDER BY Name)").toString(),
                 QStringLiteral("Picnic=1,Weekly=0"));
    }

    // Current Shopping List Setup writes only the ticks its user changed: a mark set elsewhere on
    // another list it shows is kept, and the list unticked here leaves the current list whatever
    // was done to it meanwhile (marked off too, given a walking order, a row added).
    void setupWritesOnlyTheTicksChanged_data() {
        QTest::addColumn<elsewhere::By>("by");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");  // name=current:order/aisle per row, by name and item
        for (const elsewhere::By by : {elsewhere::By::Window, elsewhere::By::Program}) {
            QTest::newRow(elsewhere::rowName("another list made current", by))
                << by << "UPDATE ShopList SET IsCurrent = 1 WHERE Name = 'Party'"
                << "Party=1:0/,Weekly=0:0/";
            QTest::newRow(elsewhere::rowName("same list marked off", by))
                << by << "UPDATE ShopList SET IsCurrent = 0 WHERE Name = 'Weekly'" << "Party=0:0/,Weekly=0:0/";
            QTest::newRow(elsewhere::rowName("walking order given", by))
                << by << "UPDATE ShopList SET ShopOrder = 3, ShopIsle = '7' WHERE Name = 'Weekly'"
                << "Party=0:0/,Weekly=0:0/";
            QTest::newRow(elsewhere::rowName("row added", by))
                << by << "INSERT INTO ShopList (Name, ItemName, ItemQuantity, IsCurrent) VALUES ('Weekly', 'Bread', '1', 1)"
                << "Party=0:0/,Weekly=0:0/,Weekly=0:0/";
        }
    }
    void setupWritesOnlyTheTicksChanged() {
        QFETCH(elsewhere::By, by);
        QFETCH(QString, change);
        QFETCH(QString, stored);
        TestEnv env;
        addRow("Weekly", "Milk", "1", "Any", "each", "Dairy", true);
        addRow("Party", "Chips", "1");
        frmCurrentShoppingList setup;
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        const qsizetype before = env.boxes().size();
        setup.lvCurrentLists->FindItem("Weekly")->SetChecked(false);
        elsewhere::change(env, by, change);
        setup.cmdOK_Click();
        QVERIFY2(boxesSince(env, before).isEmpty(), qPrintable(boxesSince(env, before).join('|')));
        QCOMPARE(env.cn()
                     .Scalar("SELECT group_concat(Name || '=' || IsCurrent || ':' || ifnull(ShopOrder, 0) || '/' || "
                             "ifnull(ShopIsle, '')) FROM (SELECT * FROM ShopList ORDER BY Name, ItemName)")
                     .toString(),
                 stored);
    }
};
PANTROVA_TEST(TestListSaves)
#include "tst_listsaves.moc"
