/*
 * Closes a recipe window by handing it to the shared closing routine of modWindowEffects.
 */
#include "modRecipeWindows.h"

#include "shell/clsRegistry.h"
#include "shell/modGlobals.h"
#include "shell/modWindowEffects.h"

#include <QWidget>

namespace modRecipeWindows {

void CloseWithEffect(QWidget* window) {
    modWindowEffects::CloseForm(window);
}

}  // namespace modRecipeWindows
