#pragma once
// "Set Item Date": asks for one day, optionally between an earliest and a latest day.
#include <QDate>
#include <QDialog>

class LimitedCalendar;
class QPushButton;

class frmSetSingleMealDate : public QDialog {
    Q_OBJECT
public:
    explicit frmSetSingleMealDate(QWidget* parent = nullptr);

    // A null date for either limit leaves that end open. Answers the chosen day; the null date
    // after Cancel; the day chosen in the previous use when the window is closed by its frame.
    static QDate GetDate(const QDate& earliest, const QDate& latest);

    LimitedCalendar* mvDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void mvDate_DateClick(const QDate& day);

private:
    static QDate& chosen();
};
