#pragma once
// SEAM, waiting for its owner (the shopping-list record class): only the members the recipe
// record class calls, with empty bodies. The real class replaces this file.
#include <QString>

class clsShopList {
public:
    void Name(const QString&) {}
    void Store(const QString&) {}
    void ItemManufacturer(const QString&) {}
    void ItemName(const QString&) {}
    void ItemQuantity(const QString&) {}
    void ItemSize(const QString&) {}
    void ItemStyle(const QString&) {}
    void IsCurrent(bool) {}
    void ItemCoupon(bool) {}
    void Recurring(const QString&) {}
    bool AddItem() { return false; }
    void AdjustRecipeName(const QString&, const QString&) {}
};
#define PANTROVA_SEAM_CLSSHOPLIST 1
