#pragma once
// What the meals do when a recipe is renamed or deleted: the guests' records follow the new
// title, and a deleted recipe leaves the planned meals and the guests' records.
namespace modMealAnnouncements {
void Register();
}
