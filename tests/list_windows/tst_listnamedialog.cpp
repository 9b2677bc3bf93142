/*
 * Drives the list-name dialog against a database seeded for each test and checks what the shopping
 * list editor holds once the dialog is done. A test stores rows with addRow, gives the editor a
 * name and date, builds the dialog, then calls its handlers directly or lets it run modally. The
 * editor is one shared instance reached through static calls, so its state has to be set before
 * the dialog is built and closed again after the test. Message boxes are answered from a queue
 * filled beforehand and are read back afterwards from the log in TestEnv.
 */
#include "listwindowsfixture.h"
#include "lists/frmShoppingList.h"
#include "lists/frmShoppingListName.h"
#include "core/modConnection.h"
#include "platform/data/settingsstore.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

using namespace listwindows;

// Qt Test runs each private slot as a test, feeds it the rows of the slot with the same name plus
// _data, and calls init and cleanup around every row.
class TestListNameDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False"); }
    // Runs after a failed check too, so a row that stops early still has its editor closed before
    // the next one starts.
    void cleanup() { closeEditor(); }

    // How the dialog closes decides what the editor holds afterwards; an over-write deletes
    // nothing yet (the editor's save replaces the rows).
    void outcomes_data() {
        // The columns are fetched by name, but each row below streams its values in this order and
        // with exactly these types.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");      // 0: Cancel button
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("listDate");
        QTest::newRow("new list") << "Party" << int(vbOK) << "Create new list." << "Party" << "12/24/2026";
        // The stored list is Weekly: the match ignores letter case, and the editor takes the name
        // as typed.
        QTest::newRow("over-write") << "WEEKLY" << int(vbOK) << "Over-Write" << "WEEKLY" << "12/24/2026";
        // Cancel in the question leaves the editor's own name and date alone, unlike the dialog's
        // Cancel button, which empties both.
        QTest::newRow("new, Cancel") << "Party" << int(vbCancel) << "Create new list." << "Old" << "1/2/2026";
        QTest::newRow("over-write, Cancel") << "Weekly" << int(vbCancel) << "Over-Write" << "Old" << "1/2/2026";
        QTest::newRow("Cancel button") << "Party" << 0 << "" << "" << "";
        // Blanks at the ends of a typed name are not part of it.
        QTest::newRow("over-write, trailing blank") << "Weekly " << int(vbOK) << "Over-Write" << "Weekly" << "12/24/2026";
        QTest::newRow("new list, blanks around") << "  Party " << int(vbOK) << "Create new list." << "Party" << "12/24/2026";
    }
    void outcomes() {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, listName);
        QFETCH(QString, listDate);
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        addRow("Weekly", "Milk", "1");
        frmShoppingList::SetCurrentListName("Old");
        frmShoppingList::Instance()->setCurrentListDate("1/2/2026");
        frmShoppingListName dlg;
        // The dialog lives on the stack, so Qt must not delete it when it closes.
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(dlg.LoadListNames());
        dlg.cboListName->setEditText(name);
        dlg.mvListDate->setCurrentPage(2026, 12);
        dlg.mvListDate_DateClick(QDate(2026, 12, 24));
        QVERIFY(dlg.cmdOK->isEnabled());
        QCOMPARE(dlg.lblListDate->text(), QStringLiteral("Thursday, Dec 24, 2026"));
        // Queued first because the question comes up inside cmdOK_Click, which returns only after
        // it is answered.
        env.answer({answer});
        if (answer)
            dlg.cmdOK_Click();
        else
            dlg.cmdCancel_Click();
        QCOMPARE(env.boxes().size(), answer ? 1 : 0);
        if (answer) QCOMPARE(env.boxes()[0].title, question);
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), listName);
        QCOMPARE(frmShoppingList::Instance()->CurrentListDate(), listDate);
        // The one row is the Milk seeded above: a new name stores nothing at this point either.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList").toInt(), 1);
    }

    void closeBoxChangesNothing() {
        TestEnv env;
        frmShoppingList::SetCurrentListName("Old");
        frmShoppingList::Instance()->setCurrentListDate("None");
        // Set up before GetListName, which does not return until the dialog has closed; the lambda
        // runs while it is open.
        whenModal([](QWidget* w) {
            auto* dlg = qobject_cast<frmShoppingListName*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->cboListName->currentText(), QStringLiteral(" - Select A List -"));
            dlg->cboListName->setEditText("Party");
            // Both a name and a date choice are pending when the dialog closes, so the checks
            // below show that neither reaches the editor.
            dlg->chkNoListDate->click();
            dlg->close();
        });
        frmShoppingListName::GetListName(false);
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), QStringLiteral("Old"));
        QCOMPARE(frmShoppingList::Instance()->CurrentListDate(), QStringLiteral("None"));
        QVERIFY(env.boxes().isEmpty());
    }

    void nameBoxAndNoDate() {
        TestEnv env;
        SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
        addRow("Weekly", "Milk", "1");
        addRow("weekly", "Eggs", "1");
        addRow("Party", "Chips", "1");
        frmShoppingListName dlg;
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(dlg.LoadListNames());
        QCOMPARE(dlg.cboListName->count(), 2);  // names that differ in letter case are offered once
        QVERIFY(!dlg.cmdOK->isEnabled());
        dlg.cboListName->setEditText(QString());
        // One key more than the box takes: of 31 typed characters 30 remain.
        QTest::keyClicks(dlg.cboListName->lineEdit(), QString(31, 'x'));
        QCOMPARE(dlg.cboListName->currentText(), QString(30, 'x'));
        // The placeholder: a free day does nothing, the no-date box enables OK but OK does nothing.
        dlg.cboListName->setEditText(" - Select A List -");
        dlg.mvListDate_DateClick(QDate::currentDate().addDays(3));
        QVERIFY(!dlg.cmdOK->isEnabled());
        dlg.chkNoListDate->click();
        QVERIFY(dlg.cmdOK->isEnabled());
        QVERIFY(!dlg.mvListDate->isEnabled());
        QCOMPARE(dlg.lblListDate->text(), QStringLiteral("None."));
        dlg.cmdOK_Click();
        QVERIFY(env.boxes().isEmpty());
        // Unticking takes back what the tick did: the label empties and OK is disabled until a day
        // or no date is chosen again.
        dlg.chkNoListDate->click();
        QVERIFY(!dlg.cmdOK->isEnabled());
        QCOMPARE(dlg.lblListDate->text(), QString());
        dlg.cboListName->setEditText("New one");
        dlg.chkNoListDate->click();
        env.answer({vbOK});
        dlg.cmdOK_Click();
        QCOMPARE(frmShoppingList::Instance()->CurrentListName(), QStringLiteral("New one"));
        // The editor's value has no full stop, unlike the "None." on the dialog's label.
        QCOMPARE(frmShoppingList::Instance()->CurrentListDate(), QStringLiteral("None"));
    }

    // Days that carry a list (stored ISO or M/d/yyyy) are bold on every page shown; a click on
    // one is refused, and OK keeps the day the label shows.
    void boldDaysAndDateUsed() {
        TestEnv env;
        addRow("Weekly", "Milk", "1", "Any", "each", "Dairy", false, QString(), "2026-12-10");
        addRow("Party", "Chips", "1", "Any", "each", "Snacks", false, QString(), "1/25/2027");
        // A date that is no day at all, among the rows the dialog reads for its bold days.
        addRow("Plain", "Salt", "1", "Any", "each", "Baking", false, QString(), "None");
        frmShoppingList::SetCurrentListName("Weekly");
        frmShoppingList::Instance()->setCurrentListDate("12/20/2026");
        frmShoppingListName dlg;
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        // Read without LoadListNames: the constructor alone takes the editor's date, so the date
        // must be set before the dialog is built.
        QCOMPARE(dlg.mvListDate->selectedDate(), QDate(2026, 12, 20));  // opens on the editor's date
        QCOMPARE(dlg.mvListDate->dateTextFormat(QDate(2026, 12, 10)).fontWeight(), int(QFont::Bold));
        // The December page shows six weeks and ends in early January, so the 25th is not on it
        // and becomes bold only once its own page is shown.
        QVERIFY(dlg.mvListDate->dateTextFormat(QDate(2027, 1, 25)).fontWeight() != int(QFont::Bold));
        dlg.mvListDate->setCurrentPage(2027, 1);
        QCOMPARE(dlg.mvListDate->dateTextFormat(QDate(2027, 1, 25)).fontWeight(), int(QFont::Bold));
        dlg.mvListDate->setCurrentPage(2026, 12);
        dlg.cboListName->setEditText("Fresh");
        // A free day taken first gives the refusal below something to preserve: label and OK must
        // still stand for the 11th.
        dlg.mvListDate_DateClick(QDate(2026, 12, 11));
        // A real click moves the calendar's selection before the handler runs; the direct call
        // needs that done by hand.
        dlg.mvListDate->setSelectedDate(QDate(2026, 12, 10));
        dlg.mvListDate_DateClick(QDate(2026, 12, 10));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QStringLiteral("Date Used"));
        // Stored as 2026-12-10, the day is named in the box as M/d/yyyy.
        QCOMPARE(env.boxes()[0].text, QStringLiteral("There already is a list scheduled for 12/10/2026 ."));
        QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        QVERIFY(dlg.cmdOK->isEnabled());
        QCOMPARE(dlg.lblListDate->text(), QStringLiteral("Friday, Dec 11, 2026"));
        env.answer({vbOK});
        dlg.cmdOK_Click();
        // The 11th, not the refused 10th that was selected last, is what OK hands to the editor.
        QCOMPARE(frmShoppingList::Instance()->CurrentListDate(), QStringLiteral("12/11/2026"));
        snapshot(&dlg, "frmShoppingListName");
    }
};
PANTROVA_TEST(TestListNameDialog)
#include "tst_listnamedialog.moc"
