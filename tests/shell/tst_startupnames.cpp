#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/base/vb.h"
#include "shell/modStartupNames.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QTest>

namespace {
// One text of the rows the queries give, in turn: columns joined by ":", rows by "|".
QString rowsOf(TestEnv& env, const QStringList& queries) {
    QStringList rows;
    for (const QString& sql : queries) {
        ado::Recordset rs;
        rs.Open(sql, env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i) cells << vb::TextOrEmpty(rs.Fields(i));
            rows << cells.join(':');
        }
    }
    return rows.join('|');
}
}  // namespace

class TestStartupNames : public QObject {
    Q_OBJECT
private slots:
    // A database written before names were trimmed: each name with end blanks takes its trimmed
    // name once, joined where the kind joins, told apart where it does not; nothing filed under
    // it is lost, and a second start has nothing left to do.
    void olderDatabase_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("list joins")
            << QStringList{"INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Other', 'Rice', 0), "
                           "('Other ', 'Beans', 1)",
                           "INSERT INTO Coupons (Product, OwnerList) VALUES ('Beans', 'Other ')"}
            << QStringList{"SELECT Name, ItemName, IsCurrent FROM ShopList ORDER BY ID", "SELECT OwnerList, Product, '' FROM Coupons"}
            << "Other:Rice:1|Other:Beans:1|Other:Beans:";
        QTest::newRow("list with a tab, alone")
            << QStringList{"INSERT INTO ShopList (Name, ItemName) VALUES ('Fortnight\t', 'Rice')"}
            << QStringList{"SELECT Name, ItemName FROM ShopList"}
            << "Fortnight:Rice";
        QTest::newRow("list in another letter case joins under the stored spelling")
            << QStringList{"INSERT INTO ShopList (Name, ItemName) VALUES ('Other', 'Rice'), ('OTHER ', 'Beans')"}
            << QStringList{"SELECT Name, ItemName FROM ShopList ORDER BY ID"}
            << "Other:Rice|Other:Beans";
        QTest::newRow("cookbook joins")
            << QStringList{"INSERT INTO CookBook (Name, Specialty) VALUES ('Soups', 'None'), ('Soups ', 'None')",
                           "INSERT INTO Recipie (Title, CookbookName) VALUES ('Stew', 'Soups ')"}
            << QStringList{"SELECT Name FROM CookBook WHERE Name <> 'General'", "SELECT CookbookName FROM Recipie"}
            << "Soups|Soups";
        QTest::newRow("store told apart")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('Corner ', 5)",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('Corner ', 'Dairy', '2')"}
            << QStringList{"SELECT Name, isles FROM Store ORDER BY Name", "SELECT Store, Isle FROM IsleMap"}
            << "Corner:3|Corner (2):5|Corner (2):2";
        QTest::newRow("store with a non-breaking space, alone")
            << QStringList{QString("INSERT INTO Store (Name, isles) VALUES ('Corner%1', 3)").arg(QChar(0x00A0))}
            << QStringList{"SELECT Name, isles FROM Store"}
            << "Corner:3";
        QTest::newRow("item category joins")
            << QStringList{"INSERT INTO ItemCategory (Name) VALUES ('Other'), ('Other ')",
                           "INSERT INTO Product (Name, Manufacturer, Category) VALUES ('Soap', 'Acme', 'Other ')"}
            << QStringList{"SELECT Name FROM ItemCategory", "SELECT Category FROM Product"}
            << "Other|Other";
        QTest::newRow("manufacturer joins")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '12345'), ('Acme ', '')",
                           "INSERT INTO Product (Name, Manufacturer) VALUES ('Soap', 'Acme ')",
                           "INSERT INTO Coupons (Manufacturer, Product) VALUES ('Acme ', 'Soap')"}
            << QStringList{"SELECT Name, UPC_Number FROM Manufacturer", "SELECT Manufacturer, Name FROM Product", "SELECT Manufacturer, Product FROM Coupons"}
            << "Acme:12345|Acme:Soap|Acme:Soap";
        QTest::newRow("manufacturer of blanks alone stays")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('   ', '')"}
            << QStringList{"SELECT '[' || Name || ']' FROM Manufacturer"}
            << "[   ]";
        QTest::newRow("meal category joins")
            << QStringList{"INSERT INTO MealCategory (Category) VALUES ('Party'), ('Party ')",
                           "INSERT INTO Meal (Name, Meal, Category) VALUES ('Sunday', 'Dinner', 'Party ')"}
            << QStringList{"SELECT Category FROM MealCategory", "SELECT Category FROM Meal"}
            << "Party|Party";
        QTest::newRow("meal told apart")
            << QStringList{"INSERT INTO Meal (Name, Meal) VALUES ('Sunday', 'Dinner'), ('Sunday ', 'Lunch'), "
                           "('Sunday ', 'Dinner')"}
            << QStringList{"SELECT Name, Meal FROM Meal ORDER BY ID"}
            << "Sunday:Dinner|Sunday (2):Lunch|Sunday (2):Dinner";
        QTest::newRow("recipe category joins, its course kept")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('Pies ')",
                           "INSERT INTO Course (Category, Course) VALUES ('Pies', 'Desert'), ('Pies ', 'Appetizer')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Category || ':' || Course FROM Course WHERE Category <> 'General'"}
            << "Pies|Pies:Desert";
        QTest::newRow("recipe category alone")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('\tPies')",
                           "INSERT INTO Course (Category, Course) VALUES ('\tPies', 'Desert')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Category || ':' || Course FROM Course WHERE Category <> 'General'"}
            << "Pies|Pies:Desert";
    }
    void olderDatabase() {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, query);
        QFETCH(QString, expected);
        TestEnv env;
        for (const QString& sql : setup) env.exec(sql);
        modStartupNames::TakeTrimmedNames();
        QCOMPARE(rowsOf(env, query), expected);
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(rowsOf(env, query), expected);
        QVERIFY(env.boxes().isEmpty());
    }

    // The current list named with end blanks follows its list onto the trimmed name.
    void currentListFollows() {
        TestEnv env;
        env.exec("INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Other', 'Rice', 1), ('Other ', 'Beans', 0)");
        modGlobals::Registry().CurrentShoppingList(QStringLiteral("Other "));
        const auto done = modStartupNames::TakeTrimmedNames();
        QCOMPARE(done.size(), 1);
        QVERIFY(done[0].joined);
        QCOMPARE(modGlobals::Registry().CurrentShoppingList(), QStringLiteral("Other"));
    }
};
PANTROVA_TEST(TestStartupNames)
#include "tst_startupnames.moc"
