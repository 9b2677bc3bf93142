#include "floorcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <functional>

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

// A quoted include's target as a path from the source root: a bare name or a path through "."
// or ".." is taken from the including file's folder, so "../shell/x.h" is seen as shell/x.h.
// One that leaves the tree starts with "../".
QString resolvedInclude(const QString& from, const QString& target) {
    const bool relative = !target.contains(QLatin1Char('/')) || target.startsWith(QLatin1String("./")) ||
                          target.startsWith(QLatin1String("../")) || target.contains(QLatin1String("/../")) ||
                          target.contains(QLatin1String("/./"));
    if (!relative) return target;
    const QString folder = QFileInfo(from).path();
    return QDir::cleanPath(folder == QLatin1String(".") ? target : folder + QLatin1Char('/') + target);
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

// The data layer's own recordset: it turns its callers' SetField/Update/Delete into statements
// and runs the SQL they hand it. Its callers' edits and statements are what the table lists.
bool isDataLayer(const QString& path) {
    return path == QLatin1String("platform/data/ado.cpp") || path == QLatin1String("platform/data/ado.h");
}

// A temporary file written by the program itself: a full disk passes a cut file on as stored.
// A temporary file made only for its name (written later by another path) is no such write.
QString temporaryWrite(const QString& path, const QStringList& codeLines, int index) {
    static const QRegularExpression cCalls(QStringLiteral(R"re(\b(mkstemps?|mkostemps?|tmpfile)\s*\()re"));
    static const QRegularExpression declared(QStringLiteral(
        R"re(\bQTemporaryFile\b\s*[*&]?\s*(\w+)\s*[;({=]|(\w+)\s*=\s*(?:new\s+|std::make_unique<\s*)QTemporaryFile\b)re"));
    if (isWholeFile(path)) return QString();
    const QString& code = codeLines.at(index);
    if (const auto m = cCalls.match(code); m.hasMatch())
        return QStringLiteral("writes a temporary file past platform/files/wholefile (") + m.captured(1) +
               QStringLiteral("); write through WholeFile::Write");
    if (!code.contains(QLatin1String("write")) && !code.contains(QLatin1Char('&'))) return QString();
    // The temporary files declared before this line, each written here?
    for (int i = 0; i <= index; ++i) {
        if (!codeLines.at(i).contains(QLatin1String("QTemporaryFile"))) continue;
        for (auto it = declared.globalMatch(codeLines.at(i)); it.hasNext();) {
            const auto d = it.next();
            const QString name = d.captured(1).isEmpty() ? d.captured(2) : d.captured(1);
            const QRegularExpression written(QStringLiteral(R"re(\b%1\s*(?:\.|->)\s*write\s*\(|[(,]\s*&%1\s*[),])re")
                                                 .arg(QRegularExpression::escape(name)));
            if (written.match(code).hasMatch())
                return QStringLiteral("writes a temporary file past platform/files/wholefile (QTemporaryFile ") + name +
                       QStringLiteral("); write through WholeFile::Write");
        }
    }
    return QString();
}

// ---- every write of stored rows

// The text of the file with its string and character literals blanked (quotes kept), so braces
// and semicolons inside them do not count; the length stays the same.
QString blankLiterals(const QString& text) {
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QLatin1Char('R') && i + 1 < out.size() && out.at(i + 1) == QLatin1Char('"') &&
            (i == 0 || !(out.at(i - 1).isLetterOrNumber() || out.at(i - 1) == QLatin1Char('_')))) {
            const int open = out.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) break;
            const QString close = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const int end = out.indexOf(close, open);
            if (end < 0) break;
            for (int k = i + 2; k < end + close.size() - 1; ++k)
                if (out.at(k) != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
            i = end + int(close.size()) - 1;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && out.at(i - 1).isDigit()))) {
            int k = i + 1;
            for (; k < out.size() && out.at(k) != c && out.at(k) != QLatin1Char('\n'); ++k) {
                if (out.at(k) == QLatin1Char('\\')) out[k++] = QLatin1Char(' ');
                if (k < out.size() && out.at(k) != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
            }
            i = k;
        }
    }
    return out;
}

