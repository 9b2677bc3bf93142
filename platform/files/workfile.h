#pragma once
// The suite's own file beside another while that one is written: "<name>.pantrova-XXXXXX", a
// name no user gives, open and locked for as long as it is held, so that the leftovers of a
// writer killed part way can be told from a write on the way and from anyone's own files.
#include <QString>

class WorkFile {
public:
    // Makes a new empty file beside target (an absolute path; the name shortened where it would
    // be too long for one folder entry), after the leftovers in its folder have gone (unless the
    // caller sweeps the folder itself).
    explicit WorkFile(const QString& target, bool sweep = true);
    // Without release() the file goes.
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // False where no file could be made: problem() then says why, in the system's words.
    bool isOpen() const { return m_fd >= 0; }
    QString problem() const { return m_problem; }
    QString path() const { return m_path; }
    int handle() const { return m_fd; }
    // Gives the file the target's name (an absolute path) once it is whole: it keeps what the
    // earlier file allowed, is on the disk first where sync is asked, then stays and its lock
    // goes. Why not, in the system's words ("" when it is in place); the file then goes with
    // this object and the earlier one is as it was.
    QString commit(const QString& target, bool sync = true);
    // The file has been put in place under another name: it stays, and its lock goes.
    void release();
    // The file goes, and its lock.
    void discard();

    // Removes from the folder the files of such names whose writer has ended without putting
    // them in place (its program killed): only those, and only those no running writer holds.
    static void RemoveLeftovers(const QString& folder);
    // Whether a file's name is one these files take.
    static bool IsWorkName(const QString& name);

private:
    QString m_path;
    QString m_problem;
    int m_fd = -1;
};
