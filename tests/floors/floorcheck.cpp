#include "floorcheck.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace floorcheck {

namespace {

const QSet<QString> kWindowFloors = {QStringLiteral("shell"), QStringLiteral("commands")};

// The lower floors, bottom to top; each may include only the ones before it.
const QStringList kLowerFloors = {QStringLiteral("platform"), QStringLiteral("core"), QStringLiteral("ui"),
                                  QStringLiteral("reports")};

// The folders of platform/, one per job, bottom to top; each may include only its own and the
// ones before it.
const QStringList kPlatformRooms = {QStringLiteral("base"),  QStringLiteral("files"), QStringLiteral("windows"),
                                    QStringLiteral("input"), QStringLiteral("data"),  QStringLiteral("views"),
                                    QStringLiteral("reports"), QStringLiteral("system")};

// The folder of platform/ a path lies in ("data" for "platform/data/ado.h"); "" for a path
// directly in platform/ or outside it.
QString platformRoomOf(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() >= 3 && parts.first() == QLatin1String("platform") ? parts.at(1) : QString();
}

QString platformRoomsText(qsizetype count) {
    QStringList rooms;
    for (qsizetype i = 0; i < count; ++i) rooms << QStringLiteral("platform/") + kPlatformRooms.at(i) + QLatin1Char('/');
    return rooms.join(QStringLiteral(", "));
}

// What a file of platform/ breaks by where it lies or by a platform include: "" for nothing.
QString platformRoomProblem(const QString& path, const QString& target) {
    const QString room = platformRoomOf(path);
    const qsizetype floor = kPlatformRooms.indexOf(room);
    if (floor < 0)
        return QStringLiteral("lies outside the folders of platform/ (") + platformRoomsText(kPlatformRooms.size()) +
               QStringLiteral("); put it in the folder of its job");
    if (target.isEmpty() || FolderOf(target) != QLatin1String("platform")) return QString();
    const qsizetype to = kPlatformRooms.indexOf(platformRoomOf(target));
    if (to >= 0 && to <= floor) return QString();
    return QStringLiteral("includes ") + target + QStringLiteral(" from a higher folder of platform/ (platform/") + room +
           (floor == 0 ? QStringLiteral("/ includes only its own folder)")
                       : QStringLiteral("/ may include only its own folder and ") + platformRoomsText(floor) +
                             QLatin1Char(')'));
}

// The programs that stand beside larderly: outside the subsystems' order.
const QSet<QString> kPrograms = {QStringLiteral("rezeptor"), QStringLiteral("dietally"), QStringLiteral("clipwarden"),
                                 QStringLiteral("openvane")};

bool isOrderedSubsystem(const QString& folder) { return SubsystemOrder().contains(folder); }

bool isSubsystem(const QString& folder) { return isOrderedSubsystem(folder) || kPrograms.contains(folder); }

// What a folder may include from the suite's folders.
bool mayInclude(const QString& from, const QString& to) {
    if (to.isEmpty() || to == from) return true;
    if (const int floor = kLowerFloors.indexOf(from); floor >= 0) return kLowerFloors.indexOf(to) >= 0 &&
                                                                         kLowerFloors.indexOf(to) < floor;
    if (isSubsystem(from)) return kLowerFloors.contains(to) || isSubsystem(to);
    return true;
}

QString allowedText(const QString& from) {
    if (from == QLatin1String("platform")) return QStringLiteral("platform/ includes nothing of the suite");
    if (from == QLatin1String("core")) return QStringLiteral("core/ may include only platform/");
    if (from == QLatin1String("ui")) return QStringLiteral("ui/ may include only platform/ and core/");
    if (from == QLatin1String("reports")) return QStringLiteral("reports/ may include only platform/, core/ and ui/");
    return from + QStringLiteral("/ may include platform/, core/, ui/, reports/ and other subsystems, never shell/ or "
                                 "commands/");
}

bool isSuiteFolder(const QString& folder) {
    return kLowerFloors.contains(folder) || kWindowFloors.contains(folder) || isSubsystem(folder);
}

// Record classes and modules: cls*/mod* files below the window floors. ui/ is itself a floor of
// windows (help, spell check, window effects), so its modules may use widgets.
bool isRecordOrModule(const QString& path) {
    const QString folder = FolderOf(path);
    if (!isSuiteFolder(folder) || kWindowFloors.contains(folder) || folder == QLatin1String("ui") ||
        folder == QLatin1String("platform") || folder == QLatin1String("reports"))
        return false;
    const QString name = QFileInfo(path).fileName().toLower();
    return name.startsWith(QLatin1String("cls")) || name.startsWith(QLatin1String("mod"));
}

bool isWindow(const QString& path) {
    return isSuiteFolder(FolderOf(path)) && QFileInfo(path).fileName().startsWith(QLatin1String("frm"));
}

// The target of a quoted #include line, "" for any other line.
QString includedPath(const QString& line) {
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const auto m = quoted.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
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

bool isWindowName(const QString& path) { return QFileInfo(path).fileName().startsWith(QLatin1String("frm")); }

// The one place that runs events in the middle of work, with the user's input held.
bool isInputHold(const QString& path) {
    return path == QLatin1String("platform/windows/inputhold.cpp") || path == QLatin1String("platform/windows/inputhold.h");
}

// The one place that writes a file beside its name and puts it in place: elsewhere a save could
// put a cut file in place of a whole one.
bool isWholeFile(const QString& path) {
    return path == QLatin1String("platform/files/wholefile.cpp") || path == QLatin1String("platform/files/wholefile.h");
}

bool usesSaveFile(const QString& code) {
    static const QRegularExpression saveFile(QStringLiteral(R"re(\bQSaveFile\b)re"));
    return saveFile.match(code).hasMatch();
}

// A write of a file by another path than the whole-file writer, as the problem to tell; "" for
// none. QSettings saves through QSaveFile: only the settings store names it (for the file's
// name), and settings files are written through IniFile. An append, a stream or a copy puts
// a cut file in place on a full disk and tells no one.
QString otherWrite(const QString& path, const QString& code) {
    static const QRegularExpression settings(QStringLiteral(R"re(\bQSettings\b)re"));
    static const QRegularExpression append(QStringLiteral(
        R"re(\b(?:QIODevice|QFile|QFileDevice|QIODeviceBase)\s*::\s*Append\b|\bO_APPEND\b|\bios(?:_base)?\s*::\s*app\b)re"));
    static const QRegularExpression stream(
        QStringLiteral(R"re(\b(std\s*::\s*(?:ofstream|fstream)|fopen(?=\s*\()|QFile\s*::\s*copy(?=\s*\())\b)re"));
    if (settings.match(code).hasMatch() && path != QLatin1String("platform/data/settingsstore.cpp"))
        return QStringLiteral("uses QSettings outside platform/data/settingsstore, whose save is not whole; use SettingsStore, "
                              "or IniFile and its Write");
    if (append.match(code).hasMatch())
        return QStringLiteral("appends to a file in place; add through WholeFile::Append");
    if (const auto m = stream.match(code); m.hasMatch() && !isWholeFile(path))
        return QStringLiteral("writes a file past platform/files/wholefile (") + m.captured(1) +
               QStringLiteral("); write through WholeFile::Write");
    return QString();
}

// A window taken as the owner of a box or dialog from the active window alone, as the problem to
// tell; "" for none. Between a window closing and the window manager activating the next none
// is active: the box would belong to no window, or to the main window, and open in the screen's
// corner or over the wrong window. Asking whether a window is the active one stays free.
QString ownerFromActiveWindow(const QString& path, const QString& code) {
    static const QRegularExpression taken(QStringLiteral(
        R"re((?:[(,]|\b(?:owner|opener|parent)\w*\s*=)\s*(?:QApplication|QGuiApplication|qApp)\s*(?:::|->)\s*activeWindow\s*\(\s*\)(?!\s*[=!]=))re"));
    if (path == QLatin1String("platform/windows/windowplace.cpp") || !taken.match(code).hasMatch()) return QString();
    return QStringLiteral("takes the active window as a window's owner; use WindowPlace::UsersWindow() (or Opener), "
                          "which holds while none is active");
}

// A call in the line's code that runs events: pending events run by hand, a wait on the window
// system that runs them, or an event loop of its own (QEventLoop as a type, not as the scope of
// its flags). A dialog's exec() and the program's main loop are none of these. "" when none.
QString runsEvents(const QString& code) {
    static const QRegularExpression calls(QStringLiteral(
        R"re(\b(processEvents|sendPostedEvents)\s*\(|\b(?:QGuiApplication|QApplication|QCoreApplication|qApp|qGuiApp)\s*(?:::|->)\s*(sync)\s*\(|\b(QEventLoop)\b(?!\s*::))re"));
    const auto m = calls.match(code);
    if (!m.hasMatch()) return QString();
    for (int i = 1; i <= 4; ++i)
        if (!m.captured(i).isEmpty()) return m.captured(i);
    return QString();
}

// The one place that writes back a row a window loaded: elsewhere a save could undo or put back
// what another window or program changed in that row since it was read.
bool isLoadedRecord(const QString& path) {
    return path == QLatin1String("core/LoadedRecord.cpp") || path == QLatin1String("core/LoadedRecord.h");
}

// Whole-row writes that are no window's loaded values but rows the program computes itself:
// (file, "Table.FirstColumnSet") -> why.
const QMap<QPair<QString, QString>, QString>& computedRowWrites() {
    static const QMap<QPair<QString, QString>, QString> rows = {
        {{QStringLiteral("lists/clsShopList.cpp"), QStringLiteral("ShopList.ShopOrder")},
         QStringLiteral("the aisle order of the current rows, computed from the store's map")},
        {{QStringLiteral("spending/modInventory_trip.cpp"), QStringLiteral("Product.TimesPurchased")},
         QStringLiteral("a purchase counted from a shopping trip")},
    };
    return rows;
}

// One statement's text from the string literals written next to each other (adjacent literals,
// or literals joined by "+" and their macros), with the line of its first literal.
struct SqlRun {
    int line = 0;
    QString text;
};
QList<SqlRun> literalRuns(const QStringList& codeLines) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression glue(QStringLiteral(R"re(^[\s+()]*(?:(?:QStringLiteral|QLatin1String|QString)\s*\(\s*)?$)re"));
    QList<SqlRun> runs;
    bool open = false;
    for (int i = 0; i < codeLines.size(); ++i) {
        const QString& code = codeLines.at(i);
        int from = 0;
        auto it = literal.globalMatch(code);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString between = code.mid(from, m.capturedStart() - from);
            if (!open || !glue.match(between).hasMatch()) runs.append({i + 1, QString()});
            runs.last().text += m.captured(1);
            from = m.capturedEnd();
            open = true;
        }
        // A line that ends in code other than glue closes the run.
        if (open && !glue.match(code.mid(from)).hasMatch()) open = false;
    }
    return runs;
}