// The function each line lies in ("clsProduct::ChangeCost", "Class::Member" for a member
// defined in its class), "" outside any. Read from the braces of the code: a brace after a
// parameter list opens a function; namespaces and classes are looked into; braces inside a
// function are its own.
QStringList functionsOfLines(const QStringList& codeLines) {
    static const QRegularExpression namespaceHead(QStringLiteral(R"re(\bnamespace\b|\bextern\s*"\s*"\s*$)re"));
    static const QRegularExpression classHead(QStringLiteral(R"re(\b(?:class|struct|union|enum)\s+(?:class\s+|struct\s+)?(?:\w+\s+)*?(\w+)?\s*(?:final\s*)?(?::[^(){}]*)?$)re"));
    static const QRegularExpression afterParams(QStringLiteral(
        R"re(^\s*(?:(?:const|noexcept|override|final|mutable|volatile|&|&&)\s*|noexcept\s*\([^)]*\)\s*|->\s*[\w:<>,\s*&]+)*$)re"));
    static const QRegularExpression name(QStringLiteral(R"re(((?:~?\w+\s*::\s*)*~?\w+|operator\s*\S+)\s*$)re"));
    static const QRegularExpression lambdaName(QStringLiteral(R"re((\w+)\s*=\s*\[)re"));
    QStringList lines = codeLines;
    for (QString& line : lines)
        if (line.trimmed().startsWith(QLatin1Char('#'))) line.fill(QLatin1Char(' '));
    const QString text = blankLiterals(lines.join(QLatin1Char('\n')));

    enum class Scope { Namespace, Class, Function, Block, Data };
    struct Open {
        Scope scope;
        QString name;
    };
    QList<Open> stack;
    auto inFunction = [&stack]() {
        for (const Open& o : stack)
            if (o.scope == Scope::Function) return true;
        return false;
    };
    auto functionName = [&stack]() {
        for (qsizetype i = stack.size() - 1; i >= 0; --i)
            if (stack.at(i).scope == Scope::Function) return stack.at(i).name;
        return QString();
    };
    auto className = [&stack]() {
        QStringList classes;
        for (const Open& o : stack)
            if (o.scope == Scope::Class && !o.name.isEmpty()) classes << o.name;
        return classes.join(QStringLiteral("::"));
    };
    QStringList result;
    result.reserve(codeLines.size());
    QString current;  // the function the present line lies in, as it began
    int headStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            result << current;
            current = functionName();
            continue;
        }
        if (inFunction()) {
            if (c == QLatin1Char('{')) {
                stack.append({Scope::Block, QString()});
            } else if (c == QLatin1Char('}') && !stack.isEmpty()) {
                if (stack.takeLast().scope == Scope::Function) headStart = i + 1;
            }
            if (current.isEmpty()) current = functionName();
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (stack.isEmpty() || stack.last().scope != Scope::Data) headStart = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (!stack.isEmpty()) {
                const Scope closed = stack.takeLast().scope;
                if (closed != Scope::Data) headStart = i + 1;
            }
        } else if (c == QLatin1Char('{')) {
            if (!stack.isEmpty() && stack.last().scope == Scope::Data) {
                stack.append({Scope::Data, QString()});
                continue;
            }
            const QString head = text.mid(headStart, i - headStart);
            const QString trimmed = head.trimmed();
            const int paren = int(head.indexOf(QLatin1Char('(')));
            Open open{Scope::Data, QString()};
            if (namespaceHead.match(head).hasMatch() && paren < 0) {
                open.scope = Scope::Namespace;
            } else if (const auto m = classHead.match(head); m.hasMatch() && paren < 0) {
                open = {Scope::Class, m.captured(1)};
            } else if (paren >= 0) {
                // The parameter list's end, and what follows it.
                int depth = 0, close = -1;
                for (int k = paren; k < head.size(); ++k) {
                    if (head.at(k) == QLatin1Char('(')) ++depth;
                    else if (head.at(k) == QLatin1Char(')') && --depth == 0) {
                        close = k;
                        break;
                    }
                }
                const QString after = close < 0 ? QString() : head.mid(close + 1);
                const QString afterTrimmed = after.trimmed();
                const bool initializers = afterTrimmed.startsWith(QLatin1Char(':')) &&
                                          !afterTrimmed.startsWith(QStringLiteral("::"));
                const QChar last = trimmed.isEmpty() ? QChar() : trimmed.back();
                const bool memberBrace = initializers && (last.isLetterOrNumber() || last == QLatin1Char('_'));
                if (close >= 0 && (afterParams.match(after).hasMatch() || (initializers && !memberBrace))) {
                    QString fn = name.match(head.left(paren)).captured(1).simplified().remove(QLatin1Char(' '));
                    if (fn.isEmpty() || head.left(paren).trimmed().endsWith(QLatin1Char(']')))
                        fn = lambdaName.match(head).captured(1);
                    const QString owner = className();
                    open = {Scope::Function, owner.isEmpty() || fn.contains(QStringLiteral("::"))
                                                 ? fn
                                                 : owner + QStringLiteral("::") + fn};
                } else if (memberBrace) {
                    stack.append({Scope::Data, QString()});
                    continue;
                }
            }
            stack.append(open);
            if (open.scope != Scope::Data) headStart = i + 1;
            if (open.scope == Scope::Function && current.isEmpty()) current = open.name;
        }
    }
    result << current;
    while (result.size() < codeLines.size()) result << QString();
    return result;
}

