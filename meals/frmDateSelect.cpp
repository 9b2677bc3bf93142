/*
 * Modal dialog that returns a run of days as one text. GetDates() clears a static result, opens
 * the window and reads the result back once the window has closed; the OK and Cancel handlers
 * write it before closing. The result lives outside the dialog because WA_DeleteOnClose destroys
 * the object, so nothing of it may be read afterwards. Instructions() has to be called before
 * GetDates(), since the constructor copies the text into its label.
 */
#include "frmDateSelect.h"

#include "frmDatePickers_calendars.h"
#include "core/modMainWindow.h"
#include "platform/input/daypick.h"
#include "platform/base/vb.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmDateSelect::frmDateSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDateSelect"));
    setWindowTitle(QStringLiteral("Select Date(s)"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    lblInstructions = new QLabel(instructionText(), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    mvDates = new RangeCalendar(this);
    mvDates->setObjectName(QStringLiteral("mvDates"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // No default button: Enter does not close the window.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });
    DayPick::Connect(mvDates, this, [this](const QDate&) { cmdOK->setFocus(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(lblInstructions, 0, 1);
    layout->addWidget(mvDates, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

QString& frmDateSelect::result() {
    static QString text;
    return text;
}

QString& frmDateSelect::instructionText() {
    static QString text;
    return text;
}

void frmDateSelect::Instructions(const QString& text) { instructionText() = text; }

QString frmDateSelect::GetDates() {
    // Cleared first so that closing by the frame, which runs neither button handler, gives an
    // empty text and not the answer of an earlier opening.
    result().clear();
    modWindowEffects::OpenForm(new frmDateSelect(modMainWindow::Window()), modWindowEffects::FormShow::Modal,
                               modMainWindow::Window());
    return result();
}

void frmDateSelect::cmdOK_Click() {
    QStringList days;
    // Steps through the run one day at a time, both ends included: from 3 May to 5 May gives three
    // entries with two separators between them. An invalid first day ends the loop at once and
    // leaves the result empty.
    for (QDate d = mvDates->first(); d.isValid() && d <= mvDates->last(); d = d.addDays(1)) days << vb::ShortDate(d);
    result() = days.join(QStringLiteral("::"));
    modWindowEffects::CloseForm(this);
}

void frmDateSelect::cmdCancel_Click() {
    result() = QStringLiteral("1");
    modWindowEffects::CloseForm(this);
}
