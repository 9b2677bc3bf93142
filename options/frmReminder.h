#pragma once
// The reminder window: one per due reminder, modeless and owned by the main window. It shows
// the reminder's text and lets the user dismiss it (Ignore), have it come back (remind
// again), delete it (Remove) or export it as a calendar item and delete it (Export).
#include "core/LoadedRecord.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmReminder(QWidget* parent = nullptr);

    // Builds and shows the window of one reminder, owned by owner. overdue: the sign shows;
    // without a value the window leaves it as built.
    static frmReminder* ShowReminder(QWidget* owner, const QString& title, const QString& body,
                                     std::optional<bool> overdue);

    // The title of the message the window stands for; the window loads the first row of it,
    // and its commands write that row as loaded (asking when it was changed elsewhere since).
    void SetMessageID(const QString& title);
    QString MessageID() const { return m_title; }
    // Whether the overdue sign shows.
    void ReminderOverdue(bool overdue);
    bool IsOverdue() const { return m_overdue; }

    // The code stored for a remind-again text: 1, 2, 3, or 0 for any other text.
    static int ReminderCode(const QString& comboText);

    QLabel* lblReminder = nullptr;
    QLabel* imgOverdue = nullptr;
    QCheckBox* chkRemindAgain = nullptr;
    QComboBox* cboReminderTimer = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdOutlook = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdIgnore_Click();
    void cmdClose_Click();
    void cmdRemove_Click();
    void cmdOutlook_Click();
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveReminderTime();
    void unload();

    QString m_title;
    LoadedRecord m_reminder;
    bool m_overdue = false;
};
