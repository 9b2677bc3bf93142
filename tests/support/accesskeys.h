// The access keys of a window's visible controls, and where two of them share one.
#pragma once

#include <QStringList>

class QWidget;

namespace testsupport {

// Each clash of the window as it opens and on every page of its page stacks: the key and the
// controls (by object name and text) that share it.
QStringList accessKeyClashes(QWidget* window);

}  // namespace testsupport
