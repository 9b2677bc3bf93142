/*
 * Checks the handheld database format and the objects that work on it, from single bytes up to
 * whole files. Records are encoded into a PdbFile, saved as List.pdb and read back through a
 * PdbDatabase, which hands out a handle and moves a cursor from record to record. PDBOpen takes
 * the path without the extension and gives 0 on failure, with the reason in PDBLastError. Damaged
 * files, a full disk and dead handles must leave the files as they were. The rest covers creating
 * the objects by class and interface ID and queueing files for installation.
 */
#include "platform/system/comclass.h"
#include "platform/system/handheld.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testfiles.h"
#include "tests/support/testregistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace Handheld;
// QTest::addColumn and QFETCH carry the records as QVariant, which needs the type to be known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(Handheld::PalmListRecord)

namespace {

// Highest byte first, cut to the given width: be(200, 4) gives 00 00 00 C8. Negative numbers are
// passed as their unsigned bit pattern.
QByteArray be(quint64 v, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// The purchase flag follows from the date: 1 with a valid date, otherwise 0, so the two agree in
// the records built here.
PalmListRecord item(int id, const QString& list, const QString& name, qint64 cost = 0, QDateTime bought = {}) {
    PalmListRecord r;
    r.RecordID = id;
    r.ListName = list;
    r.ListItemQuantity = 2;
    r.ListItemManufacturer = QStringLiteral("Any");
    r.ListItem = name;
    r.ListItemCategory = QStringLiteral("Dairy");
    r.ListItemPurchased = bought.isValid() ? 1 : 0;
    r.ItemCost = cost;
    r.ItemPurchaseDate = bought;
    return r;
}

// Writes a List.pdb holding the records and gives the path without the extension.
QString writeList(const QString& folder, const QVector<PalmListRecord>& records) {
    PdbFile file = EmptyDatabase(QStringLiteral("List"));
    for (const PalmListRecord& r : records) file.append(EncodeListRecord(r));
    const QString path = folder + QStringLiteral("/List");
    QString error;
    // A failed save is only logged and the path is returned regardless; the test then fails when
    // it opens the file.
    if (!file.save(path + QStringLiteral(".pdb"), &error)) qWarning() << error;
    return path;
}

std::unique_ptr<PdbDatabase> database() { return std::unique_ptr<PdbDatabase>(CreatePdbDatabase()); }

// IDs are collected for each record the cursor visits, names only for those that can be read, so
// the two lists differ in length if a read fails.
QVector<QString> scan(PdbDatabase& db, qint32 h, QVector<qint32>* ids = nullptr) {
    QVector<QString> items;
    for (db.PDBMoveFirst(h); !db.PDBIsEOF(h); db.PDBMoveNext(h)) {
        PalmListRecord r;
        if (db.PDBReadRecord(h, &r)) items.append(r.ListItem);
        if (ids) ids->append(db.PDBRecordId(h));
    }
    return items;
}

}  // namespace

class TestPdbFile : public QObject {
    Q_OBJECT
private slots:
    // The layout laid down by hand, byte for byte, against what the writer makes.
    void twoRecordListLayout() {
        PdbFile file = EmptyDatabase(QStringLiteral("List"));
        // Fixed times, because the expected bytes must not depend on the clock.
        file.created = 100;
        file.modified = 200;
        PalmListRecord a = item(7, QStringLiteral("Week"), QStringLiteral("Milk"), 12500);
        // One second past midnight on 2 January 1904 is 86400 + 1 = 86401 seconds after the start
        // of 1904, the number expected in the record. The ID -3 is stored as 0xFFFFFFFD and the
        // cost -1 as eight bytes of FF.
        PalmListRecord b = item(-3, QStringLiteral("W"), QStringLiteral("\u00c9clair"), -1,
                                QDateTime(QDate(1904, 1, 2), QTime(0, 0, 1), Qt::UTC));
        b.ListItemManufacturer = QString();
        file.append(EncodeListRecord(a));
        file.append(EncodeListRecord(b));

        // The fixed part takes 4 + 4 + 2 + 8 + 4 = 22 bytes for ID, quantity, purchase flag, cost
        // and date. The texts follow, each closed by a NUL: 5 + 4 + 5 + 6 = 20 bytes. An item not
        // bought has 0 as its date.
        QByteArray recA = be(7, 4) + be(2, 4) + QByteArray("\0\0", 2) + be(12500, 8) + be(0, 4) +
                          QByteArray("Week\0Any\0Milk\0Dairy\0", 20);
        // The empty manufacturer is a lone NUL. The literal is split after \xc9 because the c of
        // "clair" is a hexadecimal digit and would be read as part of the escape.
        QByteArray recB = be(0xFFFFFFFDu, 4) + be(2, 4) + QByteArray("\1\0", 2) + be(~0ull, 8) + be(86401, 4) +
                          QByteArray("W\0\0\xc9" "clair\0Dairy\0", 16);
        QByteArray expected = QByteArray("List").leftJustified(32, '\0');
        // These fields end at byte 60, where the type begins. The last two bytes of the header, 76
        // and 77, are the record count.
        expected += be(0, 2) + be(0, 2) + be(100, 4) + be(200, 4) + be(0, 4) + be(0, 4) + be(0, 4) + be(0, 4);
        expected += QByteArray("DATA") + QByteArray("PNTV") + be(2, 4) + be(0, 4) + be(2, 2);
        QCOMPARE(expected.size(), HeaderSize);
        // 78 bytes of header, two entries of 8 and two bytes of filling put the first record at
        // 96. The second starts at 96 + 42 = 138.
        const int first = HeaderSize + 2 * RecordEntrySize + 2;
        // An entry holds the offset in four bytes, one byte of attributes and the unique ID in
        // three, counted from 1 and unrelated to the RecordID inside the record.
        expected += be(first, 4) + QByteArray("\0", 1) + be(1, 3);
        expected += be(first + recA.size(), 4) + QByteArray("\0", 1) + be(2, 3);
        expected += QByteArray(2, '\0') + recA + recB;
        // Compared as spaced hexadecimal text, so that a failure shows the bytes that differ.
        QCOMPARE(file.serialize().toHex(' '), expected.toHex(' '));
    }

