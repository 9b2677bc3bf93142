#pragma once
// A file written whole or not at all: every byte goes to the suite's own file beside it
// (platform/files/workfile), unbuffered and checked write by write, and that file takes the name only
// once it is whole on the disk. QSaveFile does not promise it on this Qt (a write it keeps in
// its buffer, or one the disk takes only in part, fails unseen), nor do a buffered file, an
// append or QSettings' own save: every file the suite writes goes through here.
#include "filelock.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace WholeFile {
// A file kept (the default) is on the disk before it takes its name, and the writer's leftovers
// in its folder go first. The many files of one job that can be made again at any time (a web
// site's pages) are neither forced to the disk nor is the folder looked through for each: a sync
// and a look for every one of thousands would cost more than the job; the job's kept files sweep
// the folder.
enum class Kind { Kept, Remade };
// Writes the bytes to the file (a link: the file it points to), putting it in place only once
// every byte is on disk. Returns why it could not be written, in the system's words ("" when it
// was): the older file then stays as it was, and nothing is left beside it.
QString Write(const QString& path, const QByteArray& bytes, Kind kind = Kind::Kept);
// Reads the file's bytes (a link: the file it points to). A missing file reads as no bytes and
// no problem (exists, when given, says which). Returns why it could not be read ("" when it
// was); bytes are then empty.
QString Read(const QString& path, QByteArray& bytes, bool* exists = nullptr);
// Changes the file to the bytes change gives for its present bytes (none when it is missing;
// nothing given, or the same bytes, leaves the file as it is), written as Write does. The file's
// lock (platform/files/filelock) is held from the read to the rename, so that two programs
// changing the file at once each change it as the other left it; where the lock cannot be had
// (another program keeps it past the wait, or it cannot be made) nothing is written and the
// lock's problem is returned, in plain words naming the file. Returns why it could not be read
// or written, as Write does; the file unchanged then.
QString Rewrite(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& present)>& change);
// The same, waiting at most waitMs for a living owner of the lock (below 0: the suite's wait),
// and telling how the lock stood (Busy: another program kept it, the change may be tried again).
QString Rewrite(const QString& path, const std::function<std::optional<QByteArray>(const QByteArray& present)>& change,
                int waitMs, FileLock::State* lockState);
// Adds to the end of the file (made where there is none) the bytes that addition gives for the
// file's present bytes, through Rewrite: a line cut or lost on a full disk cannot pass for
// added, nor can one another program added meanwhile be lost. Returns why not, as Write does.
QString Append(const QString& path, const std::function<QByteArray(const QByteArray& present)>& addition);
QString Append(const QString& path, const QByteArray& bytes);
// The same, waiting for the lock and telling how it stood as Rewrite's second form does.
QString Append(const QString& path, const std::function<QByteArray(const QByteArray& present)>& addition, int waitMs,
               FileLock::State* lockState);
// Gives the file at from the name to, which no file may have yet: in one step where both lie on
// one disk (no moment sees both names, or neither); across disks its bytes are written under to
// as Write does, and from goes only once they are there. A rename by QFile is no such move: where
// the system cannot rename it copies, and a copy cut short takes the name. Returns why not, in
// the system's words ("" when it was moved): the file then keeps its old name.
QString Move(const QString& from, const QString& to);
// Makes a new empty file named by the template (its "XXXXXX" made into letters that give a name
// no file has) for a writer that needs a name of its own before it writes through here; its
// path, or "" when none could be made. The file is the caller's, to write and remove.
QString NewFileName(const QString& nameTemplate);
// Why a file of that many bytes could not be written in place of the file, in the system's
// words ("" when it could): found by writing as much beside it, which then goes. The file
// itself is never touched.
QString WriteProblem(const QString& path, qint64 size);
}  // namespace WholeFile
