/*
 * Runs a modal dialog that takes a points budget, either for a run of new days or for one day
 * already stored. The text in DateList picks the mode: empty means new days, a day followed by
 * "::" means a change, and for new days the same member later carries the result back to the
 * caller. Leaving a box runs numberTest and, for the budget boxes, CheckDailyTotal, which switches
 * OK on or off. cmdOK_Click repeats the tests, then either updates the record that Form_Load read
 * or hands the picked days to WriteDBRecords.
 */
#include "frmDate.h"

#include "modDiary.h"

#include "platform/input/daypick.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/input/rangecalendar.h"
#include "platform/input/selectall.h"
#include "platform/input/validate.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QDate>
#include <cmath>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dietally {

namespace {
// The longest number a budget box takes.
constexpr int BoxLength = 5;

QString priorDateText() {
    return QStringLiteral("That Date can not be used since it is prior to Today. Please select another Date.");
}
}  // namespace

QString frmDate::AddQPMealDate(QWidget* owner) {
    frmDate dialog(owner, QString(), true);
    // The result of exec() is not looked at: DateList alone tells the caller whether days were
    // written.
    dialog.exec();
    return dialog.DateList;
}

// The "::" appended here is what makes the constructor choose the change mode. mealDate has to be
// in ISO form, such as 2024-03-05, for the calendar to move to it.
bool frmDate::ModifyQPMealDate(QWidget* owner, const QString& mealDate, bool enableCalendar, bool) {
    frmDate dialog(owner, mealDate + QStringLiteral("::"), enableCalendar);
    dialog.exec();
    return false;
}

frmDate::frmDate(QWidget* owner, const QString& dateList, bool enableCalendar) : QDialog(owner), DateList(dateList) {
    setObjectName(QStringLiteral("frmDate"));
    setWindowTitle(QStringLiteral("Select Date or Dates"));
    setModal(true);
    // Taken once, because DateList itself changes later: cmdOK_Click appends to it and
    // cmdCancel_Click empties it.
    m_modify = !DateList.isEmpty();

    auto* top = new QHBoxLayout(this);
    mvCalendar = new RangeCalendar(this);
    mvCalendar->setObjectName(QStringLiteral("mvCalendar"));
    mvCalendar->DayClicked(QDate::currentDate(), Qt::NoModifier);
    mvCalendar->setEnabled(enableCalendar);
    top->addWidget(mvCalendar);

    auto* right = new QVBoxLayout;
    auto* frame = new QGroupBox(QStringLiteral("Target Information"), this);
    auto* form = new QFormLayout(frame);
    // Starting at "0" lets a box the user never touches pass numberTest. The object name matters
    // too: numberTest looks it up to word its message.
    auto box = [&](const QString& name, const QString& label) {
        auto* b = new QLineEdit(QStringLiteral("0"), frame);
        b->setObjectName(name);
        b->setMaxLength(BoxLength);
        b->setMaximumWidth(70);
        SelectAll::OnFocus(b);
        form->addRow(label, b);
        return b;
    };
    txtTotalDailyPoints = box(QStringLiteral("txtTotalDailyPoints"), QStringLiteral("Total Points for the day:"));
    txtActivityCredit = box(QStringLiteral("txtActivityCredit"), QStringLiteral("Activity Credit:"));
    txtBreakfast = box(QStringLiteral("txtBreakfast"), QStringLiteral("Breakfast:"));
    txtLunch = box(QStringLiteral("txtLunch"), QStringLiteral("Lunch:"));
    txtDinner = box(QStringLiteral("txtDinner"), QStringLiteral("Dinner:"));
    txtSnack = box(QStringLiteral("txtSnack"), QStringLiteral("Snack:"));
    right->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    cmdOK->setDefault(true);
    // OK starts off since the total starts at 0; CheckDailyTotal turns it on once the total is
    // above that.
    cmdOK->setEnabled(false);
    right->addLayout(buttons);
    right->addStretch();
    top->addLayout(right);

    for (QLineEdit* b : boxes()) {
        const bool budget = b != txtActivityCredit;
        // The budget check follows the number test, also when the test fails.
        Validation::Install(b, [this, b, budget] {
            const bool ok = numberTest(b);
            if (budget) CheckDailyTotal();
            return ok;
        });
    }
    Validation::SkipChecks(cmdCancel);
    Validation::SkipChecks(mvCalendar);
    connect(cmdOK, &QPushButton::clicked, this, &frmDate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDate::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDate::cmdHelp_Click);
    DayPick::Connect(mvCalendar, this, [this](const QDate& day) { mvCalendar_DateClick(day); });
    // Has to come after the widgets exist, since it fills the boxes and sets cmdOK through
    // CheckDailyTotal. In the change mode that check can ask its question before the dialog itself
    // is shown.
    Form_Load();
}

