#include "datetyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

bool typeDate(QDateEdit* box, const QString& way, const QString& text) {
    auto* edit = box->findChild<QLineEdit*>();
    if (!edit) return false;
    if (way == QLatin1String("tab")) {
        // What Tab does on its way into the box.
        box->setFocus(Qt::TabFocusReason);
    } else {
        // Between the characters in the middle of the text, wherever the box puts it.
        const QString shown = edit->text();
        const int x = edit->textMargins().left() + 3 + edit->fontMetrics().horizontalAdvance(shown.left(shown.size() / 2));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        if (way == QLatin1String("ctrl+a")) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (way == QLatin1String("end")) QTest::keyClick(box, Qt::Key_End);
    }
    if (QApplication::focusWidget() != box) return false;
    QTest::keyClicks(box, text);
    return true;
}

}  // namespace testsupport
