#include "floorcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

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

bool isWindowName(const QString& path) { return QFileInfo(path).fileName().startsWith(QLatin1String("frm")); }

// The one place that runs events in the middle of work, with the user's input held.
bool isInputHold(const QString& path) {
    return path == QLatin1String("platform/windows/inputhold.cpp") || path == QLatin1String("platform/windows/inputhold.h");
}

// The whole-file writer and its parts (the file beside the one written, the lock beside it, the
// file another writer fills, the look at why writes fail): the one place that writes a file
// beside its name and puts it in place. Elsewhere a save could put a cut file in place of a
// whole one.
bool isFileWriter(const QString& path) {
    static const QSet<QString> writer = {
        QStringLiteral("platform/files/wholefile.cpp"), QStringLiteral("platform/files/wholefile.h"),
        QStringLiteral("platform/files/workfile.cpp"),  QStringLiteral("platform/files/workfile.h"),
        QStringLiteral("platform/files/filelock.cpp"),  QStringLiteral("platform/files/filelock.h"),
        QStringLiteral("platform/files/filledfile.cpp"), QStringLiteral("platform/files/filledfile.h"),
        QStringLiteral("platform/files/writeprobe.cpp"), QStringLiteral("platform/files/writeprobe.h")};
    return writer.contains(path);
}

// A write of a file by another path than the whole-file writer, as the problem to tell; "" for
// none. QSettings saves through QSaveFile: only the settings store names it (for the file's
// name), and settings files are written through IniFile. An append by the system's flag puts a
// cut file in place on a full disk and tells no one.
QString otherWrite(const QString& path, const QString& code) {
    static const QRegularExpression settings(QStringLiteral(R"re(\bQSettings\b)re"));
    static const QRegularExpression append(QStringLiteral(R"re(\bO_APPEND\b|\bios(?:_base)?\s*::\s*app\b)re"));
    if (settings.match(code).hasMatch() && path != QLatin1String("platform/data/settingsstore.cpp"))
        return QStringLiteral("uses QSettings outside platform/data/settingsstore, whose save is not whole; use SettingsStore, "
                              "or IniFile and its Write");
    if (append.match(code).hasMatch())
        return QStringLiteral("appends to a file in place; add through WholeFile::Append");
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

// The text with its comments blanked (string literals kept whole, lines kept), so a rule reads
// only code and literals.
QString withoutComments(const QString& text) {
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                state = Line;
                out[i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = Block;
                out[i] = QLatin1Char(' ');
                out[++i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                       (i == 0 || !(out.at(i - 1).isLetterOrNumber() || out.at(i - 1) == QLatin1Char('_')))) {
                // A raw string: kept whole up to its own end.
                const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
                if (open < 0) return out;
                const QString close = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
                const qsizetype end = out.indexOf(close, open);
                if (end < 0) return out;
                i = end + close.size() - 1;
            } else if (c == QLatin1Char('"')) {
                state = String;
            } else if (c == QLatin1Char('\'') && !(i > 0 && out.at(i - 1).isLetterOrNumber())) {
                state = Char;
            }
            break;
        case Line:
            if (c == QLatin1Char('\n')) state = Code;
            else out[i] = QLatin1Char(' ');
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = QLatin1Char(' ');
                out[++i] = QLatin1Char(' ');
                state = Code;
            } else if (c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            if (c == QLatin1Char('\\')) ++i;
            else if (c == (state == String ? QLatin1Char('"') : QLatin1Char('\'')) || c == QLatin1Char('\n')) state = Code;
            break;
        }
    }
    return out;
}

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

int lineAt(const QString& text, qsizetype at) { return int(text.left(at).count(QLatin1Char('\n'))) + 1; }

// The data layer: the one place that uses the SQL engine and Qt's SQL classes.
bool isDataLayer(const QString& path) { return path.startsWith(QLatin1String("platform/data/")); }

