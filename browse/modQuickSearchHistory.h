#pragma once
// The quick search's history of searched texts: qs.dat in the program folder, one text per
// line, each line ended by CR LF. Lines are only ever appended; start-up deletes the file
// unless SAVE_QS keeps it.
#include <QString>
#include <QStringList>

namespace modQuickSearchHistory {
// ProgramFolder() + "/qs.dat".
QString HistoryFile();
// The texts in file order (UTF-8, or Windows-1252 when the file is not valid UTF-8), then those
// still waiting to be written; none when the file is missing or cannot be read. An empty last
// line (the file's final line end) is no text.
QStringList Load();
// Appends the text as one line, creating the file when missing. A file already in
// Windows-1252 keeps its code page. While another program holds the file's lock the line waits,
// behind any waiting before it, and is written once that program lets go (tried again from the
// event loop, and as the program ends): that is no failure. Waiting texts that cannot be written
// in the end (the other program keeps the lock past the last wait as this one ends, or the file
// fails) are told to the user, never dropped without a word. Returns why the file could not be
// written ("" when it was, or when the line waits).
QString Append(const QString& text);
// The texts waiting for the file's lock, in order.
QStringList Waiting();
// What the user is told of search texts the history could not take, and why: the texts named
// where they are known (those that waited for the lock), else "the search text".
QString NotAddedText(const QString& why, const QStringList& texts = {});
}  // namespace modQuickSearchHistory
