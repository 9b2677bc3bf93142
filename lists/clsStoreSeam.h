#pragma once
// SEAM, waiting for its owner (the store class): clsStore::IsPossibleManufacturer, whether some
// manufacturer's name contains the store's name. Answers "nothing found" until the store class
// offers it; the callers then call clsStore and this file goes.
#include <QString>

namespace clsStoreSeam {
inline bool IsPossibleManufacturer(const QString& /*store*/) { return false; }
}  // namespace clsStoreSeam
#define PANTROVA_SEAM_CLSSTORE_ISPOSSIBLEMANUFACTURER 1
