#include "modFax.h"

#include "core/modConnection.h"
#include "platform/ado.h"

namespace modFax {

QStringList StoreNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM Store ORDER BY [Name]"), modConnection::cnDatabase(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    while (!rs.isEOF()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
        rs.MoveNext();
    }
    return names;
}

void SetStoreFaxNumber(const QString& store, const QString& faxNumber) {
    modConnection::cnDatabase().Execute(QStringLiteral("UPDATE Store SET [FaxNumber] = ? WHERE [Name] = ?"),
                                        {faxNumber, store});
}

}  // namespace modFax
