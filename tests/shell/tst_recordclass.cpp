/*
 * Tests RecordClass through clsPantryItem, a derived class that names its columns and passes them
 * on to the base. Setters stage values in memory, AddNew and Exists send the staged values to the
 * table, and OpenDB with the Move calls puts a row under the getters. The tests hold two ways of
 * failing apart: opening, moving and reading raise a VbError to the caller, while inserting and
 * looking up show an error box and return false.
 */
#include "platform/base/vberror.h"
#include "core/RecordClass.h"
#include "core/modConnection.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {

// A record class written the way the suite's classes are, over a fixture table.
class clsPantryItem : public RecordClass {
public:
    // The declared defaults are what AddNew writes for a column never set. Weight, BestBefore,
    // Bought and Note are left undeclared, so an insert does not touch them and the table's own
    // defaults apply. The table parameter lets a test aim the same class at a table that does not
    // exist.
    explicit clsPantryItem(const QString& table = QStringLiteral("tstPantry")) : RecordClass(table) {
        Declare(QStringLiteral("Name"), QString());
        Declare(QStringLiteral("Shelf"), QString());
        Declare(QStringLiteral("Count"), 0);
        Declare(QStringLiteral("Opened"), false);
    }
    QString Name() const { return FieldText(QStringLiteral("Name")); }
    void setName(const QString& v) { Stage(QStringLiteral("Name"), v); }
    // Shelf may be Null in the table, so it reads through the variant that gives empty text; Name
    // uses FieldText.
    QString Shelf() const { return FieldTextOrEmpty(QStringLiteral("Shelf")); }
    void setShelf(const QString& v) { Stage(QStringLiteral("Shelf"), v); }
    long long Count() const { return FieldLong(QStringLiteral("Count")); }
    void setCount(long long v) { Stage(QStringLiteral("Count"), v); }
    bool Opened() const { return FieldBool(QStringLiteral("Opened")); }
    void setOpened(bool v) { Stage(QStringLiteral("Opened"), v); }
    double Weight() const { return FieldDouble(QStringLiteral("Weight")); }
    QDate BestBefore() const { return FieldDate(QStringLiteral("BestBefore")); }
    QDateTime Bought() const { return FieldDateTime(QStringLiteral("Bought")); }
    // A column the class does not normally write, staged by a test to make the insert fail.
    void stageExtra(const QString& field, const QVariant& v) { Stage(field, v); }

    bool AddNew() { return InsertStaged(ado::Write::New, QStringLiteral("PantryItem.AddNew")); }
    // Looks up by the value staged for Name, so setName must come first; the overload taking a
    // name passes its key directly. The last argument is the place the error report names.
    bool Exists() { return ExistsStaged({QStringLiteral("Name")}, QStringLiteral("PantryItem.Exists")); }
    bool ExistsOnShelf() {
        return ExistsStaged({QStringLiteral("Name"), QStringLiteral("Shelf")}, QStringLiteral("PantryItem.ExistsOnShelf"));
    }
    bool Exists(const QString& name) {
        return ExistsWhere({{QStringLiteral("Name"), name}}, QStringLiteral("PantryItem.Exists"));
    }
};

// The two rows get IDs 1 and 2, and insertWritesTheStagedValues relies on the next one being 3.
// The doubled quote is SQL for one, so the first name is Mom's Pie. The second row holds Nulls and
// the text 'None' in a date column to make the typed getters fail. NOCASE on Name and Shelf is
// what makes lookups ignore letter case.
void makePantry(TestEnv& env) {
    env.exec(QStringLiteral(
        "CREATE TABLE tstPantry (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE NOT NULL, "
        "Shelf TEXT COLLATE NOCASE, Count INTEGER, Opened INTEGER, Weight REAL DEFAULT 1.5, "
        "BestBefore TEXT, Bought TEXT, Note TEXT DEFAULT 'none');"
        "INSERT INTO tstPantry (Name, Shelf, Count, Opened, Weight, BestBefore, Bought) VALUES "
        "('Mom''s Pie', 'Top', 2, 1, 0.75, '2024-03-01', '2024-02-01 17:30:00');"
        "INSERT INTO tstPantry (Name, Shelf, Count, Opened, Weight, BestBefore, Bought) VALUES "
        "('Flour', NULL, NULL, 0, 2, 'None', NULL);"));
}

