#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;

// The start-up window: shows what is being loaded while the main window fills.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    // Puts a progress text into lblProgress and repaints it at once (no events run during start-up).
    void SetProgress(const QString& text);
    QString progress() const;
    // Every progress text shown by any splash of this process, in order (start-up's record).
    static QStringList& ProgressHistory();

    QLabel* lblProgress = nullptr;
};
