// Layout of the main window: the start-up placing of the panes, the two splitter bars, the
// menu pictures, and the wiring of the frame's own services.
#include "frmMain.h"

#include "frmMainGeometry.h"
#include "ui/modHelp.h"
#include "modMenuIcons.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/windowplace.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using modWindowEffects::PixelsFromTwips;
using modWindowEffects::TwipsPerPixel;

// The designed tops count from the window's client edge with the toolbar inside it; here the
// toolbar sits above the panes' area, so the first row of panes (360 twips) is its top edge.
constexpr double PaneOriginTop = 360;

QRect pixelsFromTwips(const TwipsRect& r) {
    const int x1 = PixelsFromTwips(r.left);
    const int y1 = PixelsFromTwips(r.top - PaneOriginTop);
    const int x2 = PixelsFromTwips(r.right());
    const int y2 = PixelsFromTwips(r.bottom() - PaneOriginTop);
    return QRect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
}

// Pane geometry in pixels, for the splitter drags (which need no twips).
PaneGeometry pixelGeometry(const frmMain* w) {
    PaneGeometry g;
    for (const QString& name : frmMainGeometry::PaneNames())
        if (const auto* pane = w->findChild<QWidget*>(name)) {
            const QRect r = pane->geometry();
            g[name] = TwipsRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
        }
    return g;
}

void applyPixels(frmMain* w, const PaneGeometry& g, const QStringList& names) {
    for (const QString& name : names)
        if (auto* pane = w->findChild<QWidget*>(name)) {
            const TwipsRect& r = g[name];
            pane->setGeometry(int(r.left), int(r.top), int(r.width), int(r.height));
        }
}

// Frame events the window handles without taking its own event handlers: mouse drags on the
// splitter bars, the first real size of the panes' area, and the focus of the three panes
// that adapt the toolbar.
class FrameEvents : public QObject {
public:
    explicit FrameEvents(frmMain* w) : QObject(w), m_w(w) { setObjectName(QStringLiteral("FrameEvents")); }
    // The panes have been laid out (ResetOverView), and where it ended the two lower lists.
    bool placed = false;
    int messagesBottom = 0;
    int listBottom = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool note = watched == m_w->imgNoteSplit;
        const bool pane = watched == m_w->imgOne;
        if (note || pane) {
            bool& dragging = note ? m_w->NoteSplitDragging : m_w->PaneSplitDragging;
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                dragging = true;
                m_w->setCursor(note ? Qt::SizeVerCursor : Qt::SizeHorCursor);
                return true;
            case QEvent::MouseMove:
                if (dragging) {
                    const auto* me = static_cast<QMouseEvent*>(event);
                    if (note)
                        m_w->DragNoteSplit(int(me->position().y()));
                    else
                        m_w->DragPaneSplit(int(me->position().x()));
                }
                return true;
            case QEvent::MouseButtonRelease:
                dragging = false;
                m_w->unsetCursor();
                return true;
            default:
                return false;
            }
        }
        if (event->type() == QEvent::Resize && watched == m_w->centralWidget() && placed && m_w->isVisible()) {
            fitClient();
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            if (watched == m_w->calMeals)
                m_w->UpdateToolbarForFocus(QStringLiteral("calMeals"));
            else if (watched == m_w->tvRecipes)
                m_w->UpdateToolbarForFocus(QStringLiteral("tvRecipes"));
            else if (watched == m_w->tvCoupons)
                m_w->UpdateToolbarForFocus(QStringLiteral("tvCoupon"));
        }
        return false;
    }

private:
    // At each real size the window takes (the first, restored, maximised again) the panes fit
    // it: laid out for the maximised window, the right column would be cut where a restored
    // window's client is narrower than the screen, and the two lower lists end just above the
    // status bar where the window system's title and menu bars took more of the screen's
    // height than the layout knew of (never lower than the layout placed them).
    void fitClient() {
        const int lowest = m_w->centralWidget()->height() - 1;  // its last row left free
        PaneGeometry g = pixelGeometry(m_w);
        frmMainGeometry::FitToClient(g, m_w->centralWidget()->width(), std::min(messagesBottom, lowest),
                                     std::min(listBottom, lowest));
        applyPixels(m_w, g, frmMainGeometry::PaneNames());
        m_w->CurrentListPlace = m_w->lvCurrentList->geometry();
        // The meal list stands in the current list's place.
        if (m_w->tvMealList->isVisible()) m_w->tvMealList->setGeometry(m_w->CurrentListPlace);
    }

    frmMain* m_w;
};