// One statement's text from the string literals written next to each other (adjacent literals,
// literals joined by "+" and their macros, or joined around a name or call, which reads as "?"),
// with the line of its first literal and the name it is assigned to ("sql" for sql = "...").
struct SqlRun {
    int line = 0;
    QString text;
    QString target;
    bool appended = false;  // target += "..."
};
QList<SqlRun> literalRuns(const QStringList& codeLines) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression glue(QStringLiteral(
        R"re(^[\s+()]*(?:(?:QStringLiteral|QLatin1String|QString|QLatin1StringView)\s*\(\s*)?$)re"));
    // Literals joined around a value: "UPDATE " + table + " SET ..."
    static const QRegularExpression around(QStringLiteral(
        R"re(^[\s)]*\+\s*[^;{}"]*?\+\s*(?:(?:QStringLiteral|QLatin1String|QString|QLatin1StringView)\s*\(\s*)?$)re"));
    static const QRegularExpression assigned(QStringLiteral(
        R"re((?:\b(\w+)\s*(\+?=)|\bQString\s+(\w+)\s*[({])\s*(?:(?:QStringLiteral|QLatin1String|QString|QLatin1StringView)\s*\(\s*)?$)re"));
    QList<SqlRun> runs;
    bool open = false;
    for (int i = 0; i < codeLines.size(); ++i) {
        const QString& code = codeLines.at(i);
        int from = 0;
        auto it = literal.globalMatch(code);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString between = code.mid(from, m.capturedStart() - from);
            if (open && glue.match(between).hasMatch()) {
            } else if (open && around.match(between).hasMatch()) {
                runs.last().text += QStringLiteral("?");
            } else {
                SqlRun run{i + 1, QString(), QString(), false};
                if (const auto a = assigned.match(between); a.hasMatch()) {
                    run.target = a.captured(1).isEmpty() ? a.captured(3) : a.captured(1);
                    run.appended = a.captured(2) == QLatin1String("+=");
                }
                runs.append(run);
            }
            runs.last().text += m.captured(1);
            from = m.capturedEnd();
            open = true;
        }
        // A line that ends in code other than glue closes the run.
        if (open && !glue.match(code.mid(from)).hasMatch()) open = false;
    }
    return runs;
}

