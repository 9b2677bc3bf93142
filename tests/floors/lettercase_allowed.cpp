// The uses of letter-case folding (Qt's, or a text's toLower/toUpper compared or used as a key)
// that compare no name: each one's file, what its line holds, and what is compared there. A name
// (of a store, list, category, item, maker, recipe, cookbook, meal, size, aisle ...) is compared
// with ado::SameName / ado::NameKey, never here.
#include "floorcheck.h"

namespace floorcheck {

// Hands out the table that the letter-case floor is checked against. An entry is a file's path
// from the source root, a piece of the text its folding line holds, and a reason for the reader.
// The test passes the table with the compiled sources to CaseFoldProblems, which tells a folding
// line that no entry covers and also an entry that no longer matches a folding line. So moving a
// file or rewording such a line means changing its entry in the same step. One file may have many
// entries, and a fragment repeated for another file needs an entry of its own.
const QList<CaseFoldAllowance>& CaseFoldAllowances() {
    // Built once, on the first call, and kept until the program ends. A fragment is C++ source
    // text, so its quotes count: "\"chm\"" stands for the five characters of a quoted literal, and
    // covers a line such as n.compare(QLatin1String("chm"), Qt::CaseInsensitive), while a second
    // folding two lines further down without that literal is still told. Choose a fragment long
    // enough to mark the one use meant, since a new folding of a name on a line that happens to
    // hold the same fragment would pass as allowed. The groups below are for the reader; the
    // reason in the third place says what is compared.
    static const QList<CaseFoldAllowance> allowed = {
        // Words of file formats, settings, versions and fixed values.
        {"platform/base/vb.cpp", "\"True\"", "the words True and False of a value"},
        {"platform/base/vb.cpp", "\"False\"", "the words True and False of a value"},
        {"coupons/frmAllCoupons.cpp", "\"True\"", "a stored \"True\" of a yes/no field"},
        {"coupons/frmCouponQuickView.cpp", "\"True\"", "a stored \"True\" of a yes/no field"},
        {"coupons/frmNewCoupon.cpp", "\"True\"", "a stored \"True\" of a yes/no field"},
        {"platform/files/inifile.cpp", "general", "a settings file's [General] section"},
        {"platform/data/settingsstore.cpp", "toCaseFolded", "settings keys, which the settings file folds"},
        {"platform/data/settingsstore.cpp", "compare(section", "a settings section"},
        {"platform/data/settingsstore.cpp", "compare(name", "a settings key"},
        {"platform/data/settingsstore.cpp", "items.contains(item", "settings keys"},
        {"core/modSettings.cpp", "name.endsWith", "a settings key's ending"},
        {"shell/modQuickStart.cpp", "saved.contains(s.match", "a shortcut's word in a settings value"},
        {"ui/HTMLHelp.cpp", "version.compare", "a program's version"},
        {"ui/HTMLHelp.cpp", "m_hhVersion.compare", "a program's version"},
        {"ui/HTMLHelp.cpp", "m_ieVersion.compare", "a program's version"},
        {"ui/HTMLHelp.cpp", "\"chm\"", "a file's extension"},
        {"ui/HTMLHelp.cpp", "\"txt\"", "a file's extension"},
        {"platform/reports/report_jobs.cpp", "key_def_HTML", "an export format's key"},
        {"platform/reports/report_export.cpp", "formatKey.compare", "an export format's key"},
        {"exchange/modExchangeDatabase.cpp", "\"delete\"", "a mode word of the exchange file"},
        {"rezeptor/clsMealMaster.cpp", "l.label", "a label of the recipe file format"},
        {"rezeptor/clsMealMaster.cpp", "Recipe via Meal-Master", "a marker line of the recipe file format"},
        {"rezeptor/dllmain.cpp", "QLatin1String(a)", "class and interface ids"},
        {"platform/system/handheld.cpp", "QString::fromLatin1(a).compare", "a handheld's id"},
        {"options/frmMessageNew.cpp", "NoneBody", "the \"(None)\" placeholder of a message body"},
        {"options/frmMessageNew.cpp", "SubjectPlaceholder", "the placeholder of a message subject"},
        {"meals/frmNewMeal.cpp", "MealRootTag", "a date in a node's tag"},

        // Names of files, columns, fields, printers and addresses: none is a stored name.
        {"platform/files/filename.cpp", "toCaseFolded", "file names, on file systems that ignore case"},
        {"options/frmMyTip.cpp", "TIPOFDAY.txt", "a file's name"},
        {"shell/frmTip.cpp", "TipsFileName", "a file's name"},
        {"options/modOptions.cpp", "\"FAX\"", "a printer's name holding FAX"},
        {"exchange/frmSendItemTo.cpp", "e.address", "mail addresses"},
        {"platform/data/ado.cpp", "d->names.at(i).compare(name", "a field's name in a row set"},
        {"platform/data/ado.cpp", "CaseInsensitiveOption", "keywords of an SQL statement"},
        {"platform/data/namecolumns.cpp", "CaseInsensitiveOption", "keywords of an SQL statement"},
        {"platform/reports/report.cpp", "columns.at(i).compare(name", "a report's column name"},
        {"platform/reports/report.cpp", "e.name.compare(name", "a report field's name"},
        {"reports/dePantrova.cpp", "c.name.compare(name", "a report column's name"},
        {"core/RecordClass.cpp", "entry.first.compare(field", "a table's field name"},
        {"nutrition/modNutritionData.cpp", "\"Gram\"", "a nutrient column's name"},
        {"core/modVerify.cpp", "table.toLower(), c = column.toLower()", "table and column names, which SQLite compares ignoring case"},
        {"core/modVerify.cpp", "m_inFile.contains(c.table.toLower()", "table and column names, which SQLite compares ignoring case"},
        {"core/modVerify.cpp", "m_columns.insert(c.table.toLower()", "table and column names, which SQLite compares ignoring case"},
        {"core/modVerify.cpp", "const QString key = table.toLower()", "a table's name, which SQLite compares ignoring case"},
        {"core/modVerify.cpp", "m_columns.contains(c.table.toLower()", "table and column names, which SQLite compares ignoring case"},
        {"core/modVerify.cpp", "m_inFile.contains(table.toLower()", "table and column names, which SQLite compares ignoring case"},
        {"platform/data/namecolumns.cpp", "c.table.toLower()", "a table's name, which SQLite compares ignoring case"},
        {"platform/data/namecolumns.cpp", "table.toLower())", "a table's name, which SQLite compares ignoring case"},
        {"platform/data/namecolumns.cpp", "c.column.toLower()", "a column's name, which SQLite compares ignoring case"},
        {"platform/data/namecolumns.cpp", "present[table.toLower()]", "a table's name, which SQLite compares ignoring case"},
        {"platform/data/database.cpp", "sqlite3_column_text(st, 0))).toLower()", "table names, which SQLite compares ignoring case"},
        {"platform/data/database.cpp", "found.contains(table.toLower()", "a table's name, which SQLite compares ignoring case"},
        {"platform/data/ado.cpp", "foldedIndex", "a field's name in a row set"},
        {"nutrition/modNutritionLabel.cpp", "present.contains(column.toLower()", "a nutrient column's name"},
        {"platform/reports/report_export.cpp", "part.left(colon).trimmed().toLower()", "an export option's key"},
        {"recipes/modCookbookPrint.cpp", "name.toLower()", "file names, on file systems that ignore case"},
        {"exchange/clsWebSite.cpp", "safe.toLower()", "a page's file name, on file systems that ignore case"},
        {"exchange/clsWebSite.cpp", "candidate.toLower()", "a page's file name, on file systems that ignore case"},

        // Words looked for inside free text, and the user's typed searches.
        {"recipes/clsRecipies_suggest.cpp", "text.contains(keyword", "a keyword inside a recipe's text"},
        {"browse/modIngredientSuggestions.cpp", "matchers.emplace_back", "words inside recipes' ingredient text"},
        {"coupons/clsCoupon.cpp", "ingredientString.contains(word", "a word inside a recipe's ingredient text"},
        {"nutrition/clsNutrition.cpp", "general.contains(item", "a word inside the nutrient table's food text"},
        {"nutrition/modIngredientWeight.cpp", "a.compare(b, Qt::CaseInsensitive)", "measure words of an ingredient line"},
        {"nutrition/modIngredientWeight.cpp", "measure.trimmed().toLower()", "measure words of an ingredient line"},
        {"nutrition/modIngredientWeight.cpp", "key = word.toLower()", "measure words of an ingredient line"},
        {"nutrition/modIngredientWeight.cpp", "volumes.contains(name.toLower()", "measure words of an ingredient line"},
        {"nutrition/modIngredientWeight.cpp", "key = from.toLower()", "measure words of an ingredient line"},
        {"browse/frmRecipeSearchQuick.cpp", "cboSearch->findText", "the searches typed before"},
        {"browse/frmRecipeSearchQuick.cpp", "node->Text()", "a search typed by the user"},
        {"lists/frmRecurringList.cpp", "contains(text", "a search typed by the user"},
        {"lists/frmShoppingListUpdateAdd.cpp", "startsWith(keyword", "the start of a word typed by the user"},
        {"platform/views/keyedlist.cpp", "candidate.startsWith(wanted", "a list's find of typed text"},
        {"ui/frmCheck.cpp", "entry.compare(trimmed", "words of the spelling dictionary"},
        {"ui/frmCheck.cpp", "entry.compare(wanted", "words of the spelling dictionary"},
        {"ui/frmCheck.cpp", "startsWith(typed", "words of the spelling dictionary"},
        {"ui/frmCheck.cpp", "wanted = vb::Trim(word).toLower()", "words of the spelling dictionary"},
        {"exchange/clsWebSite.cpp", "marker", "a marker inside a web page"},
        {"exchange/modUpdate.cpp", "\"not found\"", "a server's reply"},
        {"exchange/frmWebsite.cpp", "http", "an address's scheme"},
        {"exchange/modRecipeCenter.cpp", "indexOf(key", "the markup of a recipe site's page"},
        {"exchange/modRecipeCenter.cpp", "&nbsp;", "the markup of a recipe site's page"},
        {"exchange/modRecipeCenter.cpp", "CaseInsensitiveOption", "the markup of a recipe site's page"},
        {"exchange/modRecipeCenter.cpp", "pixel.gif", "the markup of a recipe site's page"},
        {"exchange/modRecipeCenter.cpp", "\"MLID\"", "the markup of a recipe site's page"},
        {"exchange/modRecipeCenter.cpp", "\"RecID\"", "the markup of a recipe site's page"},

        // Texts that are not names by the list of columns (data/namecolumns.txt).
        {"recipes/clsCookBook.cpp", "specialty", "a cookbook's specialty, a fixed word"},
        {"recipes/frmAllCookBooks.cpp", "cboSpecialty", "a cookbook's specialty, a fixed word"},
        {"coupons/frmDelivery.cpp", "box->findText(value", "the free text of delivery offers"},

        // The order rows show in, which decides no identity.
        {"platform/views/keyedlist.cpp", "int compareTexts", "the order a list sorts its rows in"},
        {"platform/views/keyedlist.cpp", "m_sortText", "the order a list sorts its rows in"},
        {"platform/views/keyedtree.cpp", "int compareTexts", "the order a tree sorts its nodes in"},
    };
    // A reference to the function's static list, so a call copies nothing and the result stays
    // valid after the return. The list is const, which keeps a test from adding an allowance for
    // itself; the planted letter-case tests use a small list of their own instead.
    return allowed;
}

}  // namespace floorcheck
