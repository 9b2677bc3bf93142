#pragma once
// The system keyring, for the few secrets the suite keeps (the mail password). Secrets
// never go into the settings file. Each call waits for the keyring's answer; where no
// keyring answers (no session bus, no secret service, a build without QtKeychain) the
// call reports Unavailable and nothing is kept anywhere.
#include <QString>

namespace Keyring {

// Every secret of the suite lives under this service name.
inline constexpr const char* Service = "Pantrova";

enum class Result {
    Done,         // stored, read or deleted
    NotFound,     // the keyring answered but holds nothing under the key
    Unavailable,  // no keyring answered, or it refused
};

// Stores text under the key, replacing what was there.
Result Store(const QString& key, const QString& secret);
// Reads the text stored under the key into secret (cleared unless the result is Done).
Result Read(const QString& key, QString& secret);
// Removes the key; NotFound when there was nothing to remove.
Result Delete(const QString& key);

// Tests that need a keyring which answers switch to one kept in memory for the process;
// switching it off again forgets what it held.
void UseMemoryKeyring(bool on);

// How long one call waits for the keyring before giving up (an unlock prompt may be up).
inline constexpr int TimeoutMs = 60000;

}  // namespace Keyring
