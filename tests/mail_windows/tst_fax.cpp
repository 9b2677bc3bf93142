/*
 * Tests the shopping list fax window from its loaded boxes to the printed page. The tests share
 * the stores and lists seeded by household() and a fixed set of printer names installed by init(),
 * so the expected device and list choices do not depend on the machine. Settings and rows are
 * stored before the window is constructed, because its constructor fills the boxes from them.
 * Results are read from the window, the recorded message boxes, the PDF that was printed and the
 * IsCurrent rows left in the database.
 */
#include "exchange/frmShoppingListFax.h"
#include "platform/reports/report.h"
#include "platform/data/settingsstore.h"
#include "platform/data/ado.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {
// Seeds one store with a plain name, one with an apostrophe and one with an empty fax number. The
// doubled quotes are SQL escapes, so the stored names are Trader Joe's and Mom's list.
void household(TestEnv& env) {
    env.exec("INSERT INTO Store (Name, isles, FaxNumber) VALUES ('Corner Shop', 4, '555-1234'), "
             "('Trader Joe''s', 9, '(555) 555-9876'), ('Nofax Market', 2, '')");
    // Party is stored in two letter cases, one item under each, so tests can tell whether both
    // rows are treated as one list. Mom's list is the only one with IsCurrent set.
    env.exec("INSERT INTO ShopList (Name, ItemName, IsCurrent, Store) VALUES ('Party', 'Chips', 0, 'Any'), "
             "('PARTY', 'Dip', 0, 'Any'), ('Mom''s list', 'Flour', 1, 'Any')");
}
}  // namespace

