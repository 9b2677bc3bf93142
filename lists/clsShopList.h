#pragma once
// SEAM, waiting for its owner (the shopping-list record class): only the members the recipe
// record class calls, with empty bodies. The real class replaces this file.
#include <QString>

class clsShopList {
public:
    void setName(const QString&) {}
    void setStore(const QString&) {}
    void setItemManufacturer(const QString&) {}
    void setItemName(const QString&) {}
    void setItemQuantity(const QString&) {}
    void setItemSize(const QString&) {}
    void setItemStyle(const QString&) {}
    void setIsCurrent(bool) {}
    void setItemCoupon(bool) {}
    void setRecurring(const QString&) {}
    bool AddItem() { return false; }
    void AdjustRecipeName(const QString&, const QString&) {}
};
#define PANTROVA_SEAM_CLSSHOPLIST 1
