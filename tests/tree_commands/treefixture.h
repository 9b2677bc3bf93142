#pragma once
// A main window over a small fixture database for the coupon tree and the recipe tree's
// commands: manufacturers, coupons, products and recipes written straight into the test
// database, the trees filled as start-up fills them, effects off.
#include "tests/support/modalwindow.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class frmMain;
class KeyedTree;
class TreeNode;
class QWidget;

namespace tree {

void addManufacturer(const QString& name);
// A coupon with that ID (0: the next one); expiration a date text, "Never" or anything else.
qint64 addCoupon(const QString& manufacturer, const QString& product, const QString& size, const QString& quantity,
                 const QVariant& expiration, qint64 id = 0);
void addProduct(const QString& manufacturer, const QString& name, const QString& size);
qint64 addRecipe(const QString& title, const QString& style, bool favorite = false,
                 const QStringList& ingredients = {});
QVariant scalar(const QString& sql, const QVariantList& params = {});
// An ISO date this many days from today.
QString day(int offset);
// Runs fn once the next modal window is up.
using testsupport::whenModal;
// Saves a picture of a widget in the kept folder (pantrova-trees) for looking at by hand.
void snapshot(QWidget* widget, const QString& name);

struct Fixture {
    TestEnv env;
    std::unique_ptr<frmMain> window;
    KeyedTree* coupons = nullptr;
    KeyedTree* recipes = nullptr;

    Fixture();
    ~Fixture();
    // Builds the window and runs the start-up: the coupon tree's root and LoadCoupons, the
    // recipe tree of the "General" cookbook, the other panes.
    void start();
    TreeNode* node(const QString& key) const;  // of the coupon tree; nullptr when absent
    void selectCoupon(const QString& key);
    void selectRecipe(const QString& key);
    void click(const char* item);
    QStringList childKeys(const QString& key) const;
};

}  // namespace tree
