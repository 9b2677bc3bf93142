#pragma once
// A print job that goes to a file (a PDF where there is no printer, or "Print to file") is
// written beside the file's name and put in place only once it is whole, as QSaveFile puts the
// other files in place: a print that fails, is cancelled or is killed part way leaves the
// earlier file as it was.
#include <QString>
#include <functional>
#include <memory>

class WorkFile;

class QPrinter;

namespace report {

class PrintFile {
public:
    // Call once the printer is set up and before anything is painted: a printer that writes a
    // file writes "<name>.pantrova-XXXXXX" beside it instead, locked while this job lives, and
    // the files of that pattern which jobs killed part way left in the folder go first. Nothing
    // changes for a printer on paper.
    explicit PrintFile(QPrinter& printer);
    // Without commit() the part-written file goes and the earlier one stays.
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // The file the job is for; "" for a printer on paper.
    QString fileName() const { return m_name; }
    // Why the job cannot start: its folder cannot be written (named, with the system's reason),
    // or else "The printer could not be started.".
    QString startFailure() const;
    // False where the file beside it could not be made: the job cannot start.
    bool canStart() const { return m_problem.isEmpty(); }
    // After the painting has ended: the printout replaces the earlier file when it is a whole
    // PDF. False (nothing replaced, nothing left beside it) when it is not, or cannot be put in
    // place. True for a printer on paper.
    bool commit();
    // Why commit() put nothing in place, for the error report: "Path/File access error", with
    // the system's reason where one is known ("Path/File access error (No space left on
    // device)"): the file could not be written to its end (the disk full, the file at the size
    // limit), or not put in place.
    QString commitFailure() const;
    // The job is given up: the part-written file goes, the earlier one stays.
    void discard();

    // Removes from the folder the files beside printouts whose job has ended without putting
    // them in place (its program killed): only the names this class gives, and only those no
    // running job holds.
    static void RemoveLeftovers(const QString& folder);

    // Told of every file a print job has put in place where no printer exists (the job became
    // a PDF file), so that the user learns where it went; commit() tells it.
    static void setWrittenNotice(std::function<void(const QString& file)> notice);
    static void NoticeWritten(const QString& file);

private:
    QPrinter& m_printer;
    QString m_name;   // as the job was given it
    QString m_final;  // the file replaced: the name, or the file a link of that name points to
    std::unique_ptr<WorkFile> m_work;  // the open, locked file beside it: held while the job lives
    QString m_problem;                 // why the file beside it could not be made
    QString m_failure;                 // why commit() put nothing in place, in the system's words
};

// What the user is told of a print that became this PDF file for want of a printer: the file's
// name and its folder.
QString PrintedFileText(const QString& file);

// "The folder "<folder>" cannot be written (<reason>)." for every job that cannot write where
// it is to go.
QString CannotWriteText(const QString& folder, const QString& reason);

}  // namespace report
