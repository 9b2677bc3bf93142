#include "modSpendAnnouncements.h"

#include "clsSpendHistory.h"
#include "core/modAnnouncements.h"

namespace modSpendAnnouncements {

void Register() {
    using modAnnouncements::Announcement;
    using modAnnouncements::Event;
    // The question comes before the delete's transaction; inside it the history goes with its
    // product without a box.
    modAnnouncements::Register(Event::ProductDeleteAsking, QStringLiteral("spending"), [](const Announcement& a) {
        clsSpendHistory history;
        return history.AskPurgeProduct(a.id);
    });
    modAnnouncements::Register(Event::ProductDeleting, QStringLiteral("spending"), [](const Announcement& a) {
        clsSpendHistory history;
        return history.PurgeProduct(a.id);
    });
}

}  // namespace modSpendAnnouncements
