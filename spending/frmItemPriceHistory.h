#pragma once
// SEAM, waiting for its owner (the price-history window): charts one product's prices.
// The real window replaces this file.
#include <QString>

class frmItemPriceHistory {
public:
    // Finds the product by exact name and manufacturer and shows its price history.
    static bool DisplayProduct(const QString& /*productName*/, const QString& /*manufacturer*/) { return false; }
};
#define PANTROVA_SEAM_FRMITEMPRICEHISTORY 1
