#pragma once
// Values of the settings store that live outside clsRegistry, kept here in one place:
// "InstallDir", "Show Tips at Startup" and "DB_SAFETY_COPIES" in section "Settings", and the
// window positions of section "WindowSettings" ("SpellTop", "SpellLeft"). Like clsRegistry,
// nothing is cached, and a stored text that is no number gives the default, told once.
#include <QString>

namespace modSettings {

// "InstallDir": the program folder, written by larderly at every start; the import library,
// the coupon notifier and the handheld exchange read it to find the suite (empty when absent).
QString InstallDir();
void InstallDir(const QString& folder);

// "Show Tips at Startup": "1" shows the tip of the day at start-up, "0" does not; absent is 1.
// The read gives the stored number (the default 1, told once, for other text).
int ShowTipsAtStartup();
void ShowTipsAtStartup(bool show);

// "DB_SAFETY_COPIES" (Long, default 3): how many of the newest safety copies Larderly.<n> a
// compaction keeps; fewer than 1 keeps 1.
int SafetyCopies();
void SafetyCopies(int value);

// Looks at every typed value of section "Settings" (clsRegistry's members, the values above,
// window positions) and tells the user in one box of each that does not convert, with the
// default it takes. A value that no window lets the user set is mended at once: its default is
// written over it. The values the options dialog shows keep their text until it saves them.
// Runs by itself when a read first meets an unusable value, and at start-up.
void CheckTypedSettings();

// A Long of section "WindowSettings" by its value name; defaultValue when absent.
int WindowSetting(const QString& name, int defaultValue);
void SetWindowSetting(const QString& name, int value);

}  // namespace modSettings
