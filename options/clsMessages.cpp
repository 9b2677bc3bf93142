/*
 * Lists, adds, changes, deletes and exports rows of the Messages table, where Type 1 marks a
 * reminder. The list queries copy their rows out of a recordset and run outside ErrorReport::Run,
 * so an error there goes to the caller; the commands on single messages run inside it, and its
 * second argument is what they return on failure. A reminder window can keep the LoadedRecord from
 * LoadReminder and pass it to SaveReminderTime or RemoveReminder, which share one save path.
 * UpdateMessage works instead from the values set on the object.
 */
#include "clsMessages.h"

#include "clsCalendar.h"

#include "platform/data/adobusy.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"

namespace {

using modConnection::cn;

const QString TitleLookup = QStringLiteral("SELECT * FROM Messages WHERE [Title] = ?");

const QStringList ReminderFields = {QStringLiteral("Title"), QStringLiteral("Body"), QStringLiteral("Date"),
                                    QStringLiteral("Type"), QStringLiteral("ReminderTime")};

// Goes by way of the rowid so that a title held by several rows gives the same one each time, the
// lowest; a title without a row gives a record that is not loaded.
LoadedRecord readReminder(const QString& title) {
    const QVariant row =
        cn().Scalar(QStringLiteral("SELECT rowid FROM Messages WHERE [Title] = ? ORDER BY rowid LIMIT 1"), {title});
    if (!row.isValid()) return LoadedRecord();
    return LoadedRecord::Read(QStringLiteral("Messages"), QStringLiteral("rowid"), row, ReminderFields);
}

}  // namespace

clsMessages::clsMessages() : RecordClass(QStringLiteral("Messages")) {}
clsMessages::~clsMessages() = default;

QString clsMessages::Subject() const { return FieldText(QStringLiteral("Title")); }
QString clsMessages::Body() const { return FieldText(QStringLiteral("Body")); }
QString clsMessages::MesDate() const { return FieldText(QStringLiteral("Date")); }
int clsMessages::ReminderTime() const { return int(FieldLong(QStringLiteral("ReminderTime"))); }

namespace {
// Reads from the recordset's current row to its end and leaves it there. Type is tested for Null
// before it is read as a number, so a row without a type counts as no reminder.
QList<clsMessages::MessageRow> rowsOf(ado::Recordset& rs) {
    QList<clsMessages::MessageRow> rows;
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("Body")),
                     rs.TextOrEmpty(QStringLiteral("Date")),
                     !rs.IsNull(QStringLiteral("Type")) && rs.Long(QStringLiteral("Type")) == 1});
    return rows;
}
}  // namespace

QList<clsMessages::MessageRow> clsMessages::AllMessages() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Messages"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    return rowsOf(rs);
}

QList<clsMessages::Dated> clsMessages::TitlesAndDates() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Title], [Date] FROM Messages"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<Dated> rows;
    rows.reserve(rs.RecordCount());
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.TextOrEmpty(QStringLiteral("Title")), rs.TextOrEmpty(QStringLiteral("Date"))});
    return rows;
}

QList<clsMessages::MessageRow> clsMessages::DueReminders(const QDate& today) {
    {
        // Putting reminders left for their date back is start-up upkeep: it waits longer for other
        // programs and, when they still hold the file, is left for the next start without a box.
        ado::BackgroundWork upkeep(cn(), ado::UpkeepWaitMs());
        // The update has its own Run, so a failure here does not keep the query below from listing
        // what is due. It comes first so that the rows listed already carry 1 in place of 4.
        ErrorReport::Run(QStringLiteral("Message.DueReminders"), [&] {
            // reminders left for their date put back at start-up
            cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE Messages SET [ReminderTime] = 1 WHERE [Type] = 1 AND [ReminderTime] = 4"));
        });
    }
    // Dates are compared as text, which works because ISO days sort in calendar order: on
    // 2024-05-10 both "2024-05-09" and "2024-05-10" are due, "2024-05-11" is not.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Messages WHERE [Type] = 1 AND [Date] <= ?"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, {vb::IsoDate(today)});
    return rowsOf(rs);
}

