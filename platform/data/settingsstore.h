#pragma once
// The per-user settings store shared by all programs of the suite: application "Pantrova",
// one group per section, every value a text. Nothing is cached, so a value written by one
// program is seen by the next read in any other.
#include "platform/base/vberror.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace SettingsStore {
// A stored text that does not convert to its setting's type.
struct Unusable {
    QString name;
    QString text;
    QString problem;      // the conversion's description, such as "Overflow"
    QString defaultText;  // what is used in its place
    bool savedDefault = false;  // the default was written back over the text
};

// Tells the user, in one box, of every setting of the list not told before in this run (per
// setting and stored text), with the default each takes.
void ReportUnusable(const QList<Unusable>& settings);

// A program may register a check of all its typed settings: it gathers every unusable one
// (mending what it may) and passes them to ReportUnusable. The first unusable value a read
// meets runs it, so that one box lists them all instead of one box each.
void setFullCheck(std::function<void()> check);

// Tells the user of one unusable setting (problem: the conversion's description, such as
// "Overflow") and that defaultText is used in its place: through the full check when one is
// registered, so the box lists every other unusable setting too.
void ReportUnconvertible(const QString& name, const QString& text, const QString& problem, const QString& defaultText);

// Converts a stored text with convert. A text that does not convert gives defaultValue, and the
// user is told once which setting holds it and what is used instead: a bad value in the file
// never stops the window that reads it (the options dialog among them, which then shows the
// default, so saving it mends the file).
template <class T, class Convert>
T ConvertedOr(const QString& name, const QString& text, Convert convert, T defaultValue, const QString& defaultText) {
    try {
        return convert(text);
    } catch (const VbError& e) {
        ReportUnconvertible(name, text, e.description(), defaultText);
        return defaultValue;
    }
}

std::optional<QString> value(const QString& section, const QString& name);
void setValue(const QString& section, const QString& name, const QString& text);
bool contains(const QString& section, const QString& name);
void remove(const QString& section, const QString& name);
// Many writes in a row (a settings dialog's Save): while a Batch lives, reads and writes share
// one open store, written to the file once when the batch ends instead of at every write.
class Batch {
public:
    // Where another program keeps the file past the wait, the changes wait for it to be done
    // (read back meanwhile as made). A save the user made (Told) waits the full wait and tells
    // him; one no one asked for (Quiet: a start putting defaults back) holds no one up and says
    // nothing.
    enum class Waiting { Told, Quiet };
    explicit Batch(Waiting waiting = Waiting::Told);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    bool m_outer = false;
    Waiting m_waiting = Waiting::Told;
};

// How a window shows a setting it writes, for the question asked when the setting was changed
// elsewhere too: the words the window labels it with (a box's caption, the words beside a
// box), and how it shows a stored text (none: never stored, so the default), such as
// "ticked" or "\"45\"". Two stored texts the window shows alike are one value.
struct Wording {
    QString label;
    std::function<QString(const std::optional<QString>&)> shown;
};

// While one lives, the settings a save routine writes (under Loaded) are shown so.
class Worded {
public:
    explicit Worded(Wording wording);
    ~Worded();
    Worded(const Worded&) = delete;
    Worded& operator=(const Worded&) = delete;

private:
    std::optional<Wording> m_outer;
};

// While one lives, the settings a save routine writes (under Loaded) each hold a list of items
// joined by separator: a save takes the user's additions and removals into the list as it is
// stored now, as the list files do, and never asks.
class ListOf {
public:
    explicit ListOf(const QString& separator);
    ~ListOf();
    ListOf(const ListOf&) = delete;
    ListOf& operator=(const ListOf&) = delete;

private:
    std::optional<QString> m_outer;
};

// The settings a window shows, so that its save writes only what its user changed on it, each
// where the stored text is still the one the window was filled from: what another window or
// program changed meanwhile stays. The window's own save routine tells what it shows: run once
// just after the window is filled (Load) and again at the save (Save), nothing is written by
// it; the settings whose text differs between the two runs are the user's changes, written in
// the order the routine sets them. A setting never stored reads as its default: one the user
// left alone is not written. One the user changed that was changed elsewhere meanwhile to
// another value (as the window shows it, see Wording) is asked about first, in a box, before
// anything is written: Yes writes the window's value, No keeps the stored one. A list setting
// (ListOf) takes the user's additions and removals instead. A setting left alone is written
// only where the window showed something else than a stored text (one it could not use, whose
// default it showed) and no one changed it since.
class Loaded {
public:
    // write: the window's save routine, which sets the settings it shows (several or one). A
    // Save with no Load before it writes what the routine sets, as a plain save does. Load
    // may run inside the Batch that fills the window, so that both read the file once; Save
    // never inside one (it reads the file as it is now).
    void Load(const std::function<void()>& write);
    void Save(const std::function<void()>& write);

private:
    struct Shown {
        QString section;
        QString name;
        std::optional<QString> text;  // none: the routine removes it
        bool kept = false;            // the user kept the text stored elsewhere over it
    };
    bool m_filled = false;
    QHash<QString, Shown> m_shown;                       // by section/name in lower case
    QHash<QString, QString> m_storedThen;  // the stored texts it was filled from, same keys
};

// Every key of a section, as stored.
QStringList keys(const QString& section);

// Tests keep their settings apart from the user's: every program then reads and writes
// the file under this folder (and the values already reported are forgotten).
void setTestFolder(const QString& folder);
QString fileName();
}  // namespace SettingsStore
