#pragma once
// The modal text-input box (prompt, title, default text) that answers an empty text when the
// user cancels. Like the message boxes, tests can answer it by script and read what was asked.
#include <QList>
#include <QString>
#include <functional>

struct InputBoxRecord {
    QString prompt;
    QString title;
    QString defaultText;
    QString answer;
};

QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// The same box with the typed text masked (a password asked again); scripted and logged alike.
QString PasswordBox(const QString& prompt, const QString& title = QString());

namespace InputBoxService {
// Tests: the next boxes answer these texts in order; once they run out a box answers "".
void scriptAnswers(const QStringList& answers);
// Tests: runs once while the next scripted box is up, before it answers (another program's
// change while the user types).
void whileNextBoxIsUp(std::function<void()> happen);
void clearScript();
QList<InputBoxRecord> log();
void clearLog();
}  // namespace InputBoxService
