/*
 * Keeps a small text book of names and addresses on disk. Read parses it into entries and Write
 * turns entries back into lines, while AppendAddress adds to the bytes already there without
 * parsing them. The WholeFile calls hand back a reason, empty on success, which fail turns into an
 * exception.
 */
#include "modAddressBook.h"

#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/files/wholefile.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace modAddressBook {

namespace {
[[noreturn]] void fail(const QString& why) { throw std::runtime_error(why.toStdString()); }

QString lineOf(const Entry& e) { return e.name.isEmpty() ? e.address : e.name + QLatin1Char(',') + e.address; }
}  // namespace

QString FilePath() { return QDir(ProgramFolder()).filePath(QStringLiteral("Address.adr")); }

QVector<Entry> Read() {
    QVector<Entry> entries;
    QByteArray bytes;
    if (const QString why = WholeFile::Read(FilePath(), bytes); !why.isEmpty()) fail(why);
    const QString text = TextFile::Decode(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Later commas stay in the address: "Ann,x,y" gives the name "Ann" and the address "x,y".
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            entries.push_back({QString(), line.trimmed()});
        else
            entries.push_back({line.left(comma).trimmed(), line.mid(comma + 1).trimmed()});
    }
    return entries;
}

void AppendAddress(const QString& address) {
    const QString why = WholeFile::Append(FilePath(), [&address](const QByteArray& existing) {
        // A book still in the old code page keeps it, so its other lines stay readable.
        const bool legacy = !existing.isEmpty() && !TextFile::IsValidUtf8(existing) && TextFile::FitsWindows1252(address);
        QByteArray bytes = legacy ? TextFile::EncodeWindows1252(address) : address.toUtf8();
        // A last line without a line end would otherwise run into the new address and make one
        // entry of two.
        if (!existing.isEmpty() && !existing.endsWith('\n')) bytes.prepend("\r\n");
        return bytes + "\r\n";
    });
    if (!why.isEmpty()) fail(why);
}

// Encodes as UTF-8 whatever the book held before; an empty list leaves an empty book.
void Write(const QVector<Entry>& entries) {
    QByteArray bytes;
    for (const Entry& e : entries) bytes += lineOf(e).toUtf8() + "\r\n";
    const QString why = WholeFile::Write(FilePath(), bytes);
    if (!why.isEmpty()) fail(why);
}

}  // namespace modAddressBook
