/*
 * Runs the price and store exchange between the desktop database and the handheld's exchange file,
 * and checks message boxes, rows and file bytes afterwards. The typical test fills a fresh
 * TestEnv, puts rows into the exchange file through a clsPalmCosting, calls SynchCostingToPalm and
 * then compares both databases as sorted text. The registry flag PalmCostingInstalled picks the
 * path: unset, the run queues the two installer databases; set, it goes on to stores and prices.
 * The exchange file outlives the objects that open it, so it is removed around the tests. One test
 * runs the clearing in a child process and kills it at successive file changes.
 */
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "exchange/clsPalmCosting.h"
#include "exchange/modCostingSynch.h"
#include "exchange/modExchangeDatabase.h"
#include "exchange/modStoreSynch.h"
#include "platform/data/ado.h"
#include "platform/system/handheld.h"
#include "platform/data/settingsstore.h"
#include "tests/support/dyingchild.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/envreadback.h"
#include "tests/support/testfiles.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Each test starts without exchange files or install queue (they live in the shared folder).
void removeExchangeFiles() {
    QFile::remove(clsPalmCosting::DatabasePath());
    // The compaction path can be a plain file or, after the "blocked" rows of compaction, a folder
    // with a file in it. QFile::remove does not delete a folder and removeRecursively does not
    // delete a file, so both calls are needed and the one that does not fit has no effect.
    QDir(clsPalmCosting::CompactionPath()).removeRecursively();
    QFile::remove(clsPalmCosting::CompactionPath());
    QDir(Handheld::InstallFolder()).removeRecursively();
}

// "Name/Manufacturer/Size=cost" of every row, sorted.
QString rows(ado::Connection& cn, const QString& sql) {
    // The query must give its columns the aliases n, m, s and c. Sorting the finished texts makes
    // the result independent of the order in which the database returns the rows.
    QStringList out;
    ado::Recordset rs;
    rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // A NULL cost is shown as 0, so a missing cost and a zero cost look alike here.
    // QString::number writes no trailing zeros: 2.0 becomes "2" and 3.5 stays "3.5", which is how
    // the expected texts are spelled.
    for (; !rs.isEOF(); rs.MoveNext())
        out << rs.TextOrEmpty("n") + "/" + rs.TextOrEmpty("m") + "/" + rs.TextOrEmpty("s") + "=" +
                   QString::number(rs.IsNull("c") ? 0.0 : rs.Double("c"));
    out.sort();
    return out.join(", ");
}
// Product and Costing name their columns differently; the shared aliases let one expected text be
// compared with both sides of the exchange.
QString products(ado::Connection& cn) {
    return rows(cn, "SELECT Name AS n, Manufacturer AS m, Size AS s, Cost AS c FROM Product");
}
// The table name is pasted into the SQL as it stands, so pass a fixed name such as "Sent".
QString costing(ado::Connection& cn, const QString& table = "Costing") {
    return rows(cn, "SELECT product AS n, Manufacturer AS m, Size AS s, ItemCost AS c FROM " + table);
}

// Milk alone has a size. Read back through products(), the three rows give "Bread/Any/=2,
// Jam/Other/=3, Milk/Dairy Co/1 l=1", the text that several tests expect when nothing was taken
// over.
void addProducts(TestEnv& env) {
    env.exec("INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, lookout, Barcode) VALUES "
             "(1, 'Dairy Co', 'Milk', '1 l', 'Dairy', 1, 0, '11'), (2, 'Any', 'Bread', '', 'Bakery', 2, 0, '12'), "
             "(3, 'Other', 'Jam', '', 'Spreads', 3, 0, '13')");
}

// The clearing of the costing file in a program of its own, on the program folder given, killed
// right after that change to any file SQLite writes (0: never).
int clearCostingRole(const QStringList& args) {
    // The first argument is the program folder, the second the number of changes to allow. A
    // missing second argument turns into 0, which means no kill.
    dyingchild::Prepare(args.value(0), args.value(1).toInt());
    bool cleared = false;
    {
        // The object is destroyed at the end of this block, so its teardown is over before Done
        // reports the result.
        clsPalmCosting palm;
        cleared = palm.ClearDBRecords();
    }
    return dyingchild::Done(cleared);
}
// The name given here is the one killedCompactionLeavesNothingAfterTheNextStart passes to
// dyingchild::Run; change both together.
PANTROVA_TEST_CHILD(clearCosting, clearCostingRole)

}  // namespace

