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

}  // namespace modExchangeDatabase
