#include "browse/modQuickSearchHistory.h"

#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QFile>

namespace modQuickSearchHistory {

QString HistoryFile() { return ProgramFolder() + QStringLiteral("/qs.dat"); }

QStringList Load() {
    QFile file(HistoryFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = TextFile::Decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool Append(const QString& text) {
    QFile file(HistoryFile());
    bool legacy = false;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) return false;
        legacy = !TextFile::IsValidUtf8(file.readAll());
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QString line = text + QStringLiteral("\r\n");
    const QByteArray bytes = legacy ? TextFile::EncodeWindows1252(line) : line.toUtf8();
    return file.write(bytes) == bytes.size();
}

}  // namespace modQuickSearchHistory
