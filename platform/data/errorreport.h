#pragma once
// The error report: the one box every data-touching procedure shows when it fails.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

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
// Same form with a Help button that opens no topic (the import library's reports).
void ShowNoTopic(const QString& description, const QString& label);
// "Error: " + description + ".", otherwise the same box as Show (critical icon, Help button,
// help topic 1116).
void ShowShort(const QString& description);
void ShowShort(const std::exception& e);
// "Error: " + description + tail, otherwise the same box as Show: for the procedures whose
// reports word their ending differently (" (Occurring in ...)", ". (Occurring in ...)").
void ShowTail(const QString& description, const QString& tail);
void ShowTail(const std::exception& e, const QString& tail);
// "ERROR:" + " " + number + "-" + description; OK only, no icon.
void ShowNumbered(long number, const QString& description, const QString& title = QString());
// "Err " + number + line break + description; exclamation icon.
void ShowErr(long number, const QString& description, const QString& title = QString());

constexpr int HelpContext = 1116;

// The handler of a procedure that reports its own failures: runs body, and when it throws,
// shows the report under label and gives fallback.
template <typename Result, typename Body>
Result Run(const QString& label, Result fallback, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        Show(e, label);
        return fallback;
    }
}
template <typename Body>
void Run(const QString& label, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& e) {
        Show(e, label);
    }
}
}  // namespace ErrorReport
