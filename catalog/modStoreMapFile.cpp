#include "modStoreMapFile.h"
#include "platform/data/namecolumns.h"
#include "platform/files/filename.h"

#include "platform/files/textfile.h"

namespace modStoreMapFile {

namespace {

bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Reads every field of the text; false when a quoted field is malformed.
bool readFields(const QString& text, QStringList& fields) {
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        // Blank lines carry no field; blanks before a field are not part of it.
        while (i < n && (isBlank(text[i]) || isLineEnd(text[i]))) ++i;
        if (i >= n) break;
        QString field;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (!closed) return false;
            while (i < n && isBlank(text[i])) ++i;
            if (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i])) return false;
        } else {
            const int start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i])) ++i;
            field = text.mid(start, i - start).trimmed();
        }
        fields << field;
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            // A comma that ends a line leaves an empty last field on it.
            int j = i;
            while (j < n && isBlank(text[j])) ++j;
            if (j >= n || isLineEnd(text[j])) {
                fields << QString();
                i = j;
            }
        }
    }
    return true;
}

bool needsQuotes(const QString& field) {
    for (const QChar c : field)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || isLineEnd(c)) return true;
    return false;
}

QString quoted(const QString& field) {
    if (!needsQuotes(field)) return field;
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

}  // namespace

std::optional<QList<Record>> Parse(const QByteArray& bytes) {
    // Binary bytes can still split into fields by chance; they are refused before any field.
    if (!bytes.isEmpty() && !TextFile::LooksLikeText(bytes)) return std::nullopt;
    QString text = TextFile::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList fields;
    if (!readFields(text, fields) || fields.size() % 3 != 0) return std::nullopt;
    QList<Record> records;
    // Every field is a name (store, category, aisle): quoted or not, its end blanks are no part
    // of it, so the import finds the names already stored and a second import adds nothing.
    for (QString& field : fields) field = ado::TrimmedName(field);
    for (int i = 0; i < fields.size(); i += 3) {
        if (fields[i].isEmpty() || fields[i + 1].isEmpty()) return std::nullopt;
        for (int f = i; f < i + 3; ++f)
            if (TextFile::HasControlCharacter(fields[f])) return std::nullopt;
        records.append({fields[i], fields[i + 1], fields[i + 2]});
    }
    return records;
}

QString FormatLine(const Record& record) {
    return quoted(record.store) + QLatin1Char(',') + quoted(record.itemCategory) + QLatin1Char(',') +
           quoted(record.isle) + QStringLiteral("\r\n");
}

QString SafeFileName(const QString& storeName) { return FileName::Safe(storeName) + QStringLiteral(".gil"); }

}  // namespace modStoreMapFile
