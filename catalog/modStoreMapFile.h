#pragma once
// The store map file ("<store>.gil"): one store's aisle map as comma-separated fields, three to
// a record (store, item category, aisle). The reader takes the fields as one stream: a quoted
// field may hold commas and doubled quotes, and a record may run across a line end.
// The writer quotes a field only when it holds a comma, a double quote or a line end, so every
// other line is the plain "store,category,aisle" form.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace modStoreMapFile {

struct Record {
    QString store, itemCategory, isle;
};

// The records of a file's bytes (UTF-8 when valid, else Windows-1252), each field a name as
// stored (ado::TrimmedName, quoted fields too); nothing when the bytes are no store map: not
// text, a quote left open, text after a closing quote, a last record short of fields, a record
// without a store or category (blanks alone included), or a field holding a control character
// (a line end inside quotes included). No bytes are no records, which is valid.
std::optional<QList<Record>> Parse(const QByteArray& bytes);

// One line of the file, ended by CR LF, for already trimmed fields.
QString FormatLine(const Record& record);

// The file name for a store: path separators, control characters and leading dots become
// "_", so the file always lands in the folder it is written to; the extension ".gil" follows.
QString SafeFileName(const QString& storeName);

}  // namespace modStoreMapFile
