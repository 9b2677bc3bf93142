#pragma once
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

namespace ado {
class WaitWatch;
}

// The start-up window: shows what is being loaded while the main window fills.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;
    // Shows the window and paints it once the window system has put it on the screen: start-up
    // handles no events after this, and a window painted before it is there stays blank.
    void ShowPainted();
    // Puts a progress text into lblProgress and repaints it at once (no events run during start-up).
    void SetProgress(const QString& text);
    QString progress() const;
    // Every progress text shown by any splash of this process, in order (start-up's record).
    static QStringList& ProgressHistory();

    // While a start-up step waits for another program's write lock: says so, with the time
    // waited, and keeps the whole window painted.
    void ShowWaiting(int waitedMs, int limitMs);
    // The step that waited is over: the progress text before the wait comes back.
    void WaitOver();
    // WaitOver on the splash that is up, if any.
    static void WaitOverOnScreen();
    // The text shown while waiting (seconds waited, the most the wait may take).
    static QString WaitingText(int waitedSeconds, int limitSeconds);

    QLabel* lblProgress = nullptr;

private:
    static frmSplash*& onScreen();
    void relayOutAndPaint();
    std::unique_ptr<ado::WaitWatch> m_watch;
    bool m_waiting = false;
    QString m_beforeWait;
    QElapsedTimer m_lastPaint;
};
