/*
 * Checks store map files and the store and aisle records behind them. Parse turns a file's bytes
 * into records of store, category and aisle; ImportStoreFile stores these in Store, ItemCategory
 * and IsleMap, and ExportStoreFile writes a store's IsleMap rows to a file named by SafeFileName.
 * The tests plant rows or files, call the class and compare tables, files and recorded boxes.
 * Answers to questions have to be set before the call that asks them. Later tests cover renaming,
 * deleting and updating a store, and the rule for walking orders.
 */
#include "catalog/clsIsleMap.h"
#include "catalog/clsStore.h"
#include "catalog/modStoreMapFile.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "platform/data/ado.h"
#include "platform/files/textfile.h"
#include "tests/support/envreadback.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {

// Reads a single number from the first column of the first row; a NULL there comes out as 0.
long long count(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params).toLongLong();
}

// Writes the bytes untranslated, so \r\n and single high bytes reach the disk as given. The folder
// must exist already. The file is closed when the function returns, so the content is complete
// before the caller hands the path on.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty file in a
// comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Inserts directly and not through clsIsleMap, so a test can plant blanks around a name or an
// order of its choosing without WriteNew having a say.
void mapRow(TestEnv& env, const QString& store, const QString& category, const QString& isle, int order) {
    env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES (?, ?, ?, ?)"),
                     {store, category, isle, order});
}

