// The message centre lvMessageCenter: one row per message or reminder of table Messages,
// and the start-up check that opens a window for every reminder whose day has come.
#include "frmMain.h"

#include "clsRegistry.h"
#include "modConnection.h"
#include "modGlobals.h"
#include "options/frmReminder.h"
#include "platform/keyedlist.h"
#include "platform/vb.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>

namespace {

// A body's line breaks shown as ";" (written with CR LF, or LF alone by this platform).
QString oneLine(QString body) {
    body.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    body.replace(QLatin1Char('\n'), QLatin1Char(';'));
    body.replace(QLatin1Char('\r'), QLatin1Char(';'));
    return body;
}

void enable(frmMain* window, const char* item, bool on) {
    if (QAction* a = window->MenuItem(QLatin1String(item))) a->setEnabled(on);
}

}  // namespace

void frmMain::LoadMessages() {
    const int width = lvMessageCenter->width();
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Subject"), int(width * 0.25));
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Date"), int(width * 0.25));
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Message"), int(width * 0.49));
    lvMessageCenter->SetView(modGlobals::Registry().MessageViewNumber());

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Messages"), modConnection::cnDatabase(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    lvMessageCenter->SetRedraw(false);
    try {
        for (; !rs.isEOF(); rs.MoveNext()) {
            const bool reminder = !rs.IsNull(QStringLiteral("Type")) && rs.Long(QStringLiteral("Type")) == 1;
            const QString image = reminder ? QStringLiteral("Reminder") : QStringLiteral("Message");
            ListItem* row =
                lvMessageCenter->ListItems().Add(QString(), rs.TextOrEmpty(QStringLiteral("Title")), image, image);
            row->SetSubItem(1, rs.TextOrEmpty(QStringLiteral("Date")));
            row->SetSubItem(2, oneLine(rs.TextOrEmpty(QStringLiteral("Body"))).left(40));
        }
    } catch (...) {
        lvMessageCenter->SetRedraw(true);
        throw;
    }
    lvMessageCenter->SetRedraw(true);
    rs.Close();
}

void frmMain::AddMessage(const QString& title, const QString& text, const QString& date, int messageType) {
    const QString image = messageType == 1   ? QStringLiteral("Reminder")
                          : messageType == 2 ? QStringLiteral("Message")
                                             : QString();
    ListItem* row = lvMessageCenter->ListItems().Add(QString(), title, image, image);
    row->SetSubItem(1, date);
    // Shown in full until the next start, when the list shows the first 40 characters.
    row->SetSubItem(2, oneLine(text));
}

void frmMain::SetMessage(const QString& text) {
    if (QLabel* panel = StatusPanel(QStringLiteral("Message"))) panel->setText(text);
}

void frmMain::RemoveMessageRow(const QString& title) {
    const int count = lvMessageCenter->ListItems().Count();
    for (int i = 1; i <= count; ++i) {
        if (lvMessageCenter->ListItems().Item(i)->Text() == title) {
            lvMessageCenter->ListItems().Remove(i);
            return;
        }
    }
}

void frmMain::CheckDueReminders() {
    ado::Connection& cn = modConnection::cnDatabase();
    // Reminders due at their date become reminders due before closing.
    cn.Execute(QStringLiteral("UPDATE Messages SET [ReminderTime] = 1 WHERE [Type] = 1 AND [ReminderTime] = 4"));

    // "None" sorts after every day, so undated reminders never come up here.
    const QDate today = QDate::currentDate();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Messages WHERE [Type] = 1 AND [Date] <= ?"), cn, ado::adOpenKeyset,
            ado::adLockReadOnly, -1, {vb::IsoDate(today)});
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString title = rs.TextOrEmpty(QStringLiteral("Title"));
        auto* reminder = new frmReminder(this);
        reminder->SetMessageID(title);
        reminder->lblReminder->setText(rs.TextOrEmpty(QStringLiteral("Body")));
        reminder->setWindowTitle(QStringLiteral("Reminder ") + title);
        const QString date = rs.TextOrEmpty(QStringLiteral("Date"));
        if (date != QLatin1String("None")) {
            const QDate day = vb::ParseDate(date);
            reminder->ReminderOverdue(day.isValid() && day.daysTo(today) > 0);
        }
        reminder->show();
    }
    rs.Close();
}

void frmMain::lvMessageCenter_ColumnClick(int column) { lvMessageCenter->SortByColumnClick(column); }

void frmMain::lvMessageCenter_DblClick() {
    if (lvMessageCenter->ListItems().Count() >= 1)
        QMetaObject::invokeMethod(this, "mnuMessageDisplay_Click", Qt::DirectConnection);
}

void frmMain::lvMessageCenter_KeyUp(int key) {
    if (key == Qt::Key_Delete) QMetaObject::invokeMethod(this, "mnuDeleteMessage_Click", Qt::DirectConnection);
}

void frmMain::lvMessageCenter_GotFocus() {
    enable(this, "mnuMessageDisplay", true);
    enable(this, "mnuExportMessageToOutlook", true);
}

void frmMain::lvMessageCenter_LostFocus() {
    enable(this, "mnuMessageDisplay", false);
    enable(this, "mnuExportMessageToOutlook", false);
}

void frmMain::lvMessageCenter_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    ListItem* row = lvMessageCenter->SelectedItem();
    if (!row) return;
    if (QAction* display = MenuItem(QStringLiteral("mnuMessageDisplay")))
        display->setText(QStringLiteral("Display ") + row->Text());
    for (const char* item :
         {"mnuMessageDisplay", "mnuEditMessage", "mnuDeleteMessage", "mnuPurgeMessages", "mnuPrintMessage"})
        enable(this, item, true);
    enable(this, "mnuExportMessageToOutlook", vb::IsDate(row->SubItems(1)));
    if (QMenu* menu = Menu(QStringLiteral("mnuMessages"))) menu->popup(lvMessageCenter->viewport()->mapToGlobal(pos));
}
