#pragma once
// Rows as a program of an older version stored them: SQL run on a database file through a
// connection of its own, which keeps none of the data layer's rules (names stored with blanks at
// their ends, for one). Fails the test on error.
#include <QFile>
#include <QString>
#include <QTest>
#include <sqlite3.h>

inline void execOlder(const QString& dbPath, const QString& sql) {
    sqlite3* db = nullptr;
    char* message = nullptr;
    const bool opened =
        sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(db, 5000);
    const bool ran = opened && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    const QString why = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (!ran) QFAIL(qPrintable(QStringLiteral("fixture SQL failed: %1: %2").arg(sql, why)));
}
