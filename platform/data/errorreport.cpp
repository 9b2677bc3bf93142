/*
 * Puts together the error texts and shows them through MsgBox. The exception forms first ask
 * quietlyBusy, which may log the failure and end the report there; otherwise
 * ado::WriteFailureReason words the exception and the text form of the same name shows it. Boxes
 * that open a help topic ask the provider for the help file each time, so a changed answer counts
 * from the next box on.
 */
#include "errorreport.h"

#include "adobusy.h"
#include "storageerror.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vberror.h"

#include <QtGlobal>

namespace {
// Built on first use, so a provider can be set even while other files' statics are still being
// initialised.
std::function<QString()>& helpFileProvider() {
    static std::function<QString()> provider;
    return provider;
}

QString helpFile() {
    if (!helpFileProvider()) return QString();
    try {
        return helpFileProvider()();
    } catch (...) {
        // A broken HELP_FILE value must not stop the report itself.
        return QString();
    }
}

// Background work gives up on a file another program holds without a box; it runs again at
// its next occasion.
bool quietlyBusy(const std::exception& e, const QString& where) {
    // Both must hold: a busy file met in the foreground still gets its box, and so does any other
    // failure in background work.
    if (!ado::BackgroundWork::active() || !ado::IsBusy(e)) return false;
    qWarning("%s: %s; left for the next time", qPrintable(where), e.what());
    return true;
}
}  // namespace

namespace ErrorReport {

// Replaces the provider set before; an empty function brings back the state without a help file.
void setHelpFileProvider(std::function<QString()> provider) { helpFileProvider() = std::move(provider); }

void Show(const QString& description, const QString& label) {
    MsgBox(QStringLiteral("Error: ") + description + QStringLiteral(" (Occurred in ") + label + QStringLiteral(")"),
           vbCritical + vbMsgBoxHelpButton, QStringLiteral("Error"), helpFile(), HelpContext);
}

void Show(const std::exception& e, const QString& label) {
    if (quietlyBusy(e, label)) return;
    Show(ado::WriteFailureReason(e), label);
}

void ShowNoHelp(const QString& description, const QString& label) {
    MsgBox(QStringLiteral("Error: ") + description + QStringLiteral(" (Occurred in ") + label + QStringLiteral(")"),
           vbCritical, QStringLiteral("Error"));
}

void ShowNoTopic(const QString& description, const QString& label) {
    MsgBox(QStringLiteral("Error: ") + description + QStringLiteral(" (Occurred in ") + label + QStringLiteral(")"),
           vbCritical + vbMsgBoxHelpButton, QStringLiteral("Error"));
}

void ShowShort(const QString& description) {
    // The same box as the standard report, only the text ends with a full stop.
    MsgBox(QStringLiteral("Error: ") + description + QStringLiteral("."), vbCritical + vbMsgBoxHelpButton,
           QStringLiteral("Error"), helpFile(), HelpContext);
}

void ShowShort(const std::exception& e) {
    if (quietlyBusy(e, QString())) return;
    ShowShort(ado::WriteFailureReason(e));
}

void ShowTail(const QString& description, const QString& tail) {
    MsgBox(QStringLiteral("Error: ") + description + tail, vbCritical + vbMsgBoxHelpButton, QStringLiteral("Error"),
           helpFile(), HelpContext);
}

void ShowTail(const std::exception& e, const QString& tail) {
    // The tail starts with a blank to follow the description; trimmed, " (Occurring in Save)"
    // opens the log line as "(Occurring in Save)".
    if (quietlyBusy(e, tail.trimmed())) return;
    ShowTail(ado::WriteFailureReason(e), tail);
}

void ShowNumbered(long number, const QString& description, const QString& title) {
    // A plain box: OK only, no icon.
    MsgBox(QStringLiteral("ERROR:") + QStringLiteral(" ") + QString::number(number) + QStringLiteral("-") + description,
           vbOKOnly, title);
}

// Takes no exception, so it shows its box during background work too: 13 and "Type mismatch" give
// "Err 13" above "Type mismatch".
void ShowErr(long number, const QString& description, const QString& title) {
    MsgBox(QStringLiteral("Err ") + QString::number(number) + QStringLiteral("\n") + description, vbExclamation, title);
}

}  // namespace ErrorReport
