#include "selectall.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QVariant>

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

// The program's text goes as a whole at the first typing: a typed character (not a key that
// moves, deletes or leaves) or a paste, by the keyboard, the context menu, the middle button
// (the X11 selection) or a drop.
class ReplaceFilter : public QObject {
public:
    ReplaceFilter(QLineEdit* edit, const QString& prompt, bool anyText)
        : QObject(edit), m_edit(edit), m_prompt(prompt), m_anyText(anyText) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only typing and pasting count; other events also come while the box is being destroyed.
        const QEvent::Type type = event->type();
        const bool pointer = type == QEvent::MouseButtonRelease || type == QEvent::Drop || type == QEvent::ContextMenu;
        if (type != QEvent::KeyPress && type != QEvent::InputMethod && !pointer) return false;
        // The pointer pastes into the edit field itself; a combo box's arrow takes none.
        if (pointer && watched != m_edit) return false;
        // isModified: the user has typed since the program last set the text.
        if (m_edit->isModified() || m_edit->isReadOnly() || m_edit->text().isEmpty()) return false;
        if (!m_anyText && m_edit->text() != m_prompt) return false;
        if (type == QEvent::ContextMenu) {
            // The menu's Paste (and Cut, Copy) then take the whole text.
            m_edit->selectAll();
            return false;
        }
        // The middle button and a drop insert where the pointer is, whatever is selected: the
        // text pasted is put in the text's place here instead.
        if (type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
            if (!m_edit->rect().contains(mouse->position().toPoint())) return false;
            return replaceWith(clipboard->text(QClipboard::Selection));
        }
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasText() || !replaceWith(drop->mimeData()->text())) return false;
            drop->acceptProposedAction();
            return true;
        }
        bool typing = false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            typing = key->matches(QKeySequence::Paste) || (!command && !text.isEmpty() && text.at(0).isPrint());
        } else if (event->type() == QEvent::InputMethod) {
            typing = !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
        }
        if (typing) m_edit->selectAll();
        return false;
    }

private:
    // The text as the user's own edit (undo, textEdited and the modified flag as a paste's);
    // nothing to paste leaves the event to the box.
    bool replaceWith(const QString& text) {
        if (text.isEmpty()) return false;
        m_edit->selectAll();
        m_edit->insert(text);
        return true;
    }

    QLineEdit* m_edit;
    QString m_prompt;
    bool m_anyText;
};

void installReplace(QWidget* box, QLineEdit* edit, ReplaceFilter* replace) {
    // A combo box keeps the focus itself and hands its keys to its edit field directly, past
    // the field's filters: the combo box is watched too.
    auto* select = new SelectAllFilter(edit);
    for (QWidget* watched : {static_cast<QWidget*>(edit), box}) {
        watched->installEventFilter(select);
        watched->installEventFilter(replace);
        if (watched == box) break;
    }
}

QLineEdit* editOf(const QWidget* box) {
    if (auto* combo = qobject_cast<const QComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(const_cast<QWidget*>(box));
}

// The prompts a box was given, kept with its edit field.
const char* const PromptsProperty = "selectAllPrompts";
}  // namespace

namespace SelectAll {

void OnFocus(QWidget* box) {
    QLineEdit* edit = editOf(box);
    if (!edit) return;
    auto* select = new SelectAllFilter(edit);
    edit->installEventFilter(select);
    // A combo box takes the focus itself and hands it to its edit field past the field's filters.
    if (box != edit) box->installEventFilter(select);
}

void ReplaceOnTyping(QWidget* box, const QString& prompt) {
    QLineEdit* edit = editOf(box);
    if (!edit) return;
    const QString shown = prompt.isNull() ? edit->text() : prompt;
    QStringList prompts = edit->property(PromptsProperty).toStringList();
    prompts << shown;
    edit->setProperty(PromptsProperty, prompts);
    installReplace(box, edit, new ReplaceFilter(edit, shown, false));
}

bool ShowsPrompt(const QWidget* box) {
    const QLineEdit* edit = editOf(box);
    return edit && edit->property(PromptsProperty).toStringList().contains(edit->text());
}

void ReplaceProposed(QWidget* box) {
    QLineEdit* edit = editOf(box);
    if (!edit) return;
    installReplace(box, edit, new ReplaceFilter(edit, QString(), true));
}

}  // namespace SelectAll
