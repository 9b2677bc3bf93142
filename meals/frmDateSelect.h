#pragma once
// "Select Date(s)": asks for a run of consecutive days.
#include <QDialog>
#include <QString>

class RangeCalendar;
class QLabel;
class QPushButton;

class frmDateSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmDateSelect(QWidget* parent = nullptr);

    // The instruction shown at the next opening.
    static void Instructions(const QString& text);
    // The selected days in the short date form joined by "::"; "1" after Cancel; "" when the
    // window is closed by its frame.
    static QString GetDates();

    QLabel* lblInstructions = nullptr;
    RangeCalendar* mvDates = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    static QString& result();
    static QString& instructionText();
};
