#include "modMain.h"

#include "platform/textfile.h"
#include "core/SoundexCode.h"

#include <QFile>
#include <QFileInfo>

namespace modMain {

void LoadWordList(const QString& path) {
    DictionaryMissing = false;
    WordTree = std::make_unique<clsWordTree>();

    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        DictionaryMissing = true;
        throw SpellCheckerError(VbError::FileNotFound, QStringLiteral("File not found"));
    }
    if (!file.open(QIODevice::ReadOnly))
        throw SpellCheckerError(75, QStringLiteral("Path/File access error"));
    // One read of the whole file is the fastest way through it; a line can then never
    // straddle a block.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw SpellCheckerError(57, QStringLiteral("Device I/O error"));
    file.close();

    const QString text = TextFile::Decode(bytes);
    clsWordTree& tree = *WordTree;
    qsizetype start = 0;
    const qsizetype length = text.size();
    while (start < length) {
        // Lines end with CR LF; a bare LF (a list saved by a Linux editor) ends a line too.
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        qsizetype next;
        if (end < 0) {
            end = length;
            next = length;
        } else {
            next = end + 1;
            if (end > start && text.at(end - 1) == QLatin1Char('\r')) --end;
        }
        const QString entry = text.mid(start, end - start);
        tree.Add(SoundexCode(entry), entry);
        start = next;
    }
}

void SaveAddedWords(const QString& path) {
    if (AddedWords.isEmpty()) return;
    QFile file(path);
    QByteArray existingTail;
    bool keepWindows1252 = false;
    if (file.exists()) {
        // Appending must neither glue a word onto a last line that lacks its CR LF nor mix
        // code pages in one file.
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = file.readAll();
        file.close();
        keepWindows1252 = !TextFile::IsValidUtf8(bytes);
        existingTail = bytes.right(1);
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString out;
    if (!existingTail.isEmpty() && existingTail != "\n") out += QStringLiteral("\r\n");
    for (const QString& word : AddedWords) out += word + QStringLiteral("\r\n");
    const QByteArray bytes = keepWindows1252 ? TextFile::EncodeWindows1252(out) : out.toUtf8();
    if (file.write(bytes) != bytes.size()) return;
    if (!file.flush()) return;
    file.close();
    AddedWords.clear();
}

}  // namespace modMain
