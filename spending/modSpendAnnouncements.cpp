#include "modSpendAnnouncements.h"

#include "clsSpendHistory.h"
#include "core/modAnnouncements.h"

namespace modSpendAnnouncements {

void Register() {
    using modAnnouncements::Announcement;
    using modAnnouncements::Event;
    modAnnouncements::Register(Event::ProductDeleting, QStringLiteral("spending"), [](const Announcement& a) {
        clsSpendHistory history;
        return history.PurgeExpired(1, a.id);
    });
}

}  // namespace modSpendAnnouncements
