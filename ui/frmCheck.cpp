/*
 * Runs a spelling and capital-letter check over a text box and shows the problems one at a time in
 * a dialog. SpellCheck notes the caret and calls FindNext, which has FindNextProblem scan word by
 * word; a problem is left selected in the box, and the buttons act on it before they call FindNext
 * again. The box's own selection is thus the state carried between steps, together with
 * StartPosition and StopPosition, which split the text into two passes. Words are looked up in
 * modMain::WordTree by their SoundexCode, and CloseDialog saves added words and the window's
 * place.
 */
#include "frmCheck.h"

#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"
#include "core/SoundexCode.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMain.h"
#include "core/modSettings.h"
#include "platform/windows/inputhold.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using modWindowEffects::TwipsPerPixel;

// The caret, selection and text of whichever kind of box a note window hands in.
class TextBoxAccess {
public:
    // At most one of the three pointers is set, because the casts fail for the other types. A null
    // or unsupported widget leaves them all null, and valid() is then false.
    explicit TextBoxAccess(QWidget* box)
        : m_plain(qobject_cast<QPlainTextEdit*>(box)),
          m_rich(qobject_cast<QTextEdit*>(box)),
          m_line(qobject_cast<QLineEdit*>(box)) {}

    bool valid() const { return m_plain || m_rich || m_line; }

    // Offsets in this string serve as cursor positions in the box, so the scan can hand an index
    // found here straight to setSelection.
    QString text() const {
        if (m_plain) return m_plain->toPlainText();
        if (m_rich) return m_rich->toPlainText();
        if (m_line) return m_line->text();
        return QString();
    }
    // A QLineEdit reports -1 as its selection start when nothing is selected, so the cursor
    // position stands in then. With no box the null cursor gives 0.
    int selStart() const {
        if (m_line) return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
        const QTextCursor c = cursor();
        return c.isNull() ? 0 : c.selectionStart();
    }
    int selLength() const {
        if (m_line) return m_line->hasSelectedText() ? int(m_line->selectedText().size()) : 0;
        const QTextCursor c = cursor();
        return c.isNull() ? 0 : c.selectionEnd() - c.selectionStart();
    }
    QString selText() const {
        if (m_line) return m_line->selectedText();
        // The document's own paragraph separators read back as the line breaks of text().
        return cursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    }
    // Both values are clamped to the text, since the scan passes an end one past it for a last
    // word with no divider: in a text of 7 characters, start 4 and length 4 become 4 and 3.
    void setSelection(int start, int length) {
        const int size = int(text().size());
        start = qBound(0, start, size);
        length = qBound(0, length, size - start);
        if (m_line) {
            if (length > 0)
                m_line->setSelection(start, length);
            else {
                // A zero length means a bare caret, so an old selection has to go before the caret
                // is placed.
                m_line->deselect();
                m_line->setCursorPosition(start);
            }
            return;
        }
        QTextCursor c = cursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        setCursor(c);
    }
    // With nothing selected this inserts at the caret. The caret ends up behind the new text, and
    // cmdChange_Click counts back from there.
    void replaceSelection(const QString& replacement) {
        if (m_line) {
            m_line->insert(replacement);
            return;
        }
        QTextCursor c = cursor();
        c.insertText(replacement);
        setCursor(c);
    }

private:
    QTextCursor cursor() const {
        if (m_plain) return m_plain->textCursor();
        if (m_rich) return m_rich->textCursor();
        return QTextCursor();
    }
    // textCursor() hands out a copy, so a moved cursor has no effect on the box until it is set
    // here. Scrolling to it keeps the flagged word in view.
    void setCursor(const QTextCursor& c) {
        if (m_plain) {
            m_plain->setTextCursor(c);
            m_plain->ensureCursorVisible();
        } else if (m_rich) {
            m_rich->setTextCursor(c);
            m_rich->ensureCursorVisible();
        }
    }

