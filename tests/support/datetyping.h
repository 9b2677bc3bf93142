// A date typed into a date box as a user types it: the focus brought in one way or another,
// then the keys of the text, one at a time.
#pragma once

#include <QString>

class QDateEdit;

namespace testsupport {

// way: "click" (a click in the middle of the text shown), "tab" (the focus given by Tab, which
// selects the first part of the date), "ctrl+a" (a click, then Ctrl+A), "end" (a click, then
// End). false when the box never gets the focus.
bool typeDate(QDateEdit* box, const QString& way, const QString& text);

}  // namespace testsupport
