#pragma once
// What the spending records do when a product is about to be deleted: its cost history goes
// first (the user may decline, which keeps the product).
namespace modSpendAnnouncements {
void Register();
}
