// The database as the build lays it down: every table with its columns spelled
// as the programs use them, text that compares without regard to case, the
// shipped rows, the lookup indexes, and a creator that never touches an
// existing file.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "platform/data/ado.h"
#include "platform/data/database.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

namespace {

// Reads schema facts straight from SQLite, beside the shared connection.
class RawDb {
public:
    // Opens a second, read-only connection of its own, so schema facts come from SQLite itself and
    // not through the ado layer. The read-only flag also means that a missing file is an error and
    // is not created empty. qFatal ends the whole test run, because nothing read through this
    // object would mean anything without the file.
    explicit RawDb(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
    }
    // sqlite3_close refuses to close a connection that still has unfinished statements. It works
    // here because rows() finalizes its statement before returning, so a new query method must do
    // the same.
    ~RawDb() { sqlite3_close(m_db); }
    // The object owns its handle. A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of a query, each row's columns joined by '|'.
    QStringList rows(const QString& sql) const {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        // The length -1 tells SQLite to read up to the terminating zero. If the SQL does not
        // compile, the caller gets an empty list, the same as for a query with no rows, and only
        // the warning tells the two apart. SQLite leaves the statement null in that case, so there
        // is nothing to finalize on this path.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
            return out;
        }
        // Any result other than SQLITE_ROW ends the loop, so the rows gathered up to that point
        // are what the caller sees.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            // SQLite converts each value to text on request, so a count of zero arrives as "0" and
            // the tests compare strings. A NULL comes back as a null pointer, which QString turns
            // into an empty string, so NULL and empty text look alike in the joined row.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out << cols.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return out;
    }
    // Column names of a table, in table order, spelled as declared.
    QStringList columns(const QString& table) const {
        QStringList names;
        for (const QString& row : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            names << row.section(QLatin1Char('|'), 1, 1);
        return names;
    }
    // The declared facts of one column. The defaults are also what column() returns when SQLite
    // does not know the table or column: empty texts and false marks.
    struct ColumnInfo {
        QString type, collation;
        bool primaryKey = false, autoIncrement = false;
    };
    // Asks SQLite for the column's metadata instead of parsing the CREATE statement. The not-null
    // mark is fetched because the call offers it, but it is not passed on. A failed lookup returns
    // a default ColumnInfo without a warning, so a caller that filters on the type skips such a
    // column silently.
    ColumnInfo column(const QString& table, const QString& column) const {
        const char* type = nullptr;
        const char* coll = nullptr;
        int notNull = 0, pk = 0, autoInc = 0;
        ColumnInfo info;
        if (sqlite3_table_column_metadata(m_db, "main", table.toUtf8().constData(), column.toUtf8().constData(), &type,
                                          &coll, &notNull, &pk, &autoInc) == SQLITE_OK) {
            // SQLite owns both strings and may reuse their memory on later calls, so they are
            // copied into QStrings at once. A column declared without a collation is reported as
            // BINARY.
            info.type = QString::fromUtf8(type);
            info.collation = QString::fromUtf8(coll);
            info.primaryKey = pk;
            info.autoIncrement = autoInc;
        }
        return info;
    }

private:
    // Opened once in the constructor and closed in the destructor. The const query methods can use
    // it because they do not change the pointer itself.
    sqlite3* m_db = nullptr;
};

// The recipe search index and the tables it keeps its pieces in belong to Recipie; the
// searches' tests cover them.
QStringList userTables(const RawDb& db) {
    // Leaves out SQLite's own bookkeeping tables, such as sqlite_sequence, which appears as soon
    // as a table uses AUTOINCREMENT. The second pattern is long enough to keep Recipie,
    // RecipieCategory and Recipies in the result. A new table whose name begins with RecipieSearch
    // would be left out too, and everyTableIsDescribed would not notice it.
    return db.rows(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                       "name NOT LIKE 'sqlite_%' AND name NOT LIKE 'RecipieSearch%' ORDER BY name"));
}

// A file that cannot be opened reads as an empty array, just like an empty file. Tests that
// compare contents therefore also need a check that the file is still there when empty content is
// expected.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits a space-separated literal into names. Empty parts are dropped, so literals that are
// broken over several source lines may end or begin with a space without adding an empty name. A
// name that contains a space cannot be written this way.
QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Gives Ingredient1 to Ingredient20. They stand between Servings and Instructions in Recipie,
// which makes 6 + 20 + 5 = 31 columns for that table.
QStringList ingredientColumns() {
    QStringList names;
    for (int i = 1; i <= 20; ++i) names << QStringLiteral("Ingredient%1").arg(i);
    return names;
}

