// The message centre lvMessageCenter: one row per message or reminder of table Messages,
// and the start-up check that opens a window for every reminder whose day has come.
#include "frmMain.h"

#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "options/clsMessages.h"
#include "options/frmReminder.h"
#include "platform/views/keyedlist.h"
#include "platform/base/vb.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QSet>

namespace {

// A body's line breaks shown as ";" (written with CR LF, or LF alone by this platform).
QString oneLine(QString body) {
    // The CR LF pair goes first so that it gives a single ";". With the single characters replaced
    // first, "a\r\nb" would come out as "a;;b" instead of "a;b".
    body.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    body.replace(QLatin1Char('\n'), QLatin1Char(';'));
    body.replace(QLatin1Char('\r'), QLatin1Char(';'));
    return body;
}

// The pictures of the rows, from imlMessages.
const QString ReminderPicture = QStringLiteral("Reminder");
const QString MessagePicture = QStringLiteral("Message");

// The one maker of the list's rows: text the title, then the date and the body on one line.
ListItem* addRow(KeyedList* list, const QString& title, const QString& date, const QString& body,
                 const QString& picture) {
    // The picture is passed twice, once for each of the list's two icon sets. Its name has to be a
    // key of imlMessages, which buildPaneServices fills with "Message" and "Reminder".
    ListItem* row = list->ListItems().Add(QString(), title, picture, picture);
    // The date as users read it; sorting by the column follows the stored ISO text.
    row->SetSubItem(1, vb::ShortDateText(date), date);
    // Sub-items count from 1 beside the row's own text, so 1 is the Date column and 2 the Message
    // column, in the order in which LoadMessages adds the headers.
    row->SetSubItem(2, body);
    return row;
}

// A command the window does not have is passed over silently, so callers may name any menu item
// without checking for it first.
void enable(frmMain* window, const char* item, bool on) {
    if (QAction* a = window->MenuItem(QLatin1String(item))) a->setEnabled(on);
}

}  // namespace

// Meant for one call on an empty list: it adds the columns and appends rows without clearing
// anything. Later changes go through RefreshMessages, which takes the presence of columns as the
// sign that this has run.
void frmMain::LoadMessages() {
    const int width = lvMessageCenter->width();
    // The shares add up to 99 percent, which keeps the columns just inside the list: at a width of
    // 800 they are 200, 200 and 392, 792 together. The width is read once, so a later resize does
    // not change them here.
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Subject"), int(width * 0.25));
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Date"), int(width * 0.25));
    lvMessageCenter->ColumnHeaders().Add(QStringLiteral("Message"), int(width * 0.49));
    lvMessageCenter->SetView(modGlobals::Registry().MessageViewNumber());

    const QList<clsMessages::MessageRow> messages = clsMessages::AllMessages();
    lvMessageCenter->SetRedraw(false);
    // The body is flattened before it is cut, so a CR LF pair uses up one of the 40 characters,
    // not two.
    for (const clsMessages::MessageRow& message : messages)
        addRow(lvMessageCenter, message.title, message.date, oneLine(message.body).left(40),
               message.reminder ? ReminderPicture : MessagePicture);
    lvMessageCenter->SetRedraw(true);
}

// Brings the rows into line with the table without rebuilding the list: rows whose title is gone
// are removed, titles not yet shown are appended, and the rest are left untouched. The title alone
// decides whether a row and a stored message match.
void frmMain::RefreshMessages() {
    if (!lvMessageCenter || lvMessageCenter->ColumnHeaders().Count() == 0 || m_unloaded) return;  // not filled yet
    QList<clsMessages::MessageRow> messages;
    // The read happens before any row is touched, so a failure leaves the list exactly as it was.
    try {
        messages = clsMessages::AllMessages();
    } catch (const std::exception&) {
        return;  // a busy or missing database: the next activation tries again
    }
    QSet<QString> stored;
    for (const clsMessages::MessageRow& message : messages) stored.insert(message.title);
    QSet<QString> shown;
    bool changed = false;
    // Runs from the last row to the first because removing a row moves the later ones up; counting
    // upwards would skip the row after each removal. Rows are numbered from 1.
    for (int i = lvMessageCenter->ListItems().Count(); i >= 1; --i) {
        const QString title = lvMessageCenter->ListItems().Item(i)->Text();
        if (stored.contains(title)) {
            shown.insert(title);
        } else {
            lvMessageCenter->ListItems().Remove(i);
            changed = true;
        }
    }
    for (const clsMessages::MessageRow& message : messages) {
        if (shown.contains(message.title)) continue;
        addRow(lvMessageCenter, message.title, message.date, oneLine(message.body).left(40),
               message.reminder ? ReminderPicture : MessagePicture);
        // Recorded at once, so a title that occurs again later in the same result does not get a
        // second row from this loop.
        shown.insert(message.title);
        changed = true;
    }
    if (changed) lvMessageCenter->Refresh();
}

