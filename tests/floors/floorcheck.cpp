#include "floorcheck.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace floorcheck {

namespace {

const QSet<QString> kWindowFloors = {QStringLiteral("shell"), QStringLiteral("commands")};

// The subsystems: record classes and windows of one subject each, and the programs that stand
// beside larderly.
const QSet<QString> kSubsystems = {
    QStringLiteral("recipes"),  QStringLiteral("catalog"),   QStringLiteral("lists"),
    QStringLiteral("meals"),    QStringLiteral("coupons"),   QStringLiteral("spending"),
    QStringLiteral("browse"),   QStringLiteral("nutrition"), QStringLiteral("options"),
    QStringLiteral("exchange"), QStringLiteral("rezeptor"),  QStringLiteral("dietally"),
    QStringLiteral("clipwarden"), QStringLiteral("openvane")};

// What a folder may include from the suite's folders; null for folders outside the floors.
bool mayInclude(const QString& from, const QString& to) {
    if (to.isEmpty() || to == from) return true;
    if (from == QLatin1String("platform")) return false;
    if (from == QLatin1String("core")) return to == QLatin1String("platform");
    if (from == QLatin1String("ui")) return to == QLatin1String("platform") || to == QLatin1String("core");
    if (kSubsystems.contains(from))
        return to == QLatin1String("platform") || to == QLatin1String("core") || to == QLatin1String("ui") ||
               kSubsystems.contains(to);
    return true;
}

QString allowedText(const QString& from) {
    if (from == QLatin1String("platform")) return QStringLiteral("platform/ includes nothing of the suite");
    if (from == QLatin1String("core")) return QStringLiteral("core/ may include only platform/");
    if (from == QLatin1String("ui")) return QStringLiteral("ui/ may include only platform/ and core/");
    return from + QStringLiteral("/ may include platform/, core/, ui/ and other subsystems, never shell/ or commands/");
}

bool isSuiteFolder(const QString& folder) {
    return folder == QLatin1String("platform") || folder == QLatin1String("core") || folder == QLatin1String("ui") ||
           kWindowFloors.contains(folder) || kSubsystems.contains(folder);
}

// Record classes and modules: cls*/mod* files below the window floors. ui/ is itself a floor of
// windows (help, spell check, window effects), so its modules may use widgets.
bool isRecordOrModule(const QString& path) {
    const QString folder = FolderOf(path);
    if (!isSuiteFolder(folder) || kWindowFloors.contains(folder) || folder == QLatin1String("ui") ||
        folder == QLatin1String("platform"))
        return false;
    const QString name = QFileInfo(path).fileName().toLower();
    return name.startsWith(QLatin1String("cls")) || name.startsWith(QLatin1String("mod"));
}

bool isWindow(const QString& path) {
    return isSuiteFolder(FolderOf(path)) && QFileInfo(path).fileName().startsWith(QLatin1String("frm"));
}

// The text of a line with its // comment removed (string literals kept whole).
QString codeOf(const QString& line) {
    bool inString = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inString) {
            if (c == QLatin1Char('\\')) ++i;
            else if (c == QLatin1Char('"')) inString = false;
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('/') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('/')) {
            return line.left(i);
        }
    }
    return line;
}

}  // namespace

QString FolderOf(const QString& path) {
    const int slash = path.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QStringList Check(const Source& file, const QSet<QString>& widgetHeaders) {
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    static const QRegularExpression angled(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression sql(QStringLiteral(R"re(\b(SELECT|INSERT|UPDATE|DELETE)\b)re"));

    QStringList problems;
    const QString from = FolderOf(file.path);
    if (!isSuiteFolder(from)) return problems;
    const bool recordOrModule = isRecordOrModule(file.path);
    const bool window = isWindow(file.path);
    const QStringList lines = file.text.split(QLatin1Char('\n'));
    bool inBlockComment = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Block comments hold no code.
        if (inBlockComment) {
            const int end = line.indexOf(QLatin1String("*/"));
            if (end < 0) continue;
            line = line.mid(end + 2);
            inBlockComment = false;
        }
        const int start = line.indexOf(QLatin1String("/*"));
        if (start >= 0 && line.indexOf(QLatin1String("*/"), start) < 0 && !line.left(start).contains(QLatin1Char('"'))) {
            line = line.left(start);
            inBlockComment = true;
        }
        const QString where = file.path + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ");

        if (const auto m = quoted.match(line); m.hasMatch()) {
            const QString target = m.captured(1);
            const QString to = FolderOf(target);
            if (isSuiteFolder(to) && !mayInclude(from, to))
                problems << where + QStringLiteral("includes ") + target + QStringLiteral(" from a higher floor (") +
                                allowedText(from) + QLatin1Char(')');
            if (recordOrModule && QFileInfo(target).fileName().startsWith(QLatin1String("frm")))
                problems << where + QStringLiteral("a record class or module includes the window header ") + target;
            continue;
        }
        if (const auto m = angled.match(line); m.hasMatch()) {
            const QString header = m.captured(1);
            const bool widgets = header.startsWith(QLatin1String("QtWidgets/")) || widgetHeaders.contains(header);
            if (recordOrModule && widgets)
                problems << where + QStringLiteral("a record class or module includes the QtWidgets header <") +
                                header + QLatin1Char('>');
            continue;
        }
        if (window) {
            auto literals = literal.globalMatch(codeOf(line));
            while (literals.hasNext()) {
                const QString text = literals.next().captured(1);
                if (const auto s = sql.match(text); s.hasMatch()) {
                    problems << where + QStringLiteral("a window runs SQL of its own (") + s.captured(1) +
                                    QStringLiteral("); ask a record class");
                    break;
                }
            }
        }
    }
    return problems;
}

}  // namespace floorcheck