    QPlainTextEdit* m_plain;
    QTextEdit* m_rich;
    QLineEdit* m_line;
};

// Word characters: letters of any alphabet (with their combining accents, so a decomposed
// "é" stays in its word), 0-9 and "-".
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return c.isLetter() || c.isMark() || (u >= '0' && u <= '9') || u == '-';
}

// "Letter" of the apostrophe and abbreviation rules: any letter, and everything from "A" to
// "z" in code order (the six signs between the two cases included, as the rules always had).
bool isLetterRange(QChar c) { return (c.unicode() >= 'A' && c.unicode() <= 'z') || c.isLetter(); }

}  // namespace

frmCheck::frmCheck(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(false);
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setFont(tahoma);

    // The helper copies the dialog's font as it is at that moment, so Tahoma has to be set before
    // the controls are made.
    auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setFont(font());
        return widget;
    };
    lblNotInDictionary = named(new QLabel(QStringLiteral("&Not In Dictionary"), this), "lblNotInDictionary");
    txtWord = named(new QLineEdit(this), "txtWord");
    lblNotInDictionary->setBuddy(txtWord);
    lblChangeTo = named(new QLabel(QStringLiteral("Change &To"), this), "lblChangeTo");
    txtChangeTo = named(new QLineEdit(this), "txtChangeTo");
    lblChangeTo->setBuddy(txtChangeTo);
    lblSuggestions = named(new QLabel(QStringLiteral(" Suggested words"), this), "lblSuggestions");
    lstSuggestions = named(new QListWidget(this), "lstSuggestions");
    lblSuggestions->setBuddy(lstSuggestions);
    cmdIgnore = named(new QPushButton(QStringLiteral("&Ignore"), this), "cmdIgnore");
    cmdIgnoreAll = named(new QPushButton(QStringLiteral("Ignore A&ll"), this), "cmdIgnoreAll");
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), this), "cmdAdd");
    cmdChange = named(new QPushButton(QStringLiteral("Chan&ge"), this), "cmdChange");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    chkKeepSpellCheckOnTop = named(new QCheckBox(QStringLiteral("Keep on top"), this), "chkKeepSpellCheckOnTop");
    for (QPushButton* b : {cmdIgnore, cmdIgnoreAll, cmdAdd, cmdChange, cmdClose}) {
        // Buttons in a dialog are auto-default in Qt, and the one with the focus would take over
        // the Enter key. With that off, Enter stays with Ignore.
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
    }
    cmdIgnore->setDefault(true);

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(3);
    boxes->addWidget(lblNotInDictionary);
    boxes->addWidget(txtWord);
    boxes->addSpacing(6);
    boxes->addWidget(lblChangeTo);
    boxes->addWidget(txtChangeTo);
    boxes->addSpacing(6);
    boxes->addWidget(lblSuggestions);
    boxes->addWidget(lstSuggestions, 1);
    boxes->addWidget(chkKeepSpellCheckOnTop);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    // Leaves out the height of the first label, so that the Ignore button sits about level with
    // txtWord.
    buttons->addSpacing(lblNotInDictionary->sizeHint().height() + 3);
    buttons->addWidget(cmdIgnore);
    buttons->addWidget(cmdIgnoreAll);
    buttons->addWidget(cmdAdd);
    buttons->addSpacing(10);
    buttons->addWidget(cmdChange);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(12);
    outer->addLayout(boxes, 1);
    outer->addLayout(buttons);
    resize(380, 290);

    connect(cmdIgnore, &QPushButton::clicked, this, &frmCheck::cmdIgnore_Click);
    connect(cmdIgnoreAll, &QPushButton::clicked, this, &frmCheck::cmdIgnoreAll_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCheck::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmCheck::cmdChange_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCheck::cmdClose_Click);
    // Selecting a suggestion copies it to txtChangeTo, and a change of that text selects a
    // suggestion in turn. ListUpdating keeps the two handlers from chasing each other.
    connect(lstSuggestions, &QListWidget::currentRowChanged, this, [this] { lstSuggestions_Click(); });
    connect(txtChangeTo, &QLineEdit::textChanged, this, [this] { txtChangeTo_Change(); });
    txtWord->installEventFilter(this);
}

