#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "platform/data/namecolumns.h"
#include "platform/data/namelists.h"
#include "platform/views/namefind.h"
#include "platform/base/vberror.h"
#include "tests/support/olderrows.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct NameColumn {
    QString table, column;
    bool required = false;
};

// The name columns of the list, as the data layer reads it.
QList<NameColumn> listedColumns() {
    QList<NameColumn> columns;
    for (const ado::ListedColumn& c : ado::ListedColumns())
        if (c.IsName()) columns.append({c.table, c.column, c.kind == ado::ListedColumn::Kind::Required});
    return columns;
}

// The text columns of a fresh database's tables: "Table.Column", as the schema spells them.
QStringList textColumns(ado::Connection& cn) {
    QStringList columns;
    ado::Recordset rs;
    // A text column is one SQLite gives text affinity: its declared type holds CHAR, CLOB or TEXT.
    rs.Open(QStringLiteral("SELECT m.name || '.' || p.name AS c FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table' AND (upper(p.type) LIKE '%CHAR%' OR upper(p.type) LIKE '%CLOB%' "
                           "OR upper(p.type) LIKE '%TEXT%') ORDER BY m.name, p.cid"),
            cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    for (; !rs.isEOF(); rs.MoveNext()) columns << rs.Text(QStringLiteral("c"));
    return columns;
}

const QChar Nbsp(0x00A0);

// The ways a statement writes a column: a new row or a changed one, by a statement or by an
// edited recordset.
enum class Path { Insert, Update, RecordsetNew, RecordsetEdit };
const QList<std::pair<Path, const char*>> Paths{{Path::Insert, "INSERT"},
                                                {Path::Update, "UPDATE"},
                                                {Path::RecordsetNew, "recordset AddNew"},
                                                {Path::RecordsetEdit, "recordset edit"}};

void check(bool holds, const char* what, int line) {
    if (!holds) QTest::qFail(what, __FILE__, line);
}

// Writes value into table.column by the path; the row is new, or one holding "Start". Gives the
// row id written (for a refusal, the row that was to be changed, or 0) and the error number.
std::pair<long long, long> write(ado::Connection& cn, Path path, const QString& table, const QString& column,
                                 const QString& value) {
    long long rowid = 0;
    if (path == Path::Update || path == Path::RecordsetEdit) {
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ('Start')").arg(table, column));
        rowid = cn.LastInsertId();
    }
    try {
        switch (path) {
        case Path::Insert:
            cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(table, column), {value});
            rowid = cn.LastInsertId();
            break;
        case Path::Update:
            // the changed row alone is counted, not the trimming after it
            check(cn.Execute(ado::Write::Rename, QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE rowid = ?").arg(table, column),
                             {value, rowid}) == 1,
                  "one row changed", __LINE__);
            break;
        case Path::RecordsetNew: {
            ado::Recordset rs;
            rs.Open(ado::Write::New, QStringLiteral("SELECT * FROM [%1] WHERE 0").arg(table), cn);
            rs.AddNew();
            rs.SetField(column, value);
            rs.Update();
            rowid = cn.LastInsertId();
            // The recordset reads the row back as it was stored.
            check(rs.TextOrEmpty(column) == value.trimmed(), "the recordset shows the stored name", __LINE__);
            break;
        }
        case Path::RecordsetEdit: {
            ado::Recordset rs;
            rs.Open(ado::Write::Rename, QStringLiteral("SELECT * FROM [%1] WHERE rowid = ?").arg(table), cn, ado::adOpenKeyset,
                    ado::adLockOptimistic, -1, {rowid});
            rs.SetField(column, value);
            rs.Update();
            check(rs.TextOrEmpty(column) == value.trimmed(), "the recordset shows the stored name", __LINE__);
            break;
        }
        }
    } catch (const VbError& e) {
        if (e.number() == 5)
            check(e.description() == QStringLiteral("A name of blanks alone cannot be stored"), "the plain refusal", __LINE__);
        return {path == Path::Insert || path == Path::RecordsetNew ? 0 : rowid, e.number()};
    }
    return {rowid, 0};
}

}  // namespace

