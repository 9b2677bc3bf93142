/*
 * Runs a modal calendar dialog and passes its answer back through one static date that outlives
 * the window. GetDate builds the window, sets the limits and waits for it to close; OK and Cancel
 * each write the shared date before closing, and GetDate then reads it. A click on a day only
 * explains a limit it crosses and moves the focus on.
 */
#include "frmSetSingleMealDate.h"

#include "frmDatePickers_calendars.h"
#include "core/modMainWindow.h"
#include "platform/input/daypick.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmSetSingleMealDate::frmSetSingleMealDate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetSingleMealDate"));
    setWindowTitle(QStringLiteral("Set Item Date"));
    // The window is deleted once it closes, so GetDate must not touch it after OpenForm and the
    // answer cannot live in a member.
    setAttribute(Qt::WA_DeleteOnClose);

    mvDate = new LimitedCalendar(this);
    mvDate->setObjectName(QStringLiteral("mvDate"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is the default: Enter cancels unless OK has the focus.
    cmdCancel->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    DayPick::Connect(mvDate, this, [this](const QDate& day) { mvDate_DateClick(day); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mvDate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
}

QDate& frmSetSingleMealDate::chosen() {
    // Null until the first OK; it keeps its value between uses because GetDate does not reset it.
    static QDate day;
    return day;
}

QDate frmSetSingleMealDate::GetDate(const QDate& earliest, const QDate& latest) {
    auto* w = new frmSetSingleMealDate(modMainWindow::Window());
    w->mvDate->setLimits(earliest, latest);
    modWindowEffects::OpenForm(w, modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return chosen();
}

void frmSetSingleMealDate::cmdOK_Click() {
    chosen() = mvDate->selectedDate();
    modWindowEffects::CloseForm(this);
}

void frmSetSingleMealDate::cmdCancel_Click() {
    chosen() = QDate();
    modWindowEffects::CloseForm(this);
}

void frmSetSingleMealDate::mvDate_DateClick(const QDate& day) {
    // Both limits are inclusive: with the 10th as earliest day, a click on the 10th is silent and
    // one on the 9th brings the notice. A null limit is invalid and skips its test.
    if (mvDate->earliest().isValid() && mvDate->earliest() > day) {
        MsgBox(QStringLiteral("The earliest Date allowed is ") + vb::ShortDate(mvDate->earliest()) + QStringLiteral("."),
               vbInformation, QStringLiteral("Notice"));
    }
    if (mvDate->latest().isValid() && mvDate->latest() < day) {
        MsgBox(QStringLiteral("The latest Date allowed is ") + vb::ShortDate(mvDate->latest()) + QStringLiteral("."),
               vbInformation, QStringLiteral("Notice"));
    }
    // With the focus on OK, Enter accepts the day instead of triggering the default Cancel.
    cmdOK->setFocus();
}
