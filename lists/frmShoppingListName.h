#pragma once
// "Select A List Name": names the list the editor is about to save and may date it. The days
// that already carry a saved list show bold. The outcome goes straight into the editor's name
// and date; an over-write is only agreed to here, the editor's save replaces the old rows.
#include <QDate>
#include <QDialog>
#include <QSet>
#include <QString>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmShoppingListName : public QDialog {
    Q_OBJECT
public:
    explicit frmShoppingListName(QWidget* parent = nullptr);

    // Shows the dialog modal over the main window; afterwards the editor's CurrentListName and
    // CurrentListDate tell the outcome. The flag is the caller's (the save that follows).
    static void GetListName(bool recurring);

    static constexpr int MaxNameLength = 30;
    static const char* const Placeholder;  // " - Select A List -"

    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboListName = nullptr;
    QLabel* Label2 = nullptr;
    QCalendarWidget* mvListDate = nullptr;
    QLabel* lblListDate = nullptr;
    QCheckBox* chkNoListDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // False when the names could not be read (reported; the dialog is not shown).
    bool LoadListNames();
    // Bolds the days of the shown month that carry a saved list.
    void MarkListDates();
    void mvListDate_DateClick(const QDate& day);
    void chkNoListDate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void closeDialog();
    void cboListName_Change(const QString& text);

    QSet<QDate> m_boldDays;
    QDate m_acceptedDay;  // the day the label shows
    bool m_autoCompleting = false;
};
