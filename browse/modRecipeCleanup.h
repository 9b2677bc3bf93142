#pragma once
// Recipe housekeeping: removing every recipe that has no instructions (a Null Instructions
// field; an empty text is kept) or that is not a favourite. A removal takes the recipes out as
// the single-recipe delete does: the course columns of planned meals that name a removed
// title are blanked and its guest-served records go, unless another recipe still has that
// title. All of it is one transaction; a failure leaves every table as it was. Throws.
namespace modRecipeCleanup {

enum class Kind { MissingInstructions, NonFavorites };

// Recipes the removal would take.
int Count(Kind kind);
// Removes them with their references; returns the number of recipes removed.
int Remove(Kind kind);

}  // namespace modRecipeCleanup
