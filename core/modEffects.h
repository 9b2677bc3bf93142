#pragma once
// Small services shared by many subsystems: a fresh temporary file, the plausibility test of
// an e-mail address, the tidy-up of a typed telephone number and the common application-data
// folder. The database compaction and backup of this module are in modBackup.h; its window
// parts live above this floor (the list bands in ui/modListViewBands.h, the fax of the shopping
// list in lists/modFaxList.h).
#include <QString>

class QWidget;

namespace modEffects {

// The user's temporary folder; where it does not exist, the name it was given (TMPDIR).
QString TempFolder();
// A new, empty file in the user's temporary folder, named "VBN" followed by a unique part;
// its full path, or "" when none could be made (why, in the system's words, then goes to why).
QString MakeTempFileName(QString* why = nullptr);

// A temporary copy handed to another program that reads it in its own time (a mail client
// takes an attachment when the user sends the mail): nothing tells when that program is done
// with it, so it is removed when this program ends.
void RemoveAtEnd(const QString& path);
// Removes every copy RemoveAtEnd was given so far; the program's end runs it.
void RemoveHandedCopies();

// True when the whole address matches "*@[A-Z,a-z,0-9]*.*": an "@" directly followed by a
// letter, digit or comma, and a "." somewhere after that.
bool IsValidEmail(const QString& address);

// A typed telephone or fax number laid out by its length once blanks around it are removed:
// 7 -> 555-1234, 10 -> (555) 555-1234, 11 -> (555) 555-1234 from 555555-1234,
// 12 -> (555) 555-1234 from 555-555-1234, 13 -> (555) 555-1234 from (555)555-1234; other lengths unchanged.
QString FormatPhoneNumber(const QString& number);

// The common application-data folder (the handheld exchange keeps its databases under it);
// "" when there is none. The window only owns the question, as the old shell call wanted one.
QString GetCommonAppDataPath(const QWidget* owner = nullptr);

}  // namespace modEffects