// The main database's tables with their columns in table order, spelled as the
// programs use them.
QList<QPair<QString, QStringList>> mainTables() {
    // The one description of the main schema, read by two tests: tableHasItsColumns compares the
    // columns of each table, and everyTableIsDescribed compares the set of table names. The order
    // of the columns matters and so does their letter case, while the order of the tables does
    // not. A change to the schema has to be repeated here.
    return {
        {"Recipie", (words("ID Title Course Style PrepTime Servings") + ingredientColumns() +
                     words("Instructions Favorite CookbookName TimesUsed ImageFile"))},
        {"RecipieCategory", words("Name")},
        {"Course", words("Category Course")},
        {"CookBook", words("Name Specialty")},
        {"Product", words("ID Manufacturer Name Size Category Cost lookout "
                          "lastpurchasedquantity "
                          "LastPurchasedDate TimesPurchased Barcode UPC_Family")},
        {"ItemSize", words("Name Abbreviation")},
        {"Manufacturer", words("Name UPC_Number")},
        {"ItemCategory", words("ID Name")},
        {"Store", words("Name isles FaxNumber")},
        {"IsleMap", words("ID Store ItemCategory Isle IsleOrder")},
        {"AlternateIsleMap", words("ID StoreName ItemName ItemManufacturer StoreIsle StoreIsleOrder")},
        {"ShopList", words("ID Name Store Dates ItemName ItemQuantity ItemManufacturer "
                           "ItemSize "
                           "ItemStyle ItemCost Coupon CouponID Recurring IsCurrent ItemSource "
                           "ShopOrder ShopIsle PalmSynch")},
        {"Meal", words("ID Name Meal Category Dates Appetizer MainCourse "
                       "SideDishOne SideDishTwo "
                       "SideDishThree SideDishfour Desert Favorite Cheap")},
        {"MealCategory", words("Category")},
        {"MealItems", words("MealItemListName MealItemName MealItemQuantity MealItemComments")},
        {"Comments", words("ID Comment")},
        {"Guests", words("ID GuestName GuestEmail GuestComment")},
        {"GuestServed", words("GuestName RecipeName")},
        {"Coupons", words("ID Manufacturer Product Size Value DiscountDouble "
                          "Expiration Quantity "
                          "Category Store OwnerList MarkForPurge Comments")},
        {"Delivery", words("FoodType Restaurant CarryOutOnly Item Value "
                           "ActualValue Expiration")},
        {"SpendHistory", words("SpendID ItemID ItemListDate ItemListName ItemListCost ItemStore "
                               "ItemCouponID")},
        {"History", words("Category TimesUsed")},
        {"IngredientMap", words("RecipeIngredient NutritionItemName")},
        {"IngredientSubstitution", words("RecipeIngredient SubstituteIngredient")},
        {"Recipies", words("ID Style Glass Category ServingTemp TempScale Favorite Rating")},
        {"Conversion", words("ID RowIndex RowDescription ColumnIndex ColumnDescription "
                             "ConversionConstant")},
        {"Abbreviation", words("ID Abbreviation Description")},
        {"Nutrition", words("NDB_No Item Water Calories Protein Total_Fat ash Carbohyrdates Dietary_fibre "
                            "Calcium Iron magnesium Phosphorus Potassium Sodium zinc copper Manganese "
                            "Selenium Vitamin_C Thiamin Riboflavin Niacin Pantothenic_Acid Vitamin_B6 Folate "
                            "vitamin_b12 Vitamin_a Vitamin_e saturated_fat Monounsqaturated_fat "
                            "Polyunsaturated_Fat Cholesterol Gram_Weight_1 Gram_Weight_1_Description "
                            "Gram_Weight_2 Gram_Weight_2_Description Refuse_Pct Sugars")},
        {"Messages", words("Title Body Date Type ReminderTime")},
        {"Upkeep", words("Name Value")},
    };
}

}  // namespace

