#pragma once
#include <QApplication>
#include <functional>

namespace larderly {
// Starts the main program: the main window's load handler runs the start-up.
int run(int argc, char** argv);

// The program's application object. An exception that no handler caught ends in the event
// loop: it is reported there with the error report, named after the handler it came from as
// far as the event tells it, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs deliver (the event's delivery to receiver); an exception it throws is reported
    // under HandlerLabel and the event counts as handled.
    static bool Guarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);
    // "<window>.<control>_<event>" as the handler would be named ("frmMain.lvQuickStart_DblClick"),
    // from the nearest named objects around the receiver; a menu command is "<window>.<item>_Click".
    static QString HandlerLabel(QObject* receiver, const QEvent* event);
};
}  // namespace larderly
