#pragma once
// The Validate event of the old controls: a check that runs when the focus leaves a box and
// may keep the focus there by answering false. One routine for every window.
#include <functional>

class QWidget;

namespace Validate {
// Runs check whenever box loses the focus to another widget of the program; when it answers
// false the focus goes back to the box.
void Install(QWidget* box, std::function<bool()> check);
}  // namespace Validate
