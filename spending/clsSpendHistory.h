#pragma once
// SEAM, waiting for its owner (the spending-history record class): the start-up purge of old
// cost history, with an empty body. The real class replaces this file.
class clsSpendHistory {
public:
    // Deletes the SpendHistory rows dated before today minus HISTORY_MONTHS months (only the
    // product's rows when productId is not 0); mode 1 asks first, mode 2 does not.
    void PurgeExpired(int /*mode*/, int /*productId*/, bool& result) { result = false; }
};
#define PANTROVA_SEAM_CLSSPENDHISTORY 1
