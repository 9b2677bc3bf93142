#pragma once
// Decoding of a manufacturer coupon's barcode (a 12-character UPC-A coupon code): characters
// 2-6 are the manufacturer number, looked up in Manufacturer.UPC_Number; characters 10-11 the
// value code, looked up in the table of offers. Neither length, digits nor check digit is
// verified. The code and the results stay in the module between decodings.
#include <QString>
#include <QStringList>

namespace modCouponBarcodes {

// Stores the code to decode.
void Barcode(const QString& code);
// Runs CouponValue, CouponManufacturer and CouponProduct; True.
bool DecodeBarcode();
// The results of the last decoding.
QString Value();
QString Manufacturer();
QString Product();  // always empty: no product is derived from the code

// The steps. A value code not in the table, and a number no manufacturer's UPC_Number contains
// (also a number shorter than the five digits, an empty one among them), give "Unknown".
void CouponValue();
void CouponManufacturer();
void CouponProduct();

// The offer of a two-character value code; "Unknown" when the table has none.
QString OfferForCode(const QString& code);
// The offers of the coupon editor's value list, in order (93 texts).
const QStringList& OfferList();

}  // namespace modCouponBarcodes
