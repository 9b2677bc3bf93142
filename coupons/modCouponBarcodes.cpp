/*
 * Turns a coupon barcode into an offer text and a manufacturer name. The caller stores the code
 * with Barcode, runs DecodeBarcode and then reads Value, Manufacturer and Product; the code and
 * the results sit in one state shared by the whole program. The offer comes from a fixed table,
 * the manufacturer from the database. Whatever can't be found reads "Unknown".
 */
#include "modCouponBarcodes.h"

#include "core/modConnection.h"
#include "core/modVerify.h"
#include "platform/data/errorreport.h"

#include <QHash>

namespace modCouponBarcodes {

namespace {
struct State {
    QString code, value, manufacturer, product;
};
// Created at the first call and kept until the program ends. There is one set only, so a second
// decoding replaces the results of the first, and a caller should read them before the next one.
State& state() {
    static State s;
    return s;
}
const QString kUnknown = QStringLiteral("Unknown");
}  // namespace

// Built once, so the returned reference stays good. The texts are spelled exactly as in the table
// of OfferForCode; keep the two alike when changing one, so that a decoded offer can be found in
// the list.
const QStringList& OfferList() {
    static const QStringList offers = {
        "Free", "Buy one, get one free", "Buy two, get one free", "Buy three, get one free",
        "Buy four or more, get one free", "0.10", "0.12", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45",
        "0.49", "0.50", "0.55", "0.59", "0.60", "0.65", "0.69", "0.70", "0.75", "0.79", "0.80", "0.85", "0.89",
        "0.90", "0.95", "0.99", "1.00", "1.10", "1.25", "1.35", "1.50", "1.60", "1.75", "1.85", "2.00", "2.10",
        "2.25", "2.50", "2.60", "2.75", "2.85", "3.00", "3.25", "3.50", "3.75", "4.00", "4.25", "4.50", "4.75",
        "5.00", "5.50", "6.00", "6.50", "7.00", "7.50", "8.00", "8.50", "9.00", "9.50", "10.00",
        "Buy 2, Get $0.25 off", "Buy 2, Get $0.30 off", "Buy 2, Get $0.50 off", "Buy 2, Get $0.55 off",
        "Buy 2, Get $1.00 off", "Buy 2 or more, Get $0.10 off", "Buy 2 or more, Get $0.15 off",
        "Buy 2 or more, Get $0.20 off", "Buy 2 or more, Get $0.35 off", "Buy 2 or more, Get $0.40 off",
        "Buy 2 or more, Get $0.45 off", "Buy 2 or more, Get $0.60 off", "Buy 2 or more, Get $0.65 off",
        "Buy 2 or more, Get $0.75 off", "Buy 2 or more, Get $1.10 off", "Buy 2 or more, Get $1.25 off",
        "Buy 2 or more, Get $1.35 off", "Buy 2 or more, Get $1.50 off", "Buy 2 or more, Get $1.60 off",
        "Buy 2 or more, Get $1.75 off", "Buy 2 or more, Get $1.85 off", "Buy 2 or more, Get $2.00 off",
        "Buy 3 or more, Get $0.25 off", "Buy 3 or more, Get $0.30 off", "Buy 3 or more, Get $0.50 off",
        "Buy 3 or more, Get $0.55 off", "Buy 3 or more, Get $1.00 off", "Buy 4 or more, Get $1.00 off",
        "Checker Intervention"};
    return offers;
}

// The digits are not simply cents, hence the table: "50" gives "0.50", but "61" gives "10.00" and
// "14" a text. The match is exact, so "5", an empty code or an unlisted one such as "05" gives
// "Unknown".
QString OfferForCode(const QString& code) {
    static const QHash<QString, QString> table = [] {
        const char* const pairs[][2] = {
            {"00", "Checker Intervention"}, {"01", "Free"}, {"02", "Buy four or more, get one free"}, {"03", "1.10"},
            {"04", "1.35"}, {"06", "1.60"}, {"10", "0.10"}, {"11", "1.85"}, {"12", "0.12"},
            {"14", "Buy one, get one free"}, {"15", "0.15"}, {"16", "Buy two, get one free"}, {"17", "2.10"},
            {"18", "2.60"}, {"19", "Buy three, get one free"}, {"20", "0.20"}, {"21", "Buy 2 or more, Get $0.35 off"},
            {"22", "Buy 2 or more, Get $0.40 off"}, {"23", "Buy 2 or more, Get $0.45 off"},
            {"24", "Buy 2, Get $0.50 off"}, {"25", "0.25"}, {"26", "2.85"}, {"28", "Buy 2, Get $0.55 off"},
            {"30", "0.30"}, {"31", "Buy 2 or more, Get $0.60 off"}, {"32", "Buy 2 or more, Get $0.75 off"},
            {"33", "Buy 2, Get $1.00 off"}, {"34", "Buy 2 or more, Get $1.25 off"}, {"35", "0.35"},
            {"36", "Buy 2 or more, Get $1.50 off"}, {"37", "Buy 3 or more, Get $0.25 off"},
            {"38", "Buy 3 or more, Get $0.30 off"}, {"40", "0.40"}, {"41", "Buy 3 or more, Get $0.50 off"},
            {"42", "Buy 3 or more, Get $1.00 off"}, {"43", "Buy 2 or more, Get $1.10 off"},
            {"44", "Buy 2 or more, Get $1.35 off"}, {"45", "0.45"}, {"46", "Buy 2 or more, Get $1.60 off"},
            {"47", "Buy 2 or more, Get $1.75 off"}, {"48", "Buy 2 or more, Get $1.85 off"}, {"49", "0.49"},
            {"50", "0.50"}, {"51", "Buy 2 or more, Get $2.00 off"}, {"52", "Buy 3 or more, Get $0.55 off"},
            {"53", "Buy 2 or more, Get $0.10 off"}, {"54", "Buy 2 or more, Get $0.15 off"}, {"55", "0.55"},
            {"56", "Buy 2 or more, Get $0.20 off"}, {"57", "Buy 2, Get $0.25 off"}, {"58", "Buy 2, Get $0.30 off"},
            {"59", "0.59"}, {"60", "0.60"}, {"61", "10.00"}, {"62", "9.50"}, {"63", "9.00"}, {"64", "8.50"},
            {"65", "0.65"}, {"66", "8.00"}, {"67", "7.50"}, {"68", "7.00"}, {"69", "0.69"}, {"70", "0.70"},
            {"71", "6.50"}, {"72", "6.00"}, {"73", "5.50"}, {"74", "5.00"}, {"75", "0.75"}, {"76", "1.00"},
            {"77", "1.25"}, {"78", "1.50"}, {"79", "0.79"}, {"80", "0.80"}, {"81", "1.75"}, {"82", "2.00"},
            {"83", "2.25"}, {"84", "2.50"}, {"85", "0.85"}, {"86", "2.75"}, {"87", "3.00"}, {"88", "3.25"},
            {"89", "0.89"}, {"90", "0.90"}, {"91", "3.50"}, {"92", "3.75"}, {"93", "4.00"}, {"94", "4.25"},
            {"95", "0.95"}, {"96", "4.50"}, {"97", "4.75"}, {"98", "Buy 2 or more, Get $0.65 off"}, {"99", "0.99"},
        };
        QHash<QString, QString> h;
        for (const auto& p : pairs) h.insert(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
        return h;
    }();
    return table.value(code, kUnknown);
}

// Only stores the code: the results still belong to the previous one until DecodeBarcode runs.
void Barcode(const QString& code) { state().code = code; }

// The steps are independent and each reads the stored code itself. The result is true even when
// nothing was recognised, so callers have to look at the texts for "Unknown".
bool DecodeBarcode() {
    CouponValue();
    CouponManufacturer();
    CouponProduct();
    return true;
}

QString Value() { return state().value; }
QString Manufacturer() { return state().manufacturer; }
QString Product() { return state().product; }

// mid() counts from 0, so position 9 is the tenth character: "512345000504" gives "50" and the
// offer "0.50". Past the end of a short code mid() returns what is left, and the table then
// answers "Unknown".
void CouponValue() {
    // Characters 10 and 11 (fewer, or none, for a shorter code).
    state().value = OfferForCode(state().code.mid(9, 2));
}

void CouponManufacturer() {
    // Emptied first, so that a failed query leaves no name rather than the one from the previous
    // coupon.
    state().manufacturer.clear();
    // Skips the first character: "512345000504" gives "12345".
    const QString number = state().code.mid(1, 5);
    // An empty number would match every manufacturer: it names none.
    if (number.isEmpty()) {
        state().manufacturer = kUnknown;
        return;
    }
    ErrorReport::Run(QStringLiteral("Module CouponBarcodes.CouponManufacturer"), [&] {
        // The number may stand anywhere in UPC_Number, so "12345" also finds a stored "0-12345".
        // LikeLiteral and the ESCAPE clause belong together: they make % and _ in the code count
        // as plain characters. When several manufacturers match, the lowest rowid wins, which
        // keeps the answer the same from call to call.
        const QVariant name = modConnection::cn().Scalar(
            QStringLiteral("SELECT [Name] FROM Manufacturer WHERE [UPC_Number] LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1"),
            {QStringLiteral("%") + modVerify::LikeLiteral(number) + QStringLiteral("%")});
        // An invalid QVariant means that no row matched.
        state().manufacturer = name.isValid() ? name.toString() : kUnknown;
    });
}

void CouponProduct() { state().product.clear(); }

}  // namespace modCouponBarcodes
