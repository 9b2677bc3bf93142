#include "clsPalmShoppingList.h"

#include "core/modEffects.h"
#include "platform/database.h"
#include "platform/errorreport.h"
#include "platform/vb.h"
#include "platform/vberror.h"

#include <QDate>
#include <QDir>
#include <QFile>

QString clsPalmShoppingList::DatabasePath() { return modEffects::GetCommonAppDataPath() + QStringLiteral("/Shoplist.mdb"); }

clsPalmShoppingList::clsPalmShoppingList() : m_cn(std::make_unique<ado::Connection>()) {
    const QString path = DatabasePath();
    if (!QFile::exists(path)) {
        QString error;
        if (!Database::CreateFromSql(path, Database::ExchangeSql(), &error) && !QFile::exists(path))
            throw VbError(3044, QStringLiteral("The handheld exchange database ") + QDir::toNativeSeparators(path) +
                                    QStringLiteral(" could not be created (") + error + QStringLiteral(")"));
    }
    m_cn->Open(ado::JetConnectionString(path));
}

clsPalmShoppingList::~clsPalmShoppingList() = default;

void clsPalmShoppingList::setListItemManufacturer(const QString& value) {
    m_manufacturer = value.trimmed().isEmpty() ? QStringLiteral("Any") : value;
}

bool clsPalmShoppingList::ClearDBRecords(bool allRows) {
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.ClearDBRecords"), false, [&]() -> bool {
        m_cn->Execute(allRows ? QStringLiteral("DELETE FROM [List]")
                              : QStringLiteral("DELETE FROM [List] WHERE [ListItemPurchased] = 1"));
        return true;
    });
}

bool clsPalmShoppingList::WriteNew() {
    return ErrorReport::Run(QStringLiteral("PalmShoppingList.WriteNew"), false, [&]() -> bool {
        m_cn->Execute(QStringLiteral("INSERT INTO [List] ([ID],[ListName],[ListItemQuantity],[ListItemManufacturer],"
                                     "[ListItem],[ListItemCategory],[ListItemPurchased],[ItemCost],[ItemPurchaseDate]) "
                                     "VALUES (?,?,?,?,?,?,0,?,?)"),
                      {m_recordId, m_listName, m_quantity, m_manufacturer, m_item, m_category, m_cost,
                       vb::IsoDate(QDate::currentDate())});
        return true;
    });
}

bool clsPalmShoppingList::UpdatePVDatabase() { return false; }
