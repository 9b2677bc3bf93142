#pragma once
// "Meal Calendar": the week picker of the main window's Create Calendar command.
#include <QDialog>
#include <QString>

class DateBox;
class QLabel;
class QPushButton;

class frmMealCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmMealCalendar(QWidget* parent = nullptr);

    // Shows the picker modal over the main window; the chosen week as "yyyyww", or "" when
    // the user cancels or closes it.
    static QString GetPrintMealWeek();

    QLabel* lblInstructions = nullptr;
    DateBox* dtpWeek = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    static QString& answer();
};
