#pragma once
// The floors of the code, read from the #include lines and string literals of the sources:
// platform/ -> core/ -> ui/ -> the subsystems -> shell/ and commands/ (the main window).
#include <QSet>
#include <QString>
#include <QStringList>

namespace floorcheck {

// A source file as the checker sees it: its path relative to the source root ("recipes/x.cpp")
// and its text.
struct Source {
    QString path;
    QString text;
};

// Every rule a file breaks, one message each: "<path>:<line>: <what is wrong>". widgetHeaders
// holds the names of the QtWidgets module's headers ("QWidget", "QDialog", ...).
QStringList Check(const Source& file, const QSet<QString>& widgetHeaders);

// The folder a path lies in ("recipes" for "recipes/x.cpp"), "" for a top-level file.
QString FolderOf(const QString& path);

}  // namespace floorcheck
