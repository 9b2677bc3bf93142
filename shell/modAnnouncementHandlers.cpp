#include "modAnnouncementHandlers.h"

#include "lists/modListAnnouncements.h"
#include "meals/modMealAnnouncements.h"
#include "spending/modSpendAnnouncements.h"

namespace modAnnouncementHandlers {

void RegisterAll() {
    // A renamed recipe: the shopping lists first, then the guests' records.
    modListAnnouncements::Register();
    modMealAnnouncements::Register();
    modSpendAnnouncements::Register();
}

}  // namespace modAnnouncementHandlers
