/*
 * Works out every size from the window's starting height and width, then plays the list back
 * through the callbacks of ShrinkTarget, so a resize by an event handler meanwhile does not change
 * the steps.
 */
#include "modFormAddOns.h"

#include "platform/base/vb.h"
#include "platform/windows/inputhold.h"

#include <QCoreApplication>

namespace dietally::modFormAddOns {

ShrinkSteps ShrinkStepsOf(int heightTwips, int widthTwips) {
    ShrinkSteps s;
    int h = heightTwips;
    const int hSteps = vb::CLng(heightTwips / 2.0);
    for (int i = 0; i < hSteps; ++i) {
        h -= 200;
        s.heights << h;
        if (h <= 500) break;
    }
    // A height of 1000 gives 800, 600, 400 and then 30; a height too small for any step still gets
    // 30.
    s.heights << 30;
    int w = widthTwips;
    const int wSteps = vb::CLng(widthTwips / 2.0);
    for (int i = 0; i < wSteps; ++i) {
        w -= 200;
        s.widths << w;
        if (w <= 2000) break;
    }
    return s;
}

void ShrinkForm(const ShrinkTarget& form) {
    const ShrinkSteps s = ShrinkStepsOf(form.height(), form.width());
    for (int i = 0; i < s.heights.size(); ++i) {
        if (i + 1 < s.heights.size()) RunEventsHoldingInput();
        form.setHeight(s.heights.at(i));
    }
    for (int w : s.widths) {
        RunEventsHoldingInput();
        form.setWidth(w);
    }
}

}  // namespace dietally::modFormAddOns
