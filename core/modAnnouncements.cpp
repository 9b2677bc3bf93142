/*
 * Keeps one process-wide table from event number to an ordered list of named handlers, which
 * Register fills, Announce walks and Clear empties.
 */
#include "modAnnouncements.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace modAnnouncements {

namespace {
// Built on the first call, so it exists even for a Register made during static initialisation.
QHash<int, QList<QPair<QString, Handler>>>& handlers() {
    static QHash<int, QList<QPair<QString, Handler>>> all;
    return all;
}
}  // namespace

void Register(Event event, const QString& subsystem, Handler handler) {
    auto& list = handlers()[int(event)];
    for (auto& entry : list) {
        if (entry.first == subsystem) {
            entry.second = std::move(handler);
            return;
        }
    }
    list.append({subsystem, std::move(handler)});
}

bool Announce(Event event, const Announcement& what) {
    // A copy: a handler may register others without disturbing this walk.
    const auto list = handlers().value(int(event));
    for (const auto& entry : list)
        if (!entry.second(what)) return false;
    // Also reached when the list is empty, so an event without handlers counts as agreed.
    return true;
}

void Clear() { handlers().clear(); }

}  // namespace modAnnouncements
