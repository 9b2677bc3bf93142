#include "modRecipeWindows.h"

#include "shell/clsRegistry.h"
#include "shell/modGlobals.h"
#include "shell/modSuggest.h"

#include <QWidget>

namespace modRecipeWindows {

void CloseWithEffect(QWidget* window) {
    modGlobals::FormClosing = true;
    bool effects = true;
    try {
        effects = modGlobals::Registry().AllowExplode();
    } catch (const std::exception&) {
        // An unreadable setting must not keep the window open.
        effects = false;
    }
    if (effects) modSuggest::ImplodeForm(window);
    modGlobals::FormClosing = false;
    window->close();
}

}  // namespace modRecipeWindows
