/*
 * Tests frmShoppingListSelect, the picker of saved lists, both as a plain object and as the modal
 * dialog behind GetListName(). Rows go straight into ShopList, then the static ListMode is set,
 * and the picker reads the table as it is built. Choosing, renaming, deleting and sorting are
 * driven through its slots, its view's signals or real input, and are checked in the view, the
 * table, the settings and the message boxes. ListMode and SelectedList belong to the class rather
 * than to a window, so their values outlast each picker.
 */
#include "lists/frmShoppingListSelect.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedlist.h"
#include "platform/data/settingsstore.h"
#include "core/modConnection.h"
#include "tests/support/testenv.h"
#include "tests/support/testpaths.h"
#include "tests/support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>

namespace {

// Takes variants so that a test can store NULL, by passing QVariant(), as well as blank or empty
// text; the picker treats these differently. Each call adds one item row, so a list with three
// items needs three calls.
void addRow(const QString& list, const QVariant& dates, const QVariant& recurring) {
    modConnection::cnDatabase().Execute(ado::Write::Import, 
        QStringLiteral("INSERT INTO ShopList (Name, Dates, Recurring, ItemName, IsCurrent) VALUES (?, ?, ?, 'x', 0)"),
        {list, dates, recurring});
}

// Gives name, date and icon key for each row, for instance "Weekly|5/1/2024|Standard". The item
// count, SubItems(2), is left out and has a test of its own.
QStringList rows(frmShoppingListSelect& w) {
    QStringList out;
    for (int i = 1; i <= w.lvAvailableLists->ListItems().Count(); ++i) {
        const ListItem* row = w.lvAvailableLists->ListItems().Item(i);
        out << row->Text() + '|' + row->SubItems(1) + '|' + row->SmallIcon().toString();
    }
    return out;
}

// Five rows that make three lists, since Weekly and weekly count as one. Between them they hold
// Recurring as NULL, a single blank, an empty string and "X", and Dates as a day, NULL and a word.
void fill() {
    addRow("Weekly", "2024-05-01", QVariant());
    addRow("Weekly", "2024-06-01", " ");
    addRow("weekly", "None", "");
    addRow("Holiday", QVariant(), " ");
    addRow("Monthly", "None", "X");
}

}  // namespace

