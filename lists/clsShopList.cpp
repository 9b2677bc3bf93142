#include "clsShopList.h"

#include <QSet>

#include "ListQuantity.h"
#include "platform/errorreport.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"

namespace {

using modConnection::cn;

const QString CurrentRowsOfItem =
    QStringLiteral("SELECT * FROM ShopList WHERE [ItemName] = ? AND [IsCurrent] = 1");

}  // namespace

clsShopList::clsShopList() : RecordClass(QStringLiteral("ShopList")) {}
clsShopList::~clsShopList() = default;

// ---- properties

QString clsShopList::Name() const { return FieldText(QStringLiteral("Name")); }
QString clsShopList::Store() const { return FieldText(QStringLiteral("Store")); }
QString clsShopList::Dates() const { return FieldText(QStringLiteral("Dates")); }
QString clsShopList::ItemName() const { return FieldText(QStringLiteral("ItemName")); }
QString clsShopList::ItemQuantity() const { return FieldText(QStringLiteral("ItemQuantity")); }
QString clsShopList::ItemManufacturer() const { return FieldText(QStringLiteral("ItemManufacturer")); }
QString clsShopList::ItemSize() const { return FieldText(QStringLiteral("ItemSize")); }
QString clsShopList::ItemStyle() const { return FieldTextOrEmpty(QStringLiteral("ItemStyle")); }
double clsShopList::ItemCost() const { return FieldDouble(QStringLiteral("ItemCost")); }
bool clsShopList::ItemCoupon() const { return FieldBool(QStringLiteral("Coupon")); }
int clsShopList::CouponID() const { return int(FieldLong(QStringLiteral("CouponID"))); }
QString clsShopList::Recurring() const { return FieldText(QStringLiteral("Recurring")); }
bool clsShopList::IsCurrent() const { return FieldBool(QStringLiteral("IsCurrent")); }
QString clsShopList::ItemSource() const { return FieldText(QStringLiteral("ItemSource")); }
qint64 clsShopList::ItemID() const { return FieldLong(QStringLiteral("ID")); }

// ---- record-class operations

void clsShopList::UpdateList() {
    ado::Recordset& rs = recordset();
    if (!m_store.isEmpty()) rs.SetField(QStringLiteral("Store"), m_store);
    if (m_couponId != 0) rs.SetField(QStringLiteral("CouponID"), m_couponId);
    if (!m_itemManufacturer.isEmpty()) rs.SetField(QStringLiteral("ItemManufacturer"), m_itemManufacturer);
    rs.Update();
}

QList<clsShopList::CurrentItem> clsShopList::CurrentItems() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemName],[ItemQuantity],[ItemSize],[ItemStyle] FROM Shoplist WHERE [IsCurrent] = 1"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<CurrentItem> items;
    for (; !rs.isEOF(); rs.MoveNext())
        items.append({rs.TextOrEmpty(QStringLiteral("ItemName")), rs.TextOrEmpty(QStringLiteral("ItemQuantity")),
                      rs.TextOrEmpty(QStringLiteral("ItemSize")), rs.TextOrEmpty(QStringLiteral("ItemStyle"))});
    return items;
}

QList<clsShopList::SavedList> clsShopList::SavedLists(bool withoutRecurring) {
    ado::Recordset rs;
    rs.Open(withoutRecurring
                ? QStringLiteral("SELECT [Name],[Dates],[Recurring] FROM ShopList WHERE [Recurring] <> 'X' ORDER BY [Name]")
                : QStringLiteral("SELECT [Name],[Dates],[Recurring] FROM ShopList ORDER BY [Name]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<SavedList> lists;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (seen.contains(name)) continue;
        seen.insert(name);
        lists.append({name, rs.TextOrEmpty(QStringLiteral("Dates")), !rs.TextOrEmpty(QStringLiteral("Recurring")).isEmpty()});
    }
    return lists;
}

bool clsShopList::Exists(const QString& listName) {
    return ErrorReport::Run(QStringLiteral("ShopList.Exists"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Shoplist WHERE [Name] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {listName});
        const bool found = rs.RecordCount() >= 1;
        rs.Close();
        return found;
    });
}

// ---- adding items

void clsShopList::writeNewRow(ado::Recordset& rs, bool forceCurrent, bool withCouponId) {
    rs.AddNew();
    rs.SetField(QStringLiteral("Name"), m_name);
    rs.SetField(QStringLiteral("Store"), m_store);
    rs.SetField(QStringLiteral("Dates"), m_dates);
    rs.SetField(QStringLiteral("ItemName"), m_itemName);
    rs.SetField(QStringLiteral("ItemQuantity"), m_itemQuantity);
    rs.SetField(QStringLiteral("ItemManufacturer"), m_itemManufacturer);
    rs.SetField(QStringLiteral("ItemSize"), m_itemSize);
    rs.SetField(QStringLiteral("ItemStyle"), m_itemStyle);
    rs.SetField(QStringLiteral("ItemCost"), m_itemCost);
    rs.SetField(QStringLiteral("Coupon"), m_itemCoupon ? 1 : 0);
    rs.SetField(QStringLiteral("Recurring"), m_recurring);
    rs.SetField(QStringLiteral("IsCurrent"), (forceCurrent || m_isCurrent) ? 1 : 0);
    rs.SetField(QStringLiteral("ItemSource"), m_itemSource);
    if (withCouponId) rs.SetField(QStringLiteral("CouponID"), m_couponId);
    rs.Update();
}

