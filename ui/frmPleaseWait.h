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
    ~frmPleaseWait() override;

    // ---- the shared window of the program (one at a time)
    // The loaded shared window, or nullptr.
    static frmPleaseWait* Instance();
    // Loads the shared window and shows it modeless, owned by the main window, with the
    // opening effect.
    static void ShowWindow();
    static void SetProcess(const QString& text);      // the heading lblProcess
    static void SetLoadProcess(const QString& text);  // the status line, repainted
    static void HideProgress();                       // hides the bar
    static void Unload();

    // Writes a status text and repaints the line at once (the caller runs no event loop).
    void SetStatus(const QString& text);

    QLabel* lblProcess = nullptr;      // "Please Wait, Loading ..."
    QLabel* lblLoadProcess = nullptr;  // the status line
    QProgressBar* pbProgress = nullptr;
    QLabel* lblProductName = nullptr;
};
