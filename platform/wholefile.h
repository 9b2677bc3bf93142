#pragma once
// A file written whole or not at all. QSaveFile alone does not promise it on this Qt: a write
// it keeps in its buffer, or one the disk takes only in part (a full disk), fails unseen, and
// commit() then puts the cut file in place of the older one.
#include <QByteArray>
#include <QString>

namespace WholeFile {
// Writes the bytes to the file, putting it in place only once every byte is on disk. Returns
// why it could not be written, in the system's words ("" when it was): the older file then
// stays as it was, and nothing is left beside it.
QString Write(const QString& path, const QByteArray& bytes);
// Why a file of that many bytes could not be written in place of the file, in the system's
// words ("" when it could): found by writing as much beside it, which then goes. The file
// itself is never touched.
QString WriteProblem(const QString& path, qint64 size);
}  // namespace WholeFile
