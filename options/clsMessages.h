#pragma once
// clsMessages: the record class of table Messages. A message or reminder is found by its
// Title; Date is a day ('yyyy-MM-dd') or the word "None"; Type 1 is a reminder, 2 a message;
// ReminderTime 1 = before closing, 2 = in 10 minutes, 3 = in 1 hour, 4 = at its date.
//
// Getters read the current row of the class recordset (OpenDB); setters stage values for
// UpdateMessage. The table operations report their failures under "Message.<Operation>"
// (PurgeExpired and ExportToOutlook under "Messages.<Operation>").
#include "core/LoadedRecord.h"
#include "core/RecordClass.h"

#include <QDate>
#include <QList>
#include <QString>

class clsMessages : public RecordClass {
public:
    clsMessages();
    ~clsMessages() override;

    // ---- properties
    QString Subject() const;  // column Title
    void setSubject(const QString& value) { m_subject = value.left(50); }
    QString Body() const;
    void setBody(const QString& value) { m_body = value; }
    QString MesDate() const;  // column Date as text
    void setMesDate(const QString& value) { m_mesDate = value; }
    int ReminderTime() const;
    void setReminderTime(int value) { m_reminderTime = value; }

    // ---- reading the table (each throws on a failure)
    // A message as the message centre and the reminder windows show it.
    struct MessageRow {
        QString title;
        QString body;
        QString date;  // a stored day or "None"
        bool reminder = false;
    };
    // Every message, in table order.
    static QList<MessageRow> AllMessages();
    // Every message's title and stored date, in table order (the day's events list).
    struct Dated {
        QString title;
        QString date;
    };
    static QList<Dated> TitlesAndDates();
    // Reminders due at their date become reminders due before closing; then every reminder
    // dated on or before today ("None" sorts after every day, so undated ones never come).
    static QList<MessageRow> DueReminders(const QDate& today);
    // Opens every message not left for its date on the class recordset.
    void OpenNotLeftForTheirDate();

    // ---- table operations
    // Writes one staged value (the first set of body, date, reminder code) into the first row
    // of the title.
    void UpdateMessage(const QString& title);
    // Appends a row; an empty body is stored, and given back, as "(None)". True when stored.
    bool WriteNew(const QString& subject, QString& body, const QString& mesDate, int messageType, int reminderTime);
    bool Exists(const QString& title);
    // Deletes the first row of the title; True when one was deleted.
    bool DelMessage(const QString& title);

    // ---- a reminder window's row
    // The first row of the title as a reminder window shows it (isLoaded() false when none).
    // A failure is reported under "Message.LoadReminder" and gives a row not loaded.
    static LoadedRecord LoadReminder(const QString& title);
    // What became of a reminder window's command: done, no row of the title stored (nothing
    // to do), or not done after a question about a change made elsewhere (or a failure).
    enum class ReminderResult { Done, NotStored, Cancelled };
    // When the reminder comes again (a ReminderTime code), written only where the row still
    // holds what the window loaded; asks first when another window or program changed that or
    // deleted the reminder since. A window that found no row when it opened reads it now.
    static ReminderResult SaveReminderTime(LoadedRecord& reminder, const QString& title, int reminderTime);
    // Deletes the reminder, asking first when another window or program changed it since the
    // window loaded it; one already deleted is Done.
    static ReminderResult RemoveReminder(LoadedRecord& reminder, const QString& title);
    // Deletes the messages dated before today after asking, with their message-centre rows.
    void PurgeExpired();
    // Writes the message as a calendar item (today's event, due in 7 days). When no subject or
    // body was staged, the title is the event's name and the stored body its summary. True when
    // the file was written and handed on; False after the error report or the one sentence.
    bool ExportToOutlook(const QString& messageSubject, bool createEvent, bool isReminder);

private:

    QString m_subject, m_body, m_mesDate;
    int m_reminderTime = 0;
};
