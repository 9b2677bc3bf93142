/*
 * An event filter on the box runs the handlers before the box sees its focus event, which then
 * goes on to it unchanged.
 */
#include "focushandler.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

class FocusFilter : public QObject {
public:
    FocusFilter(QWidget* box, std::function<void()> gotFocus, std::function<void()> lostFocus)
        : QObject(box), m_type(box->metaObject()), m_in(std::move(gotFocus)), m_out(std::move(lostFocus)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        auto* box = static_cast<QWidget*>(watched);
        if (!FocusHandler::MayRun(box, m_type, static_cast<QFocusEvent*>(event))) return false;
        if (event->type() == QEvent::FocusIn && m_in) m_in();
        if (event->type() == QEvent::FocusOut && m_out) m_out();
        return false;
    }

private:
    const QMetaObject* m_type;
    std::function<void()> m_in, m_out;
};

}  // namespace

namespace FocusHandler {

// Call it on a fully built box: from a base class's constructor the type noted could be the
// base's, and then no handler would run.
void Install(QWidget* box, std::function<void()> gotFocus, std::function<void()> lostFocus) {
    box->installEventFilter(new FocusFilter(box, std::move(gotFocus), std::move(lostFocus)));
}

bool MayRun(const QWidget* box, const QMetaObject* typeAtInstall, const QFocusEvent* event) {
    // Inside ~QWidget a QLineEdit answers with QWidget's meta-object, which differs from the one
    // noted.
    if (box->metaObject() != typeAtInstall) return false;
    // Only losses are held back: the focus coming back from another window or a pop-up still runs
    // gotFocus.
    if (event->type() == QEvent::FocusOut &&
        (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason))
        return false;
    return true;
}

}  // namespace FocusHandler
