#include "browse/modQuickSearchHistory.h"

#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"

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

QString Append(const QString& text) {
    QString why;
    TextFile::AppendLine(HistoryFile(), text, &why);
    return why;
}

}  // namespace modQuickSearchHistory
