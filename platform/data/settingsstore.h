#pragma once
// The per-user settings store shared by all programs of the suite: application "Pantrova",
// one group per section, every value a text. Nothing is cached, so a value written by one
// program is seen by the next read in any other.
#include "platform/base/vberror.h"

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
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    bool m_outer = false;
};

// Every key of a section, as stored.
QStringList keys(const QString& section);

// Tests keep their settings apart from the user's: every program then reads and writes
// the file under this folder (and the values already reported are forgotten).
void setTestFolder(const QString& folder);
QString fileName();
}  // namespace SettingsStore
