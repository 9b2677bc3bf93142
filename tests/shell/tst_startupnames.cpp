/*
 * Runs the start-up pass over stored names on real database files and checks the rows, the boxes
 * and what a second start does. Most cases plant older rows as SQL, call
 * modStartupNames::TakeTrimmedNames in a TestEnv and compare the rows as one text; the planting
 * goes past the record layer, which is itself expected to trim what it stores. One case builds its
 * rows from a table saying what each schema column names. The cases with kills, a file-size limit
 * or two programs start this executable again as a child, which runs the pass on a given folder
 * and prints its boxes for the parent to read.
 */
#include "catalog/clsIsleMap.h"
#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsProduct.h"
#include "catalog/clsStore.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "lists/clsShopList.h"
#include "meals/clsMeal.h"
#include "meals/clsMealCategory.h"
#include "platform/base/vb.h"
#include "platform/data/adobusy.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "platform/files/filesizesignal.h"
#include "shell/modAnnouncementHandlers.h"
#include "recipes/clsCookBook.h"
#include "recipes/clsRecCategory.h"
#include "shell/modStartupNames.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/olderrows.h"
#include "tests/support/otherprogram.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <cstdio>
#include <memory>
#include <tuple>

namespace {
// Stores the name through one path of the record layer; a rename starts from "Old" (the
// product's manufacturer comes with a product "Soap").
void store(TestEnv& env, const QString& path, const QString& name) {
    // Only inserts the row called "Old"; the rename is the record layer call that follows it. The
    // plain INSERT keeps the starting row independent of the code being tested.
    const auto renamed = [&](const char* insert) { env.exec(QString::fromLatin1(insert)); };
    try {
        if (path == "recipe category, added") {
            clsRecCategory::AddName(name);
        } else if (path == "recipe category, written") {
            clsRecCategory c;
            c.setName(name);
            c.WriteNew();
        } else if (path == "recipe category, renamed") {
            renamed("INSERT INTO RecipieCategory (Name) VALUES ('Old')");
            clsRecCategory::Rename(QStringLiteral("Old"), name);
        } else if (path == "manufacturer, written") {
            clsManufacturer m;
            m.setName(name);
            m.WriteNew();
        } else if (path == "manufacturers, written together") {
            // The batch carries a second, plain name. The caller checks each name it finds in the
            // column, so a trim that damaged its neighbour would show too.
            clsManufacturer::WriteNewNames({name, QStringLiteral("Acme")});
        } else if (path == "manufacturer, renamed") {
            renamed("INSERT INTO Manufacturer (Name) VALUES ('Old')");
            clsManufacturer().RenameManufacturer(QStringLiteral("Old"), name);
        } else if (path == "store, written") {
            clsStore st;
            st.setName(name);
            st.WriteNew();
        } else if (path == "store, renamed") {
            renamed("INSERT INTO Store (Name, isles) VALUES ('Old', 1)");
            clsStore().ChangeName(QStringLiteral("Old"), name);
        } else if (path == "aisle, mapped") {
            clsIsleMap map;
            map.setStore(QStringLiteral("Corner"));
            map.setItemCategory(QStringLiteral("Dairy"));
            map.setIsle(name);
            map.setIsleOrder(1);
            map.WriteNew();
        } else if (path == "item category, written") {
            clsItemCategory().WriteNew(name);
        } else if (path == "item category, renamed") {
            renamed("INSERT INTO ItemCategory (Name) VALUES ('Old')");
            clsItemCategory().RenameCategory(QStringLiteral("Old"), name);
        } else if (path == "meal category, added") {
            clsMealCategory().AddNew(name);
        } else if (path == "meal category, renamed") {
            renamed("INSERT INTO MealCategory (Category) VALUES ('Old')");
            clsMealCategory().Rename(QStringLiteral("Old"), name);
        } else if (path == "cookbook, written") {
            clsCookBook().WriteNew(name, QStringLiteral("None"));
        } else if (path == "cookbook, renamed") {
            renamed("INSERT INTO CookBook (Name, Specialty) VALUES ('Old', 'None')");
            // The new name comes first here and the old one second, the reverse of the other
            // renames in this function. Swapping them would rename a cookbook that does not exist.
            clsCookBook().Rename(name, QStringLiteral("Old"));
        } else if (path == "list, item added") {
            clsShopList list;
            list.setName(name);
            list.setItemName(QStringLiteral("Rice"));
            list.setItemQuantity(QStringLiteral("1"));
            list.AddItem();
        } else if (path == "list, renamed") {
            renamed("INSERT INTO ShopList (Name, ItemName) VALUES ('Old', 'Rice')");
            clsShopList().RenameList(QStringLiteral("Old"), name);
        } else if (path == "product, written") {
            // The name under test is the second argument, the product's own name; the branch below
            // puts it first, as the manufacturer, with "Soap" as the product. Both go through the
            // same WriteNew, but the caller looks at a different column for each.
            clsProduct().WriteNew(QStringLiteral("Acme"), name, QStringLiteral("Dairy"), QStringLiteral("1 lb"), false,
                                  false, 0, QStringLiteral("0"));
        } else if (path == "product's manufacturer") {
            clsProduct().WriteNew(name, QStringLiteral("Soap"), QStringLiteral("Dairy"), QStringLiteral("1 lb"), false,
                                  false, 0, QStringLiteral("0"));
        } else if (path == "meal, planned") {
            PlannedMeal plan{name, QStringLiteral("None"), QDate(), {{"Dinner", QString(), QStringLiteral("Stew"), QString()}}};
            clsMeal().SaveSingleMeal({plan}, {});
        } else if (path == "meal, renamed") {
            renamed("INSERT INTO Meal (Name, Meal) VALUES ('Old', 'Dinner')");
            clsMeal().ChangeName(QStringLiteral("Old"), name);
        } else {
            // QFAIL leaves this function only, so the caller still runs its checks. The test is
            // marked as failed by then, which catches a path in the data table that has no branch
            // here.
            QFAIL(qPrintable("no such path: " + path));
        }
    } catch (const std::exception&) {
        // A refusal that reaches the caller stores nothing either.
    }
}

// One text of the rows the queries give, in turn: columns joined by ":", rows by "|".
QString rowsOf(TestEnv& env, const QStringList& queries) {
    // The rows of all the queries go into one list, so the text does not tell where one query ends
    // and the next begins. A query without rows adds nothing, not even a separator.
    QStringList rows;
    for (const QString& sql : queries) {
        ado::Recordset rs;
        rs.Open(sql, env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i) cells << vb::TextOrEmpty(rs.Fields(i));
            // Two rows ('Other', 'Rice') and ('Other', 'Beans') become "Other:Rice|Other:Beans".
            // The separators are not escaped, so a value with ":" or "|" in it would look like
            // more cells or rows; some queries use this and join their columns with ":" in the
            // SQL.
            rows << cells.join(':');
        }
    }
    return rows.join('|');
}
// Every row of every table of the database, for "nothing changed"; without the start-up's own
// rows (its marker and notice) where upkeep is false.
QString everyRow(TestEnv& env, bool upkeep = true) {
    QStringList tables;
    ado::Recordset rs;
    // Tables of SQLite's own and those whose names start with RecipieSearch are left out. The one
    // parameter switches the last condition: with upkeep true it holds for each table, with false
    // only for those not called Upkeep.
    rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND "
                           "name NOT LIKE 'RecipieSearch%' AND (? OR name <> 'Upkeep') ORDER BY name"),
            env.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {upkeep});
    // Ordering by rowid gives a fixed order, which SQL does not promise otherwise, so two texts
    // differ only when the stored rows do. The table names go in double quotes because they come
    // from the schema as they are.
    for (; !rs.isEOF(); rs.MoveNext()) tables << QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(vb::TextOrEmpty(rs.Fields(0)));
    return rowsOf(env, tables);
}

// The lines of the one box telling the names kept apart and the values a join could not keep.
QStringList toldLines(TestEnv& env) {
    // The lines come back in the order the box shows them, and the tests compare them in that
    // order. A failure notice has the same title but none of these lines, so an empty result alone
    // does not prove that no box was shown; takenAsTold counts the boxes as well.
    QStringList lines;
    for (const MessageBoxRecord& box : env.boxes()) {
        if (box.title != QLatin1String("Trimmed Names")) continue;
        // A told line starts with a blank, a bullet and a blank, three characters, which mid(3)
        // takes off again: " • Store ..." becomes "Store ...". The heading and any closing text
        // lack the bullet and are skipped.
        for (const QString& line : box.text.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral(" \u2022 "))) lines << line.mid(3);
    }
    return lines;
}

// ---- What the schema says each column naming something holds (data/schema.sql, and the list
// of name columns data/namecolumns.txt), written here apart from the pass's own table of kinds.
struct SchemaNaming {
    // Own is a column holding the name of the thing itself, Names one that refers to a thing by
    // its name, Lists one holding several such names in a single text. Free is text that names
    // nothing with a row of its own: it is planted so that the row is filled, but its spelling is
    // not checked.
    enum Form { Own, Names, Lists, Free };
    QString column;  // table.column
    Form form;
    QString thing = {};      // Names, Lists: the table.column holding the things named
    QString separator = {};  // Lists: what stands between the names
    bool oneRow = false;     // Own: one row a thing (not the rows of a list or a plan)
};
// The list is built once and stays for the whole run. everyNameOfTheSchemaAsKept keeps pointers to
// its entries, so it has to be handed out by reference and left unchanged.
const QList<SchemaNaming>& schemaNamings() {
    using N = SchemaNaming;
    // A separator is written as the column stores it: a bare comma for Recipie.Style, a comma and
    // a blank for ShopList.ItemSource. A name column added to the schema needs an entry here, or
    // everyNameOfTheSchemaAsKept fails and names the column.
    static const QList<N> namings{
        {"Recipie.Title", N::Own, {}, {}, true},
        {"Recipie.Style", N::Lists, "RecipieCategory.Name", ","},
        {"Recipie.CookbookName", N::Names, "CookBook.Name"},
        {"RecipieCategory.Name", N::Own, {}, {}, true},
        {"Course.Category", N::Names, "RecipieCategory.Name"},
        {"CookBook.Name", N::Own, {}, {}, true},
        // a product is known by its maker, name and size together
        {"Product.Name", N::Free},
        {"Product.Manufacturer", N::Names, "Manufacturer.Name"},
        {"Product.Category", N::Names, "ItemCategory.Name"},
        {"Product.Size", N::Names, "ItemSize.Name"},
        {"ItemSize.Name", N::Own, {}, {}, true},
        {"Manufacturer.Name", N::Own, {}, {}, true},
        {"ItemCategory.Name", N::Own, {}, {}, true},
        {"Store.Name", N::Own, {}, {}, true},
        {"IsleMap.Store", N::Names, "Store.Name"},
        {"IsleMap.ItemCategory", N::Names, "ItemCategory.Name"},
        // an aisle is known by its name in the aisle map alone
        {"IsleMap.Isle", N::Own},
        {"AlternateIsleMap.StoreName", N::Names, "Store.Name"},
        {"AlternateIsleMap.ItemName", N::Free},
        {"AlternateIsleMap.ItemManufacturer", N::Names, "Manufacturer.Name"},
        {"AlternateIsleMap.StoreIsle", N::Names, "IsleMap.Isle"},
        {"ShopList.Name", N::Own},
        {"ShopList.Recurring", N::Own},
        {"ShopList.Store", N::Names, "Store.Name"},
        {"ShopList.ItemName", N::Free},
        {"ShopList.ItemManufacturer", N::Names, "Manufacturer.Name"},
        {"ShopList.ItemSize", N::Names, "ItemSize.Name"},
        {"ShopList.ItemStyle", N::Names, "ItemCategory.Name"},
        {"ShopList.ShopIsle", N::Names, "IsleMap.Isle"},
        {"ShopList.ItemSource", N::Lists, "Recipie.Title", ", "},
        {"Meal.Name", N::Own},
        {"Meal.Category", N::Names, "MealCategory.Category"},
        {"Meal.Appetizer", N::Names, "Recipie.Title"},
        {"Meal.MainCourse", N::Names, "Recipie.Title"},
        {"Meal.SideDishOne", N::Names, "Recipie.Title"},
        {"Meal.SideDishTwo", N::Names, "Recipie.Title"},
        {"Meal.SideDishThree", N::Names, "Recipie.Title"},
        {"Meal.SideDishfour", N::Names, "Recipie.Title"},
        {"Meal.Desert", N::Names, "Recipie.Title"},
        {"MealCategory.Category", N::Own, {}, {}, true},
        {"GuestServed.GuestName", N::Names, "Guests.GuestName"},
        {"GuestServed.RecipeName", N::Names, "Recipie.Title"},
        {"Guests.GuestName", N::Own, {}, {}, true},
        {"MealItems.MealItemListName", N::Own},
        // a food of the nutrient table, as it ships
        {"MealItems.MealItemName", N::Free},
        {"Coupons.Manufacturer", N::Names, "Manufacturer.Name"},
        {"Coupons.Product", N::Free},
        {"Coupons.Size", N::Names, "ItemSize.Name"},
        {"Coupons.Category", N::Names, "ItemCategory.Name"},
        {"Coupons.OwnerList", N::Names, "ShopList.Name"},
        {"Coupons.Store", N::Names, "Store.Name"},
        {"SpendHistory.ItemStore", N::Names, "Store.Name"},
        {"SpendHistory.ItemListName", N::Names, "ShopList.Name"},
        {"History.Category", N::Names, "RecipieCategory.Name"},
        // ingredients and measures as recipes write them: no table of their own
        {"IngredientMap.RecipeIngredient", N::Free},
        {"IngredientMap.NutritionItemName", N::Free},
        {"IngredientSubstitution.RecipeIngredient", N::Free},
        {"IngredientSubstitution.SubstituteIngredient", N::Free},
        {"Conversion.RowDescription", N::Free},
        {"Conversion.ColumnDescription", N::Free},
    };
    return namings;
}
// Splits "Recipie.Title" at its dot: this part gives "Recipie", the function below gives "Title".
QString tablePart(const QString& c) { return c.section(QLatin1Char('.'), 0, 0); }
QString columnPart(const QString& c) { return c.section(QLatin1Char('.'), 1, 1); }
// The spellings things are planted in, row by row: rows 0-3 one thing as kept, with a blank at
// an end, in another letter case, and both; rows 4-5 another as kept and in another letter case
// alone (no padded twin whose rename might carry the rest along); row 6, in a table that only
// names things, that one in a spelling no row of its own holds.
constexpr int PlantedRows = 7;
// Rows 0 to 3 belong to the thing kept in row 0, rows 4 to 6 to the one kept in row 4.
int keptRowOf(int row) { return row < 4 ? 0 : 4; }
QString plantedSpelling(const QString& thing, int row) {
    // For "Store.Name" the stem is "Grandma's Store"; for a column not called Name its own name is
    // added, as in "Grandma's ShopList Recurring". Two names held by one table therefore never
    // share a spelling. The apostrophe makes each planted name pass through the quoting of
    // sqlText.
    const QString stem = QStringLiteral("Grandma's ") + tablePart(thing) +
                         (columnPart(thing) == QLatin1String("Name") ? QString() : QLatin1Char(' ') + columnPart(thing));
    const QString other = stem + QStringLiteral(" Box");
    // For "Store.Name" rows 0 to 3 are "Grandma's Store", the same with a blank behind it,
    // "GRANDMA'S STORE" and "grandma's store " with its blank. Rows 4 to 6 are "Grandma's Store
    // Box", its upper case and its lower case. There have to be as many entries as PlantedRows
    // says, since at() accepts no index past the end.
    const QStringList spellings{stem, stem + QLatin1Char(' '), stem.toUpper(), stem.toLower() + QLatin1Char(' '),
                                other, other.toUpper(), other.toLower()};
    return spellings.at(row);
}
// A list naming every spelling of the thing of the row's group.
QString plantedList(const QString& thing, const QString& separator, int row) {
    QStringList names;
    // Row 1 gives the spellings of rows 0 to 3 joined, row 5 those of rows 4 to 6, so each row of
    // a group holds the same list. After the pass the entries should all be spelled as the kept
    // row's name. The second group includes the spelling of row 6, which no row of the thing's own
    // table holds.
    for (int r = keptRowOf(row); r < (row < 4 ? 4 : PlantedRows); ++r) names << plantedSpelling(thing, r);
    return names.join(separator);
}
// Doubles the apostrophes inside and puts one at each end: Grandma's becomes 'Grandma''s'. The
// text is copied first because replace changes the string it is called on.
QString sqlText(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
// A value of a thing's own (not a name): the kept row's, and each twin's its own.
QString ownValue(const QString& column, const QString& type, int i) {
    // The specialties are words from a short set, not made-up text. The kept rows 0 and 4 have
    // "None" and each of their twins has another word, so a specialty carried over from a twin can
    // be seen.
    if (column == QLatin1String("CookBook.Specialty"))
        return sqlText(QStringList{"None", "Baking", "Holidays", "Brunch", "None", "Baking", "Baking"}.at(i));
    // The kept row and its twins have to differ in each value, otherwise a join that took the
    // wrong one would go unnoticed. A column that is not text gets 7 in a kept row and 10 plus the
    // row number in a twin, so 11, 12, 13 and 15; a text column gets, for example, "Kept
    // GuestEmail" and "Twin 2 GuestEmail".
    const bool kept = i == keptRowOf(i);
    if (!type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive)) return QString::number(kept ? 7 : 10 + i);
    return sqlText(kept ? QStringLiteral("Kept ") + columnPart(column) : QStringLiteral("Twin %1 ").arg(i) + columnPart(column));
}
struct TableColumn {
    // The type is the declared one, which ownValue searches for "TEXT" to choose between a number
    // and a text. A key column is not planted, so the database numbers the row itself.
    QString name, type;
    bool key = false;
};
QList<TableColumn> columnsOf(TestEnv& env, const QString& table) {
    QList<TableColumn> columns;
    ado::ForEachRow(env.cn(), QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table}, [&](const QVariantList& r) {
        columns.append({r[0].toString(), r[1].toString(), r[2].toInt() > 0});
        return true;
    });
    return columns;
}

