// Coupon matching and the purge on a large table: matching a list of 500 items (a third exact,
// a third by product only, a third matching nothing) against 10,000 coupons (target: 50 ms in
// all), and the purge of 10,000 coupons, half expired, with 1,000 delivery rows and a coupon
// tree of 10,000 coupon nodes (target: 500 ms), each the best of three rounds. Prints the
// figures and the query plan of a match; exits with 1 when a target is missed.
#include "core/modConnection.h"
#include "core/modMainWindow.h"
#include "coupons/clsCoupon.h"
#include "platform/data/ado.h"
#include "platform/views/keyedtree.h"
#include "platform/base/vb.h"
#include "bench/support/benchenv.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {
// The checks at the end of main need Coupons and DeliveryRows even, since exactly half of each
// must be left, and Manufacturers even, so that a coupon and its manufacturer's number are both
// odd or both even.
const int Coupons = benchenv::Size(10000, 400);
const int Manufacturers = benchenv::Size(200, 20);
const int Items = benchenv::Size(500, 60);
const int DeliveryRows = benchenv::Size(1000, 40);
constexpr double MatchTargetMs = 50;
constexpr double PurgeTargetMs = 500;

class TreeHost : public modMainWindow::Host {
public:
    QWidget* MainWidget() override { return &widget; }
    bool IsShownNormally() override { return false; }
    KeyedTree* RecipeTree() override { return nullptr; }
    KeyedTree* CouponTree() override { return &tree; }
    void AddMessage(const QString&, const QString&, const QString&, int) override {}
    void RemoveMessageRow(const QString&) override {}
    void LoadShoppingList() override {}
    void AddNewCategoryWithRecipe(const QString&, const QString&, bool) override {}
    void SetStatusPanelText(int, const QString&) override {}
    void ReloadRecipes() override {}
    void LoadRecipies() override {}
    void EnableMenuOptions() override {}
    QWidget widget;
    KeyedTree tree;
};

// Wraps round, so with 200 manufacturers coupons 5 and 205 share "Maker 005" and each manufacturer
// has 50 coupons. Product names do not repeat.
QString manufacturer(int i) { return QStringLiteral("Maker %1").arg(i % Manufacturers, 3, 10, QLatin1Char('0')); }
QString product(int i) { return QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')); }
}  // namespace

