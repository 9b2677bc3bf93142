/*
 * Shows a window and runs events in short bursts, without user input, so that it gets painted.
 * ShowPainted blocks until exposure or timeout; PaintedWhileBusy runs one burst when built and
 * more from Tick.
 */
#include "showpainted.h"

#include "inputhold.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void ShowPainted(QWidget* window) {
    window->show();
    const auto exposed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    QElapsedTimer waited;
    waited.start();
    while (!exposed() && waited.elapsed() < 1000) {
        RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents);
        if (!exposed()) QThread::msleep(5);
    }
    // Reached after a timeout too, exposed or not.
    window->repaint();
}

PaintedWhileBusy::PaintedWhileBusy(QWidget* window) : m_window(window) {
    window->show();
    letPaintingThrough();
}

void PaintedWhileBusy::Tick() {
    if (m_since.isValid() && m_since.elapsed() < 50) return;
    letPaintingThrough();
}

void PaintedWhileBusy::letPaintingThrough() {
    // The window system's expose is what paints the window, whenever it arrives.
    if (m_window)
        RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                      QEventLoop::X11ExcludeTimers);
    // Restarted after the burst, so time spent handling events does not count towards the 50 ms
    // gap.
    m_since.start();
}
