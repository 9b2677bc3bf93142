#pragma once
// Events run in the middle of work (to keep its windows painted, to draw an opening or closing
// effect) let the window system's news, painting and timers through, never the user's input: a
// key, a click, a shortcut or an access key taken there would act on windows whose work is half
// done, or start a window's close a second time while its first close runs. The user's input is
// dropped meanwhile, but for the controls the work names (its Cancel or Stop) and a box the work
// itself shows in the middle of it.
//
// This is the one place of the suite that runs events in the middle of work: the waits for an
// answer from outside and the modal loops of windows that are no dialog run here too.
#include <QEventLoop>
#include <QList>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

class InputHold {
public:
    // While it lives, the user's input reaches only the takers (and what they hold).
    explicit InputHold(const QList<QWidget*>& takers = {});
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Whether input is held now.
    static bool Active();

private:
    friend class InputHoldFilter;
    QList<QPointer<QWidget>> m_takers;
    QPointer<QWidget> m_modalBefore;  // the modal window up when the hold began
};

// Runs the events waiting now with the user's input held but for the takers.
void RunEventsHoldingInput(const QList<QWidget*>& takers = {},
                           QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Waits until the window system has done what the program asked of it (a window drawn, moved,
// hidden), its news let through meanwhile and the user's input held.
void SyncHoldingInput();

// A wait for an answer from outside (the keyring, a server): events run with the user's input
// held until Stop() or until the time is up. Run's flags are those of the event loop
// (ExcludeUserInputEvents keeps the clicks and keys for after the wait).
class HeldWait {
public:
    HeldWait() = default;
    HeldWait(const HeldWait&) = delete;
    HeldWait& operator=(const HeldWait&) = delete;
    void Run(int timeoutMs, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    void Stop();

private:
    QEventLoop m_loop;
};

// The modal loops of windows that are no dialog, or dialogs that hide for a while without being
// done. The window's modality keeps the user's input to it; the input hold has nothing to do
// here. RunModalLoop runs events until ended() says the window is done (it is asked after each
// round of events); RunUntilFinished runs as the dialog's exec() does, until it finishes or is
// destroyed, a hide alone not ending it.
void RunModalLoop(const std::function<bool()>& ended);
void RunUntilFinished(QDialog* dialog);

// A double click counts only when both presses land on the same control: a second press that
// lands elsewhere (the control of the first press closed or moved away meanwhile) is a press of
// its own. A double click on a command button (a push or tool button that neither toggles nor
// repeats) is one click: the command it runs runs once. Every program of the suite keeps to this
// from the moment its application object exists; nothing needs to be called.