// Qt Test runs each private slot as a test and, where a slot with the same name plus "_data"
// exists, once for each row which that slot adds. Every test builds its own TestEnv or temporary
// folder, so rows written by one are not seen by another. TestEnv env(false) is used where the
// file is read through RawDb alone, and the default form where the test goes through env.cn(). A
// failed check leaves only the current function, so the remaining data rows still run.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // ---- tables and columns
    // --------------------------------------------------------------

    void tableHasItsColumns_data() {
        // The names and types given to addColumn must match the QFETCH lines of the test, since Qt
        // looks the values up by name at run time.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        for (const auto& [table, columns] : mainTables()) QTest::newRow(qPrintable(table)) << table << columns;
    }
    // Exact spelling, misspellings included, and nothing the programs do not know
    // of.
    void tableHasItsColumns() {
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        // The environment is declared before the RawDb so that the read-only handle, destroyed
        // first, is closed before the environment is torn down. The other tests that use both keep
        // this order.
        TestEnv env(false);
        RawDb db(env.dbPath());
        // Compares whole lists, so a missing, extra, renamed or moved column fails, and so does a
        // change of letter case.
        QCOMPARE(db.columns(table), expected);
    }

    // Every table of the file is one the list above describes: a table added to
    // the schema without its columns here is caught.
    void everyTableIsDescribed() {
        TestEnv env(false);
        RawDb db(env.dbPath());
        QStringList described;
        for (const auto& entry : mainTables()) described << entry.first;
        // Both lists go through the same case-insensitive sort, so the order in which mainTables
        // lists its entries is irrelevant. The comparison that follows still respects letter case,
        // and it also fails for a described table that the file lacks.
        described.sort(Qt::CaseInsensitive);
        QStringList actual = userTables(db);
        actual.sort(Qt::CaseInsensitive);
        QCOMPARE(actual, described);
    }

    // Table names are found in any letter case, as the programs write them
    // (Shoplist, Cookbook).
    void tableNamesIgnoreCase_data() {
        QTest::addColumn<QString>("sql");
        // The table is declared as ShopList. This spelling works because SQLite resolves table and
        // column names without regard to case.
        QTest::newRow("Shoplist") << "SELECT * FROM Shoplist WHERE [IsCurrent] = 1";
        QTest::newRow("Cookbook") << "SELECT * FROM Cookbook";
        QTest::newRow("COUPONS") << "SELECT * FROM COUPONS";
        QTest::newRow("Islemap") << "SELECT [Store] FROM Islemap WHERE [Store] = ?";
        QTest::newRow("meal") << "SELECT [Name],[Meal] FROM meal";
        QTest::newRow("Itemcategory") << "SELECT * FROM Itemcategory";
        // Names in square brackets are always identifiers to SQLite. A misspelt column is then an
        // error and is not quietly read as a string, as can happen with double quotes.
        QTest::newRow("lower-case columns") << "SELECT [CookBookname], [title], [ingredient19] FROM Recipie";
    }
    void tableNamesIgnoreCase() {
        QFETCH(QString, sql);
        TestEnv env;
        ado::Recordset rs;
        // Only the Islemap statement has a placeholder. The others get an empty list, so the
        // number of values matches the number of question marks.
        const QVariantList params = sql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("x")} : QVariantList{};
        rs.Open(sql, env.cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, params);
        // Opening is the whole test and no rows are needed, because SQLite resolves the names when
        // it prepares the statement and rejects an unknown table or column there.
        QVERIFY(rs.isOpen());
    }

    // ---- types, keys and defaults
    // --------------------------------------------------------

    // Jet compared text without regard to case; every text column does here.
    void everyTextColumnIgnoresCase() {
        // Walks the tables and columns that are really in the file, not the list in mainTables, so
        // a newly added text column is checked without any change here.
        TestEnv env(false);
        RawDb db(env.dbPath());
        int textColumns = 0;
        for (const QString& table : userTables(db)) {
            for (const QString& column : db.columns(table)) {
                const auto info = db.column(table, column);
                // Only columns declared exactly as TEXT, in any letter case, are examined. Numbers
                // have no use for a text collation.
                if (info.type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0) continue;
                ++textColumns;
                if (info.collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
                    QFAIL(qPrintable(QStringLiteral("%1.%2 compares with %3").arg(table, column, info.collation)));
            }
        }
        // Guards against passing by checking nothing. If the table list came back empty or the
        // types could not be read, the loop would find no fault, and this count would be the only
        // sign of it.
        QVERIFY(textColumns > 100);
    }

    // The lookups the programs run find a row written in other letter case, with
    // an apostrophe in it, by equality and by a contains-match.
    void lookupsIgnoreCase_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("recipe title") << "Recipie"
                                      << "Title";
        QTest::newRow("recipe cookbook") << "Recipie"
                                         << "CookbookName";
        QTest::newRow("category") << "RecipieCategory"
                                  << "Name";
        QTest::newRow("list item") << "ShopList"
                                   << "ItemName";
        QTest::newRow("meal name") << "Meal"
                                   << "Name";
        QTest::newRow("product") << "Product"
                                 << "Name";
        QTest::newRow("coupon product") << "Coupons"
                                        << "Product";
        QTest::newRow("abbreviation") << "Abbreviation"
                                      << "Abbreviation";
        QTest::newRow("conversion") << "Conversion"
                                    << "RowDescription";
        QTest::newRow("nutrient item") << "Nutrition"
                                       << "Item";
        QTest::newRow("message") << "Messages"
                                 << "Title";
        QTest::newRow("history") << "History"
                                 << "Category";
    }
    // Stores one mixed-case value and looks for it in three ways. The value travels as a bound
    // parameter, so its apostrophe cannot end an SQL string. Table and column names cannot be
    // bound and are put into the text instead. The INSERT sets one column only, so it also relies
    // on the other columns accepting to be left out.
    void lookupsIgnoreCase() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestEnv env;
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO %1 ([%2]) VALUES (?)").arg(table, column),
                         {QStringLiteral("Mom's Apple Pie")});
        // Equality follows the column's collation: with NOCASE "MOM'S APPLE PIE" equals "Mom's
        // Apple Pie", while with BINARY the count would be 0.
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [%2] = ?").arg(table, column),
                             {QStringLiteral("MOM'S APPLE PIE")})
                     .toInt(),
                 1);
        // SQLite's LIKE ignores the case of ASCII letters by itself, whatever the collation, so
        // this is a separate check from the one above. The expected 1 also requires that no
        // shipped row of the table contains "apple".
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [%2] LIKE ?").arg(table, column),
                             {QStringLiteral("%apple%")})
                     .toInt(),
                 1);
        // Ignoring case must not loosen equality into a prefix match: "Mom's Apple" is only the
        // start of the stored text and finds nothing.
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [%2] = ?").arg(table, column),
                             {QStringLiteral("Mom's Apple")})
                     .toInt(),
                 0);
    }

    // A row written with only some fields (as clsMeal.AddNew, the diary and the
    // import do) gets False for its Yes/No marks and 0 for its counts, never
    // Null.
    void unwrittenMarksAreFalse_data() {
        // "written" is the one column the test fills, and "zeroColumns" are the columns that must
        // come out as 0 without being mentioned in the INSERT. A new mark or count column belongs
        // in its table's list here.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("zeroColumns");
        QTest::newRow("recipe") << "Recipie"
                                << "Title" << words("Favorite TimesUsed");
        QTest::newRow("meal") << "Meal"
                              << "Name" << words("Favorite Cheap");
        QTest::newRow("list row") << "ShopList"
                                  << "ItemName" << words("Coupon CouponID IsCurrent ShopOrder PalmSynch ItemCost");
        QTest::newRow("coupon") << "Coupons"
                                << "Product" << words("MarkForPurge");
        QTest::newRow("delivery") << "Delivery"
                                  << "Item" << words("CarryOutOnly ActualValue Value");
        QTest::newRow("product") << "Product"
                                 << "Name" << words("lookout TimesPurchased Cost");
        QTest::newRow("spending") << "SpendHistory"
                                  << "ItemListName" << words("ItemID ItemCouponID ItemListCost");
        QTest::newRow("aisle") << "IsleMap"
                               << "Store" << words("IsleOrder");
        QTest::newRow("store") << "Store"
                               << "Name" << words("isles");
    }
    void unwrittenMarksAreFalse() {
        QFETCH(QString, table);
        QFETCH(QString, written);
        QFETCH(QStringList, zeroColumns);
        TestEnv env;
        // Columns left out of an INSERT take their declared default, or NULL if they have none.
        // That is how a missing DEFAULT 0 in the schema shows up in this test.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO %1 ([%2]) VALUES ('x')").arg(table, written));
        ado::Recordset rs;
        // Reads the first row of the table as the one just inserted, which holds as long as the
        // table starts out empty.
        rs.Open(QStringLiteral("SELECT * FROM %1").arg(table), env.cn(), ado::adOpenKeyset, ado::adLockReadOnly);
        QVERIFY(!rs.isEOF());
        for (const QString& column : zeroColumns) {
            // Null is ruled out before the value is compared, because a Null may also convert to
            // 0.0 and would then pass the next check. QVERIFY2 prints the column name, since one
            // data row covers several columns.
            QVERIFY2(!rs.IsNull(column), qPrintable(column));
            QCOMPARE(rs.Fields(column).toDouble(), 0.0);
        }
    }

    // Keys the database assigns: a new row's ID is never that of a deleted row,
    // since lists, coupons and spending rows hold IDs of other rows.
    void keysAreNeverReused_data() {
        // The key column is named for each row because it is not ID everywhere: SpendHistory uses
        // SpendID. "textColumn" is simply a column that the test can fill to make a row.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("textColumn");
        QTest::newRow("recipe") << "Recipie"
                                << "ID"
                                << "Title";
        QTest::newRow("product") << "Product"
                                 << "ID"
                                 << "Name";
        QTest::newRow("list row") << "ShopList"
                                  << "ID"
                                  << "ItemName";
        QTest::newRow("meal") << "Meal"
                              << "ID"
                              << "Name";
        QTest::newRow("coupon") << "Coupons"
                                << "ID"
                                << "Product";
        QTest::newRow("spending") << "SpendHistory"
                                  << "SpendID"
                                  << "ItemListName";
        QTest::newRow("comment") << "Comments"
                                 << "ID"
                                 << "Comment";
        QTest::newRow("guest") << "Guests"
                               << "ID"
                               << "GuestName";
        QTest::newRow("item category") << "ItemCategory"
                                       << "ID"
                                       << "Name";
        QTest::newRow("aisle") << "IsleMap"
                               << "ID"
                               << "Store";
        QTest::newRow("product aisle") << "AlternateIsleMap"
                                       << "ID"
                                       << "StoreName";
        QTest::newRow("conversion") << "Conversion"
                                    << "ID"
                                    << "RowDescription";
        QTest::newRow("abbreviation") << "Abbreviation"
                                      << "ID"
                                      << "Abbreviation";
    }
    // In an empty table the two inserts get keys 1 and 2. Row 2 is deleted and a third row is
    // added. A plain integer key would take the highest remaining key plus one, which is 2 again,
    // while AUTOINCREMENT remembers the highest key ever given and assigns 3. The deleted row must
    // be the one with the highest key, since removing row 1 would show no difference.
    void keysAreNeverReused() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, textColumn);
        TestEnv env;
        const QString insert = QStringLiteral("INSERT INTO %1 ([%2]) VALUES ('x')").arg(table, textColumn);
        const QString last = QStringLiteral("SELECT MAX([%1]) FROM %2").arg(key, table);
        env.cn().Execute(ado::Write::Import, insert);
        env.cn().Execute(ado::Write::Import, insert);
        const qint64 second = env.cn().Scalar(last).toLongLong();
        // A missing or Null result converts to 0, so this stops the test early when no key was
        // assigned at all, for example when the column is not the table's integer key.
        QVERIFY(second > 0);
        env.cn().Execute(ado::Write::Import, QStringLiteral("DELETE FROM %1 WHERE [%2] = ?").arg(table, key), {second});
        env.cn().Execute(ado::Write::Import, insert);
        QVERIFY(env.cn().Scalar(last).toLongLong() > second);
        {
            // Checks the declaration as well as the behaviour. The inner block closes the second
            // connection before the environment goes away.
            RawDb db(env.dbPath());
            QVERIFY(db.column(table, key).autoIncrement);
        }
    }

    // IDs and counts are at least 32-bit (64 here): a value past 32,767 and past
    // 2^31 survives.
    void numbersAreWide() {
        TestEnv env;
        // 40000 does not fit a signed 16-bit number, whose limit is 32,767.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title, TimesUsed) VALUES ('Soup', 40000)"));
        // 3,000,000,000 lies above 2^31 = 2,147,483,648, so the value is passed as a qint64 to
        // keep all of its digits on the way in. 70,000 is too large for 16 bits, signed or not.
        // The results are read with toLongLong so that the test itself cuts nothing off.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemCouponID) VALUES (?, ?)"),
                         {qint64(3000000000LL), 70000});
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT TimesUsed FROM Recipie")).toLongLong(), 40000LL);
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT ItemID FROM SpendHistory")).toLongLong(), 3000000000LL);
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT ItemCouponID FROM SpendHistory")).toLongLong(), 70000LL);
    }

    // ISO dates in the date columns compare and sort as dates, and the words that
    // stand in for "no date" fall outside every "before today" test.
    void isoDatesCompareAsDates() {
        TestEnv env;
        // The dates are plain text with the year first and zero-padded parts, so comparing them
        // letter by letter gives calendar order. They are inserted out of order on purpose, so
        // that insertion order cannot pass for date order.
        for (const char* d : {"2024-01-31", "2023-12-01", "None"})
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Messages (Title, Date) VALUES ('m', ?)"),
                             {QString::fromLatin1(d)});
        for (const char* d : {"2024-02-29", "2023-11-30", "Never"})
            env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Product, Expiration) VALUES ('c', ?)"),
                             {QString::fromLatin1(d)});
        // Only "2023-12-01" lies before "2024-01-01". "2024-01-31" is later, and "None" sorts
        // after every text that begins with a digit, because letters follow digits in ASCII, with
        // or without NOCASE.
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages WHERE [Date] < ?"),
                             {QStringLiteral("2024-01-01")})
                     .toInt(),
                 1);
        // Both real dates, "2023-11-30" and the leap day "2024-02-29", come before "2024-03-01",
        // and "Never" does not.
        QCOMPARE(env.cn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM Coupons WHERE [Expiration] < ?"),
                             {QStringLiteral("2024-03-01")})
                     .toInt(),
                 2);
        // The smallest value is a real date, since the word sorts last. MAX would return the word,
        // so a query for the latest date has to exclude such words itself.
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT MIN([Expiration]) FROM Coupons")).toString(),
                 QStringLiteral("2023-11-30"));
    }

    // ---- shipped rows
    // --------------------------------------------------------------------

    void shippedRows_data() {
        // The expected rows are written as RawDb::rows returns them, with columns joined by '|'. A
        // plain SELECT must match the whole table, so an additional shipped cookbook or category
        // fails here too.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cookbook General") << "SELECT Name, Specialty FROM CookBook" << QStringList{"General|None"};
        QTest::newRow("category General") << "SELECT Name FROM RecipieCategory" << QStringList{"General"};
        // Nothing else ships: the user's own data starts empty.
        QTest::newRow("no recipes") << "SELECT COUNT(*) FROM Recipie" << QStringList{"0"};
        QTest::newRow("no lists") << "SELECT COUNT(*) FROM ShopList" << QStringList{"0"};
        QTest::newRow("no meals") << "SELECT COUNT(*) FROM Meal" << QStringList{"0"};
        QTest::newRow("no messages") << "SELECT COUNT(*) FROM Messages" << QStringList{"0"};
        // The number is stored in the file itself, so raising the schema's version means changing
        // this row as well.
        QTest::newRow("version") << "PRAGMA user_version" << QStringList{"1"};
        QTest::newRow("sound file") << "PRAGMA integrity_check" << QStringList{"ok"};
        // Write-ahead logging is a lasting property of the file, so a fresh connection would
        // report "wal" if the build had switched it on. In "delete" mode the rollback journal is
        // removed after each transaction, and the database stays a single file that can be copied
        // on its own.
        QTest::newRow("one file, no WAL") << "PRAGMA journal_mode" << QStringList{"delete"};
    }
    void shippedRows() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        TestEnv env(false);
        RawDb db(env.dbPath());
        QCOMPARE(db.rows(sql), expected);
    }

    // The cookbook and category "General" are found however the user types them.
    void shippedRowsFoundInAnyCase() {
        TestEnv env;
        ado::Recordset rs;
        // Looks up the cookbook with a bound value in capitals, while the category below is found
        // through a lower-case literal, so both ways of writing a condition are covered.
        rs.Open(QStringLiteral("SELECT * FROM CookBook WHERE [Name] = ?"), env.cn(), ado::adOpenStatic,
                ado::adLockReadOnly, -1, {QStringLiteral("GENERAL")});
        QCOMPARE(rs.RecordCount(), 1L);
        // The specialty is the word "None" stored as text, not a Null.
        QCOMPARE(rs.Text(QStringLiteral("Specialty")), QStringLiteral("None"));
        QCOMPARE(env.cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM RecipieCategory WHERE Name = 'general'")).toInt(),
                 1);
    }

    // ---- indexes
    // -------------------------------------------------------------------------

    void indexesExist_data() {
        // Each row names a column that must come first in some index of its table. SQLite can
        // search an index by its leading column, but a column further back does not help on its
        // own. An index on IsleMap over Store and then ItemCategory would satisfy the Store row
        // only, and ItemCategory needs another that starts with it.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("leadingColumn");
        QTest::newRow("Recipie.Title") << "Recipie"
                                       << "Title";
        QTest::newRow("Recipie.CookbookName") << "Recipie"
                                              << "CookbookName";
        QTest::newRow("RecipieCategory.Name") << "RecipieCategory"
                                              << "Name";
        QTest::newRow("Course.Category") << "Course"
                                         << "Category";
        QTest::newRow("CookBook.Name") << "CookBook"
                                       << "Name";
        QTest::newRow("Product.Name") << "Product"
                                      << "Name";
        QTest::newRow("Product.Manufacturer") << "Product"
                                              << "Manufacturer";
        QTest::newRow("Product.Category") << "Product"
                                          << "Category";
        QTest::newRow("Product.LastPurchasedDate") << "Product"
                                                   << "LastPurchasedDate";
        QTest::newRow("Product.Barcode") << "Product"
                                         << "Barcode";
        QTest::newRow("ItemSize.Abbreviation") << "ItemSize"
                                               << "Abbreviation";
        QTest::newRow("Manufacturer.Name") << "Manufacturer"
                                           << "Name";
        QTest::newRow("ItemCategory.Name") << "ItemCategory"
                                           << "Name";
        QTest::newRow("Store.Name") << "Store"
                                    << "Name";
        QTest::newRow("IsleMap.Store") << "IsleMap"
                                       << "Store";
        QTest::newRow("IsleMap.ItemCategory") << "IsleMap"
                                              << "ItemCategory";
        QTest::newRow("AlternateIsleMap.StoreName") << "AlternateIsleMap"
                                                    << "StoreName";
        QTest::newRow("ShopList.Name") << "ShopList"
                                       << "Name";
        QTest::newRow("ShopList.ItemName") << "ShopList"
                                           << "ItemName";
        QTest::newRow("ShopList.IsCurrent") << "ShopList"
                                            << "IsCurrent";
        QTest::newRow("ShopList.ItemStyle") << "ShopList"
                                            << "ItemStyle";
        QTest::newRow("Meal.Name") << "Meal"
                                   << "Name";
        QTest::newRow("Meal.Dates") << "Meal"
                                    << "Dates";
        QTest::newRow("Meal.Category") << "Meal"
                                       << "Category";
        QTest::newRow("GuestServed.RecipeName") << "GuestServed"
                                                << "RecipeName";
        QTest::newRow("Guests.GuestName") << "Guests"
                                          << "GuestName";
        QTest::newRow("MealCategory.Category") << "MealCategory"
                                               << "Category";
        QTest::newRow("MealItems.MealItemListName") << "MealItems"
                                                    << "MealItemListName";
        QTest::newRow("Coupons.Manufacturer") << "Coupons"
                                              << "Manufacturer";
        QTest::newRow("Coupons.Product") << "Coupons"
                                         << "Product";
        QTest::newRow("Coupons.Expiration") << "Coupons"
                                            << "Expiration";
        QTest::newRow("Coupons.OwnerList") << "Coupons"
                                           << "OwnerList";
        QTest::newRow("Delivery.Expiration") << "Delivery"
                                             << "Expiration";
        QTest::newRow("SpendHistory.ItemID") << "SpendHistory"
                                             << "ItemID";
        QTest::newRow("SpendHistory.ItemListName") << "SpendHistory"
                                                   << "ItemListName";
        QTest::newRow("SpendHistory.ItemListDate") << "SpendHistory"
                                                   << "ItemListDate";
        QTest::newRow("History.Category") << "History"
                                          << "Category";
        QTest::newRow("IngredientMap.RecipeIngredient") << "IngredientMap"
                                                        << "RecipeIngredient";
        QTest::newRow("IngredientSubstitution.RecipeIngredient") << "IngredientSubstitution"
                                                                 << "RecipeIngredient";
        QTest::newRow("Conversion.RowDescription") << "Conversion"
                                                   << "RowDescription";
        QTest::newRow("Abbreviation.Abbreviation") << "Abbreviation"
                                                   << "Abbreviation";
        QTest::newRow("Nutrition.Item") << "Nutrition"
                                        << "Item";
        QTest::newRow("Messages.Title") << "Messages"
                                        << "Title";
        QTest::newRow("Messages.Date") << "Messages"
                                       << "Date";
    }
    // An index of the table leads with the column (sqlite_master and the index's
    // first column).
    void indexesExist() {
        QFETCH(QString, table);
        QFETCH(QString, leadingColumn);
        TestEnv env(false);
        RawDb db(env.dbPath());
        bool found = false;
        // The table name is compared exactly here, unlike in ordinary statements, because
        // sqlite_master holds it as text without NOCASE. The names in the data rows must therefore
        // be spelled as declared. Indexes that SQLite creates for a UNIQUE constraint are listed
        // as well and count.
        for (const QString& index : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                           "'index' AND tbl_name = '%1'")
                                                .arg(table))) {
            // Each row of index_info is the place in the index, the column's number in the table
            // and its name, ordered by place. For an index on Recipie's Title the first row is
            // "0|1|Title", and field 2 is the leading column.
            const QStringList first = db.rows(QStringLiteral("PRAGMA index_info(\"%1\")").arg(index));
            if (!first.isEmpty() && first.first().section(QLatin1Char('|'), 2, 2) == leadingColumn) found = true;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no index on %1(%2)").arg(table, leadingColumn)));
    }

    // The lookups that cascades and panes run by name and date are answered from
    // an index, not by reading the whole table (the planner's own report).
    void lookupsUseIndexes_data() {
        // The statements have the same form as the lookups they stand for, because the planner's
        // choice depends on the columns selected and on the operators. Changing a condition can
        // change which index applies.
        QTest::addColumn<QString>("sql");
        QTest::newRow("recipe by title") << "SELECT * FROM Recipie WHERE [Title] = ?";
        QTest::newRow("recipes of a cookbook") << "SELECT * FROM Recipie WHERE [CookbookName] = ?";
        QTest::newRow("current row of an item") << "SELECT * FROM ShopList WHERE [ItemName] = ? AND [IsCurrent] = 1";
        QTest::newRow("current list") << "SELECT * FROM Shoplist WHERE [IsCurrent] = 1";
        // Asks only for the indexed column, so SQLite can answer from the index without visiting
        // the table and reports a covering index.
        QTest::newRow("rows of a recipe") << "SELECT [ItemStyle] FROM ShopList WHERE [ItemStyle] = ?";
        QTest::newRow("meals before a day") << "SELECT * FROM Meal WHERE [Dates] < ?";
        QTest::newRow("meal by name") << "SELECT * FROM Meal WHERE [Name] = ?";
        QTest::newRow("servings of a recipe") << "SELECT * FROM GuestServed WHERE [RecipeName] = ?";
        QTest::newRow("product by name") << "SELECT * FROM Product WHERE [Name] = ?";
        QTest::newRow("inventory") << "SELECT [Name] FROM Product WHERE [LastPurchasedDate] > ?";
        QTest::newRow("history by category") << "SELECT * FROM History WHERE [Category] = ?";
        // The integer key is stored with every index entry, so selecting only ID next to the
        // indexed RowDescription can also be answered from the index alone.
        QTest::newRow("measure exists") << "SELECT [ID] FROM Conversion WHERE [RowDescription] = ?";
        QTest::newRow("nutrient item") << "SELECT * FROM Nutrition WHERE [Item] = ?";
        QTest::newRow("messages before a day") << "SELECT * FROM Messages WHERE [Date] < ?";
        QTest::newRow("message by title") << "SELECT * FROM Messages WHERE [Title] = ?";
        QTest::newRow("expired coupons") << "SELECT * FROM Coupons WHERE [Expiration] < ?";
        QTest::newRow("coupons of a list") << "SELECT * FROM Coupons WHERE [OwnerList] = ?";
        QTest::newRow("price history") << "SELECT * FROM SpendHistory WHERE [ItemID] = ?";
        QTest::newRow("pending rows") << "SELECT * FROM SpendHistory WHERE [ItemListName] = ?";
        QTest::newRow("aisle of a category") << "SELECT * FROM IsleMap WHERE [ItemCategory] = ? AND [Store] = ?";
        QTest::newRow("category exists") << "SELECT * FROM RecipieCategory WHERE Name = ?";
        QTest::newRow("cookbook exists") << "SELECT * FROM CookBook WHERE [Name] = ?";
        // SQLite can turn a LIKE into a range search only if the pattern does not begin with a
        // wildcard and the index ignores case just as LIKE does. This row thus also depends on the
        // NOCASE collation of Title, and a pattern such as '%Apple%' could not be searched this
        // way.
        QTest::newRow("titles by prefix") << "SELECT * FROM Recipie WHERE [Title] LIKE 'Apple%'";
    }
    void lookupsUseIndexes() {
        QFETCH(QString, sql);
        TestEnv env(false);
        RawDb db(env.dbPath());
        // EXPLAIN QUERY PLAN only describes the work and does not run the query, so the
        // placeholders can stay unbound and the tables may be empty. The plan can have several
        // rows, which are joined into one text to search and to print on failure.
        const QString plan = db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char('\n'));
        // An indexed lookup reads like "SEARCH Recipie USING INDEX ...", while a walk through the
        // table itself is a plain "SCAN". Both wordings are accepted because SQLite names an index
        // differently when it holds all the columns that are needed.
        QVERIFY2(plan.contains(QLatin1String("USING INDEX")) || plan.contains(QLatin1String("USING COVERING INDEX")),
                 qPrintable(plan));
    }

    // ---- creating database files
    // ---------------------------------------------------------

    // An existing file, database or not, is never overwritten or touched.
    void createFreshRefusesExistingFile_data() {
        QTest::addColumn<QByteArray>("content");
        // The length is given because the data contains a zero byte, at which a plain string
        // constructor would stop: 14 letters and spaces, 2 line-end bytes and 2 binary bytes make
        // 18. The line end and the zero would also show up any rewriting of the file as text.
        QTest::newRow("some bytes") << QByteArray("not a database\r\n\x00\x01", 18);
        // SQLite accepts a file of zero bytes as a new, empty database. The refusal must therefore
        // depend on the file existing and not on what it holds.
        QTest::newRow("empty file") << QByteArray();
    }
    void createFreshRefusesExistingFile() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Pantrova.mdb"));
        {
            // The inner block closes the file, which writes out its buffer, before the time stamp
            // is taken. Otherwise the test's own late write could change the time.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QDateTime stamp = QFileInfo(path).lastModified();
        QString error;
        // CreateFresh reports refusal by returning false and filling the error text, in which the
        // test looks only for the word "exists". Rewording that message must keep the word.
        QVERIFY(!Database::CreateFresh(path, &error));
        QVERIFY(error.contains(QLatin1String("exists")));
        QCOMPARE(readAll(path), content);
        // Equal bytes alone would not reveal a file that was rewritten with the same content, so
        // the modification time is compared too.
        QCOMPARE(QFileInfo(path).lastModified(), stamp);
        // Shows that the file is still there, which readAll cannot show for the empty case, and
        // that no journal or temporary file was left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Pantrova.mdb")});
    }

    // A database in use keeps its rows when the creator is run over it again.
    void createFreshKeepsExistingDatabase() {
        TestEnv env;
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Recipie (Title) VALUES ('Stew')"));
        // The connection is closed before the bytes are read, so the snapshot is taken from a file
        // that this test no longer has open for writing.
        env.cn().Close();
        const QByteArray before = readAll(env.dbPath());
        // The error argument may be left out. The comparison of all bytes that follows covers the
        // inserted row as well as the schema.
        QVERIFY(!Database::CreateFresh(env.dbPath()));
        QCOMPARE(readAll(env.dbPath()), before);
    }

    // The program folder's new database starts with the kitchen measures: every measure word
    // with its full name, and a square chart of factors between the full names.
    void installedDatabaseHasTheKitchenMeasures() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Pantrova.mdb"));
        QString error;
        // CreateInstalled makes the database with the measures already in it, unlike the files
        // behind TestEnv, which are checked at the end of this test.
        QVERIFY2(Database::CreateInstalled(path, &error), qPrintable(error));
        RawDb db(path);
        // Returns the first row as text, or an empty string if the query gave none or failed. An
        // empty string differs from "0", so a broken query cannot pass as a count of zero.
        const auto one = [&](const QString& sql) { return db.rows(sql).value(0); };
        // The list holds both "t" and "T", which mean different measures. Since the column ignores
        // case, a plain comparison would find two rows for either of them. COLLATE BINARY
        // overrides the column's collation for this comparison, so each spelling must exist
        // exactly once.
        for (const char* word : {"tsp", "tbsp", "cup", "pint", "quart", "gallon", "fl oz", "ml", "l", "oz", "lb", "g",
                                 "kg", "pinch", "dash", "each", "t", "T", "c", "ts", "tb"})
            QVERIFY2(one(QStringLiteral("SELECT COUNT(*) FROM Abbreviation WHERE Abbreviation = '%1' COLLATE BINARY")
                             .arg(QLatin1String(word))) == QLatin1String("1"),
                     word);
        QCOMPARE(one("SELECT Description FROM Abbreviation WHERE Abbreviation = 'T' COLLATE BINARY"),
                 QString("tablespoon"));
        QCOMPARE(one("SELECT Description FROM Abbreviation WHERE Abbreviation = 't' COLLATE BINARY"),
                 QString("teaspoon"));
        // Every word's full name is a measure of the chart.
        QCOMPARE(one("SELECT COUNT(*) FROM Abbreviation WHERE Description NOT IN "
                     "(SELECT RowDescription FROM Conversion)"),
                 QString("0"));
        // The chart has one row for each pair of measures, so 16 measures make 16 * 16 = 256 rows.
        // Adding a measure means adding its factors to and from all the others, and changing the
        // number here.
        const int measures = one("SELECT COUNT(DISTINCT RowDescription) FROM Conversion").toInt();
        QCOMPARE(measures, 16);
        QCOMPARE(one("SELECT COUNT(*) FROM Conversion").toInt(), measures * measures);
        // The diagonal of the chart: each measure converts to itself with factor 1 and has the
        // same number as a row and as a column.
        QCOMPARE(one("SELECT COUNT(*) FROM Conversion WHERE RowDescription = ColumnDescription AND "
                     "ConversionConstant = 1 AND RowIndex = ColumnIndex"),
                 QString::number(measures));
        // Looks up the number by which an amount in the first measure is multiplied to get the
        // second: 2 cups times 16 are 32 tablespoons. A pair with no row also gives 0.0, because
        // the empty text converts to zero, so the row count above is needed to tell a stored 0
        // from a gap.
        const auto factor = [&](const char* from, const char* to) {
            return one(QStringLiteral("SELECT ConversionConstant FROM Conversion WHERE RowDescription = '%1' AND "
                                      "ColumnDescription = '%2'")
                           .arg(QLatin1String(from), QLatin1String(to)))
                .toDouble();
        };
        QCOMPARE(factor("cup", "tablespoon"), 16.0);
        // The reverse direction has a row of its own with the reciprocal, 1 / 16 = 0.0625, and is
        // not worked out when it is needed.
        QCOMPARE(factor("tablespoon", "cup"), 0.0625);
        QCOMPARE(factor("tablespoon", "teaspoon"), 3.0);
        QCOMPARE(factor("gallon", "quart"), 4.0);
        QCOMPARE(factor("pound", "ounce"), 16.0);
        QCOMPARE(factor("kilogram", "gram"), 1000.0);
        // QCOMPARE allows doubles a tiny relative difference, so rounding in the last digits does
        // not matter here. Where 0.0 is expected, as below, that margin shrinks to nothing and the
        // value must be exactly zero.
        QCOMPARE(factor("cup", "milliliter"), 236.5882365);
        QCOMPARE(factor("pound", "gram"), 453.59237);
        QCOMPARE(factor("cup", "ounce"), 0.0);  // a volume is no weight
        QCOMPARE(factor("each", "cup"), 0.0);
        // The databases of the tests start without them.
        TestEnv env(false);
        RawDb fresh(env.dbPath());
        // Counts cannot be negative, so a sum of 0 means that both tables are empty.
        QCOMPARE(fresh.rows("SELECT (SELECT COUNT(*) FROM Abbreviation) + (SELECT COUNT(*) FROM Conversion)"),
                 QStringList{"0"});
    }

    // Never into an existing database: its own measures stay as they are.
    void installedDatabaseIsNeverLaidOverAnExistingOne() {
        TestEnv env;
        // The text 'tin' differs on purpose from the "tablespoon" that an installed database gives
        // for 'T', so laying the shipped measures over this file would show.
        env.cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES ('T', 'tin')"));
        env.cn().Close();
        const QByteArray before = readAll(env.dbPath());
        QString error;
        QVERIFY(!Database::CreateInstalled(env.dbPath(), &error));
        QVERIFY(error.contains(QLatin1String("exists")));
        QCOMPARE(readAll(env.dbPath()), before);
    }

    // A script that fails part-way leaves no file behind, not even a half-built
    // one.
    void failedBuildLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        QString error;
        // The first statement is valid and creates table a. The second uses the same name again
        // and fails, so the error comes after the build has begun and there is something to clean
        // up.
        QVERIFY(!Database::CreateFromSql(path, QStringLiteral("CREATE TABLE a (b TEXT); CREATE TABLE a (c TEXT);"),
                                         &error));
        QVERIFY(!error.isEmpty());
        // The folder must hold no files at all, which covers a leftover journal or a temporary
        // file under another name as well as the database itself.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // A script of nothing but white space counts as a failure too, so it does not produce an
        // empty database. The same path can be used again because the first attempt left nothing
        // there.
        QVERIFY(!Database::CreateFromSql(path, QStringLiteral("  \n"), &error));
        QVERIFY(!QFileInfo::exists(path));
    }

    // The diary's database and the handheld exchange databases build from their
    // own scripts and hold their own tables, not the main database's.
    void sideDatabases_data() {
        // "script" chooses the SQL to build from and also gives the file its name. Several rows
        // share a script because each row checks one table of it.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("DailyInfo") << "qpitems"
                                   << "DailyInfo"
                                   << words(
                                          "ID InfoDate DailyTotal BreakfastPoints LunchPoints "
                                          "DinnerPoints "
                                          "SnackPoints ActivityCredit");
        QTest::newRow("ItemData") << "qpitems"
                                  << "ItemData"
                                  << words(
                                         "ID ItemName DailyInfoID DailyMeal "
                                         "ItemCalories ItemFat ItemFiber "
                                         "ItemPVSynch");
        QTest::newRow("List") << "exchange"
                              << "List"
                              << words(
                                     "ID ListName ListItemQuantity ListItemManufacturer ListItem "
                                     "ListItemCategory ListItemPurchased ItemCost ItemPurchaseDate");
        QTest::newRow("Costing") << "exchange"
                                 << "Costing" << words("product Manufacturer Size Store ItemCost");
        // The main database has a Store table too, with the columns Name, isles and FaxNumber.
        // Finding Name alone shows that this one comes from the exchange script.
        QTest::newRow("Store") << "exchange"
                               << "Store" << words("Name");
        QTest::newRow("Sent") << "exchange"
                              << "Sent" << words("product Manufacturer Size ItemCost");
    }
    void sideDatabases() {
        QFETCH(QString, script);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(script + QStringLiteral(".mdb"));
        // Only the exact word "qpitems" selects the diary's script and any other value means the
        // exchange script, so a third script needs a branch of its own here.
        const QString sql = script == QLatin1String("qpitems") ? Database::QpItemsSql() : Database::ExchangeSql();
        QString error;
        QVERIFY2(Database::CreateFromSql(path, sql, &error), qPrintable(error));
        RawDb db(path);
        QCOMPARE(db.columns(table), expected);
        // Recipie stands for the main schema as a whole: its absence shows that the script did not
        // bring the main tables along.
        QVERIFY(!userTables(db).contains(QStringLiteral("Recipie")));
    }
};
// The .moc file included below holds the meta-object code for this class. Because the Q_OBJECT
// class is defined in a source file and not in a header, that code has to be included here, after
// the class definition.
PANTROVA_TEST(TestSchema)
#include "tst_schema.moc"