void clsMessages::OpenNotLeftForTheirDate() {
    // A row whose ReminderTime is Null is left out too, since in SQL a comparison with Null is not
    // true.
    OpenDB(QStringLiteral("SELECT * FROM Messages WHERE [ReminderTime] <> 4"), ado::adOpenKeyset, ado::adLockReadOnly);
}

void clsMessages::UpdateMessage(const QString& title) {
    ErrorReport::Run(QStringLiteral("Message.UpdateMessage"), [&] {
        LoadedRecord message = readReminder(title);
        if (!message.isLoaded()) return;
        // One call writes one field, the first that is set in the order body, date, reminder time:
        // with a body and a reminder time of 2, the body alone is stored. Empty text and 0 mean
        // "not set", so this method cannot store either of them.
        if (!m_body.isEmpty())
            message.WriteUnasked({{QStringLiteral("Body"), m_body}});
        else if (!m_mesDate.isEmpty())
            message.WriteUnasked({{QStringLiteral("Date"), m_mesDate}});
        else if (m_reminderTime != 0)
            message.WriteUnasked({{QStringLiteral("ReminderTime"), m_reminderTime}});
    });
}

bool clsMessages::WriteNew(const QString& subject, QString& body, const QString& mesDate, int messageType,
                           int reminderTime) {
    return ErrorReport::Run(QStringLiteral("Message.WriteNew"), false, [&]() -> bool {
        // body is the caller's own variable, so the caller sees "(None)" as well.
        if (body.isEmpty()) body = QStringLiteral("(None)");
        // WHERE 0 matches no row: the recordset serves just to take the new one.
        ado::Recordset rs;
        // a message or reminder the user makes
        rs.Open(ado::Write::New, QStringLiteral("SELECT * FROM Messages WHERE 0"), cn(), ado::adOpenStatic, ado::adLockOptimistic);
        rs.AddNew();
        rs.SetField(QStringLiteral("Title"), subject);
        rs.SetField(QStringLiteral("Body"), body);
        rs.SetField(QStringLiteral("Date"), mesDate);
        rs.SetField(QStringLiteral("Type"), messageType);
        rs.SetField(QStringLiteral("ReminderTime"), reminderTime);
        rs.Update();
        rs.Close();
        return true;
    });
}

bool clsMessages::Exists(const QString& title) {
    return ErrorReport::Run(QStringLiteral("Message.Exists"), false, [&]() -> bool {
        // False also comes back when the query fails, so it does not prove that the title is free.
        return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM Messages WHERE [Title] = ?"), {title}).toLongLong() >= 1;
    });
}

bool clsMessages::DelMessage(const QString& title) {
    return ErrorReport::Run(QStringLiteral("Message.DelMessage"), false, [&]() -> bool {
        ado::Recordset rs;
        // the message the user deleted
        rs.Open(ado::Write::Delete, TitleLookup, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {title});
        bool deleted = false;
        // Deletes a single row even when several share the title; no match gives false without an
        // error.
        if (rs.RecordCount() >= 1) {
            rs.Delete();
            deleted = true;
        }
        rs.Close();
        return deleted;
    });
}

namespace {

const LoadedRecord::Subject& reminderSubject() {
    static const LoadedRecord::Subject subject{QStringLiteral("reminder"),
                                               {{QStringLiteral("Body"), QStringLiteral("Text")},
                                                {QStringLiteral("ReminderTime"), QStringLiteral("Reminder time")}},
                                               {}};
    return subject;
}

// The save cycle of one reminder command; a window that found no row reads the row now.
clsMessages::ReminderResult saveReminder(const QString& label, LoadedRecord& reminder, const QString& title,
                                         const QVariantMap& now, bool remove) {
    using Result = clsMessages::ReminderResult;
    return ErrorReport::Run(label, Result::Cancelled, [&]() -> Result {
        // The record is the caller's, so a row read here stays with the window for its next
        // command.
        if (!reminder.isLoaded()) reminder = readReminder(title);
        if (!reminder.isLoaded()) return Result::NotStored;
        LoadedRecord::Edit edit{&reminder, now, title, remove};
        // Cancelled covers any outcome of Save other than Saved, and an error too; NotStored is
        // kept for a title without a row.
        return LoadedRecord::Save({edit}, reminderSubject()) == LoadedRecord::Saved ? Result::Done : Result::Cancelled;
    });
}

}  // namespace