frmCheck::~frmCheck() = default;

// The QPointer reads as null once the dialog has been deleted, so a later call builds a new one
// instead of returning a dead reference.
frmCheck& frmCheck::Shared() {
    static QPointer<frmCheck> shared;
    if (!shared) {
        shared = new frmCheck;
        // Owned by nobody (the dialog has no owner window); gone with the application.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, shared.data(), &QObject::deleteLater);
    }
    return *shared;
}

// ---------------------------------------------------------------- starting and scanning

void frmCheck::SpellCheck(QWidget* textBox) {
    if (!modMain::WordTree) {
        try {
            modMain::LoadWordList(modGlobals::Registry().DictionaryPath());
        } catch (const std::exception&) {
            // The check runs on what the load left: an empty tree when the file is missing.
        }
        if (!modMain::WordTree) modMain::WordTree = std::make_unique<clsWordTree>();
    }
    CheckedTextBox = textBox;
    TextBoxAccess box(textBox);
    // One less than the caret, so the second pass takes in words that start before it. With the
    // caret at 12, a word starting at 12 belongs to the first pass and one starting at 10 to the
    // second, which stops at 11. A caret at 0 gives -1, which means a single pass.
    StartPosition = box.selStart() - 1;
    // -1 makes FindNextProblem put the text's length here when it first scans.
    StopPosition = -1;
    // CloseDialog clears m_loaded, so the stored place and the on-top setting are applied once per
    // opening. A check started while the dialog is up leaves it where the user moved it.
    if (!m_loaded) {
        m_loaded = true;
        RestoreWindowPosition();
        SetPosition();
    }
    FindNext();
}

// The scan resumes at the end of the box's selection, so a flagged word still selected is passed
// by. A box that has been deleted yields no problem in either pass, and the check then ends in
// FinishCheck.
void frmCheck::FindNext() {
    TextBoxAccess box(CheckedTextBox);
    int from = box.selStart() + box.selLength();
    if (FindNextProblem(from, StopPosition)) {
        txtWord->setText(box.selText());
        return;
    }
    // -1 means that the check began at the start of the text or that the second pass is already
    // under way, so nothing is left to scan.
    if (StartPosition == -1) {
        FinishCheck();
        return;
    }
    // Second pass: from the start of the text up to where the caret was.
    box.setSelection(0, 0);
    // Moving the value to StopPosition and then clearing it marks the second pass. Later button
    // presses go on with this stop and do not begin a third pass.
    StopPosition = StartPosition;
    StartPosition = -1;
    int position = 0;
    if (FindNextProblem(position, StopPosition)) {
        txtWord->setText(box.selText());
        return;
    }
    FinishCheck();
}