class TestCosting : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every data row, not just around a whole test function,
    // so a row does not meet the exchange file of the row before. Clearing on both sides also
    // copes with files left by an earlier run that was cut off.
    void init() { removeExchangeFiles(); }
    void cleanup() { removeExchangeFiles(); }

    // The first run hands both handheld databases to the installer and says so; later runs go
    // straight to the stores.
    void firstAndSecondRun() {
        TestEnv env;
        // The installer databases are looked for in the program folder, here the environment's
        // folder. They are real, empty handheld databases, because the step reads them before it
        // queues them.
        testsupport::writeFile(env.folder() + "/Costing.pdb", Handheld::EmptyDatabase("Costing").serialize());
        testsupport::writeFile(env.folder() + "/Store.pdb", Handheld::EmptyDatabase("Store").serialize());
        QVERIFY(!modGlobals::Registry().PalmCostingInstalled());
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), (QStringList{"Hot Synch", "Run HotSynch"}));
        QCOMPARE(env.boxes()[0].text,
                 QString("Please run Hot Synch to send the newly created Databases to you Palm Device"));
        QCOMPARE(env.boxes()[1].text, QString("You should now run HotSynch to install the synchronize you Palm unit."));
        // The mask 0x70 keeps the icon bits of a message box style and drops the button bits.
        // vbInformation is 64, or 0x40, so the check holds whatever buttons the box has.
        QCOMPARE(env.boxes()[1].style & 0x70, int(vbInformation));
        QVERIFY(modGlobals::Registry().PalmCostingInstalled());
        QCOMPARE(testsupport::readFile(Handheld::InstallFolder() + "/Costing.pdb"), testsupport::readFile(env.folder() + "/Costing.pdb"));
        QCOMPARE(testsupport::readFile(Handheld::InstallFolder() + "/Store.pdb"), testsupport::readFile(env.folder() + "/Store.pdb"));

        // Queue and boxes are emptied so that traces of the second run can be told from those of
        // the first. If the second run queued anything, the folder would be there again.
        QDir(Handheld::InstallFolder()).removeRecursively();
        env.clearBoxes();
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Run HotSynch"});
        QVERIFY(!QDir(Handheld::InstallFolder()).exists());
    }

    // A file missing or damaged: both are read as handheld files before either is queued, so
    // neither reaches the handheld; the step's report names the file and the fault, then
    // "HotSynch Error"; not marked installed, so the next run tries again.
    void installerFailure_data() {
        QTest::addColumn<QByteArray>("costing");  // empty: no file
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("fault");
        const QByteArray costing = Handheld::EmptyDatabase("Costing").serialize();
        const QByteArray store = Handheld::EmptyDatabase("Store").serialize();
        // Costing.pdb is the first to be checked, so with both files missing the report names that
        // one.
        QTest::newRow("no files") << QByteArray() << QByteArray() << "Costing.pdb was not handed to the handheld installer: "
                                                                     "The file does not exist.";
        QTest::newRow("Costing.pdb of random bytes")
            << testsupport::randomBytes(7101, 2000) << store << "Costing.pdb was not handed to the handheld installer: "
                                                                "The file is not a data database.";
        // The first 50 bytes are less than the 78 of the header. Costing.pdb is sound in this row,
        // so it also shows that a good first file is not queued before the second has been read.
        QTest::newRow("Store.pdb cut short") << costing << store.left(50) << "Store.pdb was not handed to the handheld "
                                                                             "installer: The file is shorter than its header.";
    }
    void installerFailure() {
        QFETCH(QByteArray, costing);
        QFETCH(QByteArray, store);
        QFETCH(QString, fault);
        TestEnv env;
        // An empty column leaves the file out altogether; it does not write a file of zero length.
        if (!costing.isEmpty()) testsupport::writeFile(env.folder() + "/Costing.pdb", costing);
        if (!store.isEmpty()) testsupport::writeFile(env.folder() + "/Store.pdb", store);
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), (QStringList{"Error", "HotSynch Error"}));
        // The fault is looked for inside the text because the box carries more than the fault: it
        // ends with the module and procedure checked next.
        QVERIFY2(env.boxes()[0].text.contains(fault), qPrintable(env.boxes()[0].text));
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in CostingSynch.InstallProductFile)"));
        QCOMPARE(env.boxes()[1].text, QString("There appears to be a problem with the installation of HotSynch, "
                                              "Pantrova cannot continue."));
        QCOMPARE(env.boxes()[1].style & 0x70, int(vbCritical));
        QVERIFY(!modGlobals::Registry().PalmCostingInstalled());
        QVERIFY(!QFile::exists(Handheld::InstallFolder() + "/Costing.pdb"));
        QVERIFY(!QFile::exists(Handheld::InstallFolder() + "/Store.pdb"));
        // The run ended before the store step, so no exchange database was created either.
        QVERIFY(!QFile::exists(clsPalmCosting::DatabasePath()));
    }

    // The exchange table of stores mirrors the main one, old rows gone.
    void storeMirror_data() {
        QTest::addColumn<QString>("stores");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stores") << "('Corner Shop', 3), ('Market', 5)" << "Corner Shop,Market";
        QTest::newRow("no stores") << QString() << QString();
    }
    void storeMirror() {
        QFETCH(QString, stores);
        QFETCH(QString, expected);
        TestEnv env;
        // With no stores the statement would end after VALUES and be a syntax error, so it is left
        // out.
        if (!stores.isEmpty()) env.exec("INSERT INTO Store (Name, Isles) VALUES " + stores);
        {
            clsPalmCosting palm;
            // "Gone" is in neither expected text, so a row that survives the step makes the
            // comparison fail, also in the row with no stores at all.
            palm.connection().Execute(ado::Write::Import, "INSERT INTO Store (Name) VALUES ('Gone')");
        }
        QVERIFY(modStoreSynch::SynchStoreToPalm());
        QVERIFY(env.boxes().isEmpty());
        clsPalmCosting palm;
        // The inner ORDER BY feeds the names to group_concat in a fixed order. Over no rows
        // group_concat gives NULL, which has to read as the empty text the "no stores" row
        // expects.
        QCOMPARE(palm.connection().Scalar("SELECT group_concat(Name) FROM (SELECT Name FROM Store ORDER BY Name)").toString(),
                 expected);
    }

    // Prices from the handheld: a product is known by name, manufacturer and size; what was sent
    // and came back unchanged changes nothing; a product deleted on the desktop stays deleted.
    void prices_data() {
        QTest::addColumn<QString>("handheld");  // Costing rows
        QTest::addColumn<QString>("sent");      // Sent rows; "none": the file has no table Sent
        QTest::addColumn<QString>("expected");  // products afterwards
        // The products as addProducts lays them down; rows expecting this text say that the
        // handheld's data changed nothing.
        const QString base = "Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1";
        QTest::newRow("nothing from the handheld") << QString() << QString() << base;
        QTest::newRow("new product") << "('Eggs','Farm','12',3.5)" << QString()
                                     << "Bread/Any/=2, Eggs/Farm/12=3.5, Jam/Other/=3, Milk/Dairy Co/1 l=1";
        // The price goes from 1 to 1.25 while the desktop's spelling stays: the match ignores
        // letter case and the handheld's capitals are not copied.
        QTest::newRow("known, letter case ignored") << "('MILK','dairy co','1 L',1.25)" << QString()
                                                    << "Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1.25";
        // A price of 0 counts as no price. Taken over as it is, it would turn Milk's cost from 1
        // into 0.
        QTest::newRow("known, price 0 keeps the cost") << "('Milk','Dairy Co','1 l',0)" << QString() << base;
        QTest::newRow("another manufacturer's product is a new one")
            << "('Jam','Mine','',4)" << QString() << "Bread/Any/=2, Jam/Mine/=4, Jam/Other/=3, Milk/Dairy Co/1 l=1";
        // The first row creates Eggs at 3.5; the second must find that new product and set it to
        // 4. Looking up only the products known at the start would add Eggs twice.
        QTest::newRow("two rows of one product")
            << "('Eggs','Farm','12',3.5),('Eggs','Farm','12',4)" << QString()
            << "Bread/Any/=2, Eggs/Farm/12=4, Jam/Other/=3, Milk/Dairy Co/1 l=1";
        // 0.9 came back as it was sent, so it is no change made on the handheld. The desktop's 1,
        // which differs from both, stays.
        QTest::newRow("returned unchanged keeps the desktop's price")
            << "('Milk','Dairy Co','1 l',0.9)" << "('Milk','Dairy Co','1 l',0.9)" << base;
        // 1.1 against the 0.9 that was sent is a change made on the handheld, so it replaces the
        // desktop's 1.
        QTest::newRow("changed on the handheld") << "('Milk','Dairy Co','1 l',1.1)" << "('Milk','Dairy Co','1 l',0.9)"
                                                 << "Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1.1";
        // Both products are in Sent but no longer in Product, which marks them as deleted on the
        // desktop. Butter returns unchanged and Cream returns with 5 instead of 4; not even the
        // changed price brings Cream back.
        QTest::newRow("deleted on the desktop stays deleted")
            << "('Butter','Any','',2),('Cream','Any','',5)" << "('Butter','Any','',2),('Cream','Any','',4)" << base;
        QTest::newRow("empty name skipped") << "('','Farm','',5),('  ','Farm','',5)" << QString() << base;
        // The handheld's names are taken as stored names: end blanks go, letter case aside.
        QTest::newRow("known, padded name, maker and size")
            << "(' Milk ','Dairy Co	','1 l ',1.25)" << QString() << "Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1.25";
        // The blanks include a tab after the 12. The first row is stored as Eggs, Farm, 12 at 3.5,
        // and the second, trimmed and compared without regard to case, finds it and sets 4.
        QTest::newRow("new product stored trimmed, found by its other spellings")
            << "('Eggs ',' Farm','12	',3.5),('eggs','FARM',' 12',4)" << QString()
            << "Bread/Any/=2, Eggs/Farm/12=4, Jam/Other/=3, Milk/Dairy Co/1 l=1";
        // The comparison with Sent has to trim as well. Otherwise " Milk" would look like a row
        // that was not sent, and its 0.9 would replace the desktop's 1.
        QTest::newRow("returned unchanged with blanks keeps the desktop's price")
            << "(' Milk','Dairy Co ','1 l ',0.9)" << "('Milk','Dairy Co','1 l',0.9)" << base;
        // Without Sent nothing tells a returned row from a new one, so Butter is created at 2
        // although the same row is ignored when Sent holds it.
        QTest::newRow("file without Sent: returned rows come back")
            << "('Butter','Any','',2)" << "none" << "Bread/Any/=2, Butter/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1";
    }
    void prices() {
        QFETCH(QString, handheld);
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        TestEnv env;
        addProducts(env);
        // With the flag set, the run skips the installer and goes straight to the exchange; no
        // installer databases are laid out here.
        modGlobals::Registry().PalmCostingInstalled(true);
        {
            // Constructing the object creates the exchange file with its tables, since init has
            // removed it. The block ends before the synchronization, so the test holds no
            // connection of its own to the file during the run.
            clsPalmCosting palm;
            if (!handheld.isEmpty())
                palm.connection().Execute(ado::Write::Import, "INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES " + handheld);
            if (sent == "none") palm.connection().Execute(ado::Write::Import, "DROP TABLE Sent");
            else if (!sent.isEmpty())
                palm.connection().Execute(ado::Write::Import, "INSERT INTO Sent (product, Manufacturer, Size, ItemCost) VALUES " + sent);
        }
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Run HotSynch"});
        QCOMPARE(products(env.cn()), expected);
        // A new product: category "Any", barcode "0", not on the lookout, not in the inventory.
        if (handheld.contains("Eggs"))
            QCOMPARE(env.cn().Scalar("SELECT Category || '|' || Barcode || '|' || lookout || '|' || "
                                     "ifnull(LastPurchasedDate, 'none') FROM Product WHERE Name = 'Eggs'").toString(),
                     QString("Any|0|0|none"));
        // The handheld gets the whole catalogue; Sent remembers it.
        clsPalmCosting palm;
        // The rows that came from the handheld are replaced, not added to: afterwards Costing
        // matches the desktop's products row by row, including those the handheld did not send.
        QCOMPARE(costing(palm.connection()), expected);
        QCOMPARE(palm.connection().Scalar("SELECT count(*) FROM Costing WHERE Store IS NOT NULL").toInt(), 0);
        // A file that came without Sent is filled all the same, but it is not given the table.
        if (sent != "none") QCOMPARE(costing(palm.connection(), "Sent"), expected);
        else QVERIFY(!palm.HasSentTable());
    }

    // A failure while taking the prices in changes no product and leaves the handheld's rows.
    void failedTakeIn() {
        TestEnv env;
        addProducts(env);
        modGlobals::Registry().PalmCostingInstalled(true);
        // The trigger lets the database itself refuse one product in the middle of the work, while
        // Milk's new price would be accepted.
        env.exec("CREATE TRIGGER refuse BEFORE INSERT ON Product WHEN NEW.Name = 'Tea' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        {
            clsPalmCosting palm;
            palm.connection().Execute(ado::Write::Import, "INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES "
                                      "('Milk','Dairy Co','1 l',5), ('Tea','Any','',1)");
        }
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Error"});
        QVERIFY(env.boxes()[0].text.contains("refused"));
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in CostingSynch.SynchPalmToProduct)"));
        // Milk still costs 1 although its 5 was valid: the price changes are kept or dropped
        // together.
        QCOMPARE(products(env.cn()), QString("Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1"));
        clsPalmCosting palm;
        // The rows stay as the handheld sent them, not overwritten with the catalogue, so a later
        // run can still take the prices in.
        QCOMPARE(costing(palm.connection()), QString("Milk/Dairy Co/1 l=5, Tea/Any/=1"));
    }

    // An exchange file that is no database or lacks a table: the store step's report, nothing
    // changed in either database.
    void badExchangeFile_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("no database") << QByteArray("text");
        QTest::newRow("no table Store") << QByteArray("nostore");
        QTest::newRow("no table Costing") << QByteArray("nocosting");
    }
    void badExchangeFile() {
        QFETCH(QByteArray, kind);
        TestEnv env;
        addProducts(env);
        env.exec("INSERT INTO Store (Name, Isles) VALUES ('Market', 1)");
        modGlobals::Registry().PalmCostingInstalled(true);
        const QString path = clsPalmCosting::DatabasePath();
        if (kind == "text") {
            testsupport::writeFile(path, "These are not the prices you are looking for.\n");
        } else {
            { clsPalmCosting palm; }
            // The object made and dropped just before has created the file with its tables. A
            // plain connection then alters it, and the table is dropped behind the back of
            // clsPalmCosting.
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(path));
            // The 9 would show up in the product comparison at the end if the price step ran. In
            // the "nocosting" row it goes with its table.
            cn.Execute(ado::Write::Import, "INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES ('Milk','Dairy Co','1 l',9)");
            cn.Execute(ado::Write::Import, kind == "nostore" ? "DROP TABLE Store" : "DROP TABLE Costing");
        }
        // Read after the connection above has gone out of scope, so the bytes are those of a
        // finished file.
        const QByteArray before = testsupport::readFile(path);
        modCostingSynch::SynchCostingToPalm();
        QCOMPARE(testsupport::boxTitles(env), QStringList{"Error"});
        // The report comes from the store step even when Costing is the missing table: the run
        // ends there, before prices are taken in.
        QVERIFY(env.boxes()[0].text.endsWith("(Occurred in StoreSynch.SynchStoreToPalm)"));
        QCOMPARE(testsupport::readFile(path), before);
        QCOMPARE(products(env.cn()), QString("Bread/Any/=2, Jam/Other/=3, Milk/Dairy Co/1 l=1"));
    }

    // The clearing empties the table and compacts through Costing_reo.mdb; a leftover of an
    // earlier run is removed first; a compaction that fails leaves Costing.mdb as it was.
    void compaction_data() {
        QTest::addColumn<QString>("leftover");  // "", "file" or "blocked" (a folder that cannot be removed)
        QTest::newRow("no leftover") << QString();
        QTest::newRow("leftover file") << "file";
        QTest::newRow("leftover that cannot be removed") << "blocked";
    }
    void compaction() {
        QFETCH(QString, leftover);
        TestEnv env;
        const QString work = clsPalmCosting::CompactionPath();
        if (leftover == "file") testsupport::writeFile(work, "half a copy");
        if (leftover == "blocked") {
            // A folder that holds a file can be removed neither as a file nor as an empty folder,
            // so the compaction cannot free its working path.
            QVERIFY(QDir().mkpath(work));
            testsupport::writeFile(work + "/keep", "x");
        }
        {
            clsPalmCosting palm;
            // The 200 rows give the file pages that a compaction can drop. The blocked case
            // compares bytes and not sizes, so it needs none. One transaction spares a commit for
            // each insert.
            if (leftover != "blocked") {
                ado::InTransaction(palm.connection(), [&] {
                    for (int i = 0; i < 200; ++i)
                        palm.connection().Execute(ado::Write::Import, 
                            "INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES (?,?,?,?)",
                            {QString("Item %1").arg(i), "Any", "", i});
                });
            }
        }
        const QByteArray before = testsupport::readFile(clsPalmCosting::DatabasePath());
        clsPalmCosting palm;
        if (leftover == "blocked") {
            QVERIFY(!palm.CompactCostingDB());
            QCOMPARE(testsupport::boxTitles(env), QStringList{"Error"});
            QVERIFY(env.boxes()[0].text.endsWith("(Occurred in PalmCosting.CompactCostingDB)"));
            QCOMPARE(testsupport::readFile(clsPalmCosting::DatabasePath()), before);
            // The clearing still empties the table and reports the compaction.
            env.clearBoxes();
            // The result tells whether the table was emptied, not whether the file shrank: it is
            // true here although the compaction fails and shows its box.
            QVERIFY(palm.ClearDBRecords());
            QCOMPARE(testsupport::boxTitles(env), QStringList{"Error"});
            return;
        }
        QVERIFY(palm.ClearDBRecords());
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(!QFileInfo::exists(work));
        // Deleting rows leaves a SQLite file at its size and marks the pages as free, so a smaller
        // file shows that the compaction did take place.
        QVERIFY(testsupport::readFile(clsPalmCosting::DatabasePath()).size() < before.size());
        QCOMPARE(palm.connection().Scalar("SELECT count(*) FROM Costing").toInt(), 0);
        // The connection is open again on the compacted file.
        palm.setProductName("Tea");
        QVERIFY(palm.WriteNewCosting());
        QCOMPARE(palm.connection().Scalar("SELECT count(*) FROM Costing").toInt(), 1);
    }

    // The clearing killed at every change it makes to the files: Costing.mdb stays whole (all
    // rows or none), and what the compaction left beside it (the copy, its journal) is gone
    // after the clean-up each start runs.
    void killedCompactionLeavesNothingAfterTheNextStart() {
        TestEnv env;
        {
            clsPalmCosting palm;
            ado::InTransaction(palm.connection(), [&] {
                for (int i = 0; i < 300; ++i)
                    palm.connection().Execute(ado::Write::Import,
                                              "INSERT INTO Costing (product, Manufacturer, Size, ItemCost) VALUES (?,?,?,?)",
                                              {QString("Item %1 with a longer name").arg(i), "Any", "", i});
            });
        }
        const QString file = clsPalmCosting::DatabasePath();
        const QString work = clsPalmCosting::CompactionPath();
        // The child process is given nothing but the environment's folder. This makes sure that
        // the exchange file lies inside it, so that parent and child work on the same file.
        QCOMPARE(file, env.folder() + "/common/Pantrova/Costing.mdb");
        const QByteArray full = testsupport::readFile(file);
        // Brings back the same starting point for each run. The journal of Costing.mdb has to go
        // as well: SQLite would take one left by a killed child as unfinished work and roll it
        // back into the restored file.
        const auto fresh = [&] {
            for (const QString& name : {file + "-journal", work, work + "-journal"}) QFile::remove(name);
            testsupport::writeFile(file, full);
        };

        fresh();
        // An undisturbed run counts the changes, which sets the upper bound of the loop. With no
        // changes the loop would not run and would prove nothing, hence the check for more than 0.
        const dyingchild::Ending whole = dyingchild::Run("clearCosting", env.folder(), 0);
        QVERIFY2(whole.status == QProcess::NormalExit && whole.exitCode == 0 && whole.changes > 0, qPrintable(whole.errors));
        QVERIFY(!QFileInfo::exists(work));

        int leftBehind = 0;
        for (int killAfter = 1; killAfter <= whole.changes; ++killAfter) {
            fresh();
            const dyingchild::Ending killed = dyingchild::Run("clearCosting", env.folder(), killAfter);
            QVERIFY2(killed.status == QProcess::CrashExit, qPrintable(QString("not killed after change %1").arg(killAfter)));
            // Counted before the clean-up, which removes the evidence.
            if (QFileInfo::exists(work) || QFileInfo::exists(work + "-journal")) ++leftBehind;
            clsPalmCosting::RemoveCompactionLeftovers();
            QVERIFY2(!QFileInfo::exists(work), qPrintable(QString("the copy stays after a kill at change %1").arg(killAfter)));
            QVERIFY2(!QFileInfo::exists(work + "-journal"),
                     qPrintable(QString("the copy's journal stays after a kill at change %1").arg(killAfter)));
            // Opening the file lets SQLite undo an unfinished transaction from its journal, so
            // integrity and row count are checked after that recovery.
            clsPalmCosting palm;
            QCOMPARE(palm.connection().Scalar("PRAGMA integrity_check").toString(), QString("ok"));
            const int rows = palm.connection().Scalar("SELECT count(*) FROM Costing").toInt();
            // The rows go in one step: 0 or 300 is whole, while 150 would mean that half a
            // clearing became visible.
            QVERIFY2(rows == 0 || rows == 300, qPrintable(QString("%1 rows after a kill at change %2").arg(rows).arg(killAfter)));
        }
        // The kills did leave what the start is to clear.
        QVERIFY2(leftBehind > 0, qPrintable(QString("no kill of %1 left a copy").arg(whole.changes)));
    }

    void recordsetMembers() {
        TestEnv env;
        clsPalmCosting palm;
        // Asked before OpenDB, the count is 0 and not an error.
        QCOMPARE(palm.RecordCount(), 0L);
        palm.setProductName("Tea");
        palm.setProductManufacturer("Any");
        palm.setProductSize("20 bags");
        palm.setProductStore("Market");
        palm.setProductCost(2.75);
        QVERIFY(palm.WriteNewCosting());
        palm.OpenDB("SELECT * FROM Costing", ado::adOpenForwardOnly, ado::adLockReadOnly);
        QCOMPARE(palm.RecordCount(), 1L);
        QCOMPARE(palm.ProductName(), QString("Tea"));
        QCOMPARE(palm.ProductSize(), QString("20 bags"));
        // The store set above does not reach the row: it reads back empty, just as the prices test
        // finds Store NULL throughout Costing.
        QCOMPARE(palm.ProductStore(), QString());
        // 2.75 has an exact binary form, so it survives the database unchanged.
        QCOMPARE(palm.ProductCost(), 2.75);
        palm.MoveNext();
        QVERIFY(palm.dbEOF());
        palm.CloseDB();
    }

    // No common folder is never the root of a drive.
    void noCommonFolder() {
        // Joining an empty folder and the name would give "/Costing.mdb". An empty or blank folder
        // therefore has to give an empty path.
        QCOMPARE(modExchangeDatabase::PathIn(QString(), "Costing.mdb"), QString());
        QCOMPARE(modExchangeDatabase::PathIn("  ", "Costing.mdb"), QString());
        QCOMPARE(modExchangeDatabase::PathIn("/data/Pantrova", "Costing.mdb"), QString("/data/Pantrova/Costing.mdb"));
    }
};
PANTROVA_TEST(TestCosting)
#include "tst_costing.moc"
