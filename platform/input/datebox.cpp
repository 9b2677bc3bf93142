#include "datebox.h"

#include "platform/windows/msgbox.h"
#include "validate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

// The suite's short date form, as every other date it shows.
const QString ShortForm = QStringLiteral("M/d/yyyy");

// The form's day, month and year sections and the marks between them.
struct Form {
    QString pattern;   // a pattern the whole text must match, one group a section
    QString order;     // the sections in the groups' order: 'd', 'M', 'y'
    QString words;     // the form told in words: "month/day/year"
    bool plain = true; // false: names or times the pattern cannot read
};

Form formOf(const QString& format) {
    Form form;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n) == c) ++n;
        if ((c == u'd' || c == u'M') && n <= 2) {
            form.pattern += QStringLiteral("(\\d{1,2})");
            form.order += c;
            form.words += c == u'd' ? QStringLiteral("day") : QStringLiteral("month");
        } else if (c == u'y' && (n == 2 || n == 4)) {
            form.pattern += QStringLiteral("(\\d{%1})").arg(n);
            form.order += c;
            form.words += QStringLiteral("year");
        } else if (c.isLetter() || c == u'\'') {
            form.plain = false;
            return form;
        } else if (c.isSpace()) {
            form.pattern += QStringLiteral("\\s+");
            form.words += QStringLiteral(" ");
        } else {
            form.pattern += QRegularExpression::escape(format.mid(i, n));
            form.words += format.mid(i, n);
        }
        i += n;
    }
    return form;
}

}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate(2000, 1, 1), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent) {
    setDisplayFormat(ShortForm);
    Validation::Install(this, [this] {
        if (!TakeTyped()) return false;
        return !m_check || m_check();
    });
}

void DateBox::SetCheck(std::function<bool()> check) { m_check = std::move(check); }

QDate DateBox::ReadTyped(const QString& typed) const {
    const QString text = typed.trimmed();
    const Form form = formOf(displayFormat());
    if (!form.plain) return locale().toDate(text, displayFormat());
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(form.pattern)).match(text);
    if (!match.hasMatch()) return QDate();
    int day = 0, month = 0, year = 0;
    for (qsizetype i = 0; i < form.order.size(); ++i) {
        const QString digits = match.captured(int(i) + 1);
        const int value = digits.toInt();
        switch (form.order.at(i).unicode()) {
        case 'd': day = value; break;
        case 'M': month = value; break;
        default:
            // A form with a two-digit year keeps the century of the date shown.
            year = digits.size() == 2 ? date().year() / 100 * 100 + value : value;
            break;
        }
    }
    return QDate(year, month, day);
}

QString DateBox::problem(const QString& typed, const QDate& day) const {
    const auto shown = [this](const QDate& d) { return locale().toString(d, displayFormat()); };
    if (!day.isValid()) {
        const Form form = formOf(displayFormat());
        // The form in words, and the date the box goes back to as the example.
        const QString how = QStringLiteral("Type the date as ") + (form.plain ? form.words : displayFormat()) +
                            QStringLiteral(", for example ") + shown(m_before) + QStringLiteral(".");
        const QString text = typed.trimmed();
        if (text.isEmpty()) return QStringLiteral("No date was typed. ") + how;
        return QStringLiteral("\"") + text + QStringLiteral("\" is not a date. ") + how;
    }
    if (day < minimumDate())
        return shown(day) + QStringLiteral(" is too early: the earliest Date allowed is ") + shown(minimumDate()) +
               QStringLiteral(".");
    if (day > maximumDate())
        return shown(day) + QStringLiteral(" is too late: the latest Date allowed is ") + shown(maximumDate()) +
               QStringLiteral(".");
    return QString();
}

void DateBox::startTyping(bool afresh) {
    m_typing = true;
    m_before = date();
    // Qt's box follows every change of the text section by section; while the user types, it
    // hears nothing, and the text is read whole when it is taken.
    lineEdit()->blockSignals(true);
    if (afresh) lineEdit()->selectAll();
}

void DateBox::endTyping() {
    m_typing = false;
    lineEdit()->blockSignals(false);
}

void DateBox::follow() {
    const QDate day = ReadTyped(lineEdit()->text());
    if (!day.isValid() || day < minimumDate() || day > maximumDate() || day == date()) return;
    // The box shows its date in its own form: the text typed stays as typed.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    setDate(day);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

bool DateBox::TakeTyped(bool tell) {
    if (!m_typing) return true;
    const QString text = lineEdit()->text();
    const QDate day = ReadTyped(text);
    const QString wrong = problem(text, day);
    const QDate before = m_before;
    endTyping();
    lineEdit()->deselect();
    // The date is shown again in the box's own form, the same date too.
    setDate(wrong.isEmpty() ? day : before);
    if (!wrong.isEmpty() && tell) MsgBox(wrong, vbExclamation, QStringLiteral("Invalid Date"));
    return wrong.isEmpty();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (m_typing) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Enter goes on to the window's default button, an arrow steps the date: both with
            // the date typed, and neither when it is none.
            if (!TakeTyped()) {
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: break;
        default:
            lineEdit()->event(event);
            follow();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly()) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const QString text = event->text();
        const bool printable = !text.isEmpty() && text.at(0).isPrint() && !(mods & ~Qt::ShiftModifier);
        if (printable || event->matches(QKeySequence::Paste)) {
            startTyping(true);
        } else if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !(mods & ~Qt::ControlModifier)) {
            // Mending the date shown, a character at a time.
            startTyping(false);
        }
        if (m_typing) {
            lineEdit()->event(event);
            follow();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    // Back from another window or a pop-up in the middle of typing: the text stays as it was.
    if (m_typing) {
        lineEdit()->event(event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    if (m_typing) {
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            lineEdit()->event(event);
            QWidget::focusOutEvent(event);
            return;
        }
        // Left with no check (a Cancel button, the window closing): a date typed is taken,
        // anything else quietly gives way to the earlier date.
        TakeTyped(false);
    }
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    // The pop-up opens on the date typed.
    if (m_typing && !TakeTyped()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void DateBox::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste and Delete work on the text as a text box does.
    if (!m_typing && !isReadOnly()) startTyping(false);
    QDateEdit::contextMenuEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DateBox::stepBy(int steps) {
    if (m_typing && !TakeTyped()) return;
    QDateEdit::stepBy(steps);
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    // Anything may stand in the box while it is typed: it is read whole when taken.
    if (m_typing) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DateBox::fixup(QString& input) const {
    if (!m_typing) QDateEdit::fixup(input);
}