void frmMain::AddMessage(const QString& title, const QString& text, const QString& date, int messageType) {
    // Type 1 is a reminder and type 2 a message; any other number gives a row without a picture.
    const QString picture = messageType == 1 ? ReminderPicture : messageType == 2 ? MessagePicture : QString();
    // Shown in full until the next start, when the list shows the first 40 characters.
    addRow(lvMessageCenter, title, date, oneLine(text), picture);
}

void frmMain::SetMessage(const QString& text) {
    if (QLabel* panel = StatusPanel(QStringLiteral("Message"))) panel->setText(text);
}

// Removes the first row whose title matches exactly, including case, and does nothing when there
// is none. Leaving straight after the removal matters, since count would then be one too high for
// the loop.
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
    const QDate today = QDate::currentDate();
    for (const clsMessages::MessageRow& reminder : clsMessages::DueReminders(today)) {
        // Three states reach the window: no value for a reminder dated "None", true for a day
        // already past, false otherwise. With today the 10th, a reminder of the 8th gives 2 days
        // and true, while one of the 10th gives 0 and false. A date that cannot be parsed also
        // gives false.
        std::optional<bool> overdue;
        if (reminder.date != QLatin1String("None")) {
            const QDate day = vb::ParseDate(reminder.date);
            overdue = day.isValid() && day.daysTo(today) > 0;
        }
        frmReminder::ShowReminder(this, reminder.title, reminder.body, overdue);
    }
}

void frmMain::lvMessageCenter_ColumnClick(int column) { lvMessageCenter->SortByColumnClick(column); }

// The command is called by its slot name, directly, so it has finished when this handler returns.
// An empty list has nothing to display and is skipped.
void frmMain::lvMessageCenter_DblClick() {
    if (lvMessageCenter->ListItems().Count() >= 1)
        QMetaObject::invokeMethod(this, "mnuMessageDisplay_Click", Qt::DirectConnection);
}

void frmMain::lvMessageCenter_KeyUp(int key) {
    if (key == Qt::Key_Delete) QMetaObject::invokeMethod(this, "mnuDeleteMessage_Click", Qt::DirectConnection);
}

// Display and export are tied to the focus of the list: enabled here and disabled again in
// lvMessageCenter_LostFocus.
void frmMain::lvMessageCenter_GotFocus() {
    enable(this, "mnuMessageDisplay", true);
    enable(this, "mnuExportMessageToOutlook", true);
}

void frmMain::lvMessageCenter_LostFocus() {
    enable(this, "mnuMessageDisplay", false);
    enable(this, "mnuExportMessageToOutlook", false);
}

// Prepares the popup for the selected row just before it opens. Without a selection no menu
// appears, because the caption and the export state are both taken from that row.
void frmMain::lvMessageCenter_MouseUp(Qt::MouseButton button, const QPoint& pos) {
    if (button != Qt::RightButton) return;
    ListItem* row = lvMessageCenter->SelectedItem();
    if (!row) return;
    if (QAction* display = MenuItem(QStringLiteral("mnuMessageDisplay")))
        display->setText(QStringLiteral("Display ") + row->Text());
    for (const char* item :
         {"mnuMessageDisplay", "mnuEditMessage", "mnuDeleteMessage", "mnuPurgeMessages", "mnuPrintMessage"})
        enable(this, item, true);
    // Export needs a real date, so this narrows the general enabling done on focus: a row whose
    // Date column does not read as a date gets the command disabled.
    enable(this, "mnuExportMessageToOutlook", vb::IsDate(row->SubItems(1)));
    // The mouse position is relative to the list's viewport, while a popup is placed in screen
    // coordinates.
    if (QMenu* menu = Menu(QStringLiteral("mnuMessages"))) menu->popup(lvMessageCenter->viewport()->mapToGlobal(pos));
}
