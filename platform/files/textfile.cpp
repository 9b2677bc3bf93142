/*
 * Reads bytes as UTF-8 or, failing that, as Windows-1252, and picks the encoding of appended lines
 * by the same test. kHigh serves both directions: decoding indexes it by the byte less 0x80,
 * encoding searches it. The append chooses inside WholeFile::Append's callback, from the very
 * bytes the new lines are joined to.
 */
#include "textfile.h"

#include "wholefile.h"

#include <QFile>
#include <QStringDecoder>

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned codes, read as the same code point.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

namespace TextFile {

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: the bytes are only read, and errors only found, once its result
    // becomes a string.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString DecodeWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // 0x80 takes kHigh[0], U+20AC; 0x81 finds 0 there and stays U+0081.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return DecodeWindows1252(bytes);
}

bool LooksLikeText(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    bool unassigned1252 = false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) return false;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] == 0) unassigned1252 = true;
    }
    // A byte such as 0x81 can still be part of UTF-8, as in C3 81 (U+00C1), so the whole content
    // decides before it is refused.
    return !unassigned1252 || IsValidUtf8(bytes);
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            // U+20AC matches entry 0 and gives 0x80; U+0081 matches nothing, its slot holding 0,
            // and stays "?".
            if (kHigh[i] == u && u != 0) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

// A character replaced by "?" comes back different and fails the comparison; a "?" already in the
// text passes.
bool FitsWindows1252(const QString& text) { return DecodeWindows1252(EncodeWindows1252(text)) == text; }

bool AppendLine(const QString& path, const QString& text, QString* why) {
    return AppendLines(path, {text}, why, -1, nullptr);
}

bool AppendLines(const QString& path, const QStringList& lines, QString* why, int waitMs, FileLock::State* lockState) {
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // A missing or empty file gives no bytes, which count as valid UTF-8, so its first lines are
    // written in UTF-8.
    const QString problem = WholeFile::Append(
        path, [&text](const QByteArray& present) { return IsValidUtf8(present) ? text.toUtf8() : EncodeWindows1252(text); },
        waitMs, lockState);
    if (why) *why = problem;
    return problem.isEmpty();
}

}  // namespace TextFile
