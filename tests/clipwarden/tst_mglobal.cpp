#include "clipwarden/MGlobal.h"
#include "core/modBackup.h"
#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/base/vb.h"
#include "tests/support/testenv.h"
#include "tests/support/testregistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

namespace {

QString day(int offset) { return vb::IsoDate(QDate::currentDate().addDays(offset)); }

// Writes the coupons through a connection of the test's own, closed again at once.
void addCoupons(const QString& db, const QList<QPair<QString, QString>>& productAndExpiration) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(db));
    for (const auto& [product, expiration] : productAndExpiration)
        cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Coupons (Product, Manufacturer, Category, Size, Expiration) "
                                  "VALUES (?, 'Acme', 'Dairy', '1 lb', ?)"),
                   {product, expiration});
    cn.Close();
}
QStringList products(const QString& db) {
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(db));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Product FROM Coupons ORDER BY Product"), cn, ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext()) out << rs.TextOrEmpty(QStringLiteral("Product"));
    rs.Close();
    cn.Close();
    return out;
}
// Open handles of this process on the file (Linux): none may outlive an operation.
int openHandles(const QString& file) {
    int n = 0;
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == target) ++n;
    return n;
}

// Holds larderly's compaction once it has the file locked for itself: called as its statements
// run, it probes whether another connection could take the write lock; the first time it could
// not, it says so and keeps the lock a while longer, so that the purge meets it.
struct CompactionGate {
    QByteArray path;
    std::atomic<int> state{0};  // 0 before the lock, 1 holding it, 2 let go
    static int step(void* self) {
        auto* gate = static_cast<CompactionGate*>(self);
        if (gate->state.load() != 0) return 0;
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(gate->path.constData(), &probe, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(probe, 0);
            const int rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
            if (rc == SQLITE_BUSY) {
                gate->state = 1;
                QThread::msleep(400);
                gate->state = 2;
            }
        }
        sqlite3_close(probe);
        return 0;
    }
};

}  // namespace

class TestClipwardenData : public QObject {
    Q_OBJECT
private slots:
    void dayDifference_data() {
        QTest::addColumn<QString>("expiration");
        QTest::addColumn<int>("group");
        QTest::newRow("d = -8") << day(8) << int(MGlobal::Group::None);
        QTest::newRow("d = -7") << day(7) << int(MGlobal::Group::Pending);
        QTest::newRow("d = 0") << day(0) << int(MGlobal::Group::Pending);
        QTest::newRow("d = 1") << day(-1) << int(MGlobal::Group::None);
        QTest::newRow("d = 2") << day(-2) << int(MGlobal::Group::Expired);
        QTest::newRow("d = 30") << day(-30) << int(MGlobal::Group::Expired);
        QTest::newRow("Never") << "Never" << int(MGlobal::Group::None);
        QTest::newRow("no date") << "next week" << int(MGlobal::Group::None);
    }
    void dayDifference() {
        QFETCH(QString, expiration);
        QFETCH(int, group);
        TestEnv env(false);
        MGlobal::InstallPath() = env.folder();
        QCOMPARE(int(MGlobal::Classify(expiration, QDate::currentDate())), group);
        // The same rule decides the warning, the list and the purge, and a row that is no
        // date hides nothing after it.
        addCoupons(env.dbPath(), {{"Bread", expiration}, {"Milk", day(-3)}});
        QVERIFY(MGlobal::AnyExpired(QDate::currentDate()));
        const auto listed = MGlobal::ListedCoupons(QDate::currentDate());
        QCOMPARE(listed.size(), group == int(MGlobal::Group::None) ? 1 : 2);
        QCOMPARE(listed.last().product, QStringLiteral("Milk"));
        if (listed.size() == 2) QCOMPARE(int(listed.first().group), group);
        const bool expired = group == int(MGlobal::Group::Expired);
        QCOMPARE(MGlobal::PurgeExpiredCoupons(), expired ? 2 : 1);
        QCOMPARE(products(env.dbPath()), expired ? QStringList{} : QStringList{"Bread"});
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(openHandles(env.dbPath()), 0);
    }

    void listedInProductOrder() {
        TestEnv env(false);
        MGlobal::InstallPath() = env.folder();
        addCoupons(env.dbPath(), {{"Milk", day(-5)}, {"Apples", day(3)}, {"Cheese", "Never"}, {"Bread", day(-9)}});
        QStringList seen;
        QVERIFY(MGlobal::LoadCoupons([&](const MGlobal::Coupon& c) {
            seen << c.product + "|" + c.manufacturer + "|" + c.category + "|" + c.size + "|" + c.expiration + "|" +
                        (c.group == MGlobal::Group::Expired ? "Expired" : "Pending");
        }));
        QCOMPARE(seen, (QStringList{"Apples|Acme|Dairy|1 lb|" + day(3) + "|Pending",
                                    "Bread|Acme|Dairy|1 lb|" + day(-9) + "|Expired",
                                    "Milk|Acme|Dairy|1 lb|" + day(-5) + "|Expired"}));
        QVERIFY(!MGlobal::AnyExpired(QDate::currentDate().addDays(-10)));  // seen from ten days ago
    }

    void missingDatabaseIsReportedNotCreated() {
        TestEnv env(false);
        MGlobal::InstallPath() = env.folder() + "/elsewhere";
        QVERIFY_THROWS_EXCEPTION(std::exception, MGlobal::AnyExpired(QDate::currentDate()));
        QVERIFY(!MGlobal::LoadCoupons([](const MGlobal::Coupon&) {}));
        QCOMPARE(MGlobal::PurgeExpiredCoupons(), -1);
        QCOMPARE(env.boxes().size(), 2);
        QVERIFY(env.boxes()[0].text.startsWith("Error: "));
        QVERIFY(env.boxes()[0].text.endsWith(" (Occurred in clipwarden.LoadCoupons)"));
        QVERIFY(env.boxes()[1].text.endsWith(" (Occurred in clipwarden.PurgeExpiredCoupons)"));
        QCOMPARE(env.boxes()[1].title, QStringLiteral("Error"));
        QCOMPARE(env.boxes()[1].icon(), int(vbCritical));
        QVERIFY(!QFile::exists(MGlobal::DatabasePath()));
    }