int main(int argc, char** argv) {
    // Comes before the QApplication, which picks its platform when constructed.
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    ado::Connection& cn = modConnection::cnDatabase();
    const QDate today = QDate::currentDate();
    // The coupons and delivery rows afresh: the purge takes half of them each round.
    auto fill = [&] {
        // One transaction for the whole fill, so that the 11,000 inserts do not each commit on
        // their own.
        ado::InTransaction(cn, [&] {
            cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Coupons"));
            cn.Execute(ado::Write::Import, QStringLiteral("DELETE FROM Delivery"));
            for (int i = 0; i < Coupons; ++i) {
                // Odd coupons expired 2 to 30 days ago. Even ones never expire or have 2 to 88
                // days left: the offset 0 would need a multiple of 90, which the "Never" case
                // takes first. No coupon expires today, so the expected half does not hang on how
                // that day is counted.
                const QString expiration = i % 2 ? vb::IsoDate(today.addDays(-1 - i % 30))
                                                 : (i % 10 == 0 ? QStringLiteral("Never") : vb::IsoDate(today.addDays(i % 90)));
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity) "
                                          "VALUES (?, ?, '10 oz', '0.50', ?, '1')"),
                           {manufacturer(i), product(i), expiration});
            }
            for (int i = 0; i < DeliveryRows; ++i)
                cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Delivery (Item, Expiration) VALUES (?, ?)"),
                           {QStringLiteral("Item %1").arg(i), i % 2 ? QVariant(vb::IsoDate(today.addDays(-1)))
                                                                    : QVariant(vb::IsoDate(today.addDays(5)))});
        });
    };
    fill();

    // Matching: exact, product only (another manufacturer and size), none; the best of a few rounds.
    clsCoupon coupons;
    // Indexed by what Exists returns, which must therefore lie between 0 and 5.
    int codes[6] = {};
    const double matchMs = benchenv::BestOfMs(
        benchenv::Rounds,
        [&] {
            for (int k = 0; k < Items; ++k) {
                // Steps through the table out of order: item 271 gives 10027 and wraps to coupon
                // 27. As 37 shares no factor with 10,000, no coupon is asked for twice in a round.
                const int i = (k * 37) % Coupons;
                int code = 0;
                if (k % 3 == 0) code = coupons.Exists(manufacturer(i), product(i), QStringLiteral("10 oz"));
                else if (k % 3 == 1) code = coupons.Exists(QStringLiteral("Nobody"), product(i), QStringLiteral("1 lb"));
                else code = coupons.Exists(QStringLiteral("Nobody"), QStringLiteral("Nothing %1").arg(k), QStringLiteral("1 lb"));
                ++codes[code];
            }
        },
        [&] { std::fill(std::begin(codes), std::end(codes), 0); });
    std::printf("match %d items against %d coupons: codes 1:%d 3:%d 4:%d 5:%d\n", Items, Coupons, codes[1], codes[3],
                codes[4], codes[5]);
    // Only printed, it does not affect the exit code. The second comparison, by bytes, keeps only
    // names in the same letter case.
    std::printf("plan of a scan: %s\n",
                qPrintable(benchenv::QueryPlan(
                    QStringLiteral("SELECT [ID] FROM Coupons WHERE [Product] = ? AND [Product] = ? COLLATE BINARY "
                                   "ORDER BY [ID] LIMIT 1"),
                    {product(1), product(1)})));

    // The purge, with the tree filled as the main window fills it: the best of a few rounds, each
    // on the table and tree afresh.
    double purgeMs = 1e18;
    long long left = 0, deliveryLeft = 0;
    int nodesLeft = 0;
    for (int round = 0; round < benchenv::Rounds; ++round) {
        // The first round uses the fill made before the matching, which the look-ups are expected
        // to leave as it was.
        if (round > 0) fill();
        TreeHost host;
        host.tree.Nodes().Reserve(Coupons + Manufacturers + 1);
        host.tree.Nodes().Add(nullptr, tvwLast, QStringLiteral("Root"), QStringLiteral("Coupons"));
        // Added before the coupons, because each coupon names its parent by the manufacturer's
        // key.
        for (int m = 0; m < Manufacturers; ++m)
            host.tree.Nodes().Add(QStringLiteral("Root"), tvwChild, manufacturer(m), manufacturer(m));
        {
            // Read after the fill, since keys and tags carry the IDs of the rows just inserted.
            // The block ends the recordset before the purge starts.
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT ID, Manufacturer, Product FROM Coupons"), cn, ado::adOpenForwardOnly,
                    ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext()) {
                const qint64 id = rs.Long(QStringLiteral("ID"));
                host.tree.Nodes()
                    .Add(rs.Text(QStringLiteral("Manufacturer")), tvwChild,
                         clsCoupon::NodeKey(rs.Text(QStringLiteral("Product")), id), rs.Text(QStringLiteral("Product")))
                    ->SetTag(QString::number(id));
            }
        }
        // Registered only once the tree is full, and outside the timing.
        modMainWindow::Register(&host);
        QElapsedTimer timer;
        timer.start();
        coupons.AutoPurge(false);
        purgeMs = std::min(purgeMs, double(timer.nsecsElapsed()) / 1e6);
        modMainWindow::Unregister(&host);
        left = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Coupons")).toLongLong();
        deliveryLeft = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Delivery")).toLongLong();
        // Takes off the root and all manufacturer nodes, so the purge must leave a manufacturer's
        // node standing when its last coupon goes. That happens to every odd-numbered one, as all
        // its coupons are expired.
        nodesLeft = host.tree.Nodes().Count() - Manufacturers - 1;
    }
    std::printf("purge %d coupons (%lld left, %d nodes left) and %d delivery rows (%lld left)\n", Coupons, left,
                nodesLeft, DeliveryRows, deliveryLeft);

    // Any item with code 0, 2 or 3 fails this. The purge figures are those of the last round:
    // 5,000 coupons and as many nodes, and 500 delivery rows.
    const bool correct = codes[1] + codes[4] + codes[5] == Items && left == Coupons / 2 && nodesLeft == left &&
                         deliveryLeft == DeliveryRows / 2;
    benchenv::Check(correct, "the matches and the purge as the data says");
    bool ok = benchenv::ReportMs("match of 500 items", matchMs, MatchTargetMs, 32);
    // ReportMs stands before ok, so this figure is printed even when the match missed its target.
    ok = benchenv::ReportMs("purge of 10,000 coupons", purgeMs, PurgeTargetMs, 32) && ok;
    return benchenv::Exit(correct, ok);
}
