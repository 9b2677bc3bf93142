#include "inputbox.h"

#include "boxguard.h"
#include "msgbox.h"
#include "windowplace.h"

#include <QInputDialog>
#include <QStringList>

namespace {
struct State {
    bool scripted = false;
    QStringList script;
    QList<InputBoxRecord> log;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

namespace {
QString ask(const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo) {
    BoxGuard::RefuseWhileRefused(title, prompt);
    InputBoxRecord rec{prompt, title.isEmpty() ? MessageBoxService::applicationTitle() : title, defaultText, {}};
    BoxGuard::CheckNoWriteLock(echo == QLineEdit::Password ? QStringLiteral("password box") : QStringLiteral("input box"),
                               rec.title);
    if (state().scripted) {
        rec.answer = state().script.isEmpty() ? QString() : state().script.takeFirst();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(WindowPlace::UsersWindow(), rec.title, prompt, echo, defaultText, &ok);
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
    state().scripted = true;
    state().script = answers;
}
void clearScript() {
    state().scripted = false;
    state().script.clear();
}
QList<InputBoxRecord> log() { return state().log; }
void clearLog() { state().log.clear(); }
}  // namespace InputBoxService