template <typename Fn>
long errorOf(Fn&& fn) {
    // Only VbError is caught; another exception goes through and fails the test. A result of 0
    // means nothing was raised.
    try {
        fn();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

class TestRecordClass : public QObject {
    Q_OBJECT
private slots:
    void recordCountNeverFails() {
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        QCOMPARE(item.RecordCount(), 0L);  // never opened
        item.OpenDB(QStringLiteral("tstPantry"), ado::adOpenKeyset, ado::adLockReadOnly);
        QCOMPARE(item.RecordCount(), 2L);
        item.CloseDB();
        QCOMPARE(item.RecordCount(), 0L);  // closed
        // The failed open leaves no usable recordset, and the count afterwards must again be 0 and
        // not raise.
        QVERIFY(errorOf([&] { item.OpenDB(QStringLiteral("SELECT * FROM tstNothing"), 1, 1); }) != 0);
        QCOMPARE(item.RecordCount(), 0L);  // the open failed
        QVERIFY(env.boxes().isEmpty());
    }

    void emptyQueryIsBofAndEof() {
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        item.OpenDB(QStringLiteral("SELECT * FROM tstPantry WHERE Name = ?"), ado::adOpenKeyset, ado::adLockReadOnly,
                    {QStringLiteral("Sugar")});
        QVERIFY(item.dbEOF());
        QVERIFY(item.dbBOF());
        QCOMPARE(item.RecordCount(), 0L);
        // The recordset is open but has no row, hence NoCurrentRecord; one never opened raises 91
        // instead, as the next test shows.
        QCOMPARE(errorOf([&] { item.Name(); }), VbError::NoCurrentRecord);
        QVERIFY(env.boxes().isEmpty());
    }

    // Navigation and getters let failures pass to the caller and show nothing themselves.
    void failuresPassToTheCaller() {
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        QCOMPARE(errorOf([&] { item.dbEOF(); }), 91L);
        QCOMPARE(errorOf([&] { item.MoveNext(); }), 91L);
        QCOMPARE(errorOf([&] { item.CloseDB(); }), 91L);
        QCOMPARE(errorOf([&] { item.Name(); }), 91L);
        item.OpenDB(QStringLiteral("SELECT * FROM tstPantry ORDER BY ID"), ado::adOpenKeyset, ado::adLockReadOnly);
        item.MoveLast();
        // Stepping off the last row is allowed and only sets dbEOF; the step after that is the one
        // that raises.
        item.MoveNext();
        QVERIFY(item.dbEOF());
        QCOMPARE(errorOf([&] { item.MoveNext(); }), VbError::NoCurrentRecord);
        QVERIFY(env.boxes().isEmpty());
    }

    void walkAndReadTheRows() {
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        item.OpenDB(QStringLiteral("SELECT * FROM tstPantry ORDER BY ID"), ado::adOpenKeyset, ado::adLockReadOnly);
        QVERIFY(!item.dbBOF() && !item.dbEOF());
        QCOMPARE(item.Name(), QStringLiteral("Mom's Pie"));
        QCOMPARE(item.Shelf(), QStringLiteral("Top"));
        QCOMPARE(item.Count(), 2LL);
        QCOMPARE(item.Opened(), true);
        QCOMPARE(item.Weight(), 0.75);
        QCOMPARE(item.BestBefore(), QDate(2024, 3, 1));
        QCOMPARE(item.Bought(), QDateTime(QDate(2024, 2, 1), QTime(17, 30)));
        item.MoveNext();
        QCOMPARE(item.Name(), QStringLiteral("Flour"));
        QCOMPARE(item.Shelf(), QString());  // Null read as value-or-empty
        QCOMPARE(errorOf([&] { item.Count(); }), VbError::InvalidUseOfNull);
        QCOMPARE(errorOf([&] { item.Bought(); }), VbError::InvalidUseOfNull);
        QCOMPARE(errorOf([&] { item.BestBefore(); }), VbError::TypeMismatch);  // "None" is no date
        QCOMPARE(item.Opened(), false);
        item.MoveNext();
        QVERIFY(item.dbEOF());
        item.MoveFirst();
        QCOMPARE(item.Name(), QStringLiteral("Mom's Pie"));
        // A second OpenDB replaces the recordset.
        item.OpenDB(QStringLiteral("SELECT Name FROM tstPantry WHERE Name = ?"), ado::adOpenKeyset,
                    ado::adLockReadOnly, {QStringLiteral("FLOUR")});
        // The key was given as FLOUR and the stored name is Flour: the NOCASE column matches them.
        QCOMPARE(item.RecordCount(), 1L);
        QCOMPARE(item.Name(), QStringLiteral("Flour"));
    }

    // The insert writes every staged value (a column never set gets the class's starting value,
    // not Null) and leaves the other columns to the table's defaults.
    void insertWritesTheStagedValues() {
        TestEnv env;
        makePantry(env);
        clsPantryItem reader;
        // Opened before the inserts on purpose: its count is compared at the end, when the table
        // holds four rows and this cursor still reports 2.
        reader.OpenDB(QStringLiteral("tstPantry"), ado::adOpenKeyset, ado::adLockReadOnly);
        clsPantryItem item;
        item.setName(QStringLiteral("O'Brien's Oats"));
        // Larger than 32 bits hold, so Count must stay a long long from setter to column and back.
        item.setCount(5000000000LL);
        item.setOpened(true);
        QVERIFY(item.AddNew());
        QVERIFY(env.boxes().isEmpty());
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstPantry WHERE ID = 3"), env.cn());
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("O'Brien's Oats"));
        QCOMPARE(rs.Text(QStringLiteral("Shelf")), QString());  // declared "", stored as empty text
        QVERIFY(!rs.IsNull(QStringLiteral("Shelf")));
        QCOMPARE(rs.Long(QStringLiteral("Count")), 5000000000LL);
        QCOMPARE(rs.Long(QStringLiteral("Opened")), 1LL);
        QCOMPARE(rs.Double(QStringLiteral("Weight")), 1.5);
        QCOMPARE(rs.Text(QStringLiteral("Note")), QStringLiteral("none"));
        QVERIFY(rs.IsNull(QStringLiteral("BestBefore")));
        // The staged values stay: a second insert writes the same row again.
        QVERIFY(item.AddNew());
        // Two rows, one for each AddNew, found by a lower-case key through the NOCASE column.
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM tstPantry WHERE Name = ?"),
                                 {QStringLiteral("o'brien's oats")}).toInt(), 2);
        QCOMPARE(reader.RecordCount(), 2L);  // an open keyset cursor does not see new rows
    }

    void insertFailureShowsTheErrorReport_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("extraField");
        QTest::addColumn<QString>("description");
        QTest::newRow("table does not exist") << "tstMissing" << "" << "no such table: tstMissing";
        QTest::newRow("field does not exist") << "tstPantry" << "Colour" << "Item cannot be found in the collection";
        // The Null staged for Name replaces "Sugar" staged before it, so the NOT NULL column
        // refuses the row.
        QTest::newRow("required field is Null") << "tstPantry" << "Name" << "NOT NULL constraint failed";
    }
    void insertFailureShowsTheErrorReport() {
        QFETCH(QString, table);
        QFETCH(QString, extraField);
        QFETCH(QString, description);
        TestEnv env;
        makePantry(env);
        clsPantryItem item(table);
        item.setName(QStringLiteral("Sugar"));
        if (!extraField.isEmpty()) item.stageExtra(extraField, QVariant());
        QVERIFY(!item.AddNew());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        // Only the start and the end are compared, since the database may add detail after the
        // description, such as a column name.
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Error: ") + description), qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.endsWith(QStringLiteral(" (Occurred in PantryItem.AddNew)")));
        QCOMPARE(boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes[0].style, 16400);
        QCOMPARE(boxes[0].helpContext, 1116);
        // A failed insert must neither close the shared connection nor leave a row behind: the two
        // fixture rows are still all there is.
        QVERIFY(modConnection::cnDatabase().isOpen());
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM tstPantry")).toInt(), 2);
    }

    // The key is a bound value: quotes, wildcards and statement text are only data.
    void existsMatchesTheKeyAsData_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("quote in the key") << "Mom's Pie" << true;
        QTest::newRow("other letter case") << "MOM'S PIE" << true;
        // Doubling a quote is an escape only inside SQL text. In a bound value both quotes count,
        // so this name matches no row.
        QTest::newRow("doubled quote is another name") << "Mom''s Pie" << false;
        QTest::newRow("other name") << "Mom's Cake" << false;
        QTest::newRow("always-true text") << "' OR '1'='1" << false;
        QTest::newRow("wildcard") << "%" << false;
        QTest::newRow("empty") << "" << false;
    }
    void existsMatchesTheKeyAsData() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        item.setName(name);
        QCOMPARE(item.Exists(), exists);
        QCOMPARE(item.Exists(name), exists);
        QVERIFY(env.boxes().isEmpty());
    }

    void existsOnSeveralFields() {
        TestEnv env;
        makePantry(env);
        clsPantryItem item;
        item.setName(QStringLiteral("Mom's Pie"));
        // Matches 'Top' by NOCASE. With "Bottom" the name still matches but the shelf does not, so
        // all listed fields have to agree.
        item.setShelf(QStringLiteral("top"));
        QVERIFY(item.ExistsOnShelf());
        item.setShelf(QStringLiteral("Bottom"));
        QVERIFY(!item.ExistsOnShelf());
    }

    void existsFailureShowsTheErrorReport() {
        // The fixture table is not made here. A lookup returns false both for a missing row and
        // for a failure; the box is what tells them apart.
        TestEnv env;
        clsPantryItem item(QStringLiteral("tstMissing"));
        item.setName(QStringLiteral("Sugar"));
        QVERIFY(!item.Exists());
        const auto boxes = env.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Error: no such table: tstMissing (Occurred in PantryItem.Exists)"));
        QCOMPARE(boxes[0].style, 16400);
        QVERIFY(modConnection::cnDatabase().isOpen());
    }

    // With the shared connection closed every helper with a handler reports; nothing throws.
    void closedConnection() {
        TestEnv env(false);
        clsPantryItem item;
        item.setName(QStringLiteral("Sugar"));
        QVERIFY(!item.AddNew());
        QVERIFY(!item.Exists());
        QCOMPARE(item.RecordCount(), 0L);
        // One box from AddNew and one from Exists; RecordCount gives 0 without a report. OpenDB
        // has no handler and raises to the caller.
        QCOMPARE(env.boxes().size(), 2);
        QCOMPARE(errorOf([&] { item.OpenDB(QStringLiteral("tstPantry"), 1, 1); }), VbError::ObjectClosed);
    }
};
PANTROVA_TEST(TestRecordClass)
#include "tst_recordclass.moc"
