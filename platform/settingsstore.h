#pragma once
// The per-user settings store shared by all programs of the suite: application "Pantrova",
// one group per section, every value a text. Nothing is cached, so a value written by one
// program is seen by the next read in any other.
#include "vberror.h"

#include <QString>
#include <optional>

namespace SettingsStore {
// Converts a stored text with convert; a VbError it raises names the setting ("Type mismatch
// reading setting DB_COMPACT"), since the caller's label alone leaves the user no way to find
// the value that stops the program at every start.
template <class Convert>
auto Converted(const QString& name, const QString& text, Convert convert) -> decltype(convert(text)) {
    try {
        return convert(text);
    } catch (const VbError& e) {
        throw VbError(e.number(), e.description() + QStringLiteral(" reading setting ") + name);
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

// Tests keep their settings apart from the user's: every program then reads and writes
// the file under this folder.
void setTestFolder(const QString& folder);
QString fileName();
}  // namespace SettingsStore
