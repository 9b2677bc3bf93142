#pragma once
// What the recipe entry tests of lines changed in two places read back: the boxes a save
// showed, and the one question it asks about what was changed in both places.
#include "platform/windows/msgbox.h"
#include "tests/support/testenv.h"

#include <QStringList>

namespace joinedlines {

// Each box shown so far, as "title: text".
inline QStringList boxesShown(TestEnv& env) {
    QStringList out;
    for (const MessageBoxRecord& box : env.boxes()) out << box.title + ": " + box.text;
    return out;
}

// The boxes a save of the recipe title shows: none when asked is empty, else the question
// "Recipe Changed" naming asked ("Ingredient 2 is now \"3 ea egg\"").
inline QStringList changedBoxes(const QString& title, const QString& asked) {
    if (asked.isEmpty()) return {};
    return {"Recipe Changed: The recipe " + title + " was changed in another window or program since this window "
            "opened it (" + asked + ").\n\nDo you want to replace those changes with the recipe in this window?"};
}

}  // namespace joinedlines
