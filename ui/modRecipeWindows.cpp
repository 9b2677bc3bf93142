#include "ui/modRecipeWindows.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "ui/modWindowEffects.h"

#include <QWidget>

namespace modRecipeWindows {

void CloseWithEffect(QWidget* window) {
    modWindowEffects::CloseForm(window);
}

}  // namespace modRecipeWindows
