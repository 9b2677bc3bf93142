#pragma once
// Text files the suite reads may come from older Windows installs: they are taken as UTF-8
// when they are valid UTF-8, otherwise as Windows-1252. Files the suite writes are UTF-8,
// except where text is appended to a file already in Windows-1252, which keeps its code page.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "filelock.h"

namespace TextFile {
bool IsValidUtf8(const QByteArray& bytes);
QString Decode(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
// Characters Windows-1252 cannot hold become "?".
QByteArray EncodeWindows1252(const QString& text);
// Whether bytes read from a file the suite takes as text are text: not empty, and free of the
// control bytes no text in either code page holds (NUL and the other C0 codes but tab, the line
// ends, form feed and the old end-of-file mark) and, unless they are UTF-8, of the five codes
// Windows-1252 leaves unassigned. Anything else is taken for a damaged or binary file.
bool LooksLikeText(const QByteArray& bytes);
// Whether the text holds a control character (C0, DEL or C1, tab and line ends included): no
// name the suite stores holds one, so a file that gives one is damaged.
bool HasControlCharacter(const QString& text);
// Every character of the text has a Windows-1252 code.
bool FitsWindows1252(const QString& text);
// Appends the text and CR LF to the file (made when missing), through WholeFile::Append: in
// Windows-1252 when the file already holds text that is not UTF-8, else in UTF-8. False when it
// could not be written (the file then as it was; why, when given, says why).
bool AppendLine(const QString& path, const QString& text, QString* why = nullptr);
// The same for several lines in one change, waiting at most waitMs for the file's lock (below 0:
// the suite's wait); lockState tells how the lock stood (Busy: another program kept it, and the
// lines may be appended again later).
bool AppendLines(const QString& path, const QStringList& lines, QString* why, int waitMs, FileLock::State* lockState);
}  // namespace TextFile
