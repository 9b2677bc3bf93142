/*
 * Supplies what the window tests share: sample rows for the main window's panes, shell scripts
 * that record how they were started, the path of the help file, and a way to close leftover
 * windows. A recorder script and its reader meet only on disk: each run appends to an .args file
 * beside the script, and RecordedArguments finds that file from the same folder and name. The
 * sample data is fixed except for the calendar's bold dates, which depend on the day of the run.
 */
#include "windowfixture.h"

#include "shell/frmMain.h"
#include "ui/modIcons.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QTextCharFormat>
#include <QTreeWidget>

namespace windowfixture {

// The path is built from the running program's folder, so a QCoreApplication must exist first. The
// ".." stays in the result, and nothing checks that the file is there.
QString BuiltHelpFile() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Larderly.chm"); }

// Returns an empty string when the file cannot be opened. QFile makes no folders, so folder must
// already exist.
QString WriteRecorderScript(const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    // Both %1 marks become the script's own path; the shell's %s is no Qt place marker and
    // survives. The ": >>" line creates the .args file even for a run without arguments. Quoting
    // "$@" keeps an argument such as "a b" on one line.
    f.write(QStringLiteral("#!/bin/sh\n: >> '%1.args'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1.args'; done\n")
                .arg(path)
                .toUtf8());
    f.close();
    // A newly written file has no execute bit, so without this step the script could not be
    // started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Several runs of one script add up in the list, since the script appends. An empty list means
// either that the script never ran or that it ran without arguments.
QStringList RecordedArguments(const QString& folder, const QString& name) {
    QFile f(folder + QLatin1Char('/') + name + QStringLiteral(".args"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The newline after the last argument makes split return one empty string too many: "a\nb\n"
    // gives "a", "b" and "". Just one is removed, so an argument that was itself empty stays in
    // the list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Nothing is cleared first, so a second call on the same window would add a second set of tree
// rows.
void FillSamplePanes(frmMain& w) {
    // The parent given to the constructor owns the new item, so nothing here deletes it. The font
    // is read as a copy and has to be set back for bold to take effect.
    auto node = [](QTreeWidgetItem* parent, const QString& text, const QString& picture, bool bold = false) {
        auto* item = new QTreeWidgetItem(parent, {text});
        item->setIcon(0, modIcons::Picture(picture));
        QFont f = item->font(0);
        f.setBold(bold);
        item->setFont(0, f);
        return item;
    };
    w.tvRecipes->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(w.tvRecipes, {QStringLiteral("Recipies")});
    root->setIcon(0, modIcons::Picture(QStringLiteral("Cookbook")));
    const QList<QPair<QString, QStringList>> recipes{
        {"Breads", {"Banana Bread", "Buttermilk Biscuits", "Honey Oat Loaf"}},
        {"Desserts", {"Apple Crisp", "Lemon Bars", "Peach Cobbler", "Rice Pudding"}},
        {"Main Dishes", {"Beef Stew", "Chicken Pot Pie", "Lasagna", "Meat Loaf", "Roast Pork Loin"}},
        {"Salads", {"Potato Salad", "Three Bean Salad"}},
        {"Soups", {"Chicken Noodle Soup", "Minestrone", "Split Pea Soup"}}};
    // The count runs on across categories, so titles 5, 10 and 15 get the favorite picture: Lemon
    // Bars, Lasagna and Chicken Noodle Soup.
    int n = 0;
    for (const auto& [category, titles] : recipes) {
        auto* cat = node(root, category, QStringLiteral("Category"), true);
        for (const QString& t : titles) {
            const QString pic = (++n % 5 == 0) ? QStringLiteral("RecipeFavorite") : QStringLiteral("Recipe");
            node(cat, t, pic)->setForeground(0, QColor(100, 100, 100));
        }
    }
    // Expanding comes after the rows are in, because it acts on the items present at the time of
    // the call.
    w.tvRecipes->expandAll();

    auto* coupons = new QTreeWidgetItem(w.tvCoupons, {QStringLiteral("Coupons")});
    coupons->setIcon(0, modIcons::Picture(QStringLiteral("NewCoupon")));
    const QList<QPair<QString, QStringList>> makers{{"Acme Foods", {"Corn Flakes 0.50", "Oat Rings 1.00"}},
                                                    {"Dairy Valley", {"Butter 0.75", "Yogurt 0.40"}},
                                                    {"Green Farms", {"Frozen Peas 0.35"}},
                                                    {"Sunrise Bakery", {"Whole Wheat Bread 0.60"}}};
    for (const auto& [maker, items] : makers) {
        auto* m = node(coupons, maker, QStringLiteral("Product"), true);
        for (const QString& c : items) node(m, c, QStringLiteral("NewCoupon"));
    }
    w.tvCoupons->expandAll();

    w.lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Subject"), 260);
    w.lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Date"), 110);
    w.lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Message"));
    // Rows are in column order: subject, date, message. AddMessage takes the message before the
    // date, hence elements 0, 2, 1 below. The text "None" as date also selects the last argument:
    // 2 for the first and third rows, 1 for the dated one.
    const QList<QStringList> messages{{"Back up the database", "None", "No backup has been made in the last 7 days."},
                                      {"Sunday dinner guests", "2024-05-12", "Four guests; Beef Stew and Apple Crisp."},
                                      {"Shopping List: Weekly", "None", "The weekly list was saved."}};
    // Through the pane's own row maker, so the rows show as the program shows them.
    for (const QStringList& m : messages) w.AddMessage(m.at(0), m.at(2), m.at(1), m.at(1) == QLatin1String("None") ? 2 : 1);

    for (const auto& [text, pic] : QList<QPair<QString, QString>>{{"Recipe Categories", "RecipeCat"},
                                                                   {"View Inventory", "Inventory"},
                                                                   {"Recurring Shopping lists", "Recurring"}})
        w.lvQuickStart->ListItems().Add(QString(), text, pic, pic);

    w.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Item"), 200);
    w.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Quantity"), 100, lvwColumnRight);
    w.lvCurrentList->ColumnHeaders().Add(QStringLiteral("Store"));
    const QList<QStringList> list{{"Milk", "1 gallon", "Any"},      {"Eggs", "1 dozen", "Any"},
                                  {"Flour", "5 lb", "Any"},         {"Apples", "6", "Any"},
                                  {"Butter", "1 lb", "Any"},        {"Ground Beef", "2 lb", "Any"},
                                  {"Potatoes", "3 lb", "Any"},      {"Lemons", "4", "Any"}};
    // The item's own text fills the first column, so the sub-items start at 1 for Quantity and 2
    // for Store.
    for (const QStringList& row : list) {
        ListItem* item = w.lvCurrentList->ListItems().Add(QString(), row.at(0));
        item->SetSubItem(1, row.at(1));
        item->SetSubItem(2, row.at(2));
    }

    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QDate today = QDate::currentDate();
    // The offsets count from today and may pass the end of the month: on the 25th of a 30-day
    // month, the bold days are the 27th and 30th, then the 4th and 7th of the next.
    for (int d : {2, 5, 9, 12}) w.calMeals->setDateTextFormat(today.addDays(d), bold);

    w.SetStatusPanelText(1, QStringLiteral("Ready"));
    w.SetStatusPanelText(2, QStringLiteral("Current Cookbook: General"));
    // Fixed text, not a count: 17 is the number of titles in the recipe list above, so change both
    // together.
    w.SetStatusPanelText(3, QStringLiteral("Recipes: 17"));
    w.SetStatusPanelText(6, QStringLiteral("Inventory: 12"));
}

// Spares every frmMain, not one particular window. The loop walks a list returned by value, so
// windows that close do not alter it. A window may still refuse its close event and stay open.
void CloseAllButMain() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!qobject_cast<frmMain*>(w)) w->close();
}

}  // namespace windowfixture
