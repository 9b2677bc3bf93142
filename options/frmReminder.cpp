/*
 * Builds the window for one reminder and carries out the user's answer to it. ShowReminder makes
 * the window, has SetMessageID load the stored record, then fills in the text and the overdue
 * sign. The buttons hand that record, with the title, to clsMessages, which stores a new reminder
 * time or removes the reminder. Close leads to SaveReminderTime or to cmdRemove_Click, depending
 * on the check box and a question. A Cancelled result keeps the window open, and the other results
 * end in unload.
 */
#include "frmReminder.h"

#include "clsMessages.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/showpainted.h"
#include "platform/input/selectall.h"
#include "core/modGlobals.h"
#include "ui/modHelp.h"
#include "core/modMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Returns while the window is still open, so the pointer is good only until the user closes it or
// the owner is destroyed.
frmReminder* frmReminder::ShowReminder(QWidget* owner, const QString& title, const QString& body,
                                       std::optional<bool> overdue) {
    auto* reminder = new frmReminder(owner);
    reminder->SetMessageID(title);
    reminder->lblReminder->setText(body);
    reminder->setWindowTitle(QStringLiteral("Reminder ") + title);
    if (overdue) reminder->ReminderOverdue(*overdue);
    // Due reminders come up during start-up, which runs no events for a while (maybe waiting
    // for another program): painted at once, not left blank until then.
    ShowPainted(reminder);
    return reminder;
}

