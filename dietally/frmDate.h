#pragma once
// "Select Date or Dates": a day's points budget, for new days (a run picked on the calendar)
// or for a day already in the diary.
#include "core/LoadedRecord.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class RangeCalendar;

namespace dietally {

struct DayBudget;

class frmDate : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog for new days; returns the days written ("yyyy-MM-dd" each followed by
    // "::"), "" when nothing was written.
    static QString AddQPMealDate(QWidget* owner);
    // Opens the dialog on the day's budget; the calendar can be used when enableCalendar.
    // noMessage changes nothing. Returns false.
    static bool ModifyQPMealDate(QWidget* owner, const QString& mealDate, bool enableCalendar, bool noMessage);

    // dateList: "" for new days, otherwise the day to change followed by "::".
    frmDate(QWidget* owner, const QString& dateList, bool enableCalendar);

    // The budget check: offers to raise the total to the meals' sum when the meals less the
    // credit exceed it; OK is usable while the total is above 0.
    void CheckDailyTotal();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void mvCalendar_DateClick(const QDate& day);

    QString DateList;
    bool modifyMode() const { return m_modify; }

    RangeCalendar* mvCalendar = nullptr;
    QLineEdit *txtTotalDailyPoints = nullptr, *txtActivityCredit = nullptr, *txtBreakfast = nullptr,
              *txtLunch = nullptr, *txtDinner = nullptr, *txtSnack = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

private:
    void Form_Load();
    // Writes the budget for each of the days; false when any already has one or on a failure.
    bool WriteDBRecords(const QStringList& days, const DayBudget& budget);
    // The number test of a box: a message and false for text that is not a number.
    bool numberTest(QLineEdit* box);
    QList<QLineEdit*> boxes() const;
    bool m_modify = false;
    LoadedRecord m_day;  // the day's budget as the dialog opened it (modify)
};

}  // namespace dietally
