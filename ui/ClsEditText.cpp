/*
 * Runs clipboard, undo and replace commands on one bound text widget, picking the matching Qt
 * class by cast at each call. The widget is held in a QPointer, so after it is destroyed the casts
 * yield null and the commands do nothing. Rich and plain text boxes are edited through their
 * document and cursor, a line edit through its own calls. ReplaceSelection and Delete share one
 * routine that decides what happens to the undo history.
 */
#include "ClsEditText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
QTextDocument* documentOf(QWidget* box) {
    if (auto* e = qobject_cast<QTextEdit*>(box)) return e->document();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->document();
    return nullptr;
}

QTextCursor cursorOf(QWidget* box) {
    if (auto* e = qobject_cast<QTextEdit*>(box)) return e->textCursor();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->textCursor();
    return QTextCursor();
}

// Counts positions between the two ends of the selection, so a cursor selecting from 3 to 8 gives
// 5. A widget of another type has a null cursor and gives 0.
int selectionLength(QWidget* box) {
    if (auto* l = qobject_cast<QLineEdit*>(box)) return int(l->selectedText().size());
    const QTextCursor c = cursorOf(box);
    return c.isNull() ? 0 : c.selectionEnd() - c.selectionStart();
}

// A widget of another type counts as locked, which keeps CanCut false for it.
bool isLocked(QWidget* box) {
    if (auto* e = qobject_cast<QTextEdit*>(box)) return e->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->isReadOnly();
    if (auto* l = qobject_cast<QLineEdit*>(box)) return l->isReadOnly();
    return true;
}
}  // namespace

void ClsEditText::TextBox(QWidget* box) { m_box = box; }

void ClsEditText::Cut() {
    if (auto* e = qobject_cast<QTextEdit*>(m_box)) e->cut();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_box)) p->cut();
    else if (auto* l = qobject_cast<QLineEdit*>(m_box)) l->cut();
}

void ClsEditText::Copy() {
    if (auto* e = qobject_cast<QTextEdit*>(m_box)) e->copy();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_box)) p->copy();
    else if (auto* l = qobject_cast<QLineEdit*>(m_box)) l->copy();
}

void ClsEditText::Paste() {
    if (auto* e = qobject_cast<QTextEdit*>(m_box)) e->paste();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_box)) p->paste();
    else if (auto* l = qobject_cast<QLineEdit*>(m_box)) l->paste();
}

void ClsEditText::Undo() {
    if (!CanUndo()) return;
    if (auto* e = qobject_cast<QTextEdit*>(m_box)) e->undo();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_box)) p->undo();
    else if (auto* l = qobject_cast<QLineEdit*>(m_box)) l->undo();
}

bool ClsEditText::CanCut() const { return m_box && selectionLength(m_box) > 0 && !isLocked(m_box); }

bool ClsEditText::CanCopy() const { return m_box && selectionLength(m_box) >= 1; }

// Answers from the clipboard alone; neither the bound box nor its read-only state is asked.
bool ClsEditText::CanPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return false;
    if (data->hasText()) return true;
    // Plain text in any character set, Unicode included, counts as text.
    for (const QString& format : data->formats())
        if (format.startsWith(QLatin1String("text/plain"))) return true;
    return false;
}

bool ClsEditText::CanUndo() const {
    if (auto* l = qobject_cast<QLineEdit*>(m_box)) return l->isUndoAvailable();
    QTextDocument* doc = documentOf(m_box);
    return doc && doc->isUndoAvailable();
}

void ClsEditText::replace(const QString& text, bool undoable) {
    if (!m_box || selectionLength(m_box) == 0) return;
    if (auto* l = qobject_cast<QLineEdit*>(m_box)) {
        // On a line edit, insert puts the text in place of the selection.
        l->insert(text);
        if (!undoable) {
            // The line edit keeps no history that could skip one step: drop it all.
            const QString now = l->text();
            // setText moves the cursor to the end, so its place is read first and put back
            // afterwards.
            const int pos = l->cursorPosition();
            l->setText(now);
            l->setCursorPosition(pos);
        }
        return;
    }
    QTextDocument* doc = documentOf(m_box);
    QTextCursor cursor = cursorOf(m_box);
    if (!doc || cursor.isNull()) return;
    if (undoable) {
        cursor.insertText(text);
        return;
    }
    // Not undoable: the edit control forgets what it could undo.
    doc->setUndoRedoEnabled(false);
    // Switching undo off has cleared the document's history, and this edit goes unrecorded. The
    // cursor is a copy but works on the same document, so the box shows the change. Switching undo
    // on again starts an empty history.
    cursor.insertText(text);
    doc->setUndoRedoEnabled(true);
}

void ClsEditText::ReplaceSelection(const QString& text, bool undoable) { replace(text, undoable); }

// Inserting an empty text over the selection removes it. Because the undo flag is false, earlier
// undo steps go as well.
void ClsEditText::Delete() { replace(QString(), false); }
