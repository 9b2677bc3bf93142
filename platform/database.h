#pragma once
#include <QString>

namespace Database {
// Creates a database file from the suite's schema and reference rows. Refuses (returns
// false with a reason) when the file exists: an existing database is never overwritten.
bool CreateFresh(const QString& path, QString* error = nullptr);
// Creates a database file from an SQL script, with the same refusal and the same
// all-or-nothing build as CreateFresh; for QPItems.mdb and the handheld exchange databases.
bool CreateFromSql(const QString& path, const QString& sql, QString* error = nullptr);
// The schema and the reference rows as shipped.
QString SchemaSql();
QString ReferenceSql();
// The diary's own database QPItems.mdb (tables DailyInfo, ItemData).
QString QpItemsSql();
// The handheld exchange databases Shoplist.mdb (List) and Costing.mdb (Costing, Store).
QString ExchangeSql();
}  // namespace Database
