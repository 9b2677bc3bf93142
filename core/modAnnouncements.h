#pragma once
// Announcements: a record class tells the subsystems above it what it has done (a recipe
// renamed or deleted, a product about to be deleted, a product expired from the inventory)
// without knowing them. Each higher subsystem registers its handlers once at start-up; the
// announcer calls them inside its own transaction, in the order they were registered, so a
// handler's failure rolls the whole change back. An event nobody registered for does nothing.
// No handler inside the transaction asks anything (every other program waits meanwhile): a
// question is asked by the handler of the event announced before the transaction begins.
#include <QString>

#include <functional>

namespace ado {
class Recordset;
}

namespace modAnnouncements {

enum class Event {
    RecipeRenamed,    // name: the old title, newName: the new one
    RecipeDeleted,    // name: the title
    ProductDeleteAsking,  // id: the product, before its delete begins: the questions; false keeps it
    ProductDeleting,      // id: the product, in the delete's transaction before its row goes
    ProductExpired,   // row: the product's row, which leaves the inventory
};

struct Announcement {
    QString name;
    QString newName;
    qint64 id = 0;
    const ado::Recordset* row = nullptr;
};

// False stops the announcer (ProductDeleteAsking and ProductDeleting may answer it); the others
// answer true.
using Handler = std::function<bool(const Announcement&)>;

// Registers the handler of one subsystem ("lists", "meals") for an event; registering the same
// subsystem again replaces its handler and keeps its place.
void Register(Event event, const QString& subsystem, Handler handler);
// Calls the event's handlers in order; false as soon as one answers false.
bool Announce(Event event, const Announcement& what);
// Forgets every handler.
void Clear();

}  // namespace modAnnouncements