// cmdOK_Click tests the boxes in this order, so it settles which bad entry is reported first.
QList<QLineEdit*> frmDate::boxes() const {
    return {txtTotalDailyPoints, txtActivityCredit, txtBreakfast, txtLunch, txtDinner, txtSnack};
}

void frmDate::Form_Load() {
    if (!m_modify) return;
    // Drops the two colons: "2024-03-05::" becomes "2024-03-05".
    const QString day = DateList.left(DateList.size() - 2);
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (date.isValid()) {
        mvCalendar->DayClicked(date, Qt::NoModifier);
        mvCalendar->setCurrentPage(date.year(), date.month());
    }
    try {
        // Kept in m_day until OK, where UpdateBudget is given the record as it was read here.
        m_day = LoadBudget(day);
        // When no budget is loaded the boxes stay at 0, and the check at the end then leaves OK
        // off.
        if (m_day.isLoaded()) {
            const std::optional<DayBudget> b = BudgetOf(m_day);
            txtTotalDailyPoints->setText(QString::number(b->total));
            txtActivityCredit->setText(QString::number(b->credit));
            txtBreakfast->setText(QString::number(b->breakfast));
            txtLunch->setText(QString::number(b->lunch));
            txtDinner->setText(QString::number(b->dinner));
            txtSnack->setText(QString::number(b->snack));
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmDate.Form_Load"));
    }
    CheckDailyTotal();
}

// With meals of 8, 10, 12 and 2 the sum is 32; a credit of 4 makes the net 28. A total of 30
// passes without a question, while 25 brings it up, and Yes sets the total to 32, the sum before
// the credit.
void frmDate::CheckDailyTotal() {
    const double meals = vb::Val(txtBreakfast->text()) + vb::Val(txtLunch->text()) + vb::Val(txtDinner->text()) +
                         vb::Val(txtSnack->text());
    const double net = meals - vb::Val(txtActivityCredit->text());
    if (vb::Val(txtTotalDailyPoints->text()) < net &&
        MsgBox(QStringLiteral("The toal of the Meal Points exceeds the Points for the day. Would you like to adjust "
                              "the Total Daily Points?"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Adjust")) == vbYes)
        txtTotalDailyPoints->setText(vb::Str(meals).trimmed());
    // Reads the box again because the answer above may have changed it. Answering No does not turn
    // OK off: any total above 0 is accepted.
    cmdOK->setEnabled(vb::Val(txtTotalDailyPoints->text()) > 0);
}

bool frmDate::numberTest(QLineEdit* box) {
    // A number the budget cannot hold (five characters allow "9E999") fails like text.
    bool number = vb::IsNumeric(box->text());
    // CDbl is reached only for text that IsNumeric accepted, and anything it throws counts as a
    // failed test. The limit is the largest signed 32-bit value, which keeps the later CLng
    // conversions in range.
    try {
        number = number && std::abs(vb::CDbl(box->text())) <= 2147483647.0;
    } catch (const std::exception&) {
        number = false;
    }
    if (number) return true;
    static const QHash<QString, QString> subjects{
        {QStringLiteral("txtTotalDailyPoints"), QStringLiteral("Total Points")},
        {QStringLiteral("txtActivityCredit"), QStringLiteral("Activity Credits")},
        {QStringLiteral("txtBreakfast"), QStringLiteral("Breakfast Points")},
        {QStringLiteral("txtLunch"), QStringLiteral("Lunch Points")},
        {QStringLiteral("txtDinner"), QStringLiteral("Dinner Points")},
        {QStringLiteral("txtSnack"), QStringLiteral("Snack Points")}};
    MsgBox(subjects.value(box->objectName()) + QStringLiteral(" must be a numeric field."), vbInformation,
           QStringLiteral("Notice"));
    box->setFocus();
    return false;
}

void frmDate::mvCalendar_DateClick(const QDate& day) {
    // Both ends matter: a click on a future day can extend a run that begins before today, so the
    // run's first day is tested as well.
    if (day < QDate::currentDate() || mvCalendar->first() < QDate::currentDate()) {
        MsgBox(priorDateText(), vbInformation, QStringLiteral("Prior Date"));
        // A day before today is never written: the selection goes back to today.
        mvCalendar->DayClicked(QDate::currentDate(), Qt::NoModifier);
        return;
    }
    cmdOK->setFocus();
}

void frmDate::cmdOK_Click() {
    // Enter on OK must not skip the check of the box being left.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box && boxes().contains(box) && !Validation::Run(box))
        return;
    // All the boxes are tested, not just the one with the focus, because the CLng calls below need
    // a number in each.
    for (QLineEdit* box : boxes())
        if (!numberTest(box)) return;
    // The check of the box being left may just have switched OK off, for example when the total
    // was set to 0 and Enter pressed at once.
    if (!cmdOK->isEnabled()) return;
    DayBudget b;
    b.total = vb::CLng(txtTotalDailyPoints->text());
    b.credit = vb::CLng(txtActivityCredit->text());
    b.breakfast = vb::CLng(txtBreakfast->text());
    b.lunch = vb::CLng(txtLunch->text());
    b.dinner = vb::CLng(txtDinner->text());
    b.snack = vb::CLng(txtSnack->text());
    if (m_modify) {
        try {
            // No to "Budget Changed" keeps the dialog open with the user's points; a day deleted
            // meanwhile has nothing left to save to.
            const QString day = DateList.left(DateList.size() - 2);
            // The day is read again only when the update did not save, to tell a declined change
            // from a deleted day.
            if (UpdateBudget(m_day, b) != LoadedRecord::Saved && LoadBudget(day).isLoaded()) return;
        } catch (const std::exception& e) {
            ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmDate.cmdOK_Click"));
        }
        accept();
        return;
    }
    // Compared with today once more, since a dialog left open past midnight can hold a run that
    // was valid when it was picked.
    if (mvCalendar->first() < QDate::currentDate()) {
        MsgBox(priorDateText(), vbInformation, QStringLiteral("Prior Date"));
        return;
    }
    if (mvCalendar->first() != mvCalendar->last() &&
        MsgBox(QStringLiteral("Since you have selected more than 1 Date, all of the Daily parameters will be used for "
                              "each Date. Do you want to Continue?"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Continue")) == vbNo)
        return;
    QStringList days;
    // Both ends are included: 3 to 5 March gives three days, and a single picked day gives one.
    for (QDate d = mvCalendar->first(); d <= mvCalendar->last(); d = d.addDays(1)) days << vb::IsoDate(d);
    // DateList grows only after the write succeeded, so a refused or failed run returns an empty
    // list.
    if (WriteDBRecords(days, b)) {
        for (const QString& day : days) DateList += day + QStringLiteral("::");
    }
    accept();
}

// The whole run is looked up before anything is written: if one day of five is already present,
// none of the five is added.
bool frmDate::WriteDBRecords(const QStringList& days, const DayBudget& b) {
    try {
        const QStringList present = PresentDays(days);
        if (!present.isEmpty()) {
            QStringList shown;
            for (const QString& day : present) shown << vb::ShortDate(QDate::fromString(day, Qt::ISODate));
            MsgBox(QStringLiteral("The Following Date(s) have already been added: \n\n") + shown.join(QStringLiteral(", ")),
                   vbCritical, QStringLiteral("Notice"));
            return false;
        }
        WriteBudgets(days, b);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowNoTopic(errorDescription(e), QStringLiteral("frmDate.WriteDBRecords"));
        return false;
    }
}

void frmDate::cmdCancel_Click() {
    // Emptied before closing because AddQPMealDate reads the list however the dialog ended.
    DateList.clear();
    reject();
}

void frmDate::cmdHelp_Click() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

}  // namespace dietally
