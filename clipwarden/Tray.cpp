/*
 * Shows an icon in the system tray and passes its activations to the clicked callback.
 */
#include "Tray.h"

#include <QSystemTrayIcon>

namespace clipwarden {

SystemTray::SystemTray() = default;
// Defined here, where QSystemTrayIcon is a complete type, which unique_ptr needs to delete it.
SystemTray::~SystemTray() = default;

bool SystemTray::Add(const QIcon& icon, const QString& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    m_icon = std::make_unique<QSystemTrayIcon>(icon);
    m_icon->setToolTip(tip);
    // clicked is read at each activation, so it may be set after Add. Reasons other than Context
    // and DoubleClick, a middle click included, count as LeftClick.
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        if (!clicked) return;
        if (reason == QSystemTrayIcon::Context) clicked(RightClick);
        else if (reason == QSystemTrayIcon::DoubleClick) clicked(DoubleClick);
        else clicked(LeftClick);
    });
    m_icon->show();
    return m_icon->isVisible();
}

void SystemTray::Delete() {
    if (m_icon) m_icon->hide();
    m_icon.reset();
}

}  // namespace clipwarden
