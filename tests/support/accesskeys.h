// The access keys of a window's visible controls, and where two of them share one.
#pragma once

#include <QMap>
#include <QStringList>

class QWidget;

namespace testsupport {

// Each clash of the window as it opens and on every page of its page stacks: the key and the
// controls (by object name and text) that share it.
QStringList accessKeyClashes(QWidget* window);

// The access keys of the controls the window shows now ("Alt+S"), each with who takes it;
// toolbar buttons left out.
QMap<QString, QStringList> accessKeysShown(QWidget* window);

}  // namespace testsupport