// Takes the names of a database an earlier build left (the row's setup) and checks the rows, the
// one box's lines, and that a second start changes nothing and tells nothing.
void takenAsTold() {
    // QFETCH reads the current data row of whichever test called this, so that test's data
    // function has to add the columns setup, query, expected and told with exactly these types.
    QFETCH(QStringList, setup);
    QFETCH(QStringList, query);
    QFETCH(QString, expected);
    QFETCH(QStringList, told);
    TestEnv env;
    // The older rows go in after TestEnv has made the database and before the pass runs. Each
    // setup entry is run by a call of its own, in the order given.
    for (const QString& sql : setup) execOlder(env.dbPath(), sql);
    modStartupNames::TakeTrimmedNames();
    QCOMPARE(rowsOf(env, query), expected);
    QCOMPARE(toldLines(env), told);
    // A name that is only trimmed is not worth a box: with no line expected, none may be shown at
    // all. With lines expected there has to be exactly one box, however many names it tells.
    QCOMPARE(int(env.boxes().size()), told.isEmpty() ? 0 : 1);
    // A second start: nothing left to do, nothing told.
    const QString before = everyRow(env);
    // The result lists what the pass did, so it has to be empty now. The row text taken just
    // before includes the Upkeep table, so a second start may not change the pass's own marker
    // either.
    QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
    QCOMPARE(everyRow(env), before);
    QCOMPARE(int(env.boxes().size()), told.isEmpty() ? 0 : 1);
}
// A database an earlier build left, with work for every step of the pass: names joined, told
// apart and trimmed, with rows naming them; padded, or in another letter case.
const QStringList& passFixture() {
    // Other tests rely on what is in here. killedAtEveryStep needs at least ten steps and one box
    // from it, failedPassIsOneBox looks for the line about the store "Corner" with a blank behind
    // it, and paddedLeft counts in four of the tables padded here. The last row files one recipe
    // under two categories that are both joined away, so its list changes in two entries.
    static const QStringList rows{
        "INSERT INTO RecipieCategory (Name) VALUES ('Breakfast'), ('breakfast ')",
        "INSERT INTO History (Category, TimesUsed) VALUES ('Breakfast', 3), ('breakfast ', 2)",
        "INSERT INTO Recipie (Title, Servings, Style) VALUES (' Pancakes ', '4', 'breakfast '), ('Pancakes', '2', "
        "'Breakfast'), ('Stew ', '1', '')",
        "INSERT INTO Meal (Name, Meal, MainCourse, Desert) VALUES ('Sunday ', 'Dinner', ' Pancakes ', 'Stew '), "
        "('Sunday', 'Lunch', 'Pancakes', '')",
        "INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', ' Pancakes ')",
        "INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('Corner ', 5), ('corner', 4)",
        "INSERT INTO ItemCategory (Name) VALUES ('Frozen'), ('Frozen ')",
        "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Corner ', 'Frozen ', '2', 2), "
        "('Corner', 'Frozen', '7', 7)",
        "INSERT INTO ShopList (Name, Store, ItemName, IsCurrent) VALUES ('Weekly', 'Corner', 'Rice', 1), "
        "('Weekly ', 'Corner ', 'Beans', 0)",
        "INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme ', '01'), ('Acme', '02'), ('acme', '03')",
        "INSERT INTO Coupons (Manufacturer, Product, OwnerList, Store) VALUES ('Acme ', 'Soap', 'Weekly ', 'Corner'), "
        "('acme', 'Tea', 'Weekly', 'corner')",
        "INSERT INTO CookBook (Name, Specialty) VALUES ('Soups', 'None'), ('soups ', 'Baking')",
        "INSERT INTO MealCategory (Category) VALUES ('Party'), ('Party ')",
        "INSERT INTO Guests (GuestName, GuestEmail, GuestComment) VALUES ('Ann', 'ann@example.org', ''), (' Ann ', '', 'Tall')",
        "INSERT INTO GuestServed (GuestName, RecipeName) VALUES (' Ann ', 'Stew ')",
        "INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('PIES')",
        "INSERT INTO Recipie (Title, Servings, Style) VALUES ('Pot Pie', '3', 'pies, breakfast ')"};
    return rows;
}
void olderRows(TestEnv& env, const QStringList& rows) {
    // One call for each entry matters for VACUUM, which SQLite refuses inside a transaction.
    // Triggers and updates are planted through here too, not only rows.
    for (const QString& sql : rows) execOlder(env.dbPath(), sql);
}

// The boxes the responder was shown, as "title: text".
QStringList shownBoxes(TestEnv& env) {
    // Takes boxes of any title, so an unexpected one shows up in a comparison. The form is the
    // same as that of NamePassStart::boxes, which lets a box of this process be compared with one
    // shown by a child.
    QStringList shown;
    for (const MessageBoxRecord& box : env.boxes()) shown << box.title + QStringLiteral(": ") + box.text;
    return shown;
}

// Names still stored with blanks at their ends in the columns the fixtures pad.
int paddedLeft(TestEnv& env) {
    // Adds up four counts, so 0 means that none of these columns holds a padded name. SQLite's
    // trim with one argument takes off blanks only, not tabs or non-breaking spaces, which is
    // enough for the blanks passFixture uses.
    int left = 0;
    for (const char* sql : {"SELECT count(*) FROM Recipie WHERE Title <> trim(Title)", "SELECT count(*) FROM Store WHERE Name <> trim(Name)",
                            "SELECT count(*) FROM Meal WHERE Name <> trim(Name)", "SELECT count(*) FROM ShopList WHERE Name <> trim(Name)"})
        left += env.cn().Scalar(QString::fromLatin1(sql)).toInt();
    return left;
}

// Another start of the program on a folder's database, as far as its start-up pass over the
// names: its own process, with the data layer's connection and the shared settings. Writes each
// box it shows ("box", title, text with line breaks as "\n") and how many steps the pass told.
// killAt: the step at which it is killed (SIGKILL), 0 for the moment the "Trimmed Names" notice
// is up, -1 never; holdMs: how long each box stays up.
int namePassRole(const QStringList& args) {
    // As every program of the suite starts.
    FileSizeSignal::Ignore();
    // The order folder, killAt, holdMs is the one in which the NamePassStart constructor passes
    // them after "-child" and the role's name. A change to one side needs the same change on the
    // other.
    const QString folder = args.value(0);
    const int killAt = args.value(1).toInt();
    const int holdMs = args.value(2).toInt();
    // The folder and the settings are redirected before anything opens the database or reads a
    // setting, so the child works on the parent's test folder and not on the settings of the
    // person running the tests.
    SetProgramFolderOverride(folder);
    SettingsStore::setTestFolder(folder + QStringLiteral("/settings"));
    modAnnouncementHandlers::RegisterAll();
    // TakeTrimmedNames is given no connection, so the one shared by the program has to be open on
    // the folder's file before it is called.
    ado::Connection& cn = modConnection::cnDatabase();
    cn.ConnectionString = ado::JetConnectionString(folder + QStringLiteral("/Pantrova.mdb"));
    cn.Open();
    MessageBoxService::setResponder([&](const MessageBoxRecord& box) {
        // The parent reads the output line by line and splits it at tabs. The line breaks of a box
        // are therefore written as a backslash and an "n", which NamePassStart::finish turns back.
        QString text = box.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        std::printf("box\t%s\t%s\n", box.title.toUtf8().constData(), text.toUtf8().constData());
        // Standard output is buffered in blocks when it goes to a pipe, and SIGKILL leaves no
        // chance to write the rest. Without the flush here, the box shown just before a kill would
        // never reach the parent.
        std::fflush(stdout);
        // Comes after the box has been printed and before it is answered: the child dies with the
        // notice still open, so the pass never learns that the user has seen it.
        if (killAt == 0 && box.title == QLatin1String("Trimmed Names")) ::raise(SIGKILL);
        QThread::msleep(ulong(holdMs));
        return int(vbOK);
    });
    int step = 0;
    {
        // The inner block ends the background work as soon as the pass returns, before the steps
        // are printed and the connection is closed.
        ado::BackgroundWork upkeep(cn, ado::UpkeepWaitMs());
        modStartupNames::TakeTrimmedNames([&](const QString&, int, int) {
            // The count starts at 1, so with killAt 0 or -1 this never matches. With killAt 3 the
            // child dies inside the third report, while the pass is still waiting for the callback
            // to return.
            if (++step == killAt) ::raise(SIGKILL);
        });
    }
    // Reached only when the pass has returned. A child that was killed prints no such line, and
    // the parent's count stays at -1.
    std::printf("steps\t%d\n", step);
    cn.Close();
    return 0;
}
// The first argument is the name by which the child is asked for; NamePassStart has the same word
// after "-child".
PANTROVA_TEST_CHILD(namePass, namePassRole)

// Enough titles told apart that the notice alone needs pages the file does not have.
QStringList manyTitlesToldApart() {
    // Plants 150 titles with a blank at each end and the same 150 without, so each pair has to be
    // told apart. VACUUM then removes the free pages: with none left to fill, what the pass writes
    // has to make the file longer, which the size limits of the tests forbid.
    return {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
            "INSERT INTO Recipie (Title, Servings) SELECT ' Dish ' || i || ' ', '1' FROM n UNION ALL "
            "SELECT 'Dish ' || i, '2' FROM n",
            "VACUUM"};
}

// One such start, begun.
struct NamePassStart {
    // A QProcess cannot be copied, so an object of this type is built where it is used, as the
    // tests do with their local variables. The members below it keep their starting values until
    // finish has run.
    QProcess process;
    // fileSizeLimit: the largest file the program may write (as prlimit --fsize sets it), 0 none.
    NamePassStart(const QString& folder, int killAt, int holdMs = 0, qint64 fileSizeLimit = 0) {
        // Warnings go to standard error. Kept apart, they cannot land in the middle of the lines
        // finish takes to pieces.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        if (fileSizeLimit > 0)
            process.setChildProcessModifier([fileSizeLimit] {
                // Runs in the child after the fork and before the new program is loaded, so the
                // test process keeps its own limits. The same number is given as the soft and the
                // hard limit, so the child cannot raise it again unless it is privileged.
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        // Starts the same test executable, which finds the role by its name and receives the
        // numbers as text.
        process.start(QCoreApplication::applicationFilePath(),
                      {"-child", "namePass", folder, QString::number(killAt), QString::number(holdMs)});
    }
    // Waits for it to end: whether it was killed, and the boxes it showed ("title: text").
    bool killed = false;
    int steps = -1;  // the steps the pass told, printed once it returned
    QStringList boxes;
    bool finish() {
        // False means the child did not end within two minutes, and then killed, steps and boxes
        // say nothing. The tests check this result before they look at them.
        if (!process.waitForFinished(120000)) return false;
        // QProcess reports a process ended by a signal as a crash. This is how a SIGKILL is told
        // from a normal end, whatever the exit code.
        killed = process.exitStatus() == QProcess::CrashExit;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            // The number of parts is checked before a part is read, so empty lines and other
            // output are passed over. A box line has to have exactly three parts, so a title or
            // text with a tab in it would not be taken.
            if (parts.size() == 2 && parts[0] == "steps") steps = parts[1].toInt();
            if (parts.size() == 3 && parts[0] == "box")
                boxes << QString::fromUtf8(parts[1]) + QStringLiteral(": ") + QString::fromUtf8(parts[2]).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        }
        return true;
    }
};
}  // namespace

