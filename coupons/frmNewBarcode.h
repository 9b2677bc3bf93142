#pragma once
// SEAM, waiting for its owner (the barcode dialog): asks for a scanned barcode. The real
// window replaces this file.
#include <QString>

class frmNewBarcode {
public:
    // The barcode the user scanned or typed; "" when cancelled.
    static QString GetItemBarcode(const QString& /*product*/, const QString& /*manufacturer*/) { return QString(); }
};
#define PANTROVA_SEAM_FRMNEWBARCODE 1