    void roundTrip_data() {
        QTest::addColumn<PalmListRecord>("record");
        QTest::newRow("plain, not bought") << item(1, QStringLiteral("Weekly"), QStringLiteral("Milk"), 0);
        // The euro sign and the curly apostrophe have a place in Windows-1252 but not in Latin-1,
        // so these texts tell the two encodings apart.
        QTest::newRow("Windows-1252 texts") << item(2, QStringLiteral("F\u00eate \u20ac"), QStringLiteral("Cr\u00e8me \u2019fra\u00eeche\u2019"), 9999);
        // The cost needs more than 32 bits. The date is about 3.9 billion seconds after the start
        // of 1904, too much for a signed 32-bit number but within an unsigned one.
        QTest::newRow("large cost and a date")
            << item(3, QStringLiteral("L"), QStringLiteral("Beef"), 123456789012345LL,
                    QDateTime(QDate(2026, 12, 14), QTime(15, 30, 5), Qt::UTC));
        QTest::newRow("negative cost, empty texts") << item(-4, QString(), QString(), -50000);
    }
    void roundTrip() {
        QFETCH(PalmListRecord, record);
        QTemporaryDir dir;
        const QString path = writeList(dir.path(), {record});
        auto db = database();
        const qint32 h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        QVERIFY2(h != 0, qPrintable(db->PDBLastError()));
        PalmListRecord got;
        QCOMPARE(db->PDBReadRecord(h, &got), qint16(1));
        QCOMPARE(got.RecordID, record.RecordID);
        QCOMPARE(got.ListName, record.ListName);
        QCOMPARE(got.ListItemQuantity, record.ListItemQuantity);
        QCOMPARE(got.ListItemManufacturer, record.ListItemManufacturer);
        QCOMPARE(got.ListItem, record.ListItem);
        QCOMPARE(got.ListItemCategory, record.ListItemCategory);
        QCOMPARE(got.ListItemPurchased, record.ListItemPurchased);
        QCOMPARE(got.ItemCost, record.ItemCost);
        // For an item not bought the stored 0 must come back as an unset date, not as the first
        // moment of 1904.
        QCOMPARE(got.ItemPurchaseDate, record.ItemPurchaseDate);
        db->PDBMoveNext(h);
        QVERIFY(db->PDBIsEOF(h));
        db->PDBClose(h);
    }

    // A database the disk cannot take: False with the system's reason, the older file kept.
    void saveOnFullDisk_data() { addFullDiskRows(60); }
    void saveOnFullDisk() {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("List.pdb"));
        PdbFile list = EmptyDatabase(QStringLiteral("List"));
        // Makes a file of 78 + 8 + 2 + 200 = 288 bytes. The content is no real list record, which
        // does not matter for saving.
        list.append(QByteArray(200, 'x'));
        const OlderFile older(path, "an older list");
        QString error;
        bool saved = true;
        {
            // The limit ends with this block, so the checks that follow work without it.
            FileSizeLimit disk(room);
            saved = list.save(path, &error);
        }
        QVERIFY(!saved);
        // EFBIG is the error the system gives for a write beyond the file size limit, which stands
        // in for the full disk here.
        QCOMPARE(error, toldWriteError(EFBIG));
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
    }

