#pragma once
// What the fax windows read and write of table Store.
#include <QString>
#include <QStringList>

namespace modFax {
// Store names by name, each once whatever its letter case. Throws on a failure.
QStringList StoreNames();
// "Current", then the names of the shopping lists by name, each once whatever its letter case.
QStringList ShoppingListNames();
// The fax number of the store of that name; false when there is no such store.
bool StoreFaxNumber(const QString& store, QString& faxNumber);
// The first printer whose name, in capitals, contains "FAX"; "" when none.
QString FaxDevice();
// Sets the fax number of the store of that name (letter case ignored); its other fields stay.
// Throws on a failure.
void SetStoreFaxNumber(const QString& store, const QString& faxNumber);
}  // namespace modFax
