#pragma once
// The closing animation of the diary's small windows: a window shrinks in steps of 200 twips,
// first in height, then in width. The steps are worked out apart from any window.
#include <QList>
#include <functional>

namespace dietally::modFormAddOns {

// The heights and widths, in twips, a window of this size passes through: the height drops by
// 200 a step (at most height / 2 steps) until it is 500 or less, then becomes 30; the width
// narrows by 200 a step (at most width / 2 steps) until it is 2000 or less.
struct ShrinkSteps {
    QList<int> heights;  // the last is 30
    QList<int> widths;   // empty for a window 2000 twips wide or less
};
ShrinkSteps ShrinkStepsOf(int heightTwips, int widthTwips);

// A window as the animation sees it: its size in twips, and a way to let pending events run.
struct ShrinkTarget {
    std::function<int()> height;
    std::function<int()> width;
    std::function<void(int)> setHeight;
    std::function<void(int)> setWidth;
};
// Runs the steps on the window, letting pending events run before each. Closing it is the
// caller's step.
void ShrinkForm(const ShrinkTarget& form);

}  // namespace dietally::modFormAddOns
