// Lays down the web-site templates and support files in the program folder, as an installer
// would: a file already there (perhaps edited by the user) is left alone.
#include "platform/system/toolargs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// The cookbook picture of the site's cookbook page: a closed book, 13 by 13, four colours
// (0 is transparent).
const char* const BookRows[13] = {
    "             ",
    "  1111111111 ",
    " 13333333331 ",
    " 13322222331 ",
    " 13333333331 ",
    " 13322223331 ",
    " 13333333331 ",
    " 13333333331 ",
    " 13333333331 ",
    " 13333333331 ",
    " 12222222221 ",
    " 11111111111 ",
    "             ",
};

// A GIF that any browser shows, written without compression: a clear code after every two
// pixels keeps every code three bits wide.
QByteArray bookGif() {
    QByteArray gif("GIF89a");
    auto word = [&](int v) { gif.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(13);
    word(13);
    gif.append(char(0x81)).append(char(0)).append(char(0));  // global palette of 4 colours
    const unsigned char palette[12] = {0xFF, 0xFF, 0xFF, 0x5A, 0x3E, 0x1B, 0xF2, 0xE3, 0xC4, 0xA3, 0x2A, 0x1E};
    gif.append(reinterpret_cast<const char*>(palette), 12);
    // colour 0 is transparent
    gif.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(13);
    word(13);
    gif.append(char(0));
    gif.append(char(2));  // minimum code size

    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int sinceClear = 2;
    for (const char* row : BookRows) {
        for (int x = 0; x < 13; ++x) {
            if (sinceClear == 2) {
                put(4);
                sinceClear = 0;
            }
            put(row[x] == ' ' ? 0 : row[x] - '0');
            ++sinceClear;
        }
    }
    put(5);
    if (bitCount > 0) data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(char(0x3B));
    return gif;
}

bool layDown(const QString& path, const QByteArray& bytes) {
    if (QFileInfo::exists(path)) return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* usage = "usage: pantrova-sitefiles SOURCE_FOLDER PROGRAM_FOLDER\n";
    const ToolArgs::Screened screened = ToolArgs::Screen(argc, argv, usage);
    if (screened.exitCode) return *screened.exitCode;
    if (screened.args.size() != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QDir source(screened.args.at(0));
    const QString target = screened.args.at(1);
    bool ok = true;
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile file(source.filePath(name));
        ok &= file.open(QIODevice::ReadOnly) && layDown(target + QLatin1Char('/') + name, file.readAll());
    }
    ok &= layDown(target + QStringLiteral("/MenuNewCookbook.gif"), bookGif());
    if (!ok) std::fprintf(stderr, "pantrova-sitefiles: cannot write into %s\n", qPrintable(target));
    return ok ? 0 : 1;
}