// The writes a statement's text holds, each named as the table lists it: "UPDATE Product SET
// Cost", "INSERT OR REPLACE INTO Coupons", "DELETE FROM ShopList". A name the text does not give
// (a table or column joined on at run time) reads "?".
QStringList writesOf(const QString& sql) {
    static const QRegularExpression verb(QStringLiteral(
        R"re(\b(?:(INSERT)(?:\s+(OR)\s+(\w+))?(?:\s+(INTO)\b\s*(\[?[\w%?]+\]?)?|\s*$)|(REPLACE)\s+(INTO)\b\s*(\[?[\w%?.]+\]?)?|(UPDATE)(?:\s+(?:OR\s+\w+\s+)?(\[?[\w%?.]+\]?)\s+SET\b|\s*$|\s+(\[?[\w%?.]+\]?)\s*$|\s*\?\s*SET\b)|(DELETE)\s+FROM\b\s*(\[?[\w%?.]+\]?)?|(DELETE)\s*$))re"));
    static const QRegularExpression assignment(QStringLiteral(R"re(^\s*\[?([\w%?]+)\]?\s*=(?!=))re"));
    QStringList writes;
    auto table = [](const QString& t) {
        QString name = t;
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        return name.isEmpty() ? QStringLiteral("?") : name;
    };
    for (auto it = verb.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            // "DO UPDATE SET" of an upsert belongs to its INSERT; "ON CONFLICT" is read with it.
            QString kind = QStringLiteral("INSERT");
            if (!m.captured(2).isEmpty()) kind += QStringLiteral(" OR ") + m.captured(3).toUpper();
            writes << kind + QStringLiteral(" INTO ") + table(m.captured(5));
        } else if (!m.captured(6).isEmpty()) {
            writes << QStringLiteral("REPLACE INTO ") + table(m.captured(8));
        } else if (!m.captured(9).isEmpty()) {
            if (sql.left(m.capturedStart()).trimmed().endsWith(QStringLiteral("DO"))) continue;
            const QString name = table(m.captured(10).isEmpty() ? m.captured(11) : m.captured(10));
            // The columns set: each part of the SET clause up to its WHERE, at the outer level.
            QStringList columns;
            if (!m.captured(10).isEmpty()) {
                QString clause = sql.mid(m.capturedEnd());
                for (const char* end : {" WHERE ", " WHERE", ";", " FROM "}) {
                    const qsizetype at = clause.indexOf(QLatin1String(end));
                    if (at >= 0) clause = clause.left(at);
                }
                int depth = 0, partStart = 0;
                for (int k = 0; k <= clause.size(); ++k) {
                    const QChar c = k < clause.size() ? clause.at(k) : QLatin1Char(',');
                    if (c == QLatin1Char('(')) ++depth;
                    else if (c == QLatin1Char(')')) --depth;
                    else if (c == QLatin1Char(',') && depth == 0) {
                        if (const auto a = assignment.match(clause.mid(partStart, k - partStart)); a.hasMatch())
                            columns << a.captured(1);
                        partStart = k + 1;
                    }
                }
            }
            writes << QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ") +
                          (columns.isEmpty() ? QStringLiteral("?") : columns.join(QStringLiteral(", ")));
        } else {
            writes << QStringLiteral("DELETE FROM ") + table(m.captured(13));
        }
    }
    return writes;
}

// The calls that run SQL, and which argument holds the statement (0 the first).
const QHash<QString, int>& sqlCalls() {
    static const QHash<QString, int> calls = {
        {QStringLiteral("Execute"), 0},        {QStringLiteral("Scalar"), 0},
        {QStringLiteral("OpenDB"), 0},         {QStringLiteral("sqlite3_exec"), 1},
        {QStringLiteral("sqlite3_prepare"), 1}, {QStringLiteral("sqlite3_prepare_v2"), 1},
        {QStringLiteral("sqlite3_prepare_v3"), 1}, {QStringLiteral("sqlite3_prepare16_v2"), 1},
        {QStringLiteral("ForEachRow"), 1},     {QStringLiteral("FromQuery"), 1},
        {QStringLiteral("CreateFromSql"), 1},
    };
    return calls;
}

