/*
 * Seeds the test database with plain SQL rows and runs the real main window over them. The free
 * functions write through the shared connection cn(), while Fixture owns the test environment and
 * the window. A test seeds its rows first and then calls start(), which builds the window and has
 * Form_Load fill the trees. After that, selectCoupon or selectRecipe picks a node and prepares its
 * popup, click() triggers a menu item, and scalar(), node() and childKeys() read back the result.
 */
#include "treefixture.h"

#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/windows/inputbox.h"
#include "platform/views/keyedtree.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "recipes/modRecipeTree.h"
#include "shell/frmMain.h"
#include "tests/support/recipefixture.h"
#include "tests/support/snapshot.h"
#include "tests/support/testpaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>

namespace tree {

namespace {
using modConnection::cn;
}

void addManufacturer(const QString& name) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Manufacturer ([Name], [UPC_Number]) VALUES (?, '0')"), {name});
}

qint64 addCoupon(const QString& manufacturer, const QString& product, const QString& size, const QString& quantity,
                 const QVariant& expiration, qint64 id) {
    // A positive id is stored as given, so a test can know the node key beforehand. Zero or less
    // leaves the column out, the database numbers the row, and LastInsertId() reports the number.
    if (id > 0) {
        cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons ([ID],[Manufacturer],[Product],[Size],[Value],[Expiration],"
                                    "[Quantity],[Category],[Store]) VALUES (?,?,?,?,'0.50',?,?,'Cereal','Any')"),
                     {id, manufacturer, product, size, expiration, quantity});
        return id;
    }
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons ([Manufacturer],[Product],[Size],[Value],[Expiration],"
                                "[Quantity],[Category],[Store]) VALUES (?,?,?,'0.50',?,?,'Cereal','Any')"),
                 {manufacturer, product, size, expiration, quantity});
    return cn().LastInsertId();
}

void addProduct(const QString& manufacturer, const QString& name, const QString& size) {
    cn().Execute(ado::Write::Import, QStringLiteral("INSERT INTO Product ([Manufacturer],[Name],[Size],[Category]) VALUES (?,?,?,'Cereal')"),
                 {manufacturer, name, size});
}

qint64 addRecipe(const QString& title, const QString& style, bool favorite, const QStringList& ingredients) {
    fixture::Recipe r{title};
    r.style = style;
    r.favorite = favorite ? 1 : 0;
    r.ingredients = ingredients;
    return fixture::addRecipe(r);
}

QVariant scalar(const QString& sql, const QVariantList& params) { return cn().Scalar(sql, params); }

// Dates are counted from today, so day(-2) is past and day(20) is still ahead whenever the tests
// run.
QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }

void snapshot(QWidget* widget, const QString& name) {
    testsupport::snapshot(widget, testsupport::keptFolder() + QStringLiteral("/pantrova-trees"), name);
}

Fixture::Fixture() {
    // The env member is constructed before this body runs, so these settings are written with the
    // test environment already in place.
    SettingsStore::setValue("Settings", "ALLOW_EXPLODE", "False");
    SettingsStore::setValue("Settings", "COMBO_COMPLETE", "False");
    modGlobals::CurrentCookbook = QStringLiteral("General");
}

Fixture::~Fixture() {
    // The window is null when start() was never called. Otherwise the other visible windows are
    // closed while the main window still exists.
    if (window) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
    }
    // The window goes before the globals are cleared; env, the first member, is destroyed last.
    window.reset();
    modGlobals::CurrentCookbook.clear();
    modGlobals::SelectedRecipe.clear();
    modGlobals::ComparisonList.clear();
    InputBoxService::clearScript();
    InputBoxService::clearLog();
}

void Fixture::start() {
    // The whole start-up: the panes are laid out and filled as the program fills them.
    SettingsStore::setValue("Settings", "Show Tips at Startup", "0");
    QFile dictionary(env.folder() + QStringLiteral("/dictionary.dic"));
    if (dictionary.open(QIODevice::WriteOnly)) dictionary.write("apple\n");
    dictionary.close();
    window = std::make_unique<frmMain>();
    // Both are borrowed pointers to trees of the window, null until start() has run.
    coupons = window->tvCoupons;
    recipes = window->tvRecipes;
    if (!window->Form_Load(QString())) qFatal("the main window did not start");
}

TreeNode* Fixture::node(const QString& key) const { return coupons->Nodes().TryItem(key); }

void Fixture::selectCoupon(const QString& key) {
    // The selection comes first because the state of the popup's items depends on the selected
    // node. The popup itself is not opened.
    coupons->SetSelectedItem(coupons->Nodes().Item(key));
    window->PrepareCouponPopup();
}

void Fixture::selectRecipe(const QString& key) {
    recipes->SetSelectedItem(recipes->Nodes().Item(key));
    window->PrepareRecipePopup();
}

void Fixture::click(const char* item) { window->MenuItem(QLatin1String(item))->trigger(); }

QStringList Fixture::childKeys(const QString& key) const {
    QStringList out;
    // Direct children only, in sibling order.
    for (TreeNode* c = coupons->Nodes().Item(key)->Child(); c; c = c->Next()) out << c->Key();
    return out;
}

}  // namespace tree
