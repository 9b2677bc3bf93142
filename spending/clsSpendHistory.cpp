#include "clsSpendHistory.h"

#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "platform/errorreport.h"
#include "platform/msgbox.h"
#include "platform/vb.h"

namespace {
QString tail(const char* operation) {
    return QStringLiteral(". (Occurring in SpendHistory.") + QLatin1String(operation) + QStringLiteral(")");
}
}  // namespace

clsSpendHistory::clsSpendHistory() : RecordClass(QStringLiteral("SpendHistory")) {}
clsSpendHistory::~clsSpendHistory() = default;

qint64 clsSpendHistory::ItemID() const { return FieldLong(QStringLiteral("ItemID")); }
QDate clsSpendHistory::ItemListDate() const { return FieldDate(QStringLiteral("ItemListDate")); }
QString clsSpendHistory::ItemListName() const { return FieldText(QStringLiteral("ItemListName")); }
double clsSpendHistory::ItemListCost() const { return FieldDouble(QStringLiteral("ItemListCost")); }
QString clsSpendHistory::ItemStore() const { return FieldText(QStringLiteral("ItemStore")); }
qint64 clsSpendHistory::CouponID() const { return FieldLong(QStringLiteral("ItemCouponID")); }

bool clsSpendHistory::PurgeExpired(int mode, qint64 productId) {
    try {
        ado::Connection& cn = modConnection::cn();
        const bool askForProduct = mode == 1 && productId > 0;
        QString where;
        QVariantList params;
        if (!askForProduct) {
            const QDate cutOff = QDate::currentDate().addMonths(-modGlobals::Registry().CostHistoryMonths());
            where = QStringLiteral("[ItemListDate] < ?");
            params << vb::IsoDate(cutOff);
        }
        if (productId > 0) {
            where += where.isEmpty() ? QString() : QStringLiteral(" AND ");
            where += QStringLiteral("[ItemID] = ?");
            params << productId;
        }
        if (askForProduct) {
            const qint64 rows =
                cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM SpendHistory WHERE ") + where, params).toLongLong();
            if (rows > 0) {
                modGlobals::MsgResult =
                    MsgBox(QStringLiteral("That Product has a Cost History, are you certain that you wish to delete it?"),
                           vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Delete Product"));
                if (modGlobals::MsgResult == vbNo) return false;
            }
        }
        // One statement: the whole purge lands or none of it does.
        cn.Execute(QStringLiteral("DELETE FROM SpendHistory WHERE ") + where, params);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("PurgeExpired"));
        return false;
    }
}

void clsSpendHistory::AddRecord() {
    try {
        modConnection::cn().Execute(
            QStringLiteral("INSERT INTO SpendHistory (ItemID, ItemListDate, ItemListName, ItemListCost, ItemStore, "
                           "ItemCouponID) VALUES (?, ?, ?, ?, ?, ?)"),
            {m_itemId, vb::IsoDate(m_itemListDate), m_itemListName, m_itemListCost, m_itemStore, m_couponId});
    } catch (const std::exception& e) {
        ErrorReport::ShowTail(e, tail("AddRecord"));
    }
}
