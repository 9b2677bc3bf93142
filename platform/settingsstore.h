#pragma once
// The per-user settings store shared by all programs of the suite: application "Pantrova",
// one group per section, every value a text. Nothing is cached, so a value written by one
// program is seen by the next read in any other.
#include <QString>
#include <optional>

namespace SettingsStore {
std::optional<QString> value(const QString& section, const QString& name);
void setValue(const QString& section, const QString& name, const QString& text);
bool contains(const QString& section, const QString& name);
void remove(const QString& section, const QString& name);
// Tests keep their settings apart from the user's: every program then reads and writes
// the file under this folder.
void setTestFolder(const QString& folder);
QString fileName();
}  // namespace SettingsStore
