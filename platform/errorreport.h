#pragma once
// The error report: the one box every data-touching procedure shows when it fails.
#include <QString>
#include <exception>
#include <functional>

namespace ErrorReport {
// Help file the Help button opens (the shell points this at the HELP_FILE setting;
// programs without help leave it unset and their reports carry no Help button).
void setHelpFileProvider(std::function<QString()> provider);

// "Error: " + description + " (Occurred in " + label + ")", critical icon, Help button,
// title "Error", help topic 1116.
void Show(const QString& description, const QString& label);
void Show(const std::exception& e, const QString& label);
// Same form without the Help button (dietally, rezeptor, clipwarden).
void ShowNoHelp(const QString& description, const QString& label);
// "Error: " + description + ".", otherwise the same box as Show.
void ShowShort(const QString& description);
void ShowShort(const std::exception& e);
// "Error: " + description + "." with the critical icon, the Help button and help topic 1116
// (the backup and the list loaders that word their report this way).
void ShowShortWithHelp(const QString& description);
void ShowShortWithHelp(const std::exception& e);
// "ERROR:" + " " + number + "-" + description; OK only, no icon.
void ShowNumbered(long number, const QString& description, const QString& title = QString());
// "Err " + number + line break + description; exclamation icon.
void ShowErr(long number, const QString& description, const QString& title = QString());

constexpr int HelpContext = 1116;
}  // namespace ErrorReport
