/*
 * Pumps events in short steps until the window is exposed or the second runs out, then repaints it
 * directly instead of queuing a paint event.
 */
#include "showpainted.h"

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
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!exposed()) QThread::msleep(5);
    }
    window->repaint();
}
