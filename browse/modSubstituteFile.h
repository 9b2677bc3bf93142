#pragma once
// The downloaded substitution list (Substitute.dat): one record per line, an ingredient and
// its substitute separated by a comma. A field in double quotes ends at its closing quote and
// may hold commas (the quotes are not part of it); an unquoted field ends at a comma or the
// line's end. Either is a name and loses its end blanks (ado::TrimmedName), as it is stored.
// Text is UTF-8 when valid, else Windows-1252.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace modSubstituteFile {

struct Substitution {
    QString ingredient;
    QString substitute;
    bool operator==(const Substitution& other) const = default;
};

// A list larger than this is no substitution list: it is refused whole.
constexpr qint64 MaximumBytes = 4 * 1024 * 1024;

// The records of the file's bytes, in order. A line that is not exactly two fields (empty,
// one field, three, a quote left open, text after a closing quote) is skipped. Nothing when
// the bytes exceed MaximumBytes.
std::optional<QList<Substitution>> ReadSubstitutions(const QByteArray& bytes);

}  // namespace modSubstituteFile
