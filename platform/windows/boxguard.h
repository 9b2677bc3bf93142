#pragma once
// No box while this program holds the database's write lock: every other program's write
// waits on the user meanwhile, and fails once its wait runs out. A connection notes where its
// outermost transaction began; the message-box and input-box services ask CheckNoWriteLock
// before they show anything. A box shown there is a programming error: it goes to the
// installed handler (the test build fails the test that showed it), else to the diagnostic
// output. The box is shown all the same, so a release build still gets its answer.
#include "platform/base/vberror.h"

#include <QString>
#include <functional>

namespace BoxGuard {

// ado::Connection: a write transaction began (caller: the return address into the code that
// began it) / ended on this thread.
void TransactionBegun(const void* connection, const void* caller);
void TransactionEnded(const void* connection);

// Whether a write transaction is held on this thread.
bool WriteLockHeld();
// Where the oldest write transaction held on this thread began (the function and source line
// when the program's debugging information tells them, else the file and offset); empty when
// none is held.
QString WriteLockHolder();

// Called by a box before it shows: kind ("message box", "input box") and the box's title.
void CheckNoWriteLock(const QString& kind, const QString& title);

// Who hears of a box shown under the write lock; an empty handler writes a warning. Answers
// the handler it replaces.
using Handler = std::function<void(const QString& message)>;
Handler setViolationHandler(Handler handler);

// While one lives on this thread, a box that asks nothing (OK only) waits until the outermost
// ends: a change made in one transaction whose steps each tell their own failure or notice
// tells them after its commit. A question is still shown at once.
class HeldNotices {
public:
    HeldNotices();
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;
};

// The message-box service: keeps show for later when a HeldNotices lives on this thread.
bool HoldNotice(std::function<void()> show);

// While one lives on this thread, no box is shown at all: work that must be whole and tells the
// user once, after it ends (a start-up repair in one transaction), stops at the first thing one
// of its steps would tell, so that it is rolled back and told as one failure. A box asked from a
// handler of a failure (an error report) throws that failure on; any other box throws
// BoxRefused with its text. Scopes nest.
class BoxesRefused {
public:
    BoxesRefused();
    ~BoxesRefused();
    BoxesRefused(const BoxesRefused&) = delete;
    BoxesRefused& operator=(const BoxesRefused&) = delete;
};

// A box asked for while a BoxesRefused lives: the text it would have shown.
class BoxRefused : public VbError {
public:
    using VbError::VbError;
};

// Called by a box before anything else: throws (as BoxesRefused says) when boxes are refused.
void RefuseWhileRefused(const QString& title, const QString& text);

}  // namespace BoxGuard
