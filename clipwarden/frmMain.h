#pragma once
// clipwarden's main window "clipwarden": hidden while the program runs, it holds the list of
// expired and pending coupons the icon's menu opens, the timer that warns of expired coupons,
// and the icon's menu. Where the desktop has no notification area the menu's commands stand
// as buttons in a small window of their own.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class ImageList;
class KeyedList;
class QAction;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QMenu;
class QPushButton;
class QTimer;

namespace clipwarden {

class Tray;
class frmExpirationNotification;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(std::unique_ptr<Tray> tray, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start: the install folder, the icon (or the window without one), the list's columns.
    // False when the suite's folder is unknown (the message has been shown): the program ends.
    bool Form_Load();

    // Starts a program of the suite (tests record it instead).
    static std::function<bool(const QString&)>& Launcher();
    // Starts larderly from the install folder; a failure says which path could not be started.
    static bool LaunchLarderly();
    static QIcon CouponIcon();

    KeyedList* lvCoupons = nullptr;
    ImageList* imlIcons = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdHelp = nullptr;
    QTimer* tmrNotify = nullptr;
    QMenu* PopupCouponMenu = nullptr;
    QAction* mnuCoupon[4] = {};  // 1-3 used
    QAction* sep01 = nullptr;
    QAction* mnuExit = nullptr;
    QWidget* Fallback = nullptr;  // the commands as buttons where no tray exists
    QPointer<frmExpirationNotification> Notice;

    int32_t ShellTrayAdd();
    void ShellTrayDelete();
    void TrayClicked(int click);
    void tmrNotify_Timer();
    void mnuCoupon_Click(int index);
    void mnuExit_Click();
    void cmdDelete_Click();
    void cmdOpen_Click();
    void lvCoupons_ColumnClick(int column);

private:
    std::unique_ptr<Tray> m_tray;
    void buildFallback();
};

class frmExpirationNotification : public QWidget {
    Q_OBJECT
public:
    explicit frmExpirationNotification(frmMain* owner);

    QLabel* lblInstructions = nullptr;
    QRadioButton* optPurgeCoupons = nullptr;
    QRadioButton* optAddToShoppingList = nullptr;
    QRadioButton* optLaunchPantrova = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdIgnore_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The dialog is a plain window, which has no default button of its own: Enter reaching it
    // presses OK, the button drawn as the default.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<frmMain> m_owner;
};

}  // namespace clipwarden
