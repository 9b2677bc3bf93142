/*
 * Reads, changes and writes settings files in the INI form of QSettings. The constructor splits
 * the bytes with readLine into sections of entries, names decoded and values left raw; value
 * decodes one on demand and setValue encodes one, so an entry that is not set anew is written back
 * with the value bytes it was read with. Keys have the form "section/name", and the section with
 * the empty name is written as [General]. Comments and lines without "=" are not stored, so they
 * are gone after a Write. Changes stay in memory until Write is called.
 */
#include "inifile.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <tuple>

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
int octValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// One line of the text from pos, as QSettings parts them: a quoted value may run over a line
// break, a backslash carries on the line, ";" starts a comment. False at the end.
bool readLine(const QByteArray& data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals) {
    const qsizetype n = data.size();
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < n && isSpace(data[start])) ++start;
    qsizetype i = start;
    while (i < n) {
        const char ch = data[i++];
        if (ch == '=') {
            // The first "=" outside quotes parts key from value; later ones belong to the value,
            // so a=b=c has the value b=c.
            if (!inQuotes && equals == -1) equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // The break is left unread; the next call skips it as leading blank space.
                --i;
                break;
            }
        } else if (ch == '\\') {
            // The character after a backslash is taken without a look, so \" does not switch the
            // quotes and an escaped line break does not end the line.
            if (i < n) {
                const char next = data[i++];
                if (i < n && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            // A ";" that opens the line makes it a comment: it is skipped with the blanks after
            // it, and the line starts anew at what follows.
            if (i == start + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < n && isSpace(data[i])) ++i;
                start = i;
            } else if (!inQuotes) {
                // After other text the ";" is put back, so the next call meets it at its start and
                // drops the rest as a comment.
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    return length > 0;
}

// A name as written: letters, digits, "_-." as they are, "/" as "\", others as %XX or %UXXXX.
QByteArray escapedKey(const QString& key) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            // A blank (0x20) gives %20, while € (U+20AC) takes the branch below and gives %U20AC.
            out += '%';
            out += hex[ch / 16];
            out += hex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(ch >> shift) & 0xF];
        }
    }
    return out;
}

