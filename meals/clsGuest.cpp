/*
 * Reads guests from the open recordset and adds new ones from separately staged values, so a
 * getter does not show what a setter has just staged.
 */
#include "clsGuest.h"

#include "core/modConnection.h"
#include "platform/data/errorreport.h"

using modConnection::cn;

clsGuest::clsGuest() : RecordClass(QStringLiteral("Guests")) {}
clsGuest::~clsGuest() = default;

QString clsGuest::GuestName() const { return FieldText(QStringLiteral("GuestName")); }
QString clsGuest::GuestEmail() const { return FieldText(QStringLiteral("GuestEmail")); }
QString clsGuest::GuestComment() const { return FieldText(QStringLiteral("GuestComment")); }

bool clsGuest::WriteNew() {
    return ErrorReport::Run(QStringLiteral("Guest.WriteNew"), false, [&]() -> bool {
        // a guest the user adds
        cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Guests ([GuestName],[GuestEmail],[GuestComment]) VALUES (?,?,?)"),
                     {m_name, m_email, m_comment});
        // Reached only when the INSERT did not throw; otherwise Run gives the false passed to it.
        return true;
    });
}
