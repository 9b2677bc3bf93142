// Lays down a fresh Pantrova.mdb with the common measures, as an installer would; an existing
// file is left alone.
#include "platform/database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pantrova-mkdb PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path)) return 0;
    QString error;
    if (!Database::CreateInstalled(path, &error)) {
        std::fprintf(stderr, "pantrova-mkdb: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(path));
    return 0;
}
