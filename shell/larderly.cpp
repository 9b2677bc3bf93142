#include "larderly.h"

#include "frmMain.h"
#include "modAnnouncementHandlers.h"
#include "platform/system/toolargs.h"
#include "platform/data/errorreport.h"
#include "platform/files/filesizesignal.h"
#include "platform/system/heappages.h"
#include "platform/windows/inputhold.h"
#include "platform/windows/msgbox.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <cstdio>

namespace larderly {

namespace {

bool isNamed(const QObject* o) {
    return o && !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
}

// The event's part of a handler's name, as the old platform named its event procedures.
QString handlerSuffix(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonDblClick: return QStringLiteral("_DblClick");
    case QEvent::MouseButtonPress: return QStringLiteral("_MouseDown");
    case QEvent::MouseButtonRelease: return QStringLiteral("_MouseUp");
    case QEvent::MouseMove: return QStringLiteral("_MouseMove");
    case QEvent::KeyPress: return QStringLiteral("_KeyDown");
    case QEvent::KeyRelease: return QStringLiteral("_KeyUp");
    case QEvent::FocusIn: return QStringLiteral("_GotFocus");
    case QEvent::FocusOut: return QStringLiteral("_LostFocus");
    case QEvent::DragEnter:
    case QEvent::DragMove: return QStringLiteral("_DragOver");
    case QEvent::Drop: return QStringLiteral("_DragDrop");
    case QEvent::Timer: return QStringLiteral("_Timer");
    case QEvent::Resize: return QStringLiteral("_Resize");
    case QEvent::Close: return QStringLiteral("_Unload");
    default: return QString();
    }
}

// The window a control belongs to: popup menus count as part of the window that owns them.
QWidget* ownerWindow(QObject* o) {
    for (; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && !qobject_cast<QMenu*>(w)) return w;
    }
    return nullptr;
}

// A widget that is its parent's focus proxy is a part of the parent's control (the views
// inside a keyed list): the handler is the parent's.
bool isPartOfParent(const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->parentWidget() && w->parentWidget()->focusProxy() == w;
}

QString nameOf(const QObject* o) {
    return isNamed(o) ? o->objectName() : QString::fromLatin1(o->metaObject()->className());
}

}  // namespace

QString Application::HandlerLabel(QObject* receiver, const QEvent* event) {
    if (!receiver) return QString();
    // A menu command: the item the menu was acting on, or the item whose shortcut was pressed.
    QObject* control = receiver;
    QString suffix = event ? handlerSuffix(event->type()) : QString();
    if (auto* menu = qobject_cast<QMenu*>(receiver); menu && menu->activeAction() && isNamed(menu->activeAction())) {
        control = menu->activeAction();
        suffix = QStringLiteral("_Click");
    } else if (qobject_cast<QAction*>(receiver)) {
        suffix = QStringLiteral("_Click");
    }
    QWidget* window = ownerWindow(control);
    while (control && control != window && (!isNamed(control) || isPartOfParent(control)))
        control = control->parent();
    if (!window) return nameOf(control ? control : receiver) + suffix;
    if (!control || control == window) return nameOf(window) + QStringLiteral(".Form") + suffix;
    return nameOf(window) + QLatin1Char('.') + control->objectName() + suffix;
}

bool Application::Guarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, HandlerLabel(receiver, event));
    } catch (...) {
        ErrorReport::Show(QStringLiteral("Unknown error"), HandlerLabel(receiver, event));
    }
    return true;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    return Guarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

int run(int argc, char** argv) {
    FileSizeSignal::Ignore();
    HeapPages::PreferLargePages();
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pantrova"));
    QApplication::setOrganizationName(QStringLiteral("Pantrova"));
    MessageBoxService::setApplicationTitle(QStringLiteral("Pantrova"));

    // The whole command-line text: the arguments joined by single blanks (Qt's own options taken
    // out, and any other option refused).
    const ToolArgs::Screened screened =
        ToolArgs::Screen(app.arguments().mid(1), "usage: larderly [/L | /C | /I]\n");
    if (screened.exitCode) return *screened.exitCode;
    const QString commandLine = screened.args.join(QLatin1Char(' '));

    // The subsystems answer each other's announcements from the first record class on.
    modAnnouncementHandlers::RegisterAll();

    auto* main = new frmMain();
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (!main->Form_Load(commandLine)) {
        const int status = main->ExitStatus();
        delete main;
        return status;
    }
    main->show();

    // With PANTROVA_STARTUP_REPORT set (the start-up benchmark runs the program so), the program
    // prints how long each start-up step took once the filled window is drawn, and ends.
    if (qEnvironmentVariableIsSet("PANTROVA_STARTUP_REPORT")) {
        main->grab();
        RunEventsHoldingInput();
        for (const auto& step : frmMain::StartupStepTimes())
            std::printf("step\t%s\t%lld\n", qPrintable(step.first), static_cast<long long>(step.second));
        std::printf("ready\n");
        std::fflush(stdout);
        main->close();
        return 0;
    }
    return app.exec();
}

}  // namespace larderly
