#include "core/modGlobals.h"
#include "reports/dePantrova.h"
#include "lists/rptStandard.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/reports/report.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "spending/rptListByIsle.h"
#include "tests/spending_windows/windowfixture.h"
#include "tests/support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include "tests/support/pdfwords.h"

using namespace spendfixture;

namespace {
QString readCopy(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// One run of the program that prints the stores' lists by aisle in the order given, with no
// printer: each list becomes a PDF file where the report puts it. Writes each store and its
// file, one "store\tfile" line each. args: program folder, the stores.
int printStoresRole(const QStringList& args) {
    SetProgramFolderOverride(args.value(0));
    SettingsStore::setTestFolder(args.value(0) + QStringLiteral("/settings"));
    // Asked whether to book the trip: no, so the next run finds the same rows.
    MessageBoxService::setResponder([](const MessageBoxRecord&) { return int(vbNo); });
    report::PrintService::setSetup([](QPrinter& printer, bool, const QString& pdfFileName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
        return true;
    });
    modConnection::cnDatabase().ConnectionString = ado::JetConnectionString(args.value(0) + QStringLiteral("/Pantrova.mdb"));
    modConnection::cnDatabase().Open();
    for (const QString& store : args.mid(1)) {
        rptListByIsle r(store);
        if (!r.PrintReport(false)) return 3;
        std::printf("%s\t%s\n", qPrintable(store), qPrintable(r.PdfFileName()));
        dePantrova::Unload();
    }
    return 0;
}

// Each store's file by store, as a run printed them.
QHash<QString, QString> printRun(const QString& folder, const QStringList& stores) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("-child"), QStringLiteral("printStores"), folder} + stores);
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        qWarning("run failed: %s", child.readAllStandardError().constData());
        return {};
    }
    QHash<QString, QString> files;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        files.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
    return files;
}
}  // namespace
PANTROVA_TEST_CHILD(printStores, printStoresRole)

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

    // Two runs of the program print the same stores' lists in other orders (a restart between):
    // each store's list goes to the same file both times, no two stores share a file, and the
    // folder holds one file per store, each with its own store's rows. A name made safe carries
    // a tag of its own store's; a name that needed no change keeps it whole; "Depot" and
    // "DEPOT" are one store with one file.
    void sameFileInEveryRun_data() {
        QTest::addColumn<QStringList>("stores");   // on the lists, one row each (items a, b, c, ...)
        QTest::addColumn<QStringList>("printed");  // the stores printed, in the first run's order
        QTest::addColumn<QStringList>("names");    // after "Shopping List by Isle - ", per printed store
        QTest::addColumn<QStringList>("kept");     // stores of the store table
        const QString tag = QStringLiteral(" \\[[0-9a-f]{8}\\]");
        QTest::newRow("separators alike") << QStringList{"A/B", "A\\B"} << QStringList{"A/B", "A\\B"}
                                          << QStringList{"A_B" + tag, "A_B" + tag} << QStringList{};
        QTest::newRow("beside a name that needed no change")
            << QStringList{"A_B", "A/B", "A\\B"} << QStringList{"A\\B", "A_B", "A/B"}
            << QStringList{"A_B" + tag, "A_B", "A_B" + tag} << QStringList{"A/B"};
        QTest::newRow("letter case beyond A-Z") << QStringList{"D\u00c9P\u00d4T", "d\u00e9p\u00f4t"}
                                                << QStringList{"d\u00e9p\u00f4t", "D\u00c9P\u00d4T"}
                                                << QStringList{"d\u00e9p\u00f4t" + tag, "D\u00c9P\u00d4T" + tag} << QStringList{};
        // Spelled as the store table spells it, else the same one of the lists' spellings each run.
        QTest::newRow("one store in two letter cases") << QStringList{"Depot", "DEPOT", "Corner/Deli"}
                                                       << QStringList{"DEPOT", "Corner/Deli", "depot"}
                                                       << QStringList{"DEPOT", "Corner_Deli" + tag, "DEPOT"} << QStringList{};
        QTest::newRow("a kept store's spelling") << QStringList{"DEPOT", "depot"} << QStringList{"depot", "DEPOT"}
                                                 << QStringList{"Depot", "Depot"} << QStringList{"Depot"};
    }
    void sameFileInEveryRun() {
        QFETCH(QStringList, stores);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, names);
        QFETCH(QStringList, kept);
        TestEnv env;
        for (const QString& store : kept) env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {store});
        SettingsStore::setValue("Settings", "REPORT_BACKUP", "False");
        SettingsStore::setValue("Settings", "INV_PROMPT", "True");
        for (int i = 0; i < stores.size(); ++i)
            listRow(env, "Party", QStringLiteral("Item%1").arg(QChar('a' + i)), "Acme", 1.0, "None", 0, stores[i]);
        env.cn().Close();

        QStringList reversed = printed;
        std::reverse(reversed.begin(), reversed.end());
        const QHash<QString, QString> first = printRun(env.folder(), printed);
        const QHash<QString, QString> second = printRun(env.folder(), reversed);
        QCOMPARE(first.size(), printed.size());
        QCOMPARE(second, first);

        const QString prefix = env.folder() + QStringLiteral("/Shopping List by Isle - ");
        for (int i = 0; i < printed.size(); ++i) {
            const QString file = first.value(printed[i]);
            QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix) + names[i] +
                                        QStringLiteral("\\.pdf$"))
                         .match(file)
                         .hasMatch(),
                     qPrintable(file));
        }
        // One file per store (letter case aside), whichever printed first, each with that store's row.
        QHash<QString, QString> fileOf;  // store, folded as the database folds it
        for (auto it = first.cbegin(); it != first.cend(); ++it) fileOf.insert(vb::FoldAscii(it.key()), it.value());
        QStringList pdfs = QDir(env.folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), QSet<QString>(fileOf.cbegin(), fileOf.cend()).size());
        for (int i = 0; i < stores.size(); ++i) {
            const QString file = fileOf.value(vb::FoldAscii(stores[i]));
            if (file.isEmpty()) continue;  // a store not printed
            QStringList shown;
            for (const pdfwords::Page& page : pdfwords::Read(file))
                for (const pdfwords::Word& w : page.words) shown << w.text;
            for (int j = 0; j < stores.size(); ++j) {
                const bool sameStore = vb::FoldAscii(stores[j]) == vb::FoldAscii(stores[i]);
                QVERIFY2(shown.contains(QStringLiteral("Item%1").arg(QChar('a' + j))) == sameStore,
                         qPrintable(file + " / " + stores[j]));
            }
        }
    }

    // "Depot" and "depot" are one store with one file, which keeps its name from one print to
    // the next whichever spelling prints first, in whatever order the database holds them, and
    // when the spellings it holds change between the prints (a trip booked takes the lists'
    // rows away; a kept store comes or goes).
    void oneStoreOneFileWhateverItsLetterCase_data() {
        QTest::addColumn<QStringList>("keptFirst");   // the store table at the first print, in row order
        QTest::addColumn<QStringList>("listsFirst");  // the stores the lists' rows name, in row order
        QTest::addColumn<QString>("printedFirst");
        QTest::addColumn<QStringList>("keptLater");
        QTest::addColumn<QStringList>("listsLater");
        QTest::addColumn<QString>("printedLater");
        const QStringList none;
        const QStringList upper{"Depot"}, lower{"depot"}, both{"Depot", "depot"}, bothLowerFirst{"depot", "Depot"};
        QTest::newRow("kept both, Depot first; Depot prints first") << both << upper << "Depot" << both << upper << "depot";
        QTest::newRow("kept both, depot first; depot prints first")
            << bothLowerFirst << lower << "depot" << bothLowerFirst << lower << "Depot";
        QTest::newRow("kept both, the order changed") << both << both << "depot" << bothLowerFirst << both << "Depot";
        QTest::newRow("listed both, Depot first") << none << both << "Depot" << none << both << "depot";
        QTest::newRow("listed both, depot first") << none << bothLowerFirst << "depot" << none << bothLowerFirst << "Depot";
        QTest::newRow("trip booked between, Depot then depot") << none << upper << "Depot" << none << lower << "depot";
        QTest::newRow("trip booked between, depot then Depot") << none << lower << "depot" << none << upper << "Depot";
        QTest::newRow("kept store added between") << none << lower << "depot" << upper << lower << "depot";
        QTest::newRow("kept store gone between") << upper << lower << "depot" << none << lower << "Depot";
    }
    void oneStoreOneFileWhateverItsLetterCase() {
        QFETCH(QStringList, keptFirst);
        QFETCH(QStringList, listsFirst);
        QFETCH(QString, printedFirst);
        QFETCH(QStringList, keptLater);
        QFETCH(QStringList, listsLater);
        QFETCH(QString, printedLater);
        TestEnv env;
        SettingsStore::setValue("Settings", "REPORT_BACKUP", "False");
        SettingsStore::setValue("Settings", "INV_PROMPT", "True");
        const auto holding = [&](const QStringList& kept, const QStringList& lists) {
            if (!env.cn().isOpen()) env.cn().Open();
            env.exec(QStringLiteral("DELETE FROM Store"));
            env.exec(QStringLiteral("DELETE FROM ShopList"));
            for (const QString& store : kept) env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {store});
            for (int i = 0; i < lists.size(); ++i)
                listRow(env, "Party", QStringLiteral("Item%1").arg(QChar('a' + i)), "Acme", 1.0, "None", 0, lists[i]);
            env.cn().Close();
        };
        holding(keptFirst, listsFirst);
        const QString first = printRun(env.folder(), {printedFirst}).value(printedFirst);
        holding(keptLater, listsLater);
        const QString later = printRun(env.folder(), {printedLater}).value(printedLater);
        QVERIFY(!first.isEmpty());
        QCOMPARE(later, first);
        QCOMPARE(vb::FoldAscii(QFileInfo(first).fileName()), QStringLiteral("shopping list by isle - depot.pdf"));
        QCOMPARE(QDir(env.folder()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(first).fileName()});
        // The file is the later print's, whole.
        QStringList shown;
        for (const pdfwords::Page& page : pdfwords::Read(first))
            for (const pdfwords::Word& w : page.words) shown << w.text;
        QVERIFY2(shown.contains(QStringLiteral("Itema")), qPrintable(shown.join(' ')));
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
