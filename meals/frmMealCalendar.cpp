/*
 * Modal picker that turns a chosen day into a year-and-week number held as text.
 * GetPrintMealWeek() empties a static answer, opens the dialog and returns the answer after it has
 * closed; OK fills it from the date box and Cancel empties it. Because the dialog deletes itself
 * on closing, the answer is stored outside the object.
 */
#include "frmMealCalendar.h"

#include "core/modMainWindow.h"
#include "core/modConvert.h"
#include "ui/modWindowEffects.h"
#include "platform/input/datebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmMealCalendar::frmMealCalendar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMealCalendar"));
    setWindowTitle(QStringLiteral("Meal Calendar"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    lblInstructions =
        new QLabel(QStringLiteral(" Select the week below that you would like to create the Calendar for."), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto* weekLabel = new QLabel(QStringLiteral("Week of:"), this);
    dtpWeek = new DateBox(this);
    dtpWeek->setObjectName(QStringLiteral("dtpWeek"));
    dtpWeek->setCalendarPopup(true);
    // Only days from today to a year ahead can be picked.
    const QDate today = QDate::currentDate();
    // Opened on 1 March 2025, the last day is 1 March 2026. The current date is read once, so both
    // limits and the starting day agree even if midnight passes in between.
    dtpWeek->setMaximumDate(today.addDays(365));
    dtpWeek->setMinimumDate(today);
    dtpWeek->setDate(today);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off, Cancel does not become the default button when it gets the focus, so
    // Enter still means OK.
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0);
    layout->addWidget(lblInstructions, 0, 1, 1, 2);
    layout->addWidget(weekLabel, 1, 0);
    layout->addWidget(dtpWeek, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
}

QString& frmMealCalendar::answer() {
    static QString week;
    return week;
}

QString frmMealCalendar::GetPrintMealWeek() {
    // An answer left from an earlier call would otherwise come back when the window is closed by
    // its frame, where no button handler runs.
    answer().clear();
    modWindowEffects::OpenForm(new frmMealCalendar(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return answer();
}

void frmMealCalendar::cmdOK_Click() {
    answer() = QString::number(modConvert::YearWeek(dtpWeek->date()));
    modWindowEffects::CloseForm(this);
}

void frmMealCalendar::cmdCancel_Click() {
    answer().clear();
    modWindowEffects::CloseForm(this);
}