// The arguments of a call whose "(" is at open, each as written (blanks joined), up to its ")".
QStringList argumentsAt(const QString& code, qsizetype open) {
    QStringList args;
    int depth = 0;
    bool inString = false;
    QString arg;
    for (qsizetype k = open; k < code.size(); ++k) {
        const QChar c = code.at(k);
        if (inString) {
            arg += c;
            if (c == QLatin1Char('\\') && k + 1 < code.size()) arg += code.at(++k);
            else if (c == QLatin1Char('"')) inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) inString = true;
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            if (depth++ == 0) continue;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0) {
                args << arg.simplified();
                return args;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << arg.simplified();
            arg.clear();
            continue;
        } else if (c == QLatin1Char(';') && depth <= 1) {
            break;
        }
        arg += c;
    }
    args << arg.simplified();
    return args;
}

bool startsWithLiteral(const QString& arg) {
    static const QRegularExpression literalStart(QStringLiteral(
        R"re(^(?:u8?|L)?"|^(?:QStringLiteral|QLatin1String|QString|QLatin1StringView|QByteArrayLiteral)\s*\(\s*(?:u8?)?")re"));
    return literalStart.match(arg).hasMatch();
}

// A name whose value the check can read: the file (or its header) gives it literal text each
// time it is set ("const QString sql = QStringLiteral(...)", "sql = cond ? "..." : "...""),
// and nothing else.
bool tracedToLiteral(const QString& name, const QString& code) {
    const QRegularExpression set(
        QStringLiteral(R"re(\b%1\s*(?:=(?!=)|\(|\{)([^;]*))re").arg(QRegularExpression::escape(name)));
    bool literalSet = false;
    for (auto it = set.globalMatch(code); it.hasNext();) {
        const QString value = it.next().captured(1).trimmed();
        if (value.isEmpty() || value.startsWith(QLatin1Char(')'))) continue;
        if (!value.contains(QLatin1Char('"'))) return false;
        literalSet = true;
    }
    return literalSet;
}

// An argument the check can read: one that begins with literal text or a name traced to it
// (its verb and table are read there; what is joined on after them are values or columns), or
// a choice between such ("byName ? "SELECT ..." : "SELECT ..."").
bool readable(const QString& arg, const std::function<bool(const QString&)>& traced) {
    static const QRegularExpression plainName(QStringLiteral(R"re(^(?:\w+\s*::\s*)*(\w+)$)re"));
    // The first part of each choice: up to a "+" or the next choice, at the outer level.
    QStringList firsts;
    int depth = 0, partStart = 0;
    bool inString = false, inFirst = true;
    for (int k = 0; k <= arg.size(); ++k) {
        const QChar c = k < arg.size() ? arg.at(k) : QLatin1Char(':');
        if (inString) {
            if (c == QLatin1Char('\\')) ++k;
            else if (c == QLatin1Char('"')) inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) inString = true;
        else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) --depth;
        else if (depth != 0) continue;
        else if (c == QLatin1Char('?')) {
            // The condition of a choice is no part of the statement.
            inFirst = true;
            partStart = k + 1;
        } else if (k == arg.size() ||
                   (c == QLatin1Char(':') && arg.mid(qMax(0, k - 1), 3).count(QLatin1Char(':')) == 1)) {
            if (inFirst) firsts << arg.mid(partStart, k - partStart).trimmed();
            inFirst = true;
            partStart = k + 1;
        } else if (c == QLatin1Char('+') && inFirst) {
            firsts << arg.mid(partStart, k - partStart).trimmed();
            inFirst = false;
        }
    }
    if (firsts.isEmpty()) return false;
    for (QString part : std::as_const(firsts)) {
        // Values formatted into the text leave it as readable as it was.
        if (const qsizetype at = part.indexOf(QStringLiteral(".arg(")); at > 0) part = part.left(at).trimmed();
        if (startsWithLiteral(part)) continue;
        if (const auto n = plainName.match(part); n.hasMatch() && traced(n.captured(1))) continue;
        return false;
    }
    return true;
}

