#include "modSubstituteFile.h"

#include "platform/data/namecolumns.h"
#include "platform/files/textfile.h"

#include <QStringList>

namespace {

// The fields of one line; nothing when the line is malformed.
std::optional<QStringList> fields(const QString& line) {
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && line[i] == QLatin1Char(' ')) ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) return std::nullopt;  // a quote left open
            // An ingredient's name, quoted or not, without its end blanks: as it is stored.
            field = ado::TrimmedName(line.mid(i + 1, close - i - 1));
            i = close + 1;
            while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t'))) ++i;
            if (i < n && line[i] != QLatin1Char(',')) return std::nullopt;  // text after the closing quote
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = ado::TrimmedName(line.mid(i, end - i));
            i = end;
        }
        out << field;
        if (i >= n) break;
        ++i;  // the comma
    }
    return out;
}

}  // namespace

namespace modSubstituteFile {

std::optional<QList<Substitution>> ReadSubstitutions(const QByteArray& bytes) {
    if (bytes.size() > MaximumBytes) return std::nullopt;
    QList<Substitution> records;
    const QString text = TextFile::Decode(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const auto parts = fields(line);
        if (!parts || parts->size() != 2 || parts->at(0).isEmpty()) continue;
        records.append({parts->at(0), parts->at(1)});
    }
    return records;
}

}  // namespace modSubstituteFile
