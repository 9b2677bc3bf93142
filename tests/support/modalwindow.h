#pragma once
// Answers a modal window the code under test is about to open: the action runs on the first
// modal widget that appears, from the event loop the window's exec() runs.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {
void whenModal(std::function<void(QWidget*)> act);
// The same for the first modal window of that object name: another modal window on the way,
// such as a progress window a slow machine leaves up long enough to be seen, is passed by.
void whenModalNamed(const QString& objectName, std::function<void(QWidget*)> act);

// Runs body on the first visible modal window of class T; a failed check leaves the window
// open, so it is rejected afterwards when still visible and the test ends. A test that expects
// no such window deletes the poller it is given back, so that it cannot answer a later one.
template <typename T>
QPointer<QTimer> whenModalOf(std::function<void(T*)> body) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, body] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        body(w);
        if (w->isVisible()) w->reject();
    });
    poll->start(10);
    return poll;
}
}  // namespace testsupport