// The receivers of recordset calls in a file: names declared as a recordset there or in its
// header, and the functions anywhere that hand one out (recordset(), RecipeSet()).
QSet<QString> recordsetNames(const QString& code) {
    static const QRegularExpression declared(QStringLiteral(
        R"re(\bRecordset\s*>?\s*[&*]?\s*(?:const\s+)?(\w+)\s*[;=({,)\[]|unique_ptr\s*<\s*(?:ado::)?Recordset\s*>\s*(\w+)|\b(\w+)\s*=\s*std::make_unique\s*<\s*(?:ado::)?Recordset\b|\bQSqlQuery\s*[&*]?\s*(\w+))re"));
    QSet<QString> names;
    for (auto it = declared.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        for (int g = 1; g <= 4; ++g)
            if (!m.captured(g).isEmpty()) names << m.captured(g);
    }
    return names;
}

// The header beside a source file ("x.h" for "x.cpp"), "" for none.
QString companionOf(const QString& path) {
    return path.endsWith(QLatin1String(".cpp")) ? path.left(path.size() - 4) + QStringLiteral(".h") : QString();
}

}  // namespace

// ---- writes

const QStringList& WriteKinds() {
    static const QStringList kinds = {
        QStringLiteral("new"),     QStringLiteral("delete"),   QStringLiteral("rename"),  QStringLiteral("cascade"),
        QStringLiteral("purge"),   QStringLiteral("booking"),  QStringLiteral("import"),  QStringLiteral("exchange"),
        QStringLiteral("upkeep"),  QStringLiteral("computed"), QStringLiteral("command"), QStringLiteral("read")};
    return kinds;
}

QSet<QString> RecordsetAccessors(const QList<Source>& files) {
    static const QRegularExpression accessor(QStringLiteral(R"re(\bRecordset\s*&\s*(?:\w+\s*::\s*)*(\w+)\s*\()re"));
    QSet<QString> names = {QStringLiteral("recordset")};
    for (const Source& file : files)
        for (auto it = accessor.globalMatch(file.text); it.hasNext();) names << it.next().captured(1);
    return names;
}

