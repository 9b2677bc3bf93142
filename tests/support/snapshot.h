#pragma once
// Pictures of widgets for looking at by hand after a test run.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace testsupport {

// Saves a picture of the widget as <folder>/<name>.png, making the folder when missing.
inline void snapshot(QWidget* widget, const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testsupport
