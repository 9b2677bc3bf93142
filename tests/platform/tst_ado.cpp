#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/data/storageerror.h"
#include "platform/data/errorreport.h"
#include "platform/base/vberror.h"
#include "tests/support/failingwrites.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <sqlite3.h>

using ado::Connection;
using ado::Recordset;

namespace {

// Runs fn and gives the number of the VbError it throws (0 when it throws nothing).
template <typename Fn>
long errorOf(Fn&& fn) {
    try {
        fn();
    } catch (const VbError& e) {
        return e.number();
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

// A small table with a default value, an AutoNumber key and a nullable column.
void makeItems(TestEnv& env) {
    env.exec(QStringLiteral(
        "CREATE TABLE tstItem (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
        "Qty INTEGER DEFAULT 5, Note TEXT, Added TEXT DEFAULT '2001-02-03 00:00:00');"
        "INSERT INTO tstItem (Name, Qty, Note) VALUES ('Apple', 1, 'red');"
        "INSERT INTO tstItem (Name, Qty, Note) VALUES ('Bread', 2, NULL);"
        "INSERT INTO tstItem (Name, Qty, Note) VALUES ('Cheese', 3, '');"));
}

QVariant scalar(TestEnv& env, const QString& sql, const QVariantList& params = {}) {
    return env.cn().Scalar(sql, params);
}

// A database file of one table at path, for attaching.
QString otherDatabase(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "CREATE TABLE tstOther (A)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Every entry point that reads, by name; QueryPlan plans what it is given and runs none of it.
const QStringList& readEntries() {
    static const QStringList entries = {QStringLiteral("Scalar"),     QStringLiteral("read-only recordset"),
                                        QStringLiteral("editable recordset"), QStringLiteral("ForEachRow"),
                                        QStringLiteral("RowReader"),  QStringLiteral("QueryPlan")};
    return entries;
}

// Hands sql to the read entry point named; gives the description of the error it raised ("" when
// none).
QString readThrough(const QString& entry, Connection& cn, const QString& sql) {
    try {
        if (entry == QLatin1String("Scalar")) {
            cn.Scalar(sql);
        } else if (entry == QLatin1String("read-only recordset")) {
            Recordset rs;
            rs.Open(sql, cn, ado::adOpenKeyset, ado::adLockReadOnly);
        } else if (entry == QLatin1String("editable recordset")) {
            Recordset rs;
            rs.Open(ado::Write::Command, sql, cn, ado::adOpenKeyset, ado::adLockOptimistic);
        } else if (entry == QLatin1String("ForEachRow")) {
            ado::ForEachRow(cn, sql, {}, [](const QVariantList&) { return true; });
        } else if (entry == QLatin1String("RowReader")) {
            ado::RowReader reader(cn, sql, {});
            reader.Read(100, [](const QVariantList&) {});
        } else {
            cn.QueryPlan(sql);
        }
    } catch (const VbError& e) {
        return e.description();
    }
    return QString();
}

// A kind is named at every write: empty braces make none, and a named kind still does.
template <typename C>
concept KindFromEmptyBraces = requires(C& cn) { cn.Execute({}, QString()); };
template <typename Kind>
concept KindTaken = requires(ado::Connection& cn, Kind kind) { cn.Execute(kind, QString()); };
static_assert(!KindFromEmptyBraces<ado::Connection>, "Execute({}, sql) must not compile");
static_assert(!std::is_default_constructible_v<ado::Write>);
static_assert(KindTaken<decltype(ado::Write::New)> && KindTaken<ado::Write>);
static_assert(!KindTaken<int>, "a number is no kind");

}  // namespace

class TestAdo : public QObject {
    Q_OBJECT
private slots:
    void emptyResultIsBofAndEof() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem WHERE Name = ?"), env.cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {QStringLiteral("Nothing")});
        QVERIFY(rs.isBOF());
        QVERIFY(rs.isEOF());
        QCOMPARE(rs.RecordCount(), 0L);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Name")); }), VbError::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), VbError::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), VbError::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.MoveLast(); }), VbError::NoCurrentRecord);
    }

    // A file put in the database's place while a connection is open: writes go to the new
    // file, both a transaction's and a lone statement's; nothing reaches the old one.
    void writesFollowAReplacedFile_data() {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("transaction") << true;
        QTest::newRow("lone statement") << false;
    }
    void writesFollowAReplacedFile() {
        QFETCH(bool, inTransaction);
        TestEnv env;
        makeItems(env);
        const QString path = env.dbPath();
        const QString copy = env.folder() + "/restored.mdb";
        const QString old = env.folder() + "/old.mdb";
        env.cn().Execute(ado::Write::Import, QStringLiteral("VACUUM INTO ?"), {copy});
        // The old file stays reachable under another name, to see that it is left alone.
        QVERIFY(QFile::rename(path, old));
        QVERIFY(QFile::rename(copy, path));
        if (inTransaction) {
            env.cn().BeginTrans();
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstItem (Name) VALUES ('Kept')"));
            env.cn().CommitTrans();
        } else {
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstItem (Name) VALUES ('Kept')"));
        }
        auto countIn = [](const QString& file) {
            Connection cn;
            cn.Open(ado::JetConnectionString(file));
            const int n = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE Name = 'Kept'")).toInt();
            cn.Close();
            return n;
        };
        QCOMPARE(countIn(path), 1);
        QCOMPARE(countIn(old), 0);
        QCOMPARE(env.cn().filePath(), path);
    }

    void navigation() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem ORDER BY Name"), env.cn());
        QCOMPARE(rs.RecordCount(), 3L);
        QVERIFY(!rs.isBOF() && !rs.isEOF());
        QStringList seen;
        while (!rs.isEOF()) {
            seen << rs.Text(QStringLiteral("Name"));
            rs.MoveNext();
        }
        QCOMPARE(seen, QStringList({"Apple", "Bread", "Cheese"}));
        QVERIFY(!rs.isBOF());
        rs.MoveLast();
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Cheese"));
        QCOMPARE(rs.AbsolutePosition(), 3L);
        rs.MovePrevious();
        rs.MovePrevious();
        rs.MovePrevious();
        QVERIFY(rs.isBOF() && !rs.isEOF());
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), VbError::NoCurrentRecord);
        rs.MoveFirst();
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Apple"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("Apple"));
        QCOMPARE(rs.FieldCount(), 5);
        QCOMPARE(rs.FieldName(0), QStringLiteral("ID"));
    }

    // Every way of standing on no row makes a field read an error.
    void noCurrentRowIsAnError_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<long>("error");
        QTest::newRow("past the last row") << "past" << long(VbError::NoCurrentRecord);
        QTest::newRow("before the first row") << "before" << long(VbError::NoCurrentRecord);
        QTest::newRow("deleted current row") << "deleted" << long(VbError::RowDeleted);
        QTest::newRow("closed recordset") << "closed" << long(VbError::ObjectClosed);
        QTest::newRow("never opened") << "never" << long(VbError::ObjectClosed);
    }
    void noCurrentRowIsAnError() {
        QFETCH(QString, where);
        QFETCH(long, error);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        if (where != QLatin1String("never"))
            rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        if (where == QLatin1String("past")) {
            rs.MoveLast();
            rs.MoveNext();
            QVERIFY(rs.isEOF());
        } else if (where == QLatin1String("before")) {
            rs.MovePrevious();
            QVERIFY(rs.isBOF());
        } else if (where == QLatin1String("deleted")) {
            rs.Delete();
        } else if (where == QLatin1String("closed")) {
            rs.Close();
        }
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Name")); }), error);
        QCOMPARE(errorOf([&] { rs.TextOrEmpty(QStringLiteral("Name")); }), error);
    }

    void nullReads() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem WHERE Name = 'Bread'"), env.cn());
        QVERIFY(rs.IsNull(QStringLiteral("Note")));
        try {
            rs.Text(QStringLiteral("Note"));
            QFAIL("a Null read as text must fail");
        } catch (const VbError& e) {
            QCOMPARE(e.number(), VbError::InvalidUseOfNull);
            QCOMPARE(e.description(), QStringLiteral("Invalid use of Null"));
        }
        QCOMPARE(rs.TextOrEmpty(QStringLiteral("Note")), QString());
        QCOMPARE(errorOf([&] { rs.Long(QStringLiteral("Note")); }), VbError::InvalidUseOfNull);
        QCOMPARE(errorOf([&] { rs.Bool(QStringLiteral("Note")); }), VbError::InvalidUseOfNull);
        // An empty text is not Null.
        rs.Close();
        rs.Open(QStringLiteral("SELECT * FROM tstItem WHERE Name = 'Cheese'"), env.cn());
        QVERIFY(!rs.IsNull(QStringLiteral("Note")));
        QCOMPARE(rs.Text(QStringLiteral("Note")), QString());
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 3LL);
        QCOMPARE(rs.Text(QStringLiteral("Qty")), QStringLiteral("3"));
    }

    void typedReads_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<long long>("asLong");
        QTest::addColumn<long>("longError");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<long>("boolError");
        QTest::newRow("whole") << "7" << 7LL << 0L << true << 0L;
        QTest::newRow("zero") << "0" << 0LL << 0L << false << 0L;
        QTest::newRow("half to even down") << "2.5" << 2LL << 0L << true << 0L;
        QTest::newRow("half to even up") << "3.5" << 4LL << 0L << true << 0L;
        QTest::newRow("beyond 32 bits") << "5000000000" << 5000000000LL << 0L << true << 0L;
        QTest::newRow("number as text") << "'12'" << 12LL << 0L << true << 0L;
        QTest::newRow("True text") << "'True'" << 0LL << long(VbError::TypeMismatch) << true << 0L;
        QTest::newRow("false text") << "'false'" << 0LL << long(VbError::TypeMismatch) << false << 0L;
        QTest::newRow("word") << "'pie'" << 0LL << long(VbError::TypeMismatch) << false << long(VbError::TypeMismatch);
    }
    void typedReads() {
        QFETCH(QString, stored);
        QFETCH(long long, asLong);
        QFETCH(long, longError);
        QFETCH(bool, asBool);
        QFETCH(long, boolError);
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstValue (V); INSERT INTO tstValue VALUES (%1);").arg(stored));
        Recordset rs;
        rs.Open(QStringLiteral("tstValue"), env.cn());
        long long l = 0;
        QCOMPARE(errorOf([&] { l = rs.Long(QStringLiteral("V")); }), longError);
        if (!longError) QCOMPARE(l, asLong);
        bool b = false;
        QCOMPARE(errorOf([&] { b = rs.Bool(QStringLiteral("V")); }), boolError);
        if (!boolError) QCOMPARE(b, asBool);
    }

    // A wide row read by the same names row after row, by names made afresh for every read (far
    // more of them than the recordset keeps track of) and by names in other letter cases, mixed:
    // every read finds its own column.
    void fieldsFoundByEveryKindOfName() {
        TestEnv env;
        constexpr int Columns = 40, Rows = 30;
        QStringList declared, stable;
        for (int c = 1; c <= Columns; ++c) {
            declared << QStringLiteral("C%1 TEXT").arg(c);
            stable << QStringLiteral("C%1").arg(c);
        }
        env.exec(QStringLiteral("CREATE TABLE tstWide (ID INTEGER PRIMARY KEY, %1)").arg(declared.join(',')));
        for (int r = 1; r <= Rows; ++r) {
            QStringList values;
            for (int c = 1; c <= Columns; ++c) values << QStringLiteral("'r%1c%2'").arg(r).arg(c);
            env.exec(QStringLiteral("INSERT INTO tstWide (ID, %1) VALUES (%2, %3)")
                         .arg(stable.join(','))
                         .arg(r)
                         .arg(values.join(',')));
        }
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstWide ORDER BY ID"), env.cn());
        int reads = 0;
        for (int r = 1; !rs.isEOF(); ++r, rs.MoveNext()) {
            for (int c = 1; c <= Columns; ++c) {
                const QString expected = QStringLiteral("r%1c%2").arg(r).arg(c);
                const QString fresh = QStringLiteral("C%1").arg(c);
                const QString other = (c % 2 ? QStringLiteral("c%1") : QStringLiteral("C%1")).arg(c);
                QCOMPARE(rs.Text(stable.at(c - 1)), expected);
                QCOMPARE(rs.Text(fresh), expected);
                QCOMPARE(rs.TextOrEmpty(other), expected);
                QCOMPARE(rs.Fields(stable.at(Columns - c)).toString(), QStringLiteral("r%1c%2").arg(r).arg(Columns - c + 1));
                reads += 4;
            }
        }
        QCOMPARE(reads, Rows * Columns * 4);
        rs.MoveFirst();
        QCOMPARE(errorOf([&] { rs.Text(QStringLiteral("C%1").arg(Columns + 1)); }), VbError::ItemNotFound);
    }

    void namesIgnoreCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as declared") << "Name" << true;
        QTest::newRow("small letters") << "name" << true;
        QTest::newRow("capitals") << "NAME" << true;
        QTest::newRow("mixed") << "nAmE" << true;
        QTest::newRow("unknown") << "Title" << false;
        QTest::newRow("empty") << "" << false;
    }
    void namesIgnoreCase() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem ORDER BY ID"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        QCOMPARE(rs.HasField(name), found);
        if (!found) {
            QCOMPARE(errorOf([&] { rs.Fields(name); }), VbError::ItemNotFound);
            QCOMPARE(errorOf([&] { rs.SetField(name, 1); }), VbError::ItemNotFound);
            return;
        }
        QCOMPARE(rs.Text(name), QStringLiteral("Apple"));
        rs.SetField(name, QStringLiteral("Apricot"));
        rs.Update();
        QCOMPARE(scalar(env, QStringLiteral("SELECT Name FROM tstItem WHERE ID = 1")).toString(), QStringLiteral("Apricot"));
    }

    // A keyset cursor sees later changes to its own rows but not rows added later; a static one
    // keeps what it read.
    void cursorSeesChanges_data() {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("seesChange");
        QTest::newRow("keyset") << int(ado::adOpenKeyset) << true;
        QTest::newRow("static") << int(ado::adOpenStatic) << false;
    }
    void cursorSeesChanges() {
        QFETCH(int, cursor);
        QFETCH(bool, seesChange);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem ORDER BY ID"), env.cn(), cursor, ado::adLockReadOnly);
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 1LL);
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = 10 WHERE ID = 1"));
        env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = 20 WHERE ID = 2"));
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstItem (Name) VALUES ('Dates')"));
        QCOMPARE(rs.Long(QStringLiteral("Qty")), seesChange ? 10LL : 1LL);
        rs.MoveNext();
        QCOMPARE(rs.Long(QStringLiteral("Qty")), seesChange ? 20LL : 2LL);
        QCOMPARE(rs.RecordCount(), 3L);
        QStringList names;
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) names << rs.Text(QStringLiteral("Name"));
        QCOMPARE(names, QStringList({"Apple", "Bread", "Cheese"}));

        // A change made through another recordset on the same connection is seen too.
        Recordset writer;
        writer.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem WHERE ID = 3"), env.cn(), ado::adOpenKeyset,
                    ado::adLockOptimistic);
        writer.SetField(QStringLiteral("Name"), QStringLiteral("Cheddar"));
        writer.Update();
        rs.MoveLast();
        QCOMPARE(rs.Text(QStringLiteral("Name")), seesChange ? QStringLiteral("Cheddar") : QStringLiteral("Cheese"));
    }

    void rowDeletedUnderCursor() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem ORDER BY ID"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        rs.MoveNext();
        env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM tstItem WHERE ID = 2"));
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Name")); }), VbError::RowDeleted);
        QCOMPARE(errorOf([&] { rs.SetField(QStringLiteral("Name"), QStringLiteral("x")); }), VbError::RowDeleted);
        rs.MoveNext();
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Cheese"));
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 2);
    }

    // Another program's VACUUM numbers the rows of a table without an INTEGER PRIMARY KEY
    // afresh: a row id read before it must neither change nor show the row now carrying it.
    void rowsHeldAcrossAnotherProgramsCompaction_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("update") << "update";
        QTest::newRow("delete") << "delete";
        QTest::newRow("read again") << "read";
    }
    void rowsHeldAcrossAnotherProgramsCompaction() {
        QFETCH(QString, action);
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstLoose (Name TEXT);"
                                "INSERT INTO tstLoose VALUES ('a'); INSERT INTO tstLoose VALUES ('b');"
                                "INSERT INTO tstLoose VALUES ('c'); DELETE FROM tstLoose WHERE Name = 'a';"));
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstLoose WHERE Name = 'b'"), env.cn(), ado::adOpenKeyset,
                ado::adLockOptimistic);
        Connection other;
        other.Open(ado::JetConnectionString(env.dbPath()));
        other.Execute(ado::Write::Import, QStringLiteral("VACUUM"));
        other.Close();
        // 'c' now carries the row id that 'b' had.
        QCOMPARE(scalar(env, QStringLiteral("SELECT Name FROM tstLoose WHERE rowid = 2")).toString(), QStringLiteral("c"));

        constexpr long Compacted = 3197;
        if (action == QLatin1String("update")) {
            rs.SetField(QStringLiteral("Name"), QStringLiteral("changed"));
            QCOMPARE(errorOf([&] { rs.Update(); }), Compacted);
        } else if (action == QLatin1String("delete")) {
            QCOMPARE(errorOf([&] { rs.Delete(); }), Compacted);
        } else {
            env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstLoose SET Name = Name WHERE 0"));  // the cursor reads again
            QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Name")); }), Compacted);
        }
        const QString rows = QStringLiteral("SELECT group_concat(Name) FROM (SELECT Name FROM tstLoose ORDER BY rowid)");
        QCOMPARE(scalar(env, rows).toString(), QStringLiteral("b,c"));
        // Opened again, the rows are edited as usual.
        rs.Close();
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstLoose WHERE Name = 'b'"), env.cn(), ado::adOpenKeyset,
                ado::adLockOptimistic);
        rs.Delete();
        QCOMPARE(scalar(env, rows).toString(), QStringLiteral("c"));
    }

    void editSavedWhenCursorMoves_data() {
        QTest::addColumn<QString>("move");
        QTest::newRow("MoveNext") << "next";
        QTest::newRow("MoveFirst") << "first";
        QTest::newRow("MoveLast") << "last";
        QTest::newRow("MovePrevious") << "previous";
    }
    void editSavedWhenCursorMoves() {
        QFETCH(QString, move);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem ORDER BY ID"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        rs.MoveNext();  // Bread
        rs.SetField(QStringLiteral("Qty"), 42);
        rs.SetField(QStringLiteral("Note"), QStringLiteral("it's 100%"));
        QVERIFY(rs.editPending());
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 42LL);  // the pending value reads back
        if (move == QLatin1String("next")) rs.MoveNext();
        else if (move == QLatin1String("first")) rs.MoveFirst();
        else if (move == QLatin1String("last")) rs.MoveLast();
        else rs.MovePrevious();
        QVERIFY(!rs.editPending());
        QCOMPARE(scalar(env, QStringLiteral("SELECT Qty FROM tstItem WHERE ID = 2")).toInt(), 42);
        QCOMPARE(scalar(env, QStringLiteral("SELECT Note FROM tstItem WHERE ID = 2")).toString(),
                 QStringLiteral("it's 100%"));
        QCOMPARE(scalar(env, QStringLiteral("SELECT SUM(Qty) FROM tstItem")).toInt(), 1 + 42 + 3);
    }

    void cancelUpdateDiscardsEdit() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("tstItem"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        rs.SetField(QStringLiteral("Qty"), 99);
        rs.CancelUpdate();
        rs.MoveNext();
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), QStringLiteral("Ghost"));
        rs.CancelUpdate();
        rs.Close();
        QCOMPARE(scalar(env, QStringLiteral("SELECT Qty FROM tstItem WHERE ID = 1")).toInt(), 1);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 3);
    }

    // Only a single-table source opened with a writing lock can change rows.
    void readOnlyRefusesUpdates_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("lock");
        QTest::newRow("read-only lock") << "SELECT * FROM tstItem" << int(ado::adLockReadOnly);
        QTest::newRow("unspecified lock") << "tstItem" << int(ado::adLockUnspecified);
        QTest::newRow("join") << "SELECT a.Name, b.Qty FROM tstItem a JOIN tstItem b ON a.ID = b.ID"
                              << int(ado::adLockOptimistic);
        QTest::newRow("aggregate") << "SELECT Name, COUNT(*) AS N FROM tstItem GROUP BY Name"
                                   << int(ado::adLockOptimistic);
        QTest::newRow("distinct") << "SELECT DISTINCT Name FROM tstItem" << int(ado::adLockOptimistic);
        QTest::newRow("no kind") << "SELECT * FROM tstItem" << -int(ado::adLockOptimistic);
    }
    void readOnlyRefusesUpdates() {
        QFETCH(QString, source);
        QFETCH(int, lock);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        // A negative lock: the same lock, opened without a kind.
        if (lock < 0)
            rs.Open(source, env.cn(), ado::adOpenKeyset, -lock);
        else
            rs.Open(ado::Write::Command, source, env.cn(), ado::adOpenKeyset, lock);
        QVERIFY(!rs.isEOF());
        QCOMPARE(errorOf([&] { rs.AddNew(); }), VbError::ReadOnly);
        QCOMPARE(errorOf([&] { rs.SetField(QStringLiteral("Name"), QStringLiteral("x")); }), VbError::ReadOnly);
        QCOMPARE(errorOf([&] { rs.Delete(); }), VbError::ReadOnly);
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), 0L);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE Name IN ('Apple','Bread','Cheese')")).toInt(), 3);
    }

    // Whatever its spelling, a statement that would write is refused by every entry point that
    // reads, before it runs: nothing changes.
    void writesHandedToReadsAreRefused_data() {
        // QueryPlan plans a write without running it (queryPlanRunsNothing).
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("sql");
        const QStringList statements = {
            QStringLiteral("UPDATE tstItem SET Qty = 9 WHERE ID = 1"),
            QStringLiteral("update tstitem set qty=9 where id=1"),
            QStringLiteral("UpDaTe tstItem SeT Qty = 9"),
            QStringLiteral(R"(
                DELETE
                  FROM tstItem
                 WHERE Name = 'Apple')"),
            QStringLiteral("INSERT INTO tstItem (Name) VALUES ('Planted')"),
            QStringLiteral("insert or replace into tstItem (ID, Name) values (1, 'Planted')"),
            QStringLiteral("REPLACE INTO tstItem (ID, Name) VALUES (2, 'Planted')"),
            QStringLiteral("WITH x AS (SELECT 1) UPDATE tstItem SET Qty = 9"),
            QStringLiteral("UPDATE tstItem SET Qty = 9 RETURNING ID"),
            QStringLiteral("DROP TABLE tstItem"),
            QStringLiteral("CREATE TABLE tstPlanted (x)"),
            QStringLiteral("CREATE INDEX tstPlantedIndex ON tstItem (Qty)"),
            QStringLiteral("ALTER TABLE tstItem ADD COLUMN Planted TEXT"),
            QStringLiteral("PRAGMA user_version = 7"),
        };
        for (const QString& entry : readEntries().mid(0, 5))
            for (const QString& sql : statements)
                QTest::newRow(qPrintable(entry + QStringLiteral(": ") + sql.simplified())) << entry << sql;
    }
    void writesHandedToReadsAreRefused() {
        QFETCH(QString, entry);
        QFETCH(QString, sql);
        TestEnv env;
        makeItems(env);
        const auto state = [&] {
            QStringList rows;
            ado::ForEachRow(env.cn(), QStringLiteral("SELECT ID, Name, Qty, Note FROM tstItem ORDER BY ID"), {},
                            [&](const QVariantList& row) {
                                rows << row.at(0).toString() + row.at(1).toString() + row.at(2).toString() +
                                            row.at(3).toString();
                                return true;
                            });
            rows << env.cn().Scalar(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")).toString()
                 << env.cn().Scalar(QStringLiteral("PRAGMA user_version")).toString();
            return rows;
        };
        const QStringList before = state();
        const long long commandsBefore = env.cn().writesOf(ado::Write::Command);
        const QString description = readThrough(entry, env.cn(), sql);
        QVERIFY2(description.startsWith(QLatin1String("A statement that writes was handed to a read")), qPrintable(description));
        QVERIFY2(description.contains(sql.simplified()), qPrintable(description));  // names it
        QCOMPARE(state(), before);
        // The same statement through the write entry point, with its kind, runs.
        env.cn().Execute(ado::Write::Command, sql);
        QCOMPARE(env.cn().writesOf(ado::Write::Command), commandsBefore + 1);
        if (!sql.contains(QLatin1String("DROP"))) QVERIFY(state() != before);
    }

    // A statement that writes nothing itself but changes what later writes do (a transaction
    // begun or ended, a savepoint, another file attached or let go, a pragma that sets something,
    // the name rule's queue) is refused by every read as a write is: outside a transaction and
    // inside the program's own, where the program's rollback still undoes both its writes. After
    // it the connection is as it was, and a write sticks where another program sees it.
    void connectionChangesHandedToReadsAreRefused_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("sql");
        const QStringList statements = {
            QStringLiteral("BEGIN"),
            QStringLiteral("BEGIN TRANSACTION"),
            QStringLiteral("BEGIN IMMEDIATE"),
            QStringLiteral("SAVEPOINT a"),
            QStringLiteral("RELEASE a"),
            QStringLiteral("COMMIT"),
            QStringLiteral("END TRANSACTION"),
            QStringLiteral("ROLLBACK TRANSACTION"),
            QStringLiteral("PRAGMA query_only = 1"),
            QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"),
            QStringLiteral("PRAGMA synchronous = OFF"),
            QStringLiteral("PRAGMA foreign_keys = ON"),
            QStringLiteral("pragma Recursive_Triggers=1"),
            QStringLiteral("PRAGMA main.cache_size = 5"),
            QStringLiteral("ATTACH DATABASE ':memory:' AS tstOther"),
            QStringLiteral("DETACH DATABASE tstAux"),
            QStringLiteral("SELECT Name FROM tstItem WHERE pantrova_name_trim(Name) = 'Apple'"),
        };
        for (const QString& entry : readEntries())
            for (const QString& sql : statements)
                QTest::newRow(qPrintable(entry + QStringLiteral(": ") + sql)) << entry << sql;
    }
    void connectionChangesHandedToReadsAreRefused() {
        QFETCH(QString, entry);
        QFETCH(QString, sql);
        TestEnv env;
        makeItems(env);  // the connection's first write: the name rule's functions exist from here on
        Connection& cn = env.cn();
        cn.Execute(ado::Write::Exchange, QStringLiteral("ATTACH DATABASE ? AS tstAux"),
                   {otherDatabase(env.folder() + QStringLiteral("/aux.db"))});
        const auto state = [&] {
            QStringList out{QStringLiteral("in transaction %1, autocommit %2")
                                .arg(cn.inTransaction())
                                .arg(sqlite3_get_autocommit(cn.handle()))};
            for (const char* pragma : {"query_only", "locking_mode", "synchronous", "foreign_keys", "recursive_triggers",
                                       "cache_size", "user_version"})
                out << QLatin1String(pragma) + QLatin1Char('=') +
                           cn.Scalar(QStringLiteral("PRAGMA ") + QLatin1String(pragma)).toString();
            ado::ForEachRow(cn, QStringLiteral("SELECT name FROM pragma_database_list ORDER BY seq"), {},
                            [&](const QVariantList& row) {
                                out << row.at(0).toString();
                                return true;
                            });
            ado::ForEachRow(cn, QStringLiteral("SELECT Qty FROM tstItem ORDER BY ID"), {}, [&](const QVariantList& row) {
                out << row.at(0).toString();
                return true;
            });
            return out;
        };
        const auto refused = [&] {
            const QString description = readThrough(entry, cn, sql);
            // A recordset takes a source of one word for a table's name: nothing but a read.
            if (entry.endsWith(QLatin1String("recordset")) && !sql.contains(QLatin1Char(' '))) {
                QCOMPARE(description, QStringLiteral("no such table: ") + sql);
                return;
            }
            QVERIFY2(description.startsWith(QLatin1String("A statement that writes was handed to a read, and was not run: ")),
                     qPrintable(description));
            QVERIFY2(description.contains(sql.simplified()), qPrintable(description));
        };
        const QStringList before = state();
        refused();
        QCOMPARE(state(), before);

        // Inside the program's transaction: a write of 5, the read, a write of 6, the rollback.
        cn.BeginTrans();
        cn.Execute(ado::Write::New, QStringLiteral("UPDATE tstItem SET Qty = 5 WHERE ID = 1"));
        refused();
        QVERIFY(cn.inTransaction());
        QCOMPARE(cn.Execute(ado::Write::New, QStringLiteral("UPDATE tstItem SET Qty = 6 WHERE ID = 1")), 1LL);
        cn.RollbackTrans();
        QCOMPARE(state(), before);  // neither 5 nor 6 stored, no transaction left open

        // A write afterwards is reported as done, and another program sees it (and is not locked out).
        QCOMPARE(cn.Execute(ado::Write::New, QStringLiteral("UPDATE tstItem SET Qty = 7 WHERE ID = 1")), 1LL);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(env.dbPath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(other, "SELECT Qty FROM tstItem WHERE ID = 1", -1, &st, nullptr), SQLITE_OK);
        const int rc = sqlite3_step(st);
        const int qty = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_ROW);
        QCOMPARE(qty, 7);
    }

    // Pragmas that only read, the ones the suite's code and tests ask, pass every read entry point.
    void pragmasThatReadAreAllowed_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("first");  // the first row's first value, "*" for any
        QTest::newRow("table_info") << "PRAGMA table_info(tstItem)" << "0";
        QTest::newRow("table_info, quoted name") << "PRAGMA main.table_info(\"tstItem\")" << "0";
        QTest::newRow("table-valued table_info") << "SELECT name FROM pragma_table_info('tstItem') ORDER BY cid" << "ID";
        QTest::newRow("index_list") << "SELECT count(*) FROM pragma_index_list('tstItem')" << "0";
        QTest::newRow("user_version") << "PRAGMA user_version" << "*";
        QTest::newRow("user_version of main") << "PRAGMA main.user_version" << "*";
        QTest::newRow("table-valued user_version") << "SELECT user_version FROM pragma_user_version" << "*";
        QTest::newRow("schema_version") << "SELECT schema_version FROM pragma_schema_version" << "*";
        QTest::newRow("page_count") << "PRAGMA page_count" << "*";
        QTest::newRow("page_size") << "PRAGMA page_size" << "*";
        QTest::newRow("temp cache_size") << "PRAGMA temp.cache_size" << "*";
        QTest::newRow("synchronous of a file") << "PRAGMA [main].synchronous" << "2";
        QTest::newRow("foreign_keys") << "PRAGMA foreign_keys" << "0";
        QTest::newRow("query_only") << "PRAGMA query_only" << "0";
        QTest::newRow("integrity_check") << "PRAGMA integrity_check" << "ok";
        QTest::newRow("database_list") << "SELECT name FROM pragma_database_list WHERE seq = 0" << "main";
    }
    void pragmasThatReadAreAllowed() {
        QFETCH(QString, sql);
        QFETCH(QString, first);
        TestEnv env;
        makeItems(env);
        const QString userVersion = scalar(env, QStringLiteral("PRAGMA user_version")).toString();
        for (const QString& entry : readEntries()) {
            const QString description = readThrough(entry, env.cn(), sql);
            QVERIFY2(description.isEmpty(), qPrintable(entry + QStringLiteral(": ") + description));
        }
        QVariant value;
        ado::ForEachRow(env.cn(), sql, {}, [&](const QVariantList& row) {
            value = row.value(0);
            return false;
        });
        if (first != QLatin1String("*")) QCOMPARE(value.toString(), first);
        QVERIFY(value.isValid());
        QCOMPARE(scalar(env, QStringLiteral("PRAGMA user_version")).toString(), userVersion);
    }

    // The journal mode of a file is read whatever its name holds; a name that tries to end the
    // identifier early names no file and changes nothing.
    void journalModeQuotesTheName_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("mode");  // "" when refused
        QTest::newRow("main") << "main" << "delete";
        QTest::newRow("an attached file with a quote and a bracket") << "odd\"na]me" << "delete";
        QTest::newRow("bracket ends the name") << "main].user_version = 9 --" << "";
        QTest::newRow("quote ends the name") << "main\".user_version = 9 --" << "";
        QTest::newRow("second statement") << "main\".journal_mode; PRAGMA user_version = 9; --" << "";
        QTest::newRow("a mode given") << "main\".journal_mode = WAL --" << "";
        QTest::newRow("no such file") << "tstNone" << "";
    }
    void journalModeQuotesTheName() {
        QFETCH(QString, schema);
        QFETCH(QString, mode);
        TestEnv env;
        makeItems(env);
        Connection& cn = env.cn();
        cn.Execute(ado::Write::Exchange, QStringLiteral("ATTACH DATABASE ? AS ") + ado::QuotedName(QStringLiteral("odd\"na]me")),
                   {otherDatabase(env.folder() + QStringLiteral("/odd.db"))});
        // An attached file starts in the default mode; the suite's own files keep a rollback journal.
        cn.Execute(ado::Write::Exchange, QStringLiteral("PRAGMA \"odd\"\"na]me\".journal_mode = DELETE"));
        const auto state = [&] {
            return QStringList{scalar(env, QStringLiteral("PRAGMA user_version")).toString(), cn.JournalMode(QStringLiteral("main"))};
        };
        const QStringList before = state();
        QString read;
        const long error = errorOf([&] { read = cn.JournalMode(schema); });
        QCOMPARE(read, mode);
        QCOMPARE(error != 0, mode.isEmpty());
        QCOMPARE(state(), before);
        QCOMPARE(before.at(1), QStringLiteral("delete"));
    }

    // A plan is asked for without running the statement; its steps name the index it searches.
    void queryPlanRunsNothing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("step");  // a step the plan shows
        QTest::newRow("update by key") << "UPDATE tstItem SET Qty = 9 WHERE ID = ?" << QVariantList{1}
                                       << "SEARCH tstItem USING INTEGER PRIMARY KEY";
        QTest::newRow("delete of all") << "DELETE FROM tstItem" << QVariantList{} << "";
        QTest::newRow("insert from a query") << "INSERT INTO tstItem (Name) SELECT Name FROM tstItem" << QVariantList{}
                                             << "SCAN tstItem";
        QTest::newRow("update through the name rule") << "UPDATE ShopList SET [Name] = ? WHERE [Name] = ?"
                                                      << QVariantList{QStringLiteral(" a "), QStringLiteral("b")} << "";
        QTest::newRow("select") << "SELECT Name FROM tstItem WHERE ID = ?" << QVariantList{2}
                                << "SEARCH tstItem USING INTEGER PRIMARY KEY";
    }
    void queryPlanRunsNothing() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, step);
        TestEnv env;
        makeItems(env);
        const auto rows = [&] {
            return scalar(env, QStringLiteral("SELECT group_concat(ID || Name || Qty, ',') FROM tstItem")).toString();
        };
        const QString before = rows();
        const long long newBefore = env.cn().writesOf(ado::Write::New);
        const QStringList plan = env.cn().QueryPlan(sql, params);
        QVERIFY2(plan.join(QLatin1Char('\n')).contains(step), qPrintable(plan.join(QLatin1Char('\n'))));
        QCOMPARE(rows(), before);
        QCOMPARE(env.cn().writesOf(ado::Write::New), newBefore);
        QVERIFY(!env.cn().inTransaction());
        QCOMPARE(sqlite3_get_autocommit(env.cn().handle()), 1);
        // A statement after the plan is refused as a read refuses it; so is no statement at all.
        QVERIFY(errorOf([&] { env.cn().QueryPlan(sql + QStringLiteral("; DELETE FROM tstItem"), params); }) != 0);
        QVERIFY(errorOf([&] { env.cn().QueryPlan(QStringLiteral("  "), {}); }) != 0);
        QCOMPARE(rows(), before);
    }

    // The name rule's function belongs to the connection's own trimming: the file's views cannot
    // call it, and a name written after the refused call is trimmed as ever.
    void nameRuleFunctionServesOnlyTheRule() {
        TestEnv env;
        Connection& cn = env.cn();
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO ShopList (Name) VALUES (?)"), {QStringLiteral("  Week  ")});
        QCOMPARE(scalar(env, QStringLiteral("SELECT Name FROM ShopList WHERE Name LIKE '%Week%'")).toString(),
                 QStringLiteral("Week"));
        QCOMPARE(cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO ShopList (Name) VALUES (?)"), {QStringLiteral("Day")}),
                 1LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT count(*) FROM ShopList WHERE Name = 'Day'")).toInt(), 1);

        env.exec(QStringLiteral("CREATE VIEW tstTrimmed AS SELECT pantrova_name_trim(Name) AS Name FROM ShopList"));
        // SQLite refuses the file's view its call, through a write and a read alike.
        QVERIFY(errorOf([&] { cn.Execute(ado::Write::Command, QStringLiteral("SELECT * FROM tstTrimmed")); }) != 0);
        const QString read = readThrough(QStringLiteral("Scalar"), cn, QStringLiteral("SELECT * FROM tstTrimmed"));
        QVERIFY2(read.contains(QLatin1String("pantrova_name_trim")), qPrintable(read));
        QCOMPARE(cn.Execute(ado::Write::New, QStringLiteral("UPDATE ShopList SET Name = ? WHERE Name = 'Day'"),
                            {QStringLiteral(" Night ")}),
                 1LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT count(*) FROM ShopList WHERE Name = 'Night'")).toInt(), 1);
    }

    // Sources that name one table can be edited, however they are written.
    void singleTableSourcesAreEditable_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("table name") << "tstItem";
        QTest::newRow("bracketed table name") << "[tstItem]";
        QTest::newRow("select star") << "SELECT * FROM tstItem";
        QTest::newRow("trailing semicolon") << "SELECT * FROM tstItem;";
        QTest::newRow("small letters") << "select * from tstitem where id >= 1 order by id;";
        QTest::newRow("column list") << "SELECT [Name], Qty FROM [tstItem] WHERE [Name] LIKE '%e%' ORDER BY [Name];";
        QTest::newRow("over lines") << "SELECT *\n  FROM tstItem\n  ORDER BY ID";
    }
    void singleTableSourcesAreEditable() {
        QFETCH(QString, source);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, source, env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        QVERIFY(!rs.isEOF());
        const QString before = rs.Text(QStringLiteral("Name"));
        rs.SetField(QStringLiteral("Name"), before + QStringLiteral("!"));
        rs.Update();
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE Name = ?"), {before + "!"}).toInt(), 1);
    }

    void addNewReadsTableDefaults() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        rs.AddNew();
        rs.SetField(QStringLiteral("name"), QStringLiteral("Dates"));
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Dates"));
        QVERIFY(rs.IsNull(QStringLiteral("Qty")));  // not yet stored
        rs.Update();
        QVERIFY(!rs.isEOF());
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Dates"));
        QCOMPARE(rs.Long(QStringLiteral("ID")), 4LL);
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 5LL);
        QCOMPARE(rs.Text(QStringLiteral("Added")), QStringLiteral("2001-02-03 00:00:00"));
        QVERIFY(rs.IsNull(QStringLiteral("Note")));
        QCOMPARE(rs.RecordCount(), 4L);
        // A new row with nothing assigned takes every default.
        rs.AddNew();
        rs.Update();
        QCOMPARE(rs.Long(QStringLiteral("ID")), 5LL);
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 5LL);
        // AddNew while another new row is pending stores the pending one first.
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), QStringLiteral("Eggs"));
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), QStringLiteral("Figs"));
        rs.MoveFirst();
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 7);
        QCOMPARE(scalar(env, QStringLiteral("SELECT Name FROM tstItem WHERE ID = 7")).toString(), QStringLiteral("Figs"));
        QCOMPARE(env.cn().LastInsertId(), 7LL);
    }

    // Rows are found again by their row id, so equal rows stay apart.
    void updateAndDeleteTouchOnlyTheCurrentRow() {
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstTwin (Name TEXT COLLATE NOCASE, Qty INTEGER);"
                                "INSERT INTO tstTwin VALUES ('Twin', 1); INSERT INTO tstTwin VALUES ('Twin', 1);"
                                "INSERT INTO tstTwin VALUES ('Twin', 1);"));
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstTwin WHERE Name = ?"), env.cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {QStringLiteral("twin")});
        QCOMPARE(rs.RecordCount(), 3L);
        rs.MoveNext();
        rs.SetField(QStringLiteral("Qty"), 2);
        rs.Update();
        QCOMPARE(scalar(env, QStringLiteral("SELECT group_concat(Qty) FROM (SELECT Qty FROM tstTwin ORDER BY rowid)")).toString(),
                 QStringLiteral("1,2,1"));
        rs.MoveLast();
        rs.Delete();
        QCOMPARE(rs.RecordCount(), 2L);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Qty")); }), VbError::RowDeleted);
        QCOMPARE(scalar(env, QStringLiteral("SELECT group_concat(Qty) FROM (SELECT Qty FROM tstTwin ORDER BY rowid)")).toString(),
                 QStringLiteral("1,2"));
    }

    // Deleting every row while walking leaves an empty recordset: BOF and EOF both true.
    void deleteEveryRow() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("tstItem"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        int deleted = 0;
        while (!rs.isEOF()) {
            rs.Delete();
            ++deleted;
            rs.MoveNext();
        }
        QCOMPARE(deleted, 3);
        QCOMPARE(rs.RecordCount(), 0L);
        QVERIFY(rs.isBOF());
        QVERIFY(rs.isEOF());
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), VbError::NoCurrentRecord);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 0);
    }

    // A value is data, never SQL: quotes, "%", "_" and statement text are stored and matched as written.
    void boundParameters_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "Mom's Pie";
        QTest::newRow("two quotes") << "O''Brien's";
        QTest::newRow("statement") << "x'); DROP TABLE tstItem; --";
        QTest::newRow("always true") << "' OR '1'='1";
        QTest::newRow("percent") << "%";
        QTest::newRow("percent word") << "100%";
        QTest::newRow("underscore") << "_____";
        QTest::newRow("brackets") << "[Name]";
        QTest::newRow("question mark") << "?";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Crème brûlée – 10 €");
    }
    void boundParameters() {
        QFETCH(QString, value);
        TestEnv env;
        makeItems(env);
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstItem (Name, Note) VALUES (?, ?)"), {value, value}), 1LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 4);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE Name = ?"), {value}).toInt(), 1);
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT * FROM tstItem WHERE Name = ? AND Note = ?"), env.cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {value, value});
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Text(QStringLiteral("Name")), value);
        rs.SetField(QStringLiteral("Note"), value + value);
        rs.Update();
        QCOMPARE(scalar(env, QStringLiteral("SELECT Note FROM tstItem WHERE Name = ?"), {value}).toString(), value + value);
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM tstItem WHERE Name = ?"), {value}), 1LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 3);
    }

    void boundValueTypes() {
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstTypes (V)"));
        const QVariantList values = {QVariant(), true, 12, 5000000000LL, 2.25, QStringLiteral("t"),
                                     QByteArray("\x00\x01", 2), QDate(2024, 2, 29),
                                     QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), QString()};
        for (const QVariant& v : values) env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstTypes VALUES (?)"), {v});
        Recordset rs;
        rs.Open(QStringLiteral("SELECT V FROM tstTypes ORDER BY rowid"), env.cn());
        QVariantList read;
        for (; !rs.isEOF(); rs.MoveNext()) read << rs.Fields(QStringLiteral("V"));
        QCOMPARE(read.size(), values.size());
        QVERIFY(read[0].isNull());
        QCOMPARE(read[1].toLongLong(), 1LL);
        QCOMPARE(read[2].toLongLong(), 12LL);
        QCOMPARE(read[3].toLongLong(), 5000000000LL);
        QCOMPARE(read[4].toDouble(), 2.25);
        QCOMPARE(read[5].toString(), QStringLiteral("t"));
        QCOMPARE(read[6].toByteArray(), QByteArray("\x00\x01", 2));
        QCOMPARE(read[7].toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(read[8].toString(), QStringLiteral("2024-02-29 13:05:09"));
        QVERIFY(!read[9].isNull());  // an empty text is stored as text, not Null
        QCOMPARE(read[9].toString(), QString());
    }

    void statementShapeErrors_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("too few values") << "SELECT * FROM tstItem WHERE Name = ? AND Qty = ?" << QVariantList{QStringLiteral("a")};
        QTest::newRow("too many values") << "SELECT * FROM tstItem WHERE Name = ?" << QVariantList{1, 2};
        QTest::newRow("placeholder without value") << "SELECT * FROM tstItem WHERE Name = ?" << QVariantList{};
        QTest::newRow("second statement after values") << "SELECT * FROM tstItem WHERE Name = ?; DELETE FROM tstItem"
                                                       << QVariantList{QStringLiteral("a")};
        QTest::newRow("second statement in a source") << "SELECT * FROM tstItem; DELETE FROM tstItem" << QVariantList{};
        QTest::newRow("second statement behind a comment")
            << "SELECT * FROM tstItem WHERE Name = ?; /* note */; DELETE FROM tstItem" << QVariantList{QStringLiteral("a")};
        // The text after a statement is looked at, never prepared: SQLite sets a pragma's flag as it
        // prepares it.
        QTest::newRow("a pragma that sets behind a statement")
            << "SELECT * FROM tstItem WHERE Name = ?; PRAGMA query_only = 1" << QVariantList{QStringLiteral("a")};
        QTest::newRow("syntax") << "SELEC * FROM tstItem" << QVariantList{};
        QTest::newRow("no such table") << "SELECT * FROM tstMissing" << QVariantList{};
    }
    void statementShapeErrors() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        TestEnv env;
        makeItems(env);
        Recordset rs;
        QVERIFY(errorOf([&] { rs.Open(sql, env.cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, params); }) != 0);
        QVERIFY(!rs.isOpen());
        if (!sql.contains(QLatin1String("; DELETE")) || !params.isEmpty())
            QVERIFY(errorOf([&] { env.cn().Execute(ado::Write::Import, sql, params); }) != 0);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 3);
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = Qty + 1")), 3LL);
    }

    void executeCountsChangedRows() {
        TestEnv env;
        makeItems(env);
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = Qty + 1 WHERE Qty >= ?"), {2}), 2LL);
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = 0 WHERE Name = ?"), {QStringLiteral("none")}), 0LL);
        // Without values a text may hold several statements; only changed rows count.
        QCOMPARE(env.cn().Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Note = 'n'; SELECT 1; CREATE TABLE tstMore (A);"
                                                 " INSERT INTO tstMore VALUES (1);")),
                 4LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstMore")).toInt(), 1);
        QVERIFY(!scalar(env, QStringLiteral("SELECT Name FROM tstItem WHERE ID = 99")).isValid());
        QVERIFY(scalar(env, QStringLiteral("SELECT NULL")).isNull());
    }

    // A statement kept for reuse must not hold the database: a failed run, a schema change and
    // another program's write all work afterwards.
    void reusedStatementsReleaseTheDatabase() {
        TestEnv env;
        makeItems(env);
        env.exec(QStringLiteral("CREATE UNIQUE INDEX tstItemName ON tstItem (Name)"));
        const QString insert = QStringLiteral("INSERT INTO tstItem (Name) VALUES (?)");
        env.cn().Execute(ado::Write::Import, insert, {QStringLiteral("Dates")});
        QVERIFY(errorOf([&] { env.cn().Execute(ado::Write::Import, insert, {QStringLiteral("Dates")}); }) != 0);
        env.cn().Execute(ado::Write::Import, insert, {QStringLiteral("Eggs")});
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 5);

        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem"), env.cn());
        // Another program writes while our statements and the open recordset exist.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(env.dbPath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const int rc = sqlite3_exec(other, "INSERT INTO tstItem (Name) VALUES ('Figs')", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);

        env.cn().Execute(ado::Write::Import, QStringLiteral("ALTER TABLE tstItem ADD COLUMN Extra TEXT"));
        env.cn().Execute(ado::Write::Import, insert, {QStringLiteral("Grapes")});
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 7);
        rs.Close();
        env.cn().Execute(ado::Write::Import, QStringLiteral("DROP TABLE tstItem"));
        QVERIFY(errorOf([&] { env.cn().Execute(ado::Write::Import, insert, {QStringLiteral("Honey")}); }) != 0);
    }

    // Results larger than one storage block, values larger than a block, and a second result
    // that reuses the memory of the first all read back exactly.
    void largeResults() {
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstBig (N INTEGER, T TEXT, B BLOB)"));
        const auto textOf = [](int n) { return QStringLiteral("row %1 ").arg(n).repeated(1 + n % 40); };
        ado::InTransaction(env.cn(), [&] {
            for (int n = 0; n < 30000; ++n)
                env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstBig (N, T) VALUES (?, ?)"), {n, textOf(n)});
        });
        const QString huge = QString::fromUtf8("é").repeated(1500000);
        const QByteArray blob(3 << 20, '\x7f');
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstBig (N, T, B) VALUES (-1, ?, ?)"), {huge, blob});
        for (int pass = 0; pass < 2; ++pass) {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT * FROM tstBig ORDER BY N"), env.cn(), ado::adOpenKeyset, ado::adLockReadOnly);
            QCOMPARE(rs.RecordCount(), 30001L);
            QCOMPARE(rs.Text(QStringLiteral("T")), huge);
            QCOMPARE(rs.Fields(QStringLiteral("B")).toByteArray(), blob);
            rs.MoveNext();
            int mismatches = 0;
            for (int n = 0; !rs.isEOF(); ++n, rs.MoveNext())
                if (rs.Long(QStringLiteral("N")) != n || rs.Text(QStringLiteral("T")) != textOf(n)) ++mismatches;
            QCOMPARE(mismatches, 0);
        }

        // Rows whose values come to just under and just over 64 KiB are kept in two layouts;
        // every column of each reads back, also after an edit reads the row again.
        env.exec(QStringLiteral("DELETE FROM tstBig"));
        const QByteArray tail("ab");
        for (int length : {65525, 65526, 65527}) {  // with N and B: 65535, 65536, 65537 bytes
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstBig (N, T, B) VALUES (?, ?, ?)"),
                             {length, QString(length, QLatin1Char('t')), tail});
        }
        Recordset rs;
        rs.Open(ado::Write::Command, QStringLiteral("SELECT N, T, B FROM tstBig ORDER BY N"), env.cn(), ado::adOpenKeyset, ado::adLockOptimistic);
        for (int length : {65525, 65526, 65527}) {
            QCOMPARE(rs.Long(QStringLiteral("N")), length);
            QCOMPARE(rs.Text(QStringLiteral("T")), QString(length, QLatin1Char('t')));
            QCOMPARE(rs.Fields(QStringLiteral("B")).toByteArray(), tail);
            rs.SetField(QStringLiteral("T"), QString(length - 1, QLatin1Char('u')));
            rs.Update();
            QCOMPARE(rs.Text(QStringLiteral("T")), QString(length - 1, QLatin1Char('u')));
            QCOMPARE(rs.Fields(QStringLiteral("B")).toByteArray(), tail);
            rs.MoveNext();
        }
        QVERIFY(rs.isEOF());
    }

    // More distinct statements than are kept prepared: the oldest are dropped, never broken.
    void manyDistinctStatements() {
        TestEnv env;
        for (int round = 0; round < 2; ++round)
            for (int n = 0; n < 300; ++n)
                QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT ? + %1").arg(n), {round}).toInt(), n + round);
    }

    void nestedTransactions() {
        TestEnv env;
        makeItems(env);
        Connection& cn = env.cn();
        const QString add = QStringLiteral("INSERT INTO tstItem (Name) VALUES (?)");
        const auto count = [&] { return scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(); };

        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("outer")});
        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("inner")});
        QCOMPARE(count(), 5);
        cn.RollbackTrans();  // inner only
        QVERIFY(cn.inTransaction());
        QCOMPARE(count(), 4);
        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("inner2")});
        cn.CommitTrans();
        cn.CommitTrans();
        QVERIFY(!cn.inTransaction());
        QCOMPARE(count(), 5);

        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("a")});
        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("b")});
        cn.CommitTrans();
        cn.RollbackTrans();  // the outer rollback takes the committed inner work with it
        QCOMPARE(count(), 5);
        QCOMPARE(errorOf([&] { cn.CommitTrans(); }), VbError::ProviderError);
        QCOMPARE(errorOf([&] { cn.RollbackTrans(); }), VbError::ProviderError);

        // Closing with a transaction open rolls it back.
        cn.BeginTrans();
        cn.Execute(ado::Write::Import, add, {QStringLiteral("lost")});
        cn.Close();
        cn.Open();
        QVERIFY(!cn.inTransaction());
        QCOMPARE(count(), 5);
    }

    // A statement inside a long transaction rewrites rows an earlier statement already changed:
    // its journal outgrows memory and goes to a temporary file. That must be an ordinary write,
    // not a full disk (a category renamed on thousands of recipes failed so).
    void longWritesInOneTransactionComplete() {
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstLong (ID INTEGER PRIMARY KEY, Name TEXT NOT NULL UNIQUE, Note TEXT)"));
        Connection& cn = env.cn();
        cn.BeginTrans();
        cn.Execute(ado::Write::Import,
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                  "INSERT INTO tstLong (Name, Note) SELECT 'name' || i, printf('%.80c', 'x') FROM n"));
        cn.CommitTrans();
        cn.BeginTrans();
        cn.Execute(ado::Write::Import, QStringLiteral("UPDATE tstLong SET Note = Note || 'a'"));
        QCOMPARE(cn.Execute(ado::Write::Import, QStringLiteral("UPDATE tstLong SET Name = Name || 'b', Note = Note || 'c'")),
                 60000LL);
        cn.CommitTrans();
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstLong WHERE Name LIKE '%b' AND Note LIKE '%ac'")).toInt(), 60000);
    }

    // A write that fails is told by its real cause: "the disk is full" only where the system
    // said so; a write cut short without a system error (SQLite's own "full") in SQLite's words;
    // the limits set for the file and by the system by name; any other refusal in SQLite's and
    // the system's words. Nothing of the transaction is kept.
    void writeFailureNamesItsCause_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the disk full at once") << "writes" << ENOSPC << 0 << "the disk is full";
        QTest::newRow("the disk full part way") << "writes" << ENOSPC << 300000 << "the disk is full";
        QTest::newRow("a write cut short, no system error") << "writes" << 0 << 0 << "database or disk is full";
        QTest::newRow("a failing disk") << "writes" << EIO << 100000
                                        << "disk I/O error (" + QString::fromLocal8Bit(std::strerror(EIO)) + ")";
        QTest::newRow("the file-size limit told by the system")
            << "writes" << EFBIG << 0 << "the database file has grown to the largest size this system allows for a file";
        QTest::newRow("the system's file-size limit")
            << "file size" << 0 << 0 << "the database file has grown to the largest size this system allows for a file";
        QTest::newRow("the largest size set for the file") << "pages" << 0 << 0 << "the database file has reached the largest size set for it";
    }
    void writeFailureNamesItsCause() {
        QFETCH(QString, fault);
        QFETCH(int, error);
        QFETCH(int, room);
        QFETCH(QString, reason);
        TestEnv env;
        env.exec(QStringLiteral("CREATE TABLE tstLong (ID INTEGER PRIMARY KEY, Name TEXT, Note TEXT)"));
        Connection& cn = env.cn();
        if (fault == "pages") QCOMPARE(sqlite3_exec(cn.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        QString told;
        {
            std::unique_ptr<FailingWrites> writes;
            if (fault == "writes") writes = std::make_unique<FailingWrites>(error, room);
            std::unique_ptr<FileSizeLimit> limit;
            if (fault == "file size") limit = std::make_unique<FileSizeLimit>(QFileInfo(env.dbPath()).size());
            try {
                ado::InTransaction(cn, [&] {
                    cn.Execute(ado::Write::Import,
                               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                              "INSERT INTO tstLong (Name, Note) SELECT 'name' || i, printf('%.80c', 'x') FROM n"));
                });
            } catch (const std::exception& e) {
                told = ado::WriteFailureReason(e, cn);
                ErrorReport::Show(e, QStringLiteral("Test.Write"));
            }
        }
        QCOMPARE(told, reason);
        // The error report of the same failure says the same cause (the size set for the file
        // only the connection can tell).
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().text,
                 "Error: " + (fault == "pages" ? QStringLiteral("database or disk is full") : reason) + " (Occurred in Test.Write)");
        QCOMPARE(scalar(env, QStringLiteral("SELECT count(*) FROM tstLong")).toInt(), 0);
    }

    void inTransactionHelper() {
        TestEnv env;
        makeItems(env);
        Connection& cn = env.cn();
        ado::InTransaction(cn, [&] { cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM tstItem WHERE ID = 1")); });
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 2);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tstItem ORDER BY ID"), cn, ado::adOpenKeyset, ado::adLockReadOnly);
        bool threw = false;
        try {
            ado::InTransaction(cn, [&] {
                cn.Execute(ado::Write::Import, QStringLiteral("UPDATE tstItem SET Qty = 100"));
                QCOMPARE(rs.Long(QStringLiteral("Qty")), 100LL);
                throw VbError(VbError::TypeMismatch, QStringLiteral("Type mismatch"));
            });
        } catch (const VbError& e) {
            threw = e.number() == VbError::TypeMismatch;  // the caller's error, not the rollback's
        }
        QVERIFY(threw);
        QVERIFY(!cn.inTransaction());
        QCOMPARE(scalar(env, QStringLiteral("SELECT SUM(Qty) FROM tstItem")).toInt(), 5);
        QCOMPARE(rs.Long(QStringLiteral("Qty")), 2LL);  // the cursor sees the rollback

        // A failure that closes the connection inside the work still reports the work's own error.
        threw = false;
        try {
            ado::InTransaction(cn, [&] {
                cn.Close();
                throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
            });
        } catch (const VbError& e) {
            threw = e.number() == VbError::Overflow;
        }
        QVERIFY(threw);
    }

    // A bulk change's page cache holds twice the file (at least the usual 32 MB), and the usual
    // size comes back afterwards, also when the change fails.
    void bulkChangeCacheComesBack() {
        TestEnv env;
        makeItems(env);
        Connection& cn = env.cn();
        const auto cacheKiB = [&] { return -scalar(env, QStringLiteral("PRAGMA cache_size")).toLongLong(); };
        const auto tempCacheKiB = [&] { return -scalar(env, QStringLiteral("PRAGMA temp.cache_size")).toLongLong(); };
        QCOMPARE(cacheKiB(), 32768LL);
        const qint64 usualTempKiB = tempCacheKiB();
        {
            const ado::BulkChangeCache cached(cn);
            QCOMPARE(cacheKiB(), 32768LL);  // a small file needs no more than the usual
        }
        cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO tstItem (Note) VALUES (zeroblob(24 * 1024 * 1024))"));
        const qint64 fileKiB = scalar(env, QStringLiteral("PRAGMA page_count")).toLongLong() *
                               scalar(env, QStringLiteral("PRAGMA page_size")).toLongLong() / 1024;
        bool threw = false;
        try {
            const ado::BulkChangeCache cached(cn);
            QCOMPARE(cacheKiB(), 2 * fileKiB);
            QCOMPARE(tempCacheKiB(), 2 * fileKiB);  // the change's temporary tables get as much
            ado::InTransaction(cn, [&] {
                cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM tstItem"));
                throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
            });
        } catch (const VbError&) {
            threw = true;
        }
        QVERIFY(threw);
        QCOMPARE(cacheKiB(), 32768LL);
        // Back as it was; a temporary schema not yet used reports 0 and gets SQLite's default.
        QCOMPARE(tempCacheKiB(), usualTempKiB ? usualTempKiB : 2000LL);
        QCOMPARE(scalar(env, QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 4);
    }

    void openMissingFileFails_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing file") << "Pantrova.mdb";
        QTest::newRow("missing folder") << "nowhere/Pantrova.mdb";
        QTest::newRow("folder itself") << "";
    }
    void openMissingFileFails() {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        const QString path = dir.path() + QLatin1Char('/') + relative;
        Connection cn;
        QCOMPARE(errorOf([&] { cn.Open(ado::JetConnectionString(path)); }), VbError::ProviderError);
        QVERIFY(!cn.isOpen());
        if (!relative.isEmpty()) QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(errorOf([&] { cn.Execute(ado::Write::Import, QStringLiteral("SELECT 1")); }), VbError::ObjectClosed);
        Recordset rs;
        QCOMPARE(errorOf([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), VbError::ObjectClosed);
    }

    void openRejectsAFileThatIsNoDatabase() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Pantrova.mdb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Connection cn;
        try {
            cn.Open(ado::JetConnectionString(path));
            QFAIL("a file that is no database must not open");
        } catch (const VbError& e) {
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
        QVERIFY(!cn.isOpen());
        QCOMPARE(QFileInfo(path).size(), 4096LL);
    }

    void connectionString_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("path");
        QTest::newRow("as the suite writes it") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source =/a/Pantrova.mdb"
                                               << "/a/Pantrova.mdb";
        QTest::newRow("no blanks") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a/b.mdb" << "/a/b.mdb";
        QTest::newRow("blanks in path") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source = /my files/x.mdb ;Mode=Share"
                                        << "/my files/x.mdb";
        QTest::newRow("small letters first") << "data source=/x.mdb;Provider=Microsoft.Jet.OLEDB.4.0" << "/x.mdb";
        QTest::newRow("bare path") << "/x/y.mdb" << "/x/y.mdb";
        QTest::newRow("no data source") << "Provider=Microsoft.Jet.OLEDB.4.0" << "";
    }
    void connectionString() {
        QFETCH(QString, connection);
        QFETCH(QString, path);
        QCOMPARE(ado::DataSourceOf(connection), path);
    }

    void openThroughJetConnectionString() {
        TestEnv env(false);
        QDir(env.folder()).mkpath(QStringLiteral("my files"));
        const QString path = env.folder() + QStringLiteral("/my files/Pantrova.mdb");
        QVERIFY(QFile::copy(env.dbPath(), path));
        const QString text = ado::JetConnectionString(path);
        QCOMPARE(text, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source =") + path);
        Connection cn;
        cn.ConnectionString = text;
        cn.Open();
        QVERIFY(cn.isOpen());
        QCOMPARE(cn.filePath(), path);
        QCOMPARE(cn.ConnectionString, text);
        QCOMPARE(errorOf([&] { cn.Open(); }), VbError::ProviderError);  // already open
        cn.Execute(ado::Write::Import, QStringLiteral("CREATE TABLE tstHere (A)"));
        cn.Close();
        QVERIFY(!cn.isOpen());
        cn.Close();  // closing twice is harmless
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tstHere'")).toInt(), 1);
    }

    void recordsetLifecycle() {
        TestEnv env;
        makeItems(env);
        Recordset rs;
        QVERIFY(!rs.isOpen());
        QCOMPARE(errorOf([&] { rs.isEOF(); }), VbError::ObjectClosed);
        QCOMPARE(errorOf([&] { rs.RecordCount(); }), VbError::ObjectClosed);
        rs.Open(QStringLiteral("tstItem"), env.cn());
        QCOMPARE(errorOf([&] { rs.Open(QStringLiteral("tstItem"), env.cn()); }), VbError::ProviderError);
        rs.Close();
        QCOMPARE(errorOf([&] { rs.Close(); }), VbError::ObjectClosed);
        rs.Open(QStringLiteral("SELECT Name FROM tstItem WHERE ID = 3"), env.cn());
        QCOMPARE(rs.Text(QStringLiteral("Name")), QStringLiteral("Cheese"));
        QCOMPARE(rs.FieldCount(), 1);
    }
};
PANTROVA_TEST(TestAdo)
#include "tst_ado.moc"
