#include "pagefocus.h"

#include <QWidget>

namespace PageFocus {

bool First(QWidget* page) {
    if (!page) return false;
    // The window's Tab order, from the page on: its own controls follow it there.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w)) continue;
        // A box's inner field hands its focus to the box, which comes first in the order.
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isEnabled() || !w->isVisible()) continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace PageFocus
