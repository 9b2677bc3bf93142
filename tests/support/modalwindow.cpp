/*
 * A timer polls every 10 ms for the active modal widget, so arm it before the call that opens the
 * window and blocks.
 */
#include "tests/support/modalwindow.h"

#include <QApplication>
#include <QTimer>

namespace testsupport {

void whenModal(std::function<void(QWidget*)> act) { whenModalNamed(QString(), std::move(act)); }

void whenModalNamed(const QString& objectName, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, act, objectName] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (objectName.isEmpty() || modal->objectName() == objectName)) {
            // Stopped first, as act may run an event loop in which the timer would fire again.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

}  // namespace testsupport
