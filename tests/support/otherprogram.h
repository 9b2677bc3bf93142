#pragma once
// Another program on the same database file: its own SQLite handle, apart from this program's
// connections, so the locks it takes are not this program's (a box this program shows
// meanwhile is under no lock of its own). It does not wait for locks: a write it cannot make
// at once fails.
#include <QFile>
#include <QString>
#include <sqlite3.h>

class OtherProgram {
public:
    explicit OtherProgram(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            close();
        else
            sqlite3_busy_timeout(m_db, 0);
    }
    ~OtherProgram() { close(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs SQL; true when SQLite answered OK.
    bool exec(const char* sql) { return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Takes the write lock, as a program in the middle of its own change holds it.
    bool holdWriteLock() { return exec("BEGIN IMMEDIATE"); }
    // Closing gives back whatever it holds.
    void close() {
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};