    // IDs survive a reopen; a deleted record leaves a marker without data and is skipped.
    void deleteOneThenAll() {
        QTemporaryDir dir;
        const QString path = writeList(dir.path(), {item(1, "L", "Milk"), item(2, "L", "Eggs"), item(3, "L", "Tea")});
        auto db = database();
        qint32 h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        QVector<qint32> ids;
        QCOMPARE(scan(*db, h, &ids), (QVector<QString>{"Milk", "Eggs", "Tea"}));
        db->PDBClose(h);
        h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        QVector<qint32> again;
        scan(*db, h, &again);
        QCOMPARE(again, ids);

        db->PDBMoveFirst(h);
        db->PDBMoveNext(h);
        QVERIFY(db->PDBDeleteRecord(h, 2));
        QVERIFY(!db->PDBDeleteRecord(h, 2));  // already gone
        PalmListRecord r;
        QCOMPARE(db->PDBReadRecord(h, &r), qint16(0));
        // Deleting does not move the cursor: it rests on the removed record, where reading gives 0
        // and the end is not reached. One step forward leads to Tea, so a loop that deletes as it
        // goes still has to call PDBMoveNext.
        QVERIFY(!db->PDBIsEOF(h));
        db->PDBMoveNext(h);
        QCOMPARE(db->PDBRecordId(h), ids[2]);
        db->PDBClose(h);

        // Loads the file directly, because moving through PdbDatabase skips the markers this has
        // to see.
        PdbFile onDisk;
        QString error;
        QVERIFY(onDisk.load(path + ".pdb", &error));
        QCOMPARE(onDisk.records.size(), 3);
        QVERIFY(onDisk.records[1].deleted());
        QVERIFY(onDisk.records[1].data.isEmpty());
        QCOMPARE(onDisk.records[1].uniqueId, quint32(ids[1]));

        h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        QVector<qint32> left;
        QCOMPARE(scan(*db, h, &left), (QVector<QString>{"Milk", "Tea"}));
        QCOMPARE(left, (QVector<qint32>{ids[0], ids[2]}));
        db->PDBDeleteAll(h);
        QVERIFY(db->PDBIsEOF(h));
        db->PDBClose(h);
        h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        // A file holding nothing but markers still opens; it is simply at its end from the start.
        QVERIFY(h != 0);
        QVERIFY(db->PDBIsEOF(h));
        QVERIFY(scan(*db, h).isEmpty());
        QVERIFY(onDisk.load(path + ".pdb", &error));
        QCOMPARE(onDisk.records.size(), 3);
        for (const PdbRecord& rec : onDisk.records) QVERIFY(rec.deleted());
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        PdbFile good = EmptyDatabase("List");
        good.append(EncodeListRecord(item(1, "L", "Milk")));
        good.append(EncodeListRecord(item(2, "L", "Eggs")));
        const QByteArray ok = good.serialize();
        // The second entry starts at 78 + 8 = 86, and its first four bytes are the offset of the
        // second record.
        const int entry2 = HeaderSize + RecordEntrySize;

        QTest::newRow("shorter than the header") << ok.left(HeaderSize - 1) << "shorter than its header";
        // Bytes 76 and 77 now announce five records, while the file ends right after the header.
        QByteArray longList = ok.left(HeaderSize);
        longList[76] = 0;
        longList[77] = 5;
        QTest::newRow("record list past the end") << longList << "record list runs past the end";
        // The second offset becomes 78 + 16 = 94, which lies before the first record at 96.
        QByteArray order = ok;
        order.replace(entry2, 4, be(HeaderSize + 2 * RecordEntrySize, 4));
        QTest::newRow("offsets out of order") << order << "out of order";
        QByteArray past = ok;
        past.replace(entry2, 4, be(ok.size() + 1, 4));
        QTest::newRow("offset past the end") << past << "past the end";
        // The last byte of the file is the NUL that closes the last text of the last record.
        QByteArray noNul = ok;
        noNul.chop(1);
        QTest::newRow("text without NUL") << noNul << "has no end";
        PdbFile shortRec = EmptyDatabase("List");
        shortRec.append(QByteArray(ListRecordFixedSize - 1, '\0'));
        QTest::newRow("record shorter than its fixed part") << shortRec.serialize() << "shorter than its fixed part";
        QByteArray other = ok;
        other.replace(60, 4, "appl");
        QTest::newRow("another type") << other << "not a data database";
    }
    void malformed() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.path() + "/List";
        testsupport::writeFile(path + ".pdb", bytes);
        auto db = database();
        QCOMPARE(db->PDBOpen(1, path, 0, 0, 0, 0, 3), 0);
        QVERIFY2(db->PDBLastError().contains(fault), qPrintable(db->PDBLastError()));
        // A refused file must not be rewritten, not even in part.
        QCOMPARE(testsupport::readFile(path + ".pdb"), bytes);
    }

    // A missing file is not created; handle 0 and unknown handles do nothing.
    void deadHandles() {
        QTemporaryDir dir;
        auto db = database();
        QCOMPARE(db->PDBOpen(1, dir.path() + "/List", 0, 0, 0, 0, 3), 0);
        QVERIFY(!QFile::exists(dir.path() + "/List.pdb"));
        const QString path = writeList(dir.path(), {item(1, "L", "Milk")});
        const QByteArray before = testsupport::readFile(path + ".pdb");
        const qint32 h = db->PDBOpen(1, path, 0, 0, 0, 0, 3);
        QVERIFY(h != 0);
        // Handle 0 is what a failed open gives, and h + 1000 is a number that was not handed out
        // here.
        for (qint32 dead : {0, h + 1000}) {
            db->PDBMoveFirst(dead);
            db->PDBMoveNext(dead);
            QVERIFY(db->PDBIsEOF(dead));
            QCOMPARE(db->PDBRecordId(dead), 0);
            PalmListRecord r;
            QCOMPARE(db->PDBReadRecord(dead, &r), qint16(0));
            QVERIFY(!db->PDBDeleteRecord(dead, 2));
            db->PDBDeleteAll(dead);
            db->PDBClose(dead);
        }
        // PDBDeleteAll was called on dead handles while this one was open; its record must still
        // be there.
        QVERIFY(!db->PDBIsEOF(h));
        db->PDBClose(h);
        // After closing, a formerly good handle behaves like the dead ones.
        QVERIFY(db->PDBIsEOF(h));
        QCOMPARE(testsupport::readFile(path + ".pdb"), before);
    }

    void factory_data() {
        QTest::addColumn<QByteArray>("clsid");
        QTest::addColumn<QByteArray>("iid");
        QTest::addColumn<bool>("made");
        QTest::newRow("database") << QByteArray(PdbDatabaseClsid) << QByteArray(PdbDatabaseIid) << true;
        // Class IDs are matched without regard to letter case.
        QTest::newRow("installer, lower case") << QByteArray(PdbInstallerClsid).toLower() << QByteArray(PdbInstallerIid) << true;
        QTest::newRow("unknown class") << QByteArray("{00000000-0000-0000-0000-000000000001}") << QByteArray(PdbDatabaseIid) << false;
        QTest::newRow("class with another's interface") << QByteArray(PdbDatabaseClsid) << QByteArray(PdbInstallerIid) << false;
    }
    void factory() {
        QFETCH(QByteArray, clsid);
        QFETCH(QByteArray, iid);
        QFETCH(bool, made);
        // Starts as a pointer that is not null, so that a refusal has to clear it for the check
        // below to pass.
        void* object = reinterpret_cast<void*>(1);
        const int hr = GetClassObject(clsid.constData(), iid.constData(), &object);
        QCOMPARE(hr == ComClass::S_OK_, made);
        if (!made) QCOMPARE(hr, ComClass::ClassNotAvailable);
        QCOMPARE(object != nullptr, made);
        // A void pointer cannot be deleted properly, so the object is cast back to the type its
        // class ID stands for. The ID is raised to upper case first because a row may give it in
        // lower case.
        if (made && clsid.toUpper() == QByteArray(PdbDatabaseClsid)) delete static_cast<PdbDatabase*>(object);
        else if (made) delete static_cast<PdbInstaller*>(object);
    }

    void installerQueuesFiles() {
        QTemporaryDir dir;
        const QString source = dir.path() + "/Costing.pdb";
        QVERIFY(EmptyDatabase("Costing").save(source, nullptr));
        std::unique_ptr<PdbInstaller> installer(CreatePdbInstaller());
        const QString queued = installer->InstallFile(source);
        QCOMPARE(queued, InstallFolder() + "/Costing.pdb");
        QCOMPARE(testsupport::readFile(queued), testsupport::readFile(source));
        QCOMPARE(installer->RunInstaller(), InstallFolder());
        // Queueing uses the install folder alone; the add-on folder, which the list database uses,
        // must not appear.
        QVERIFY(!QDir(AddOnFolder()).exists());
        // The install folder lies outside the temporary folder, so the queued file is not removed
        // with it.
        QFile::remove(queued);
    }
};
PANTROVA_TEST(TestPdbFile)
#include "tst_pdbfile.moc"
