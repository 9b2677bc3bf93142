#pragma once
// clipwarden's data module: where the suite is, and the coupons that have expired or soon
// will. The database file is shared with larderly and may be compacted or replaced between
// two uses, so every operation opens its own connection and closes it before it returns; no
// lock is held between operations. No widgets here: the windows ask.
#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace MGlobal {

// The main program's folder, read once at start from the setting "InstallDir".
QString& InstallPath();
// True while the expiry dialog is open.
bool& NoticeShowing();
// The setting "InstallDir" ("" when absent).
QString ReadInstallDir();
// InstallPath() + "/Pantrova.mdb".
QString DatabasePath();

// The two groups of the list. d is the number of calendar days from the expiration to today
// (positive when past): expired when d > 1, pending when -8 < d < 1. "Never" and a text that
// is no date belong to no group.
enum class Group { None, Pending, Expired };
Group Classify(const QString& expiration, const QDate& today);

struct Coupon {
    qint64 id = 0;
    QString product, manufacturer, category, size, expiration;
    Group group = Group::None;
};

// Each opens the database (never creating it), works and closes it; a missing, busy or
// unreadable database throws.
// Whether some coupon has expired (the timer's question).
bool AnyExpired(const QDate& today);
// The expired and pending coupons in product order.
QList<Coupon> ListedCoupons(const QDate& today);
// Deletes the expired coupons in one write transaction; the number deleted.
int32_t PurgeExpired(const QDate& today);

// The list's and the purge's handlers: a failure is reported ("Error: ... (Occurred in
// clipwarden.LoadCoupons)", critical icon, Help without a topic, title "Error").
// LoadCoupons hands each listed coupon to add and answers false after a failure;
// PurgeExpiredCoupons answers the number deleted, -1 after a failure. The purge waits longer
// than other work for the programs writing to the file; when they still hold it, it is not
// reported but left pending for the timer's next tick (RetryPendingPurge).
bool LoadCoupons(const std::function<void(const Coupon&)>& add);
int32_t PurgeExpiredCoupons();
// True while a purge waits for the file.
bool& PurgePending();
// How long the purge waits for other programs' writes: 30 s (tests shorten it).
int& PurgeWaitMs();
// The timer's part: runs a pending purge, quietly; it stays pending while the file is held.
void RetryPendingPurge();
// The timer's ticks pass over a busy or missing database, which the next tick may find well
// again. A damaged one (not a database, corrupt, unreadable, or one the full disk or the
// file-size limit keeps from being read) stays so: the first tick that
// meets it tells the user with the box larderly shows, later ones say nothing until the
// database has been read well again (DatabaseReadWell).
void TellDamagedDatabaseOnce();
void DatabaseReadWell();

}  // namespace MGlobal