    void aLockedDatabaseWaitsForTheNextTry() {
        TestEnv env(false);
        MGlobal::InstallPath() = env.folder();
        addCoupons(env.dbPath(), {{"Milk", day(-5)}});
        ado::Connection other;
        other.Open(ado::JetConnectionString(env.dbPath()));
        other.Execute(ado::Write::Import, QStringLiteral("BEGIN EXCLUSIVE"));
        // The timer's question fails without a word; the purge, which no one waits for, waits
        // longer, then deletes nothing and says nothing: it is left to the timer's next tick.
        QVERIFY_THROWS_EXCEPTION(std::exception, MGlobal::AnyExpired(QDate::currentDate()));
        MGlobal::PurgeWaitMs() = 300;
        QCOMPARE(MGlobal::PurgeExpiredCoupons(), -1);
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(MGlobal::PurgePending());
        MGlobal::RetryPendingPurge();  // a tick while the file is still held
        QVERIFY(MGlobal::PurgePending());
        QCOMPARE(other.Scalar(QStringLiteral("SELECT COUNT(*) FROM Coupons")).toInt(), 1);
        other.Execute(ado::Write::Import, QStringLiteral("COMMIT"));
        other.Close();
        MGlobal::RetryPendingPurge();  // the next tick
        QVERIFY(!MGlobal::PurgePending());
        QVERIFY(!MGlobal::AnyExpired(QDate::currentDate()));
        QVERIFY(env.boxes().isEmpty());
        MGlobal::PurgeWaitMs() = 30000;
        QCOMPARE(openHandles(env.dbPath()), 0);
    }

    void aReplacedFileIsTheOneUsedNext() {
        TestEnv env(false);
        MGlobal::InstallPath() = env.folder();
        addCoupons(env.dbPath(), {{"Milk", day(-5)}});
        QVERIFY(MGlobal::AnyExpired(QDate::currentDate()));
        // The file is compacted in place, then replaced by a restored copy between two uses.
        {
            ado::Connection cn;
            cn.Open(ado::JetConnectionString(env.dbPath()));
            cn.Execute(ado::Write::Import, QStringLiteral("VACUUM"));
            cn.Execute(ado::Write::Import, QStringLiteral("VACUUM INTO ?"), {env.folder() + "/restored.mdb"});
            cn.Close();
        }
        addCoupons(env.folder() + "/restored.mdb", {{"Eggs", day(-4)}});
        QVERIFY(QFile::remove(env.dbPath()));
        QVERIFY(QFile::rename(env.folder() + "/restored.mdb", env.dbPath()));
        QCOMPARE(MGlobal::PurgeExpiredCoupons(), 2);
        QCOMPARE(products(env.dbPath()), QStringList{});
        QCOMPARE(openHandles(env.dbPath()), 0);
    }

    // larderly compacts the shared file while clipwarden purges: the purge waits for the
    // compaction's lock, then deletes from the compacted file; no purge is lost, the safety
    // copy keeps the coupons as they were, and the purge leaves no handle open.
    void aPurgeWaitsForTheCompaction() {
        TestEnv env;  // the shared connection is larderly's, used here by the compaction alone
        MGlobal::InstallPath() = env.folder();
        addCoupons(env.dbPath(), {{"Milk", day(-5)}, {"Bread", day(-3)}, {"Apples", day(3)}});
        // Pages enough for the compaction to take its time.
        env.exec("CREATE TABLE Ballast (x BLOB)");
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO Ballast SELECT randomblob(2048) FROM n");
        env.exec("DELETE FROM Ballast WHERE rowid % 2 = 0");

        CompactionGate gate;
        gate.path = QFile::encodeName(env.dbPath());
        sqlite3_progress_handler(modConnection::cnDatabase().handle(), 200, &CompactionGate::step, &gate);
        std::atomic<bool> compacted{false};
        QThread* larderly = QThread::create([&] { compacted = modEffects::DBCompact(); });
        larderly->start();
        QElapsedTimer waited;
        waited.start();
        while (gate.state.load() == 0 && larderly->isRunning() && waited.elapsed() < 20000) QThread::msleep(1);
        QCOMPARE(gate.state.load(), 1);  // the compaction holds the file

        waited.restart();
        const int32_t purged = MGlobal::PurgeExpiredCoupons();
        const qint64 purgeMs = waited.elapsed();
        QVERIFY(larderly->wait(20000));
        delete larderly;
        sqlite3_progress_handler(modConnection::cnDatabase().handle(), 0, nullptr, nullptr);

        QVERIFY(compacted);
        QCOMPARE(purged, 2);
        QVERIFY2(purgeMs >= 150, qPrintable(QStringLiteral("the purge took %1 ms").arg(purgeMs)));
        QCOMPARE(gate.state.load(), 2);
        QCOMPARE(products(env.dbPath()), QStringList{"Apples"});
        QCOMPARE(products(env.folder() + "/Larderly.1"), (QStringList{"Apples", "Bread", "Milk"}));
        QVERIFY(env.boxes().isEmpty());
        QCOMPARE(openHandles(env.dbPath()), 1);  // larderly's own connection only
    }
};
PANTROVA_TEST(TestClipwardenData)
#include "tst_mglobal.moc"
