#include "frmMainGeometry.h"

#include "platform/base/vb.h"

#include <QStringList>
#include <algorithm>

namespace frmMainGeometry {

namespace {
int64_t whole(double v) { return static_cast<int64_t>(vb::RoundHalfEven(v)); }
}  // namespace

const QStringList& PaneNames() {
    static const QStringList names{
        "lblRecipieHeader", "tvRecipes", "imgOne", "lblCouponHeader", "tvCoupons", "imgNoteSplit",
        "lblMessageHeader", "lvMessageCenter", "imgTwo", "lblCalHeader", "calMeals", "lblQuickStartHeader",
        "lvQuickStart", "lblListHeader", "lvCurrentList", "tvMealList"};
    return names;
}

PaneGeometry DesignedGeometry() {
    PaneGeometry g;
    g["tbMain"] = {0, 0, 0, 540};
    g["StatusBar1"] = {0, 0, 0, 255};
    g["lblRecipieHeader"] = {0, 360, 2652, 372};
    g["tvRecipes"] = {0, 720, 2652, 5412};
    g["imgOne"] = {2640, 360, 72, 5772};
    g["lblCouponHeader"] = {2760, 360, 2652, 372};
    g["tvCoupons"] = {2760, 720, 2652, 5412};
    g["imgNoteSplit"] = {0, 6140, 5412, 40};
    g["lblMessageHeader"] = {0, 6240, 5412, 252};
    g["lvMessageCenter"] = {0, 6480, 5412, 1452};
    g["imgTwo"] = {5400, 360, 72, 7572};
    g["lblCalHeader"] = {5520, 360, 6132, 252};
    g["calMeals"] = {5520, 600, 6900, 2520};
    g["lblQuickStartHeader"] = {5520, 3120, 6132, 252};
    g["lvQuickStart"] = {5520, 3360, 6132, 852};
    g["lblListHeader"] = {5520, 4200, 6132, 252};
    g["lvCurrentList"] = {5520, 4440, 6132, 3012};
    g["tvMealList"] = {6120, 7560, 2892, 732};
    return g;
}

ListPlace ResetOverView(PaneGeometry& g, double screenWidth, double screenHeight, double statusBarTop) {
    const int64_t SW = whole(screenWidth);
    const double SH = screenHeight;
    const int64_t CW = whole(g["calMeals"].width);
    const int64_t R = SW - CW;

    // 1. The right column: as wide as the calendar, ending at the screen's right edge.
    for (const char* name :
         {"lblCalHeader", "calMeals", "lblQuickStartHeader", "lvQuickStart", "lblListHeader", "lvCurrentList"}) {
        g[name].width = double(CW);
        g[name].left = double(R);
    }
    // 2. The current list takes the rest of the screen's height.
    g["lvCurrentList"].height = SH -
                                (g["lblCalHeader"].height + g["calMeals"].height + g["lblQuickStartHeader"].height +
                                 g["lvQuickStart"].height + g["lblListHeader"].height + g["StatusBar1"].height +
                                 g["tbMain"].height) -
                                250;
    // 3. The fixed bar ends where the right column begins.
    const double twoWidth = g["imgTwo"].width;
    g["imgTwo"].left = double(R) - twoWidth;
    // 4-6. The horizontal bar at 65% of the screen's height, the message centre below it.
    TwipsRect& noteSplit = g["imgNoteSplit"];
    noteSplit.width = double(R) - twoWidth;
    noteSplit.left = 0;
    noteSplit.top = SH * 0.65;
    TwipsRect& msgHeader = g["lblMessageHeader"];
    msgHeader.width = double(R) - twoWidth;
    msgHeader.left = 0;
    msgHeader.top = noteSplit.top + noteSplit.height;
    TwipsRect& messages = g["lvMessageCenter"];
    messages.width = double(R) - twoWidth;
    messages.left = 0;
    messages.top = msgHeader.top + msgHeader.height;
    messages.height = std::max(0.0, statusBarTop - 30 - messages.top);
    // 7-9. The two trees share the left area, split by the vertical bar.
    const double half = (double(R) - g["imgOne"].width - twoWidth) / 2;
    g["lblRecipieHeader"].left = 0;
    g["lblRecipieHeader"].width = half;
    g["tvRecipes"].width = half;
    g["tvRecipes"].height = noteSplit.top - g["tvRecipes"].top;
    g["imgOne"].left = g["lblRecipieHeader"].width;
    g["imgOne"].height = g["tvRecipes"].height + g["lblRecipieHeader"].height;
    g["lblCouponHeader"].left = g["imgOne"].left + g["imgOne"].width;
    g["lblCouponHeader"].width = half;
    g["tvCoupons"].width = half;
    g["tvCoupons"].height = noteSplit.top - g["tvCoupons"].top;
    g["tvCoupons"].left = g["imgOne"].left + g["imgOne"].width;
    // 10. The place the meal list takes when it stands in for the current list.
    const TwipsRect& list = g["lvCurrentList"];
    return ListPlace{whole(list.top), whole(list.left), whole(list.height), whole(list.width)};
}

void FitToClient(PaneGeometry& g, double clientWidth, double messagesBottom, double listBottom) {
    // The right column, and the fixed bar before it, move with the right edge.
    double dx = clientWidth - g["lvCurrentList"].right();
    dx = std::max(dx, -g["imgTwo"].left);
    for (const char* name : {"lblCalHeader", "calMeals", "lblQuickStartHeader", "lvQuickStart", "lblListHeader",
                             "lvCurrentList", "imgTwo"})
        g[name].left += dx;
    for (const char* name : {"imgNoteSplit", "lblMessageHeader", "lvMessageCenter"})
        g[name].width = std::max(0.0, g["imgTwo"].left);
    // The coupon tree ends at the fixed bar; what it cannot give the recipe tree gives.
    const double couponsEnd = g["imgTwo"].left;
    double couponsWidth = couponsEnd - g["tvCoupons"].left;
    if (couponsWidth < 0) {
        const double take = std::max(couponsWidth, -g["tvRecipes"].width);
        for (const char* name : {"lblRecipieHeader", "tvRecipes"}) g[name].width += take;
        for (const char* name : {"imgOne", "lblCouponHeader", "tvCoupons"}) g[name].left += take;
        couponsWidth = std::max(0.0, couponsEnd - g["tvCoupons"].left);
    }
    for (const char* name : {"lblCouponHeader", "tvCoupons"}) g[name].width = couponsWidth;
    g["lvMessageCenter"].height = std::max(0.0, messagesBottom - g["lvMessageCenter"].top);
    g["lvCurrentList"].height = std::max(0.0, listBottom - g["lvCurrentList"].top);
}

double DragNoteSplit(PaneGeometry& g, double y) {
    // The trees and the message centre keep a height of at least zero.
    y = std::clamp(y, -std::min(g["tvRecipes"].height, g["tvCoupons"].height), g["lvMessageCenter"].height);
    g["imgNoteSplit"].top += y;
    g["tvRecipes"].height += y;
    g["imgOne"].height += y;
    g["tvCoupons"].height += y;
    g["lblMessageHeader"].top += y;
    g["lvMessageCenter"].top += y;
    g["lvMessageCenter"].height -= y;
    return y;
}

double DragPaneSplit(PaneGeometry& g, double x) {
    // Each tree keeps a width of at least zero.
    x = std::clamp(x, -std::min(g["tvRecipes"].width, g["lblRecipieHeader"].width),
                   std::min(g["tvCoupons"].width, g["lblCouponHeader"].width));
    g["imgOne"].left += x;
    g["lblRecipieHeader"].width += x;
    g["tvRecipes"].width += x;
    g["lblCouponHeader"].width -= x;
    g["lblCouponHeader"].left += x;
    g["tvCoupons"].width -= x;
    g["tvCoupons"].left += x;
    return x;
}

}  // namespace frmMainGeometry
