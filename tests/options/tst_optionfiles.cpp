/*
 * Checks the reading and writing of the option files and the small conversions behind the option
 * windows. Most tests are tables: a row goes through one modOptions function and the result is
 * compared with literal bytes or text, and for the address book and the item list in both
 * directions. Tests that need real files or the database create a TestEnv first and then ask
 * modOptions for the path or the names. Expected days and numbers follow US English conventions,
 * so the default locale is set once before any test runs.
 */
#include "options/modOptions.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QLocale>
#include <QTest>

using modOptions::Address;
// Lets a test column carry a list of addresses. The macro has to stand outside any namespace and
// before the first use of the type in a column.
Q_DECLARE_METATYPE(QList<Address>)

namespace {
// Brackets and the bar make blanks at the ends and empty parts visible: an address without a name
// appears as "[|lone@x]". An empty book gives an empty text.
QString show(const QList<Address>& book) {
    QStringList out;
    for (const Address& a : book) out << "[" + a.name + "|" + a.address + "]";
    return out.join(' ');
}
}  // namespace

class TestOptionFiles : public QObject {
    Q_OBJECT
private slots:
    // Day names, the currency sign and the grouping comma depend on the default locale; without
    // this line the expected texts would vary with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void addressBookRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("book");
        QTest::newRow("plain, CR LF") << QByteArray("Ann,ann@example.org\r\nBob,bob@example.org\r\n")
                                      << "[Ann|ann@example.org] [Bob|bob@example.org]";
        QTest::newRow("LF and CR line ends") << QByteArray("Ann,a@x\nBob,b@x\rCy,c@x") << "[Ann|a@x] [Bob|b@x] [Cy|c@x]";
        // A line without a comma is an address with an empty name. It remains a record of its own,
        // so the names and addresses after it stay paired.
        QTest::newRow("address-only line shifts nothing")
            << QByteArray("Ann,a@x\r\nlone@x\r\nBob,b@x\r\n") << "[Ann|a@x] [|lone@x] [Bob|b@x]";
        QTest::newRow("blank lines skipped") << QByteArray("\r\nAnn,a@x\r\n   \r\n\r\nBob,b@x\r\n") << "[Ann|a@x] [Bob|b@x]";
        QTest::newRow("quoted name with comma") << QByteArray("\"Smith, Ann\",a@x\r\n") << "[Smith, Ann|a@x]";
        // Inside quotes a doubled quote stands for one, and a comma does not separate. This holds
        // for the address as well as for the name.
        QTest::newRow("doubled quotes") << QByteArray("\"Ann \"\"Cook\"\" Lee\",\"a,b@x\"\r\n") << "[Ann \"Cook\" Lee|a,b@x]";
        // Only the first comma divides an unquoted line; later ones belong to the address.
        QTest::newRow("comma in an unquoted address kept") << QByteArray("Ann,a@x, b@x\r\n") << "[Ann|a@x, b@x]";
        // The opening quote is dropped and the rest of the line, comma included, becomes the
        // address. The line end still ends the record, so Bob's is not swallowed.
        QTest::newRow("unclosed quote stays on its line") << QByteArray("\"Ann,a@x\r\nBob,b@x\r\n") << "[|Ann,a@x] [Bob|b@x]";
        QTest::newRow("a name is read without blanks at its ends, the address as it stands")
            << QByteArray(" ,  a@x \r\n\tAnn\xc2\xa0,b@x\r\n") << "[|  a@x ] [Ann|b@x]";
        // The single octet E9 followed by a comma is not valid UTF-8 and is read as Windows-1252,
        // while the row above reads a non-breaking space from its UTF-8 octets.
        QTest::newRow("Windows-1252") << QByteArray("Jos\xe9,j@x\r\n") << QString::fromUtf8("[Jos\xc3\xa9|j@x]");
        QTest::newRow("empty file") << QByteArray() << "";
    }
    void addressBookRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, book);
        QCOMPARE(show(modOptions::ReadAddressBook(bytes)), book);
    }

    void addressBookWrite_data() {
        QTest::addColumn<QList<Address>>("book");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QList<Address>{{"Ann", "a@x"}, {"Bob", "b@x"}} << QByteArray("Ann,a@x\r\nBob,b@x\r\n");
        QTest::newRow("comma and quote quoted")
            << QList<Address>{{"Smith, Ann", "a@x"}, {"Ann \"Cook\"", "x,y"}}
            << QByteArray("\"Smith, Ann\",a@x\r\n\"Ann \"\"Cook\"\"\",\"x,y\"\r\n");
        // The comma is written even without a name, so the record keeps its two parts.
        QTest::newRow("address alone") << QList<Address>{{"", "lone@x"}} << QByteArray(",lone@x\r\n");
        // A line break would split the record in two when read again, so CR LF becomes a single
        // blank.
        QTest::newRow("line break in a value") << QList<Address>{{"Ann\r\nLee", "a@x"}} << QByteArray("Ann Lee,a@x\r\n");
        QTest::newRow("empty rows dropped") << QList<Address>{{"", ""}, {"Ann", "a@x"}} << QByteArray("Ann,a@x\r\n");
        // The second name is a lone non-breaking space and becomes empty, yet its record is kept
        // because it has an address.
        QTest::newRow("a name without blanks at its ends")
            << QList<Address>{{" Ann\t", "a@x"}, {QString(QChar(0x00A0)), "b@x"}} << QByteArray("Ann,a@x\r\n,b@x\r\n");
        QTest::newRow("UTF-8") << QList<Address>{{QString::fromUtf8("Jos\xc3\xa9"), "j@x"}} << QByteArray("Jos\xc3\xa9,j@x\r\n");
        QTest::newRow("empty") << QList<Address>{} << QByteArray();
    }
    void addressBookWrite() {
        QFETCH(QList<Address>, book);
        QFETCH(QByteArray, bytes);
        QCOMPARE(modOptions::WriteAddressBook(book), bytes);
        // And back: every written record reads as it was (line breaks made blanks).
        QList<Address> expected;
        // Repeats on a copy what writing does to a record: CR LF to a blank, the name trimmed, and
        // records with neither name nor address left out. The address itself is not trimmed.
        for (Address a : book) {
            a.name = a.name.replace("\r\n", " ").trimmed();
            if (!a.name.isEmpty() || !a.address.isEmpty()) expected << a;
        }
        QCOMPARE(show(modOptions::ReadAddressBook(bytes)), show(expected));
    }

    void trivialItems_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("water\r\nice\r\n") << QStringList{"water", "ice"} << QByteArray("water\r\nice\r\n");
        QTest::newRow("blank lines skipped") << QByteArray("water\r\n\r\n  \r\nice") << QStringList{"water", "ice"}
                                             << QByteArray("water\r\nice\r\n");
        QTest::newRow("LF only, blanks kept inside") << QByteArray("sea salt\nice\n") << QStringList{"sea salt", "ice"}
                                                     << QByteArray("sea salt\r\nice\r\n");
        // An item is a name: blanks at its ends are no part of it, and blanks alone are none.
        QTest::newRow("blanks at the ends") << QByteArray(" salt \n\tice\xc2\xa0\n") << QStringList{"salt", "ice"}
                                            << QByteArray("salt\r\nice\r\n");
        QTest::newRow("tab and non-breaking space lines skipped") << QByteArray("\t\r\n\xc2\xa0\r\nice")
                                                                  << QStringList{"ice"} << QByteArray("ice\r\n");
        QTest::newRow("empty") << QByteArray() << QStringList{} << QByteArray();
    }
    void trivialItems() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        QFETCH(QByteArray, written);
        QCOMPARE(modOptions::ReadTrivialItems(bytes), items);
        // Four entries that hold nothing or only blanks are added before writing; the bytes must
        // be the same as without them.
        QCOMPARE(modOptions::WriteTrivialItems(items + QStringList{"", "  ", "\t", QString(QChar(0x00A0))}), written);
    }

    // Adding "Other " adds the item "Other", held once; blanks alone add nothing.
    void trivialItemAdded() {
        TestEnv env;
        // AddTrivialItem returns a text that is empty when there is nothing to report. That is
        // also the result for an item already held and for blanks alone.
        QVERIFY(modOptions::AddTrivialItem(QStringLiteral("Other")).isEmpty());
        for (const QString& typed : {QStringLiteral("Other "), QStringLiteral(" Other"), QStringLiteral(" "),
                                     QStringLiteral("\t"), QString(QChar(0x00A0))})
            QVERIFY(modOptions::AddTrivialItem(typed).isEmpty());
        QByteArray bytes;
        // Reads the file itself rather than a list in memory, so the item must really have been
        // stored, and stored once.
        QVERIFY(modOptions::ReadFile(modOptions::TrivialItemsPath(), bytes));
        QCOMPARE(bytes, QByteArray("Other\r\n"));
        // A window's list that shows a padded item saves it as the item.
        QVERIFY(modOptions::SaveTrivialItemChanges({QStringLiteral("Other")}, {QStringLiteral("Other"), QStringLiteral("Salt\t")})
                    .isEmpty());
        QVERIFY(modOptions::ReadFile(modOptions::TrivialItemsPath(), bytes));
        // "Other" was in both lists passed above and still appears once; the new item has lost its
        // tab.
        QCOMPARE(bytes, QByteArray("Other\r\nSalt\r\n"));
    }

    // A list the disk cannot take: False, and the older file stays as it was.
    void replaceOnFullDisk_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("room");  // bytes the disk takes
        // The address book comes to 42 bytes, 21 for each record, so room for 20 stops inside the
        // first record. The items take 26 bytes, and room for 10 stops in the middle of "ice".
        const QByteArray book = modOptions::WriteAddressBook({{"Ann", "ann@example.org"}, {"Bob", "bob@example.org"}});
        const QByteArray items = modOptions::WriteTrivialItems({"water", "ice", "salt", "pepper"});
        QTest::newRow("address book, the disk full at once") << "Address.adr" << book << 1;
        QTest::newRow("address book, the disk full part way") << "Address.adr" << book << 20;
        QTest::newRow("trivial items, the disk full part way") << "TrivialItem.lis" << items << 10;
    }
    void replaceOnFullDisk() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, room);
        TestEnv env;
        const QString path = file == "Address.adr" ? modOptions::AddressBookPath() : modOptions::TrivialItemsPath();
        // Makes sure the row's name and the chosen path belong together, since any other name
        // would fall through to the item list.
        QCOMPARE(QFileInfo(path).fileName(), file);
        const OlderFile older(path, "Old,old@example.org\r\n");
        bool replaced = true;
        {
            // The limit applies to the replacement only. The older file is already in place by
            // then, and it is examined after the limit has ended.
            FileSizeLimit disk(room);
            replaced = modOptions::ReplaceFile(path, bytes);
        }
        QVERIFY(!replaced);
        QVERIFY2(older.damage().isEmpty(), qPrintable(older.damage()));
    }

    void storedDays_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ISO") << "2003-09-15" << "Monday, Sep 15 2003";
        // A two-digit year is accepted in this form, and 03 is read as 2003.
        QTest::newRow("older short form") << "09/15/03" << "Monday, Sep 15 2003";
        QTest::newRow("Never") << "Never" << "Never";
        // Digits without separators are not taken for a date in either order; they show as
        // "Never", like an impossible day or an empty text.
        QTest::newRow("mmddyy unreadable") << "091503" << "Never";
        QTest::newRow("yyyymmdd unreadable") << "20030915" << "Never";
        QTest::newRow("not a day") << "2003-02-30" << "Never";
        QTest::newRow("empty") << "" << "Never";
    }
    void storedDays() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(modOptions::ShownDay(stored), shown);
        // Goes back from the shown text: "Never" is stored as an empty text, and any day in the
        // ISO form. A date kept in the older short form therefore changes form once it is stored
        // again.
        QCOMPARE(modOptions::StoredDayOfShown(shown), shown == "Never" ? QString() : QStringLiteral("2003-09-15"));
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("whole");  // -1: not a whole number from 0 to 32767
        QTest::newRow("grouped") << "1,000" << true << 1000;
        QTest::newRow("decimal") << "2.4" << true << 2;
        // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
        QTest::newRow("half to even") << "2.5" << true << 2;
        QTest::newRow("currency, blanks") << " $12 " << true << 12;
        QTest::newRow("exponent") << "1e3" << true << 1000;
        // Being a number and being in range are separate answers: -5 and 40000 are numbers, but
        // both lie outside 0 to 32767.
        QTest::newRow("negative") << "-5" << true << -1;
        QTest::newRow("too large") << "40000" << true << -1;
        QTest::newRow("letters") << "abc" << false << -1;
        QTest::newRow("leading number only") << "12abc" << false << -1;
        QTest::newRow("empty") << "" << false << -1;
        // The positions of the grouping commas are not checked; they are simply left out, which
        // gives 100.
        QTest::newRow("misplaced group") << "1,0,0" << true << 100;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(int, whole);
        QCOMPARE(modOptions::IsLocaleNumber(text), number);
        int value = -1;
        QCOMPARE(modOptions::WholeNumberIn(text, 0, 32767, value), whole >= 0);
        // The value is compared only after a success; for refused texts the test makes no demand
        // on it.
        if (whole >= 0) QCOMPARE(value, whole);
    }

    void rdaPresets_data() {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QStringList>("boxes");
        const QStringList e;
        QTest::newRow("male") << "Adult Male (31-50 yrs)"
                              << QStringList{"500", "", "1000", "10", "1.3", "2.4", "60", "1000", "10", "2000", "15", "2",
                                             "3", "1.2", "1.3", "16", "", "mg"};
        QTest::newRow("female") << "Adult Female (31-50 yrs)"
                                << QStringList{"500", "", "800", "8", "1.3", "2.4", "60", "1000", "15", "2000", "12", "2",
                                               "3", "1.1", "1.3", "14", "", "mg"};
        QTest::newRow("infants") << "Infants (7 - 12 months)"
                                 << QStringList{"160", "", "200", "4", "0.3", "0.5", "35", "270", "10", "600", "5", "0.6",
                                                "0.4", "0.3", "0.4", "4", "", "mg"};
        // Seventeen empty boxes and the unit in the eighteenth: the expected result when the
        // chosen basis has no figures.
        QStringList emptied(17, QString());
        emptied << "mg";
        QTest::newRow("pregnant") << "Pregnant Female" << emptied;
        QTest::newRow("none chosen") << "" << emptied;
        // The basis is matched letter for letter, so the same words in lower case find no figures.
        QTest::newRow("other letter case") << "adult male (31-50 yrs)" << emptied;
    }
    void rdaPresets() {
        QFETCH(QString, basis);
        QFETCH(QStringList, boxes);
        // Every box starts out filled with "mg", so an empty box in the result was really cleared
        // and not just left alone.
        const QStringList before(18, QStringLiteral("mg"));
        QCOMPARE(modOptions::RdaPreset(basis, before), boxes);
    }

    void faxPrinter_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<bool>("fax");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("no fax") << QStringList{"Laser", "PDF"} << false;
        // The word may stand anywhere in the printer's name and in any letter case.
        QTest::newRow("fax, any case") << QStringList{"Laser", "Office-Fax"} << true;
    }
    void faxPrinter() {
        QFETCH(QStringList, printers);
        QFETCH(bool, fax);
        QCOMPARE(modOptions::HasFaxPrinter(printers), fax);
    }

    void listsOfTheDatabase() {
        TestEnv env;
        // Clears the table first, so that the count below depends on the four inserted names
        // alone.
        env.exec("DELETE FROM Store");
        env.exec("INSERT INTO Store (Name) VALUES ('Kroger'), ('aldi'), ('ALDI'), ('Costco')");
        QCOMPARE(modOptions::FaxStoreNames().size(), 3);
        // "aldi" and "ALDI" count as one store. Either spelling may be the one kept, so the
        // comparison ignores case.
        QCOMPARE(modOptions::FaxStoreNames().first().toLower(), QStringLiteral("aldi"));
        // The rest follow in alphabetical order, though they were inserted as Kroger, then Costco.
        QCOMPARE(modOptions::FaxStoreNames().mid(1), (QStringList{"Costco", "Kroger"}));
    }
};
PANTROVA_TEST(TestOptionFiles)
#include "tst_optionfiles.moc"
