#pragma once
// A file another writer fills by its name (SQLite's VACUUM INTO, for a backup or a safety copy),
// put in place whole: the suite's part of such a write lives here, beside the whole-file writer.
// The file has one fixed name beside the target, so whatever an interrupted run left there is
// found and emptied by the next run, and it is held under an exclusive lock while it is filled,
// so two programs writing the same copy at the same moment take turns instead of writing into
// one file. The lock goes with the process.
#include <QByteArray>
#include <QString>

class FilledFile {
public:
    // Takes the file at path (made where there is none), waiting for another program holding it,
    // and empties it: the writer fills only an empty file. Throws VbError where it cannot be had
    // (75: the system's reason; 70 "Permission denied": another program kept it past the wait).
    explicit FilledFile(const QString& path);
    // Without publish() the file goes.
    ~FilledFile();
    FilledFile(const FilledFile&) = delete;
    FilledFile& operator=(const FilledFile&) = delete;

    const QString& path() const { return m_path; }

    // Gives the filled file the target's name in one step, once it is on the disk: the target is
    // the old file or the new one, never absent and never half written. Throws VbError (57 when
    // it cannot be put on the disk, 75 when it cannot be renamed).
    void publish(const QString& target);

    // Removes what a run killed part way left at path (the file and SQLite's journal beside it),
    // unless a run holds it now: the lock of a run that ended went with its program.
    static void RemoveLeftover(const QString& path);

private:
    void release(bool remove);

    QString m_path;
    QByteArray m_name;
    int m_fd = -1;
    bool m_published = false;
};
