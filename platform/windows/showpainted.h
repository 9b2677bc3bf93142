#pragma once
// Showing a window while no events run (start-up, a long load): a window painted before the
// window system has put it on the screen stays blank, or black, until events run again.
#include <QElapsedTimer>
#include <QPointer>

class QWidget;

// Shows the window, waits until the window system has put it on the screen (a second at most,
// taking no user input meanwhile) and paints it at once.
void ShowPainted(QWidget* window);

// A window kept painted through a long operation that runs no events: shown at once, it is
// painted when the window system puts it on the screen, however late that comes on a busy
// desktop, and again when it is uncovered. The operation calls Tick() often (every row); at
// most every 50 ms it lets the window system's news through, never the user's input, nor
// timers or sockets that would run the program's own work in the middle of the operation.
class PaintedWhileBusy {
public:
    explicit PaintedWhileBusy(QWidget* window);
    PaintedWhileBusy(const PaintedWhileBusy&) = delete;
    PaintedWhileBusy& operator=(const PaintedWhileBusy&) = delete;

    void Tick();

private:
    void letPaintingThrough();

    QPointer<QWidget> m_window;
    QElapsedTimer m_since;
};
