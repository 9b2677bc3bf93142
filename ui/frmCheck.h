#pragma once
// The spell-check dialog: walks through one text box word by word from its caret and stops
// at every word the dictionary does not know and at every word that should begin with a
// capital (the first word of the text, a word after a full stop and one space). A check that
// starts after position 0 runs in two passes: caret to end, then start to caret.
//
// The dialog is not modal: while a problem shows, the user may keep editing the box, and the
// next button press starts from the box's caret and selection as they are then.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmCheck(QWidget* parent = nullptr);
    ~frmCheck() override;

    // The one instance the program's note windows use.
    static frmCheck& Shared();

    // Starts a check of the box (QPlainTextEdit, QTextEdit or QLineEdit) from its caret.
    void SpellCheck(QWidget* textBox);
    // Adds a word to the dictionary of this run; queued for the file when the dialog closes.
    // False (after "That item already exists") when the word is already an entry.
    bool AddItem(const QString& word);
    // Position (1-based text, 0 before the first character) just before the first divider at
    // or after character start; the text length plus one when there is none. Keeps the
    // sentence-start bookkeeping behind the capital rule.
    int getNextWordDivider(const QString& text, int start);
    bool IsCorrectWord(const QString& word);
    bool ListAlternates(const QString& word);
    // Above all other windows while modMain::SpellOnTop is set.
    void SetPosition();

    // A word was added with Add since the added words were last written.
    bool DictionaryChanged = false;

    // ---- controls
    QLabel* lblNotInDictionary = nullptr;
    QLineEdit* txtWord = nullptr;
    QLabel* lblChangeTo = nullptr;
    QLineEdit* txtChangeTo = nullptr;
    QLabel* lblSuggestions = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkKeepSpellCheckOnTop = nullptr;

    // The scan's bookkeeping, readable for callers that need to know where a check stands.
    bool capitalNext() const { return CapitalNext; }
    int startPosition() const { return StartPosition; }
    int stopPosition() const { return StopPosition; }

Q_SIGNALS:
    // Raised by Change before the text is replaced; setting cancel stops the replacement.
    void BeforeChange(bool& cancel);
    // Declared for clients of the dialog; the Add button does not raise it.
    void BeforeAdd(bool& cancel);
    // Raised while the dialog closes, before the added words are written.
    void BeforeSave();
    // A check has run to its end.
    void CompleteSpellCheck();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdClose_Click();
    void lstSuggestions_Click();
    void txtChangeTo_Change();

    void FindNext();
    bool FindNextProblem(int& position, int& stop);
    void FinishCheck();
    void CloseDialog();
    void RestoreWindowPosition();
    void SaveWindowPosition();
    void PumpEvents();
    static QString ProperCase(const QString& word);

    QPointer<QWidget> CheckedTextBox;
    int StartPosition = -1;
    int StopPosition = -1;
    bool CapitalNext = false;
    bool ListUpdating = false;
    bool PeriodPending = false;
    int LastDividerPosition = 0;

    bool m_loaded = false;    // window loaded for a check (position restored)
    bool m_scanning = false;  // a scan is letting pending events run
    bool m_closing = false;
    QElapsedTimer m_sincePump;
};
