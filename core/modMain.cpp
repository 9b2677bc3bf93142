#include "modMain.h"

#include "platform/files/textfile.h"
#include "platform/files/wholefile.h"
#include "core/SoundexCode.h"
#include "core/modVerify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString notSaved(const QString& path, const QString& reason) {
    return QStringLiteral("The added words could not be saved to the dictionary ") + QDir::toNativeSeparators(path) +
           QStringLiteral(": ") + reason + QStringLiteral(".");
}

}  // namespace

namespace modMain {

bool DictionaryReadable(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && TextFile::LooksLikeText(file.readAll());
}

void LoadWordList(const QString& path) {
    DictionaryMissing = false;
    WordTree = std::make_unique<clsWordTree>();

    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        DictionaryMissing = true;
        throw SpellCheckerError(VbError::FileNotFound, QStringLiteral("File not found"));
    }
    // A list that cannot be read is as good as none: the user hears the same.
    if (!file.open(QIODevice::ReadOnly)) {
        DictionaryMissing = true;
        throw SpellCheckerError(75, QStringLiteral("Path/File access error"));
    }
    // One read of the whole file is the fastest way through it; a line can then never
    // straddle a block.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        DictionaryMissing = true;
        throw SpellCheckerError(57, QStringLiteral("Device I/O error"));
    }
    file.close();
    // An empty or binary file is no word list: the user hears what a missing one tells.
    if (!TextFile::LooksLikeText(bytes)) {
        DictionaryMissing = true;
        throw SpellCheckerError(75, QStringLiteral("Path/File access error"));
    }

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

QString SaveAddedWords(const QString& path) {
    if (AddedWords.isEmpty()) return QString();
    QString damaged;
    QStringList unwritable;
    const QString why = WholeFile::Append(path, [&](const QByteArray& bytes) {
        // Words appended to a damaged file would be lost in it; an empty one is a new list.
        if (!bytes.isEmpty() && !TextFile::LooksLikeText(bytes)) {
            damaged = QStringLiteral("it holds no text");
            return QByteArray();
        }
        // Appending must neither glue a word onto a last line that lacks its CR LF nor mix
        // code pages in one file.
        const bool keepWindows1252 = !TextFile::IsValidUtf8(bytes);
        QStringList written;
        for (const QString& added : AddedWords) {
            // A word as a name is stored: blanks at its ends are no part of it, blanks alone none.
            const QString word = modVerify::TypedName(added);
            if (word.isEmpty()) continue;
            (keepWindows1252 && !TextFile::FitsWindows1252(word) ? unwritable : written).append(word);
        }
        if (written.isEmpty()) return QByteArray();
        QString out;
        if (!bytes.isEmpty() && !bytes.endsWith('\n')) out += QStringLiteral("\r\n");
        for (const QString& word : written) out += word + QStringLiteral("\r\n");
        return keepWindows1252 ? TextFile::EncodeWindows1252(out) : out.toUtf8();
    });
    if (!damaged.isEmpty()) return notSaved(path, damaged);
    if (!why.isEmpty()) return notSaved(path, why);
    AddedWords.clear();
    // Written as "?" they would come back as other words; they pass for this run only.
    if (!unwritable.isEmpty())
        return QStringLiteral("The dictionary ") + QDir::toNativeSeparators(path) +
               QStringLiteral(" is kept in the Windows-1252 code page, which cannot hold these added words: ") +
               unwritable.join(QStringLiteral(", ")) + QStringLiteral(". They were not saved.");
    return QString();
}

}  // namespace modMain
