#include "clsStore.h"

#include "core/modConnection.h"
#include "platform/errorreport.h"

clsStore::clsStore() : RecordClass(QStringLiteral("Store")) {}
clsStore::~clsStore() = default;

QString clsStore::Name() const { return FieldText(QStringLiteral("Name")); }
int clsStore::IsleCount() const { return int(FieldLong(QStringLiteral("isles"))); }
QString clsStore::StoreFaxNumber() const { return FieldText(QStringLiteral("FaxNumber")); }

void clsStore::OpenAll() {
    OpenDB(QStringLiteral("SELECT [Name] FROM Store ORDER BY [Name]"), ado::adOpenForwardOnly, ado::adLockReadOnly);
}

bool clsStore::Exists(const QString& name) {
    return ErrorReport::Run(QStringLiteral("Store.Exists"), false, [&]() -> bool {
        return modConnection::cn()
            .Scalar(QStringLiteral("SELECT 1 FROM Store WHERE [Name] = ? LIMIT 1"), {name})
            .isValid();
    });
}

void clsStore::WriteNew() {
    ErrorReport::Run(QStringLiteral("Store.WriteNew"), [&] {
        modConnection::cn().Execute(QStringLiteral("INSERT INTO Store ([Name], [isles], [FaxNumber]) VALUES (?, ?, ?)"),
                                    {m_name, m_isleCount, m_faxNumber.isNull() ? QStringLiteral("") : m_faxNumber});
    });
}
