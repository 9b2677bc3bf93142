#pragma once
// Shared state of the spell checker (one copy per program run) and the dictionary file:
// one entry per line, every line ended by CR LF, read whole and only ever appended to.
#include "platform/base/vberror.h"
#include "core/clsWordTree.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

// A load failure, passed to the caller with the source the spell checker reports under.
class SpellCheckerError : public VbError {
public:
    SpellCheckerError(long number, const QString& description) : VbError(number, description) {}
    QString source() const { return QStringLiteral("SpellChecker"); }
};

namespace modMain {
// The loaded dictionary; null until the first load, replaced by every later load.
inline std::unique_ptr<clsWordTree> WordTree;
// Entries added with the dialog's Add button and not yet written to the file.
inline QStringList AddedWords;
// The last load failed because the file was not found or could not be read: either way the
// user is told the dictionary was not found.
inline bool DictionaryMissing = false;
// The spell-check dialog stays above other windows.
inline bool SpellOnTop = false;
// The box and the file a spell-check client object works with.
inline QPointer<QObject> SpellTextBox;
inline QString SpellDictionary;

// Whether the file is there, can be read and holds text: start-up offers spell checking only then.
bool DictionaryReadable(const QString& path);
// Reads the file into a new WordTree, every line filed under its Soundex code. Throws
// SpellCheckerError (53 when the file does not exist, 75 or 57 when it cannot be read or holds no
// text (empty or binary); each
// sets DictionaryMissing); the tree keeps what was filed before the error.
void LoadWordList(const QString& path);
// Appends AddedWords to the file (created when missing), one line each with CR LF, in the
// file's own code page, and empties the list. Returns what the user must be told, empty when
// every word was written: a file that cannot be read or written keeps the words queued; a
// word that a Windows-1252 file cannot hold leaves the queue unwritten.
QString SaveAddedWords(const QString& path);
}  // namespace modMain
