#include "listwindowsfixture.h"

#include "core/modConnection.h"
#include "lists/frmShoppingList.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace listwindows {

void addRow(const QString& list, const QString& item, const QString& quantity, const QString& manufacturer,
            const QString& size, const QString& style, bool current, const QString& recurring, const QString& dates,
            qint64 couponId) {
    modConnection::cnDatabase().Execute(
        QStringLiteral("INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, "
                       "ItemStyle, ItemCost, Coupon, CouponID, Recurring, IsCurrent, ItemSource) "
                       "VALUES (?, 'Any', ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, '')"),
        {list, dates, item, quantity, manufacturer, size, style, couponId, recurring, current ? 1 : 0});
}

void closeEditor() { delete frmShoppingList::Existing(); }

void snapshot(QWidget* window, const QString& name) {
    const QString folder = QDir::tempPath() + QStringLiteral("/pantrova-lists");
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace listwindows
