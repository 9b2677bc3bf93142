#include "core/modGlobals.h"
#include "reports/dePantrova.h"
#include "lists/rptStandard.h"
#include "platform/settingsstore.h"
#include "spending/rptListByIsle.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/testregistry.h"

#include <QFile>

using namespace spendfixture;

namespace {
QString readCopy(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}
}  // namespace

class TestIslePrint : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { dePantrova::Unload(); }

    // Printing store A's list records store A's rows only; its copy lists the rows printed.
    void printOneStore() {
        TestEnv env;
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        const qint64 flour = product(env, "Flour", "Acme");
        product(env, "Sugar", "Acme");
        listRow(env, "Party", "Flour", "Acme", 2.49, "None", 0, "Store A", "2", "3", 1);
        const qint64 kept = listRow(env, "Party", "Sugar", "Acme", 1.0, "None", 0, "Store B");
        {
            rptListByIsle r("Store A");
            QVERIFY(r.PrintReport(false));
            QVERIFY(r.IsUnloaded());
        }
        QCOMPARE(count(env, "SELECT ID FROM ShopList"), kept);
        QCOMPARE(count(env, "SELECT ItemID FROM SpendHistory"), flour);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(1));
        const QString copy = readCopy(env.folder() + "/ShopListByIsle.htm");
        QVERIFY(copy.contains("Flour"));
        QVERIFY(!copy.contains("Sugar"));
        QVERIFY(copy.contains("S h o p p i n g"));
        QCOMPARE(modGlobals::LastReportFile, env.folder() + "/ShopListByIsle.htm");
    }

    // Asked first when INV_PROMPT is on: No records nothing and keeps no copy; Yes records.
    void prompt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("No") << int(vbNo) << false;
        QTest::newRow("Yes") << int(vbYes) << true;
    }
    void prompt() {
        QFETCH(int, answer);
        QFETCH(bool, recorded);
        TestEnv env;
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        SettingsStore::setValue("Settings", "INV_PROMPT", "True");
        product(env, "Flour", "Acme");
        listRow(env, "Party", "Flour", "Acme", 2.49, "None", 0, "Store A");
        env.answer({answer});
        rptListByIsle r("Store A");
        QVERIFY(r.PrintReport(false));
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().at(0).text, QString("Add items from this Shopping List to Inventory?"));
        QCOMPARE(env.boxes().at(0).title, QString("Create Inventory"));
        QCOMPARE(env.boxes().at(0).style, int(vbYesNo + vbQuestion + vbDefaultButton1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), qint64(recorded ? 0 : 1));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM SpendHistory"), qint64(recorded ? 1 : 0));
        QCOMPARE(count(env, "SELECT TimesPurchased FROM Product"), qint64(recorded ? 1 : 0));
        QCOMPARE(QFile::exists(env.folder() + "/ShopListByIsle.htm"), recorded);
    }

    // A preview records nothing.
    void previewRecordsNothing() {
        TestEnv env;
        product(env, "Flour", "Acme");
        listRow(env, "Party", "Flour", "Acme", 2.49, "None", 0, "Store A");
        rptListByIsle r("Store A");
        QVERIFY(!r.ExportText(report::key_def_Text).isEmpty());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), qint64(1));
    }

    // The standard list: the trip of every current row, and its copy still lists them.
    void standardCopy() {
        TestEnv env;
        SettingsStore::setValue("Settings", "REPORT_BACKUP_DIRECTORY", env.folder());
        product(env, "Flour", "Acme");
        listRow(env, "Party", "Flour", "Acme", 2.49, "None", 0, "Store A");
        listRow(env, "Party", "Peanuts", "Acme", 1.0, "None", 0, "Store B");
        rptStandard r;
        QVERIFY(r.PrintReport(false));
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ShopList"), qint64(0));
        const QString copy = readCopy(env.folder() + "/ShopListByCategory.htm");
        QVERIFY(copy.contains("Flour"));
        QVERIFY(copy.contains("Peanuts"));
    }
};

PANTROVA_TEST(TestIslePrint)
#include "tst_isleprint.moc"
