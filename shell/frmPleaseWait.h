#pragma once
// The shared progress window of long operations: a heading, a status line, a progress bar and
// the product name. It has no behaviour of its own; the caller opens it, writes status texts
// into it, advances the bar while it is visible and closes it at the end.
#include <QWidget>

class QLabel;
class QProgressBar;

class frmPleaseWait : public QWidget {
    Q_OBJECT
public:
    explicit frmPleaseWait(QWidget* parent = nullptr);

    // Writes a status text and repaints the line at once (the caller runs no event loop).
    void SetStatus(const QString& text);

    QLabel* lblProcess = nullptr;      // "Please Wait, Loading ..."
    QLabel* lblLoadProcess = nullptr;  // the status line
    QProgressBar* pbProgress = nullptr;
    QLabel* lblProductName = nullptr;
};