// An UPDATE that sets two or more columns from bound values in the one row its key finds: a row
// a window shows written back whole. "" when the run is none, else "Table.FirstColumnSet".
QString wholeRowUpdate(const QString& sql) {
    static const QRegularExpression update(QStringLiteral(
        R"re(\bUPDATE\s+\[?(\w+)\]?\s+SET\s+\[?(\w+)\]?(.*?)(?:\bWHERE\b(.*))?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bound(QStringLiteral(R"re(=\s*\?)re"));
    static const QRegularExpression byKey(QStringLiteral(R"re(^\s*\[?(ID|_rowid_|rowid)\]?\s*=\s*\?)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = update.match(sql);
    if (!m.hasMatch()) return QString();
    int assignments = 0;
    for (auto it = bound.globalMatch(m.captured(3)); it.hasNext(); it.next()) ++assignments;
    if (assignments < 2) return QString();
    // A condition out of sight (a variable joined on) may find one row: counted as such.
    const QString where = m.captured(4);
    if (!where.trimmed().isEmpty() && !byKey.match(where).hasMatch()) return QString();
    return m.captured(1) + QLatin1Char('.') + m.captured(2);
}

}  // namespace

const QStringList& SubsystemOrder() {
    static const QStringList order = {
        QStringLiteral("options"), QStringLiteral("catalog"),  QStringLiteral("nutrition"), QStringLiteral("recipes"),
        QStringLiteral("coupons"), QStringLiteral("spending"), QStringLiteral("lists"),     QStringLiteral("meals"),
        QStringLiteral("browse"),  QStringLiteral("exchange")};
    return order;
}

bool IsSubsystemRecord(const QString& path) { return isOrderedSubsystem(FolderOf(path)) && !isWindowName(path); }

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
    const bool subsystemRecord = IsSubsystemRecord(file.path);
    const bool window = isWindow(file.path);
    const QStringList lines = file.text.split(QLatin1Char('\n'));
    if (from == QLatin1String("platform")) {
        if (const QString misplaced = platformRoomProblem(file.path, QString()); !misplaced.isEmpty())
            problems << file.path + QStringLiteral(":1: ") + misplaced;
    }
    QStringList codeLines;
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
        codeLines << codeOf(line);
        const QString where = file.path + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ");
        if (!isWholeFile(file.path) && usesSaveFile(codeOf(line)))
            problems << where + QStringLiteral("uses QSaveFile outside platform/files/wholefile; write through WholeFile::Write");
        if (const QString write = otherWrite(file.path, codeOf(line)); !write.isEmpty()) problems << where + write;
        if (const QString owner = ownerFromActiveWindow(file.path, codeOf(line)); !owner.isEmpty()) problems << where + owner;

        if (const auto m = quoted.match(line); m.hasMatch()) {
            const QString target = m.captured(1);
            const QString to = FolderOf(target);
            if (isSuiteFolder(to) && !mayInclude(from, to))
                problems << where + QStringLiteral("includes ") + target + QStringLiteral(" from a higher floor (") +
                                allowedText(from) + QLatin1Char(')');
            if (from == QLatin1String("platform") && kPlatformRooms.contains(platformRoomOf(file.path))) {
                if (const QString upward = platformRoomProblem(file.path, target); !upward.isEmpty())
                    problems << where + upward;
            }
            if ((recordOrModule || subsystemRecord) && isWindowName(target))
                problems << where + QStringLiteral("a record class or module includes the window header ") + target;
            else if (subsystemRecord && IsSubsystemRecord(target) &&
                     SubsystemOrder().indexOf(to) > SubsystemOrder().indexOf(from))
                problems << where + QStringLiteral("the record file ") + file.path + QStringLiteral(" of ") + from +
                                QStringLiteral("/ includes the record file ") + target + QStringLiteral(" of ") + to +
                                QStringLiteral("/, a higher subsystem (records use their own and lower subsystems "
                                               "only; announce the change through core/modAnnouncements)");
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
        if (!isInputHold(file.path)) {
            if (const QString call = runsEvents(codeOf(line)); !call.isEmpty())
                problems << where + QStringLiteral("runs events outside the input hold (") + call +
                                QStringLiteral("); use RunEventsHoldingInput or another wait of platform/windows/inputhold");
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
    if (!isLoadedRecord(file.path)) {
        for (const SqlRun& run : literalRuns(codeLines)) {
            const QString written = wholeRowUpdate(run.text);
            if (written.isEmpty() || computedRowWrites().contains({file.path, written})) continue;
            problems << file.path + QLatin1Char(':') + QString::number(run.line) +
                            QStringLiteral(": writes a whole row of ") + written.section(QLatin1Char('.'), 0, 0) +
                            QStringLiteral(" past core/LoadedRecord; save a row a window loaded through "
                                           "LoadedRecord::Save, which writes only what its user changed");
        }
    }
    return problems;
}

IncludeCounts CountRecordIncludes(const QList<Source>& files) {
    IncludeCounts counts;
    for (const Source& file : files) {
        if (!IsSubsystemRecord(file.path)) continue;
        const QString from = FolderOf(file.path);
        for (const QString& line : file.text.split(QLatin1Char('\n'))) {
            QString target = includedPath(line);
            if (target.isEmpty()) continue;
            // A bare name is a file of the same folder.
            if (!target.contains(QLatin1Char('/'))) target = from + QLatin1Char('/') + target;
            const QString to = FolderOf(target);
            if (!isSuiteFolder(to)) continue;
            if (isOrderedSubsystem(to) && !IsSubsystemRecord(target)) continue;
            ++counts[{from, to}];
        }
    }
    return counts;
}

QString IncludeTable(const IncludeCounts& counts) {
    const QStringList columns = kLowerFloors + SubsystemOrder();
    auto cell = [](const QString& text) { return text.rightJustified(10); };
    QString out = QStringLiteral("record includes, from (row) to (column); ! marks an upward include\n");
    out += QStringLiteral("%1").arg(QString(), -10);
    for (const QString& to : columns) out += cell(to);
    out += QLatin1Char('\n');
    int upward = 0;
    for (const QString& from : SubsystemOrder()) {
        out += QStringLiteral("%1").arg(from, -10);
        for (const QString& to : columns) {
            const int n = counts.value({from, to});
            const bool up = SubsystemOrder().indexOf(to) > SubsystemOrder().indexOf(from);
            if (up) upward += n;
            out += cell(to == from ? QStringLiteral("(") + QString::number(n) + QLatin1Char(')')
                        : n == 0     ? QStringLiteral("-")
                                     : QString::number(n) + (up ? QStringLiteral("!") : QString()));
        }
        out += QLatin1Char('\n');
    }
    out += QStringLiteral("upward includes: ") + QString::number(upward) + QLatin1Char('\n');
    return out;
}

}  // namespace floorcheck