frmReminder::frmReminder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReminder"));
    setWindowTitle(QStringLiteral("Reminder"));
    // The window is made with new and nothing here deletes it, so closing it has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* heading = new QLabel(QStringLiteral("Reminder"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);

    imgOverdue = new QLabel(this);
    imgOverdue->setObjectName(QStringLiteral("imgOverdue"));
    imgOverdue->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgOverdue->setToolTip(QStringLiteral("This Reminder is Overdue"));
    imgOverdue->setVisible(false);
    // A QLabel has no double-click signal, so its events are watched in eventFilter.
    imgOverdue->installEventFilter(this);

    lblReminder = new QLabel(QStringLiteral("<Reminder Text Message>"), this);
    lblReminder->setObjectName(QStringLiteral("lblReminder"));
    // Without this, a body that looks like HTML would be drawn as rich text instead of as written.
    lblReminder->setTextFormat(Qt::PlainText);
    lblReminder->setWordWrap(true);
    lblReminder->setMinimumSize(320, 80);
    lblReminder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblReminder->setFrameShape(QFrame::StyledPanel);
    lblReminder->setMargin(6);

    chkRemindAgain = new QCheckBox(QStringLiteral("Remind me again"), this);
    chkRemindAgain->setObjectName(QStringLiteral("chkRemindAgain"));
    chkRemindAgain->setChecked(true);
    cboReminderTimer = new QComboBox(this);
    cboReminderTimer->setObjectName(QStringLiteral("cboReminderTimer"));
    cboReminderTimer->setEditable(true);
    cboReminderTimer->setCompleter(nullptr);  // no completion, nor Qt's, which mixes letter cases
    cboReminderTimer->addItem(QStringLiteral("in 10 minutes"));
    cboReminderTimer->addItem(QStringLiteral("in 1 hour"));
    // Set after the items are added, because the first item added to an empty box becomes its
    // current text. This text is not one of the two list items, yet ReminderCode knows it.
    cboReminderTimer->setEditText(QStringLiteral("Before closing Pantrova"));
    SelectAll::ReplaceOnTyping(cboReminderTimer);
    connect(chkRemindAgain, &QCheckBox::toggled, cboReminderTimer, &QWidget::setEnabled);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a dialog are auto-default unless told otherwise, and the one with the focus
        // would then take Enter. With this off, Enter goes to cmdClose.
        b->setAutoDefault(false);
        return b;
    };
    cmdIgnore = button("cmdIgnore", QStringLiteral("&Ignore"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"));
    cmdOutlook = button("cmdOutlook", QStringLiteral("&Export"));
    cmdRemove = button("cmdRemove", QStringLiteral("&Remove"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdClose->setDefault(true);
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { cmdIgnore_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdOutlook, &QPushButton::clicked, this, [this] { cmdOutlook_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(imgOverdue);
    auto* again = new QHBoxLayout;
    again->addWidget(chkRemindAgain);
    again->addWidget(cboReminderTimer, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIgnore, cmdHelp, cmdOutlook, cmdRemove}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblReminder, 1);
    layout->addLayout(again);
    layout->addLayout(buttons);
}

// The title is kept beside the record because each later save or removal passes both.
void frmReminder::SetMessageID(const QString& title) {
    m_title = title;
    m_reminder = clsMessages::LoadReminder(title);
}

void frmReminder::ReminderOverdue(bool overdue) {
    m_overdue = overdue;
    imgOverdue->setVisible(overdue);
}

// The match is exact, including case and blanks: "in 1 hour" gives 3, but "In 1 hour" gives 0. The
// texts must stay the same as those the constructor puts in the box.
int frmReminder::ReminderCode(const QString& comboText) {
    if (comboText == QLatin1String("Before closing Pantrova")) return 1;
    if (comboText == QLatin1String("in 10 minutes")) return 2;
    if (comboText == QLatin1String("in 1 hour")) return 3;
    return 0;
}

bool frmReminder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgOverdue && event->type() == QEvent::MouseButtonDblClick) {
        MsgBox(QStringLiteral("This Reminder is overdue."), vbOKOnly, QStringLiteral("Notice"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The deletion set up in the constructor waits for the event loop, so the handler that called this
// can still return normally.
void frmReminder::unload() { close(); }

// A command answered No (or failed) leaves the window open with the user's choice.
void frmReminder::cmdIgnore_Click() {
    // ReminderCode never yields 4, so this value reaches the store only through Ignore.
    if (clsMessages::SaveReminderTime(m_reminder, m_title, 4) == clsMessages::ReminderResult::Cancelled) return;
    unload();
}

void frmReminder::SaveReminderTime() {
    // A text that is none of the choices stores nothing.
    const int code = ReminderCode(cboReminderTimer->currentText());
    // With code 0 the save is skipped and the window still closes, as after typing "tomorrow".
    if (code != 0 &&
        clsMessages::SaveReminderTime(m_reminder, m_title, code) == clsMessages::ReminderResult::Cancelled)
        return;
    unload();
}

void frmReminder::cmdClose_Click() {
    if (chkRemindAgain->isChecked()) {
        SaveReminderTime();
        return;
    }
    // No is the default button, so pressing Enter by habit does not delete the reminder.
    modGlobals::MsgResult = MsgBox(QStringLiteral("This message has not been marked for further notification so it will "
                                                  "be deleted. Do you want to continue?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue"));
    // Answering No stores the time in the box although the check box is clear. The box is disabled
    // then but keeps its text, so "in 1 hour" is saved as 3.
    if (modGlobals::MsgResult == vbYes)
        cmdRemove_Click();
    else
        SaveReminderTime();
}

void frmReminder::cmdRemove_Click() {
    // The main window's row goes only after Done. NotStored closes this window and leaves the row
    // alone.
    switch (clsMessages::RemoveReminder(m_reminder, m_title)) {
    case clsMessages::ReminderResult::Cancelled:
        return;
    case clsMessages::ReminderResult::Done:
        modMainWindow::RemoveMessageRow(m_title);
        break;
    case clsMessages::ReminderResult::NotStored:
        break;
    }
    unload();
}

void frmReminder::cmdOutlook_Click() {
    bool exported = false;
    {
        // The inner block destroys this object before cmdRemove_Click starts the removal.
        clsMessages message;
        exported = message.ExportToOutlook(m_title, true, true);
    }
    // A failed export keeps the reminder (and the window), so nothing is lost.
    if (exported) cmdRemove_Click();
}

void frmReminder::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
