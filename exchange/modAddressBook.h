#pragma once
// The address book Address.adr in the program folder: one entry per line, "name,address" or an
// address alone. The first comma of a line splits name and address; a line without one is an
// address alone (the mail dialog's Add writes those). Written as UTF-8 with CR LF line ends;
// a book still in Windows-1252 is read as such.
#include <QString>
#include <QVector>

namespace modAddressBook {

struct Entry {
    QString name;     // "" for an address alone
    QString address;
};

QString FilePath();
// The entries in file order, blank lines left out; none when the file is missing. Throws when
// the file cannot be read.
QVector<Entry> Read();
// Appends one line holding the address alone. Throws when the file cannot be written.
void AppendAddress(const QString& address);
// Replaces the book with these entries, whole or not at all. Throws on a failure.
void Write(const QVector<Entry>& entries);

}  // namespace modAddressBook
