#include "daypick.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

const QString PickerName = QStringLiteral("dayPick");

// One per calendar: every pick, from the mouse or the keyboard, comes out of its one signal.
class Picker : public QObject {
    Q_OBJECT
public:
    explicit Picker(QCalendarWidget* calendar) : QObject(calendar), m_calendar(calendar) {
        setObjectName(PickerName);
        connect(calendar, &QCalendarWidget::clicked, this, &Picker::picked);
        // The days are a view inside the calendar, which takes the keys (the calendar's focus proxy).
        if (QWidget* days = calendar->focusProxy()) days->installEventFilter(this);
    }

Q_SIGNALS:
    void picked(const QDate& day);

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Select;
        // The view goes on to its own handling (the calendar's activated signal) either way.
        if (enter && mods == Qt::NoModifier && m_calendar->isEnabled()) Q_EMIT picked(m_calendar->selectedDate());
        return false;
    }

private:
    QCalendarWidget* m_calendar;
};

}  // namespace

namespace DayPick {

void Connect(QCalendarWidget* calendar, QObject* context, std::function<void(const QDate&)> picked) {
    auto* picker = calendar->findChild<Picker*>(PickerName, Qt::FindDirectChildrenOnly);
    if (!picker) picker = new Picker(calendar);
    QObject::connect(picker, &Picker::picked, context, [picked = std::move(picked)](const QDate& day) { picked(day); });
}

}  // namespace DayPick

#include "daypick.moc"
