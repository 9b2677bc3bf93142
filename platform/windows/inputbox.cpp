/*
 * Asks the user for one line of text, or answers from a script, and logs each answered box. Both
 * public boxes go through ask, differing in echo mode; the service functions change the shared
 * state it reads, so a script must be set before the box is asked for.
 */
#include "inputbox.h"

#include "boxguard.h"
#include "msgbox.h"
#include "windowplace.h"

#include <QInputDialog>
#include <QStringList>
#include <functional>
#include <utility>

namespace {
struct State {
    bool scripted = false;
    QStringList script;
    std::function<void()> whileUp;
    QList<InputBoxRecord> log;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

namespace {
QString ask(const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo) {
    // Comes first: a refused box throws here, using up no scripted answer and leaving no log
    // entry.
    BoxGuard::RefuseWhileRefused(title, prompt);
    InputBoxRecord rec{prompt, title.isEmpty() ? MessageBoxService::applicationTitle() : title, defaultText, {}};
    BoxGuard::CheckNoWriteLock(echo == QLineEdit::Password ? QStringLiteral("password box") : QStringLiteral("input box"),
                               rec.title);
    if (state().scripted) {
        // Emptied before the call, so a box the callback itself opens does not run it again; that
        // inner box takes the next scripted answer.
        if (state().whileUp) std::exchange(state().whileUp, {})();
        rec.answer = state().script.isEmpty() ? QString() : state().script.takeFirst();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(WindowPlace::UsersWindow(), rec.title, prompt, echo, defaultText, &ok);
        // Cancel and an empty text confirmed with OK answer alike.
        rec.answer = ok ? text : QString();
    }
    state().log.append(rec);
    return rec.answer;
}
}  // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return ask(prompt, title, defaultText, QLineEdit::Normal);
}

QString PasswordBox(const QString& prompt, const QString& title) { return ask(prompt, title, QString(), QLineEdit::Password); }

namespace InputBoxService {
void scriptAnswers(const QStringList& answers) {
    // Set even for an empty list: boxes then answer empty without a dialog.
    state().scripted = true;
    state().script = answers;
}
void whileNextBoxIsUp(std::function<void()> happen) { state().whileUp = std::move(happen); }
void clearScript() {
    state().scripted = false;
    state().script.clear();
    state().whileUp = {};
}
QList<InputBoxRecord> log() { return state().log; }
void clearLog() { state().log.clear(); }
}  // namespace InputBoxService