QList<Write> FindWrites(const Source& file, const QSet<QString>& accessors, const QString& companion) {
    QList<Write> writes;
    if (!isSuiteFolder(FolderOf(file.path)) || isLoadedRecord(file.path) || isDataLayer(file.path)) return writes;
    // The code without its comments, line by line.
    QStringList codeLines;
    bool inBlockComment = false;
    for (QString line : file.text.split(QLatin1Char('\n'))) {
        if (inBlockComment) {
            const int end = line.indexOf(QLatin1String("*/"));
            if (end < 0) {
                codeLines << QString();
                continue;
            }
            line = QString(end + 2, QLatin1Char(' ')) + line.mid(end + 2);
            inBlockComment = false;
        }
        line = codeOf(line);
        for (int start = line.indexOf(QLatin1String("/*")); start >= 0; start = line.indexOf(QLatin1String("/*"))) {
            if (line.left(start).count(QLatin1Char('"')) % 2 != 0) break;
            const int end = line.indexOf(QLatin1String("*/"), start + 2);
            if (end < 0) {
                line = line.left(start);
                inBlockComment = true;
                break;
            }
            line = line.left(start) + QString(end + 2 - start, QLatin1Char(' ')) + line.mid(end + 2);
        }
        codeLines << line;
    }
    const QStringList functions = functionsOfLines(codeLines);
    auto add = [&](int line, const QString& statement) {
        const QString function = functions.value(line - 1);
        for (const Write& w : std::as_const(writes))
            if (w.function == function && w.statement == statement) return;
        writes.append({file.path, line, function, statement});
    };

    // SQL text: a statement built in steps into one name is read as one.
    QList<SqlRun> runs = literalRuns(codeLines);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (!runs.at(i).appended || runs.at(i).target.isEmpty()) continue;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (runs.at(j).target != runs.at(i).target ||
                functions.value(runs.at(j).line - 1) != functions.value(runs.at(i).line - 1))
                continue;
            runs[j].text += runs.at(i).text;
            runs[i].text.clear();
            break;
        }
    }
    for (const SqlRun& run : std::as_const(runs))
        for (const QString& statement : writesOf(run.text)) add(run.line, statement);

    const QString code = codeLines.join(QLatin1Char('\n'));
    const QString blanked = blankLiterals(code);
    QSet<QString> receivers = accessors;
    receivers += recordsetNames(code) + recordsetNames(companion);
    auto lineAt = [&code](qsizetype at) { return int(code.left(at).count(QLatin1Char('\n'))) + 1; };

    // Recordset edits, on a receiver known to be a recordset; a record class's own AddNew that
    // shares the name is not one. A record class's staged insert is one.
    static const QRegularExpression edit(QStringLiteral(
        R"re((\w+)\s*(\(\s*\))?\s*(?:\.|->)\s*(SetField|AddNew|Update|Delete)\s*\(|\b(InsertStaged)\s*\((?!\s*const))re"));
    for (auto it = edit.globalMatch(blanked); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(4).isEmpty() || receivers.contains(m.captured(1)))
            add(lineAt(m.capturedStart()), QStringLiteral("recordset edit"));
    }

    // SQL the check cannot read: a statement handed over as a name it cannot trace to literal
    // text in this file, or as a call's result.
    static const QRegularExpression call(QStringLiteral(R"re(((?:\w+\s*::\s*)*)\b(\w+)\s*\()re"));
    static const QRegularExpression opened(QStringLiteral(R"re((\w+)\s*(\(\s*\))?\s*(?:\.|->)\s*(Open|exec|prepare)\s*\()re"));
    static const QRegularExpression typeBefore(QStringLiteral(R"re((?:\b(\w+)|[&*>])\s*$)re"));
    static const QSet<QString> notTypes = {QStringLiteral("return"), QStringLiteral("else"), QStringLiteral("throw"),
                                           QStringLiteral("case"), QStringLiteral("co_return"), QStringLiteral("do")};
    auto checkArgument = [&](qsizetype at, qsizetype open, const QString& callName, int index) {
        const QStringList args = argumentsAt(code, open);
        if (index >= args.size()) return;
        const QString arg = args.at(index);
        if (readable(arg, [&](const QString& name) {
                return tracedToLiteral(name, code) || tracedToLiteral(name, companion);
            }))
            return;
        const QString shown = arg.size() > 40 ? arg.left(39) + QStringLiteral("…") : arg;
        add(lineAt(at), QStringLiteral("unread SQL: ") + callName + QLatin1Char('(') + shown + QLatin1Char(')'));
    };
    for (auto it = call.globalMatch(blanked); it.hasNext();) {
        const auto m = it.next();
        const auto found = sqlCalls().find(m.captured(2));
        if (found == sqlCalls().end()) continue;
        // A declaration or definition of the call itself hands over no statement.
        if (const auto t = typeBefore.match(blanked.left(m.capturedStart())); t.hasMatch() && !notTypes.contains(t.captured(1)))
            continue;
        checkArgument(m.capturedStart(2), m.capturedEnd() - 1, m.captured(2), found.value());
    }
    for (auto it = opened.globalMatch(blanked); it.hasNext();) {
        const auto m = it.next();
        if (!receivers.contains(m.captured(1))) continue;
        checkArgument(m.capturedStart(3), m.capturedEnd() - 1, m.captured(3), 0);
    }
    std::sort(writes.begin(), writes.end(), [](const Write& a, const Write& b) { return a.line < b.line; });
    return writes;
}

QList<WriteRow> ReadWriteTable(const QString& text, QStringList* problems, const QString& tableName) {
    QList<WriteRow> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = line.split(QStringLiteral(" | "));
        const QString where = tableName + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ");
        if (cells.size() != 5 || cells.at(4).trimmed().isEmpty()) {
            if (problems) *problems << where + QStringLiteral("a row holds file | function | statement | kind | reason");
            continue;
        }
        rows.append({i + 1, cells.at(0).trimmed(), cells.at(1).trimmed(), cells.at(2).trimmed(), cells.at(3).trimmed(),
                     cells.at(4).trimmed()});
    }
    return rows;
}