// Returns true with the first problem selected in the box and the dialog shown, or false when none
// is found up to stop. Both arguments change: position moves on with the scan, and a stop of -1
// becomes the text's length. The text is read once, so the offsets refer to that copy.
bool frmCheck::FindNextProblem(int& position, int& stop) {
    TextBoxAccess box(CheckedTextBox);
    if (!box.valid()) return false;
    m_scanning = true;
    struct Done {
        // Clears m_scanning however the scan is left, an exception included. If it stayed set, the
        // buttons would go on ignoring clicks.
        bool& flag;
        ~Done() { flag = false; }
    } done{m_scanning};
    try {
        const QString text = box.text();
        if (stop == -1) stop = int(text.size());
        if (position != 0) {
            // Skip to the end of the word at the caret. When the caret follows the last full
            // stop of an abbreviation (e.g.), that stop belongs to the word and must not count
            // as the end of a sentence.
            int from = position;
            // With "e.g. x" and the caret at 4, from becomes 5 and the search begins at the blank.
            if (from >= 4 && from <= text.size() && text.at(from - 1) == QLatin1Char('.') &&
                isLetterRange(text.at(from - 2)) && text.at(from - 3) == QLatin1Char('.') &&
                isLetterRange(text.at(from - 4)))
                ++from;
            // The search begins at the character before the caret, so a caret at a word's start
            // finds the divider in front of it and that word is checked. In "one two", caret 4
            // gives e = 3 and position 4, the start of "two". Caret 5 lies inside "two" and gives
            // e = 8 and position 9, which ends the scan.
            const int e = getNextWordDivider(text, from);
            box.setSelection(e, 0);
            position = e + 1;
        } else {
            // A one-character first word is passed over.
            const int e = getNextWordDivider(text, 0);
            // In "a cake" e is 1, so the loop starts on the blank, finds an empty word there and
            // goes on to "cake".
            if (e == 1) position = 1;
        }
        for (;;) {
            // A word is judged when it starts at or before stop, even if it ends behind it.
            if (position > stop) return false;
            const int e = getNextWordDivider(text, position + 1);
            // Events ran during the scan: the box may be gone.
            if (!CheckedTextBox) return false;
            // With no divider left, e is the text's length plus one and length runs past the end;
            // mid() cuts the word to what is there.
            const int length = e - position;
            // Reached when stop was set for a longer text that has since been shortened. With 5
            // characters left and stop at 10, the last word moves position to 7, e is 6 and length
            // is -1.
            if (length == -1) return false;
            const QString word = text.mid(position, length);
            // Two dividers in a row, such as a full stop and a blank, give an empty word. A word
            // with a non-zero vb::Val counts as a number and is passed over too.
            const bool passOver = word.isEmpty() || vb::Val(word) != 0.0;
            if (!passOver) {
                if (!IsCorrectWord(word)) {
                    // The selection is how FindNext and cmdChange_Click find the word again after
                    // a button press.
                    box.setSelection(position, length);
                    ListAlternates(word);
                    cmdAdd->setVisible(true);
                    cmdIgnoreAll->setVisible(true);
                    show();
                    return true;
                }
                // The dictionary knows the word at this point, so just its capital is in question.
                // Digits and "-" equal their own upper case and do not trip the rule.
                if ((position == 0 || CapitalNext) && word.at(0) != word.at(0).toUpper()) {
                    box.setSelection(position, length);
                    txtWord->setText(word);
                    lstSuggestions->clear();
                    lstSuggestions->setEnabled(true);
                    lstSuggestions->addItem(ProperCase(word));
                    // Selecting the row also fills txtChangeTo through lstSuggestions_Click, so
                    // Change can put in the capitalised word at once.
                    lstSuggestions->setCurrentRow(0);
                    // The word is already in the dictionary, so adding it or ignoring it by way of
                    // the tree would change nothing.
                    cmdAdd->setVisible(false);
                    cmdIgnoreAll->setVisible(false);
                    show();
                    return true;
                }
            }
            position += length + 1;
        }
    } catch (const std::exception& e) {
        // An error counts as "no problem found", so FindNext goes on to the second pass or
        // finishes the check.
        ErrorReport::ShowErr(errorNumber(e), errorDescription(e));
        return false;
    }
}