bool clsShopList::AddItem() {
    bool added = false;
    auto rs = std::make_unique<ado::Recordset>();
    try {
        if (!ListItemExists(m_itemName, m_name)) {
            rs->Open(QStringLiteral("SELECT * FROM Shoplist WHERE 0"), cn(), ado::adOpenKeyset,
                       ado::adLockOptimistic);
            writeNewRow(*rs, false, true);
            added = true;
            rs->Close();
        } else {
            // The current rows of the item in any list, not only in the named one.
            rs->Open(CurrentRowsOfItem, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {m_itemName});
            const QString merged = ClacQuantity(m_itemName, m_itemQuantity, m_itemSize);
            if (!merged.isEmpty() && !rs->isEOF()) {
                rs->SetField(QStringLiteral("ItemQuantity"), merged);
                rs->SetField(QStringLiteral("ItemSource"),
                               rs->TextOrEmpty(QStringLiteral("ItemSource")) + QStringLiteral(", ") + m_itemSource);
                rs->Update();
                added = false;
            } else {
                // Not combinable: a row of its own on the current list, without a coupon.
                writeNewRow(*rs, true, false);
                added = true;
            }
            rs->Close();
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ShopList.AddItem"));
        added = false;
    }
    return added;
}

bool clsShopList::ListItemExists(const QString& itemName, const QString& listName) {
    return ErrorReport::Run(QStringLiteral("ShopList.:istItemExists"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ItemName],[Name] FROM ShopList WHERE ([ItemName] = ?) AND ([Name] = ?)"), cn(),
                ado::adOpenKeyset, ado::adLockReadOnly, -1, {itemName, listName});
        return rs.RecordCount() >= 1;
    });
}

QString clsShopList::ClacQuantity(const QString& itemName, const QString& quantity, const QString& size) {
    return ErrorReport::Run<QString>(QStringLiteral("ShopList.ClacQuantity"), QString(), [&]() -> QString {
        ado::Recordset rs;
        rs.Open(CurrentRowsOfItem, cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, {vb::Trim(itemName)});
        if (rs.isEOF()) return QString();

        // Amounts that are not numbers ("a pinch", "2 cups") are never added up: the item
        // goes onto the list as a row of its own.
        const auto existing = ListQuantity::Parse(rs.TextOrEmpty(QStringLiteral("ItemQuantity")));
        auto added = ListQuantity::Parse(quantity);
        if (!existing || !added) return QString();

        const QString rowSize = rs.TextOrEmpty(QStringLiteral("ItemSize"));
        if (rowSize != size) {
            const QVariant factor = cn().Scalar(
                QStringLiteral("SELECT [ConversionConstant] FROM Conversion WHERE [RowDescription] = ? AND "
                               "[ColumnDescription] = ?"),
                {size, rowSize});
            if (!factor.isValid() || factor.isNull()) return QString();
            const auto exactFactor = ListQuantity::FromDouble(factor.toDouble());
            if (!exactFactor || exactFactor->num == 0) return QString();
            added = ListQuantity::Multiply(*added, *exactFactor);
            if (!added || added->num == 0) return QString();
        }
        const auto sum = ListQuantity::Add(*existing, *added);
        return sum ? ListQuantity::Format(*sum) : QString();
    });
}

// ---- saved-list maintenance

void clsShopList::ClearPreviousList(const QString& listName) {
    ErrorReport::Run(QStringLiteral("ShopList.ClearPreviousList"), [&] {
        cn().Execute(QStringLiteral("DELETE FROM ShopList WHERE [Name] = ?"), {listName});
    });
}

bool clsShopList::DeleteList() {
    return ErrorReport::Run(QStringLiteral("ShopList.DeleteList"), false, [&]() -> bool {
        cn().Execute(QStringLiteral("DELETE FROM Shoplist WHERE [Name] = ?"), {m_name});
        clsRegistry& reg = modGlobals::Registry();
        if (reg.CurrentShoppingList() == m_name) reg.CurrentShoppingList(QString());
        return true;
    });
}

bool clsShopList::RenameList(const QString& oldName, const QString& newName) {
    return ErrorReport::Run(QStringLiteral("ShopList.RenameList"), false, [&]() -> bool {
        cn().Execute(QStringLiteral("UPDATE Shoplist SET [Name] = ? WHERE [Name] = ?"), {newName, oldName});
        return true;
    });
}

void clsShopList::AdjustRecipeName(const QString& oldName, const QString& newName) {
    ErrorReport::Run(QStringLiteral("ShopList.AdjustRecipeName"), [&] {
        ado::InTransaction(cn(), [&] {
            cn().Execute(QStringLiteral("UPDATE ShopList SET [ItemStyle] = ? WHERE [ItemStyle] = ?"), {newName, oldName});
            if (oldName.isEmpty()) return;
            // Every occurrence of the old title inside the source text, letter case ignored.
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID],[ItemSource] FROM ShopList WHERE instr(lower([ItemSource]), lower(?)) > 0"),
                    cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, {oldName});
            QList<QPair<qint64, QString>> changes;
            for (; !rs.isEOF(); rs.MoveNext()) {
                QString source = rs.TextOrEmpty(QStringLiteral("ItemSource"));
                source.replace(oldName, newName, Qt::CaseInsensitive);
                changes.append({rs.Long(QStringLiteral("ID")), source});
            }
            rs.Close();
            for (const auto& change : changes)
                cn().Execute(QStringLiteral("UPDATE ShopList SET [ItemSource] = ? WHERE [ID] = ?"),
                             {change.second, change.first});
        });
    });
}
