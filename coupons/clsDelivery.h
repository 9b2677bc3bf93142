#pragma once
// clsDelivery: the record class of table Delivery, the restaurant-delivery coupons. Rows are
// inserted by AddNew and deleted by DeleteCoupon and the coupon purge; nothing updates them.
//
// Getters read the current row of the class recordset; setters stage values that stay on the
// object (AddNew does not clear them). An expiry staged as no date (an invalid QDate, the
// start) is stored as Null: the coupon never expires.
#include "core/RecordClass.h"
#include "platform/base/vb.h"

#include <QDate>
#include <QString>
#include <QVector>

class clsDelivery : public RecordClass {
public:
    clsDelivery();
    ~clsDelivery() override;

    QString FoodType() const;
    void setFoodType(const QString& value) { m_foodType = value; }
    QString Restaurant() const;
    void setRestaurant(const QString& value) { m_restaurant = value; }
    bool CarryOutOnly() const;
    void setCarryOutOnly(bool value) { m_carryOutOnly = value; }
    QString Item() const;
    void setItem(const QString& value) { m_item = value; }
    vb::Currency ItemValue() const;  // a Null amount reads as 0
    void setItemValue(vb::Currency value) { m_value = value; }
    bool ActualValue() const;
    void setActualValue(bool value) { m_actualValue = value; }
    QDate ItemExpiration() const;  // invalid when the row has no expiry
    void setItemExpiration(const QDate& value) { m_expiration = value; }

    // Inserts one row from the staged values; False after a reported failure.
    bool AddNew();
    // Reads nothing; always False.
    bool Exists(const QString& item, const QString& restaurant, const QString& foodType);
    // Deletes the first row with that item, restaurant and food type (letter case aside). True
    // unless it failed (the failure is reported).
    bool DeleteCoupon(const QString& item, const QString& restaurant, const QString& foodType);

    // Every delivery coupon, in table order.
    struct Row {
        QString foodType, restaurant, item;
        vb::Currency value = 0;
        QDate expiration;  // invalid: never expires
        bool carryOutOnly = false, actualValue = false;
    };
    static QVector<Row> AllRows();
    // Deletes the first row alike in every field (the names letter case aside, the value to the
    // cent): of two coupons that share item, restaurant and food type, the one the user picked.
    // True unless it failed (the failure is reported).
    bool DeleteCoupon(const Row& row);

private:
    QString m_foodType, m_restaurant, m_item;
    bool m_carryOutOnly = false;
    bool m_actualValue = false;
    vb::Currency m_value = 0;
    QDate m_expiration;
};
