#pragma once
#include <QString>

namespace Database {
// Creates a database file from the suite's schema and reference rows. Refuses (returns
// false with a reason) when the file exists: an existing database is never overwritten.
bool CreateFresh(const QString& path, QString* error = nullptr);
// The schema and the reference rows as shipped.
QString SchemaSql();
QString ReferenceSql();
}  // namespace Database
