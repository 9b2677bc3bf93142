#pragma once
// A print job that goes to a file (a PDF where there is no printer, or "Print to file") is
// written beside the file's name and put in place only once it is whole, as QSaveFile puts the
// other files in place: a print that fails, is cancelled or is killed part way leaves the
// earlier file as it was.
#include <QString>

class QPrinter;

namespace report {

class PrintFile {
public:
    // Call once the printer is set up and before anything is painted: a printer that writes a
    // file writes "<name>.XXXXXX" beside it instead. Nothing changes for a printer on paper.
    explicit PrintFile(QPrinter& printer);
    // Without commit() the part-written file goes and the earlier one stays.
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // The file the job is for; "" for a printer on paper.
    QString fileName() const { return m_name; }
    // After the painting has ended: the printout replaces the earlier file when it is a whole
    // PDF. False (nothing replaced, nothing left beside it) when it is not, or cannot be put in
    // place. True for a printer on paper.
    bool commit();
    // The job is given up: the part-written file goes, the earlier one stays.
    void discard();

private:
    QPrinter& m_printer;
    QString m_name;   // as the job was given it
    QString m_final;  // the file replaced: the name, or the file a link of that name points to
    QString m_work;
};

}  // namespace report
