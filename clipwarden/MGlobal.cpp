/*
 * Finds the coupons in the shared database that have expired or soon will, and deletes the expired
 * ones. Classify makes that decision for the check, the list and the purge, which each use their
 * own connection and let failures through as exceptions. LoadCoupons and PurgeExpiredCoupons wrap
 * them with today's date and report failures. A purge that finds the file busy sets a flag that
 * RetryPendingPurge acts on later. InstallPath must be set before any of this, as the database
 * path is built from it.
 */
#include "MGlobal.h"

#include "platform/data/ado.h"
#include "platform/data/adobusy.h"
#include "platform/data/databaseproblem.h"
#include "platform/data/errorreport.h"
#include "platform/data/settingsstore.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

namespace MGlobal {

namespace {

// A connection for one operation: open on the shared file, closed when it goes.
class OneUse {
public:
    // When Open throws, the object was never completed: the destructor body does not run and the
    // exception reaches the operation's caller.
    OneUse() {
        m_cn.ConnectionString = ado::JetConnectionString(DatabasePath());
        m_cn.Open();
    }
    // An exception leaving a destructor would end the program, so a failed Close is swallowed.
    ~OneUse() {
        try {
            m_cn.Close();
        } catch (...) {
        }
    }
    ado::Connection& cn() { return m_cn; }

private:
    ado::Connection m_cn;
};

}  // namespace

// Callers set the path through the returned reference; it is empty until then.
QString& InstallPath() {
    static QString path;
    return path;
}

bool& NoticeShowing() {
    static bool showing = false;
    return showing;
}

QString ReadInstallDir() {
    return SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("InstallDir")).value_or(QString());
}

QString DatabasePath() { return InstallPath() + QStringLiteral("/Pantrova.mdb"); }

Group Classify(const QString& expiration, const QDate& today) {
    if (expiration == QLatin1String("Never")) return Group::None;
    const QDate day = vb::ParseDate(expiration);
    if (!day.isValid()) return Group::None;  // no date: skipped everywhere
    // With today 10 March: 8 March gives d = 2, expired; 9 March gives 1, no group; 10 March gives
    // 0 and 17 March gives -7, both pending; 18 March gives -8, no group.
    const qint64 d = day.daysTo(today);
    if (d > 1) return Group::Expired;
    if (d > -8 && d < 1) return Group::Pending;
    return Group::None;
}

// Expiration is text that may hold "Never" or no date, so rows are tested here and not in the
// SELECT. Reading stops at the first expired one.
bool AnyExpired(const QDate& today) {
    OneUse db;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Expiration] FROM Coupons"), db.cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    bool found = false;
    for (; !rs.isEOF() && !found; rs.MoveNext())
        found = Classify(rs.TextOrEmpty(QStringLiteral("Expiration")), today) == Group::Expired;
    rs.Close();
    return found;
}

QList<Coupon> ListedCoupons(const QDate& today) {
    OneUse db;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Coupons ORDER By [Product]"), db.cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QList<Coupon> coupons;
    for (; !rs.isEOF(); rs.MoveNext()) {
        Coupon c;
        c.expiration = rs.TextOrEmpty(QStringLiteral("Expiration"));
        c.group = Classify(c.expiration, today);
        if (c.group == Group::None) continue;
        c.id = rs.Fields(QStringLiteral("ID")).toLongLong();
        c.product = rs.TextOrEmpty(QStringLiteral("Product"));
        c.manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));
        c.category = rs.TextOrEmpty(QStringLiteral("Category"));
        c.size = rs.TextOrEmpty(QStringLiteral("Size"));
        coupons << c;
    }
    rs.Close();
    return coupons;
}

int32_t PurgeExpired(const QDate& today) {
    // Declared before patient, which uses this connection, so patient is destroyed first, while
    // the connection is still open.
    OneUse db;
    // No one waits on the purge: it waits for other programs' writes longer than they do.
    ado::BackgroundWork patient(db.cn(), PurgeWaitMs());
    int32_t count = 0;
    // One write transaction: the lock is taken at its start and given back at its end.
    ado::InTransaction(db.cn(), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ID], [Expiration] FROM Coupons ORDER By [Product]"), db.cn(),
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        // The IDs are collected and the recordset closed before the first DELETE, so no row is
        // removed while the table is still being read.
        QList<qint64> expired;
        for (; !rs.isEOF(); rs.MoveNext())
            if (Classify(rs.TextOrEmpty(QStringLiteral("Expiration")), today) == Group::Expired)
                expired << rs.Fields(QStringLiteral("ID")).toLongLong();
        rs.Close();
        // expired coupons
        for (qint64 id : expired) count += int32_t(db.cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM Coupons WHERE [ID] = ?"), {id}));
    });
    return count;
}

bool LoadCoupons(const std::function<void(const Coupon&)>& add) {
    try {
        // The whole list is read and the database closed before the first add, so a failed read
        // adds nothing and add runs without holding the file.
        for (const Coupon& c : ListedCoupons(QDate::currentDate())) add(c);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("clipwarden.LoadCoupons"));
        return false;
    }
}

int32_t PurgeExpiredCoupons() {
    try {
        const int32_t purged = PurgeExpired(QDate::currentDate());
        // Also clears a purge left pending by an earlier busy attempt.
        PurgePending() = false;
        return purged;
    } catch (const std::exception& e) {
        // Busy is the one failure not shown to the user; other failures are reported and leave the
        // pending flag as it was.
        if (ado::IsBusy(e)) {
            PurgePending() = true;
            return -1;
        }
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("clipwarden.PurgeExpiredCoupons"));
        return -1;
    }
}

int& PurgeWaitMs() {
    static int ms = 30000;
    return ms;
}

bool& PurgePending() {
    static bool pending = false;
    return pending;
}

void RetryPendingPurge() {
    if (!PurgePending()) return;
    try {
        // Today is taken afresh, so coupons that expired during the wait go too.
        PurgeExpired(QDate::currentDate());
        PurgePending() = false;
    } catch (const std::exception&) {
        // Still held, or failing: the next tick tries again.
    }
}

namespace {
bool& damageTold() {
    static bool told = false;
    return told;
}
}  // namespace

void TellDamagedDatabaseOnce() {
    if (damageTold()) return;
    // Reached only while nothing has been told, so later ticks skip the file check. A problem
    // outside the list below leaves the flag unset, and the next tick checks again.
    const Database::FileProblem problem = Database::Check(DatabasePath(), {QStringLiteral("Coupons")});
    // A full disk or the file-size limit keeps the file from being read as surely as damage does.
    if (problem != Database::FileProblem::NotADatabase && problem != Database::FileProblem::Damaged &&
        problem != Database::FileProblem::Unreadable && problem != Database::FileProblem::DiskFull &&
        problem != Database::FileProblem::AtSizeLimit)
        return;
    // Set before the box is shown, so a tick arriving while it is open returns at once and no
    // second box appears.
    damageTold() = true;
    Database::ReportOpenProblem(problem);
}

void DatabaseReadWell() { damageTold() = false; }

}  // namespace MGlobal
