#pragma once
// SEAM, waiting for its owner (the aisle-map editor): opens the editor for a store, modeless,
// and returns at once. The real window replaces this file.
#include <QString>

class frmStoreIsleSetup {
public:
    static void LoadStore(const QString& /*storeName*/) {}
    // LoadStore, then the editor's aisle box txtIsleCount shows the given text.
    static void LoadStore(const QString& storeName, const QString& /*isleCountText*/) { LoadStore(storeName); }
};
#define PANTROVA_SEAM_FRMSTOREISLESETUP 1
