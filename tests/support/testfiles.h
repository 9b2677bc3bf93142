#pragma once
// Files the tests write and read back: whole files as bytes, and small generated pictures.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

namespace testsupport {

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as the whole file; fails the test when the file cannot be opened.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Saves a picture of the size filled with the colour at path (the format from the name when
// none is given); the path, or empty when it could not be saved.
inline QString writeFilledPicture(const QString& path, const QSize& size, const QColor& colour,
                                  const char* format = nullptr) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format) ? path : QString();
}

}  // namespace testsupport
