/*
 * Reads text and number from a VbError; other exceptions give what() and the general
 * ProviderError.
 */
#include "vberror.h"

QString errorDescription(const std::exception& e) {
    if (auto vbe = dynamic_cast<const VbError*>(&e)) return vbe->description();
    return QString::fromUtf8(e.what());
}

long errorNumber(const std::exception& e) {
    if (auto vbe = dynamic_cast<const VbError*>(&e)) return vbe->number();
    return VbError::ProviderError;
}