LoadedRecord clsMessages::LoadReminder(const QString& title) {
    return ErrorReport::Run(QStringLiteral("Message.LoadReminder"), LoadedRecord(),
                            [&]() -> LoadedRecord { return readReminder(title); });
}

clsMessages::ReminderResult clsMessages::SaveReminderTime(LoadedRecord& reminder, const QString& title,
                                                          int reminderTime) {
    return saveReminder(QStringLiteral("Message.UpdateMessage"), reminder, title,
                        {{QStringLiteral("ReminderTime"), reminderTime}}, false);
}

clsMessages::ReminderResult clsMessages::RemoveReminder(LoadedRecord& reminder, const QString& title) {
    // A removal has no new field values, hence the empty map; the flag alone asks for it.
    return saveReminder(QStringLiteral("Message.DelMessage"), reminder, title, {}, true);
}

void clsMessages::PurgeExpired() {
    ErrorReport::Run(QStringLiteral("Messages.PurgeExpired"), [&] {
        // The comparison is strict, so a message dated today stays.
        ado::Recordset rs;
        // "None" and other words sort after every ISO day, so they never count as dated.
        rs.Open(ado::Write::Purge, QStringLiteral("SELECT * FROM Messages WHERE [Date] < ?"), cn(), ado::adOpenKeyset,
                ado::adLockOptimistic, -1, {vb::IsoDate(QDate::currentDate())});
        const long n = rs.RecordCount();
        if (n < 1) {
            MsgBox(QStringLiteral("There are no expired Messages in the database."), vbInformation + vbOKOnly,
                   QStringLiteral("No Expired"));
        } else {
            modGlobals::MsgResult =
                MsgBox(QStringLiteral("This will delete ") + QString::number(n) + QStringLiteral(" messages, Are you sure?"),
                       vbYesNo + vbQuestion, QStringLiteral("Delete Messages"));
            if (modGlobals::MsgResult == vbYes) {
                for (; !rs.isEOF(); rs.MoveNext()) {
                    const QString date = rs.TextOrEmpty(QStringLiteral("Date"));
                    // An empty date sorts before any ISO day and so passes the query; this check
                    // keeps such a row from being deleted.
                    if (!vb::IsDate(date)) continue;
                    // The title has to be read before Delete, while the recordset still stands on
                    // the row.
                    modMainWindow::RemoveMessageRow(rs.TextOrEmpty(QStringLiteral("Title")));
                    rs.Delete();
                }
            }
        }
        rs.Close();
    });
}

bool clsMessages::ExportToOutlook(const QString& messageSubject, bool createEvent, bool isReminder) {
    Q_UNUSED(isReminder);
    return ErrorReport::Run(QStringLiteral("Messages.ExportToOutlook"), false, [&]() -> bool {
        // A body set on the object wins over the stored one. With neither, the summary stays empty
        // and the calendar file gets no SUMMARY line.
        QString summary = m_body;
        if (summary.isEmpty()) {
            ado::Recordset rs;
            rs.Open(TitleLookup, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {messageSubject});
            if (!rs.isEOF()) summary = rs.TextOrEmpty(QStringLiteral("Body"));
            rs.Close();
        }
        const QDate today = QDate::currentDate();
        clsCalendar calendar;
        calendar.Attendee = QString();
        calendar.Completed = QDateTime(today.addDays(7), QTime(0, 0));
        calendar.Created = QDateTime::currentDateTime();
        calendar.Description = messageSubject;
        calendar.Due = QDateTime(today, QTime(0, 0));
        calendar.DTStart = QDateTime(today, QTime(0, 0));
        calendar.DTEnd = QDateTime(today, QTime(0, 0));
        calendar.Location = QString();
        calendar.Summary = summary;
        // The subject set on the object, or else the title passed in, names the file. WriteData
        // throws when the file cannot be written, which Run turns into false; with createEvent,
        // false can also mean that no program opened it.
        return calendar.WriteData(m_subject.isEmpty() ? messageSubject : m_subject, createEvent);
    });
}
