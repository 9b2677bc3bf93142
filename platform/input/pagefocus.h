#pragma once
// The focus on a page a window has just turned to (a wizard's Next and Back): the page's first
// field, in the window's Tab order, as the user goes on filling the page in.
class QWidget;

namespace PageFocus {
// Gives the focus to the first control inside page that Tab would reach (enabled, shown, taking
// the focus by Tab); false, and the focus left where it is, when the page has none.
bool First(QWidget* page);
}  // namespace PageFocus
