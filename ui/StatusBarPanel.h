#pragma once
// A panel of a status bar that never widens its window: its text shows on one line, shortened
// with "…" where the panel's place is too narrow for it, the whole text then its tool tip. The
// panel asks for no width of its own as a minimum, so a long text (a folder's name, a long
// cookbook name) leaves the window the size it is; text() stays the whole text.
#include <QLabel>

class StatusBarPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusBarPanel(QWidget* parent = nullptr);

    // The text as the panel shows it in its width now.
    QString shownText() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // A panel that gives way (the open cookbook's name, which an older file may hold long) to the
    // message panel beside it: it asks for the room the message's whole text and the other
    // panels leave it, and never less than this share of its status bar's width, so a long
    // message still keeps the rest and the counts theirs; its text then shows shortened. An
    // empty or short message leaves it all that room. 0, as made: the text's whole width.
    void setMostShare(double share, const QLabel* message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTip();
    // Measures, once the status bar has placed its panels, the width this panel may ask for
    // beside the message's whole text and the other panels.
    void measureRoom();

    double m_mostShare = 0;
    const QLabel* m_message = nullptr;
    int m_room = 0;
};