// Found by name: the filter has no meta-object of its own to be found by type.
FrameEvents* frameEvents(const frmMain* w) {
    return static_cast<FrameEvents*>(w->findChild<QObject*>(QStringLiteral("FrameEvents"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void frmMain::buildFrameServices() {
    buildMenus();
    buildToolbar();
    auto* events = new FrameEvents(this);
    imgNoteSplit->installEventFilter(events);
    imgOne->installEventFilter(events);
    imgNoteSplit->setCursor(Qt::SizeVerCursor);
    imgOne->setCursor(Qt::SizeHorCursor);
    centralWidget()->installEventFilter(events);
    for (QWidget* w : {static_cast<QWidget*>(calMeals), static_cast<QWidget*>(tvRecipes),
                       static_cast<QWidget*>(tvCoupons)})
        w->installEventFilter(events);
    modHelp::InstallHelpForMessageBoxes();
}

void frmMain::ResetOverView() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect available = screen ? screen->availableGeometry() : whole;

    // The panes are laid out for the whole screen: the window opens maximised over it. Its
    // normal place, where the user's restore puts it, leaves room for the frame the window
    // manager adds around it, title bar included; a manager that gives it back larger has it
    // fitted on the screen once framed.
    setGeometry(WindowPlace::NormalWithin(this, available));
    setWindowState(windowState() | Qt::WindowMaximized);
    WindowPlace::KeepOnScreen(this);

    PaneGeometry g = frmMainGeometry::DesignedGeometry();
    g["calMeals"].width = double(calMeals->width()) * TwipsPerPixel;
    g["tbMain"].height = double(tbMain->sizeHint().height()) * TwipsPerPixel;
    g["StatusBar1"].height = double(StatusBar1->sizeHint().height()) * TwipsPerPixel;

    // Where the status bar will begin, in the panes' coordinates, once the window fills the
    // available screen (the window system's title bar is not known before the window shows).
    const int decoration = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    const int clientHeight = available.height() - decoration - menuBar()->sizeHint().height() -
                             tbMain->sizeHint().height() - StatusBar1->sizeHint().height();
    const double statusBarTop = double(clientHeight) * TwipsPerPixel + PaneOriginTop;

    frmMainGeometry::ResetOverView(g, double(whole.width()) * TwipsPerPixel, double(whole.height()) * TwipsPerPixel,
                                 statusBarTop);
    for (const QString& name : frmMainGeometry::PaneNames())
        if (auto* pane = findChild<QWidget*>(name)) pane->setGeometry(pixelsFromTwips(g[name]));

    // The current list ends above the status bar, as the message centre does.
    const int bottomLimit = clientHeight - 2;
    QRect list = lvCurrentList->geometry();
    if (list.bottom() > bottomLimit) list.setBottom(std::max(list.top(), bottomLimit));
    lvCurrentList->setGeometry(list);
    CurrentListPlace = lvCurrentList->geometry();
    if (FrameEvents* events = frameEvents(this)) {
        events->placed = true;
        events->messagesBottom = lvMessageCenter->y() + lvMessageCenter->height();
        events->listBottom = list.y() + list.height();
    }
}

void frmMain::DragNoteSplit(int dy) {
    PaneGeometry g = pixelGeometry(this);
    frmMainGeometry::DragNoteSplit(g, dy);
    applyPixels(this, g, {"imgNoteSplit", "tvRecipes", "imgOne", "tvCoupons", "lblMessageHeader", "lvMessageCenter"});
}

void frmMain::DragPaneSplit(int dx) {
    PaneGeometry g = pixelGeometry(this);
    frmMainGeometry::DragPaneSplit(g, dx);
    applyPixels(this, g, {"imgOne", "lblRecipieHeader", "tvRecipes", "lblCouponHeader", "tvCoupons"});
}

void frmMain::SetMenuIcons() { modMenuIcons::SetMenuIcons(this); }
