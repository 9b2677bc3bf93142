/*
 * Subscribes the meal records to recipe announcements, so they follow a rename or deletion made
 * elsewhere. Register has to run before such an announcement, or these handlers miss it.
 */
#include "modMealAnnouncements.h"

#include "clsGuestServed.h"
#include "clsMeal.h"
#include "core/modAnnouncements.h"

namespace modMealAnnouncements {

void Register() {
    using modAnnouncements::Announcement;
    using modAnnouncements::Event;
    modAnnouncements::Register(Event::RecipeRenamed, QStringLiteral("meals"), [](const Announcement& a) {
        clsGuestServed guests;
        guests.RenameRecipes(a.name, a.newName);
        return true;
    });
    modAnnouncements::Register(Event::RecipeDeleted, QStringLiteral("meals"), [](const Announcement& a) {
        {
            // Each record object has its own block, so this one is destroyed before the guests'
            // one is created.
            clsMeal meals;
            meals.RemoveRecipe(a.name, QString());
        }
        {
            clsGuestServed guests;
            guests.RemoveRecipes(a.name);
        }
        return true;
    });
}

}  // namespace modMealAnnouncements