class TestNameColumns : public QObject {
    Q_OBJECT
private slots:
    // Two spellings are one name exactly when the name columns take them as one: trimmed, A-Z
    // and a-z alike, every other letter as it is (where Qt's folding takes "é" and "É", or the
    // Kelvin sign and "k", as one). Each way of asking agrees: SameName, NameKey, a list's
    // HoldsName and a view's NameFind, and the database itself.
    void oneNameAsTheColumnsCompare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII letter case") << "Depot" << "DEPOT" << true;
        QTest::newRow("blanks at the ends") << " Depot" << (QStringLiteral("depot") + Nbsp) << true;
        QTest::newRow("a blank inside") << "Corner Market" << "CornerMarket" << false;
        QTest::newRow("an accented capital") << "\u00c9picerie" << "\u00e9picerie" << false;
        QTest::newRow("accented, ASCII letters of other case") << "\u00e9PICERIE" << "\u00e9picerie" << true;
        QTest::newRow("Greek capital") << "\u03a3" << "\u03c3" << false;
        QTest::newRow("Kelvin sign") << "\u212a" << "k" << false;
        QTest::newRow("titlecase digraph") << "\u01c5" << "\u01c6" << false;
        QTest::newRow("sharp s") << "Stra\u00dfe" << "STRASSE" << false;
        QTest::newRow("fullwidth letters") << "\uff21" << "\uff41" << false;
    }
    void oneNameAsTheColumnsCompare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        TestEnv env;
        const bool stored = env.cn()
                                .Scalar(QStringLiteral("SELECT ?1 = ?2 COLLATE NOCASE"),
                                        {ado::TrimmedName(a), ado::TrimmedName(b)})
                                .toBool();
        QCOMPARE(stored, same);
        // The data layer's SQL for the rule on a name column, and the spelling it gives a
        // typed name of a thing stored.
        env.exec(QStringLiteral("DELETE FROM Store"));
        env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {b});
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM Store WHERE ") + ado::SameNameSql(QStringLiteral("[Name]")),
                             {ado::TrimmedName(a)})
                     .toInt(),
                 same ? 1 : 0);
        QCOMPARE(ado::StoredSpelling(env.cn(), QStringLiteral("Store"), QStringLiteral("Name"), a),
                 ado::TrimmedName(same ? b : a));
        QCOMPARE(ado::SameName(a, b), same);
        QCOMPARE(ado::NameKey(a) == ado::NameKey(b), same);
        QCOMPARE(ado::HoldsName({QStringLiteral("Other"), b}, a), same);
        QCOMPARE(ado::IndexOfName({QStringLiteral("Other"), b}, a), same ? 1 : -1);
        QComboBox box;
        box.addItems({QStringLiteral("Other"), b});
        QCOMPARE(NameFind::InBox(&box, a), same ? 1 : -1);
        QListWidget list;
        list.addItems({QStringLiteral("Other"), b});
        QCOMPARE(NameFind::InList(&list, a), same);
    }

    // A box's entries are keyed once and the keys follow every change of the box: an entry
    // added at the end or before others, changed, removed, the box sorted or cleared. The
    // answer is always the first entry of the name, or the first that begins with the letters
    // typed, as a search of the box from the top gives; the look-up and the completion share the
    // keys, whichever asks first.
    void boxFollowsItsEntries() {
        QComboBox box;
        box.addItems({QStringLiteral("Dairy"), QStringLiteral("\u00e9picerie")});
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("DAI")), 0);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("DAIRY")), 0);
        box.addItem(QStringLiteral("Bakery"));
        box.addItem(QStringLiteral("dairy"));  // a second entry of a name: the first answers
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("bak")), 2);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("bakery ")), 2);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("Dairy")), 0);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("d")), 0);
        box.insertItem(0, QStringLiteral("Produce"));
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("da")), 1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("dairy")), 1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("produce")), 0);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("PRO")), 0);
        box.setItemText(1, QStringLiteral("Frozen"));
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("fro")), 1);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("dai")), 4);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("frozen")), 1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("dairy")), 4);
        box.removeItem(1);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("fro")), -1);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("dairy")), 3);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("frozen")), -1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("DAIRY")), 3);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("\u00c9picerie")), -1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("\u00e9PICERIE")), 1);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("\u00c9pi")), -1);
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("\u00e9PI")), 1);
        box.model()->sort(0);
        QCOMPARE(box.itemText(NameFind::InBox(&box, QStringLiteral("produce"))), QStringLiteral("Produce"));
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("bakery")), 0);
        QCOMPARE(box.itemText(NameFind::StartingInBox(&box, QStringLiteral("p"))), QStringLiteral("Produce"));
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("b")), 0);
        box.clear();
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("b")), -1);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("bakery")), -1);
        box.addItem(QStringLiteral("Bakery"));
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("b")), 0);
        QCOMPARE(NameFind::InBox(&box, QStringLiteral("bakery")), 0);
        box.addItem(QStringLiteral("Butcher"));  // added at the end after the box was keyed
        QCOMPARE(NameFind::StartingInBox(&box, QStringLiteral("bu")), 1);
    }

    // Every column the list holds keeps its names trimmed whatever statement writes them, and
    // a name of blanks alone is refused (nothing changed) where the row is known by it, stored
    // as no name where the name may be absent.
    void namesKeptTrimmed_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("required");
        const QList<NameColumn> columns = listedColumns();
        QVERIFY(columns.size() > 40);
        for (const NameColumn& c : columns)
            QTest::newRow(qPrintable(c.table + QLatin1Char('.') + c.column)) << c.table << c.column << c.required;
    }
    void namesKeptTrimmed() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(bool, required);
        TestEnv env;
        const QList<std::pair<QString, QString>> values{
            {QStringLiteral("  Pantry  "), QStringLiteral("Pantry")},
            {QStringLiteral("\tPantry\t"), QStringLiteral("Pantry")},
            {Nbsp + QStringLiteral("Pantry") + Nbsp, QStringLiteral("Pantry")},
            {QStringLiteral(" \t") + Nbsp + QStringLiteral("Pantry Shelf\r\n"), QStringLiteral("Pantry Shelf")},
            {QStringLiteral("Pantry"), QStringLiteral("Pantry")},
            {QStringLiteral("   "), QString()},
            {QStringLiteral("\t"), QString()},
            {QString(Nbsp), QString()},
            {QStringLiteral(" \t") + Nbsp + QChar(0x3000), QString()},
        };
        for (const auto& [path, pathName] : Paths) {
            for (const auto& [given, stored] : values) {
                const QString what = QStringLiteral("%1 of [%2]").arg(QLatin1String(pathName), given);
                const long long before =
                    env.cn().Scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong();
                const auto [rowid, error] = write(env.cn(), path, table, column, given);
                if (QTest::currentTestFailed()) return;
                const bool refused = stored.isEmpty() && required;
                QVERIFY2(error == (refused ? 5 : 0), qPrintable(what + QStringLiteral(": error ") + QString::number(error)));
                if (refused) {
                    // Nothing changed: no row added, the row to change as it was.
                    const long long added = path == Path::Update || path == Path::RecordsetEdit ? 1 : 0;
                    QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong(),
                             before + added);
                    if (rowid)
                        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT [%2] FROM [%1] WHERE rowid = ?").arg(table, column), {rowid})
                                     .toString(),
                                 QStringLiteral("Start"));
                    continue;
                }
                const QVariant now =
                    env.cn().Scalar(QStringLiteral("SELECT [%2] FROM [%1] WHERE rowid = ?").arg(table, column), {rowid});
                QVERIFY2(now.toString() == stored, qPrintable(what + QStringLiteral(": stored [") + now.toString() + ']'));
            }
        }
    }

    // A statement that writes no name leaves the names of a row as they are, one stored with
    // blanks by an older program included; one that writes a name trims the row's names.
    void otherColumnsUntouched() {
        TestEnv env;
        execOlder(env.dbPath(), "INSERT INTO Product (Name, Category, Cost) VALUES ('Soap', 'Other ', 1)");
        env.cn().Execute(ado::Write::Computed, QStringLiteral("UPDATE Product SET Cost = 2"));
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT Category FROM Product")).toString(), QStringLiteral("Other "));
        env.cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Product SET Name = ' Lye'"));
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT Name || '|' || Category FROM Product")).toString(),
                 QStringLiteral("Lye|Other"));
    }

    // A required name of blanks alone refused inside a transaction stores nothing of the write,
    // whether the caller then rolls back or carries on: the level of the transaction it ran in
    // goes back to where it began. The outermost level ends (a commit after it fails); an inner
    // one stays open, and the level around it keeps its rows. A statement of many rows is refused
    // whole, also where the blank row comes last.
    void refusedInsideATransaction_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("carryOn");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("stored");
        const QString insert = QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Last', 8), (?, 9)");
        const QString update = QStringLiteral("UPDATE Store SET Name = ? WHERE isles >= 1");
        for (const bool carryOn : {false, true}) {
            const char* then = carryOn ? ", carried on" : ", rolled back";
            QTest::newRow(qPrintable(QStringLiteral("two rows added, the second blank") + then)) << 1 << carryOn << insert << "Corner";
            QTest::newRow(qPrintable(QStringLiteral("every row renamed blank") + then)) << 1 << carryOn << update << "Corner";
            QTest::newRow(qPrintable(QStringLiteral("inner level: two rows added") + then))
                << 2 << carryOn << insert << "Corner,Outer,After";
            QTest::newRow(qPrintable(QStringLiteral("inner level: every row renamed") + then))
                << 2 << carryOn << update << "Corner,Outer,After";
        }
    }
    void refusedInsideATransaction() {
        QFETCH(int, depth);
        QFETCH(bool, carryOn);
        QFETCH(QString, write);
        QFETCH(QString, stored);
        TestEnv env;
        ado::Connection& cn = env.cn();
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Corner', 1)"));
        cn.BeginTrans();
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 2)"), {QStringLiteral("Outer ")});
        if (depth == 2) cn.BeginTrans();
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Inner', 3)"));
        try {
            cn.Execute(ado::Write::New, write, {QStringLiteral(" \t")});
            QFAIL("a name of blanks alone was stored");
        } catch (const VbError& e) {
            QCOMPARE(e.description(), QStringLiteral("A name of blanks alone cannot be stored"));
        }
        if (!carryOn) {
            cn.RollbackTrans();
        } else if (depth == 1) {
            bool failed = false;
            try {
                cn.CommitTrans();
            } catch (const VbError&) {
                failed = true;
            }
            QVERIFY2(failed, "the transaction the refusal ended was committed");
        } else {
            cn.CommitTrans();
        }
        if (depth == 2) {
            QVERIFY(cn.inTransaction());
            cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 4)"), {QStringLiteral(" After")});
            cn.CommitTrans();
        }
        QVERIFY(!cn.inTransaction());
        // What the file holds, read by another program's connection.
        ado::Connection other;
        other.Open(ado::JetConnectionString(env.dbPath()));
        QCOMPARE(other.Scalar(QStringLiteral("SELECT group_concat(Name) FROM (SELECT Name FROM Store ORDER BY isles)")).toString(),
                 stored);
    }

    // A table emptied whole is emptied while the rule looks away (nothing is written), and the
    // rule holds again for the next write, in a transaction or not; a table with triggers of its
    // own is emptied through them, its search index with it.
    void wholeTableEmptied() {
        TestEnv env;
        ado::Connection& cn = env.cn();
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('Corner', 1), ('Mega', 2)"));
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Recipie (Title) VALUES ('Stew')"));
        QCOMPARE(cn.Execute(ado::Write::Purge, QStringLiteral(" delete from [Store] ;")), 2LL);
        ado::InTransaction(cn, [&] {
            QCOMPARE(cn.Execute(ado::Write::Purge, QStringLiteral("DELETE FROM main.Recipie")), 1LL);
            cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 3)"), {QStringLiteral(" Depot ")});
        });
        cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 4)"), {QStringLiteral("Market\t")});
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT group_concat('[' || Name || ']', '') FROM (SELECT Name FROM Store ORDER BY isles)"))
                     .toString(),
                 QStringLiteral("[Depot][Market]"));
        long refused = 0;
        try {
            cn.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name) VALUES (' ')"));
        } catch (const VbError& e) {
            refused = e.number();
        }
        QCOMPARE(refused, 5L);
        cn.Execute(ado::Write::Upkeep, QStringLiteral("INSERT INTO RecipieSearch (RecipieSearch) VALUES ('integrity-check')"));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM RecipieSearch WHERE Title LIKE '%Stew%'")).toInt(), 0);
    }

    // A table with triggers of its own (the recipe search index) sees the row as written and then
    // its trimming: the index stays whole and finds the trimmed title, in a transaction or not.
    void recipeSearchFollowsTheTrimming() {
        TestEnv env;
        env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Recipie (Title, Style) VALUES (?, ?)"),
                         {QStringLiteral("  Lemon Pie\t"), QStringLiteral(" Pies ")});
        ado::InTransaction(env.cn(), [&] {
            env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Recipie (Title) VALUES (?)"),
                             {Nbsp + QStringLiteral("Lime Tart")});
            env.cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Recipie SET Title = ? WHERE Title = 'Lemon Pie'"),
                             {QStringLiteral(" Lemon Flan ")});
        });
        env.cn().Execute(ado::Write::Upkeep, QStringLiteral("INSERT INTO RecipieSearch (RecipieSearch) VALUES ('integrity-check')"));
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT group_concat('[' || Title || '|' || Style || ']', '') FROM "
                                                "(SELECT Title, ifnull(Style, '') AS Style FROM Recipie ORDER BY ID)")).toString(),
                 QStringLiteral("[Lemon Flan|Pies][Lime Tart|]"));
        const auto found = [&](const char* piece) {
            return env.cn().Scalar(QStringLiteral("SELECT count(*) FROM RecipieSearch WHERE Title LIKE ?"),
                                   {QStringLiteral("%") + QLatin1String(piece) + QStringLiteral("%")}).toInt();
        };
        QCOMPARE(found("Flan"), 1);
        QCOMPARE(found("Pie"), 0);
        QCOMPARE(found("Tart"), 1);
    }

    // Every text column of the suite's database is on the list, as a name or as not one with its
    // reason, once; the list names no column the database lacks. A column added to the schema is
    // decided when it is made.
    void everyTextColumnListed() {
        QStringList unreadable;
        const QList<ado::ListedColumn> listed = ado::ReadNameList(Database::NameColumnsText(), &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("lines of data/namecolumns.txt not read: ") +
                                                  unreadable.join(QStringLiteral(" | "))));
        TestEnv env;
        const QStringList text = textColumns(env.cn());
        QVERIFY(text.size() > 100);
        QHash<QString, QString> schema;  // lower case: as the schema spells it
        for (const QString& c : text) schema.insert(c.toLower(), c);
        QStringList twice, unknown, seen;
        for (const ado::ListedColumn& c : listed) {
            const QString key = (c.table + QLatin1Char('.') + c.column).toLower();
            if (seen.contains(key)) twice << c.table + QLatin1Char('.') + c.column;
            seen << key;
            if (!schema.contains(key)) unknown << c.table + QLatin1Char('.') + c.column;
        }
        QStringList missing;
        for (const QString& c : text)
            if (!seen.contains(c.toLower())) missing << c;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("text columns not in data/namecolumns.txt (a name, "
                                                              "or notname with its reason): ") + missing.join(QStringLiteral(", "))));
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("listed but not in the schema: ") + unknown.join(QStringLiteral(", "))));
        QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("listed twice: ") + twice.join(QStringLiteral(", "))));
    }

    // An entry of a list of names edited by the rule: found whatever its letter case and blanks,
    // what stands around it kept as written.
    void listEntryEdited_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("into");  // "" takes the entry out
        QTest::addColumn<bool>("once");
        QTest::addColumn<QString>("edited");
        QTest::newRow("respelled, its blanks kept") << "Lunch, soups ,Pies" << "," << "Soups" << "Soups" << false << "Lunch, Soups ,Pies";
        QTest::newRow("listed twice, once") << "SOUPS,soups, Pies" << "," << "Soups" << "Soups" << true << "Soups, Pies";
        QTest::newRow("another name listed twice, once") << "Pies,soups, pies" << "," << "Soups" << "Soups" << true << "Pies,Soups";
        QTest::newRow("twice, where each counts") << "soups, SOUPS" << ", " << "Soups" << "Soups" << false << "Soups, Soups";
        QTest::newRow("taken out, the separator with it") << "Pies,SOUPS, Cakes" << "," << "Soups" << "" << false << "Pies, Cakes";
        QTest::newRow("taken out, the first") << "soups,Pies" << "," << "Soups" << "" << false << "Pies";
        QTest::newRow("renamed, a piece of blanks alone kept") << "Pies,, soups" << "," << "Soups" << "Stews" << false << "Pies,, Stews";
        QTest::newRow("no entry of the name") << "Pies , Soupy" << "," << "Soups" << "Stews" << false << "Pies , Soupy";
        QTest::newRow("entries between two characters") << "Pea Soup, pea soup" << ", " << "Pea Soup" << "Pea Soup (2)" << false
                                                         << "Pea Soup (2), Pea Soup (2)";
    }
    void listEntryEdited() {
        QFETCH(QString, list);
        QFETCH(QString, separator);
        QFETCH(QString, from);
        QFETCH(QString, into);
        QFETCH(bool, once);
        QFETCH(QString, edited);
        QCOMPARE(ado::ListEdited(list, separator, [&](const QString& name) { return ado::SameName(name, from) ? into : name; }, once),
                 edited);
    }

    // The list's lines: a name, or not one with the reason after it; anything else is not read.
    void listLinesRead_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        using K = ado::ListedColumn::Kind;
        QTest::newRow("required") << "Store  Name  required" << true << int(K::Required) << "";
        QTest::newRow("optional, a comment after") << "Store Name optional  # the store" << true << int(K::Optional) << "";
        QTest::newRow("not a name") << "Coupons Store notname a blank has a meaning: \" \" for no store" << true
                                    << int(K::NotAName) << "a blank has a meaning: \" \" for no store";
        QTest::newRow("not a name without a reason") << "Coupons Store notname" << false << 0 << "";
        QTest::newRow("not a name, the reason a comment") << "Coupons Store notname # free text" << false << 0 << "";
        QTest::newRow("a word after a name") << "Store Name required free text" << false << 0 << "";
        QTest::newRow("an unknown kind") << "Store Name name" << false << 0 << "";
        QTest::newRow("no kind") << "Store Name" << false << 0 << "";
    }
    void listLinesRead() {
        QFETCH(QString, line);
        QFETCH(bool, read);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QStringList unreadable;
        const QList<ado::ListedColumn> columns =
            ado::ReadNameList(QStringLiteral("# a comment\n\n") + line + QStringLiteral("\n"), &unreadable);
        QCOMPARE(columns.size(), read ? 1 : 0);
        QCOMPARE(unreadable, read ? QStringList() : QStringList{line});
        if (!read) return;
        QCOMPARE(int(columns.first().kind), kind);
        QCOMPARE(columns.first().reason, reason);
        QCOMPARE(columns.first().IsName(), kind != int(ado::ListedColumn::Kind::NotAName));
    }

    // A column that is not a name keeps what is written, its blanks included: " " in Coupons.Store
    // is no store, in ShopList.Recurring no recurring list.
    void notNamesKeptAsWritten() {
        TestEnv env;
        int checked = 0;
        for (const ado::ListedColumn& c : ado::ListedColumns()) {
            if (c.IsName()) continue;
            for (const QString& value : {QStringLiteral(" "), QStringLiteral("  Free text\t")}) {
                env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ('Start')").arg(c.table, c.column));
                const long long rowid = env.cn().LastInsertId();
                env.cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE rowid = ?").arg(c.table, c.column),
                                 {value, rowid});
                env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(c.table, c.column), {value});
                const long long inserted = env.cn().LastInsertId();
                for (const long long row : {rowid, inserted})
                    QVERIFY2(env.cn().Scalar(QStringLiteral("SELECT [%2] FROM [%1] WHERE rowid = ?").arg(c.table, c.column), {row})
                                     .toString() == value,
                             qPrintable(c.table + QLatin1Char('.') + c.column));
            }
            ++checked;
        }
        QVERIFY(checked > 40);
    }

    // Null and an empty name are stored as given: the rule is about blanks.
    void nullAndEmptyKept() {
        TestEnv env;
        env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name, isles) VALUES (?, 1), (NULL, 2), ('', 3)"),
                         {42});
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT ifnull(Name, '<null>') AS n "
                                                "FROM Store ORDER BY isles)")).toString(),
                 QStringLiteral("42,<null>,"));
    }

    // A connection that only reads makes nothing; its first write makes the rule first, also
    // when that write is a transaction's and the transaction is rolled back.
    void madeBeforeTheFirstWrite() {
        TestEnv env;
        const auto rules = [&] { return ado::detail::NamesKept(env.cn().handle()) ? 1 : 0; };
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT count(*) FROM Store")).toInt(), 0);
        QCOMPARE(rules(), 0);
        try {
            ado::InTransaction(env.cn(), [&] {
                env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {QStringLiteral("Corner ")});
                throw VbError(5, QStringLiteral("given up"));
            });
        } catch (const VbError&) {
        }
        QVERIFY(rules() > 0);
        env.cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {QStringLiteral("Corner ")});
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT group_concat(Name) FROM Store")).toString(), QStringLiteral("Corner"));
    }

    // While the start-up upkeep holds the trimming, a rewritten row keeps its other names as an
    // older program stored them (also in a table with triggers of its own), a required name of
    // blanks alone is still refused, and another connection keeps the rule; once let go, the
    // next write of a name trims the row again.
    void trimHeld() {
        TestEnv env;
        execOlder(env.dbPath(), "INSERT INTO ShopList (Name, Store, ItemName) VALUES ('Weekly ', 'Corner ', 'Rice')");
        execOlder(env.dbPath(), "INSERT INTO Recipie (Title, Style) VALUES (' Stew ', 'Soups ')");
        const auto rows = [&] {
            return env.cn().Scalar(QStringLiteral("SELECT (SELECT '[' || Name || '|' || Store || '|' || ItemName || ']' FROM ShopList) "
                                                  "|| (SELECT '[' || Title || '|' || Style || ']' FROM Recipie)")).toString();
        };
        ado::Connection other;
        other.Open(ado::JetConnectionString(env.dbPath()));
        {
            ado::NameTrimHold held(env.cn().handle());
            {
                ado::NameTrimHold again(env.cn().handle());
            }
            env.cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE ShopList SET Store = ?"), {QStringLiteral("Mega")});
            env.cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE Recipie SET Style = ?"), {QStringLiteral("Pies")});
            QCOMPARE(rows(), QStringLiteral("[Weekly |Mega|Rice][ Stew |Pies]"));
            QVERIFY_THROWS_EXCEPTION(VbError, env.cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE ShopList SET Name = ?"),
                                                                {QStringLiteral("  ")}));
            other.Execute(ado::Write::New, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {QStringLiteral(" Corner ")});
            QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT Name FROM Store")).toString(), QStringLiteral("Corner"));
        }
        env.cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE ShopList SET ItemName = ?"), {QStringLiteral("Beans")});
        env.cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE Recipie SET Style = ?"), {QStringLiteral("Pies ")});
        QCOMPARE(rows(), QStringLiteral("[Weekly|Mega|Beans][Stew|Pies]"));
    }

    // The rule holds in the suite's database only: the handheld's exchange file keeps a store
    // name as the handheld sent it.
    void otherDatabasesKeepTheirNames() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Costing.mdb"));
        QVERIFY(Database::CreateFromSql(path, Database::ExchangeSql()));
        ado::Connection cn;
        cn.Open(ado::JetConnectionString(path));
        cn.Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO Store (Name) VALUES (?), (?)"),
                   {QStringLiteral("Corner "), QStringLiteral("  ")});
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT group_concat('[' || Name || ']', '') FROM Store")).toString(),
                 QStringLiteral("[Corner ][  ]"));
    }
};
PANTROVA_TEST(TestNameColumns)
#include "tst_namecolumns.moc"