class TestFax : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Replaces the system's printers with known names. In loaders() only "Office FAX" of these
        // three reaches the device box; "Laser" and the lower-case "fax2" do not.
        report::PrintService::setPrinterNames([] { return QStringList{"Laser", "Office FAX", "fax2"}; });
    }
    // Qt Test runs this after every test function and data row, also after a failed one, so the
    // fixed names do not stay installed.
    void cleanup() { report::PrintService::setPrinterNames(nullptr); }

    void loaders() {
        TestEnv env;
        household(env);
        SettingsStore::setValue("Settings", "DEFAULT_FAX", "Trader Joe's");
        SettingsStore::setValue("Settings", "FAX_NAME", "The Smiths");
        frmShoppingListFax w;
        QCOMPARE(w.windowTitle(), QString("Fax Shopping List (For The Smiths)"));
        QStringList lists;
        for (int i = 0; i < w.cboShoppingList->count(); ++i) lists << w.cboShoppingList->itemText(i);
        // Four names could be expected from the rows plus "Current", but Party and PARTY fold into
        // one entry, which leaves three.
        QCOMPARE(lists, QStringList({"Current", "Mom's list", "Party"}));
        QCOMPARE(w.cboFaxDevice->count(), 1);
        QCOMPARE(w.cboFaxDevice->itemText(0), QString("Office FAX"));
        QCOMPARE(w.cboStore->currentText(), QString("Trader Joe's"));
        QCOMPARE(w.txtFaxNumber->text(), QString("(555) 555-9876"));
        // The store and its number are already filled in from DEFAULT_FAX, yet that alone does not
        // enable OK.
        QVERIFY(!w.cmdOK->isEnabled());
        w.show();
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w.grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/fax.png");
    }

    // OK only while every box holds text part of which is selected.
    void okButton_data() {
        QTest::addColumn<bool>("selectList");
        QTest::addColumn<bool>("selectStore");
        QTest::addColumn<bool>("selectDevice");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all picked") << true << true << true << true;
        QTest::newRow("device typed, nothing selected") << true << true << false << false;
        QTest::newRow("list not picked") << false << true << true << false;
    }
    void okButton() {
        QFETCH(bool, selectList);
        QFETCH(bool, selectStore);
        QFETCH(bool, selectDevice);
        QFETCH(bool, enabled);
        TestEnv env;
        household(env);
        frmShoppingListFax w;
        // Sets the text first and the selection after it, so that the selection each row asks for
        // is the final state and not a side effect of changing the text.
        auto pick = [&](QComboBox* box, const QString& text, bool select) {
            box->setEditText(text);
            if (select)
                box->lineEdit()->selectAll();
            else
                box->lineEdit()->deselect();
        };
        pick(w.cboShoppingList, "Party", selectList);
        pick(w.cboStore, "Corner Shop", selectStore);
        pick(w.cboFaxDevice, "Office FAX", selectDevice);
        // Called by hand after all three boxes are set, so the button is judged on their combined
        // state.
        w.UpdateOKButton();
        QCOMPARE(w.cmdOK->isEnabled(), enabled);
    }

    void storeCheck_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fax");
        QTest::newRow("unknown store") << "Big Box" << true << "Big Box does not exist." << "";
        QTest::newRow("prompt") << "<Enter or Select>" << true << "<Enter or Select> does not exist." << "";
        QTest::newRow("no fax number")
            << "Nofax Market" << false
            << "Nofax Market does not have a Fax Number associated with it. Please use the Store options to set this up."
            << "";
        QTest::newRow("apostrophe") << "Trader Joe's" << true << "" << "(555) 555-9876";
    }
    void storeCheck() {
        QFETCH(QString, store);
        QFETCH(bool, leaves);
        QFETCH(QString, message);
        QFETCH(QString, fax);
        TestEnv env;
        household(env);
        frmShoppingListFax w;
        // A leftover value makes the result visible: the number must be replaced for Trader Joe's
        // and cleared for Nofax Market. Starting from an empty box, the second check would pass
        // even if nothing happened.
        w.txtFaxNumber->setText("old");
        w.cboStore->setEditText(store);
        // A message does not imply a refusal: an unknown store is reported and still returns true,
        // while a known store without a fax number is reported and returns false.
        QCOMPARE(w.cboStore_Validate(), leaves);
        if (message.isEmpty()) {
            QVERIFY(env.boxes().isEmpty());
            QCOMPARE(w.txtFaxNumber->text(), fax);
        } else {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, message);
            // The fax box is compared only for the refused row; for unknown stores the table's fax
            // column is not checked.
            if (!leaves) QCOMPARE(w.txtFaxNumber->text(), QString());
        }
    }

    // The job goes to an installed device (a PDF where the system has no printer); a device that
    // is not installed is refused and nothing prints.
    void fax_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("printed");
        QTest::newRow("installed fax device") << "Office FAX" << true;
        QTest::newRow("unknown device") << "Nowhere FAX" << false;
    }
    void fax() {
        QFETCH(QString, device);
        QFETCH(bool, printed);
        TestEnv env;
        household(env);
        // Points the backup directory at the test's own folder, where the PDF is looked for below.
        // It is set before the window exists and before OK prints.
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        frmShoppingListFax w;
        w.cboShoppingList->setEditText("Current");
        w.cboStore->setEditText("Corner Shop");
        w.cboFaxDevice->setEditText(device);
        // With this box checked, OK must not record a trip, which is why the one current row is
        // expected to remain in both data rows.
        w.chkDontGenerateInventory->setChecked(true);
        w.cmdOK_Click();
        const QString pdf = env.folder() + "/Pantrova Standard Shopping List.pdf";
        QCOMPARE(QFile::exists(pdf), printed);
        if (!printed) {
            QCOMPARE(env.boxes().size(), 1);
            QCOMPARE(env.boxes().at(0).text, device + " is not an installed printer.");
        }
        // Not recorded as a trip: the current row stays.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE IsCurrent = 1").toInt(), 1);
    }

    // The job carries the chosen list's rows (the device is checked by fax() above). A named
    // list's trip is recorded only when that list is the current list as a whole.
    void faxOfThePickedList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("noInventory");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("named list, other letter case")
            << "PARTY" << false << QStringList{"Chips", "Dip"} << QStringList{"Flour"} << 1;
        QTest::newRow("the current list") << "Current" << true << QStringList{"Flour"} << QStringList{"Chips", "Dip"} << 1;
        QTest::newRow("named list that is the current list")
            << "Mom's list" << false << QStringList{"Flour"} << QStringList{"Chips", "Dip"} << 0;
    }
    void faxOfThePickedList() {
        QFETCH(QString, list);
        QFETCH(bool, noInventory);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        QFETCH(int, currentAfter);
        TestEnv env;
        household(env);
        const QString pdf = env.folder() + "/fax.pdf";
        // Sends the print job to a known PDF file. The hook returns true only when no dialog is
        // requested, so a fax that asked for the printer dialog would get false here.
        report::PrintService::setSetup([&](QPrinter& printer, bool showDialog, const QString&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return !showDialog;
        });
        frmShoppingListFax w;
        w.cboShoppingList->setEditText(list);
        w.cboStore->setEditText("Corner Shop");
        w.cboFaxDevice->setEditText("Office FAX");
        w.chkDontGenerateInventory->setChecked(noInventory);
        w.cmdOK_Click();
        // The hook holds a reference to the local pdf path. It is removed before the first check,
        // because a failing QVERIFY returns at once and would leave the hook pointing at a dead
        // variable.
        report::PrintService::clearSetup();
        QVERIFY(env.boxes().isEmpty());
        QProcess text;
        // The "-" makes pdftotext write to standard output. If the program cannot be started,
        // waitForFinished returns false and the test fails here rather than on an empty page.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& item : printed) QVERIFY2(page.contains(item), qPrintable(page));
        for (const QString& item : notPrinted) QVERIFY2(!page.contains(item), qPrintable(page));
        // Flour is the only current row, so the count can only go from 1 to 0. It drops for "Mom's
        // list" with the box unchecked and stays 1 for "PARTY", although that box is unchecked
        // too.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE IsCurrent = 1").toInt(), currentAfter);
        // The count of 2 covers both Party and PARTY, since the comparison ignores case, and shows
        // that faxing leaves a list that is not current untouched.
        QCOMPARE(env.cn().Scalar("SELECT COUNT(*) FROM ShopList WHERE Name = 'Party'").toInt(), 2);
    }
};

PANTROVA_TEST(TestFax)
#include "tst_fax.moc"
