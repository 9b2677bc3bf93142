#include "RecipeFileLines.h"

#include "platform/files/textfile.h"

namespace {
constexpr qsizetype kChunk = 1024 * 1024;
// The old end-of-file mark (Ctrl+Z) that DOS-era writers put after the last line, or in
// place of its line end.
constexpr char kEndOfFile = 0x1A;
}

RecipeFileLines::RecipeFileLines(const QString& path) : m_file(path) {}

bool RecipeFileLines::open() { return m_file.open(QIODevice::ReadOnly); }

// Appends the next chunk to the unread rest of the buffer; false when nothing more came.
bool RecipeFileLines::fill() {
    if (m_eof) return false;
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const qint64 got = m_file.read(m_buffer.data() + old, kChunk);
    if (got <= 0) {
        m_buffer.resize(old);
        m_eof = true;
        return false;
    }
    m_buffer.resize(old + got);
    return true;
}

bool RecipeFileLines::next(QString& line) {
    if (m_ended) return false;
    QByteArray bytes;
    bool cut = false;
    for (;;) {
        const char* begin = m_buffer.constData() + m_pos;
        const qsizetype avail = m_buffer.size() - m_pos;
        qsizetype end = -1;
        for (qsizetype i = 0; i < avail; ++i) {
            if (begin[i] == '\n' || begin[i] == '\r' || begin[i] == kEndOfFile) {
                end = i;
                break;
            }
        }
        if (end < 0) {
            // No line end buffered yet: keep what fits the line and read on.
            if (!cut) {
                const qsizetype room = MaxLineBytes - bytes.size();
                if (avail > room) {
                    bytes.append(begin, room);
                    cut = true;
                } else {
                    bytes.append(begin, avail);
                }
            }
            m_consumed += avail;
            m_pos = m_buffer.size();
            if (!fill()) {
                if (bytes.isEmpty() && !cut) return false;
                break;
            }
            continue;
        }
        if (!cut) {
            const qsizetype room = MaxLineBytes - bytes.size();
            bytes.append(begin, qMin(end, room));
            cut = end > room;
        }
        const bool cr = begin[end] == '\r';
        const bool endOfFile = begin[end] == kEndOfFile;
        m_pos += end + 1;
        m_consumed += end + 1;
        if (endOfFile) {
            // Nothing after the mark is read; the line before it is the last one, whether or
            // not a line end came first.
            m_ended = true;
            if (bytes.isEmpty() && !cut) return false;
        } else if (cr) {
            // CR LF is one line end, also when the LF comes with the next chunk.
            if (m_pos >= m_buffer.size()) fill();
            if (m_pos < m_buffer.size() && m_buffer.at(m_pos) == '\n') {
                ++m_pos;
                ++m_consumed;
            }
        }
        break;
    }
    m_lineCut = cut;
    line = TextFile::IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : TextFile::DecodeWindows1252(bytes);
    if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    return true;
}
