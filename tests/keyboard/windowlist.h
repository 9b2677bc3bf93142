// Every window of the main program, made as its openers make it, for the tests that go
// over all of them.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace keyboardtests {

struct Opener {
    const char* name;
    std::function<QWidget*()> make;
};

const QList<Opener>& windows();

// What deletes the window a test made: the main window made with it, or the window itself.
QWidget* ownerOf(QWidget* window);

}  // namespace keyboardtests
