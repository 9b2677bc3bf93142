#pragma once
// The left button of the mouse as a hand uses it, fed in through the window system: each press
// and release goes to the window under that point of the screen at that moment, with times
// from which Qt makes its double clicks, as it does from a real mouse.
#include <QPoint>

class QWidget;
class QWindow;

class Hand {
public:
    Hand();
    ~Hand();
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    // A click on the widget (its centre, or a point of it); none comes within a double click's
    // time before it.
    void click(QWidget* widget, QPoint at = QPoint());
    // Two clicks gapMs apart at the same point of the screen: the second goes to whatever is
    // there once the first is done.
    void doubleClick(QWidget* widget, int gapMs, QPoint at = QPoint());

private:
    void pressAndRelease(const QPoint& global, QWindow* front);
    qint64 m_time;
};