// An include of the engine's or Qt's SQL headers, by its name as written: "" for none.
QString engineHeader(const QString& written) {
    static const QRegularExpression engine(QStringLiteral(R"re((?:^|/)(sqlite3\w*\.h|QtSql\b.*|QSql\w*(?:\.h)?)$)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = engine.match(written);
    return m.hasMatch() ? written : QString();
}

// Each use of the engine or of Qt's SQL classes in a file's code (comments left out, literals
// blanked in bare): its identifiers in any case, its macros, and a symbol's name handed over as
// text (to look it up at run time). (line, what) for each.
QList<QPair<int, QString>> engineUses(const QString& code, const QString& bare) {
    static const QRegularExpression identifier(QStringLiteral(R"re(\b(sqlite3\w*|SQLITE_\w+|QSql\w*)\b)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression symbol(QStringLiteral(R"re("(sqlite3_\w+)")re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression include(QStringLiteral(R"re(^[ \t]*#[ \t]*include\b.*$)re"),
                                            QRegularExpression::MultilineOption);
    // An include's name is told as the include.
    QString codeOnly = bare;
    for (auto it = include.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        codeOnly.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
    }
    QList<QPair<int, QString>> uses;
    for (auto it = identifier.globalMatch(codeOnly); it.hasNext();) {
        const auto m = it.next();
        uses.append({lineAt(bare, m.capturedStart()), m.captured(1)});
    }
    for (auto it = symbol.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        uses.append({lineAt(code, m.capturedStart()), m.captured(1)});
    }
    return uses;
}

// The types of object a write check tells apart: files, memory, pictures, folders, processes.
const QSet<QString> kFileTypes = {QStringLiteral("QFile"), QStringLiteral("QFileDevice"), QStringLiteral("QTemporaryFile"),
                                  QStringLiteral("QSaveFile")};
const QSet<QString> kPictureTypes = {QStringLiteral("QImage"), QStringLiteral("QPixmap"), QStringLiteral("QBitmap"),
                                     QStringLiteral("QPicture")};
const QSet<QString> kOtherTypes = {QStringLiteral("QBuffer"), QStringLiteral("QIODevice"), QStringLiteral("QDir"),
                                   QStringLiteral("QProcess"), QStringLiteral("QPdfWriter")};

// Words that stand before a name as a type would, and are none: what follows them is no
// declaration of the name's kind.
const QSet<QString> kNotTypes = {
    QStringLiteral("return"),    QStringLiteral("else"),      QStringLiteral("new"),       QStringLiteral("delete"),
    QStringLiteral("throw"),     QStringLiteral("case"),      QStringLiteral("goto"),      QStringLiteral("typedef"),
    QStringLiteral("using"),     QStringLiteral("namespace"), QStringLiteral("class"),     QStringLiteral("struct"),
    QStringLiteral("enum"),      QStringLiteral("union"),     QStringLiteral("const"),     QStringLiteral("constexpr"),
    QStringLiteral("static"),    QStringLiteral("inline"),    QStringLiteral("virtual"),   QStringLiteral("explicit"),
    QStringLiteral("override"),  QStringLiteral("final"),     QStringLiteral("operator"),  QStringLiteral("sizeof"),
    QStringLiteral("co_return"), QStringLiteral("co_await"),  QStringLiteral("co_yield"),  QStringLiteral("emit"),
    QStringLiteral("Q_EMIT"),    QStringLiteral("typename"),  QStringLiteral("template"),  QStringLiteral("friend"),
    QStringLiteral("extern"),    QStringLiteral("mutable"),   QStringLiteral("volatile"),  QStringLiteral("auto"),
    QStringLiteral("decltype"),  QStringLiteral("noexcept"),  QStringLiteral("public"),    QStringLiteral("private"),
    QStringLiteral("protected"), QStringLiteral("not"),       QStringLiteral("and"),       QStringLiteral("or"),
    QStringLiteral("if"),        QStringLiteral("while"),     QStringLiteral("for"),       QStringLiteral("switch"),
    QStringLiteral("do"),        QStringLiteral("register"),  QStringLiteral("signed"),    QStringLiteral("unsigned")};

// The names code (literals blanked) declares, with their type: a variable, member or parameter
// of any type (by value, pointer or reference; "auto" tells none), and one of the types above
// held in a smart pointer or made by new or make_unique. A name declared as one of the
// program's own types is no file, whatever its members are called. A later declaration of a
// name wins; one of the types above over one of another type.
QHash<QString, QString> declarationsOf(const QString& bare) {
    static const QString types = [] {
        QStringList all = QStringList(kFileTypes.begin(), kFileTypes.end()) +
                          QStringList(kPictureTypes.begin(), kPictureTypes.end()) +
                          QStringList(kOtherTypes.begin(), kOtherTypes.end());
        return all.join(QLatin1Char('|'));
    }();
    static const QRegularExpression anyType(
        QStringLiteral(R"re(\b([A-Za-z_]\w*)\b(?![ \t]*::)[ \t]*[*&]*[ \t]*\b([A-Za-z_]\w*)[ \t]*(?=[;=,{()\[]))re"));
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\b(%1)\b(?![ \t]*::)(?:[ \t]*>)?[ \t]*[*&]?[ \t]*(\w+)[ \t]*(?=[;=,{()\[]))re").arg(types));
    static const QRegularExpression made(QStringLiteral(
        R"re(\b(\w+)[ \t]*(?:=|\{|\()[ \t]*(?:new[ \t]+|std[ \t]*::[ \t]*make_(?:unique|shared)[ \t]*<[ \t]*)(%1)\b)re").arg(types));
    QHash<QString, QString> names;
    for (auto it = anyType.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        if (!kNotTypes.contains(m.captured(1)) && !kNotTypes.contains(m.captured(2))) names.insert(m.captured(2), m.captured(1));
    }
    for (auto it = declaration.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) != QLatin1String("const")) names.insert(m.captured(2), m.captured(1));
    }
    for (auto it = made.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        names.insert(m.captured(1), m.captured(2));
    }
    return names;
}

// Each flag of an open to write (QIODevice::WriteOnly, QFile::NewOnly, QFile::Append, ...) in the
// code but those of a QBuffer's open (memory, no file) or of a text or data stream over a string
// or byte array: (line, flag) for each. The flag is found whatever the receiver's name or type;
// only a receiver declared as a QBuffer, in the file or in a header it includes (declared), is
// taken for one.
QList<QPair<int, QString>> writeOpens(const QString& bare, const QHash<QString, QString>& declared) {
    static const QRegularExpression flag(QStringLiteral(
        R"re(\b(?:QIODevice|QIODeviceBase|QFile|QFileDevice|QBuffer)(?:\s*::\s*OpenModeFlag)?\s*::\s*(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b(?!\s*\())re"));
    static const QRegularExpression opened(QStringLiteral(R"re((\w+)\s*(?:\.|->)\s*open\s*$)re"));
    static const QRegularExpression stream(QStringLiteral(R"re(\b(?:QTextStream|QDataStream)\b(?:\s+\w+)?\s*$)re"));
    QList<QPair<int, QString>> found;
    for (auto it = flag.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        // The call whose arguments hold the flag: the "(" left open before it.
        int depth = 0;
        qsizetype open = -1;
        for (qsizetype k = m.capturedStart() - 1; k >= 0; --k) {
            const QChar c = bare.at(k);
            if (c == QLatin1Char(')')) ++depth;
            else if (c == QLatin1Char('(') && depth-- == 0) {
                open = k;
                break;
            } else if ((c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) && depth == 0) {
                break;
            }
        }
        if (open >= 0) {
            const QString before = bare.left(open);
            if (stream.match(before).hasMatch()) continue;
            if (const auto o = opened.match(before); o.hasMatch() && declared.value(o.captured(1)) == QLatin1String("QBuffer"))
                continue;
        }
        found.append({lineAt(bare, m.capturedStart()), m.captured(1)});
    }
    return found;
}

// The arguments of the call whose "(" is at open, as written (literals blanked), split at their
// own commas; empty for a call of none.
QStringList callArguments(const QString& bare, qsizetype open) {
    QStringList arguments;
    int depth = 0;
    qsizetype from = open + 1;
    for (qsizetype k = open; k < bare.size(); ++k) {
        const QChar c = bare.at(k);
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0) {
                arguments << bare.mid(from, k - from).trimmed();
                break;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            arguments << bare.mid(from, k - from).trimmed();
            from = k + 1;
        }
    }
    if (arguments.size() == 1 && arguments.first().isEmpty()) arguments.clear();
    return arguments;
}

// The type of the object whose member is called just before at (literals blanked): the type a
// name is declared with (declared), or the one a made object names ("QFile(a).copy(b)"); "" when
// unknown (auto, a function's result).
QString receiverType(const QString& bare, qsizetype at, const QString& receiver, const QHash<QString, QString>& declared) {
    if (receiver != QLatin1String(")")) return declared.value(receiver);
    int depth = 0;
    for (qsizetype k = at; k >= 0; --k) {
        const QChar c = bare.at(k);
        if (c == QLatin1Char(')')) {
            ++depth;
        } else if (c == QLatin1Char('(') && --depth == 0) {
            static const QRegularExpression made(QStringLiteral(R"re((\w+)\s*$)re"));
            const auto m = made.match(bare.left(k));
            const QString type = m.hasMatch() ? m.captured(1) : QString();
            return kFileTypes.contains(type) || kPictureTypes.contains(type) || kOtherTypes.contains(type) ? type : QString();
        }
    }
    return QString();
}

// Whether a call's argument is a device (a pointer to one, or a name declared as one) rather
// than a file's name.
bool isDevice(const QString& argument, const QHash<QString, QString>& declared) {
    if (argument.startsWith(QLatin1Char('&'))) return true;
    const QString type = declared.value(argument);
    return kFileTypes.contains(type) || type == QLatin1String("QBuffer") || type == QLatin1String("QIODevice");
}

// Each write of a file that no open mode of Qt's shows, past the whole-file writer: an open by
// the system's own calls with a flag that makes, cuts or writes the file; the system's own writes
// and cuts; a file made by creat; a copy, a rename or a link by QFile, static or on an object
// (QFile's rename copies the file where the system cannot rename it, with no whole file ever
// promised), and a QFile's resize; a copy or a rename by the standard library or the system, and
// a folder's rename (a file put in place with no sync before, and over whatever had the name);
// a PDF, a picture or a process's output written to a file by its name. (line, problem) for
// each. An object's member is told by its type where the file or a header it includes declares
// it (declared): a member of the program's own classes that shares a name is none. An object of
// no known type is told by the member's own shape: a copy, rename or link by its one argument
// (the name it goes to), whatever the object is held in (a widget's copy() takes none), and a
// process's output by the member's name, which no other class of Qt's has.
QList<QPair<int, QString>> systemWrites(const QString& bare, const QHash<QString, QString>& declared) {
    static const QRegularExpression flags(QStringLiteral(R"re(\bO_(?:WRONLY|RDWR|CREAT|TRUNC|TMPFILE)\b)re"));
    static const QRegularExpression calls(QStringLiteral(
        R"re((?<![\w.>:])(?<!\.\s)(?<!->\s)(::\s*)?\b(write|pwrite|pwrite64|writev|pwritev|pwritev2|truncate|truncate64|ftruncate|ftruncate64|creat|creat64|fallocate|posix_fallocate|copy_file_range|renameat|renameat2)\s*(?=\())re"));
    static const QRegularExpression standardCopy(QStringLiteral(
        R"re(\b(?:(?:filesystem|fs)\s*::\s*copy(?:_file)?|copy_file)\s*(?=\())re"));
    // The C library's rename, named from the top scope or std, and the standard library's.
    static const QRegularExpression rename(QStringLiteral(
        R"re((?<![\w.>:])(?<!\.\s)(?<!->\s)((?:std\s*::\s*)?(?:filesystem|fs)\s*::\s*|std\s*::\s*|::\s*)rename\s*(?=\())re"));
    static const QRegularExpression qfileStatic(QStringLiteral(R"re(\bQFile\s*::\s*(copy|rename|link|resize)\s*(?=\())re"));
    static const QRegularExpression member(QStringLiteral(
        R"re((\w+|\))\s*(\.|->)\s*(copy|rename|link|resize|save|setStandardOutputFile|setStandardErrorFile)\s*(?=\())re"));
    static const QRegularExpression pdf(QStringLiteral(R"re(\bQPdfWriter\b\s*(?:>\s*)?(?:\w+\s*)?(?=[({]))re"));
    auto toWrite = [](const QString& what) {
        return QStringLiteral("writes a file past platform/files/wholefile (") + what +
               QStringLiteral("); write through WholeFile::Write");
    };
    auto toMove = [](const QString& what) {
        return QStringLiteral("moves a file past platform/files/wholefile (") + what +
               QStringLiteral(", which copies it where the system cannot rename it); move it through WholeFile::Move");
    };
    auto toPlace = [](const QString& what) {
        return QStringLiteral("puts a file in place past platform/files/wholefile (") + what +
               QStringLiteral("); write it through WholeFile::Write, or move it through WholeFile::Move");
    };
    auto toLink = [](const QString& what) {
        return QStringLiteral("links a file past platform/files/wholefile (") + what +
               QStringLiteral("); the suite writes a file under its own name, through WholeFile::Write");
    };
    QList<QPair<int, QString>> found;
    for (auto it = flags.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        found.append({lineAt(bare, m.capturedStart()), QStringLiteral("opens a file to write past platform/files/wholefile (") +
                                                            m.captured() + QStringLiteral("); write through WholeFile::Write")});
    }
    for (auto it = calls.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        // A bare write( is the suite's own function; only the system's, named from the top scope.
        if (m.captured(1).isEmpty() && m.captured(2) == QLatin1String("write")) continue;
        const QString what = QStringLiteral("::") + m.captured(2);
        found.append({lineAt(bare, m.capturedStart()), m.captured(2).startsWith(QLatin1String("rename")) ? toPlace(what)
                                                                                                     : toWrite(what)});
    }
    for (auto it = standardCopy.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        found.append({lineAt(bare, m.capturedStart()), toWrite(m.captured().simplified().remove(QLatin1Char(' ')))});
    }
    for (auto it = rename.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        found.append({lineAt(bare, m.capturedStart()), toPlace(m.captured().simplified().remove(QLatin1Char(' ')))});
    }
    for (auto it = qfileStatic.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        const QString what = QStringLiteral("QFile::") + m.captured(1);
        const QString verb = m.captured(1);
        found.append({lineAt(bare, m.capturedStart()), verb == QLatin1String("rename") ? toMove(what)
                                                       : verb == QLatin1String("link") ? toLink(what)
                                                                                       : toWrite(what)});
    }
    for (auto it = pdf.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        const QStringList arguments = callArguments(bare, m.capturedEnd());
        if (arguments.isEmpty() || isDevice(arguments.first(), declared)) continue;
        found.append({lineAt(bare, m.capturedStart()), toWrite(QStringLiteral("QPdfWriter"))});
    }
    for (auto it = member.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        const QString type = receiverType(bare, m.capturedStart(1), m.captured(1), declared);
        const QString verb = m.captured(3);
        const QStringList arguments = callArguments(bare, m.capturedEnd());
        const bool file = kFileTypes.contains(type);
        bool writes = false;
        if (verb == QLatin1String("save"))
            writes = kPictureTypes.contains(type) && !arguments.isEmpty() && !isDevice(arguments.first(), declared);
        else if (verb.startsWith(QLatin1String("setStandard")))
            writes = type.isEmpty() || type == QLatin1String("QProcess");
        else if (verb == QLatin1String("resize"))
            writes = file;
        else if (verb == QLatin1String("rename") && type == QLatin1String("QDir"))
            writes = true;
        else
            writes = file || (type.isEmpty() && arguments.size() == 1);
        if (!writes) continue;
        const QString what = (m.captured(1) == QLatin1String(")") ? QStringLiteral("(...)") : m.captured(1)) + m.captured(2) + verb;
        found.append({lineAt(bare, m.capturedStart()), verb == QLatin1String("rename") ? (file || type.isEmpty() ? toMove(what) : toPlace(what))
                                                       : verb == QLatin1String("link") ? toLink(what)
                                                                                       : toWrite(what)});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

// The text of a literal as written between its quotes, its escapes read.
QString literalText(const QString& inside) {
    QString out;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (inside.at(i) == QLatin1Char('\\') && i + 1 < inside.size()) {
            const QChar e = inside.at(++i);
            out += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : e;
        } else {
            out += inside.at(i);
        }
    }
    return out;
}

}  // namespace

QHash<QString, QString> Declarations(const QString& text) { return declarationsOf(blankLiterals(withoutComments(text))); }

bool IsCaption(const QString& text) {
    // Words of prose only: a verb as a sentence or a title starts it ("Delete", never "DELETE" or
    // "delete"), words of letters and digits after it, and a sentence's end.
    static const QRegularExpression caption(
        QStringLiteral(R"re(^\s*&?[A-Z][a-z]+(?:\s+&?[A-Za-z0-9][A-Za-z0-9'&-]*)*\s*(?:\.\.\.|[.?!:\x{2026}])?\s*$)re"));
    return caption.match(text).hasMatch();
}

bool IsSql(const QString& text) {
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        return opened;
    }();
    static const QRegularExpression verb(
        QStringLiteral(R"re(^\s*(?:SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH|CREATE|DROP|ALTER|PRAGMA)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression argument(QStringLiteral(R"re(%[1-9][0-9]?)re"));
    if (!verb.match(text).hasMatch()) return false;
    // A name given by arg() reads as a table's ("DELETE FROM %1 WHERE ..."), as it would run.
    QString sql = text;
    sql.replace(argument, QStringLiteral("t"));
    if (IsCaption(sql)) return false;
    // 1: a statement (names it reads need not exist); 0: no statement; 2: one cut short.
    auto read = [](const QString& sql, QString* said) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray bytes = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, bytes.constData(), int(bytes.size()), &statement, nullptr);
        sqlite3_finalize(statement);
        if (rc == SQLITE_OK) return 1;
        *said = QString::fromUtf8(sqlite3_errmsg(db));
        if (said->contains(QLatin1String("incomplete input"))) return 2;
        return said->startsWith(QLatin1String("no such table")) ? 1 : 0;
    };
    // A statement whose table is joined on after it ("DELETE FROM " + table, "INSERT INTO [" +
    // table + "] ..."): the text ends where the name begins, at a blank or an identifier's opening
    // quote, and a name there completes it. A caption's start ("Update " + name) reads as none,
    // and a caption that ends at a keyword ("DROP TABLE") is no statement's start.
    static const QRegularExpression quote(QStringLiteral(R"re([\["`]$)re"));
    static const QRegularExpression blank(QStringLiteral(R"re(\s$)re"));
    QString said;
    QString start, name = QStringLiteral("t");
    if (const auto q = quote.match(sql); q.hasMatch()) {
        start = sql;
        name += q.captured() == QLatin1String("[") ? QStringLiteral("]") : q.captured();
    } else {
        const int whole = read(sql, &said);
        if (whole != 2) return whole == 1;
        if (!blank.match(sql).hasMatch()) return false;
        start = sql.trimmed() + QLatin1Char(' ');
    }
    for (const QString& rest : {name, name + QStringLiteral(" DEFAULT VALUES")})
        if (read(start + rest, &said) == 1) return true;
    return false;
}

QList<Include> IncludesOf(const QString& text) {
    static const QRegularExpression include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*(?:"([^"]+)"|<([^>]+)>))re"),
                                            QRegularExpression::MultilineOption);
    QList<Include> includes;
    const QString code = withoutComments(text);
    for (auto it = include.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const bool angled = m.captured(1).isEmpty();
        includes.append({lineAt(code, m.capturedStart()), angled ? m.captured(2) : m.captured(1), angled, QString()});
    }
    return includes;
}

QString ResolveInclude(const QString& from, const Include& include, const QStringList& includeDirs,
                       const std::function<bool(const QString&)>& exists) {
    auto inTree = [&exists](const QString& folder, const QString& written) {
        const QString path = QDir::cleanPath(folder.isEmpty() || folder == QLatin1String(".")
                                                 ? written
                                                 : folder + QLatin1Char('/') + written);
        return path.startsWith(QLatin1String("../")) || path == QLatin1String("..") || QDir::isAbsolutePath(path) ||
                       !exists(path)
                   ? QString()
                   : path;
    };
    if (!include.angled)
        if (const QString here = inTree(QFileInfo(from).path(), include.written); !here.isEmpty()) return here;
    for (const QString& dir : includeDirs)
        if (const QString there = inTree(dir, include.written); !there.isEmpty()) return there;
    return QString();
}

namespace {
// A test's or benchmark's file: no fixed path in the machine's temporary folder, which other
// programs and a second copy of the suite share.
QStringList testFileProblems(const File& file) {
    static const QRegularExpression fixed(QStringLiteral(R"re("(/(?:var/)?tmp(?:/(?:[^"\\\n]|\\.)*)?)")re"));
    QStringList problems;
    const QString code = withoutComments(file.text);
    for (auto m = fixed.globalMatch(code); m.hasNext();) {
        const auto found = m.next();
        // Only a literal's start: the quote must open one, not close the literal before.
        if (blankLiterals(code.left(found.capturedStart())).count(QLatin1Char('"')) % 2) continue;
        problems << file.path + QLatin1Char(':') + QString::number(lineAt(code, found.capturedStart())) +
                        QStringLiteral(": names the fixed path \"") + found.captured(1) +
                        QStringLiteral("\" in the machine's temporary folder; keep a file in testsupport::keptFolder(), "
                                       "a passing one in a folder of the test's own");
    }
    return problems;
}
}  // namespace

QStringList Check(const File& file, const QSet<QString>& widgetHeaders) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));

    if (!file.product) return testFileProblems(file);
    QStringList problems;
    const QString from = FolderOf(file.path);
    const bool suite = isSuiteFolder(from);
    const bool recordOrModule = isRecordOrModule(file.path);
    const bool subsystemRecord = IsSubsystemRecord(file.path);
    const bool window = isWindow(file.path);
    const bool dataLayer = isDataLayer(file.path);
    auto where = [&file](int line) { return file.path + QLatin1Char(':') + QString::number(line) + QStringLiteral(": "); };
    if (from == QLatin1String("platform")) {
        if (const QString misplaced = platformRoomProblem(file.path, QString()); !misplaced.isEmpty())
            problems << where(1) + misplaced;
    }
    const QString code = withoutComments(file.text);
    const QString bare = blankLiterals(code);

    // The engine and Qt's SQL classes: the data layer's alone, in every folder.
    QMap<int, QStringList> engine;
    if (!dataLayer) {
        for (const Include& include : file.includes)
            if (const QString header = engineHeader(include.written); !header.isEmpty())
                engine[include.line] << (include.angled ? QLatin1Char('<') + header + QLatin1Char('>')
                                                        : QLatin1Char('"') + header + QLatin1Char('"'));
        for (const auto& [line, what] : engineUses(code, bare))
            if (!engine[line].contains(what)) engine[line] << what;
    }

    // Includes, as the compiler resolved them.
    QMap<int, QStringList> includeProblems;
    for (const Include& include : file.includes) {
        const QString shown = include.angled ? QLatin1Char('<') + include.written + QLatin1Char('>') : include.written;
        if (!include.angled && include.written.contains(QLatin1String(".."))) {
            const QString folder = QFileInfo(file.path).path();
            const QString path = QDir::cleanPath(folder == QLatin1String(".") ? include.written
                                                                              : folder + QLatin1Char('/') + include.written);
            if (path.startsWith(QLatin1String("../"))) {
                includeProblems[include.line] << QStringLiteral("includes ") + include.written +
                                                     QStringLiteral(" from outside the source tree");
                continue;
            }
        }
        if (include.resolved.isEmpty()) {
            const QString& header = include.written;
            const bool widgets = header.startsWith(QLatin1String("QtWidgets/")) || widgetHeaders.contains(header);
            if (include.angled && recordOrModule && widgets)
                includeProblems[include.line] << QStringLiteral("a record class or module includes the QtWidgets header <") +
                                                     header + QLatin1Char('>');
            continue;
        }
        if (!suite) continue;
        const QString target = include.resolved;
        const QString to = FolderOf(target);
        const QString named = target == include.written ? target : target + QStringLiteral(" (as ") + shown + QLatin1Char(')');
        if (isSuiteFolder(to) && !mayInclude(from, to))
            includeProblems[include.line] << QStringLiteral("includes ") + named + QStringLiteral(" from a higher floor (") +
                                                 allowedText(from) + QLatin1Char(')');
        if (from == QLatin1String("platform") && kPlatformRooms.contains(platformRoomOf(file.path))) {
            if (const QString upward = platformRoomProblem(file.path, target); !upward.isEmpty())
                includeProblems[include.line] << upward;
        }
        if ((recordOrModule || subsystemRecord) && isWindowName(target))
            includeProblems[include.line] << QStringLiteral("a record class or module includes the window header ") + named;
        else if (subsystemRecord && IsSubsystemRecord(target) && SubsystemOrder().indexOf(to) > SubsystemOrder().indexOf(from))
            includeProblems[include.line] << QStringLiteral("the record file ") + file.path + QStringLiteral(" of ") + from +
                                                 QStringLiteral("/ includes the record file ") + target + QStringLiteral(" of ") +
                                                 to +
                                                 QStringLiteral("/, a higher subsystem (records use their own and lower "
                                                                "subsystems only; announce the change through "
                                                                "core/modAnnouncements)");
    }

    // A file opened to write, past the whole-file writer (data/'s tools lay their files down
    // while the suite is built).
    QMap<int, QStringList> opens;
    if (!isFileWriter(file.path) && from != QLatin1String("data")) {
        QHash<QString, QString> declared = file.declared;
        declared.insert(declarationsOf(bare));
        for (const auto& [line, flag] : writeOpens(bare, declared))
            opens[line] << (flag == QLatin1String("Append")
                                ? QStringLiteral("appends to a file in place (") + flag +
                                      QStringLiteral("); add through WholeFile::Append")
                                : QStringLiteral("opens a file to write past platform/files/wholefile (") + flag +
                                      QStringLiteral("); write through WholeFile::Write"));
        for (const auto& [line, problem] : systemWrites(bare, declared)) opens[line] << problem;
    }

    const QStringList codeLines = code.split(QLatin1Char('\n'));
    const QStringList bareLines = bare.split(QLatin1Char('\n'));
    for (int i = 0; i < bareLines.size(); ++i) {
        const int line = i + 1;
        for (const QString& problem : includeProblems.value(line)) problems << where(line) + problem;
        if (engine.contains(line))
            problems << where(line) + QStringLiteral("uses the SQL engine outside the data layer (") +
                            engine.value(line).join(QStringLiteral(", ")) +
                            QStringLiteral("); only platform/data/ uses SQLite and Qt's SQL classes");
        for (const QString& problem : opens.value(line)) problems << where(line) + problem;
        if (!suite) continue;
        const QString& lineCode = bareLines.at(i);
        if (const QString write = otherWrite(file.path, lineCode); !write.isEmpty()) problems << where(line) + write;
        if (const QString owner = ownerFromActiveWindow(file.path, lineCode); !owner.isEmpty()) problems << where(line) + owner;
        if (!isInputHold(file.path) && !lineCode.trimmed().startsWith(QLatin1Char('#'))) {
            if (const QString call = runsEvents(lineCode); !call.isEmpty())
                problems << where(line) + QStringLiteral("runs events outside the input hold (") + call +
                                QStringLiteral("); use RunEventsHoldingInput or another wait of platform/windows/inputhold");
        }
        if (window && !lineCode.trimmed().startsWith(QLatin1Char('#'))) {
            for (auto it = literal.globalMatch(codeLines.at(i)); it.hasNext();) {
                if (IsSql(literalText(it.next().captured(1)))) {
                    problems << where(line) + QStringLiteral("a window runs SQL of its own; ask a record class");
                    break;
                }
            }
        }
    }
    return problems;
}

Build ReadBuild(const QString& text) {
    Build build;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        const QString& key = cells.first();
        const QStringList rest = cells.mid(1);
        if (key == QLatin1String("root")) build.root = rest.value(0);
        else if (key == QLatin1String("binary")) build.binary = rest.value(0);
        else if (key == QLatin1String("guard")) build.guard = rest.value(0);
        else if (key == QLatin1String("target"))
            build.targets.append({rest.value(0), rest.value(1) == QLatin1String("product"), rest.value(2), {}, {}, {}, {}});
        else if (key == QLatin1String("source-definitions")) build.sourceDefinitions[rest.value(0)] = rest.mid(1);
        else if (!build.targets.isEmpty()) {
            Target& target = build.targets.last();
            QStringList values;
            for (const QString& value : rest)
                if (!value.isEmpty()) values << value;
            if (key == QLatin1String("sources")) target.sources = values;
            else if (key == QLatin1String("includes")) target.includeDirs = values;
            else if (key == QLatin1String("options")) target.options = values;
            else if (key == QLatin1String("definitions")) target.definitions = values;
        }
    }
    return build;
}

namespace {

// A path the build names as a path from the source root; "" for one outside it or in the build
// folder (generated files).
QString inSourceTree(const Build& build, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (!build.binary.isEmpty() && (clean == build.binary || clean.startsWith(build.binary + QLatin1Char('/')))) return QString();
    if (clean == build.root) return QStringLiteral(".");
    if (!clean.startsWith(build.root + QLatin1Char('/'))) return QString();
    return clean.mid(build.root.size() + 1);
}

bool isSourceFile(const QString& path) {
    static const QStringList endings = {QStringLiteral(".cpp"), QStringLiteral(".cc"), QStringLiteral(".c"),
                                        QStringLiteral(".h"), QStringLiteral(".hpp")};
    for (const QString& ending : endings)
        if (path.endsWith(ending)) return true;
    return false;
}

const QString kWriterDefinition = QStringLiteral("PANTROVA_WHOLE_FILE_WRITER");

bool definesWriter(const QStringList& definitions) {
    for (const QString& d : definitions)
        if (d == kWriterDefinition || d.startsWith(kWriterDefinition + QLatin1Char('='))) return true;
    return false;
}

}  // namespace

QList<File> CompiledFiles(const Build& build, const QString& root, QStringList* problems) {
    struct Seen {
        bool product = false;
        QStringList includeDirs;
        bool listed = false;
    };
    QMap<QString, Seen> seen;
    QStringList queue;
    auto reach = [&](const QString& path, bool product, const QStringList& dirs, bool listed) {
        Seen& s = seen[path];
        bool changed = s.includeDirs.isEmpty() && !s.product && !s.listed;
        if (product && !s.product) s.product = changed = true;
        for (const QString& dir : dirs)
            if (!s.includeDirs.contains(dir)) {
                s.includeDirs << dir;
                changed = true;
            }
        s.listed = s.listed || listed;
        if (changed && !queue.contains(path)) queue << path;
    };
    for (const Target& target : build.targets) {
        QStringList dirs;
        for (const QString& dir : target.includeDirs) {
            const QString rel = inSourceTree(build, dir);
            if (!rel.isEmpty()) dirs << (rel == QLatin1String(".") ? QString() : rel);
        }
        for (const QString& source : target.sources) {
            const QString rel = inSourceTree(build, QDir::isAbsolutePath(source) ? source : target.dir + QLatin1Char('/') + source);
            if (rel.isEmpty() || !isSourceFile(rel)) continue;
            reach(rel, target.product, dirs, true);
        }
    }
    QHash<QString, bool> exists;
    auto isFile = [&](const QString& path) {
        auto it = exists.find(path);
        if (it == exists.end()) it = exists.insert(path, QFileInfo(root + QLatin1Char('/') + path).isFile());
        return it.value();
    };
    QHash<QString, QString> texts;
    while (!queue.isEmpty()) {
        const QString path = queue.takeFirst();
        if (!texts.contains(path)) {
            QFile file(root + QLatin1Char('/') + path);
            if (!file.open(QIODevice::ReadOnly)) {
                if (problems && seen.value(path).listed)
                    *problems << path + QStringLiteral(":1: the build compiles it, and it is not there");
                texts.insert(path, QString());
                continue;
            }
            texts.insert(path, QString::fromUtf8(file.readAll()));
        }
        const Seen s = seen.value(path);
        for (const Include& include : IncludesOf(texts.value(path))) {
            const QString resolved = ResolveInclude(path, include, s.includeDirs, isFile);
            if (!resolved.isEmpty()) reach(resolved, s.product, s.includeDirs, false);
        }
    }
    QList<File> files;
    QHash<QString, qsizetype> at;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        File file{it.key(), texts.value(it.key()), IncludesOf(texts.value(it.key())), it.value().product, {}};
        for (Include& include : file.includes) include.resolved = ResolveInclude(file.path, include, it.value().includeDirs, isFile);
        at.insert(file.path, files.size());
        files.append(file);
    }
    // What the headers a file reaches declare, the nearest first (a header's own declaration
    // wins over one it includes).
    QHash<QString, QHash<QString, QString>> own;
    for (const File& file : files) own.insert(file.path, Declarations(file.text));
    for (File& file : files) {
        QSet<QString> visited{file.path};
        QStringList next;
        for (const Include& include : file.includes) next << include.resolved;
        while (!next.isEmpty()) {
            const QString path = next.takeFirst();
            if (path.isEmpty() || visited.contains(path) || !at.contains(path)) continue;
            visited.insert(path);
            const QHash<QString, QString>& names = own[path];
            for (auto d = names.cbegin(); d != names.cend(); ++d)
                if (!file.declared.contains(d.key())) file.declared.insert(d.key(), d.value());
            for (const Include& include : files.at(at.value(path)).includes) next << include.resolved;
        }
    }
    return files;
}

QStringList CheckBuild(const Build& build, const QString& root, const QSet<QString>& widgetHeaders) {
    QStringList problems;
    const QString guardOption = QStringLiteral("SHELL:-include ") + build.guard;
    for (const Target& target : build.targets) {
        if (!target.product) continue;
        if (!target.options.contains(guardOption))
            problems << QStringLiteral("target ") + target.name +
                            QStringLiteral(": built without the write guard (") + guardOption +
                            QStringLiteral("); cmake/floors.cmake gives it to every target outside tests/ and bench/");
        if (definesWriter(target.definitions))
            problems << QStringLiteral("target ") + target.name + QStringLiteral(": built as the whole-file writer (") +
                            kWriterDefinition + QStringLiteral("), which only platform/files/wholefile.cpp is");
    }
    for (auto it = build.sourceDefinitions.cbegin(); it != build.sourceDefinitions.cend(); ++it) {
        const QString rel = inSourceTree(build, it.key());
        if (definesWriter(it.value()) && rel != QLatin1String("platform/files/wholefile.cpp"))
            problems << (rel.isEmpty() ? it.key() : rel) + QStringLiteral(":1: built as the whole-file writer (") +
                            kWriterDefinition + QStringLiteral("), which only platform/files/wholefile.cpp is");
    }
    for (const File& file : CompiledFiles(build, root, &problems)) problems << Check(file, widgetHeaders);
    return problems;
}

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

qsizetype skipSpacesBack(const QString& code, qsizetype at) {
    while (at > 0 && code.at(at - 1).isSpace()) --at;
    return at;
}

qsizetype skipSpaces(const QString& code, qsizetype at) {
    while (at < code.size() && code.at(at).isSpace()) ++at;
    return at;
}

// The start of the bracket that the one closing just before `end` opens; -1 when unbalanced.
qsizetype openingOf(const QString& code, qsizetype end) {
    const QChar close = code.at(end - 1);
    const QChar open = close == QLatin1Char(')') ? QLatin1Char('(') : QLatin1Char('[');
    int depth = 0;
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (code.at(i) == close) ++depth;
        else if (code.at(i) == open && --depth == 0) return i;
    }
    return -1;
}

// The start of the operand that ends at `end` (a chain of names, member accesses, calls and
// subscripts: "row.SubItems(2).x"), in code whose literals are blanked.
qsizetype operandStart(const QString& code, qsizetype end) {
    qsizetype at = skipSpacesBack(code, end);
    while (at > 0) {
        const QChar c = code.at(at - 1);
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            const qsizetype open = openingOf(code, at);
            if (open < 0) return at;
            at = open;
            continue;  // a call's or subscript's operand before it
        }
        if (c == QLatin1Char('"')) {
            // A blanked literal: back to its opening quote.
            const qsizetype open = code.lastIndexOf(QLatin1Char('"'), at - 2);
            if (open < 0) return at;
            at = open;
        } else if (isWordChar(c)) {
            while (at > 0 && isWordChar(code.at(at - 1))) --at;
        } else {
            return at;
        }
        // Joined to what stands before it by ".", "->" or "::"?
        const qsizetype before = skipSpacesBack(code, at);
        if (before > 0 && code.at(before - 1) == QLatin1Char('.')) at = before - 1;
        else if (before > 1 && code.mid(before - 2, 2) == QLatin1String("->")) at = before - 2;
        else if (before > 1 && code.mid(before - 2, 2) == QLatin1String("::")) at = before - 2;
        else return at;
        at = skipSpacesBack(code, at);
    }
    return at;
}

// True when the operand starting at `at` is a text literal ("YES", QLatin1String("pdf"), u"x"...).
bool literalAt(const QString& code, qsizetype at) {
    static const QRegularExpression literal(QStringLiteral(
        R"re(\G(?:(?:u8|u|U|L)?"|'|(?:QLatin1String|QLatin1StringView|QStringLiteral|QString|QStringView|QLatin1Char|QChar|QByteArrayLiteral|QByteArray)\s*\(\s*(?:u8|u|U|L)?["']))re"));
    return literal.match(code, skipSpaces(code, at), QRegularExpression::NormalMatch).hasMatch();
}

// The calls whose argument is a key looked up, stored or compared.
const QSet<QString> kKeyCalls = {QStringLiteral("contains"), QStringLiteral("insert"),    QStringLiteral("value"),
                                 QStringLiteral("constFind"), QStringLiteral("find"),      QStringLiteral("remove"),
                                 QStringLiteral("count"),     QStringLiteral("indexOf"),   QStringLiteral("compare"),
                                 QStringLiteral("startsWith"), QStringLiteral("endsWith"), QStringLiteral("take"),
                                 QStringLiteral("lastIndexOf"), QStringLiteral("qHash"),   QStringLiteral("removeOne"),
                                 QStringLiteral("removeAll"), QStringLiteral("emplace")};
// Member calls on a folded text that compare it with their argument.
const QSet<QString> kCompareCalls = {QStringLiteral("compare"), QStringLiteral("startsWith"), QStringLiteral("endsWith"),
                                     QStringLiteral("contains"), QStringLiteral("indexOf"), QStringLiteral("lastIndexOf")};

// How the value of the operand from `start` to `end` is used, when it is compared with a text
// that is no literal or used as a key: "compared", "a key"; "" otherwise.
QString foldedUse(const QString& code, qsizetype start, qsizetype end) {
    // Compared: `folded == other`, `folded.compare(other)`.
    const qsizetype after = skipSpaces(code, end);
    const QStringView rest = QStringView(code).mid(after, 2);
    if (rest == QLatin1String("==") || rest == QLatin1String("!="))
        return literalAt(code, after + 2) ? QString() : QStringLiteral("compared");
    if (after < code.size() && code.at(after) == QLatin1Char('.')) {
        qsizetype name = skipSpaces(code, after + 1), nameEnd = name;
        while (nameEnd < code.size() && isWordChar(code.at(nameEnd))) ++nameEnd;
        const qsizetype open = skipSpaces(code, nameEnd);
        if (open < code.size() && code.at(open) == QLatin1Char('(') && kCompareCalls.contains(code.mid(name, nameEnd - name)) &&
            code.at(skipSpaces(code, open + 1)) != QLatin1Char(')'))
            return literalAt(code, open + 1) ? QString() : QStringLiteral("compared");
    }
    // Compared from the left: `other == folded`.
    const qsizetype before = skipSpacesBack(code, start);
    const QStringView op = before >= 2 ? QStringView(code).mid(before - 2, 2) : QStringView();
    if (op == QLatin1String("==") || op == QLatin1String("!="))
        return literalAt(code, operandStart(code, before - 2)) ? QString() : QStringLiteral("compared");
    // An argument of a call that looks up, stores or compares a key, or a subscript.
    if (before > 0 && (code.at(before - 1) == QLatin1Char('(') || code.at(before - 1) == QLatin1Char(',') ||
                       code.at(before - 1) == QLatin1Char('['))) {
        int depth = 0;
        for (qsizetype i = before - 1; i >= 0; --i) {
            const QChar c = code.at(i);
            if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
                ++depth;
            } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
                if (depth-- > 0) continue;
                if (c == QLatin1Char('{')) return QString();
                const qsizetype nameEnd = skipSpacesBack(code, i);
                if (c == QLatin1Char('[')) {
                    // A subscript (a lambda's capture list or an array's size stands after no operand).
                    return nameEnd > 0 && (isWordChar(code.at(nameEnd - 1)) || code.at(nameEnd - 1) == QLatin1Char(')') ||
                                           code.at(nameEnd - 1) == QLatin1Char(']'))
                               ? QStringLiteral("a key")
                               : QString();
                }
                qsizetype name = nameEnd;
                while (name > 0 && isWordChar(code.at(name - 1))) --name;
                return kKeyCalls.contains(code.mid(name, nameEnd - name)) ? QStringLiteral("a key") : QString();
            } else if (c == QLatin1Char(';')) {
                return QString();
            }
        }
    }
    return QString();
}

// The variable a value starting at `start` is given to (`key = folded`, `QString key = a + folded`),
// "" for none or a character's.
QString assignedTo(const QString& code, qsizetype start) {
    int depth = 0;
    for (qsizetype i = start - 1; i >= 0; --i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            ++depth;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            if (depth-- == 0) return QString();
        } else if (depth == 0 && (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
                                  c == QLatin1Char(',') || c == QLatin1Char('?') || c == QLatin1Char(':'))) {
            return QString();
        } else if (depth == 0 && c == QLatin1Char('=')) {
            const QChar prev = i > 0 ? code.at(i - 1) : QChar();
            if (prev == QLatin1Char('=') || prev == QLatin1Char('!') || prev == QLatin1Char('<') ||
                prev == QLatin1Char('>') || (i + 1 < code.size() && code.at(i + 1) == QLatin1Char('=')))
                return QString();
            const qsizetype nameEnd = skipSpacesBack(code, prev == QLatin1Char('+') ? i - 1 : i);
            qsizetype name = nameEnd;
            while (name > 0 && isWordChar(code.at(name - 1))) --name;
            if (name == nameEnd) return QString();
            // A character's fold (QChar c = ...) is a letter's, no text's.
            const qsizetype typeEnd = skipSpacesBack(code, name);
            if (code.mid(0, typeEnd).endsWith(QLatin1String("QChar")) || code.mid(0, typeEnd).endsWith(QLatin1String("char")))
                return QString();
            return code.mid(name, nameEnd - name);
        }
    }
    return QString();
}

// The end of the block (the closing brace) that `at` lies in.
qsizetype blockEnd(const QString& code, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at; i < code.size(); ++i) {
        if (code.at(i) == QLatin1Char('{')) ++depth;
        else if (code.at(i) == QLatin1Char('}') && depth-- == 0) return i;
    }
    return code.size();
}

// A text folded by toLower/toUpper and then compared with another text (no literal) or used as a
// key, directly or through the variable it is given to: the position of the fold and how it is
// used. A character's fold (`word.at(0).toUpper()`,
// `w[0].toUpper()`) is a letter's, left alone.
QList<QPair<qsizetype, QString>> foldedTexts(const QString& code) {
    static const QRegularExpression fold(QStringLiteral(R"re((?:\.|->)\s*(toLower|toUpper)\s*\(\s*\))re"));
    static const QSet<QString> charReceivers = {QStringLiteral("at"), QStringLiteral("front"), QStringLiteral("back"),
                                                QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("QChar"),
                                                QStringLiteral("QLatin1Char")};
    QList<QPair<qsizetype, QString>> out;
    for (auto it = fold.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype at = m.capturedStart(), end = m.capturedEnd();
        const qsizetype receiverEnd = skipSpacesBack(code, at);
        if (receiverEnd == 0) continue;
        if (code.at(receiverEnd - 1) == QLatin1Char(']')) continue;
        if (code.at(receiverEnd - 1) == QLatin1Char(')')) {
            const qsizetype open = openingOf(code, receiverEnd);
            qsizetype nameEnd = skipSpacesBack(code, open), name = nameEnd;
            while (name > 0 && isWordChar(code.at(name - 1))) --name;
            if (open >= 0 && charReceivers.contains(code.mid(name, nameEnd - name))) continue;
        }
        const qsizetype start = operandStart(code, receiverEnd);
        QString use = foldedUse(code, start, end);
        if (use.isEmpty()) {
            const QString variable = assignedTo(code, start);
            if (!variable.isEmpty()) {
                const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(variable) + QStringLiteral("\\b"));
                const qsizetype stop = blockEnd(code, end);
                for (auto uses = word.globalMatch(code, end); uses.hasNext() && use.isEmpty();) {
                    const auto u = uses.next();
                    if (u.capturedStart() >= stop) break;
                    const qsizetype before = skipSpacesBack(code, u.capturedStart());
                    if (before > 0 && (code.at(before - 1) == QLatin1Char('.') || code.at(before - 1) == QLatin1Char('>')))
                        continue;  // a member of something else
                    use = foldedUse(code, u.capturedStart(), u.capturedEnd());
                    if (!use.isEmpty()) use = QStringLiteral("given to ") + variable + QStringLiteral(", ") + use;
                }
            }
        }
        if (!use.isEmpty()) out.append({at, use});
    }
    return out;
}

// A string search of Qt's (findText, findItems, match) with one of these flags folds letters
// unless Qt::MatchCaseSensitive is given with it. Qt::MatchExactly compares the values as they
// are.
const QRegularExpression& foldingMatchFlag() {
    static const QRegularExpression flag(QStringLiteral(
        R"re(\bQt::Match(FixedString|Contains|StartsWith|EndsWith|Wildcard|RegularExpression|RegExp)\b)re"));
    return flag;
}

// The statement around `at` (from the last ; { or } before it to the next ; or {).
QString statementAround(const QString& code, qsizetype at) {
    qsizetype from = at, to = at;
    while (from > 0 && code.at(from - 1) != QLatin1Char(';') && code.at(from - 1) != QLatin1Char('{') &&
           code.at(from - 1) != QLatin1Char('}'))
        --from;
    while (to < code.size() && code.at(to) != QLatin1Char(';') && code.at(to) != QLatin1Char('{')) ++to;
    return code.mid(from, to - from);
}

}  // namespace

QList<CaseFoldUse> CaseFoldUses(const QString& text) {
    static const QRegularExpression fold(
        QStringLiteral(R"re(\bQt::CaseInsensitive\b|\btoCaseFolded\s*\(|\bCaseInsensitiveOption\b)re"));
    const QString code = blankLiterals(withoutComments(text));
    const QStringList original = text.split(QLatin1Char('\n'));
    QMap<int, QString> found;  // line -> how
    auto add = [&](qsizetype at, const QString& how) {
        const int line = lineAt(code, at);
        if (!found.contains(line)) found.insert(line, how);
    };
    for (auto it = fold.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        add(m.capturedStart(), QStringLiteral("folds letter case Qt's way: ") + m.captured().remove(QLatin1Char('(')).trimmed());
    }
    for (auto it = foldingMatchFlag().globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // A search told to keep letter case folds nothing.
        const QString statement = statementAround(code, m.capturedStart());
        if (statement.contains(QLatin1String("Qt::MatchCaseSensitive")) && !statement.contains(QLatin1String("Qt::CaseInsensitive")))
            continue;
        add(m.capturedStart(), QStringLiteral("folds letter case Qt's way: ") + m.captured() +
                                   QStringLiteral(" without Qt::MatchCaseSensitive"));
    }
    for (const auto& [at, how] : foldedTexts(code))
        add(at, QStringLiteral("folds letter case by toLower/toUpper, ") + how);
    QList<CaseFoldUse> uses;
    for (auto it = found.cbegin(); it != found.cend(); ++it) uses.append({it.key(), original.value(it.key() - 1).trimmed(), it.value()});
    return uses;
}

QStringList CaseFoldProblems(const QList<File>& files, const QList<CaseFoldAllowance>& allowed) {
    QStringList problems;
    QList<bool> used(allowed.size(), false);
    for (const File& file : files) {
        if (!file.product) continue;
        for (const auto& [line, text, how] : CaseFoldUses(file.text)) {
            bool covered = false;
            for (qsizetype i = 0; i < allowed.size(); ++i) {
                if (allowed.at(i).path != file.path || !text.contains(allowed.at(i).fragment)) continue;
                used[i] = covered = true;
            }
            if (!covered)
                problems << file.path + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ") + how +
                                QStringLiteral(" (") + text +
                                QStringLiteral("); compare names with ado::SameName / ado::NameKey, or add the use to "
                                               "tests/floors/lettercase_allowed.cpp with what it compares, which is no name");
        }
    }
    for (qsizetype i = 0; i < allowed.size(); ++i)
        if (!used.at(i))
            problems << allowed.at(i).path + QStringLiteral(": the allowed use \"") + allowed.at(i).fragment +
                            QStringLiteral("\" is no longer there; take it off tests/floors/lettercase_allowed.cpp");
    return problems;
}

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

IncludeCounts CountRecordIncludes(const QList<File>& files) {
    IncludeCounts counts;
    for (const File& file : files) {
        if (!file.product || !IsSubsystemRecord(file.path)) continue;
        const QString from = FolderOf(file.path);
        for (const Include& include : file.includes) {
            const QString& target = include.resolved;
            const QString to = FolderOf(target);
            if (target.isEmpty() || !isSuiteFolder(to)) continue;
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
