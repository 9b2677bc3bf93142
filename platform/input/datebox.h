#pragma once
// The suite's date box: a date picker with its calendar pop-up and arrow keys that also takes
// a date typed whole, in the form it shows, with or without leading zeros. Qt's own box takes
// keys section by section and keeps a section it cannot read, so "1/31/2027" typed over
// 12/16/2026 came out as another date without a word. Here the first key typed starts the
// text afresh, wherever the cursor was and whatever was selected; from then on the box is a
// plain text box until the text is taken: as the focus leaves (platform/input/validate), on Enter,
// before an arrow key, the wheel or the pop-up moves the date. A text that is no date in range
// is told and the earlier date stays. While the user types, the date follows each complete
// date typed, as Qt's box does, so a window that reads it meanwhile gets what is shown.
#include <QDateEdit>
#include <functional>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

    // The window's own check as the focus leaves the box (see platform/input/validate); it runs
    // once the typed date is taken, and sees that date.
    void SetCheck(std::function<bool()> check);
    // Takes the text being typed, if any: true when there is none or it is a date in range;
    // otherwise the user is told (when tell) and the box goes back to its earlier date.
    bool TakeTyped(bool tell = true);
    // Whether the user is typing a date not yet taken.
    bool Typing() const { return m_typing; }
    // The date a text stands for in the box's form ("1/31/2027" and "01/31/2027" for
    // "M/d/yyyy"); a null date when it stands for none.
    QDate ReadTyped(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab leaves the box, as in any text box: the date is typed whole, not walked by sections.
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void startTyping(bool afresh);
    void endTyping();
    void follow();
    // What is wrong with text as the date for this box; empty when nothing.
    QString problem(const QString& text, const QDate& day) const;

    bool m_typing = false;
    QDate m_before;  // the date when the typing began
    std::function<bool()> m_check;
};