// i counts characters from 1, so the i - 1 returned is the divider's index in the QString: in "one
// two" a start of 1 stops at i = 4 and returns 3. Reaching the end of the text leaves the sentence
// flags as they are.
int frmCheck::getNextWordDivider(const QString& text, int start) {
    if (start == 0) start = 1;
    const int length = int(text.size());
    for (int i = start; i <= length; ++i) {
        const QChar c = text.at(i - 1);
        if (isWordChar(c)) {
            PumpEvents();
            continue;
        }
        if (i >= 2) {
            const QChar before = text.at(i - 2);
            // don't: a letter, an apostrophe and a letter
            if (c == QLatin1Char('\'') && i + 1 <= length && isLetterRange(before) && isLetterRange(text.at(i)))
                continue;
            // e.g.: a letter, a full stop, a letter and a full stop stay in the word
            if (c == QLatin1Char('.') && i + 2 <= length && isLetterRange(before) && isLetterRange(text.at(i)) &&
                text.at(i + 1) == QLatin1Char('.')) {
                // Jumps to the second full stop, and the loop's own step moves past it: in "e.g.
                // x" i goes from 2 to 4 and then to the blank at 5.
                i += 2;
                continue;
            }
        }
        // A divider at position i.
        if (LastDividerPosition >= 2) {
            // LastDividerPosition still names the divider before this one. If that was the blank
            // after a full stop, the word ending here is the one that needs a capital, and
            // CapitalNext has to last until it is judged.
            const bool periodSpace = LastDividerPosition <= length &&
                                     text.at(LastDividerPosition - 2) == QLatin1Char('.') &&
                                     text.at(LastDividerPosition - 1) == QLatin1Char(' ');
            // In "Hi. yes no." the flag is raised at the blank at 4, outlives the one at 8 that
            // ends "yes", and is dropped at the full stop at 11.
            if (!periodSpace) CapitalNext = false;
        }
        // A full stop takes effect one divider later. Raising CapitalNext at the stop itself would
        // apply the rule to the word in front of it.
        if (PeriodPending) {
            CapitalNext = true;
            PeriodPending = false;
        }
        if (c == QLatin1Char('.')) PeriodPending = true;
        LastDividerPosition = i;
        return i - 1;
    }
    return length + 1;
}

void frmCheck::PumpEvents() {
    // Long texts must not freeze the program; the buttons are ignored meanwhile.
    if (!m_sincePump.isValid()) m_sincePump.start();
    if (m_sincePump.elapsed() < 40) return;
    RunEventsHoldingInput();
    // Restarted after the events have run, so their time does not eat into the next 40 ms of
    // scanning.
    m_sincePump.restart();
}

// Entries are compared within the node of the word's code. One that begins in lower case matches
// whatever the case, others must match exactly: "cake" accepts "Cake" and "CAKE", while "Paris"
// does not accept "paris".
bool frmCheck::IsCorrectWord(const QString& word) {
    try {
        const QString trimmed = vb::Trim(word);
        if (trimmed.isEmpty()) return false;
        if (vb::IsNumeric(trimmed)) return true;
        if (!modMain::WordTree) return false;
        const QStringList* node = modMain::WordTree->GetCodeNode(SoundexCode(trimmed));
        if (!node) return false;
        for (const QString& entry : *node) {
            const bool lowerFirst = !entry.isEmpty() && entry.at(0) != entry.at(0).toUpper();
            if (lowerFirst ? entry.compare(trimmed, Qt::CaseInsensitive) == 0 : entry == trimmed) return true;
        }
        return false;
    } catch (const std::exception& e) {
        ErrorReport::ShowErr(errorNumber(e), errorDescription(e));
        return false;
    }
}

