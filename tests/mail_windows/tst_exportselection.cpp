/*
 * Drives the export and import selection windows by calling their handlers directly, with no mouse
 * events. The export test feeds table rows through LoadTables, reads them back from the list, then
 * presses OK and finally Cancel on whichever instance is current. The import test follows the
 * Import button's state before a file type is chosen and the window's visibility after Close.
 * Screenshots are saved when PANTROVA_SHOTS names a folder.
 */
#include "exchange/frmExportSelection.h"
#include "exchange/frmImportSelect.h"
#include "platform/views/keyedlist.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TestExportSelection : public QObject {
    Q_OBJECT
private slots:
    // Rows listed after each call, the calls adding to the rows already there.
    void loadTables_data() {
        QTest::addColumn<QStringList>("calls");  // "name|description"
        QTest::addColumn<QStringList>("rows");   // "text|description"
        QTest::newRow("no table name") << QStringList{"|"}
                                       << QStringList{"Recipes|All of the Recipes", "Coupons|All of the Coupons"};
        QTest::newRow("one table") << QStringList{"Product|Listing of all Products"}
                                   << QStringList{"Product|Listing of all Products"};
        QTest::newRow("appended to existing rows")
            << QStringList{"Product|Listing of all Products", "|"}
            << QStringList{"Product|Listing of all Products", "Recipes|All of the Recipes", "Coupons|All of the Coupons"};
    }
    void loadTables() {
        QFETCH(QStringList, calls);
        QFETCH(QStringList, rows);
        TestEnv env;
        frmExportSelection* w = frmExportSelection::Instance();
        // The first bar splits a call: "Product|Listing of all Products" gives the name "Product"
        // and the rest as description, while "|" gives two empty strings.
        for (const QString& call : calls) w->LoadTables(call.section('|', 0, 0), call.section('|', 1));
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Select Data to Export"));
        QStringList found;
        // ListItems counts from 1, so the loop runs up to and including Count().
        for (int i = 1; i <= w->lvTables->ListItems().Count(); ++i) {
            ListItem* row = w->lvTables->ListItems().Item(i);
            found << row->Text() + "|" + row->SubItems(1);
            QCOMPARE(row->SmallIcon().toString(), QString("Icon"));
        }
        QCOMPARE(found, rows);
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/exportselection.png");
        w->cmdOK_Click();
        // The instance is compared first so that w is dereferenced only while it is still the
        // current one; after OK the pointer may no longer be valid. Cancel is therefore sent
        // through a fresh Instance() call.
        QTRY_VERIFY(frmExportSelection::Instance() != w || !w->isVisible());
        frmExportSelection::Instance()->cmdCancel_Click();
    }

    void importSelect() {
        TestEnv env;
        auto* w = new frmImportSelect;
        w->show();
        QVERIFY(!w->cmdImport->isEnabled());
        w->ImportFileType(3);
        QCOMPARE(w->FileType(), 3);
        if (!qEnvironmentVariableIsEmpty("PANTROVA_SHOTS"))
            w->grab().save(qEnvironmentVariable("PANTROVA_SHOTS") + "/importselect.png");
        w->cmdClose_Click();
        QVERIFY(!w->isVisible() || w->isHidden());
    }
};

PANTROVA_TEST(TestExportSelection)
#include "tst_exportselection.moc"
