#pragma once
// The commands of an editing toolbar for one text box: cut, copy, paste, undo, and the tests
// that say whether each can run now. The box's own clipboard and undo handling does the work.
#include <QPointer>

class QWidget;

class ClsEditText {
public:
    // Binds the text box (QTextEdit, QPlainTextEdit or QLineEdit) before any other member.
    void TextBox(QWidget* box);

    void Cut();
    void Copy();
    void Paste();
    void Undo();
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanUndo() const;
    // Replaces the selection (only when there is one); undoable False leaves nothing to undo.
    void ReplaceSelection(const QString& text, bool undoable);
    // Removes the selection; the removal cannot be undone.
    void Delete();

private:
    void replace(const QString& text, bool undoable);
    QPointer<QWidget> m_box;
};
