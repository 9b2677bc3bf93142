#include "validate.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
class ValidateFilter : public QObject {
public:
    ValidateFilter(QWidget* box, std::function<bool()> check) : QObject(box), m_box(box), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::FocusOut && !m_running) {
            // A window losing the activation is no leaving of the box.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) return false;
            m_running = true;
            const bool keep = !m_check();
            m_running = false;
            if (keep && m_box) {
                QPointer<QWidget> box = m_box;
                QTimer::singleShot(0, box, [box] {
                    if (box) box->setFocus(Qt::OtherFocusReason);
                });
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_box;
    std::function<bool()> m_check;
    bool m_running = false;
};
}  // namespace

namespace Validate {
void Install(QWidget* box, std::function<bool()> check) { box->installEventFilter(new ValidateFilter(box, std::move(check))); }
}  // namespace Validate
