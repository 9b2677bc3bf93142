#pragma once
// The notification area as clipwarden uses it: an icon with a tip and a menu for the right
// button. Behind an interface, so the program can be driven where no tray exists.
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace clipwarden {

class Tray {
public:
    enum Click { RightClick, LeftClick, DoubleClick };
    virtual ~Tray() = default;
    // Shows the icon; false when the desktop has no notification area or refused it.
    virtual bool Add(const QIcon& icon, const QString& tip) = 0;
    virtual void Delete() = 0;
    // What a click on the icon does.
    std::function<void(Click)> clicked;
};

// The desktop's own notification area.
class SystemTray : public Tray {
public:
    SystemTray();
    ~SystemTray() override;
    bool Add(const QIcon& icon, const QString& tip) override;
    void Delete() override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

}  // namespace clipwarden
