#pragma once
// Reads a recipe file line by line without holding it whole: lines end at CR LF, LF or CR;
// each line is UTF-8 when it is valid UTF-8, else Windows-1252; a line longer than
// MaxLineBytes is cut there and the rest of it skipped.
#include <QByteArray>
#include <QFile>
#include <QString>

class RecipeFileLines {
public:
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    explicit RecipeFileLines(const QString& path);
    bool open();
    QString errorString() const { return m_file.errorString(); }
    // Next line into line; false at the end of the file.
    bool next(QString& line);
    // A NUL byte was met in what was read so far (the file is no text file).
    bool sawNul() const { return m_sawNul; }
    qint64 bytesRead() const { return m_consumed; }
    qint64 size() const { return m_file.size(); }

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_sawNul = false;
    qint64 m_consumed = 0;
};
