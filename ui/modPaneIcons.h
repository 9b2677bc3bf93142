#pragma once
// Pictures of the panes' image lists, by key.
#include <QIcon>
#include <QString>

namespace modPaneIcons {
QIcon Picture(const QString& key);
}
