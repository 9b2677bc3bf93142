// Recording a shopping trip belongs to the spending subsystem's trip recording, which has not
// arrived yet. Until it does, these are empty seams: a printed list records nothing.
#include "modInventory.h"

namespace modInventory {

void CreateInventory() {
    // Seam: waiting for the shopping-trip recording.
}

bool Generic(const QString&) {
    // Seam: waiting for the shopping-trip recording.
    return false;
}

}  // namespace modInventory
