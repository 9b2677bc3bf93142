#pragma once
// clsGuest: the record class of table Guests. Names need not be unique: WriteNew always adds.
#include "core/RecordClass.h"

#include <QString>

class clsGuest : public RecordClass {
public:
    clsGuest();
    ~clsGuest() override;

    QString GuestName() const;
    void setGuestName(const QString& value) { m_name = value; }
    QString GuestEmail() const;
    void setGuestEmail(const QString& value) { m_email = value; }
    QString GuestComment() const;
    void setGuestComment(const QString& value) { m_comment = value; }

    // Appends a guest from the staged values (the name stored as every name is, without the
    // blanks at its ends). Reports under "Guest.WriteNew".
    bool WriteNew();
    // Deleting a guest is offered nowhere: changes nothing and answers false.
    bool DeleteGuest() { return false; }

private:
    QString m_name, m_email, m_comment;
};
