#pragma once
// What the shopping lists do when a lower subsystem announces a change: a renamed recipe is
// renamed on the lists that name it, an expired product goes onto the list "Expired".
namespace modListAnnouncements {
void Register();
}
