#include "selectall.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
// Selects the text after the focus has arrived, since a click that brings the focus would
// otherwise place the cursor over the selection.
class SelectAllFilter : public QObject {
public:
    explicit SelectAllFilter(QLineEdit* edit) : QObject(edit), m_edit(edit) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, m_edit, &QLineEdit::selectAll);
        return false;
    }

private:
    QLineEdit* m_edit;
};
}  // namespace

namespace SelectAll {

void OnFocus(QWidget* box) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
    if (edit) edit->installEventFilter(new SelectAllFilter(edit));
}

}  // namespace SelectAll