QStringList CheckWrites(const QList<Source>& files, const QString& table, const QString& tableName) {
    QStringList problems;
    const QList<WriteRow> rows = ReadWriteTable(table, &problems, tableName);
    QHash<QString, const WriteRow*> listed;
    for (const WriteRow& row : rows) {
        const QString key = row.file + QLatin1Char('\n') + row.function + QLatin1Char('\n') + row.statement;
        const QString where = tableName + QLatin1Char(':') + QString::number(row.line) + QStringLiteral(": ");
        if (listed.contains(key)) {
            problems << where + QStringLiteral("lists ") + row.file + QStringLiteral(" | ") + row.function +
                            QStringLiteral(" | ") + row.statement + QStringLiteral(" twice");
            continue;
        }
        listed.insert(key, &row);
        if (!WriteKinds().contains(row.kind))
            problems << where + QStringLiteral("lists ") + row.file + QStringLiteral(" | ") + row.function +
                            QStringLiteral(" | ") + row.statement + QStringLiteral(" as \"") + row.kind +
                            QStringLiteral("\", a kind the table does not take (") + WriteKinds().join(QStringLiteral(", ")) +
                            QStringLiteral("); a window's loaded values are saved through LoadedRecord::Save");
    }
    QHash<QString, QString> texts;
    for (const Source& file : files) texts.insert(file.path, file.text);
    const QSet<QString> accessors = RecordsetAccessors(files);
    QSet<QString> matched;
    for (const Source& file : files) {
        for (const Write& w : FindWrites(file, accessors, texts.value(companionOf(file.path)))) {
            const QString key = w.file + QLatin1Char('\n') + w.function + QLatin1Char('\n') + w.statement;
            if (listed.contains(key)) {
                matched << key;
                continue;
            }
            const QString in = w.function.isEmpty() ? QStringLiteral("outside any function") : QStringLiteral("in ") + w.function;
            problems << w.file + QLatin1Char(':') + QString::number(w.line) +
                            (w.statement.startsWith(QLatin1String("unread SQL"))
                                 ? QStringLiteral(": runs SQL the floors check cannot read (") + w.statement.mid(12) +
                                       QStringLiteral(") ") + in
                                 : QStringLiteral(": writes stored rows (") + w.statement + QStringLiteral(") ") + in) +
                            QStringLiteral(", listed nowhere in ") + tableName +
                            QStringLiteral("; save a row a window loaded through LoadedRecord::Save, or list the write "
                                           "with its kind");
        }
    }
    for (const WriteRow& row : rows) {
        const QString key = row.file + QLatin1Char('\n') + row.function + QLatin1Char('\n') + row.statement;
        if (matched.contains(key) || listed.value(key) != &row) continue;
        problems << tableName + QLatin1Char(':') + QString::number(row.line) + QStringLiteral(": no write matches ") +
                        row.file + QStringLiteral(" | ") + row.function + QStringLiteral(" | ") + row.statement;
    }
    return problems;
}

namespace {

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
            if (end < 0) {
                codeLines << QString();
                continue;
            }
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
        if (const QString temporary = temporaryWrite(file.path, codeLines, i); !temporary.isEmpty())
            problems << where + temporary;

        if (const auto m = quoted.match(line); m.hasMatch()) {
            const QString target = resolvedInclude(file.path, m.captured(1));
            if (target.startsWith(QLatin1String("../"))) {
                problems << where + QStringLiteral("includes ") + m.captured(1) +
                                QStringLiteral(" from outside the source tree");
                continue;
            }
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
    return problems;
}

IncludeCounts CountRecordIncludes(const QList<Source>& files) {
    IncludeCounts counts;
    for (const Source& file : files) {
        if (!IsSubsystemRecord(file.path)) continue;
        const QString from = FolderOf(file.path);
        for (const QString& line : file.text.split(QLatin1Char('\n'))) {
            const QString written = includedPath(line);
            if (written.isEmpty()) continue;
            const QString target = resolvedInclude(file.path, written);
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