// Puts the boxes into one text, a line for each, as "title: text". Comparing this with an empty
// string checks that nothing was said and prints the message when something was.
QString boxTexts(TestEnv& env) {
    QStringList out;
    for (const auto& box : env.boxes()) out << box.title + ": " + box.text;
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// Qt Test runs the private slots in the order declared, with a _data slot feeding the slot of the
// same name. The two tests of pure functions, parse and safeFileName, need no TestEnv; the others
// build their own.
class TestStoreMaps : public QObject {
    Q_OBJECT
private slots:
    // ---- the file format
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("plain lines") << QByteArray("Corner Market,Dairy,7\r\nCorner Market,Bread,2\r\n")
                                     << QStringList{"Corner Market|Dairy|7", "Corner Market|Bread|2"};
        QTest::newRow("no line end at the end") << QByteArray("A,Dairy,7") << QStringList{"A|Dairy|7"};
        QTest::newRow("quoted comma") << QByteArray("A,\"Frozen, Desserts\",9\r\n") << QStringList{"A|Frozen, Desserts|9"};
        QTest::newRow("doubled quotes") << QByteArray("\"Joe's \"\"Best\"\"\",Dairy,1\r\n")
                                        << QStringList{"Joe's \"Best\"|Dairy|1"};
        // A line end separates fields just as a comma does. The six fields A, Dairy, 7, A, Bread,
        // 2 are then taken three at a time, giving two records although the file has three lines.
        QTest::newRow("record across a line end") << QByteArray("A,Dairy\r\n7,A,Bread\r\n2\r\n")
                                                  << QStringList{"A|Dairy|7", "A|Bread|2"};
        QTest::newRow("blanks around unquoted fields") << QByteArray(" A , Dairy , 7 \n") << QStringList{"A|Dairy|7"};
        // Quotes protect commas but not blanks at the ends: tabs, no-break spaces and line ends
        // there are stripped. The double blank inside "Corner  Market" is kept.
        QTest::newRow("blanks inside quotes are end blanks all the same")
            << QByteArray("\" A \",\"\tDairy\",\" 7\xc2\xa0\"\n\"Corner  Market\r\n\",Dairy,\"\"\n")
            << QStringList{"A|Dairy|7", "Corner  Market|Dairy|"};
        // The line end closes an empty third field, so the record is complete with an empty aisle.
        // It does not start another record.
        QTest::newRow("empty aisle at a line end") << QByteArray("A,Dairy,\r\n") << QStringList{"A|Dairy|"};
        // No bytes is a valid file with no records, so Parse still returns a value.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // A lone \xe9 followed by a blank is not valid UTF-8, so the bytes are read as
        // windows-1252. The next row holds the same names as two-byte sequences and is read as
        // UTF-8.
        QTest::newRow("windows-1252") << QByteArray("Caf\xe9 Nord,Cr\xe8me,3\r\n") << QStringList{"Café Nord|Crème|3"};
        QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 Nord,Cr\xc3\xa8me,3\r\n") << QStringList{"Café Nord|Crème|3"};
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        const auto parsed = modStoreMapFile::Parse(bytes);
        // Checked first, because dereferencing an empty optional in the loop below would be
        // undefined.
        QVERIFY(parsed.has_value());
        QStringList got;
        for (const auto& r : *parsed) got << r.store + "|" + r.itemCategory + "|" + r.isle;
        QCOMPARE(got, records);
    }
    void safeFileName_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("file");
        QTest::newRow("ordinary") << "Corner Market" << "Corner Market.gil";
        // Both leading dots and the slash become underscores, which makes three: "../x" gives
        // "___x".
        QTest::newRow("climbs up") << "../x" << "___x.gil";
        QTest::newRow("sub-folder") << "a/b" << "a_b.gil";
        QTest::newRow("backslash") << "a\\b" << "a_b.gil";
        // A leading dot would hide the file on Unix-like systems, so it is replaced, while the
        // dots inside "A.B. Foods" stay.
        QTest::newRow("hidden") << ".store" << "_store.gil";
        QTest::newRow("control character") << QString("a\tb") << "a_b.gil";
        QTest::newRow("inner dots stay") << "A.B. Foods" << "A.B. Foods.gil";
    }
    void safeFileName() {
        QFETCH(QString, store);
        QFETCH(QString, file);
        QCOMPARE(modStoreMapFile::SafeFileName(store), file);
    }

    // ---- export
    void exportWritesTheMap_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("expected");
        // The rows are planted with orders 3, 1 and 9 and still come out as Dairy, Bread, Frozen.
        // The file thus follows the order of storing and holds no walking order, which is why an
        // import stores 0.
        QTest::newRow("plain, trimmed, in row order, no orders")
            << "Corner Market" << "Corner Market.gil"
            << QByteArray("Corner Market,Dairy,7\r\nCorner Market,Bread,12\r\nCorner Market,Frozen,Back Wall\r\n");
        // A comma or a quotation mark in a field calls for quotes, and a quotation mark inside is
        // doubled. An apostrophe or a blank alone does not, so Dairy stays bare.
        QTest::newRow("quoted only where needed")
            << "Joe's, Inc" << "Joe's, Inc.gil"
            << QByteArray("\"Joe's, Inc\",\"Frozen, Desserts\",3\r\n\"Joe's, Inc\",\"Say \"\"Cheese\"\"\",4\r\n"
                          "\"Joe's, Inc\",Dairy,5\r\n");
        // Just the file name is altered; the record inside keeps the store's real name, so an
        // import finds the same store again.
        QTest::newRow("climbing name stays inside") << "../x" << "___x.gil" << QByteArray("../x,Dairy,1\r\n");
        QTest::newRow("slash name stays inside") << "a/b" << "a_b.gil" << QByteArray("a/b,Dairy,1\r\n");
    }
    void exportWritesTheMap() {
        QFETCH(QString, store);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, expected);
        TestEnv env;
        if (store == "Corner Market") {
            mapRow(env, "Corner Market", " Dairy ", " 7 ", 3);  // stored with blanks: the file has none
            mapRow(env, "Corner Market", "Bread", "12", 1);
            mapRow(env, "Corner Market", "Frozen", "Back Wall", 9);
        } else if (store.startsWith("Joe")) {
            mapRow(env, store, "Frozen, Desserts", "3", 1);
            mapRow(env, store, "Say \"Cheese\"", "4", 2);
            mapRow(env, store, "Dairy", "5", 3);
        } else {
            mapRow(env, store, "Dairy", "1", 1);
        }
        // A row of another store, to check that the export keeps to the store it is given.
        mapRow(env, "Other", "Dairy", "9", 1);
        const QString folder = env.folder() + "/out/maps";  // not there yet: created
        modGlobals::Registry().ExportFilePath(folder);
        // Answers the one question expected, whether to mail the file. The over-write question
        // does not come up, as there is no older file.
        env.answer({vbNo});
        clsStore().ExportStoreFile(store);
        QCOMPARE(readFile(folder + "/" + fileName), expected);
        // Hidden files are listed too, so a temporary file left behind would fail the check.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
        // The parent folder must hold no file either: "../x" used as it stands would have landed
        // here.
        QCOMPARE(QDir(env.folder() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes()[0].title, QString("Mail Store"));
        QCOMPARE(env.boxes()[0].text, "Would you like to mail " + store + " to someone?");
        QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
        // Read back, the records come out as they went in.
        const auto back = modStoreMapFile::Parse(expected);
        QVERIFY(back.has_value());
        // The first record is enough to show that the store's name, quoted or not, survives the
        // round trip.
        QCOMPARE(back->first().store, store.trimmed());
    }
    // The first answer belongs to the over-write question and the second to the mail question.
    // Keeping the old file ends the export, so the mail question is not asked in that row.
    void exportQuestions_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("mailed");
        QTest::newRow("keep the old file") << QList<int>{vbNo} << QByteArray("old") << QStringList{};
        QTest::newRow("over-write, no mail") << QList<int>{vbYes, vbNo} << QByteArray("S,Dairy,1\r\n") << QStringList{};
        QTest::newRow("over-write and mail") << QList<int>{vbYes, vbYes} << QByteArray("S,Dairy,1\r\n")
                                             << QStringList{"S.gil"};
    }
    void exportQuestions() {
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, mailed);
        TestEnv env;
        mapRow(env, "S", "Dairy", "1", 1);
        const QString folder = modGlobals::Registry().ExportFilePath();
        // The folder is made by hand because writeFile does not create it.
        QDir().mkpath(folder);
        writeFile(folder, "S.gil", "old");
        QStringList sent;
        // Takes the place of real mailing and notes the bare file names.
        clsStore::SetMailHandler([&](const QStringList& files) {
            for (const auto& f : files) sent << QFileInfo(f).fileName();
        });
        env.answer(answers);
        clsStore().ExportStoreFile("S");
        // Removed before the first check: the handler refers to the local list, and a failing
        // QCOMPARE returns at once and would leave it installed.
        clsStore::SetMailHandler({});
        QCOMPARE(readFile(folder + "/S.gil"), file);
        QCOMPARE(sent, mailed);
        QCOMPARE(env.boxes()[0].text, QString("S has already been exported, Over-write file?"));
        QCOMPARE(env.boxes()[0].title, QString("Over-write"));
        // Yes is the default button here, while for the mail question it is No.
        QCOMPARE(env.boxes()[0].style, vbYesNo + vbQuestion + vbDefaultButton1);
        // One box for each answer, so no question beyond the scripted ones was asked.
        QCOMPARE(env.boxes().size(), answers.size());
    }
    // A map the disk cannot take keeps the older file, tells why and offers no mail.
    void exportOnFullDisk_data() { addFullDiskRows(12); }
    void exportOnFullDisk() {
        QFETCH(int, room);
        TestEnv env;
        mapRow(env, "S", "Dairy", "1", 1);
        mapRow(env, "S", "Frozen Desserts", "2", 2);
        const OlderFile older(modGlobals::Registry().ExportFilePath() + "/S.gil", "S,Dairy,7\r\n");
        // Agrees to the over-write, so that the export goes on to the write that fails. There is
        // no second answer, as no mail question may follow.
        env.answer({vbYes});
        {
            // The limit lasts for this block alone and is lifted before the checks below read
            // files.
            FileSizeLimit disk(room);
            clsStore().ExportStoreFile("S");
        }
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
        QCOMPARE(env.boxes().size(), 2);  // the overwrite question, then the failure
        QCOMPARE(env.boxes()[1].title, QString("Error"));
        // EFBIG is the system error for a file grown past its size limit. The text after
        // "(Occurred in " is left open, so the check does not depend on where the failure is
        // reported.
        QVERIFY2(env.boxes()[1].text.startsWith("Error: " + toldWriteError(EFBIG) + " (Occurred in "),
                 qPrintable(env.boxes()[1].text));
    }
    // Rows of another store do not count: without any aisle of its own the store gets a notice,
    // and no file is made.
    void exportOfAnEmptyMap() {
        TestEnv env;
        mapRow(env, "Other", "Dairy", "1", 1);
        clsStore().ExportStoreFile("Corner Market");
        QCOMPARE(boxTexts(env), QString("Notice: There are no Isles mapped for Corner Market."));
        QCOMPARE(env.boxes()[0].icon(), int(vbInformation));
        QVERIFY(!QFileInfo::exists(modGlobals::Registry().ExportFilePath() + "/Corner Market.gil"));
    }

    // ---- import
    void importIntoAnEmptyDatabase() {
        TestEnv env;
        const QString path = writeFile(env.folder(), "m.gil",
                                       "Corner Market,Dairy,7\r\nCorner Market,\"Frozen, Desserts\",9\r\n"
                                       "Depot,Dairy,7\r\n");
        clsStore().ImportStoreFile(path);
        QCOMPARE(env.boxes().size(), 0);
        // A new store starts with isles at 1 whatever the file holds: Corner Market has aisles 7
        // and 9 and still gets 1. The fax number stays empty.
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles, FaxNumber FROM Store ORDER BY Name"),
                 (QStringList{"Corner Market|1|", "Depot|1|"}));
        QCOMPARE(testsupport::rows(env, "SELECT Name FROM ItemCategory ORDER BY Name"), (QStringList{"Dairy", "Frozen, Desserts"}));
        // The aisle rows get order 0. Dairy in aisle 7 is stored for both stores, which the
        // walking order rule allows because the two orders are equal.
        QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle, IsleOrder FROM IsleMap ORDER BY ID"),
                 (QStringList{"Corner Market|Dairy|7|0", "Corner Market|Frozen, Desserts|9|0", "Depot|Dairy|7|0"}));
        clsStore().ImportStoreFile(path);  // a second time adds nothing
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Store"), 2LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 2LL);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM IsleMap"), 3LL);
        QCOMPARE(env.boxes().size(), 0);
    }
    // A name read from a map is the name a user types: quoted or not, padded, with tabs, no-break
    // spaces or in another case, it finds the store, category and aisle stored, and neither
    // import of the file adds a row.
    void importFindsStoredNames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("quoted store with a blank") << QByteArray("\"Corner Market \",Frozen,12\r\n");
        QTest::newRow("quoted category with a blank") << QByteArray("Corner Market,\" Deli\",3\r\n");
        QTest::newRow("tabs in quotes") << QByteArray("\"\tCorner Market\",\"Deli\t\",\"3\t\"\r\n");
        QTest::newRow("unquoted blanks") << QByteArray("  Corner Market ,\tFrozen , 12 \r\n");
        // The literal is split before 12 because a hex escape takes in all hex digits that follow;
        // unsplit, the compiler would read \xa012 as one character.
        QTest::newRow("no-break spaces") << QByteArray("\"Corner Market\xc2\xa0\",Frozen,\"\xc2\xa0" "12\"\r\n");
        QTest::newRow("letter case") << QByteArray("CORNER MARKET,\"deli \",3\r\ncorner market,FROZEN,12\r\n");
    }
    void importFindsStoredNames() {
        QFETCH(QByteArray, bytes);
        TestEnv env;
        // The count of 9 and the orders 1 and 2 differ from the 1 and 0 an import gives new rows,
        // so a row written over would show up in the comparison.
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Market', 9)");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('Frozen'), ('Deli')");
        mapRow(env, "Corner Market", "Frozen", "12", 1);
        mapRow(env, "Corner Market", "Deli", "3", 2);
        // Takes the contents of all three tables as one list, so that a row added, dropped or
        // changed in any of them breaks the comparison with the first reading.
        const auto stored = [&env] {
            return testsupport::rows(env, "SELECT Name, isles FROM Store") +
                   testsupport::rows(env, "SELECT Name FROM ItemCategory ORDER BY ID") +
                   testsupport::rows(env, "SELECT Store, ItemCategory, Isle, IsleOrder FROM IsleMap ORDER BY ID");
        };
        const QStringList before = stored();
        const QString path = writeFile(env.folder(), "m.gil", bytes);
        // Both runs must leave the tables as they were, and without a box, since a name that
        // matches is not worth a message.
        for (int run = 1; run <= 2; ++run) {
            clsStore().ImportStoreFile(path);
            QCOMPARE(boxTexts(env), QString());
            QCOMPARE(stored(), before);
        }
    }
    // Spellings of one name within a file are one name: the first one is stored, once, and the
    // aisle rows name it as it is stored.
    void importJoinsSpellingsOfAFile() {
        TestEnv env;
        const QString path = writeFile(env.folder(), "m.gil",
                                       "\"Corner Market \",\" Deli\",3\r\ncorner market,DELI,\"3 \"\r\n"
                                       "\"\tCORNER MARKET\",Frozen,12\r\n");
        // The first record stores Corner Market, Deli and aisle 3. The second is the same three
        // names in other spellings and adds nothing; the third adds Frozen in aisle 12. The second
        // run finds all of them stored.
        for (int run = 1; run <= 2; ++run) {
            clsStore().ImportStoreFile(path);
            QCOMPARE(boxTexts(env), QString());
            QCOMPARE(testsupport::rows(env, "SELECT Name, isles FROM Store"), QStringList{"Corner Market|1"});
            QCOMPARE(testsupport::rows(env, "SELECT Name FROM ItemCategory ORDER BY ID"), (QStringList{"Deli", "Frozen"}));
            QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle FROM IsleMap ORDER BY ID"),
                     (QStringList{"Corner Market|Deli|3", "Corner Market|Frozen|12"}));
        }
    }
    void importKeepsStoresAndRefusesAnOtherOrder() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Depot', 14)");
        env.exec("INSERT INTO ItemCategory (Name) VALUES ('dairy')");
        mapRow(env, "Elsewhere", "Bread", "4", 6);  // Bread in an aisle 4 walks 6th: a 0 is refused
        // Traced through: DEPOT finds Depot and leaves its count of 14 alone, and Dairy finds the
        // stored "dairy". Bread is added as a category, but its aisle 4 with order 0 clashes with
        // the 6 stored for Elsewhere and is refused. The import then goes on to aisle 8.
        const QString path = writeFile(env.folder(), "m.gil", "DEPOT,Dairy,3\r\nDepot,Bread,4\r\nDepot,Dairy,8\r\n");
        clsStore().ImportStoreFile(path);
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles FROM Store"), QStringList{"Depot|14"});
        // Two categories: Bread stays although its aisle row was refused.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM ItemCategory"), 2LL);
        QCOMPARE(testsupport::rows(env, "SELECT Store, ItemCategory, Isle FROM IsleMap WHERE Store <> 'Elsewhere' ORDER BY ID"),
                 (QStringList{"Depot|dairy|3", "Depot|dairy|8"}));  // as the store and the category are stored
        QCOMPARE(boxTexts(env),
                 QString("Notice: The Isle 4 already exists with the Isle Order of 6 so, this Isle will not be saved."));
    }
    void malformedFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The unquoted comma makes four fields. The first three would pass as a record, but the 9
        // left over is an incomplete one, so the whole file is refused.
        QTest::newRow("a comma in a name shifts the fields") << QByteArray("A,Frozen, Desserts,9\r\n");
        QTest::newRow("quote left open") << QByteArray("A,\"Dairy,7\r\n");
        QTest::newRow("text after a closing quote") << QByteArray("A,\"Dairy\"x,7\r\n");
        // The first record is sound and still must not be stored: the file is read to its end
        // before anything is written.
        QTest::newRow("last record short") << QByteArray("A,Dairy,7\r\nA,Bread\r\n");
        QTest::newRow("no store") << QByteArray(",Dairy,7\r\n");
        // Blanks are stripped inside quotes too, which leaves no store name at all.
        QTest::newRow("a store of blanks in quotes") << QByteArray("\"  \",Dairy,7\r\n");
        QTest::newRow("a category of a tab in quotes") << QByteArray("A,\"\t\",7\r\n");
        QTest::newRow("binary bytes that split into fields") << QByteArray("St\x00re,Da\x02iry,7\r\n", 17);
        QTest::newRow("control character in a quoted name") << QByteArray("\"Corner\x1bMarket\",Dairy,7\r\n");
        // Unlike a line end at the edge of a quoted name, which is stripped, one in the middle is
        // refused.
        QTest::newRow("line end inside a quoted name") << QByteArray("\"Corner\r\nMarket\",Dairy,7\r\n");
        QTest::newRow("control character in an aisle") << QByteArray("A,Dairy,7\x7f\r\n");
        // A marker and not file content: the test sees it and passes a path at which there is no
        // file.
        QTest::newRow("not there") << QByteArray("<no file>");
    }
    void malformedFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        TestEnv env;
        const QString path = bytes == "<no file>" ? env.folder() + "/missing.gil" : writeFile(env.folder(), "m.gil", bytes);
        clsStore().ImportStoreFile(path);
        QCOMPARE(boxTexts(env), QString("File Problem: There Appears to be a problem with this Store Map file."));
        QCOMPARE(env.boxes()[0].icon(), int(vbCritical));
        // The three counts are added up, so a single 0 shows that no table received a row.
        QCOMPARE(count(env, "SELECT (SELECT COUNT(*) FROM Store) + (SELECT COUNT(*) FROM ItemCategory) + "
                            "(SELECT COUNT(*) FROM IsleMap)"),
                 0LL);
    }
    // An empty file is no problem file: it parses to no records, so there is neither a box nor a
    // row.
    void emptyFileImportsNothingQuietly() {
        TestEnv env;
        clsStore().ImportStoreFile(writeFile(env.folder(), "m.gil", ""));
        QCOMPARE(env.boxes().size(), 0);
        QCOMPARE(count(env, "SELECT COUNT(*) FROM Store"), 0LL);
    }

    // ---- the store record
    void renameCarriesTheName() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('Corner Market', 12), ('Depot', 3)");
        env.exec("INSERT INTO ShopList (Name, Store, ItemName) VALUES ('L', 'Corner Market', 'Milk'), ('L', 'Depot', 'Eggs')");
        env.exec("INSERT INTO Coupons (Product, Store) VALUES ('Milk', 'Corner Market')");
        mapRow(env, "Corner Market", "Dairy", "7", 1);
        env.exec("INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle) "
                 "VALUES ('Corner Market', 'Milk', 'Acme', '3')");
        // The new name is carried into ShopList, Coupons and IsleMap, and the count of 12 stays
        // with the store. Rows of Depot are not touched, and the AlternateIsleMap row keeps the
        // old name.
        QVERIFY(clsStore().ChangeName("Corner Market", "Market"));
        QCOMPARE(testsupport::rows(env, "SELECT Name, isles FROM Store ORDER BY Name"), (QStringList{"Depot|3", "Market|12"}));
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList ORDER BY ID"), (QStringList{"Market", "Depot"}));
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM Coupons"), QStringList{"Market"});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM IsleMap"), QStringList{"Market"});
        QCOMPARE(testsupport::rows(env, "SELECT StoreName FROM AlternateIsleMap"), QStringList{"Corner Market"});
        QCOMPARE(env.boxes().size(), 0);
    }
    void renameRefusals_data() {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("stores");
        // Names are compared without regard to letter case, so "market" clashes with Market. The
        // box shows the name as it was typed.
        QTest::newRow("onto another store") << "Depot" << "market" << false
                                            << "Exists: market already exists, please choose a different name."
                                            << QStringList{"Depot", "Market"};
        // The store found under the new name is the one being renamed, so this is no clash and
        // just the spelling changes.
        QTest::newRow("letter case of the same store") << "Depot" << "DEPOT" << true << "" << QStringList{"DEPOT", "Market"};
        QTest::newRow("missing store names the old name") << "Gone" << "New" << false
                                                          << "Exists: Gone does not exist, please choose a different name."
                                                          << QStringList{"Depot", "Market"};
    }
    void renameRefusals() {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, renamed);
        QFETCH(QString, box);
        QFETCH(QStringList, stores);
        TestEnv env;
        env.exec("INSERT INTO Store (Name) VALUES ('Depot'), ('Market')");
        env.exec("INSERT INTO ShopList (Name, Store) VALUES ('L', 'Depot')");
        QCOMPARE(clsStore().ChangeName(oldName, newName), renamed);
        QCOMPARE(boxTexts(env), box);
        QCOMPARE(testsupport::rows(env, "SELECT Name FROM Store ORDER BY Name"), stores);
        // The shopping list follows the store: it changes on success and keeps Depot when the
        // rename is refused.
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList"), QStringList{renamed ? newName : QString("Depot")});
    }
    void deleteClearsTheStore() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name) VALUES ('Joe''s'), ('Depot')");
        env.exec("INSERT INTO ShopList (Name, Store) VALUES ('L', 'Joe''s'), ('L', 'Depot')");
        env.exec("INSERT INTO Coupons (Product, Store) VALUES ('Milk', 'Joe''s')");
        mapRow(env, "Joe's", "Dairy", "7", 1);
        mapRow(env, "Depot", "Dairy", "7", 1);
        env.exec("INSERT INTO AlternateIsleMap (StoreName, ItemName, StoreIsle) VALUES ('Joe''s', 'Milk', '3')");
        // The name is found in another letter case, and its apostrophe must not upset the SQL.
        QVERIFY(clsStore().DeleteStore("joe's"));
        QCOMPARE(testsupport::rows(env, "SELECT Name FROM Store"), QStringList{"Depot"});
        // List items and coupons outlive the store and have their Store emptied, whereas its
        // IsleMap rows are deleted. Alternate mappings are left as they are.
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM ShopList ORDER BY ID"), (QStringList{"", "Depot"}));
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM Coupons"), QStringList{""});
        QCOMPARE(testsupport::rows(env, "SELECT Store FROM IsleMap"), QStringList{"Depot"});
        QCOMPARE(count(env, "SELECT COUNT(*) FROM AlternateIsleMap"), 1LL);
        // A name that is not stored gives false and a box, not a silent success.
        QVERIFY(!clsStore().DeleteStore("Gone"));
        QCOMPARE(boxTexts(env), QString("Exists: Gone doesn't exist, please choose a different name."));
    }
    void updateStoreKeepsWhatWasNotStaged_data() {
        QTest::addColumn<QString>("staged");
        QTest::addColumn<QString>("row");
        QTest::newRow("fax only keeps the count") << "fax" << "9|555-0100";
        QTest::newRow("count only keeps the fax") << "count" << "4|555-0199";
        QTest::newRow("both") << "both" << "4|555-0100";
    }
    void updateStoreKeepsWhatWasNotStaged() {
        QFETCH(QString, staged);
        QFETCH(QString, row);
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles, FaxNumber) VALUES ('Depot', 9, '555-0199')");
        clsStore store;
        store.setName("Depot");
        // The setters mark what is to be written, and UpdateStore leaves the rest of the row
        // alone. Each condition excludes the other case, so "both" runs both setters.
        if (staged != "count") store.setStoreFaxNumber("555-0100");
        if (staged != "fax") store.setIsleCount(4);
        store.UpdateStore();
        QCOMPARE(testsupport::rows(env, "SELECT isles, FaxNumber FROM Store"), QStringList{row});
    }
    // UpdateStore and UpdateCount write only what they are given, where the row still holds what
    // they read: a field another program changed, and that they were not given, is kept.
    void storeWritesKeepChangesMadeElsewhere_data() {
        QTest::addColumn<QString>("staged");  // count, fax, or UpdateCount
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("row");
        // The row starts as 9 and 555-0199. The other program turns the fax into 555-0123, then
        // the store writes the count 4, which must give "4|555-0123" and not bring the older fax
        // back.
        QTest::newRow("UpdateStore count, fax changed") << "count" << "UPDATE Store SET FaxNumber = '555-0123'"
                                                        << "4|555-0123";
        QTest::newRow("UpdateStore fax, count changed") << "fax" << "UPDATE Store SET isles = 12" << "12|555-0100";
        QTest::newRow("UpdateCount, fax changed") << "UpdateCount" << "UPDATE Store SET FaxNumber = '555-0123'"
                                                  << "4|555-0123";
    }
    void storeWritesKeepChangesMadeElsewhere() {
        QFETCH(QString, staged);
        QFETCH(QString, change);
        QFETCH(QString, row);
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles, FaxNumber) VALUES ('Depot', 9, '555-0199')");
        {
            // The block closes the other program's connection before the store class does its
            // writing.
            OtherProgram other(env.dbPath());
            QVERIFY(other.exec(change.toUtf8().constData()));
        }
        clsStore store;
        store.setName("Depot");
        if (staged == "count") store.setIsleCount(4);
        if (staged == "fax") store.setStoreFaxNumber("555-0100");
        // The else belongs to this last test, so the count and fax rows both go on to UpdateStore.
        if (staged == "UpdateCount") store.UpdateCount("Depot", 4);
        else store.UpdateStore();
        QCOMPARE(testsupport::rows(env, "SELECT isles, FaxNumber FROM Store"), QStringList{row});
        QVERIFY(env.boxes().isEmpty());
    }
    // Unlike the lookups by name in rename, delete and import, the counts go by exact letter case.
    // Two stores that differ in nothing but case make this visible.
    void countsByExactName() {
        TestEnv env;
        env.exec("INSERT INTO Store (Name, isles) VALUES ('depot', 5), ('Depot', 9)");
        clsStore store;
        store.OpenDB("SELECT * FROM Store ORDER BY rowid", ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(store.FindCount("Depot"), 9);
        // No store has this exact spelling, and a name not found gives 0 instead of an error.
        QCOMPARE(store.FindCount("DEPOT"), 0);
        store.UpdateCount("Depot", 40000);  // the first row found is "depot": case counts, nothing changes
        QCOMPARE(testsupport::rows(env, "SELECT isles FROM Store ORDER BY rowid"), (QStringList{"5", "9"}));
        store.UpdateCount("depot", 40000);  // counts are not 16-bit
        QCOMPARE(testsupport::rows(env, "SELECT isles FROM Store ORDER BY rowid"), (QStringList{"40000", "9"}));
    }
    void possibleManufacturer_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("possible");
        QTest::newRow("inside a name") << "Corner" << true;
        // Letter case is ignored: "corner" finds Corner Market Brand as well as Cornerstone.
        QTest::newRow("begins a word") << "corner" << true;
        QTest::newRow("none") << "Depot" << false;
        // Taken as a LIKE wildcard, "50%" would match the stored "50 Acres". It has to be matched
        // as plain text, and no stored name contains a percent sign.
        QTest::newRow("percent is plain") << "50%" << false;
        QTest::newRow("apostrophe") << "Joe's" << true;
    }
    void possibleManufacturer() {
        QFETCH(QString, store);
        QFETCH(bool, possible);
        TestEnv env;
        env.exec("INSERT INTO Manufacturer (Name) VALUES ('Corner Market Brand'), ('Cornerstone'), ('Joe''s Own'), "
                 "('50 Acres')");
        QCOMPARE(clsStore().IsPossibleManufacturer(store), possible);
    }

    // ---- the aisle map
    void walkingOrderRule_data() {
        // An aisle of a category has one walking order across all stores. With B's Dairy in aisle
        // 7 at order 5, store A may add the same category and aisle at 5 but not at 3, while Bread
        // in aisle 7 is a separate matter.
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("written");
        QTest::newRow("another store's order refuses") << "Dairy" << 3 << false;
        QTest::newRow("the same order is allowed") << "Dairy" << 5 << true;
        QTest::newRow("another category is allowed") << "Bread" << 3 << true;
    }
    void walkingOrderRule() {
        QFETCH(QString, category);
        QFETCH(int, order);
        QFETCH(bool, written);
        TestEnv env;
        mapRow(env, "B", "Dairy", "7", 5);
        clsIsleMap map;
        map.setStore("A");
        map.setItemCategory(category);
        map.setIsle("7");
        map.setIsleOrder(order);
        QCOMPARE(map.WriteNew(), written);
        // The return value and the table must agree: a refusal leaves no row behind.
        QCOMPARE(count(env, "SELECT COUNT(*) FROM IsleMap WHERE Store = 'A'"), written ? 1LL : 0LL);
        if (!written) {
            QCOMPARE(boxTexts(env),
                     QString("Notice: The Isle 7 already exists with the Isle Order of 5 so, this Isle will not be saved."));
            QCOMPARE(env.boxes()[0].icon(), int(vbExclamation));
        } else {
            QCOMPARE(env.boxes().size(), 0);
        }
    }
    void lookupsAndRemoval() {
        TestEnv env;
        mapRow(env, "A", "Dairy", "7", 3);
        mapRow(env, "A", "Dairy", "9", 4);
        clsIsleMap map;
        // With no mapping the lookups give an empty aisle and order 0, without a box.
        QCOMPARE(map.GetIsle("A", "Bread"), QString());
        QCOMPARE(map.GetIsleOrder("A", "Bread"), 0);
        QCOMPARE(map.GetIsle("B", "Dairy"), QString());
        // Two aisles are mapped for Dairy, 7 and 9, and the lookup returns the one stored first.
        // Store and category match in any letter case.
        QCOMPARE(map.GetIsle("a", "dairy"), QString("7"));
        QCOMPARE(map.GetIsleOrder("A", "Dairy"), 3);
        // IsMapped and RemoveMapping also take the aisle, so one of several aisles of a category
        // can be tested or removed by itself.
        QVERIFY(map.IsMapped("A", "Dairy", "9"));
        QVERIFY(!map.IsMapped("A", "Dairy", "8"));
        QVERIFY(map.RemoveMapping("A", "Dairy", "9"));
        QCOMPARE(testsupport::rows(env, "SELECT Isle FROM IsleMap"), QStringList{"7"});
        QVERIFY(map.RemoveMapping("A", "Dairy", "9"));  // nothing there is still a yes
        QCOMPARE(count(env, "SELECT COUNT(*) FROM IsleMap"), 1LL);
        QCOMPARE(env.boxes().size(), 0);
    }
    // One object is used throughout: the fields set here describe the mapping that is looked up,
    // written and deleted. The apostrophes in all three names try out the quoting in those
    // statements.
    void alternateMappings() {
        TestEnv env;
        clsAlterIsleMap alt;
        alt.setStoreName("Joe's");
        alt.setItemName("Baker's Bread");
        alt.setItemManufacturer("O'Neil");
        alt.setStoreIsle("4");
        alt.setStoreIsleOrder(2);
        QVERIFY(!alt.AlternateMapExists());
        QVERIFY(alt.WriteNew());
        // After a successful write the object knows the ID of its row.
        QVERIFY(alt.AltMapID() > 0);
        QCOMPARE(testsupport::rows(env, "SELECT StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder FROM AlternateIsleMap"),
                 QStringList{"Joe's|Baker's Bread|O'Neil|4|2"});
        QVERIFY(alt.AlternateMapExists());
        QVERIFY(alt.DeleteAlterMap());
        QVERIFY(!alt.AlternateMapExists());
        alt.setStoreIsle("");  // nothing to place: nothing written, and no yes
        QVERIFY(!alt.WriteNew());
        QCOMPARE(count(env, "SELECT COUNT(*) FROM AlternateIsleMap"), 0LL);
    }
};

// The Q_OBJECT class is defined in this .cpp file, so moc's output has to be included after it, as
// the next line does.
PANTROVA_TEST(TestStoreMaps)
#include "tst_storemaps.moc"
