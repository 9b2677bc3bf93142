#pragma once
// "Comments": a small editor in which the user writes, pastes or loads a free-text comment.
#include "ui/ClsEditText.h"

#include <QDialog>
#include <QString>

class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QWidget;

class frmComment : public QDialog {
    Q_OBJECT
public:
    explicit frmComment(QWidget* parent = nullptr);

    // The text written (OK), "" after Cancel, and the previous use's answer when the window
    // is closed by its frame.
    static QString GetComments();

    // Puts a text file (UTF-8, else Windows-1252) into the box in place of its text. An
    // unreadable file gets the error report under "frmComment.LoadComment"; the box is left.
    bool LoadComment(const QString& path);
    // The same for any comment box, reporting under label.
    static bool LoadCommentInto(QPlainTextEdit* box, const QString& path, const QString& label);
    // The toolbar's Open: a text file chosen in the program folder, "" when cancelled.
    static QString AskCommentFile(QWidget* owner);
    // The edit toolbar the comment boxes share: Open, Cut, Copy, Paste, Undo, Redo, Spell, Help.
    static QToolBar* MakeEditToolbar(QWidget* parent);

    QPlainTextEdit* txtComments = nullptr;
    QToolBar* tbMain = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClear_Click();
    void tbMain_ButtonClick(const QString& key);
    // Enables Cut, Copy, Paste and Undo from what the box allows now.
    void UpdateEditButtons();

private:
    static QString& result();
    ClsEditText m_edit;
};
