#pragma once
// The arithmetic of the main window's start-up layout, in twips, apart from the widgets so
// it can be checked for any screen. Widths are held in whole numbers wide enough for any
// screen (a 3840-pixel screen is 57,600 twips).
#include <QMap>
#include <QString>
#include <cstdint>

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

using PaneGeometry = QMap<QString, TwipsRect>;

namespace frmMainGeometry {

// The window as designed: every pane, header label and bar, plus "tbMain" and "StatusBar1".
PaneGeometry DesignedGeometry();

// The start-up layout. screenWidth and screenHeight are the whole screen in twips; the
// calendar's width is taken from g["calMeals"]; statusBarTop is the status bar's top edge in
// the panes' coordinates (the message centre ends 30 twips above it). Returns the recorded
// place of the current list (top, left, height, width rounded to whole twips).
struct ListPlace {
    int64_t top = 0;
    int64_t left = 0;
    int64_t height = 0;
    int64_t width = 0;
};
ListPlace ResetOverView(PaneGeometry& g, double screenWidth, double screenHeight, double statusBarTop);

// The panes fitted to the window's client size as it changes (the window restored from
// maximised, or maximised again): the right column ends at the client's right edge, the left
// area gives or takes the difference (the coupon tree first, then the recipe tree, the bar
// between moving), and the message centre and the current list end at the bottoms given. No
// pane gets a negative width or height.
void FitToClient(PaneGeometry& g, double clientWidth, double messagesBottom, double listBottom);

// The panes the two splitter bars move (pixels or twips alike). The offset is limited so that
// no pane gets a negative width or height.
double DragNoteSplit(PaneGeometry& g, double y);
double DragPaneSplit(PaneGeometry& g, double x);

// The panes of the window, in the order they are placed.
const QStringList& PaneNames();

}  // namespace frmMainGeometry
