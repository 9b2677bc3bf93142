/*
 * Declares a dialog with a keyed list, a label and four buttons, and two read-only flags for
 * whoever opened it.
 */
#pragma once
// "Quick Start": the user ticks which shortcuts the main window's quick-start list shows.
#include "platform/data/settingsstore.h"

#include <QDialog>

class KeyedList;
class QLabel;
class QPushButton;

class frmQuickStart : public QDialog {
    Q_OBJECT
public:
    explicit frmQuickStart(QWidget* parent = nullptr);

    KeyedList* lvQSItems = nullptr;
    QLabel* lblExplanation = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Both flags start false and can be set only by the class's own members; outside code reads
    // them here, and must do so while the dialog still exists.
    bool Changed() const { return m_changed; }
    bool Applied() const { return m_applied; }

    void cmdApply_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdHelp_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeWindow();

    void storeChoice();
    SettingsStore::Loaded m_settings;
    bool m_changed = false;
    bool m_applied = false;
    bool m_loaded = false;
};