// Each data row works in a TestEnv of its own, with a new database. The pass itself uses the
// connection and the settings shared by the process, so two environments should not be alive in
// one test at the same time; where two programs are needed, child processes take their place.
class TestStartupNames : public QObject {
    Q_OBJECT
private slots:
    // A database written before names were trimmed: each name with end blanks takes its trimmed
    // name once, joined where the kind joins, told apart where it does not; nothing filed under
    // it is lost, and a second start has nothing left to do.
    void olderDatabase_data() {
        // These rows check where the stored rows end up, not the lines of the box, so there is no
        // column for told lines. The tables further down, run through takenAsTold, have one.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        // Two lists that become one keep both of their rows. Only the padded list was current, yet
        // both rows are expected with IsCurrent 1: the list as a whole is current or not, and the
        // flag may not be split between its rows.
        QTest::newRow("list joins")
            << QStringList{"INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Other', 'Rice', 0), "
                           "('Other ', 'Beans', 1)",
                           "INSERT INTO Coupons (Product, OwnerList) VALUES ('Beans', 'Other ')"}
            << QStringList{"SELECT Name, ItemName, IsCurrent FROM ShopList ORDER BY ID", "SELECT OwnerList, Product, '' FROM Coupons"}
            << "Other:Rice:1|Other:Beans:1|Other:Beans:";
        // The tab is a real one in the stored text. With no other list of that name there is
        // nothing to join, so the name is only trimmed.
        QTest::newRow("list with a tab, alone")
            << QStringList{"INSERT INTO ShopList (Name, ItemName) VALUES ('Fortnight\t', 'Rice')"}
            << QStringList{"SELECT Name, ItemName FROM ShopList"}
            << "Fortnight:Rice";
        // The spelling without end blanks is the one kept: "OTHER " takes the letters of "Other",
        // not its own trimmed form "OTHER".
        QTest::newRow("list in another letter case joins under the stored spelling")
            << QStringList{"INSERT INTO ShopList (Name, ItemName) VALUES ('Other', 'Rice'), ('OTHER ', 'Beans')"}
            << QStringList{"SELECT Name, ItemName FROM ShopList ORDER BY ID"}
            << "Other:Rice|Other:Beans";
        // The cookbook "General" is not part of the setup but is there in the database, so the
        // query leaves it out. The recipe shows that what was filed under the padded name moves
        // with it.
        QTest::newRow("cookbook joins")
            << QStringList{"INSERT INTO CookBook (Name, Specialty) VALUES ('Soups', 'None'), ('Soups ', 'None')",
                           "INSERT INTO Recipie (Title, CookbookName) VALUES ('Stew', 'Soups ')"}
            << QStringList{"SELECT Name FROM CookBook WHERE Name <> 'General'", "SELECT CookbookName FROM Recipie"}
            << "Soups|Soups";
        // Two stores may really be two shops, here with 3 and 5 aisles, so the padded one gets a
        // number and keeps its row. Its aisle entry has to follow to "Corner (2)"; trimmed by
        // itself it would land on the other store.
        QTest::newRow("store told apart")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('Corner ', 5)",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle) VALUES ('Corner ', 'Dairy', '2')"}
            << QStringList{"SELECT Name, isles FROM Store ORDER BY Name", "SELECT Store, Isle FROM IsleMap"}
            << "Corner:3|Corner (2):5|Corner (2):2";
        // The space is put in by its code, since in the source it would look like an ordinary
        // blank. SQLite's own trim would leave it, so this row fails if the pass relies on that
        // function.
        QTest::newRow("store with a non-breaking space, alone")
            << QStringList{QString("INSERT INTO Store (Name, isles) VALUES ('Corner%1', 3)").arg(QChar(0x00A0))}
            << QStringList{"SELECT Name, isles FROM Store"}
            << "Corner:3";
        // Item categories are joined and not told apart: one row is left, and the product filed
        // under the padded spelling names it.
        QTest::newRow("item category joins")
            << QStringList{"INSERT INTO ItemCategory (Name) VALUES ('Other'), ('Other ')",
                           "INSERT INTO Product (Name, Manufacturer, Category) VALUES ('Soap', 'Acme', 'Other ')"}
            << QStringList{"SELECT Name FROM ItemCategory", "SELECT Category FROM Product"}
            << "Other|Other";
        // The row kept is the one with the plain spelling, so its UPC number 12345 has to be there
        // after the join. The product and the coupon that named the other spelling follow.
        QTest::newRow("manufacturer joins")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '12345'), ('Acme ', '')",
                           "INSERT INTO Product (Name, Manufacturer) VALUES ('Soap', 'Acme ')",
                           "INSERT INTO Coupons (Manufacturer, Product) VALUES ('Acme ', 'Soap')"}
            << QStringList{"SELECT Name, UPC_Number FROM Manufacturer", "SELECT Manufacturer, Name FROM Product", "SELECT Manufacturer, Product FROM Coupons"}
            << "Acme:12345|Acme:Soap|Acme:Soap";
        // Every row that names the old spelling follows the join, those the user's rename keeps
        // under the old name too (the aisle map, the coupons, the list rows).
        QTest::newRow("item category joins, every row naming it follows")
            << QStringList{"INSERT INTO ItemCategory (Name) VALUES ('Frozen'), ('Frozen ')",
                           "INSERT INTO Product (Name, Manufacturer, Category) VALUES ('Peas', 'Acme', 'Frozen '), "
                           "('Corn', 'Acme', 'Frozen')",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Corner', 'Frozen ', '7', 7), "
                           "('Corner', 'Frozen', '7', 7), ('Market', 'Frozen ', '2', 2)",
                           "INSERT INTO Coupons (Manufacturer, Product, Category) VALUES ('Acme', 'Peas', 'Frozen ')",
                           "INSERT INTO ShopList (Name, ItemName, ItemStyle) VALUES ('Weekly', 'Peas', 'Frozen ')"}
            << QStringList{"SELECT Name FROM ItemCategory", "SELECT Name, Category FROM Product ORDER BY ID",
                           "SELECT Store, ItemCategory, Isle FROM IsleMap ORDER BY ID",
                           "SELECT Product, Category FROM Coupons", "SELECT ItemName, ItemStyle FROM ShopList"}
            << "Frozen|Peas:Frozen|Corn:Frozen|Corner:Frozen:7|Market:Frozen:2|Peas:Frozen|Peas:Frozen";
        // An aisle has no table of its own. Its name lives in the aisle map, and the list rows and
        // the single products refer to it there, so three tables have to end with the same
        // spelling.
        QTest::newRow("aisle joins, the list rows and single products in it follow")
            << QStringList{"INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Corner', 'Milk', 'Dairy ', 3), "
                           "('Corner', 'Cheese', 'Dairy', 3)",
                           "INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle, StoreIsleOrder) "
                           "VALUES ('Corner', 'Feta', 'Acme', 'Dairy ', 3)",
                           "INSERT INTO ShopList (Name, Store, ItemName, ShopIsle) VALUES ('Weekly', 'Corner', 'Milk', 'Dairy ')"}
            << QStringList{"SELECT ItemCategory, Isle FROM IsleMap ORDER BY ID", "SELECT ItemName, StoreIsle FROM AlternateIsleMap",
                           "SELECT ItemName, ShopIsle FROM ShopList"}
            << "Milk:Dairy|Cheese:Dairy|Feta:Dairy|Milk:Dairy";
        // All three tables that name the padded store are expected to say "Corner (2)". An entry
        // left behind as "Corner " would later be taken for the other store.
        QTest::newRow("store told apart, its history and single products follow")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('Corner ', 5)",
                           "INSERT INTO AlternateIsleMap (StoreName, ItemName, StoreIsle) VALUES ('Corner ', 'Feta', '2')",
                           "INSERT INTO SpendHistory (ItemID, ItemListDate, ItemStore) VALUES (1, '2026-01-02', 'Corner ')"}
            << QStringList{"SELECT Name FROM Store ORDER BY Name", "SELECT StoreName FROM AlternateIsleMap",
                           "SELECT ItemStore FROM SpendHistory"}
            << "Corner|Corner (2)|Corner (2)|Corner (2)";
        // Trimming would leave no name at all, so the row stays exactly as it is. The brackets in
        // the query make the three blanks visible in the comparison.
        QTest::newRow("manufacturer of blanks alone stays")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('   ', '')"}
            << QStringList{"SELECT '[' || Name || ']' FROM Manufacturer"}
            << "[   ]";
        QTest::newRow("meal category joins")
            << QStringList{"INSERT INTO MealCategory (Category) VALUES ('Party'), ('Party ')",
                           "INSERT INTO Meal (Name, Meal, Category) VALUES ('Sunday', 'Dinner', 'Party ')"}
            << QStringList{"SELECT Category FROM MealCategory", "SELECT Category FROM Meal"}
            << "Party|Party";
        // A plan is several rows under one name. Both rows of "Sunday " get the same new name,
        // "Sunday (2)"; numbering them row by row would break one plan into two.
        QTest::newRow("meal told apart")
            << QStringList{"INSERT INTO Meal (Name, Meal) VALUES ('Sunday', 'Dinner'), ('Sunday ', 'Lunch'), "
                           "('Sunday ', 'Dinner')"}
            << QStringList{"SELECT Name, Meal FROM Meal ORDER BY ID"}
            << "Sunday:Dinner|Sunday (2):Lunch|Sunday (2):Dinner";
        // A category has one course, so one of two must give way. The row of the plain spelling
        // wins with "Desert", and the "Appetizer" of the padded one is dropped.
        QTest::newRow("recipe category joins, its course kept")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Pies'), ('Pies ')",
                           "INSERT INTO Course (Category, Course) VALUES ('Pies', 'Desert'), ('Pies ', 'Appetizer')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Category || ':' || Course FROM Course WHERE Category <> 'General'"}
            << "Pies|Pies:Desert";
        // With no twin the category is only renamed, and its course has to come along under the
        // new name. The tab here is in front, not behind.
        QTest::newRow("recipe category alone")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('\tPies')",
                           "INSERT INTO Course (Category, Course) VALUES ('\tPies', 'Desert')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Category || ':' || Course FROM Course WHERE Category <> 'General'"}
            << "Pies|Pies:Desert";
        // The recipes hold their categories as a list in one text, and whole entries are compared.
        // "Lunch, breakfast " becomes "Lunch,Breakfast", "Breakfast,breakfast " shrinks to a
        // single entry, and "Breakfasts" stays because it only begins like the name.
        QTest::newRow("recipe category joins, the recipes filed under it follow")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Breakfast'), ('breakfast ')",
                           "INSERT INTO Recipie (Title, Style) VALUES ('Eggs', 'breakfast '), ('Toast', 'Lunch, breakfast '), "
                           "('Oats', 'Breakfast,breakfast '), ('Soup', 'Lunch'), ('Waffles', 'Breakfasts')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Title || '=' || Style FROM Recipie ORDER BY ID"}
            << "Breakfast|Eggs=Breakfast|Toast=Lunch,Breakfast|Oats=Breakfast|Soup=Lunch|Waffles=Breakfasts";
    }
    void olderDatabase() {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, query);
        QFETCH(QString, expected);
        TestEnv env;
        for (const QString& sql : setup) execOlder(env.dbPath(), sql);
        // The first call does the work and the second has to find nothing. The rows are compared
        // with the same expected text after both, so a second start that numbered or joined
        // something again would show.
        modStartupNames::TakeTrimmedNames();
        QCOMPARE(rowsOf(env, query), expected);
        // Told at most once, and only of names kept apart.
        QVERIFY(env.boxes().size() <= 1);
        for (const MessageBoxRecord& box : env.boxes()) QCOMPARE(box.title, QStringLiteral("Trimmed Names"));
        // The count may be 0 or 1, depending on whether the case has something to tell. It is kept
        // so that the second start can be checked to add none.
        const int boxes = int(env.boxes().size());
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(rowsOf(env, query), expected);
        QCOMPARE(int(env.boxes().size()), boxes);
    }

    // The cases of a database an earlier build left: every padded name has one answer decided
    // before any row is written (a join, or a name of its own told once), and every row naming
    // the old spelling ends with the name of its thing, whatever other names the row holds. A
    // join keeps what both rows held, or tells what it could not keep. A second start changes
    // nothing and tells nothing.
    void oneNameOneThing_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("told");
        // The padded recipe becomes "Pancakes (2)". In the one meal row two courses follow it
        // while the third, already "Pancakes", stays with the other recipe, so a column cannot
        // simply be trimmed. The guest "Ann " has no twin: her name is trimmed and no line tells
        // it.
        QTest::newRow("two recipes called Pancakes, a category of one joined")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Dinner'), ('Dinner ')",
                           "INSERT INTO Recipie (Title, CookbookName, Servings, Style) VALUES "
                           "(' Pancakes ', 'Brunch', '4', 'Dinner '), ('Pancakes', 'General', '2', 'Dinner')",
                           "INSERT INTO Meal (Name, Meal, MainCourse, SideDishOne, Desert) VALUES "
                           "('Sunday', 'Dinner', ' Pancakes ', ' Pancakes ', 'Pancakes')",
                           "INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann ', ' Pancakes '), ('Bob', 'Pancakes')"}
            << QStringList{"SELECT Title, CookbookName, Servings, Style FROM Recipie ORDER BY ID",
                           "SELECT MainCourse, SideDishOne, Desert FROM Meal", "SELECT GuestName, RecipeName FROM GuestServed"}
            << "Pancakes (2):Brunch:4:Dinner|Pancakes:General:2:Dinner|Pancakes (2):Pancakes (2):Pancakes|"
               "Ann:Pancakes (2)|Bob:Pancakes"
            << QStringList{"Recipe \"Pancakes\" preceded by a blank and followed by a blank is now \"Pancakes (2)\"",
                           "Recipe category \"Dinner\" followed by a blank is now one with \"Dinner\""};
        // No other recipe has this title, so it takes the trimmed name directly. The list of lines
        // is empty, and takenAsTold then expects no box.
        QTest::newRow("a padded title alone is trimmed, its meals and guests following")
            << QStringList{"INSERT INTO Recipie (Title, Servings) VALUES (' Waffles ', '2')",
                           "INSERT INTO Meal (Name, Meal, Appetizer) VALUES ('Brunch', 'Lunch', ' Waffles ')",
                           "INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', ' Waffles ')"}
            << QStringList{"SELECT Title FROM Recipie", "SELECT Appetizer FROM Meal", "SELECT RecipeName FROM GuestServed"}
            << "Waffles|Waffles|Waffles" << QStringList{};
        // "Stew" is taken, so "Stew " becomes "Stew (2)". For " stew" both "stew" and "stew (2)"
        // are taken as well, because letter case does not count in the comparison, and it becomes
        // "stew (3)" in its own small letters.
        QTest::newRow("two padded spellings of one title, a third taken")
            << QStringList{"INSERT INTO Recipie (Title, Servings) VALUES ('Stew ', '1'), (' stew', '2'), ('Stew', '3')"}
            << QStringList{"SELECT Title, Servings FROM Recipie ORDER BY ID"}
            << "Stew (2):1|stew (3):2|Stew:3"
            << QStringList{"Recipe \"Stew\" followed by a blank is now \"Stew (2)\"", "Recipe \"stew\" preceded by a blank is now \"stew (3)\""};
        // One row changes in two columns with different answers: the list "Weekly " is joined, the
        // store "Corner Shop " is told apart. The row with Beans has to end as Weekly with "Corner
        // Shop (2)", while Milk, in the same padded list, stays with the plain store.
        QTest::newRow("a list joined, its row keeps the store told apart")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 3), ('Corner Shop ', 5)",
                           "INSERT INTO ShopList (Name, Store, ItemName) VALUES ('Weekly', 'Corner Shop', 'Rice'), "
                           "('Weekly ', 'Corner Shop ', 'Beans'), ('Weekly ', 'Corner Shop', 'Milk')"}
            << QStringList{"SELECT Name, isles FROM Store ORDER BY Name", "SELECT Name, Store, ItemName FROM ShopList ORDER BY ID"}
            << "Corner Shop:3|Corner Shop (2):5|Weekly:Corner Shop:Rice|Weekly:Corner Shop (2):Beans|Weekly:Corner Shop:Milk"
            << QStringList{"Store \"Corner Shop\" followed by a blank is now \"Corner Shop (2)\"",
                           "Shopping list \"Weekly\" followed by a blank is now one with \"Weekly\""};
        // Two rows of one item stay two: their quantities are free text, each row its own coupon.
        QTest::newRow("a list joined keeps every row, its pending spending follows")
            << QStringList{"INSERT INTO ShopList (Name, ItemName, ItemQuantity) VALUES ('Weekly', 'Rice', '1'), "
                           "('Weekly ', 'Rice', '2 lb')",
                           "INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName) VALUES (1, '2026-01-02', 'Weekly ')"}
            << QStringList{"SELECT Name, ItemName, ItemQuantity FROM ShopList ORDER BY ID", "SELECT ItemListName FROM SpendHistory"}
            << "Weekly:Rice:1|Weekly:Rice:2 lb|Weekly"
            << QStringList{"Shopping list \"Weekly\" followed by a blank is now one with \"Weekly\""};
        // The recipe's rename rewrites the list row (its style names the recipe): the store's
        // padded spelling in the same row is not trimmed onto the other store meanwhile.
        QTest::newRow("a recipe and a store told apart in one list row")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner Shop', 3), ('Corner Shop ', 5)",
                           "INSERT INTO Recipie (Title) VALUES (' Pancakes '), ('Pancakes')",
                           "INSERT INTO ShopList (Name, Store, ItemName, ItemStyle) VALUES "
                           "('Weekly ', 'Corner Shop ', 'Flour', ' Pancakes '), ('Weekly', 'Corner Shop', 'Eggs', 'Pancakes')"}
            << QStringList{"SELECT Name, Store, ItemName, ItemStyle FROM ShopList ORDER BY ID"}
            << "Weekly:Corner Shop (2):Flour:Pancakes (2)|Weekly:Corner Shop:Eggs:Pancakes"
            << QStringList{"Store \"Corner Shop\" followed by a blank is now \"Corner Shop (2)\"",
                           "Recipe \"Pancakes\" preceded by a blank and followed by a blank is now \"Pancakes (2)\"",
                           "Shopping list \"Weekly\" followed by a blank is now one with \"Weekly\""};
        // One meal row holds three kinds of name: its own is told apart, its category is joined,
        // and its main course follows a recipe told apart. "Sunday ", "Party ", "Chili " therefore
        // become "Sunday (2)", "Party", "Chili (2)", whichever of the renames rewrites the row
        // first.
        QTest::newRow("a meal and its recipe told apart, the meal's category joined")
            << QStringList{"INSERT INTO MealCategory (Category) VALUES ('Party'), ('Party ')",
                           "INSERT INTO Recipie (Title) VALUES ('Chili '), ('Chili')",
                           "INSERT INTO Meal (Name, Meal, Category, MainCourse) VALUES ('Sunday ', 'Dinner', 'Party ', 'Chili '), "
                           "('Sunday', 'Lunch', 'Party', 'Chili')"}
            << QStringList{"SELECT Name, Category, MainCourse FROM Meal ORDER BY ID", "SELECT Category FROM MealCategory"}
            << "Sunday (2):Party:Chili (2)|Sunday:Party:Chili|Party"
            << QStringList{"Meal \"Sunday\" followed by a blank is now \"Sunday (2)\"", "Recipe \"Chili\" followed by a blank is now \"Chili (2)\"",
                           "Meal category \"Party\" followed by a blank is now one with \"Party\""};
        // A store's aisle for the category, both spellings mapped: the one of the name joined
        // into stays, also where the store is spelled with blanks in the map alone; the other
        // aisle is told.
        QTest::newRow("item categories joined, one aisle a store")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Mega', 9), ('Corner', 3)",
                           "INSERT INTO ItemCategory (Name) VALUES ('Frozen'), ('Frozen ')",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Mega', 'Frozen ', '5', 5), "
                           "('Mega', 'Frozen', '6', 6), ('Corner', 'Frozen ', '2', 2), ('Mega ', 'Frozen ', '4', 4)"}
            << QStringList{"SELECT Store, ItemCategory, Isle FROM IsleMap ORDER BY ID", "SELECT Name FROM ItemCategory"}
            << "Mega:Frozen:6|Corner:Frozen:2|Frozen"
            << QStringList{"Item category \"Frozen\" followed by a blank is now one with \"Frozen\"",
                           "Store and item category Mega, Frozen keeps aisle 6; 5 (of Mega, \"Frozen\" followed by a blank) "
                           "was not kept.",
                           "Store and item category Mega, Frozen keeps aisle 6; 4 (of \"Mega\" followed by a blank, "
                           "\"Frozen\" followed by a blank) was not kept."};
        // After the join both rows are the same product in the same store, and only one aisle can
        // stay. The plain spelling's 5 is kept although the row with 3 was stored first. The line
        // names the dropped row by its three parts, with quotation marks around the padded one
        // only.
        QTest::newRow("manufacturers joined, a single product's other aisle told")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '0'), ('Acme ', '0')",
                           "INSERT INTO AlternateIsleMap (StoreName, ItemName, ItemManufacturer, StoreIsle) VALUES "
                           "('Corner', 'Feta', 'Acme ', '3'), ('Corner', 'Feta', 'Acme', '5')"}
            << QStringList{"SELECT StoreName, ItemName, ItemManufacturer, StoreIsle FROM AlternateIsleMap ORDER BY ID"}
            << "Corner:Feta:Acme:5"
            << QStringList{"Manufacturer \"Acme\" followed by a blank is now one with \"Acme\"",
                           "Store and single product Corner, Feta, Acme keeps aisle 5; 3 (of Corner, Feta, \"Acme\" followed "
                           "by a blank) was not kept."};
        // "0" is a number of its own: only an empty one is none.
        QTest::newRow("manufacturers joined keep a UPC number, a second one told")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme ', '01'), ('Acme', '02'), "
                           "('Bolt ', '03'), ('Bolt', '0'), ('Cork', ''), ('Cork ', '04')",
                           "INSERT INTO Product (Name, Manufacturer) VALUES ('Soap', 'Acme '), ('Nails', 'Bolt ')"}
            << QStringList{"SELECT Name, UPC_Number FROM Manufacturer ORDER BY Name", "SELECT Name, Manufacturer FROM Product ORDER BY ID"}
            << "Acme:02|Bolt:0|Cork:04|Soap:Acme|Nails:Bolt"
            << QStringList{"Manufacturer \"Acme\" followed by a blank is now one with \"Acme\"",
                           "Manufacturer \"Bolt\" followed by a blank is now one with \"Bolt\"",
                           "Manufacturer \"Cork\" followed by a blank is now one with \"Cork\"",
                           "Manufacturer Acme keeps UPC number 02; 01 (of \"Acme\" followed by a blank) was not kept.",
                           "Manufacturer Bolt keeps UPC number 0; 03 (of \"Bolt\" followed by a blank) was not kept."};
        // "None" is the cookbook's specialty, not an empty one: it stays an ordinary cookbook.
        QTest::newRow("a cookbook joined keeps its own specialty, every recipe with it")
            << QStringList{"INSERT INTO CookBook (Name, Specialty) VALUES ('Grandma''s Box', 'None'), ('grandma''s box ', 'Baking')",
                           "INSERT INTO Recipie (Title, CookbookName) VALUES ('Stew', 'Grandma''s Box'), ('Pie', 'grandma''s box '), "
                           "('Tea', 'GRANDMA''S BOX'), ('Buns', 'grandma''s box')"}
            << QStringList{"SELECT Name, Specialty FROM CookBook WHERE Name <> 'General'",
                           "SELECT CookbookName, count(*) FROM Recipie GROUP BY CookbookName COLLATE BINARY"}
            << "Grandma's Box:None|Grandma's Box:4"
            << QStringList{"Cookbook \"grandma's box\" followed by a blank is now one with \"Grandma's Box\"",
                           "Cookbook Grandma's Box keeps specialty None; Baking (of \"grandma's box\" followed by a blank) was not kept."};
        // The two padded rows share one spelling, so the join is told once and not once for each
        // row. A specialty dropped from one of them still gets its own line.
        QTest::newRow("a cookbook stored twice with the same blanks, joined once")
            << QStringList{"INSERT INTO CookBook (Name, Specialty) VALUES ('Soups', 'None'), ('Soups ', ''), ('Soups ', 'Baking')"}
            << QStringList{"SELECT Name, Specialty FROM CookBook WHERE Name <> 'General'"}
            << "Soups:None"
            << QStringList{"Cookbook \"Soups\" followed by a blank is now one with \"Soups\"",
                           "Cookbook Soups keeps specialty None; Baking (of \"Soups\" followed by a blank) was not kept."};
        // The planner lists guests by name, and what was served to one names her by name alone.
        QTest::newRow("guests joined, keeping their own address, what was served to either following")
            << QStringList{"INSERT INTO Guests (GuestName, GuestEmail, GuestComment) VALUES ('Aunt May', 'may@example.org', ''), "
                           "(' Aunt May', '', 'Brings a pie'), ('Bob', 'bob@example.org', 'Tall'), ('BOB ', 'bob@example.net', NULL)",
                           "INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Aunt May', 'Stew'), (' Aunt May', 'Pie'), "
                           "('aunt may', 'Tea'), ('BOB ', 'Stew')"}
            << QStringList{"SELECT GuestName, GuestEmail, GuestComment FROM Guests ORDER BY ID",
                           "SELECT GuestName, RecipeName FROM GuestServed ORDER BY rowid"}
            << "Aunt May:may@example.org:Brings a pie|Bob:bob@example.org:Tall|Aunt May:Stew|Aunt May:Pie|Aunt May:Tea|Bob:Stew"
            << QStringList{"Guest \"Aunt May\" preceded by a blank is now one with \"Aunt May\"",
                           "Guest \"BOB\" followed by a blank is now one with \"Bob\"",
                           "Guest Bob keeps e-mail address bob@example.org; bob@example.net (of \"BOB\" followed by a blank) was not kept."};
        // The two counts of the joined category are added, 3 and 2 giving 5, since neither alone
        // is its use. "Lunch " has no category row at all; its history entry is trimmed all the
        // same and keeps its 4.
        QTest::newRow("recipe categories joined, their use history one count")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Breakfast'), ('breakfast ')",
                           "INSERT INTO History (Category, TimesUsed) VALUES ('Breakfast', 3), ('breakfast ', 2), ('Lunch ', 4)"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'", "SELECT Category, TimesUsed FROM History ORDER BY rowid"}
            << "Breakfast|Breakfast:5|Lunch:4"
            << QStringList{"Recipe category \"breakfast\" followed by a blank is now one with \"Breakfast\""};
        // No maker is stored under the padded spellings; they appear only in coupons. The maker
        // found by comparing without end blanks and letter case is "ACME Foods", and the coupons
        // take that spelling, not their own trimmed one. A store of one blank names nothing and is
        // left as it is.
        QTest::newRow("a padded name held only where it is referred to")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('ACME Foods', '0')",
                           "INSERT INTO Coupons (Manufacturer, Product, Store) VALUES ('Acme Foods ', 'Soup', ' '), "
                           "('acme foods ', 'Tea', ' ')"}
            << QStringList{"SELECT Manufacturer, Product, '[' || Store || ']' FROM Coupons ORDER BY ID", "SELECT Name FROM Manufacturer"}
            << "ACME Foods:Soup:[ ]|ACME Foods:Tea:[ ]|ACME Foods" << QStringList{};
        // These names have no kind with joins and numbers in these rows, but their columns are in
        // the list of name columns, so they are trimmed. The e-mail address is no name and keeps
        // its end blank, which the expected text shows.
        QTest::newRow("names of no kind, in any listed column")
            << QStringList{"INSERT INTO Guests (GuestName, GuestEmail) VALUES (' Ann ', 'ann@example.org ')",
                           "INSERT INTO Product (Name, Manufacturer, Category) VALUES (' Milk ', 'Acme', '   ')",
                           "INSERT INTO IngredientSubstitution (RecipeIngredient, SubstituteIngredient) VALUES ('butter ', ' margarine')"}
            << QStringList{"SELECT GuestName, GuestEmail FROM Guests", "SELECT '[' || Name || ']', '[' || Category || ']' FROM Product",
                           "SELECT RecipeIngredient, SubstituteIngredient FROM IngredientSubstitution"}
            << "Ann:ann@example.org |[Milk]:[]|butter:margarine" << QStringList{};
    }
    void oneNameOneThing() { takenAsTold(); }

    // Names that escaped the pass, or ended as two: a padded spelling in a column that names a
    // thing but is not a name itself, with nothing else padded in its table; rows the trim makes
    // one thing; a value a join drops; a name told apart past its column's limit; blanks the
    // user cannot see in the box.
    void escapedOrTwo_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("told");
        // The coupon's product and maker are clean of blanks here, so a pass that picks its tables
        // by looking only at their own names would miss this store. The single blank in the second
        // coupon is no store and stays.
        QTest::newRow("a coupon's store, nothing else padded in the coupons")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Mega', 4)",
                           "INSERT INTO Coupons (Manufacturer, Product, Store) VALUES ('Acme', 'Milk', 'Mega '), ('Acme', 'Tea', ' ')"}
            << QStringList{"SELECT '[' || Store || ']' FROM Coupons ORDER BY ID"}
            << "[Mega]|[ ]" << QStringList{};
        // Each course column has to be looked at by itself: one is padded on both sides, one ends
        // in a tab, and one holds a lone blank, which is left alone.
        QTest::newRow("a meal's courses, nothing else padded in the meals")
            << QStringList{"INSERT INTO Recipie (Title) VALUES ('Pancakes')",
                           "INSERT INTO Meal (Name, Meal, Appetizer, MainCourse, Desert) VALUES "
                           "('Sunday', 'Dinner', ' ', ' Pancakes ', 'Pancakes\t')"}
            << QStringList{"SELECT '[' || Appetizer || ']', MainCourse, Desert FROM Meal"}
            << "[ ]:Pancakes:Pancakes" << QStringList{};
        // The list is split at a comma and one blank. In "Soup,  Pancakes" the second blank
        // therefore belongs to the next entry and is trimmed from it, while "Soup, Pancakes" has
        // nothing to lose. The first row shows a list of one entry.
        QTest::newRow("a list row's sources, nothing else padded in the lists")
            << QStringList{"INSERT INTO Recipie (Title) VALUES ('Pancakes'), ('Soup')",
                           "INSERT INTO ShopList (Name, ItemName, ItemSource) VALUES ('Weekly', 'Flour', ' Pancakes '), "
                           "('Weekly', 'Eggs', 'Soup,  Pancakes'), ('Weekly', 'Milk', 'Soup, Pancakes')"}
            << QStringList{"SELECT ItemSource FROM ShopList ORDER BY ID"}
            << "Pancakes|Soup, Pancakes|Soup, Pancakes" << QStringList{};
        // "Weekly " is joined into "weekly", which has no end blanks, although it was stored
        // later. That the same rows belong to a list named "Weekly" does not matter: a recurring
        // list is a name of its own and takes no spelling from the Name column.
        QTest::newRow("a recurring title, nothing else padded in the lists")
            << QStringList{"INSERT INTO ShopList (Name, ItemName, Recurring) VALUES ('Weekly', 'Rice', 'Weekly '), "
                           "('Other', 'Milk', 'weekly'), ('Cake', 'Eggs', ' ')"}
            << QStringList{"SELECT '[' || Recurring || ']' FROM ShopList ORDER BY ID"}
            << "[weekly]|[weekly]|[ ]" << QStringList{"Recurring list \"Weekly\" followed by a blank is now one with \"weekly\""};
        // Maker, name and size together make a product, so once "Eggs " is trimmed, rows 1 and 2
        // are one. The plain row 2 stays with its category and cost, the purchases add up to 3,
        // and the spending entry of row 1 moves to 2. Row 3 differs in size and is not touched.
        QTest::newRow("products made one, their purchases following")
            << QStringList{"INSERT INTO Product (ID, Manufacturer, Name, Size, Category, Cost, TimesPurchased) VALUES "
                           "(1, 'Any', 'Eggs ', 'each', 'Frozen', 3, 2), (2, 'Any', 'Eggs', 'each', 'Dairy', 0, 1), "
                           "(3, 'Any', 'Eggs', 'dozen', 'Dairy', 5, 0)",
                           "INSERT INTO SpendHistory (ItemID, ItemListDate) VALUES (1, '2026-01-02'), (3, '2026-01-03')"}
            << QStringList{"SELECT ID, Name, Size, Category, Cost, TimesPurchased FROM Product ORDER BY ID",
                           "SELECT ItemID FROM SpendHistory ORDER BY SpendID"}
            << "2:Eggs:each:Dairy:0:3|3:Eggs:dozen:Dairy:5:0|2|3"
            << QStringList{"Product Any, Eggs, each keeps category Dairy; Frozen (of Any, \"Eggs\" followed by a blank, each) "
                           "was not kept.",
                           "Product Any, Eggs, each keeps cost 0; 3 (of Any, \"Eggs\" followed by a blank, each) was not kept."};
        // Trimming turns the first pair into a copy of the second, and one of them goes. Nothing
        // is lost by that, so nothing is told.
        QTest::newRow("substitution pairs made one")
            << QStringList{"INSERT INTO IngredientSubstitution (RecipeIngredient, SubstituteIngredient) VALUES "
                           "('Butter ', 'Margarine'), ('Butter', 'Margarine'), ('Butter', 'Oil')"}
            << QStringList{"SELECT RecipeIngredient, SubstituteIngredient FROM IngredientSubstitution ORDER BY rowid"}
            << "Butter:Margarine|Butter:Oil" << QStringList{};
        // The same for the pairs of ingredient and food: two equal pairs become one, without a
        // box.
        QTest::newRow("ingredient matches made one")
            << QStringList{"INSERT INTO IngredientMap (RecipeIngredient, NutritionItemName) VALUES "
                           "(' flour', 'Wheat flour'), ('flour', 'Wheat flour')"}
            << QStringList{"SELECT RecipeIngredient, NutritionItemName FROM IngredientMap"}
            << "flour:Wheat flour" << QStringList{};
        // The two Chips rows have the same quantity 2, so one can go without a word. For Olives
        // the quantities differ: the plain list's 5 stays, and the 3 is told as not kept.
        QTest::newRow("a special item list joined holds a food once")
            << QStringList{"INSERT INTO MealItems (MealItemListName, MealItemName, MealItemQuantity) VALUES "
                           "('Snacks ', 'Chips', 2), ('Snacks', 'Chips', 2), ('Snacks', 'Nuts', 1), "
                           "('Party ', 'Olives', 3), ('Party', 'Olives', 5)"}
            << QStringList{"SELECT MealItemListName, MealItemName, MealItemQuantity FROM MealItems ORDER BY rowid"}
            << "Snacks:Chips:2|Snacks:Nuts:1|Party:Olives:5"
            << QStringList{"Special item list \"Snacks\" followed by a blank is now one with \"Snacks\"",
                           "Special item list \"Party\" followed by a blank is now one with \"Party\"",
                           "Special item list and food Party, Olives keeps quantity 5; 3 (of \"Party\" followed by a blank, "
                           "Olives) was not kept."};
        // The store's own spelling keeps its aisle, though the padded one was carried first.
        QTest::newRow("a store's aisle map made one")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Mega', 9)",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Mega ', 'Dairy', '4', 4), "
                           "('Mega', 'Dairy', '6', 6), ('Mega ', 'Bakery', '2', 2)"}
            << QStringList{"SELECT Store, ItemCategory, Isle FROM IsleMap ORDER BY ID"}
            << "Mega:Dairy:6|Mega:Bakery:2"
            << QStringList{"Store and item category Mega, Dairy keeps aisle 6; 4 (of \"Mega\" followed by a blank, Dairy) "
                           "was not kept."};
        // "breakfast " was stored first, but the spelling without end blanks is the one kept, and
        // so is its course. "Lunch" has no course of its own, so it takes over the one of "Lunch
        // ": nothing is dropped there and no line tells it.
        QTest::newRow("recipe categories joined, the course not kept told")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('breakfast '), ('Breakfast'), ('Lunch '), ('Lunch')",
                           "INSERT INTO Course (Category, Course) VALUES ('breakfast ', 'Appetizer'), ('Breakfast', 'Main Course'), "
                           "('Lunch ', 'Desert')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General' ORDER BY rowid",
                           "SELECT Category, Course FROM Course WHERE Category <> 'General' ORDER BY rowid"}
            << "Breakfast|Lunch|Breakfast:Main Course|Lunch:Desert"
            << QStringList{"Recipe category \"breakfast\" followed by a blank is now one with \"Breakfast\"",
                           "Recipe category \"Lunch\" followed by a blank is now one with \"Lunch\"",
                           "Recipe category Breakfast keeps course Main Course; Appetizer (of \"breakfast\" followed by a blank) "
                           "was not kept."};
        // The lengths are chosen so that the padded name just fits its column but the name with a
        // number does not. 49 characters and " (2)" would make 53.
        const QString store = QStringLiteral("Store ") + QString(43, QLatin1Char('s'));   // 49 characters
        const QString meal = QStringLiteral("Meal ") + QString(74, QLatin1Char('m'));     // 79
        const QString title = QStringLiteral("Recipe ") + QString(91, QLatin1Char('r'));  // 98
        // The name is shortened to make room for the four characters of " (2)". The store keeps 46
        // of its 49 characters and ends at 50, the meal 76 of 79 and ends at 80, the recipe 96 of
        // 98 and ends at 100. The plain twins keep their full length.
        QTest::newRow("names told apart keep within their limits")
            << QStringList{QStringLiteral("INSERT INTO Store (Name) VALUES ('%1 '), ('%1')").arg(store),
                           QStringLiteral("INSERT INTO Meal (Name, Meal) VALUES ('%1 ', 'Dinner'), ('%1', 'Lunch')").arg(meal),
                           QStringLiteral("INSERT INTO Recipie (Title) VALUES ('%1 '), ('%1')").arg(title)}
            << QStringList{"SELECT length(Name) FROM Store ORDER BY rowid", "SELECT length(Name) FROM Meal ORDER BY ID",
                           "SELECT length(Title) FROM Recipie ORDER BY ID"}
            << "50|49|80|79|100|98"
            << QStringList{"Store \"" + store + "\" followed by a blank is now \"" + store.left(46) + " (2)\"",
                           "Meal \"" + meal + "\" followed by a blank is now \"" + meal.left(76) + " (2)\"",
                           "Recipe \"" + title + "\" followed by a blank is now \"" + title.left(96) + " (2)\""};
        // In the box a tab or a non-breaking space looks like a blank or like nothing, so the line
        // says which one it was. The stores show one in front of the name, the recipes one behind
        // it.
        QTest::newRow("a tab and a non-breaking space told by name")
            << QStringList{QStringLiteral("INSERT INTO Store (Name) VALUES ('%1Corner'), ('Corner')").arg(QChar(0x00A0)),
                           "INSERT INTO Recipie (Title) VALUES ('Crepes\t'), ('Crepes')"}
            << QStringList{"SELECT Name FROM Store ORDER BY rowid", "SELECT Title FROM Recipie ORDER BY ID"}
            << "Corner (2)|Corner|Crepes (2)|Crepes"
            << QStringList{"Store \"Corner\" preceded by a non-breaking space is now \"Corner (2)\"",
                           "Recipe \"Crepes\" followed by a tab is now \"Crepes (2)\""};
    }
    void escapedOrTwo() { takenAsTold(); }

    // One name stored in several letter cases (A-Z alone, as names compare): a later spelling is
    // joined to the first one stored where the kind joins, with every row naming it, and told
    // apart where the kind tells names apart; rows of things it made one become one. Letters
    // beyond A-Z are compared as they are, so their spellings stay apart.
    void letterCaseTwins_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("told");
        // Fifteen coupons name "acme" and one names "ACME", and all sixteen end under "Acme".
        // Grouping by COLLATE BINARY would show a spelling left behind as a group of its own.
        // "ACME" has no maker row, so only "acme" is told as joined. The UPC number "0" counts as
        // a value and is therefore told as not kept.
        QTest::newRow("makers joined, every coupon with the one kept")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '12345'), ('acme', '0'), ('Bolt', '0')",
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15) "
                           "INSERT INTO Coupons (Manufacturer, Product) SELECT 'acme', 'Soap ' || i FROM n",
                           "INSERT INTO Coupons (Manufacturer, Product) VALUES ('ACME', 'Tea')",
                           "INSERT INTO Product (Name, Manufacturer) VALUES ('Soap', 'acme')"}
            << QStringList{"SELECT Name, UPC_Number FROM Manufacturer ORDER BY rowid",
                           "SELECT Manufacturer, count(*) FROM Coupons GROUP BY Manufacturer COLLATE BINARY",
                           "SELECT Manufacturer FROM Product"}
            << "Acme:12345|Bolt:0|Acme:16|Acme"
            << QStringList{"Manufacturer \"acme\" is now one with \"Acme\"",
                           "Manufacturer Acme keeps UPC number 12345; 0 (of \"acme\") was not kept."};
        // The aisle of the spelling joined into stays, though the other was mapped first.
        QTest::newRow("item categories joined, products and aisles following")
            << QStringList{"INSERT INTO ItemCategory (Name) VALUES ('Frozen'), ('frozen')",
                           "INSERT INTO Product (Name, Manufacturer, Category) VALUES ('Peas', 'Acme', 'frozen')",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Mega', 'frozen', '5', 5), "
                           "('Mega', 'Frozen', '6', 6), ('Corner', 'frozen', '2', 2)"}
            << QStringList{"SELECT Name FROM ItemCategory", "SELECT Category FROM Product",
                           "SELECT Store, ItemCategory, Isle FROM IsleMap ORDER BY ID"}
            << "Frozen|Frozen|Mega:Frozen:6|Corner:Frozen:2"
            << QStringList{"Item category \"frozen\" is now one with \"Frozen\"",
                           "Store and item category Mega, Frozen keeps aisle 6; 5 (of Mega, frozen) was not kept."};
        // The rows of the two plans are stored mixed, and only the letter case says which plan a
        // row belongs to. The rename has to compare exactly, or the fourth row would go over to
        // the other plan.
        QTest::newRow("meals told apart, every row of each plan with its own")
            << QStringList{"INSERT INTO Meal (Name, Meal) VALUES ('Sunday Dinner', 'Dinner'), ('sunday dinner', 'Lunch'), "
                           "('sunday dinner', 'Dinner'), ('Sunday Dinner', 'Lunch')"}
            << QStringList{"SELECT Name, Meal FROM Meal ORDER BY ID"}
            << "Sunday Dinner:Dinner|sunday dinner (2):Lunch|sunday dinner (2):Dinner|Sunday Dinner:Lunch"
            << QStringList{"Meal \"sunday dinner\" is now \"sunday dinner (2)\""};
        // Both stores are used by other tables, so each reference has to be matched by its exact
        // spelling: the list row and aisle 2 go to "corner (2)", the coupon and aisle 4 stay with
        // "Corner".
        QTest::newRow("stores told apart, the rows naming each spelling with it")
            << QStringList{"INSERT INTO Store (Name, isles) VALUES ('Corner', 3), ('corner', 5)",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('corner', 'Dairy', '2', 2), "
                           "('Corner', 'Dairy', '4', 4)",
                           "INSERT INTO ShopList (Name, Store, ItemName) VALUES ('Weekly', 'corner', 'Rice')",
                           "INSERT INTO Coupons (Manufacturer, Product, Store) VALUES ('Acme', 'Tea', 'Corner')"}
            << QStringList{"SELECT Name, isles FROM Store ORDER BY rowid", "SELECT Store, Isle FROM IsleMap ORDER BY ID",
                           "SELECT Store FROM ShopList", "SELECT Store FROM Coupons"}
            << "Corner:3|corner (2):5|corner (2):2|Corner:4|corner (2)|Corner"
            << QStringList{"Store \"corner\" is now \"corner (2)\""};
        // In the one meal row both spellings occur, as main course and as dessert. Only the one
        // equal to the renamed title, letter for letter, may change.
        QTest::newRow("recipes told apart, their meals and guests following")
            << QStringList{"INSERT INTO Recipie (Title, Servings) VALUES ('Pea Soup', '4'), ('pea soup', '2')",
                           "INSERT INTO Meal (Name, Meal, MainCourse, Desert) VALUES ('Friday', 'Dinner', 'pea soup', 'Pea Soup')",
                           "INSERT INTO GuestServed (GuestName, RecipeName) VALUES ('Ann', 'pea soup'), ('Bob', 'Pea Soup')"}
            << QStringList{"SELECT Title, Servings FROM Recipie ORDER BY ID", "SELECT MainCourse, Desert FROM Meal",
                           "SELECT GuestName, RecipeName FROM GuestServed ORDER BY rowid"}
            << "Pea Soup:4|pea soup (2):2|pea soup (2):Pea Soup|Ann:pea soup (2)|Bob:Pea Soup"
            << QStringList{"Recipe \"pea soup\" is now \"pea soup (2)\""};
        // The course of "Breakfast" stays although the other spelling's was stored first, and the
        // dropped one is told. The counts 3 and 2 are added to 5 and need no line, since nothing
        // is lost.
        QTest::newRow("recipe categories joined, one course, the use history one count")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Breakfast'), ('breakfast')",
                           "INSERT INTO Course (Category, Course) VALUES ('breakfast', 'Appetizer'), ('Breakfast', 'Main Course')",
                           "INSERT INTO History (Category, TimesUsed) VALUES ('Breakfast', 3), ('breakfast', 2)"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General'",
                           "SELECT Category, Course FROM Course WHERE Category <> 'General'", "SELECT Category, TimesUsed FROM History"}
            << "Breakfast|Breakfast:Main Course|Breakfast:5"
            << QStringList{"Recipe category \"breakfast\" is now one with \"Breakfast\"",
                           "Recipe category Breakfast keeps course Main Course; Appetizer (of \"breakfast\") was not kept."};
        // Every recipe filed under a spelling joined away is filed under the one kept, once, in
        // whatever spelling its list held it.
        QTest::newRow("recipe categories joined, every recipe filed under the one kept")
            << QStringList{"INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('soups'), ('SOUPS'), ('Pies')",
                           "INSERT INTO Recipie (Title, Style) VALUES ('Stew', 'soups'), ('Pot Pie', 'Soups, Pies'), ('Broth', 'SOUPS'), "
                           "('Chowder', 'soups,SOUPS, pies'), ('Toast', 'Soupsy')"}
            << QStringList{"SELECT Name FROM RecipieCategory WHERE Name <> 'General' ORDER BY rowid",
                           "SELECT Style FROM Recipie ORDER BY ID"}
            << "Soups|Pies|Soups|Soups, Pies|Soups|Soups, Pies|Soupsy"
            << QStringList{"Recipe category \"soups\" is now one with \"Soups\"", "Recipe category \"SOUPS\" is now one with \"Soups\""};
        // Three kinds are joined in one run, each with a row elsewhere that has to follow: a
        // coupon, a recipe and a meal. The lines are expected in the order lists, cookbooks, meal
        // categories.
        QTest::newRow("lists, cookbooks and meal categories joined")
            << QStringList{"INSERT INTO ShopList (Name, ItemName) VALUES ('Weekly', 'Rice'), ('weekly', 'Beans')",
                           "INSERT INTO Coupons (Manufacturer, Product, OwnerList) VALUES ('Acme', 'Beans', 'weekly')",
                           "INSERT INTO CookBook (Name, Specialty) VALUES ('Soups', 'None'), ('SOUPS', 'None')",
                           "INSERT INTO Recipie (Title, CookbookName) VALUES ('Stew', 'SOUPS')",
                           "INSERT INTO MealCategory (Category) VALUES ('Party'), ('party')",
                           "INSERT INTO Meal (Name, Meal, Category) VALUES ('Friday', 'Dinner', 'party')"}
            << QStringList{"SELECT Name, ItemName FROM ShopList ORDER BY ID", "SELECT OwnerList FROM Coupons",
                           "SELECT Name FROM CookBook WHERE Name <> 'General'", "SELECT CookbookName FROM Recipie",
                           "SELECT Category FROM MealCategory", "SELECT Category FROM Meal"}
            << "Weekly:Rice|Weekly:Beans|Weekly|Soups|Soups|Party|Party"
            << QStringList{"Shopping list \"weekly\" is now one with \"Weekly\"", "Cookbook \"SOUPS\" is now one with \"Soups\"",
                           "Meal category \"party\" is now one with \"Party\""};
        // Recurring lists, special item lists and aisles have no table with one row for each;
        // their names stand in the rows that use them. The expected order of the lines is fixed
        // too, so a change in the order in which the pass takes the kinds fails here, even if the
        // rows come out right.
        QTest::newRow("sizes, aisles, recurring lists and special item lists joined")
            << QStringList{"INSERT INTO ItemSize (Name, Abbreviation) VALUES ('Pound', 'lb'), ('pound', '')",
                           "INSERT INTO Product (Name, Manufacturer, Size) VALUES ('Rice', 'Any', 'pound')",
                           "INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES ('Corner', 'Milk', 'Dairy', 3), "
                           "('Corner', 'Cheese', 'dairy', 3)",
                           "INSERT INTO ShopList (Name, Store, ItemName, ShopIsle, Recurring) VALUES "
                           "('Weekly', 'Corner', 'Milk', 'dairy', 'Staples'), ('Other', 'Corner', 'Tea', 'Dairy', 'staples')",
                           "INSERT INTO MealItems (MealItemListName, MealItemName, MealItemQuantity) VALUES ('Snacks', 'Chips', 2), "
                           "('snacks', 'Nuts', 1)"}
            << QStringList{"SELECT Name, Abbreviation FROM ItemSize", "SELECT Size FROM Product",
                           "SELECT ItemCategory, Isle FROM IsleMap ORDER BY ID", "SELECT ShopIsle, Recurring FROM ShopList ORDER BY ID",
                           "SELECT MealItemListName, MealItemName FROM MealItems ORDER BY rowid"}
            << "Pound:lb|Pound|Milk:Dairy|Cheese:Dairy|Dairy:Staples|Dairy:Staples|Snacks:Chips|Snacks:Nuts"
            << QStringList{"Recurring list \"staples\" is now one with \"Staples\"", "Size \"pound\" is now one with \"Pound\"",
                           "Special item list \"snacks\" is now one with \"Snacks\"", "Aisle \"dairy\" is now one with \"Dairy\""};
        // Each join is told, whatever the spellings differ by.
        QTest::newRow("a padded twin and a letter-case twin of one maker")
            << QStringList{"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '0'), (' ACME ', '0'), ('acme', '0')",
                           "INSERT INTO Coupons (Manufacturer, Product) VALUES (' ACME ', 'Tea'), ('acme', 'Soap')"}
            << QStringList{"SELECT Name FROM Manufacturer", "SELECT Manufacturer, Product FROM Coupons ORDER BY ID"}
            << "Acme|Acme:Tea|Acme:Soap"
            << QStringList{"Manufacturer \"acme\" is now one with \"Acme\"",
                           "Manufacturer \"ACME\" preceded by a blank and followed by a blank is now one with \"Acme\""};
        // Name and size both differ in letter case only, so rows 1 and 2 are one product. The
        // first one stored stays, its purchases become 2 + 1 = 3, and the spending entry moves
        // from 2 to 1.
        QTest::newRow("products made one")
            << QStringList{"INSERT INTO Product (ID, Manufacturer, Name, Size, Category, TimesPurchased) VALUES "
                           "(1, 'Any', 'Eggs', 'each', 'Dairy', 2), (2, 'Any', 'eggs', 'EACH', 'Frozen', 1), "
                           "(3, 'Any', 'Eggs', 'dozen', 'Dairy', 0)",
                           "INSERT INTO SpendHistory (ItemID, ItemListDate) VALUES (2, '2026-01-02')"}
            << QStringList{"SELECT ID, Name, Size, Category, TimesPurchased FROM Product ORDER BY ID", "SELECT ItemID FROM SpendHistory"}
            << "1:Eggs:each:Dairy:3|3:Eggs:dozen:Dairy:0|1"
            << QStringList{"Product Any, Eggs, each keeps category Dairy; Frozen (of Any, eggs, EACH) was not kept."};
        // The two spellings that begin with an accented letter stay two names. The pair that
        // differs only in its plain "C" is joined, because the accented letter inside is the same
        // in both. Full case folding would also make the last two names equal, so the row shows
        // that it is not used.
        QTest::newRow("letters beyond A-Z keep their case")
            << QStringList{QStringLiteral("INSERT INTO Store (Name, isles) VALUES ('\u00C9picerie', 3), ('\u00E9picerie', 4)"),
                           QStringLiteral("INSERT INTO ItemCategory (Name) VALUES ('\u00C9picerie'), ('\u00E9picerie'), ('Cr\u00E8me'), "
                                          "('cr\u00E8me'), ('Stra\u00DFe'), ('STRASSE')")}
            << QStringList{"SELECT Name, isles FROM Store ORDER BY rowid", "SELECT Name FROM ItemCategory ORDER BY rowid"}
            << QStringLiteral("\u00C9picerie:3|\u00E9picerie:4|\u00C9picerie|\u00E9picerie|Cr\u00E8me|Stra\u00DFe|STRASSE")
            << QStringList{QStringLiteral("Item category \"cr\u00E8me\" is now one with \"Cr\u00E8me\"")};
    }
    void letterCaseTwins() { takenAsTold(); }

    // A file marked by the pass before it took letter-case twins may hold them, and one marked by
    // the pass before the lists' entries followed a join may hold the spelling joined away: it is
    // looked at once more, and they are joined (and spelled as the thing kept) once. A file marked
    // by this pass is not looked at again, whatever a program outside the suite stored in it since.
    void letterCaseTwinsOfAMarkedFile_data() {
        // The expected text has the coupons counted for each exact spelling of the maker, then the
        // recipe's category list. "Acme:2" means both coupons were brought together.
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected");
        QTest::newRow("marked by the pass before letter case") << 1 << "Acme:2|Soups, Pies";
        // A join of that pass left the spelling joined away in the recipes' categories.
        QTest::newRow("marked by the pass before the lists' entries") << 2 << "Acme:2|Soups, Pies";
        // Here the pass has to trust the marker and leave the twins that were planted afterwards:
        // one coupon for each spelling, and "soups" in small letters in the list.
        QTest::newRow("marked by this pass") << int(modVerify::NamePassVersion) << "Acme:1|acme:1|soups, Pies";
    }
    void letterCaseTwinsOfAMarkedFile() {
        QFETCH(int, version);
        QFETCH(QString, expected);
        TestEnv env;
        // A first start on the new database does nothing to its names but stores the marker, which
        // the update below then has a row to change.
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        const QString markedAs = QStringLiteral("SELECT Value FROM Upkeep WHERE Name = 'Trimmed names: rule'");
        // The marker is built from the kinds, the things and a version. An older one is imitated
        // with today's kinds and things, so the version is the only difference the pass can
        // notice.
        const auto marker = [&](int v) { return modVerify::NamePassMarker(modStartupNames::Kinds(), modStartupNames::Things(), v); };
        QCOMPARE(env.cn().Scalar(markedAs).toString(), marker(modVerify::NamePassVersion));
        // If two versions gave the same marker, the rows for the older ones would not test
        // anything. The second half lets through the row that uses the current version.
        QVERIFY(marker(version) != marker(modVerify::NamePassVersion) || version == modVerify::NamePassVersion);
        // The twins go in together with the marker to be tested, after the first start. The
        // marker's text is put into the statement between single quotation marks, so it may not
        // contain one itself.
        olderRows(env, {"INSERT INTO Manufacturer (Name, UPC_Number) VALUES ('Acme', '0'), ('acme', '0')",
                        "INSERT INTO Coupons (Manufacturer, Product) VALUES ('acme', 'Soap'), ('Acme', 'Tea')",
                        "INSERT INTO RecipieCategory (Name) VALUES ('Soups'), ('Pies')",
                        "INSERT INTO Recipie (Title, Style) VALUES ('Stew', 'soups, Pies')",
                        QStringLiteral("UPDATE Upkeep SET Value = '%1' WHERE Name = 'Trimmed names: rule'").arg(marker(version))});
        modStartupNames::TakeTrimmedNames();
        // COLLATE BINARY keeps "Acme" and "acme" as two groups. Without it they could be counted
        // as one, and the marked file would look joined.
        const QStringList query{"SELECT Manufacturer || ':' || count(*) FROM Coupons GROUP BY Manufacturer COLLATE BINARY ORDER BY 1",
                                "SELECT Style FROM Recipie"};
        QCOMPARE(rowsOf(env, query), expected);
        // An older marker leads to a pass with joins and so to one box; the current one to none.
        const int told = version < modVerify::NamePassVersion ? 1 : 0;
        QCOMPARE(int(env.boxes().size()), told);
        // Whatever the file was marked with, it now carries the current marker, which is why the
        // start below finds nothing to do.
        QCOMPARE(env.cn().Scalar(markedAs).toString(), marker(modVerify::NamePassVersion));
        // Once.
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(rowsOf(env, query), expected);
        QCOMPARE(int(env.boxes().size()), told);
    }

    // An older file with twins of every thing the schema names (as kept, with blanks at an end, in
    // another letter case, and both), every column naming one filled with every spelling, the
    // kept rows' values differing from the twins'. After one start: every text naming a thing,
    // whole or as an entry of a list, is spelled exactly as the thing is stored; no two rows are
    // one name; the kept rows keep their own values; every twin and every value not kept is told.
    void everyNameOfTheSchemaAsKept() {
        TestEnv env;
        const QList<SchemaNaming>& namings = schemaNamings();
        // The keys are in lower case, because the schema and the list of name columns need not
        // agree in letter case. The values point into the static list of schemaNamings.
        QHash<QString, const SchemaNaming*> byColumn;
        for (const SchemaNaming& n : namings) byColumn.insert(n.column.toLower(), &n);
        // Every column the list calls a name, and every other one holding names with a blank of
        // its own or between separators, is said here.
        for (const ado::ListedColumn& c : ado::ListedColumns()) {
            // Besides the columns called names, those are wanted whose reason says that a blank
            // has a meaning or that names are joined by something. The two phrases are looked for
            // as plain text, so rewording a reason in the list can quietly take a column out of
            // this check.
            const bool names = c.IsName() || c.reason.contains(QLatin1String("a blank has a meaning")) ||
                               c.reason.contains(QLatin1String("joined by"));
            if (names)
                QVERIFY2(byColumn.contains((c.table + QLatin1Char('.') + c.column).toLower()),
                         qPrintable(c.table + QLatin1Char('.') + c.column + QStringLiteral(": say what it names")));
        }
        // Each table once, in the order in which the entries above first mention it.
        QStringList tables;
        for (const SchemaNaming& n : namings)
            if (!tables.contains(tablePart(n.column))) tables << tablePart(n.column);
        // The older file: row i of each table names each thing in its i-th spelling.
        QHash<QString, QList<TableColumn>> columns;
        for (const QString& table : std::as_const(tables)) {
            columns.insert(table, columnsOf(env, table));
            // True for a table in which each row is a thing, such as Store. Only there are the
            // other columns filled with values that differ between the kept row and its twins, so
            // that a join has something to lose.
            const bool things = std::any_of(namings.cbegin(), namings.cend(), [&](const SchemaNaming& n) {
                return tablePart(n.column) == table && n.form == SchemaNaming::Own && n.oneRow;
            });
            // True for a table that holds names of its own, also where several rows share one, as
            // the rows of a shopping list do.
            const bool owns = std::any_of(namings.cbegin(), namings.cend(), [&](const SchemaNaming& n) {
                return tablePart(n.column) == table && n.form == SchemaNaming::Own;
            });
            // A table with names of its own gets rows 0 to 5. One that only refers to names gets
            // row 6 as well, whose spelling no thing is stored in, and which still has to end as
            // the kept spelling.
            for (int i = 0; i < (owns ? PlantedRows - 1 : PlantedRows); ++i) {
                QStringList names, values;
                // Each column gets its value by what it holds: a value of its own, the name of the
                // row's thing, a name referred to, a list of names, or numbered free text. The
                // number in the free text keeps the rows different, so that none is taken for a
                // copy of another.
                for (const TableColumn& c : columns.value(table)) {
                    const QString column = table + QLatin1Char('.') + c.name;
                    const SchemaNaming* n = byColumn.value(column.toLower());
                    QString value;
                    if (!n && things && !c.key)
                        value = ownValue(column, c.type, i);
                    else if (n && n->form == SchemaNaming::Own)
                        value = sqlText(plantedSpelling(column, i));
                    else if (n && n->form == SchemaNaming::Names)
                        value = sqlText(plantedSpelling(n->thing, i));
                    else if (n && n->form == SchemaNaming::Lists)
                        value = sqlText(plantedList(n->thing, n->separator, i));
                    else if (n)
                        value = sqlText(QStringLiteral("Free %1 %2").arg(c.name).arg(i));
                    // Still empty for a key, and for other columns of a table that holds no
                    // things. They are left out of the INSERT, so their defaults apply.
                    if (value.isEmpty()) continue;
                    names << c.name;
                    values << value;
                }
                execOlder(env.dbPath(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), values.join(", ")));
            }
        }
        // Each kept row as planted: the values of its own (not its names).
        const auto ownValues = [&](const QString& thing) {
            // Includes a key column, which is not planted but has to stay the same as well: the
            // kept row should be the same row after the pass, not a new one with its values.
            QStringList own;
            for (const TableColumn& c : columns.value(tablePart(thing)))
                if (!byColumn.contains((tablePart(thing) + QLatin1Char('.') + c.name).toLower())) own << c.name;
            return own;
        };
        const auto keptRow = [&](const QString& thing, int row) {
            const QStringList own = ownValues(thing);
            // The comparison has to be binary, since the column may compare without letter case
            // and would then return the twins too. A table without values of its own gives the
            // word "row", so it can still be seen whether the row is there. If the pass changed
            // the kept spelling, the text comes back empty.
            return rowsOf(env, {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 COLLATE BINARY")
                                    .arg(own.isEmpty() ? QStringLiteral("'row'") : own.join(", "), tablePart(thing), columnPart(thing),
                                         sqlText(plantedSpelling(thing, row)))});
        };
        // Read before the pass and looked up again after it, under the column and the row number,
        // such as "Store.Name0" and "Store.Name4".
        QHash<QString, QString> keptBefore;
        for (const SchemaNaming& n : namings)
            if (n.form == SchemaNaming::Own && n.oneRow)
                for (const int row : {0, 4}) keptBefore.insert(n.column + QString::number(row), keptRow(n.column, row));

        modStartupNames::TakeTrimmedNames();
        const QStringList told = toldLines(env);
        // Faults are collected and reported together at the end. Stopping at the first would hide
        // which other columns have the same trouble.
        QStringList faults;
        const auto stored = [&](const QString& thing) {
            // A set of texts that compares letter by letter, so a name in another letter case or
            // with a blank left on it is not found in it.
            QSet<QString> spellings;
            ado::ForEachRow(env.cn(), QStringLiteral("SELECT %2 FROM %1").arg(tablePart(thing), columnPart(thing)), {},
                            [&](const QVariantList& r) { spellings.insert(vb::TextOrEmpty(r[0])); return true; });
            return spellings;
        };
        for (const SchemaNaming& n : namings) {
            const QString table = tablePart(n.column), column = columnPart(n.column);
            if (n.form == SchemaNaming::Names || n.form == SchemaNaming::Lists) {
                // By binary comparison: the name as its thing is stored, each entry of a list apart.
                const QSet<QString> spellings = stored(n.thing);
                ado::ForEachRow(env.cn(), QStringLiteral("SELECT %2 FROM %1").arg(table, column), {}, [&](const QVariantList& r) {
                    const QString text = vb::TextOrEmpty(r[0]);
                    // A column that names one thing is taken as a list with a single entry, so
                    // both forms go through the same check.
                    const QStringList entries = n.form == SchemaNaming::Lists ? text.split(n.separator) : QStringList{text};
                    for (const QString& entry : entries) {
                        // In a list, a blank beside the separator may remain and is not part of
                        // the name, so entries are trimmed before the lookup. A single name is
                        // looked up as it is, so that a blank left at its end counts as a fault.
                        const QString name = n.form == SchemaNaming::Lists ? ado::TrimmedName(entry) : entry;
                        if (!ado::TrimmedName(name).isEmpty() && !spellings.contains(name))
                            faults << QStringLiteral("%1 holds [%2], not stored in %3").arg(n.column, name, n.thing);
                    }
                    return true;
                });
            }
            // What follows concerns names in their own tables. A column that only refers to
            // things, and free text, is done at this point.
            if (n.form != SchemaNaming::Own) continue;
            // One name, one spelling; one row where a row is a thing.
            QHash<QString, QSet<QString>> spelled;
            QHash<QString, int> rows;
            ado::ForEachRow(env.cn(), QStringLiteral("SELECT %2 FROM %1").arg(table, column), {}, [&](const QVariantList& r) {
                const QString name = vb::TextOrEmpty(r[0]);
                // NameKey gives one key for the spellings that count as the same name. The set
                // then shows how many spellings are left of it, and the counter how many rows.
                spelled[ado::NameKey(name)].insert(name);
                ++rows[ado::NameKey(name)];
                return true;
            });
            for (auto it = spelled.cbegin(); it != spelled.cend(); ++it) {
                if (it.value().size() > 1)
                    faults << QStringLiteral("%1 holds one name in %2 spellings").arg(n.column).arg(it.value().size());
                // Several rows of one name are a fault only where a row is a thing. A shopping
                // list or a meal plan has many rows under its name.
                if (n.oneRow && rows.value(it.key()) > 1)
                    faults << QStringLiteral("%1 holds %2 rows of one name").arg(n.column).arg(rows.value(it.key()));
            }
            for (const int row : {0, 4}) {
                const QString before = keptBefore.value(n.column + QString::number(row));
                // For kinds joined and kinds told apart alike, the rows planted with the plain
                // spelling keep their values. A difference here means that a join took over a
                // twin's value or removed the wrong row.
                if (n.oneRow && keptRow(n.column, row) != before)
                    faults << QStringLiteral("%1: the kept row's values were [%2], now [%3]").arg(n.column, before, keptRow(n.column, row));
            }
            // Every twin told, joined or apart; what a join could not keep of it told too.
            for (const int i : {1, 2, 3, 5}) {
                // Rows 1, 2, 3 and 5 are the twins of the kept rows 0 and 4. Row 6 is not among
                // them, since no thing was ever stored in that spelling and there is nothing to
                // tell.
                const QString shown = modVerify::SpellingShown(plantedSpelling(n.column, i));
                const auto line = std::find_if(told.cbegin(), told.cend(), [&](const QString& l) {
                    // The quoted spelling, with a blank before it and " is now " after it, has to
                    // match exactly. "GRANDMA'S STORE" is therefore not found in the line of
                    // "GRANDMA'S STORE BOX", whose closing quotation mark comes later.
                    return l.contains(QLatin1Char(' ') + shown + QStringLiteral(" is now "));
                });
                if (line == told.cend()) {
                    faults << QStringLiteral("%1: %2 not told").arg(n.column, shown);
                    continue;
                }
                // Two things told apart both keep their rows, so there is nothing that could have
                // been dropped. The lines about values not kept are wanted for joins only.
                if (!n.oneRow || !line->contains(QStringLiteral(" is now one with "))) continue;
                for (const QString& own : ownValues(n.column)) {
                    const auto c = std::find_if(columns.value(table).cbegin(), columns.value(table).cend(),
                                                [&](const TableColumn& t) { return t.name == own; });
                    // The twin's key went with its row; it is no value the user entered, and no
                    // line is expected for it.
                    if (c->key) continue;
                    QString value = ownValue(table + QLatin1Char('.') + own, c->type, i);
                    // ownValue gives the value as SQL, so a text has to lose its outer quotation
                    // marks and have the doubled ones inside made single. 'Twin 2 GuestEmail'
                    // becomes Twin 2 GuestEmail; a number such as 12 passes unchanged.
                    if (value.startsWith(QLatin1Char('\''))) value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                    // The end of the line expected, for example: Twin 2 GuestEmail (of "GRANDMA'S
                    // GUESTS GUESTNAME") was not kept. The blank in front makes sure the whole
                    // value is matched, so that 12 is not found at the end of 112.
                    const QString notKept = QLatin1Char(' ') + value + QStringLiteral(" (of ") + shown + QStringLiteral(") was not kept.");
                    if (std::none_of(told.cbegin(), told.cend(), [&](const QString& l) { return l.endsWith(notKept); }))
                        faults << QStringLiteral("%1: %2 of %3 not told as not kept").arg(n.column, value, shown);
                }
            }
        }
        // The faults go out as warnings first, with the boxes for comparison, because QVERIFY2
        // below shows one fixed text and ends the test.
        for (const QString& fault : std::as_const(faults)) qWarning("%s", qPrintable(fault));
        if (!faults.isEmpty())
            for (const QString& box : shownBoxes(env)) qWarning("shown: %s", qPrintable(box));
        QVERIFY2(faults.isEmpty(), "a name is left as it was joined, or in two things, or a value or a join untold");
        // A second start finds nothing left.
        const QString after = everyRow(env);
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(everyRow(env), after);
    }

    // What was taken away, in words: blanks a user cannot see are named.
    void spellingShown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a tab") << "Crepes\t" << "\"Crepes\" followed by a tab";
        QTest::newRow("both ends") << " Pancakes " << "\"Pancakes\" preceded by a blank and followed by a blank";
        // Blanks of the same kind that stand together are counted, and the kinds are told in the
        // order they stand: two blanks, then a tab.
        QTest::newRow("several kinds") << "Tea  \t" << "\"Tea\" followed by 2 blanks and a tab";
        // A carriage return with its line feed is one line break, not two. The two line feeds at
        // the end are two.
        QTest::newRow("line breaks") << "\r\nStew\n\n" << "\"Stew\" preceded by a line break and followed by 2 line breaks";
        QTest::newRow("non-breaking spaces") << QStringLiteral("Corner\u00A0\u00A0") << "\"Corner\" followed by 2 non-breaking spaces";
        // A blank without a word of its own is told by its code point, so that the user can still
        // look it up.
        QTest::newRow("another blank") << QStringLiteral("Soup\u2003") << "\"Soup\" followed by a blank U+2003";
        // A name without end blanks is shown in quotation marks and nothing more, which is how a
        // twin that differs only in letter case is told.
        QTest::newRow("nothing taken") << "Plain" << "\"Plain\"";
    }
    void spellingShown() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(modVerify::SpellingShown(stored), shown);
    }

    // Every way a name is stored keeps it without blanks at its ends, and none stores blanks
    // alone (refused with the error report): the record layer's one rule, whatever the window.
    void namesStoredTrimmed_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("column");  // table.column of the name
        // The first text of a pair has to be one that store() knows, letter for letter, or the row
        // fails there with "no such path". The second tells namesStoredTrimmed where to look. A
        // new way of storing a name needs an entry here and a branch there.
        const QList<std::pair<const char*, const char*>> paths{
            {"recipe category, added", "RecipieCategory.Name"},
            {"recipe category, written", "RecipieCategory.Name"},
            {"recipe category, renamed", "RecipieCategory.Name"},
            {"manufacturer, written", "Manufacturer.Name"},
            {"manufacturers, written together", "Manufacturer.Name"},
            {"manufacturer, renamed", "Manufacturer.Name"},
            {"store, written", "Store.Name"},
            {"store, renamed", "Store.Name"},
            {"aisle, mapped", "IsleMap.Isle"},
            {"item category, written", "ItemCategory.Name"},
            {"item category, renamed", "ItemCategory.Name"},
            {"meal category, added", "MealCategory.Category"},
            {"meal category, renamed", "MealCategory.Category"},
            {"cookbook, written", "CookBook.Name"},
            {"cookbook, renamed", "CookBook.Name"},
            {"list, item added", "ShopList.Name"},
            {"list, renamed", "ShopList.Name"},
            {"product, written", "Product.Name"},
            {"product's manufacturer", "Product.Manufacturer"},
            {"meal, planned", "Meal.Name"},
            {"meal, renamed", "Meal.Name"},
        };
        for (const auto& [path, column] : paths) QTest::newRow(path) << QString(path) << QString(column);
    }
    void namesStoredTrimmed() {
        QFETCH(QString, path);
        QFETCH(QString, column);
        const QString table = column.section('.', 0, 0), field = column.section('.', 1, 1);
        const QString padded = QStringLiteral(" \tPantry") + QChar(0x00A0);
        // The first name has something left after trimming and must be stored as "Pantry". The
        // other two, plain blanks and a tab with a non-breaking space, have nothing left and must
        // not be stored.
        for (const QString& given : {padded, QStringLiteral("   "), QStringLiteral("\t") + QChar(0x00A0)}) {
            TestEnv env;
            // Yes is ready for questions a path may ask, so that none of them stops the storing.
            // For the padded name no box at all may come, which is checked below.
            env.answer({vbYes, vbYes, vbYes});
            store(env, path, given);
            // Every name in the column, the earlier ones a rename starts from included.
            QStringList names;
            ado::Recordset rs;
            // Square brackets are a way of quoting names that SQLite accepts. Here they quote
            // names from the data table, which cannot be bound as values.
            rs.Open(QStringLiteral("SELECT [%1] FROM [%2]").arg(field, table), env.cn(), ado::adOpenForwardOnly,
                    ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext()) names << vb::TextOrEmpty(rs.Fields(0));
            // Where a blank name was refused and the table is empty, the loop has nothing to
            // check, which is a right result. After a refused rename it finds "Old" and passes
            // that too.
            for (const QString& name : names) {
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(path + ": a blank name was stored"));
                // QString::trimmed also takes off tabs and non-breaking spaces, so it is as strict
                // as the rule being tested.
                QCOMPARE(name, name.trimmed());
            }
            // Being trimmed is not enough for the padded name: it has to have arrived, and without
            // a box. For blank names the boxes are not looked at, since the refusal may be
            // reported in one.
            if (given == padded) {
                QVERIFY2(names.contains(QStringLiteral("Pantry")), qPrintable(names.join('|')));
                QVERIFY(env.boxes().isEmpty());
            }
        }
    }

    // The current list named with end blanks follows its list onto the trimmed name.
    void currentListFollows() {
        TestEnv env;
        execOlder(env.dbPath(), "INSERT INTO ShopList (Name, ItemName, IsCurrent) VALUES ('Other', 'Rice', 1), ('Other ', 'Beans', 0)");
        // The name of the current list is also kept through the registry, apart from the list
        // rows. It is set to the padded spelling, which after the join no row holds any more.
        modGlobals::Registry().CurrentShoppingList(QStringLiteral("Other "));
        const auto done = modStartupNames::TakeTrimmedNames();
        // One padded name, one entry in the result, and it says that the name was joined and not
        // given a number.
        QCOMPARE(done.size(), 1);
        QVERIFY(done[0].joined);
        QCOMPARE(modGlobals::Registry().CurrentShoppingList(), QStringLiteral("Other"));
    }

    // The pass tells what it does, phase by phase, each counted through from 1 to its end: the
    // splash shows it when the pass runs long.
    void progressCountsEachPhase() {
        TestEnv env;
        olderRows(env, passFixture());
        // Each report is kept with its text, its step and the number of steps, so that the whole
        // course can be checked once the pass is over.
        QList<std::tuple<QString, int, int>> told;
        const auto done = modStartupNames::TakeTrimmedNames([&](const QString& doing, int step, int steps) {
            told.append({doing, step, steps});
        });
        // Makes sure there is something to look at; the first and last entries are read next.
        QVERIFY(told.size() > 4);
        QCOMPARE(std::get<0>(told.first()), QStringLiteral("Looking for padded names"));
        QCOMPARE(std::get<0>(told.last()), QStringLiteral("Saving the names taken"));
        int renames = 0;
        for (qsizetype i = 0; i < told.size(); ++i) {
            const auto& [doing, step, steps] = told[i];
            // A phase is a run of reports with the same text. Its first step has to be 1, each
            // further one a step more, and its last equal to the number announced: reports (A, 1,
            // 2), (A, 2, 2), (B, 1, 1) pass, while (A, 1, 2) followed by B would fail.
            const bool first = i == 0 || std::get<0>(told[i - 1]) != doing;
            QCOMPARE(step, first ? 1 : std::get<1>(told[i - 1]) + 1);
            const bool last = i + 1 == told.size() || std::get<0>(told[i + 1]) != doing;
            if (last) QCOMPARE(step, steps);
            if (doing.startsWith(QStringLiteral("Renaming"))) ++renames;
        }
        // The pass reports one renaming step for each name it returns as done, so a rename that is
        // not shown, or shown twice, fails here.
        QCOMPARE(renames, int(done.size()));
    }

    // A start killed at any moment of the pass (a real kill of another process, at each step it
    // tells, and with its notice up) leaves the file as it was or the pass whole; the next start
    // ends the same as a start never killed, and tells the user, once.
    void killedAtEveryStep_data() {
        QTest::addColumn<int>("killAt");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("told");
        // An undisturbed run in this process gives what the killed ones are measured against: the
        // rows before and after, the number of steps and the text of the notice. It uses the same
        // fixture as the test itself, so the two have to change together.
        TestEnv env;
        olderRows(env, passFixture());
        // Without the Upkeep table, since a start that was killed may leave the marker and the
        // notice in another state than one that ran through.
        const QString before = everyRow(env, false);
        int steps = 0;
        modStartupNames::TakeTrimmedNames([&](const QString&, int, int) { ++steps; });
        const QString after = everyRow(env, false);
        const QStringList told = shownBoxes(env);
        // Guards the data itself. With hardly any steps the loop below would make hardly any rows,
        // and the test would pass without having killed much.
        QVERIFY2(steps >= 10 && told.size() == 1, qPrintable(QStringLiteral("%1 steps, boxes: %2").arg(steps).arg(told.join(" | "))));
        // Counted from 1, as namePassRole counts its steps, so each report of the pass is the
        // place of one kill.
        for (int k = 1; k <= steps; ++k) QTest::newRow(qPrintable(QStringLiteral("step %1 of %2").arg(k).arg(steps))) << k << before << after << told;
        QTest::newRow("the notice up") << 0 << before << after << told;
    }
    void killedAtEveryStep() {
        QFETCH(int, killAt);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, told);
        TestEnv env;
        olderRows(env, passFixture());
        NamePassStart killed(env.folder(), killAt);
        QVERIFY(killed.finish());
        // Shows that the child really died by a signal. A child that ran to its end would leave a
        // whole file too and prove nothing about kills.
        QVERIFY(killed.killed);
        // Nothing shown before the kill but the notice, when the kill came with it up.
        QCOMPARE(killed.boxes, killAt == 0 ? told : QStringList());
        // Read through this process's own connection after the child is gone, so a transaction it
        // left open has to be undone by SQLite when the file is next used.
        const QString left = everyRow(env, false);
        QVERIFY2(left == before || left == after, "the file is neither as it was nor the pass whole");
        // The notice comes up only after the names have been written for good, so a kill at that
        // moment may not take them back.
        if (killAt == 0) QCOMPARE(left, after);
        // The next start, now in this process. It does the whole work if the kill undid it; if the
        // names were already taken, it only has the notice left to show.
        modStartupNames::TakeTrimmedNames();
        QCOMPARE(everyRow(env, false), after);
        // Only boxes of this process are in env, so the one the killed child had open is not
        // counted. Nobody answered that one, and it has to be shown again here.
        QCOMPARE(shownBoxes(env), told);
        // Told once.
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(everyRow(env, false), after);
        QCOMPARE(shownBoxes(env), told);
    }

    // Two programs started at once: one takes the names, the other waits for it and finds
    // nothing left; the user sees the one notice, from the program that did the work, and no
    // other box, also while that notice is still up.
    void twoProgramsAtOnce() {
        QString after;
        QStringList told;
        {
            // The block ends this first environment before the second is made, since both use the
            // connection and the settings shared by the process. Only the texts to compare with
            // are carried out of it.
            TestEnv env;
            olderRows(env, passFixture());
            modStartupNames::TakeTrimmedNames();
            after = everyRow(env, false);
            told = shownBoxes(env);
        }
        TestEnv env;
        olderRows(env, passFixture());
        // Neither is to be killed, and each holds a box for one and a half seconds. The second
        // program therefore has time to reach the pass while the first still shows its notice, a
        // moment at which the notice could be shown twice.
        NamePassStart first(env.folder(), -1, 1500), second(env.folder(), -1, 1500);
        QVERIFY(first.finish());
        QVERIFY(second.finish());
        QVERIFY(!first.killed && !second.killed);
        // Which program does the work is left open. One of the two lists has to be empty, so
        // joining them gives the one notice in either case; a second notice or a box about waiting
        // would make the sum longer.
        QCOMPARE(first.boxes + second.boxes, told);
        QCOMPARE(everyRow(env, false), after);
        // A third start, in this process, has neither names nor a notice left to deal with.
        modStartupNames::TakeTrimmedNames();
        QVERIFY(env.boxes().isEmpty());
    }

    // Another program holding the file past the wait: this start waits, with the splash told,
    // then goes on without the pass, showing nothing and changing nothing; the next start does it.
    void heldFileLeftForTheNextStart() {
        TestEnv env;
        olderRows(env, passFixture());
        const QString before = everyRow(env);
        OtherProgram other(env.dbPath());
        // The lock has to be held before the pass starts, or there would be nothing to wait for.
        QVERIFY(other.holdWriteLock());
        int told = 0;
        // Counts the reports of a wait for as long as it exists, which covers the whole pass
        // below.
        const ado::WaitWatch watch([&](int, int) { ++told; });
        {
            // Limits the wait to 300 milliseconds, so that the test need not sit through the time
            // a real start allows. The block ends the limit before the next start.
            ado::BackgroundWork upkeep(env.cn(), 300);
            // An empty result means that nothing was taken. Giving up on a busy file is no failure
            // worth a box, since the next start simply tries again.
            QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        }
        // Without this check a pass that gave up at once, without waiting, would pass the test
        // too.
        QVERIFY(told > 0);
        QCOMPARE(shownBoxes(env), QStringList());
        QCOMPARE(everyRow(env), before);
        other.close();
        QVERIFY(!modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(paddedLeft(env), 0);
    }

    // A file with nothing padded: the start neither waits for another program's lock nor takes
    // one where the file is held; where it is free, the file is marked once, and a later start
    // looks no further than the mark.
    void cleanFileMarkedWithoutWaiting() {
        TestEnv env;
        // Taken before any start has run, so the file has no marker yet. The comparisons below
        // depend on that.
        const QString before = everyRow(env);
        {
            OtherProgram other(env.dbPath());
            QVERIFY(other.holdWriteLock());
            int told = 0;
            const ado::WaitWatch watch([&](int, int) { ++told; });
            ado::BackgroundWork upkeep(env.cn(), 300);
            // With nothing to rename, the pass has to get by with reading, which the other
            // program's lock does not prevent. It may only give up setting the marker.
            QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
            QCOMPARE(told, 0);
        }
        // The marker was not written past the lock, so the file is unchanged. The next start, with
        // the file free, does it.
        QCOMPARE(everyRow(env), before);
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        // The marker is the only row the pass leaves there when it had nothing to tell.
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM Upkeep").toInt(), 1);
        const QString marked = everyRow(env);
        QVERIFY(marked != before);
        QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        // The third start finds the marker and writes nothing, not even the same marker in a form
        // that would change the row.
        QCOMPARE(everyRow(env), marked);
        QVERIFY(env.boxes().isEmpty());
    }

    // A pass that cannot be completed (the file at its largest size, a file past the system's
    // limit, another program reading all through, a kind's rename that fails or would show a
    // box) changes nothing and is one box with its reason, shown once the file is let go; the
    // next start, the cause gone, completes it.
    void failedPassIsOneBox_data() {
        // Either a word that failedPassIsOneBox sets up by itself, or a whole CREATE TRIGGER
        // statement, known by its first word, that is run on the file.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the file at its largest size") << "pages" << "the database file has reached the largest size set for it";
        QTest::newRow("the file past the system's limit") << "file size" << "the largest size this system allows for a file";
        QTest::newRow("another program reading all through") << "reader" << "another program kept the database busy";
        // The trigger lets the rename of a store fail with this text, which has to come out in the
        // box as the reason. The kinds handled before it have been renamed by then and must be
        // taken back.
        QTest::newRow("a store's rename refused")
            << "CREATE TRIGGER fault BEFORE UPDATE OF Name ON Store BEGIN SELECT RAISE(ABORT, 'the store is kept'); END"
            << "the store is kept";
        // RAISE(IGNORE) drops the update without an error: the statement succeeds and changes no
        // row. The pass has to notice that by itself and treat it as a failure, or rows naming the
        // store would follow a rename that never happened.
        QTest::newRow("a store gone before its rename")
            << "CREATE TRIGGER fault BEFORE UPDATE OF Name ON Store BEGIN SELECT RAISE(IGNORE); END" << "is no longer stored";
        QTest::newRow("a cookbook's rename refused")
            << "CREATE TRIGGER fault BEFORE UPDATE OF Name ON CookBook BEGIN SELECT RAISE(ABORT, 'the cookbook is kept'); END"
            << "the cookbook is kept";
        // Recipes have a rename of their own, so a refusal there has to find its way to the same
        // box as the one for stores and cookbooks.
        QTest::newRow("a recipe's rename refused")
            << "CREATE TRIGGER fault BEFORE UPDATE OF Title ON Recipie BEGIN SELECT RAISE(ABORT, 'the recipe is kept'); END"
            << "the recipe is kept";
    }
    void failedPassIsOneBox() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        TestEnv env;
        olderRows(env, passFixture());
        // Added for the faults that forbid the file to grow: the fixture alone might fit into
        // pages that are already there.
        olderRows(env, manyTitlesToldApart());
        const bool trigger = fault.startsWith("CREATE");
        if (trigger) olderRows(env, {fault});
        // Taken once the fixture and the trigger are in place, with the Upkeep table, so a failed
        // pass may not leave a marker or a notice either.
        const QString before = everyRow(env);
        {
            // Declared outside the condition so that the other program keeps reading until the
            // block ends, after the pass has given up.
            std::unique_ptr<OtherProgram> reader;
            if (fault == "reader") {
                reader = std::make_unique<OtherProgram>(env.dbPath());
                // The transaction stays open after the count, and with it the lock for reading.
                // Names can be looked at meanwhile, but the pass cannot finish writing.
                QVERIFY(reader->exec("BEGIN; SELECT count(*) FROM Recipie;"));
            }
            // SQLite does not set this limit below the size the file already has, so 1 means that
            // it may not grow by a single page. The setting belongs to the connection and not to
            // the file, so it has to be made on the one the pass uses.
            if (fault == "pages") QVERIFY(sqlite3_exec(env.cn().handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr) == SQLITE_OK);
            std::unique_ptr<FileSizeLimit> limit;
            // The limit is the present size of the file, so the first write past its end fails. It
            // lasts until the block ends, which is why it is held by a pointer outside the
            // condition.
            if (fault == "file size") limit = std::make_unique<FileSizeLimit>(QFileInfo(env.dbPath()).size());
            ado::BackgroundWork upkeep(env.cn(), 300);
            QVERIFY(modStartupNames::TakeTrimmedNames().isEmpty());
        }
        QCOMPARE(env.boxes().size(), 1);
        // The title is the same as that of the notice about names taken. The exclamation mark and
        // the opening words are what tell a failure from it.
        const MessageBoxRecord box = env.boxes().first();
        QCOMPARE(box.title, QStringLiteral("Trimmed Names"));
        QCOMPARE(box.icon(), int(vbExclamation));
        QVERIFY2(box.text.startsWith("Names stored with blanks at their ends could not be trimmed: ") && box.text.contains(reason),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith("Nothing was changed. The next start of the program tries again."));
        QCOMPARE(everyRow(env), before);
        // The cause gone, the next start completes the pass.
        if (fault == "pages") QVERIFY(sqlite3_exec(env.cn().handle(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr) == SQLITE_OK);
        // The fault is removed as it was made: the page limit raised again on the same connection,
        // the trigger dropped. The reader and the size limit ended with the block.
        if (trigger) olderRows(env, {"DROP TRIGGER fault"});
        // The failure's box is cleared, so the count below stands for the next start alone.
        env.clearBoxes();
        QVERIFY(!modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(env.boxes().size(), 1);
        QCOMPARE(env.boxes().first().title, QStringLiteral("Trimmed Names"));
        QVERIFY(env.boxes().first().text.contains("Store \"Corner\" followed by a blank is now \"Corner (2)\""));
        QCOMPARE(paddedLeft(env), 0);
    }

    // A household's file: two categories stored with a blank at their ends, each filed under
    // thousands of recipes (5,240 in all, with their ingredients and instructions). The pass
    // joins each into its trimmed name in one transaction, every recipe following its category:
    // a statement that long outgrows the journal SQLite keeps in memory, and the pass completes
    // all the same.
    void householdPassCompletes() {
        TestEnv env;
        // Odd numbers are filed under "Dinner " and even ones under "Baking ", 2,620 recipes each.
        // The instructions end in 300 times the letter x, which makes the rows long, so that
        // rewriting them takes many pages. VACUUM packs the file before the pass.
        olderRows(env, {"INSERT INTO RecipieCategory (Name) VALUES ('Dinner'), ('Dinner '), ('Baking'), ('Baking ')",
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5240) "
                        "INSERT INTO Recipie (Title, Servings, Style, CookbookName, Ingredient1, Ingredient2, Ingredient3, "
                        "Instructions) SELECT 'Dish ' || i, '4', CASE WHEN i % 2 THEN 'Dinner ' ELSE 'Baking ' END, 'General', "
                        "'2 c Flour', '1 t Salt', '3 Eggs, beaten', printf('Mix, then bake for %d minutes until %.300c', i % 60, 'x') FROM n",
                        "VACUUM"});
        const auto done = modStartupNames::TakeTrimmedNames();
        // The pass completed: its notice tells the two joins, and no failure is shown.
        const QStringList boxes = shownBoxes(env);
        // A failure would also be one box with this title, so its opening words are checked next.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Trimmed Names: Some names were stored again")), qPrintable(boxes.first()));
        for (const char* told : {"Recipe category \"Dinner\" followed by a blank is now one with \"Dinner\"",
                                 "Recipe category \"Baking\" followed by a blank is now one with \"Baking\""})
            QVERIFY2(boxes.first().contains(QLatin1String(told)), told);
        // Two names were taken, however many recipes had to follow them.
        QCOMPARE(int(done.size()), 2);
        // Has to equal the number planted: a recipe that still has the padded category, or lost
        // its category, would be missing from the count.
        QCOMPARE(env.cn().Scalar("SELECT count(*) FROM Recipie WHERE Style IN ('Dinner', 'Baking') AND Style = trim(Style)").toInt(), 5240);
        // "General" is not planted here; it is in the database from the beginning and has to be
        // left alone.
        QCOMPARE(rowsOf(env, {"SELECT Name FROM RecipieCategory ORDER BY Name"}), QStringLiteral("Baking|Dinner|General"));
    }

    // A program started under a file-size limit too small for the pass (prlimit --fsize): the
    // system does not end it; the write past the limit fails, the program shows the one box
    // with that reason, changes nothing and goes on.
    void fileSizeLimitIsOneBox() {
        TestEnv env;
        olderRows(env, passFixture());
        // The 150 pairs of titles make sure that the pass needs more room than the file has, and
        // the VACUUM behind them that no free page helps it out.
        olderRows(env, manyTitlesToldApart());
        const QString before = everyRow(env);
        // No kill and no holding of boxes. The limit is the file's size at this moment, so it has
        // to be read after the last rows are planted.
        NamePassStart limited(env.folder(), -1, 0, QFileInfo(env.dbPath()).size());
        QVERIFY(limited.finish());
        // By default a write past the limit raises SIGXFSZ, which ends the process. Only when the
        // signal is ignored does the write return an error that the pass can turn into a box, so a
        // kill here points to the child's first lines.
        QVERIFY2(!limited.killed, "the program was ended by the system at the file-size limit");
        QCOMPARE(limited.process.exitCode(), 0);
        // The child prints its steps after the pass has returned, so a number above 0 shows that
        // it reported work, met the failure and still came back to its caller.
        QVERIFY2(limited.steps > 0, "the program did not go on after the pass");
        QCOMPARE(limited.boxes.size(), 1);
        QCOMPARE(limited.boxes.first(),
                 QStringLiteral("Trimmed Names: Names stored with blanks at their ends could not be trimmed: the database file has "
                                "grown to the largest size this system allows for a file.\r\n\r\nNothing was changed. The next "
                                "start of the program tries again."));
        // Compared through this process, which never had the limit, and with the Upkeep table
        // included: neither names nor a marker were left half written.
        QCOMPARE(everyRow(env), before);
        // Without the limit the next start completes the pass.
        QVERIFY(!modStartupNames::TakeTrimmedNames().isEmpty());
        QCOMPARE(paddedLeft(env), 0);
    }
};
PANTROVA_TEST(TestStartupNames)
#include "tst_startupnames.moc"