// Undoes escapedKey. Bytes written unescaped are read as UTF-8, and a "%" without valid hex digits
// after it stays a plain "%".
QString unescapedKey(const QByteArray& key) {
    const QString decoded = QString::fromUtf8(key);
    QString out;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar ch = decoded.at(i);
        if (ch == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == decoded.size() - 1) {
            out += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // With too few characters left ok stays false, so a cut-off "%4" at the end comes out
        // unchanged.
        const ushort code = first + digits > decoded.size() ? 0 : decoded.mid(first, digits).toUShort(&ok, 16);
        if (!ok) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// A text as written: escaped, in quotes where it holds ";", "," or "=" or starts or ends with a
// blank; one starting with "@" gets another, so it is not read as a typed value.
QByteArray escapedValue(QString text) {
    if (text.startsWith(QLatin1Char('@'))) text.prepend(QLatin1Char('@'));
    QByteArray out;
    bool quotes = false;
    bool escapeNextIfDigit = false;
    // Plain letters go out as UTF-8 a run at a time, so that a pair of surrogates stays one letter.
    QString run;
    auto flush = [&] {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch == ';' || ch == ',' || ch == '=') quotes = true;
        // escapeNextIfDigit is set after a numbered escape: a hex digit next would be read as part
        // of the number, so it is escaped too. U+0001 followed by "a" gives \x1\x61.
        if (ch >= 0x20 && ch != '"' && ch != '\\' && !(escapeNextIfDigit && ch < 0x80 && hexValue(char(ch)) >= 0)) {
            escapeNextIfDigit = false;
            run += qc;
            continue;
        }
        flush();
        if (escapeNextIfDigit && ch < 0x80 && hexValue(char(ch)) >= 0) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            out += "\\x" + QByteArray::number(uint(ch), 16);
            escapeNextIfDigit = true;
        }
    }
    flush();
    // Without quotes a ";" would end the line, a "," would make a list, and blanks at the ends
    // would be trimmed on reading. Quotes inside the text are already escaped here.
    if (quotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

// The value as the settings class reads it: one text, or a list where an unquoted comma parts it.
bool unescapedValue(const QByteArray& str, QString& text, QStringList& list) {
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype n = str.size();
    bool isList = false, inQuotes = false, quoted = false, cutShort = false;
    // chopLimit is the length of text that trimming must not go below. It moves up after escapes
    // and closing quotes, so blanks that were escaped or quoted survive.
    qsizetype i = 0, chopLimit = 0;
    auto skipSpaces = [&] {
        while (i < n && (str[i] == ' ' || str[i] == '\t')) ++i;
        chopLimit = text.size();
    };
    auto chop = [&] {
        while (text.size() > chopLimit && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'))))
            text.chop(1);
    };
    // A numbered escape: its digits from i on, in base 16 or 8.
    auto numbered = [&](char16_t value, int base) {
        // The digits have no set count; the run ends at the first character that is not one.
        // \x263a gives U+263A, and a longer number keeps its low 16 bits.
        while (i < n) {
            const int digit = base == 16 ? hexValue(str[i]) : octValue(str[i]);
            if (digit < 0) break;
            value = char16_t(value * base + digit);
            ++i;
        }
        text += QChar(value);
        cutShort = i >= n;
        chopLimit = text.size();
    };
    skipSpaces();
    while (i < n && !cutShort) {
        const char c = str[i];
        if (c == '\\') {
            if (++i >= n) {
                cutShort = true;
                break;
            }
            const char e = str[i++];
            bool coded = false;
            for (const auto& code : codes) {
                if (e == code[0]) {
                    text += QLatin1Char(code[1]);
                    coded = true;
                    break;
                }
            }
            if (coded) {
                chopLimit = text.size();
            } else if (e == 'x') {
                if (i >= n) cutShort = true;
                else if (hexValue(str[i]) >= 0) numbered(0, 16);
                else chopLimit = text.size();
            } else if (octValue(e) >= 0) {
                numbered(char16_t(octValue(e)), 8);
            } else {
                // A backslash before a line break joins the lines, CR LF counting as one break. An
                // unknown escape is dropped together with its letter.
                if ((e == '\n' || e == '\r') && i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != e) ++i;
                chopLimit = text.size();
            }
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipSpaces();
        } else if (c == ',' && !inQuotes) {
            // An unquoted item loses its trailing blanks: a , b gives "a" and "b".
            if (!quoted) chop();
            if (!isList) list.clear();
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            qsizetype j = i + 1;
            while (j < n && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
            // Decoded as one run up to the next special character; those are ASCII, so no UTF-8
            // sequence is split.
            text += QString::fromUtf8(str.mid(i, j - i));
            i = j;
        }
    }
    if (!cutShort && !quoted) chop();
    // The last item has no comma after it and is added here. For a single text, list stays as the
    // caller passed it.
    if (isList) list.append(text);
    return isList;
}

QByteArray headerOf(const QString& section) {
    if (section.isEmpty()) return QByteArrayLiteral("[General]");
    // A section really named "general" is written with a "%", since plain [General] stands for the
    // section without a name.
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) return QByteArrayLiteral("[%General]");
    return '[' + escapedKey(section) + ']';
}

// "section/name" parted as the settings class parts it: at the first "/".
std::pair<QString, QString> parted(const QString& key) {
    // Later slashes stay in the name: "a/b/c" gives section "a" and name "b/c".
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0) return {QString(), key};
    return {key.left(slash), key.mid(slash + 1)};
}

QString joined(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}
}  // namespace

IniFile::IniFile(const QByteArray& bytes) {
    // A UTF-8 byte order mark is dropped, as a header on the first line would otherwise not start
    // with "[".
    const QByteArray data = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    QString current;
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    while (readLine(data, pos, start, length, equals)) {
        const QByteArray line = data.mid(start, length);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            const QByteArray raw = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            // [General] selects the nameless section; [%General] selects the one named "General",
            // its letter case kept as written.
            if (raw.compare("general", Qt::CaseInsensitive) == 0) current.clear();
            else if (raw.compare("%general", Qt::CaseInsensitive) == 0) current = QString::fromLatin1(raw.mid(1));
            else current = unescapedKey(raw);
            Section& s = section(current);
            // The header's spelling in the file is kept for writing. Once the section holds
            // entries, a repeated header adds to them and the earlier spelling stays.
            if (s.entries.isEmpty()) s.header = close < 0 ? '[' + raw + ']' : line.left(close + 1);
            continue;
        }
        if (equals < 0) continue;
        const QByteArray key = data.mid(start, equals - start).trimmed();
        QString name = unescapedKey(key);
        if (name.isEmpty()) continue;
        QString sectionName = current;
        // A name under [General] may carry its own section: win\size there decodes to win/size and
        // is filed as "size" in section "win", where value looks for it.
        if (sectionName.isEmpty()) std::tie(sectionName, name) = parted(name);
        const bool moved = sectionName != current;
        // A moved entry needs a new key without the section part; others keep the spelling from
        // the file.
        Entry entry{name, moved ? escapedKey(name) : key, data.mid(equals + 1, start + length - equals - 1)};
        Section& s = section(sectionName);
        bool replaced = false;
        for (Entry& e : s.entries) {
            if (e.name == name) {
                // The last of several equal names wins, in the place of the first.
                e = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) s.entries << entry;
    }
}

// Finds the section by its exact name, letter case included, or appends it. Use the reference
// before the next call: an append can move the sections in memory.
IniFile::Section& IniFile::section(const QString& name) {
    for (Section& s : m_sections)
        if (s.name == name) return s;
    m_sections << Section{name, headerOf(name), {}};
    return m_sections.last();
}

QByteArray IniFile::bytes() const {
    QByteArray out;
    for (const Section& s : m_sections) {
        // An emptied section stays in memory but is left out of the file, header and all.
        if (s.entries.isEmpty()) continue;
        if (!out.isEmpty()) out += '\n';
        out += s.header + '\n';
        for (const Entry& e : s.entries) out += e.key + '=' + e.value + '\n';
    }
    return out;
}

IniFile IniFile::Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty one; the caller is not told.
    return IniFile(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

QString IniFile::Write(const QString& path) const {
    // The folder is made first where it is missing; the result returned is that of
    // WholeFile::Write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WholeFile::Write(path, bytes());
}

QStringList IniFile::keys() const {
    QStringList out;
    for (const Section& s : m_sections)
        for (const Entry& e : s.entries) out << joined(s.name, e.name);
    return out;
}

// True also for a list or an @Invalid() value, which value answers with an empty text rather than
// nullopt.
bool IniFile::contains(const QString& key) const { return value(key).has_value(); }

std::optional<QString> IniFile::value(const QString& key) const {
    const auto [sectionName, name] = parted(key);
    for (const Section& s : m_sections) {
        if (s.name != sectionName) continue;
        for (const Entry& e : s.entries) {
            if (e.name != name) continue;
            QString text;
            QStringList list;
            // A list of several texts is no one text.
            if (unescapedValue(e.value, text, list)) return QString();
            if (!text.startsWith(QLatin1Char('@'))) return text;
            // Takes off the "@" that escapedValue put in front.
            if (text.startsWith(QLatin1String("@@"))) return text.mid(1);
            // 11 is the length of "@ByteArray(" and 12 adds the closing bracket: "@ByteArray(abc)"
            // has 15 characters, so 3 are taken.
            if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(QLatin1Char(')')))
                return text.mid(11, text.size() - 12);
            if (text == QLatin1String("@Invalid()")) return QString();
            // Other typed values come back in their written form, "@" included.
            return text;
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const QString& key, const QString& text) {
    const auto [sectionName, name] = parted(key);
    Section& s = section(sectionName);
    for (Entry& e : s.entries) {
        if (e.name == name) {
            // Only the value changes; the entry keeps its place and its key's spelling.
            e.value = escapedValue(text);
            return;
        }
    }
    s.entries << Entry{name, escapedKey(name), escapedValue(text)};
}

void IniFile::remove(const QString& key) {
    // The slash spares "ab" when "a" is removed, while "a/b" goes, so removing a section's name
    // empties that section.
    const QString under = key + QLatin1Char('/');
    for (Section& s : m_sections) {
        s.entries.removeIf([&](const Entry& e) {
            const QString full = joined(s.name, e.name);
            return full == key || full.startsWith(under);
        });
    }
}