class TestListPicker : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. The scripted answers and
    // SelectedList are static, so without it they would leak into the next test.
    void cleanup() {
        InputBoxService::clearScript();
        frmShoppingListSelect::SelectedList.clear();
    }

    void listsByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        // Dates show in the short form; a text that is no date shows as stored.
        // "Weekly" and "weekly" are one list (every lookup by name finds both), shown once by its
        // first row.
        const QStringList all{"Holiday||Recurring", "Monthly|None|Recurring", "Weekly|5/1/2024|Standard"};
        QTest::newRow("all lists") << 1 << "Available Lists" << all;
        // Only rows whose Recurring is a single blank pass here. Weekly is therefore shown by its
        // second row, 6/1/2024, and Monthly drops out, because its "X" earns the Recurring icon in
        // the full listing but does not match this filter.
        QTest::newRow("recurring") << 2 << "Available Lists - Recurring"
                                   << QStringList{"Holiday||Recurring", "Weekly|6/1/2024|Recurring"};
        // Mode 0 shows the same rows as mode 2 under the plain title of mode 1.
        QTest::newRow("other") << 0 << "Available Lists"
                               << QStringList{"Holiday||Recurring", "Weekly|6/1/2024|Recurring"};
    }
    void listsByMode() {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        TestEnv env;
        fill();
        frmShoppingListSelect::ListMode = mode;
        frmShoppingListSelect w;
        QCOMPARE(w.windowTitle(), title);
        QStringList got = rows(w);
        // Both sides are sorted the same way, so this test checks which rows appear and not their
        // order.
        std::sort(got.begin(), got.end());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(got, shown);
        // Nothing is ticked when the picker opens, so Select starts out disabled.
        QVERIFY(!w.cmdSelect->isEnabled());
        QCOMPARE(w.lvAvailableLists->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        QVERIFY(env.boxes().isEmpty());
    }

    // The Date column sorts by the stored day ("12/1/2024" would come before "9/30/2024").
    void dateColumnSortsByDay() {
        TestEnv env;
        addRow("Autumn", "2024-09-30", QVariant());
        addRow("Winter", "2024-12-01", QVariant());
        addRow("Summer", "2024-07-04", QVariant());
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect w;
        Q_EMIT w.lvAvailableLists->ColumnClick(1);  // descending first
        QCOMPARE(rows(w), (QStringList{"Winter|12/1/2024|Standard", "Autumn|9/30/2024|Standard", "Summer|7/4/2024|Standard"}));
        Q_EMIT w.lvAvailableLists->ColumnClick(1);
        QCOMPARE(rows(w), (QStringList{"Summer|7/4/2024|Standard", "Autumn|9/30/2024|Standard", "Winter|12/1/2024|Standard"}));
        // Sorting and the short date form concern the view alone; the table still holds the date
        // as it was stored.
        QCOMPARE(modConnection::cnDatabase().Scalar("SELECT Dates FROM ShopList WHERE Name = 'Winter'").toString(),
                 QStringLiteral("2024-12-01"));
    }

    // Items: the rows that opening the list reads (names compared as every list read compares them).
    void itemsColumn() {
        TestEnv env;
        fill();
        // A second Holiday row makes six rows in all, which the counts below divide as 2, 1 and 3.
        // Weekly's 3 includes the row spelled weekly.
        addRow("Holiday", QVariant(), " ");
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect w;
        QStringList got;
        for (int i = 1; i <= w.lvAvailableLists->ListItems().Count(); ++i) {
            const ListItem* row = w.lvAvailableLists->ListItems().Item(i);
            got << row->Text() + '|' + row->SubItems(2);
        }
        std::sort(got.begin(), got.end());
        QCOMPARE(got, (QStringList{"Holiday|2", "Monthly|1", "Weekly|3"}));
    }

    // Select follows the tick however it changes: Space on the current row, a click on its box
    // with no mouse movement before it, and unticking greys it again.
    void selectFollowsTicks_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("space") << true;
        QTest::newRow("click on the box") << false;
    }
    void selectFollowsTicks() {
        QFETCH(bool, byKey);
        TestEnv env;
        fill();
        frmShoppingListSelect::ListMode = 1;
        auto* w = new frmShoppingListSelect;
        w->show();
        QApplication::setActiveWindow(w);
        // The tree can take the keyboard focus only in an active window, so the test waits for
        // that before it presses a key.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTreeWidget* tree = w->lvAvailableLists->tree();
        // The tree counts from 0 and ListItems from 1, so this item is the same row as Item(2)
        // further down.
        QTreeWidgetItem* second = tree->topLevelItem(1);
        // Flips the tick of the second row as a user would, with the space bar or the mouse, so
        // the picker hears of it through the view's own events and not through a call from the
        // test.
        auto toggle = [&] {
            if (byKey) {
                tree->setFocus();
                tree->setCurrentItem(second);
                QTest::keyClick(tree, Qt::Key_Space);
                return;
            }
            QStyleOptionViewItem option;
            option.initFrom(tree->viewport());
            option.rect = tree->visualItemRect(second);
            // The style works out a rectangle for the check box only if the option says there is
            // one. The row's rectangle is in viewport coordinates, which is why the click below
            // goes to the viewport and not to the tree.
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        };
        QVERIFY(!w->cmdSelect->isEnabled());
        toggle();
        QVERIFY(KeyedList::ItemOf(second)->Checked());
        QVERIFY(w->cmdSelect->isEnabled());
        // save() does not create folders, so the path has to exist first.
        QDir().mkpath(testsupport::keptFolder() + "/pantrova-panes");
        w->grab().save(testsupport::keptFolder() + "/pantrova-panes/list-picker-ticked.png");
        toggle();
        QVERIFY(!w->lvAvailableLists->ListItems().Item(2)->Checked());
        QVERIFY(!w->cmdSelect->isEnabled());
        delete w;
    }

    void getListNameThroughTheWindow() {
        TestEnv env;
        fill();
        // GetListName() does not return until the picker is closed, so the steps are put on a
        // timer beforehand and run inside the dialog's own event loop.
        QTimer::singleShot(50, [] {
            auto* w = qobject_cast<frmShoppingListSelect*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QDir().mkpath(testsupport::keptFolder() + "/pantrova-panes");
            w->grab().save(testsupport::keptFolder() + "/pantrova-panes/list-picker.png");
            // Select without a checked row answers with a message and stays.
            w->cmdSelect_Click();
            QVERIFY(w->isVisible());
            ListItem* first = w->lvAvailableLists->ListItems().Item(1);
            ListItem* second = w->lvAvailableLists->ListItems().Item(2);
            first->SetChecked(true);
            // SetChecked() is followed by a hand-sent ItemCheck, the signal the picker answers by
            // clearing the other tick. With rows 1 and 2 ticked in turn, only row 2 stays, so at
            // most one list is chosen.
            Q_EMIT w->lvAvailableLists->ItemCheck(first);
            second->SetChecked(true);
            Q_EMIT w->lvAvailableLists->ItemCheck(second);
            QVERIFY(!first->Checked());
            Q_EMIT w->lvAvailableLists->MouseMove(Qt::NoButton, Qt::NoModifier, QPoint(3, 3));
            QVERIFY(w->cmdSelect->isEnabled());
            w->cmdSelect->click();
        });
        const QString picked = frmShoppingListSelect::GetListName(1);
        // Monthly is the second row of Holiday, Monthly, Weekly.
        QCOMPARE(picked, QStringLiteral("Monthly"));
        // The single box comes from pressing Select with nothing ticked; the later, valid choice
        // raises none.
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].text, QStringLiteral("You have not selected a list to open, Press cancel to exit."));
        QCOMPARE(env.boxes()[0].style, int(vbExclamation + vbOKOnly));

        QTimer::singleShot(50, [] { qobject_cast<frmShoppingListSelect*>(QApplication::activeModalWidget())->cmdCancel->click(); });
        // Cancel gives an empty name and not Monthly, the choice of the call before.
        QCOMPARE(frmShoppingListSelect::GetListName(1), QString());
    }

    void renameAndDelete() {
        TestEnv env;
        fill();
        // Holiday is made the default list, so that the rename and the delete both have to carry
        // this setting along.
        SettingsStore::setValue("Settings", "CURRENT_SHOP_LIST", "Holiday");
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect w;
        ListItem* holiday = w.lvAvailableLists->FindItem("Holiday");
        w.lvAvailableLists->SetSelectedItem(holiday);

        // Rename, answered with an empty name: nothing changes.
        env.answer({vbYes});
        // Renaming asks twice: a message box to confirm, then an input box for the name. Both
        // answers are needed before the slot is called.
        InputBoxService::scriptAnswers({QString()});
        w.mnuRenameList_Click();
        QCOMPARE(holiday->Text(), QStringLiteral("Holiday"));
        // The apostrophe is also SQL's quote character, so this name shows that the rename, and
        // the delete after it, cope with one.
        InputBoxService::scriptAnswers({"Mom's Holiday"});
        env.answer({vbYes});
        w.mnuRenameList_Click();
        QCOMPARE(InputBoxService::log().last().prompt, QStringLiteral("What new name would you like to use for Holiday ?"));
        QCOMPARE(InputBoxService::log().last().title, QStringLiteral("New Name"));
        // The row is renamed in place: the pointer found under the old name still refers to it,
        // and it stays selected for the delete that follows.
        QCOMPARE(holiday->Text(), QStringLiteral("Mom's Holiday"));
        QCOMPARE(modConnection::cnDatabase().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = ?", {"Mom's Holiday"}).toInt(), 1);
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString()), QStringLiteral("Mom's Holiday"));

        // Delete, answered No then Yes; the default list followed the rename and goes with the list.
        env.answer({vbNo});
        w.mnuDeleteList_Click();
        QCOMPARE(w.lvAvailableLists->ListItems().Count(), 3);
        env.answer({vbYes});
        w.mnuDeleteList_Click();
        QCOMPARE(w.lvAvailableLists->ListItems().Count(), 2);
        QCOMPARE(modConnection::cnDatabase().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = ?", {"Mom's Holiday"}).toInt(), 0);
        // The fallback "?" would come back if the key were missing. An empty result therefore
        // means that the setting was blanked, not removed.
        QCOMPARE(SettingsStore::value("Settings", "CURRENT_SHOP_LIST").value_or(QString("?")), QString());
        // The boxes have piled up since the start of the test, so the first belongs to the first
        // rename and the last to the second delete.
        const auto boxes = env.boxes();
        QCOMPARE(boxes.first().title, QStringLiteral("Rename List"));
        QCOMPARE(boxes.last().text, QStringLiteral("This will permanently remove this List, Are you certain?"));
        QCOMPARE(boxes.last().title, QStringLiteral("Remove List"));

        w.mnuPreviewList_Click();
        QCOMPARE(env.boxes().last().text, QStringLiteral("This feature will be added soon!"));
        QCOMPARE(env.boxes().last().title, QStringLiteral("Coming Soon"));
    }

    void headerClicksAndPopupStates() {
        TestEnv env;
        fill();
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first click sorts descending, which puts Weekly on top. The header keeps the Dsc
        // icon it already had when the picker opened.
        Q_EMIT w.lvAvailableLists->ColumnClick(0);
        QCOMPARE(w.lvAvailableLists->ListItems().Item(1)->Text().toLower(), QStringLiteral("weekly"));
        QCOMPARE(w.lvAvailableLists->ColumnHeaders().Item(1)->Icon().toString(), QStringLiteral("Dsc"));
        // ColumnClick counts columns from 0 and ColumnHeaders from 1, so this click is on Item(2).
        // It goes on to ascending although the column is new, and the icon moves over, leaving the
        // first header without one.
        Q_EMIT w.lvAvailableLists->ColumnClick(1);
        QCOMPARE(w.lvAvailableLists->ColumnHeaders().Item(1)->Icon().toString(), QString());
        QCOMPARE(w.lvAvailableLists->ColumnHeaders().Item(2)->Icon().toString(), QStringLiteral("Asc"));

        Q_EMIT w.lvAvailableLists->MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // No row is selected yet, so Delete is greyed, and the left button opens no popup. Once a
        // row is selected, the right button enables all three commands and shows the menu.
        QVERIFY(!w.mnuDeleteList->isEnabled());
        QVERIFY(!w.mnuPopup->isVisible());
        w.lvAvailableLists->SetSelectedItem(w.lvAvailableLists->ListItems().Item(1));
        Q_EMIT w.lvAvailableLists->MouseUp(Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(w.mnuDeleteList->isEnabled() && w.mnuRenameList->isEnabled() && w.mnuPreviewList->isEnabled());
        QTRY_VERIFY(w.mnuPopup->isVisible());
        w.mnuPopup->close();
    }

    void emptyTable() {
        TestEnv env;
        frmShoppingListSelect::ListMode = 1;
        frmShoppingListSelect w;
        QCOMPARE(w.lvAvailableLists->ListItems().Count(), 0);
        // An empty table is no error and the picker opens without a message. The one box comes
        // from pressing Select with nothing to choose.
        w.cmdSelect_Click();
        QCOMPARE(env.boxes().size(), 1);
    }

    void unreadableTableClosesThePicker() {
        TestEnv env;
        // With the table gone the picker's query fails, which stands for any database that cannot
        // be read.
        env.exec("DROP TABLE ShopList");
        frmShoppingListSelect::SelectedList = "earlier";
        // A failed read leaves SelectedList alone, so GetListName() returns what was there before
        // and not an empty name as Cancel does.
        QCOMPARE(frmShoppingListSelect::GetListName(1), QStringLiteral("earlier"));
        QCOMPARE(env.boxes().size(), 1);
        QVERIFY(env.boxes()[0].text.startsWith("Error: "));
        QVERIFY(env.boxes()[0].text.endsWith("."));
        QCOMPARE(env.boxes()[0].style, int(vbCritical + vbMsgBoxHelpButton));
        QCOMPARE(env.boxes()[0].helpContext, 1116);
        // The call came back without anyone pressing a button, so the picker must have closed
        // itself; a dialog left open would block the tests after this one.
        QVERIFY(!QApplication::activeModalWidget());
    }
};
PANTROVA_TEST(TestListPicker)
#include "tst_listpicker.moc"