// Lists the entries that share the word's code and selects the one with the longest common
// beginning, which reaches txtChangeTo through lstSuggestions_Click. False means a blank word or
// an error; a missing dictionary or node still returns true.
bool frmCheck::ListAlternates(const QString& word) {
    try {
        txtWord->setText(word);
        const QString wanted = vb::Trim(word).toLower();
        if (wanted.isEmpty()) return false;
        lstSuggestions->clear();
        if (modMain::DictionaryMissing) {
            lstSuggestions->addItem(QStringLiteral("Dictionary not found"));
            // The row is a message and not a word, and a disabled list keeps the user from picking
            // it.
            lstSuggestions->setEnabled(false);
            return true;
        }
        const QStringList* node = modMain::WordTree ? modMain::WordTree->GetCodeNode(SoundexCode(wanted)) : nullptr;
        if (!node) {
            lstSuggestions->addItem(QStringLiteral("No Suggestions"));
            lstSuggestions->setEnabled(false);
            txtChangeTo->setText(txtWord->text());
            return true;
        }
        lstSuggestions->setEnabled(true);
        int best = -1;
        int bestLength = 0;
        for (const QString& entry : *node) {
            // A match apart from case means that the letters are right and the capitals wrong, as
            // in "paris" for "Paris", so this entry replaces the whole list.
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
                lstSuggestions->clear();
                lstSuggestions->addItem(entry);
                best = 0;
                break;
            }
            lstSuggestions->addItem(entry);
            const int shorter = int(qMin(entry.size(), wanted.size()));
            int common = 0;
            while (common < shorter && entry.at(common) == wanted.at(common)) ++common;
            // The strict comparison keeps the earlier entry on a tie. For "recieve", "receive"
            // shares 3 letters and "recipe" 4, so "recipe" would be selected if both were listed.
            // With nothing in common best stays -1 and no row is selected.
            if (common > bestLength) {
                bestLength = common;
                best = lstSuggestions->count() - 1;
            }
        }
        if (best >= 0) lstSuggestions->setCurrentRow(best);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowErr(errorNumber(e), errorDescription(e));
        return false;
    }
}

// The rest of a part is lowered, so "mcDonald" gives "Mcdonald". A hyphen starts no new part:
// "half-baked" gives "Half-baked".
QString frmCheck::ProperCase(const QString& word) {
    // As the old runtime's proper case: a letter after a blank, tab or line break starts a part.
    QString out = word;
    bool startOfPart = true;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f' || u == 0) {
            startOfPart = true;
            continue;
        }
        c = startOfPart ? c.toUpper() : c.toLower();
        startOfPart = false;
    }
    return out;
}

// ---------------------------------------------------------------- buttons and boxes

void frmCheck::cmdIgnore_Click() {
    // Events run during a scan, and a second scan started from inside it would change the
    // selection and the shared flags under the first.
    if (m_scanning) return;
    FindNext();
}

void frmCheck::cmdIgnoreAll_Click() {
    if (m_scanning) return;
    if (!modMain::WordTree) modMain::WordTree = std::make_unique<clsWordTree>();
    const QString word = txtWord->text();
    // The word goes into the tree in memory but not into AddedWords, and DictionaryChanged stays
    // as it was, so ignoring a word causes no save.
    modMain::WordTree->Add(SoundexCode(word), word);
    FindNext();
}

void frmCheck::cmdAdd_Click() {
    if (m_scanning) return;
    // The scan goes on even if the word turns out to be an entry already.
    AddItem(txtWord->text());
    FindNext();
}

void frmCheck::cmdChange_Click() {
    if (m_scanning) return;
    bool cancel = false;
    // A listener called directly has set cancel by the time the emit returns. The box is fetched
    // afterwards, since a listener could have closed the window holding it.
    Q_EMIT BeforeChange(cancel);
    if (cancel) return;
    TextBoxAccess box(CheckedTextBox);
    if (!box.valid()) return;
    const QString replacement = txtChangeTo->text();
    box.replaceSelection(replacement);
    // Back to the start of the replacement, so it is judged again.
    box.setSelection(box.selStart() - int(replacement.size()), 0);
    FindNext();
}

void frmCheck::cmdClose_Click() {
    if (m_scanning) return;
    CloseDialog();
}

void frmCheck::lstSuggestions_Click() {
    // A row selected by txtChangeTo_Change must not be copied back, or typing "ca" would at once
    // be overwritten by "cake".
    if (ListUpdating) return;
    if (QListWidgetItem* item = lstSuggestions->currentItem()) txtChangeTo->setText(item->text());
}

