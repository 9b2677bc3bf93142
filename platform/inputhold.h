#pragma once
// Events run in the middle of work (to keep its windows painted, to draw an opening or closing
// effect) let the window system's news, painting and timers through, never the user's input: a
// key, a click, a shortcut or an access key taken there would act on windows whose work is half
// done, or start a window's close a second time while its first close runs. The user's input is
// dropped meanwhile, but for the controls the work names (its Cancel or Stop) and a box the work
// itself shows in the middle of it.
#include <QEventLoop>
#include <QList>
#include <QPointer>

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
