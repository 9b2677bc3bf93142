/*
 * Writes fixture rows for recipes, meals, messages and shopping lists, and builds the files and
 * drag data that pane tests need. Recipes go through fixture::addRecipe; the other rows are
 * inserted with bound values on the shared connection modConnection::cn(). The test database must
 * therefore be open before a row is added, and scalar() reads back over the same connection.
 */
#include "panesfixture.h"

#include "core/modConnection.h"
#include "tests/support/recipefixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/testpaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace panes {

namespace {
using modConnection::cn;
}  // namespace

qint64 addRecipe(const QString& title, const QString& style, const QString& cookbook, const QStringList& ingredients,
                 bool favorite) {
    fixture::Recipe r{title};
    r.style = style;
    r.cookbook = cookbook;
    r.favorite = favorite ? 1 : 0;
    r.ingredients = ingredients;
    return fixture::addRecipe(r);
}

qint64 addMeal(const QString& name, const QVariant& dates, const QVariant& appetizer, const QVariant& mainCourse,
               const QVariant& desert, const QVariant& side1, const QVariant& side2, const QVariant& side3) {
    // Nine columns take eight bound values, since Meal is always 'Dinner'; the list must keep the
    // order of the placeholders.
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Meal ([Name],[Meal],[Dates],[Appetizer],[MainCourse],[Desert],"
                                "[SideDishOne],[SideDishTwo],[SideDishThree]) VALUES (?,'Dinner',?,?,?,?,?,?,?)"),
                 {name, dates, appetizer, mainCourse, desert, side1, side2, side3});
    // Has to follow the INSERT directly: another insert on this connection would change the id
    // returned.
    return cn().LastInsertId();
}

void addMessage(const QString& title, const QString& body, const QString& date, int type, int reminderTime) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Messages ([Title],[Body],[Date],[Type],[ReminderTime]) VALUES (?,?,?,?,?)"),
                 {title, body, date, type, reminderTime});
}

void addListRow(const QString& list, const QString& item, const QString& quantity, const QString& size,
                const QString& style, bool current, const QString& recurring) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO ShopList ([Name],[Store],[Dates],[ItemName],[ItemQuantity],"
                                "[ItemManufacturer],[ItemSize],[ItemStyle],[IsCurrent],[Recurring]) "
                                "VALUES (?,'Any','None',?,?,'Any',?,?,?,?)"),
                 {list, item, quantity, size, style, current ? 1 : 0, recurring});
}

QVariant scalar(const QString& sql, const QVariantList& params) { return cn().Scalar(sql, params); }

void writeDictionary(const QString& folder) {
    QFile f(folder + QStringLiteral("/dictionary.dic"));
    // An existing file is replaced. If the file cannot be opened, nothing is written and the
    // caller is not told.
    if (f.open(QIODevice::WriteOnly)) f.write("apple\nbanana\n");
}

DragPayload recipeDrag(const QString& title) {
    // The third value is the title with a constant ending: Soup gives SoupGeneral, followed by
    // Soup itself.
    return DragPayload{QStringLiteral("frmMain"), QStringLiteral("tvRecipes"), title + QStringLiteral("General"),
                       title};
}

void snapshot(QWidget* window, const QString& name) {
    testsupport::snapshot(window, testsupport::keptFolder() + QStringLiteral("/pantrova-panes"), name);
}

}  // namespace panes