// Selects the first suggestion that begins with the typed text, ignoring case. With no match, row
// -1 clears the selection.
void frmCheck::txtChangeTo_Change() {
    ListUpdating = true;
    const QString typed = txtChangeTo->text();
    int found = -1;
    for (int i = 0; i < lstSuggestions->count(); ++i) {
        if (lstSuggestions->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    }
    lstSuggestions->setCurrentRow(found);
    ListUpdating = false;
}

// A double-click on the word in txtWord copies it to txtChangeTo for editing. The event is still
// passed on, so the line edit reacts as usual.
bool frmCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtWord && event->type() == QEvent::MouseButtonDblClick) txtChangeTo->setText(txtWord->text());
    return QDialog::eventFilter(watched, event);
}

void frmCheck::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog the same way the Close button does.
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base class keeps QDialog from rejecting the dialog itself, which
        // would skip the steps of CloseDialog. During a scan Escape does nothing, like the button.
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- ending a check

bool frmCheck::AddItem(const QString& word) {
    const QString code = SoundexCode(word);
    if (!modMain::WordTree) modMain::WordTree = std::make_unique<clsWordTree>();
    // The comparison is exact, so "Cake" can be added beside "cake".
    if (const QStringList* node = modMain::WordTree->GetCodeNode(code); node && node->contains(word)) {
        MsgBox(QStringLiteral("That item already exists"), vbOKOnly);
        return false;
    }
    modMain::WordTree->Add(code, word);
    modMain::AddedWords.append(word);
    DictionaryChanged = true;
    return true;
}

// Listeners hear of the end before the message box waits for the user. CloseDialog comes last and
// does the saving.
void frmCheck::FinishCheck() {
    hide();
    Q_EMIT CompleteSpellCheck();
    MsgBox(QStringLiteral("Spell check complete"), vbInformation, windowTitle());
    CloseDialog();
}

void frmCheck::CloseDialog() {
    // The signal and the message box below can lead back here, for instance through closeEvent;
    // the flag lets the first call finish alone.
    if (m_closing) return;
    m_closing = true;
    TextBoxAccess box(CheckedTextBox);
    // Drops the selection of the last flagged word and leaves the caret at its start.
    if (box.valid()) box.setSelection(box.selStart(), 0);
    // Without m_loaded the stored place has not been applied to the window, and saving would
    // overwrite it with an unrelated one.
    if (m_loaded) SaveWindowPosition();
    hide();
    Q_EMIT BeforeSave();
    if (DictionaryChanged) {
        const QString problem = modMain::SaveAddedWords(modGlobals::Registry().DictionaryPath());
        // Words still queued are tried again at the next close.
        DictionaryChanged = !modMain::AddedWords.isEmpty();
        if (!problem.isEmpty()) MsgBox(problem, vbExclamation, windowTitle());
    }
    m_loaded = false;
    m_closing = false;
}

// Closing by the window frame takes the same steps as the Close button.
void frmCheck::closeEvent(QCloseEvent* event) {
    CloseDialog();
    event->accept();
}

void frmCheck::RestoreWindowPosition() {
    // Twips in section "WindowSettings"; 1000 when absent, a value that is no number ignored.
    QPoint place = pos();
    // Top and left have a try block each, so a bad value for one does not lose the other.
    try {
        place.setY(modSettings::WindowSetting(QStringLiteral("SpellTop"), 1000) / TwipsPerPixel);
    } catch (...) {
        // A stored place that is no number leaves the dialog where it is.
    }
    try {
        place.setX(modSettings::WindowSetting(QStringLiteral("SpellLeft"), 1000) / TwipsPerPixel);
    } catch (...) {
        // As above, for the left edge.
    }
    move(place);
}

void frmCheck::SaveWindowPosition() {
    try {
        modSettings::SetWindowSetting(QStringLiteral("SpellLeft"), x() * TwipsPerPixel);
        modSettings::SetWindowSetting(QStringLiteral("SpellTop"), y() * TwipsPerPixel);
    } catch (...) {
        // An unwritable settings file only loses the dialog's place, not the closing.
    }
}

void frmCheck::SetPosition() {
    const bool onTop = modMain::SpellOnTop;
    // A flag that already matches is left alone, since setting it would hide a visible window for
    // nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) show();  // changing the flags hides the window
}
