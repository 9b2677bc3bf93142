#pragma once
// Values of the settings store that live outside clsRegistry, kept here in one place:
// "InstallDir" and "Show Tips at Startup" in section "Settings", and the window positions
// of section "WindowSettings" ("SpellTop", "SpellLeft"). Like clsRegistry, nothing is
// cached, and a stored text that is no number raises VbError in the caller.
#include <QString>

namespace modSettings {

// "InstallDir": the program folder, written by larderly at every start; the import library,
// the coupon notifier and the handheld exchange read it to find the suite (empty when absent).
QString InstallDir();
void InstallDir(const QString& folder);

// "Show Tips at Startup": "1" shows the tip of the day at start-up, "0" does not; absent is 1.
// The read gives the stored number (type mismatch or overflow on other text).
int ShowTipsAtStartup();
void ShowTipsAtStartup(bool show);

// A Long of section "WindowSettings" by its value name; defaultValue when absent.
int WindowSetting(const QString& name, int defaultValue);
void SetWindowSetting(const QString& name, int value);

}  // namespace modSettings
