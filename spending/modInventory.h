#pragma once
// SEAM, waiting for its owner (inventory expiry): the start-up step the main window calls, with
// an empty body. The real module replaces this file.
#include <QString>

namespace modInventory {
// Start-up expiry of inventory items, with its own settings, questions and messages.
inline void RemoveExpiredItems() {}
}  // namespace modInventory
#define PANTROVA_SEAM_MODINVENTORY 1
