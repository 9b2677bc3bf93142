#pragma once
// The handheld exchange databases (Shoplist.mdb, Costing.mdb) in the common application-data
// folder: where they lie, and opening one, laid down from the exchange script at first use.
#include <QString>

namespace ado {
class Connection;
}

namespace modExchangeDatabase {

// The file in the given common folder; "" when there is no common folder, so that a missing
// folder never turns into the root of a drive.
QString PathIn(const QString& commonFolder, const QString& fileName);
// The file in the suite's common folder ("" when there is none).
QString Path(const QString& fileName);
// Opens cn on the file, creating it from the exchange script when missing; an existing file is
// only opened. Throws when there is no common folder or the file cannot be made or opened.
void Open(ado::Connection& cn, const QString& fileName);
// Whether the file open on cn has the table (name compared with letter case ignored).
bool HasTable(ado::Connection& cn, const QString& table);

// An exchange database attached to another connection (the suite's) under a schema name for
// the life of the object, so one transaction of that connection changes both files and SQLite
// commits them together. Attaching throws when the connection is inside a transaction, and when
// either file keeps a journal that cannot commit several files as one.
class Attachment {
public:
    Attachment(ado::Connection& cn, const QString& path, const QString& schema);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    ado::Connection& m_cn;
    QString m_schema;
};

}  // namespace modExchangeDatabase
