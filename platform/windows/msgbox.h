#pragma once
// The one message-box service of the suite. Every box of every program comes through
// here, so tests can script the answers and read what was shown.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace vbStyle {
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096, vbMsgBoxHelpButton = 16384,
};
}
namespace vbAnswer {
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
}
using namespace vbStyle;
using namespace vbAnswer;

struct MessageBoxRecord {
    QString text;
    int style = 0;
    QString title;
    QString helpFile;
    int helpContext = 0;
    int answer = 0;
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return style & 0x300; }
    bool hasHelpButton() const { return (style & vbMsgBoxHelpButton) != 0; }
};

// Shows a box; returns the answer (vbOK, vbYes, ...). An empty title shows "Pantrova".
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString(),
           const QString& helpFile = QString(), int helpContext = 0);

// A box that asks nothing (an OK button), shown without waiting for it: the call returns at once
// and the program goes on, its other windows and timers working, while the box stays up until
// the user closes it. Logged (answer vbOK) and scripted as MsgBox is.
void MsgBoxModeless(const QString& prompt, int style = vbInformation, const QString& title = QString());

namespace MessageBoxService {
// Application title used when a box has no title of its own (each program sets its own).
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Parent widget for boxes (the active window when unset).
void setParentProvider(std::function<QWidget*()> provider);

// What the Help button does; it never closes the box. The shell installs its help viewer.
void setHelpHandler(std::function<void(const QString& helpFile, int context)> handler);
void invokeHelp(const QString& helpFile, int context);

// Tests: a responder answers instead of a real box. scriptAnswers() answers in order and,
// when the script is used up, takes the box's default button.
void setResponder(std::function<int(const MessageBoxRecord&)> responder);
void scriptAnswers(const QList<int>& answers);
void clearResponder();
bool hasResponder();
QList<MessageBoxRecord> log();
void clearLog();
// The answer the default button of a style gives (what Enter would press).
int defaultAnswer(int style);
}  // namespace MessageBoxService
