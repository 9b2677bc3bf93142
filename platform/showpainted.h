#pragma once
// Showing a window while no events run (start-up, a long load): a window painted before the
// window system has put it on the screen stays blank, or black, until events run again.
class QWidget;

// Shows the window, waits until the window system has put it on the screen (a second at most,
// taking no user input meanwhile) and paints it at once.
void ShowPainted(QWidget* window);
