#pragma once
// Hands a file or a web address to the desktop's program for it (the browser for pages).
// Tests install a hook that records what would have been opened, so no real program starts.
#include <QString>
#include <QUrl>
#include <functional>

namespace ShellOpen {
// A local path opens as a file, anything with a scheme as an address. False when the desktop
// could not be asked.
bool Open(const QString& fileOrAddress);
QUrl UrlOf(const QString& fileOrAddress);
// Replaces the desktop for the tests; an empty hook restores it.
void SetHook(std::function<bool(const QUrl&)> hook);
}  // namespace ShellOpen
