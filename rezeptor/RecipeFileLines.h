#pragma once
// Reads a recipe file line by line without holding it whole: lines end at CR LF, LF or CR;
// each line is UTF-8 when it is valid UTF-8, else Windows-1252. A line is kept whole up to
// MaxLineBytes, more than any recipe the reader takes; a longer one is cut there, the rest of
// it skipped, and lineCut() tells so. The old end-of-file mark 0x1A ends the file wherever it
// stands: the text before it on its line is the last line, and nothing after it is read.
#include <QByteArray>
#include <QFile>
#include <QString>

class RecipeFileLines {
public:
    static constexpr qsizetype MaxLineBytes = 8 * 1024 * 1024;

    explicit RecipeFileLines(const QString& path);
    bool open();
    QString errorString() const { return m_file.errorString(); }
    // Next line into line; false at the end of the file.
    bool next(QString& line);
    // The line last given was longer than MaxLineBytes and is not all there.
    bool lineCut() const { return m_lineCut; }
    qint64 bytesRead() const { return m_consumed; }
    qint64 size() const { return m_file.size(); }

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_lineCut = false;
    bool m_ended = false;  // the end-of-file mark was read
    qint64 m_consumed = 0;
};
