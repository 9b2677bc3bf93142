// The floors of the code hold. The test reads what the build compiles (the list cmake/floors.cmake
// writes: every target's sources, include directories and options), and every header of the
// tree those sources include, resolved as the compiler resolves them; it reports with file and
// line each include that reaches a higher floor or a higher subsystem's record (quoted or
// angled), each widget or window header in a record class or module, each use of the SQL engine
// or Qt's SQL classes outside the data layer (in any folder, any case), each file opened to write,
// written, cut, copied, renamed or linked past the whole-file writer (by Qt or by the system's own
// calls), SQL in a window (a caption that reads like SQL is none), and each call that runs events
// anywhere but in the input hold. Writes of stored rows are the data layer's to hold (each names its kind; a read
// refuses a write); a temporary file, a save file, a C file or a stream written past the
// whole-file writer is refused by the compiler (platform/files/writeguard.h), which the test
// sees given to every product target and sees refusing such files.
// "test_floors --graph" prints how often the subsystems' records include each other instead.
#include "floorcheck.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iterator>

namespace {

// Reads the build's list as UTF-8 and lets ReadBuild take it apart. Both the test's setup and the
// --graph run start here, so the two work from the same sources, include directories and options.
// The list's path is fixed when the test is compiled.
floorcheck::Build readBuild() {
    QFile file(QStringLiteral(PANTROVA_FLOORS_LIST));
    // qFatal ends the program. Going on would hand ReadBuild an empty text, and a check over no
    // sources could find no problem to tell.
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", PANTROVA_FLOORS_LIST);
    return floorcheck::ReadBuild(QString::fromUtf8(file.readAll()));
}

// A planted file's includes resolved as the compiler would in the tree as it is, with the
// source root as the include directory the build gives.
floorcheck::File planted(const QString& path, const QString& text) {
    // A test's or a benchmark's file is no product file, as the build's list says.
    const bool product = !path.startsWith(QLatin1String("tests/")) && !path.startsWith(QLatin1String("bench/"));
    // The aggregate takes path, text, includes and the product mark in this order.
    // "tests/stores/tst_planted.cpp" gives product false and "recipes/clsRecipies.cpp" gives true;
    // a test that needs another answer sets the field afterwards, as caseFoldCaught does.
    floorcheck::File file{path, text, floorcheck::IncludesOf(text), product};
    // The slash is joined to the macro's literal at compile time, so root + "core/modConvert.h" is
    // a full path with no further care.
    const QString root = QStringLiteral(PANTROVA_SOURCE_DIR "/");
    // Taken by reference, because the resolved path is stored back into the file's own list. The
    // list with one empty string names one include directory, the source root itself.
    for (floorcheck::Include& include : file.includes)
        include.resolved = floorcheck::ResolveInclude(path, include, {QString()}, [&root](const QString& p) {
            // Asks the real source tree, not the temporary copy. The planted file itself need not
            // exist, but the headers it includes are looked up here, so renaming a real header
            // that a planted text names can change what that row finds.
            return QFileInfo(root + p).isFile();
        });
    // The file now carries its text and resolved includes, which is all that Check and
    // CountRecordIncludes are given; nothing has been written to disk.
    return file;
}

// Writes a text as UTF-8, replacing a file that is there. An empty text succeeds too: write then
// returns 0, and only a negative count means failure.
bool writeFile(const QString& path, const QString& text) {
    // A file may be planted in a folder the tree does not have, such as pricing/, so the path to
    // it is made first. The result is not looked at here, because a folder that could not be made
    // shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The && keeps write from being called on a file that did not open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Starts with the colon because the caller puts "target <name>" before it. The source folder is
// part of the message, so it comes from the macro and the text holds on every machine that builds
// the test.
const QString kNoGuard = QStringLiteral(": built without the write guard (SHELL:-include " PANTROVA_SOURCE_DIR
                                        "/platform/files/writeguard.h); cmake/floors.cmake gives it to every target "
                                        "outside tests/ and bench/");

// The expected message for a use of the SQL engine. Here where is "<path>:<line>" and what lists
// the names found on that line, joined by a comma when there are several, as in "sqlite3_open,
// SQLITE_OK". The text must match the check's wording to the letter, since the results are
// compared whole.
QString engine(const QString& where, const QString& what) {
    return where + QStringLiteral(": uses the SQL engine outside the data layer (") + what +
           QStringLiteral("); only platform/data/ uses SQLite and Qt's SQL classes");
}

// The same sentence as PAST_WRITER below, built at run time for a full path and line. The macro
// serves the constant table of shapes, this function the lists of plantedTree; a change of the
// check's wording has to reach both.
QString opened(const QString& where, const QString& flag) {
    return where + QStringLiteral(": opens a file to write past platform/files/wholefile (") + flag +
           QStringLiteral("); write through WholeFile::Write");
}

// What the write guard refuses, and what it lets through (writer: compiled as the whole-file
// writer; refused: the name the compiler says is poisoned, "" when it compiles). A shape the
// compiler lets through names what the floors check says of it (caught: its problems, one a
// line, each "<line>: <problem>" of the shape planted as kCaughtIn; "" for none); nullptr leaves
// it to the compiler alone.
struct GuardShape {
    // Becomes the name of the data row in guardRefuses and floorsCatch, so it is what a failure
    // shows.
    const char* name;
    // Lines are parted by \n. One that begins with #include, with no space before it, is moved to
    // the top of the compiled file; the others stay together inside a namespace, so the shape must
    // be valid there.
    const char* text;
    // Looked at before refused when the group is chosen: a writer shape also has an empty refused,
    // and would else be compiled without the writer's definition.
    bool writer;
    // Never null, as it is turned into a QString without a test. Its emptiness decides between the
    // group expected to fail and the group expected to compile.
    const char* refused;
    // The default lets an entry stop after four values. Line numbers in it count from 1 in the
    // shape's own text, includes among them, because floorsCatch checks the text as it stands and
    // not the joined file the compiler gets.
    const char* caught = nullptr;
};
// A path in a subsystem, outside tests/ and bench/, so planted marks it as product code. It is a
// name for the check alone; floorsCatch writes no such file.
const QString kCaughtIn = QStringLiteral("lists/modPlanted.cpp");
// Joins its arguments by placing string literals side by side, so both must be literals.
// PAST_WRITER("4", "NewOnly") becomes "4: opens a file to write past platform/files/wholefile
// (NewOnly); write through WholeFile::Write", and floorsCatch puts the path before it.
#define PAST_WRITER(line, what) line ": opens a file to write past platform/files/wholefile (" what "); write through WholeFile::Write"
// For a call that writes, cuts, copies or saves, where PAST_WRITER is for the flag of an open. The
// system's calls are named with a leading ::, even where the shape calls them without it:
// ftruncate(fd, 0) is told as ::ftruncate.
#define WRITES(line, what) line ": writes a file past platform/files/wholefile (" what "); write through WholeFile::Write"
// For QFile's own rename, called on an object or in its static form.
#define MOVES(line, what)                                                                                     \
    line ": moves a file past platform/files/wholefile (" what ", which copies it where the system cannot rename " \
         "it); move it through WholeFile::Move"
// For renames outside QFile: those of the C library, of std::filesystem and of a QDir. The advice
// differs from that of MOVES, since such a call may be the last step of writing a file as well as
// a move.
#define PLACES(line, what)                                                                                  \
    line ": puts a file in place past platform/files/wholefile (" what "); write it through WholeFile::Write, or " \
         "move it through WholeFile::Move"
// For QFile's link, on an object or in its static form.
#define LINKS(line, what)                                                                                       \
    line ": links a file past platform/files/wholefile (" what "); the suite writes a file under its own name, " \
         "through WholeFile::Write"
// A shape's index in this array is its identity: the test rows carry it, its namespace is named by
// it, and its line range is stored under it. Entries may be added or moved freely, as these are
// all worked out from the array. Shapes expected to compile share one compiler run that must exit
// with 0, so one that does not compile there fails the other rows of its group too. The message
// macros are joined with "\n" in the order in which the check reports.
const GuardShape kGuardShapes[] = {
    {"a temporary file as a member", "#include <QString>\nclass Cache {\n    QTemporaryFile m_file;\n};", false,
     "QTemporaryFile"},
    {"a temporary file in a unique_ptr",
     "#include <memory>\nauto Make() {\n    return std::make_unique<QTemporaryFile>();\n}", false, "QTemporaryFile"},
    {"a QFile on a temporary file's name",
     "#include <QFile>\nvoid Keep() {\n    auto* temp = new QTemporaryFile;\n    QFile file(temp->fileName());\n}", false,
     "QTemporaryFile"},
    {"a save file", "#include <QString>\nvoid Save() {\n    QSaveFile file(QStringLiteral(\"x\"));\n}", false, "QSaveFile"},
    {"a C temporary file", "int Make(char* name) {\n    return mkstemp(name);\n}", false, "mkstemp"},
    {"a C temporary stream", "void Make() {\n    std::FILE* f = std::tmpfile();\n}", false, "tmpfile"},
    {"a C file opened to write", "void Write() {\n    FILE* f = std::fopen(\"x\", \"w\");\n}", false, "fopen"},
    {"a standard stream", "void Write() {\n    std::ofstream out(\"x\");\n}", false, "ofstream"},
    {"a file read, memory written",
     "#include <QBuffer>\n#include <QFile>\nQByteArray Read() {\n    QFile file(QStringLiteral(\"x\"));\n"
     "    QBuffer buffer;\n    buffer.open(QIODevice::WriteOnly);\n"
     "    return file.open(QIODevice::ReadOnly) ? file.readAll() : buffer.data();\n}",
     false, ""},
    // Ways to write a file that no poison can name: each compiles, and the floors check tells it.
    {"a QFile opened new only", "#include <QFile>\nbool Make(const QString& path) {\n    QFile file(path);\n"
     "    return file.open(QIODevice::NewOnly);\n}", false, "", PAST_WRITER("4", "NewOnly")},
    {"a QFile opened to append", "#include <QFile>\nbool Add(QFile& file) {\n    return file.open(QFile::Append);\n}", false, "",
     "3: appends to a file in place (Append); add through WholeFile::Append"},
    {"a QFile opened to write, cut", "#include <QFile>\nbool Save(QFile& file) {\n    return file.open(QIODevice::WriteOnly |\n"
     "                     QIODeviceBase::Truncate);\n}", false, "",
     PAST_WRITER("3", "WriteOnly") "\n" PAST_WRITER("4", "Truncate")},
    {"a QFile held by a pointer opened to read and write",
     "#include <QFile>\n#include <memory>\nvoid Keep(const QString& name) {\n    auto held = std::make_unique<QFile>(name);\n"
     "    held->open(QFileDevice::ReadWrite);\n}", false, "", PAST_WRITER("5", "ReadWrite")},
    {"the system's open to write, then its write",
     "#include <fcntl.h>\n#include <unistd.h>\nvoid Save(const char* name, const char* bytes, unsigned long size) {\n"
     "    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);\n    ::write(fd, bytes, size);\n"
     "    ::close(fd);\n}", false, "",
     PAST_WRITER("4", "O_WRONLY") "\n" PAST_WRITER("4", "O_CREAT") "\n" PAST_WRITER("4", "O_TRUNC") "\n" WRITES("5", "::write")},
    {"the system's open beside a folder, to add",
     "#include <fcntl.h>\nint Add(int folder, const char* name) {\n    return openat(folder, name, O_RDWR | O_APPEND);\n}", false,
     "", PAST_WRITER("3", "O_RDWR") "\n3: appends to a file in place; add through WholeFile::Append"},
    {"the system's own cuts and makes",
     "#include <fcntl.h>\n#include <unistd.h>\nvoid Cut(int fd, const char* name) {\n    ftruncate(fd, 0);\n"
     "    ::truncate(name, 0);\n    ::pwrite(fd, name, 1, 0);\n}", false, "",
     WRITES("4", "::ftruncate") "\n" WRITES("5", "::truncate") "\n" WRITES("6", "::pwrite")},
    {"a file made by creat", "#include <fcntl.h>\nint Make(const char* name) {\n    return creat(name, 0644);\n}", false, "",
     WRITES("3", "::creat")},
    {"a QFile's own copy, rename and link",
     "#include <QFile>\nvoid Keep(const QString& a, const QString& b) {\n    QFile f(a);\n    f.copy(b);\n"
     "    f.rename(b);\n    f.link(b);\n}", false, "",
     WRITES("4", "f.copy") "\n" MOVES("5", "f.rename") "\n" LINKS("6", "f.link")},
    {"a QFile's copy through a pointer, a made one, and its static forms",
     "#include <QFile>\nvoid Keep(QFile* held, const QString& a, const QString& b) {\n    held->copy(b);\n"
     "    QFile(a).copy(b);\n    QFile::rename(a, b);\n    QFile::link(a, b);\n}", false, "",
     WRITES("3", "held->copy") "\n" WRITES("4", "(...).copy") "\n" MOVES("5", "QFile::rename") "\n" LINKS("6", "QFile::link")},
    {"a copy by the standard library",
     "#include <filesystem>\nbool Keep(const std::filesystem::path& a, const std::filesystem::path& b) {\n"
     "    return std::filesystem::copy_file(a, b);\n}", false, "", WRITES("3", "filesystem::copy_file")},
    // What is no write of a file, told apart from one.
    {"a QFile opened to read, the system's open to read",
     "#include <QFile>\n#include <fcntl.h>\n#include <unistd.h>\nQByteArray Read(const QString& path) {\n    QFile file(path);\n"
     "    const int fd = ::open(\"x\", O_RDONLY | O_CLOEXEC);\n    char c;\n    if (fd >= 0 && ::read(fd, &c, 1) > 0) ::close(fd);\n"
     "    return file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly) ? file.readAll() : QByteArray();\n}",
     false, "", ""},
    {"a QBuffer member opened to write",
     "#include <QBuffer>\nstruct Log {\n    QBuffer m_buffer;\n    bool Open() { return m_buffer.open(QIODevice::WriteOnly); }\n};",
     false, "", ""},
    {"a picture's part copied, the suite's own write",
     "#include <QImage>\nstruct Out {\n    bool write(const QImage&) { return true; }\n};\n"
     "bool Keep(const QImage& image, Out& out) {\n    const QImage part = image.copy(QRect(0, 0, 1, 1));\n"
     "    return out.write(part);\n}",
     false, "", ""},
    {"the program's own members named as a file's are",
     "#include <QString>\nstruct Kind {\n    bool rename(const QString&) { return true; }\n"
     "    bool copy(const QString&) { return true; }\n    bool link(const QString&) { return true; }\n"
     "    bool save(const QString&) const { return true; }\n    void resize(int) {}\n"
     "    void setStandardOutputFile(const QString&) {}\n};\n"
     "void Use(Kind& kind, const Kind* held, const QString& a) {\n    kind.rename(a);\n    kind.copy(a);\n"
     "    kind.link(a);\n    held->save(a);\n    kind.resize(1);\n    kind.setStandardOutputFile(a);\n}",
     false, "", ""},
    {"a picture saved to memory, a PDF written to memory",
     "#include <QBuffer>\n#include <QImage>\n#include <QPdfWriter>\nbool Keep(const QImage& image, QBuffer& out) {\n"
     "    QBuffer buffer;\n    QPdfWriter pdf(&buffer);\n    return image.save(&buffer, \"PNG\") && image.save(&out);\n}",
     false, "", ""},
    // Ways to put a file in place, or to write one by its name, past the writer.
    {"the C library's and the standard library's renames",
     "#include <cstdio>\n#include <filesystem>\n#include <stdio.h>\nvoid Place(const char* a, const char* b) {\n"
     "    std::rename(a, b);\n    ::rename(a, b);\n    std::filesystem::rename(a, b);\n"
     "    ::renameat(0, a, 0, b);\n}",
     false, "", PLACES("5", "std::rename") "\n" PLACES("6", "::rename") "\n" PLACES("7", "std::filesystem::rename") "\n"
     PLACES("8", "::renameat")},
    {"a folder's entry renamed",
     "#include <QDir>\nbool Place(QDir& dir, const QString& a, const QString& b) {\n    QDir other(a);\n"
     "    return dir.rename(a, b) && other.rename(a, b) &&\n"
     "           QDir(QStringLiteral(\"x\")).rename(QStringLiteral(\"a\"), QStringLiteral(\"b\"));\n}",
     false, "", PLACES("4", "dir.rename") "\n" PLACES("4", "other.rename") "\n" PLACES("5", "(...).rename")},
    {"a QFile resized",
     "#include <QFile>\nvoid Cut(QFile* held, const QString& a) {\n    QFile f(a);\n    f.resize(0);\n"
     "    held->resize(0);\n    QFile(a).resize(0);\n}",
     false, "", WRITES("4", "f.resize") "\n" WRITES("5", "held->resize") "\n" WRITES("6", "(...).resize")},
    {"a PDF written to a file by its name",
     "#include <QPdfWriter>\n#include <memory>\nvoid Print(const QString& name) {\n    QPdfWriter pdf(name);\n"
     "    auto held = std::make_unique<QPdfWriter>(name);\n    QPdfWriter* made = new QPdfWriter(QStringLiteral(\"x.pdf\"));\n"
     "    delete made;\n}",
     false, "", WRITES("4", "QPdfWriter") "\n" WRITES("5", "QPdfWriter") "\n" WRITES("6", "QPdfWriter")},
    {"a picture saved to a file by its name",
     "#include <QImage>\n#include <QPixmap>\nbool Keep(const QImage& image, const QString& name) {\n    QPixmap shot(2, 2);\n"
     "    return image.save(name) && shot.save(name, \"PNG\") &&\n           QImage(1, 1, QImage::Format_RGB32).save(name);\n}",
     false, "", WRITES("5", "image.save") "\n" WRITES("5", "shot.save") "\n" WRITES("6", "(...).save")},
    {"a process's output written to a file",
     "#include <QProcess>\n#include <memory>\nvoid Run(const QString& name) {\n    QProcess p;\n"
     "    p.setStandardOutputFile(name);\n    auto held = std::make_unique<QProcess>();\n"
     "    held->setStandardErrorFile(name);\n}",
     false, "", WRITES("5", "p.setStandardOutputFile") "\n" WRITES("7", "held->setStandardErrorFile")},
    {"the whole-file writer",
     "#include <QString>\nbool Write() {\n    QTemporaryFile file(QStringLiteral(\"x\"));\n    return file.open();\n}", true,
     ""},
};

}  // namespace

// Runs the floor rules on the real tree, on planted files and on a changed build, and runs the
// compiler on the guard's shapes. The setup fills the shared fields below before the first test;
// the tests then work from copies of the build, and plantedTree removes its files after each
// check, so that rows stay independent of each other. Data slots pair with the test slot of the
// same name without _data. Expected messages are mostly compared whole, so a change of wording in
// the check has to be made here as well.
class TestFloors : public QObject {
    Q_OBJECT
private:
    // The file names in Qt's own QtWidgets folder, such as QMessageBox, given to the checks so
    // that the list follows the Qt that is installed.
    QSet<QString> widgetHeaders;
    // Read once in the setup and treated as fixed from then on. A test that adds a source or drops
    // an option does it on a local copy.
    floorcheck::Build build;
    // Holds a copy of the tree, so that files can be planted beside real ones without touching the
    // sources. The folder is removed when the test object is destroyed.
    QTemporaryDir copy;
    // Paths from the source root of what was put in the copy. It shows that the build's list was
    // really read, and keeps plantedTree from overwriting a copied file.
    QStringList copied;

    // What one run of the compiler over a whole group gave. Keeping line ranges and errors side by
    // side lets guardRefuses pick out one shape's errors without compiling it alone.
    struct Compiled {
        QHash<int, QPair<int, int>> lines;  // shape -> its first and last line
        // A multimap, as the compiler may tell more than one error on a line.
        QMultiMap<int, QString> errors;     // line -> error
        // Shown when a row fails. It holds the compiler's words, or the reason why the compiler
        // was not run when the guard is missing from the options.
        QString output;
        // Stays -1 when compileShapes returns before the compiler is started, so a shape expected
        // to compile does not pass by default.
        int exitCode = -1;
    };
    // Filled by guardRefuses when it first needs a group, with the group's number as key.
    QHash<int, Compiled> compiled;

    // The shapes of a group (0: refused, 1: compiled, 2: the writer) in one file, compiled once.
    Compiled compileShapes(int group) {
        // Returned early, with the line ranges but no errors, if the target or its guard is not
        // found.
        Compiled result;
        QStringList includes, body;
        for (int i = 0; i < int(std::size(kGuardShapes)); ++i) {
            const GuardShape& g = kGuardShapes[i];
            // The writer is asked for first, then whether refused is empty. guardRefuses works out
            // the group by the same expression; were the two to differ, it would look for a shape
            // in a result that does not hold it.
            if ((g.writer ? 2 : QString::fromLatin1(g.refused).isEmpty() ? 1 : 0) != group) continue;
            // Several shapes declare the same names, Keep and Write among them. A namespace with
            // the shape's index keeps them from clashing in the one file.
            body << QStringLiteral("namespace shape%1 {").arg(i);
            // Taken after the namespace line went in, so it is the number, counted from 1, of the
            // shape's first own line. For shape 0 the body holds one line by now and first is 2.
            const int first = int(body.size()) + 1;
            for (const QString& text : QString::fromLatin1(g.text).split(QLatin1Char('\n'))) {
                // An include inside the namespace would declare the header's contents there, and
                // its include guard would then leave them out for the shapes that follow. An
                // include that is moved up adds no line to the body, so the range covers just the
                // remaining lines.
                if (text.startsWith(QLatin1String("#include"))) includes << text;
                else body << text;
            }
            // The body's size is now the number of the shape's last line. Shape 0 keeps three
            // lines after its include, which gives the range 2 to 4; the closing brace comes after
            // that and belongs to no shape.
            result.lines.insert(i, {first, int(body.size())});
            body << QStringLiteral("}");
        }
        // Must come before the shift, which uses the number of includes that is left.
        includes.removeDuplicates();
        // The includes come first: shift the shapes' lines past them.
        for (auto& range : result.lines) {
            // Body line n is line n plus the number of includes in the finished file. The refused
            // shapes need QString, memory and QFile, three includes in all, so shape 0 moves from
            // 2 to 4 to 5 to 7.
            range.first += int(includes.size());
            range.second += int(includes.size());
        }
        // The shapes are to meet the flags of a real product target. Without that target there is
        // nothing to compile with, and the exit code of -1 makes the rows of the group fail.
        floorcheck::Target* app = target(build, QStringLiteral("pantrova_app"));
        if (!app) return result;
        // Checks the source without writing an object file, and names the language outright. The
        // target's own options are added behind these, as the build has them.
        QStringList args{QStringLiteral("-std=c++20"), QStringLiteral("-fsyntax-only"), QStringLiteral("-x"),
                         QStringLiteral("c++")};
        // One argument for each directory, with -I joined to it, so that a path needs no quoting.
        for (const QString& dir : app->includeDirs) args << QStringLiteral("-I") + dir;
        for (const QString& definition : app->definitions) args << QStringLiteral("-D") + definition;
        // SHELL: is CMake's mark for options that belong together and are to be split into words.
        // The prefix is six characters long, hence mid(6): "SHELL:-include /x/writeguard.h"
        // becomes the two arguments -include and /x/writeguard.h. An option without the mark stays
        // one argument.
        for (const QString& option : app->options)
            args << (option.startsWith(QLatin1String("SHELL:")) ? option.mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                                                 : QStringList{option});
        // The guard is looked for as an argument of its own, which works only after the split
        // above. Without the guard the refused shapes would be judged by other errors than the
        // poisoned names, so the run stops here and says why.
        if (!args.contains(build.guard)) {
            result.output = QStringLiteral("pantrova_app is built without the write guard");
            return result;
        }
        // The definition that marks a source as the whole-file writer. With it the same guard has
        // to let QTemporaryFile through, which the last shape shows.
        if (group == 2) args << QStringLiteral("-DPANTROVA_WHOLE_FILE_WRITER");
        // Local to this call: the planted source is gone once the result is returned, and nothing
        // later needs it, as the errors have been copied out.
        QTemporaryDir dir;
        // The name planted.cpp is also what the error pattern below looks for; change both
        // together.
        const QString source = dir.path() + QStringLiteral("/planted.cpp");
        // The includes go first and the body after them, one list entry to a line. The ranges
        // shifted above count on exactly this order.
        writeFile(source, (includes + body).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        args << source;
        QProcess compiler;
        // Compilers print their errors on the error channel. Merged, they are found by the one
        // readAll below.
        compiler.setProcessChannelMode(QProcess::MergedChannels);
        // The arguments go over as a list and not through a shell, so spaces and quotes in
        // definitions arrive unchanged.
        compiler.start(QStringLiteral(PANTROVA_CXX_COMPILER), args);
        // The compiler's work is bounded by the shapes: it is waited for to its end.
        compiler.waitForFinished(-1);
        // The exit code of a compiler that crashed says nothing, so -1 stands for it and a shape
        // expected to compile fails.
        result.exitCode = compiler.exitStatus() == QProcess::NormalExit ? compiler.exitCode() : -1;
        result.output = QString::fromUtf8(compiler.readAll());
        static const QRegularExpression error(QStringLiteral(R"re(planted\.cpp:(\d+):\d+: error: (.*))re"));
        // There is no step in the loop's head because it.next() moves the iterator on.
        for (auto it = error.globalMatch(result.output); it.hasNext();) {
            const auto m = it.next();
            // The line number is the key, to be held against the shapes' ranges.
            result.errors.insert(m.captured(1).toInt(), m.captured(2));
        }
        return result;
    }

    // Finds a target by its exact name and returns a pointer into the given build, so the caller
    // can change it there. Adding or removing targets afterwards would make the pointer invalid.
    // An unknown name gives nullptr, which each caller tests.
    floorcheck::Target* target(floorcheck::Build& b, const QString& name) {
        for (floorcheck::Target& t : b.targets)
            if (t.name == name) return &t;
        return nullptr;
    }

private slots:
    // Qt Test calls this before the first test, and a failure here keeps the tests from running.
    // The headers and the build are read first, because copying the tree needs the build.
    void initTestCase() {
        const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
        const QStringList names = dir.entryList(QDir::Files);
        // A set, as the checks ask it for single names.
        widgetHeaders = QSet<QString>(names.begin(), names.end());
        // QWidget stands for the whole folder. Were the folder missing or elsewhere, the set would
        // be empty and the rule on widget headers would have no names to go by.
        QVERIFY2(widgetHeaders.contains(QStringLiteral("QWidget")), qPrintable(dir.path()));
        build = readBuild();
        // The list must describe the tree this test was compiled for. Otherwise paths made from
        // build.root and from PANTROVA_SOURCE_DIR would speak of two different trees.
        QCOMPARE(build.root, QStringLiteral(PANTROVA_SOURCE_DIR));
        // The copy the shapes are planted in: every file the build compiles or includes.
        QVERIFY(copy.isValid());
        // Filled by CompiledFiles through the pointer with what it could not take in. Other
        // callers pass nullptr, relying on this setup or on the caller not needing it.
        QStringList problems;
        for (const floorcheck::File& file : floorcheck::CompiledFiles(build, build.root, &problems)) {
            // The path from the root is kept, so floors and subsystems, which are told by folder,
            // come out the same in the copy.
            QVERIFY(writeFile(copy.path() + QLatin1Char('/') + file.path, file.text));
            copied << file.path;
        }
        // Asked after the loop, and joined so that one failure shows them all.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The tree as it is: what the build compiles, from its own list.
    void sourceTreeKeepsItsFloors() {
        // A rule over an empty or shortened list would pass without having looked at anything. The
        // count and the sample paths after it show that the list was read and its includes
        // followed before a lack of problems is taken as success.
        QVERIFY2(copied.size() > 500, "the build's list of sources was not read");
        // Sources of every kind of target: the programs and their libraries, data/'s tools, a
        // folder the build adds by name, headers reached only by an include.
        for (const char* path : {"platform/data/ado.h", "data/mkdb.cpp", "rezeptor/clsRecipeData.cpp",
                                 "browse/modSearchIndexUpkeep.cpp", "platform/files/writeguard.h", "tests/floors/floorcheck.cpp"})
            QVERIFY2(copied.contains(QLatin1String(path)), path);
        // Checks the sources in place. plantedTree makes the same call with the temporary copy as
        // its second argument.
        const QStringList problems = floorcheck::CheckBuild(build, build.root, widgetHeaders);
        // Qt Test cuts long failure texts: each problem gets a line of its own.
        for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + QStringLiteral(" problems")));
    }

    // Each rule catches what it is for, and lets through what the floors allow.
    void plantedFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // The whole expected output, with several problems parted by a line break; an empty text
        // means that the file must pass.
        QTest::addColumn<QString>("problem");
        QTest::newRow("record class reaches the main window")
            << "recipes/clsRecipies.cpp" << "#include \"platform/data/ado.h\"\n#include \"shell/modQuickStart.h\"\n"
            << "recipes/clsRecipies.cpp:2: includes shell/modQuickStart.h from a higher floor (recipes/ may include "
               "platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        QTest::newRow("window reaches the commands")
            << "meals/frmMealCalendar.cpp" << "#include \"commands/frmMain_reports.h\"\n"
            << "meals/frmMealCalendar.cpp:1: includes commands/frmMain_reports.h from a higher floor (meals/ may "
               "include platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        QTest::newRow("record reaches a higher subsystem's record")
            << "recipes/clsRecipies.cpp" << "#include \"recipes/modIngredient.h\"\n#include \"lists/clsShopList.h\"\n"
            << "recipes/clsRecipies.cpp:2: the record file recipes/clsRecipies.cpp of recipes/ includes the record file "
               "lists/clsShopList.h of lists/, a higher subsystem (records use their own and lower subsystems only; "
               "announce the change through core/modAnnouncements)";
        // A rpt file counts as a record too, and so does a header. The row "window uses records
        // and windows of higher subsystems" has a window of catalog/ include from spending/ and
        // pass.
        QTest::newRow("report reaches a higher subsystem's module")
            << "catalog/rptProducts.h" << "#include \"reports/PantrovaReport.h\"\n#include \"spending/modInventory.h\"\n"
            << "catalog/rptProducts.h:2: the record file catalog/rptProducts.h of catalog/ includes the record file "
               "spending/modInventory.h of spending/, a higher subsystem (records use their own and lower subsystems "
               "only; announce the change through core/modAnnouncements)";
        QTest::newRow("report layer reaches a subsystem")
            << "reports/PantrovaReport.cpp" << "#include \"core/modGlobals.h\"\n#include \"recipes/rptRecipe.h\"\n"
            << "reports/PantrovaReport.cpp:2: includes recipes/rptRecipe.h from a higher floor (reports/ may include "
               "only platform/, core/ and ui/)";
        QTest::newRow("core reaches a subsystem")
            << "core/modConvert.cpp" << "// amounts\n#include \"recipes/clsRecipies.h\"\n"
            << "core/modConvert.cpp:2: includes recipes/clsRecipies.h from a higher floor (core/ may include only "
               "platform/)";
        QTest::newRow("core reaches the shared windows")
            << "core/modMain.cpp" << "#include \"ui/modHelp.h\"\n"
            << "core/modMain.cpp:1: includes ui/modHelp.h from a higher floor (core/ may include only platform/)";
        QTest::newRow("platform reaches core")
            << "platform/data/ado.cpp" << "#include \"core/modConnection.h\"\n"
            << "platform/data/ado.cpp:1: includes core/modConnection.h from a higher floor (platform/ includes nothing "
               "of the suite)";
        // A name without a folder is found beside the including file, so workfile.h is in
        // platform/files/ and passes. platform/data/ stands higher than platform/files/.
        QTest::newRow("platform folder reaches a higher one")
            << "platform/files/wholefile.cpp" << "#include \"workfile.h\"\n#include \"platform/data/settingsstore.h\"\n"
            << "platform/files/wholefile.cpp:2: includes platform/data/settingsstore.h from a higher folder of "
               "platform/ (platform/files/ may include only its own folder and platform/base/)";
        QTest::newRow("lowest platform folder reaches another")
            << "platform/base/vb.cpp" << "#include \"platform/files/filename.h\"\n"
            << "platform/base/vb.cpp:1: includes platform/files/filename.h from a higher folder of platform/ "
               "(platform/base/ includes only its own folder)";
        QTest::newRow("platform file outside its folders")
            << "platform/stray.cpp" << "#include \"platform/base/vb.h\"\n"
            << "platform/stray.cpp:1: lies outside the folders of platform/ (platform/base/, platform/files/, "
               "platform/windows/, platform/input/, platform/data/, platform/views/, platform/reports/, "
               "platform/system/); put it in the folder of its job";
        // The second include reaches one of the highest folders, yet the place of the file is the
        // one problem told: a folder without a rank has nothing to compare an include with.
        QTest::newRow("platform file in a folder of no job")
            << "platform/misc/helper.h" << "#include \"platform/base/vb.h\"\n#include \"platform/system/handheld.h\"\n"
            << "platform/misc/helper.h:1: lies outside the folders of platform/ (platform/base/, platform/files/, "
               "platform/windows/, platform/input/, platform/data/, platform/views/, platform/reports/, "
               "platform/system/); put it in the folder of its job";
        // The include from its own folder and those from data, input, windows, files and base all
        // pass for platform/reports/, which stands above these.
        QTest::newRow("platform folder uses its own and lower ones")
            << "platform/reports/report_jobs.cpp"
            << "#include \"printfile.h\"\n#include \"platform/reports/report.h\"\n#include \"platform/data/ado.h\"\n"
               "#include \"platform/input/toolbarkeys.h\"\n#include \"platform/windows/msgbox.h\"\n"
               "#include \"platform/files/wholefile.h\"\n#include \"platform/base/vb.h\"\n"
            << "";
        // QString is not among the names of the QtWidgets folder, QMessageBox is; only the second
        // is told.
        QTest::newRow("widget header in a record class")
            << "lists/clsShopList.cpp" << "#include <QString>\n#include <QMessageBox>\n"
            << "lists/clsShopList.cpp:2: a record class or module includes the QtWidgets header <QMessageBox>";
        QTest::newRow("widget module path in a module")
            << "core/modSettings.h" << "#include <QtWidgets/QDialog>\n"
            << "core/modSettings.h:1: a record class or module includes the QtWidgets header <QtWidgets/QDialog>";
        // The window is in the same folder as the class. Ranks do not matter here: a record must
        // not include a window of its own subsystem either.
        QTest::newRow("window header in a record class")
            << "recipes/clsCookBook.cpp" << "#include \"recipes/frmNewRecipies.h\"\n"
            << "recipes/clsCookBook.cpp:1: a record class or module includes the window header recipes/frmNewRecipies.h";
        QTest::newRow("SQL in a window")
            << "recipes/frmRecStyles.cpp"
            << "void f() {\n    auto rs = cn.Execute(QStringLiteral(\"SELECT * FROM RecipieCategory\"));\n}\n"
            << "recipes/frmRecStyles.cpp:2: a window runs SQL of its own; ask a record class";
        // The literal is judged by itself, without what is joined to it. Capitals and the space at
        // the end make it the start of a statement, while "Delete From " passes as a caption in
        // sqlOrCaption.
        QTest::newRow("SQL split over a literal in a window")
            << "lists/frmShoppingListSelect.cpp" << "x = \"DELETE FROM \" + table;\n"
            << "lists/frmShoppingListSelect.cpp:1: a window runs SQL of its own; ask a record class";
        QTest::newRow("an insert whose table and values are joined on in a window")
            << "meals/frmNewMeal.cpp" << "sql = QStringLiteral(\"INSERT INTO \") + table + values;\n"
            << "meals/frmNewMeal.cpp:1: a window runs SQL of its own; ask a record class";
        // Lower case does not hide a statement: the words set and where with their question marks
        // read as SQL.
        QTest::newRow("SQL in lower case in a window")
            << "catalog/frmProductNew.cpp" << "run(\"update product set cost = ? where id = ?\");\n"
            << "catalog/frmProductNew.cpp:1: a window runs SQL of its own; ask a record class";
        QTest::newRow("events run by hand in a window")
            << "recipes/frmNewRecipies.cpp" << "    frmPleaseWait::ShowWindow();\n    qApp->processEvents();\n"
            << "recipes/frmNewRecipies.cpp:2: runs events outside the input hold (processEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        // Leaving out user input changes nothing: the call itself is what the rule names, whatever
        // its flags.
        QTest::newRow("events run by hand, user input left out")
            << "platform/windows/showpainted.cpp" << "QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);\n"
            << "platform/windows/showpainted.cpp:1: runs events outside the input hold (processEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        QTest::newRow("the opening effect waits on the window system")
            << "ui/modWindowEffects.cpp" << "    overlay.repaint();\n    QGuiApplication::sync();\n"
            << "ui/modWindowEffects.cpp:2: runs events outside the input hold (sync); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        QTest::newRow("posted events sent by hand")
            << "lists/frmShoppingList.cpp" << "QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);\n"
            << "lists/frmShoppingList.cpp:1: runs events outside the input hold (sendPostedEvents); use "
               "RunEventsHoldingInput or another wait of platform/windows/inputhold";
        QTest::newRow("an event loop of its own in a module")
            << "exchange/modUpdate.cpp" << "    QNetworkReply* reply = manager.get(request);\n    QEventLoop loop;\n"
            << "exchange/modUpdate.cpp:2: runs events outside the input hold (QEventLoop); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        // The pair of the row before: a loop made with new is told just as one on the stack.
        QTest::newRow("an event loop made on the heap")
            << "platform/data/keyring.cpp" << "auto* loop = new QEventLoop(job);\n"
            << "platform/data/keyring.cpp:1: runs events outside the input hold (QEventLoop); use RunEventsHoldingInput or "
               "another wait of platform/windows/inputhold";
        QTest::newRow("the settings class's own save in a module")
            << "core/modSettings.cpp" << "    QSettings ini(path, QSettings::IniFormat);\n    ini.sync();\n"
            << "core/modSettings.cpp:1: uses QSettings outside platform/data/settingsstore, whose save is not whole; use "
               "SettingsStore, or IniFile and its Write";
        QTest::newRow("the settings class's header in a library")
            << "rezeptor/dllmain.cpp" << "#include <QSettings>\n"
            << "rezeptor/dllmain.cpp:1: uses QSettings outside platform/data/settingsstore, whose save is not whole; use "
               "SettingsStore, or IniFile and its Write";
        // One line breaks two rules, so two problems are expected, the write flag first and then
        // the append, joined by a line break as the test joins them.
        QTest::newRow("a line appended in place")
            << "exchange/modAddressBook.cpp" << "    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) fail(file);\n"
            << "exchange/modAddressBook.cpp:1: opens a file to write past platform/files/wholefile (WriteOnly); write "
               "through WholeFile::Write\n"
               "exchange/modAddressBook.cpp:1: appends to a file in place (Append); add through WholeFile::Append";
        QTest::newRow("an append through QFile's flags in a window")
            << "options/frmOptions.cpp" << "file.open(QFile::Append);\n"
            << "options/frmOptions.cpp:1: appends to a file in place (Append); add through WholeFile::Append";
        // The writer's own file may open to write, so O_WRONLY is not told, but the append is told
        // there as well.
        QTest::newRow("an append by the system's flag, even in the writer")
            << "platform/files/wholefile.cpp" << "    const int fd = ::open(name, O_WRONLY | O_APPEND);\n"
            << "platform/files/wholefile.cpp:1: appends to a file in place; add through WholeFile::Append";
        // Only the append is told by this check. The stream's own name is among those the compiler
        // refuses, as the shape "a standard stream" shows.
        QTest::newRow("a standard stream")
            << "lists/clsShopList.cpp" << "    std::ofstream out(path.toStdString(), std::ios::app);\n"
            << "lists/clsShopList.cpp:1: appends to a file in place; add through WholeFile::Append";
        QTest::newRow("a file copied by Qt")
            << "exchange/modListDatabase.cpp" << "    QFile::copy(from, target);\n"
            << "exchange/modListDatabase.cpp:1: writes a file past platform/files/wholefile (QFile::copy); write through "
               "WholeFile::Write";
        QTest::newRow("a prompt owned by the active window")
            << "platform/windows/inputbox.cpp" << "    QInputDialog::getText(QApplication::activeWindow(), title, prompt);\n"
            << "platform/windows/inputbox.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        // Stored in a variable named opener. The allowed row further down stores the same call in
        // a variable named active and passes.
        QTest::newRow("a form's opener taken from the active window")
            << "ui/modWindowEffects.cpp" << "        QWidget* opener = qApp->activeWindow();\n"
            << "ui/modWindowEffects.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        QTest::newRow("a print dialog's parent")
            << "platform/reports/report_jobs.cpp" << "    QPrintDialog dialog(&printer, QApplication::activeWindow());\n"
            << "platform/reports/report_jobs.cpp:1: takes the active window as a window's owner; use "
               "WindowPlace::UsersWindow() (or Opener), which holds while none is active";
        // The path is worked out from the including file's folder: platform/files/ and ../data/
        // give platform/data/, which is higher. Writing the way round through .. does not hide it.
        QTest::newRow("a higher platform folder reached through ..")
            << "platform/files/wholefile.cpp" << "#include \"../data/settingsstore.h\"\n"
            << "platform/files/wholefile.cpp:1: includes platform/data/settingsstore.h from a higher folder of "
               "platform/ (platform/files/ may include only its own folder and platform/base/)";
        // Across floors the message gives both the resolved path and, after "as", the text that
        // stands in the file. The row before this one expects just the resolved path.
        QTest::newRow("the main window reached through ..")
            << "recipes/clsRecipies.cpp" << "#include \"clsRecipies.h\"\n#include \"../shell/modQuickStart.h\"\n"
            << "recipes/clsRecipies.cpp:2: includes shell/modQuickStart.h (as ../shell/modQuickStart.h) from a higher "
               "floor (recipes/ may include "
               "platform/, core/, ui/, reports/ and other subsystems, never shell/ or commands/)";
        // core/ is one folder deep and the include climbs two, so it ends above the root. The
        // message keeps the path as written, as there is none inside the tree to give.
        QTest::newRow("an include out of the tree")
            << "core/modConvert.cpp" << "#include \"../../elsewhere/convert.h\"\n"
            << "core/modConvert.cpp:1: includes ../../elsewhere/convert.h from outside the source tree";
        // What the floors allow: no problem expected.
        QTest::newRow("bare and root paths of includes")
            << "platform/files/wholefile.cpp" << "#include \"workfile.h\"\n#include \"./filename.h\"\n"
               "#include \"platform/base/vb.h\"\n"
            << "";
        // Comparing the active window, or keeping it under a plain name, asks a question and sets
        // no owner, so neither line is told.
        QTest::newRow("asked whether a window is the active one")
            << "platform/windows/windowowner.cpp"
            << "    if (QApplication::activeWindow() == keep) return;\n    QWidget* active = QApplication::activeWindow();\n"
            << "";
        // The one source where QSettings may appear, header and class alike.
        QTest::newRow("the settings store asks the settings class for the file's name")
            << "platform/data/settingsstore.cpp" << "#include <QSettings>\n    return QSettings(QSettings::IniFormat, "
               "QSettings::UserScope, app, app).fileName();\n"
            << "";
        // The comment names four things the rules look for. They are passed over because comments
        // are no code, and ReadOnly is no flag that writes.
        QTest::newRow("appends named in comments, a read-only open")
            << "exchange/clsWebSite.cpp" << "// no QIODevice::Append, QSettings, QFile::copy or fopen() here\n"
               "    file.open(QIODevice::ReadOnly);\n"
            << "";
        // The same three uses that are told in other files pass in inputhold.cpp, which is where
        // the waits are meant to be.
        QTest::newRow("events run in the input hold itself")
            << "platform/windows/inputhold.cpp" << "    QCoreApplication::processEvents(flags);\n    QGuiApplication::sync();\n"
               "    QEventLoop m_loop;\n"
            << "";
        // Neither the header QEventLoop nor one of its flags makes a loop, and exec of a dialog or
        // of the application is allowed. This marks the edge of the rule that the rows with
        // QEventLoop loop and new QEventLoop show from the other side.
        QTest::newRow("a dialog's own modal loop, the main loop, the hold's flags")
            << "meals/frmNewMeal.cpp"
            << "#include <QEventLoop>\n    dialog.exec();\n    return app.exec();\n"
               "    RunEventsHoldingInput({}, QEventLoop::ExcludeUserInputEvents);\n"
               "    // no QGuiApplication::sync() or processEvents() here\n"
            << "";
        QTest::newRow("subsystem window uses core, ui and another subsystem")
            << "meals/frmMealCalendar.cpp"
            << "#include \"core/modGlobals.h\"\n#include \"ui/modHelp.h\"\n#include \"recipes/clsRecipies.h\"\n"
               "#include <QDialog>\n"
            << "";
        // Ranks between subsystems bind record files. A window may include records and windows of
        // subsystems above its own.
        QTest::newRow("window uses records and windows of higher subsystems")
            << "catalog/frmProductNew.cpp"
            << "#include \"spending/clsSpendHistory.h\"\n#include \"exchange/frmWebsite.h\"\n#include \"meals/clsMeal.h\"\n"
            << "";
        QTest::newRow("record uses lower subsystems and the report layer")
            << "lists/clsShopList.cpp"
            << "#include \"recipes/modIngredient.h\"\n#include \"catalog/clsProduct.h\"\n#include \"reports/dePantrova.h\"\n"
               "#include \"core/modAnnouncements.h\"\n"
            << "";
        QTest::newRow("shell reaches everything") << "shell/frmMain.cpp"
                                                  << "#include \"commands/frmMain_reports.h\"\n#include \"recipes/frmNewRecipies.h\"\n"
                                                  << "";
        // The module rule on widget headers does not reach ui/, while the same kind of include in
        // core/modSettings.h is told.
        QTest::newRow("widget header in a shared-window module") << "ui/modWindowEffects.cpp"
                                                                 << "#include <QDialog>\n" << "";
        // Each line comes close to SQL: a statement in a line comment, another in a block comment
        // that runs over two lines, captions and questions that begin with Select, Update or
        // Delete, and key names written in capitals. A rule that only looked for these words would
        // fail this row.
        QTest::newRow("SQL words in a window's comment, caption, message or key table")
            << "recipes/frmRecStyles.cpp"
            << "// SELECT * FROM RecipieCategory moved to the record class\nsetText(\"Update the list\");\n"
               "/* DELETE\n \"DELETE FROM x\" */\nbox(\"Select a row and press DELETE\", \"Delete Item?\");\n"
               "setWindowTitle(\"Select Category\"); label(\"Select the Store whose Map you wish to export.\");\n"
               "const Key keys[] = {{\"INSERT\", \"Ins\"}, {\"DELETE\", \"Del\"}, {\"UPDATE\", \"Upd\"}};\n"
               "ask(QStringLiteral(\"Update \") + name + QStringLiteral(\"?\"), \"Delete \" + name);\n"
            << "";
        // The statement that is refused in recipes/frmRecStyles.cpp is allowed here: the file is a
        // record class, whose job is to ask the database.
        QTest::newRow("SQL in a record class") << "recipes/clsRecCategory.cpp"
                                               << "q(\"SELECT * FROM RecipieCategory\");\n" << "";
        QTest::newRow("a test's files in the machine's temporary folder")
            << "tests/stores/tst_planted.cpp"
            << "void Keep(QWidget* w) {\n    QDir().mkpath(\"/tmp\");\n"
               "    w->grab().save(QStringLiteral(\"/tmp/frmPlanted.png\"));\n}\n"
            << "tests/stores/tst_planted.cpp:2: names the fixed path \"/tmp\" in the machine's temporary folder; keep a "
               "file in testsupport::keptFolder(), a passing one in a folder of the test's own\n"
               "tests/stores/tst_planted.cpp:3: names the fixed path \"/tmp/frmPlanted.png\" in the machine's temporary "
               "folder; keep a file in testsupport::keptFolder(), a passing one in a folder of the test's own";
        QTest::newRow("a benchmark's database in the machine's other temporary folder")
            << "bench/planted.cpp" << "QTemporaryDir dir(\"/var/tmp/bench-XXXXXX\");\n"
            << "bench/planted.cpp:1: names the fixed path \"/var/tmp/bench-XXXXXX\" in the machine's temporary folder; "
               "keep a file in testsupport::keptFolder(), a passing one in a folder of the test's own";
        // Near misses on purpose: the folder within a longer path, two names that merely begin
        // with the same letters, and the path in quotes inside a sentence. The character literal
        // '"' must be read as such, or it would seem to open a string and upset the reading of the
        // literals after it.
        QTest::newRow("a test's own folders, and /tmp in words")
            << "tests/stores/tst_planted.cpp"
            << "// once saved as /tmp/frmPlanted.png\nvoid Keep(QWidget* w) {\n"
               "    w->grab().save(testsupport::keptFolder() + \"/frmPlanted.png\");\n"
               "    check(\"/srv/tmp/x\", \"/tmpl\", \"a \\\"/tmp/x\\\" named\", '\"', \"/tmp-like\");\n}\n"
            << "";
    }

    void plantedFiles() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        // Check returns a list; joined with line breaks it is compared whole, so an extra problem,
        // a missing one or a changed order fails the row.
        QCOMPARE(floorcheck::Check(planted(path, text), widgetHeaders).join(QLatin1Char('\n')), problem);
    }

    // Shapes planted one at a time in a copy of the tree, as the build would compile them: a new
    // source is added to the target named (its folder need not be one the build globs), a header
    // counts once a compiled file includes it.
    void plantedTree_data() {
        // Paths and texts belong together by index, and the two lists need the same length.
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("texts");
        // The target that gets the planted .cpp files. It must be a name from the build's list, or
        // the row fails before the check.
        QTest::addColumn<QString>("compiledBy");
        // Compared as a list, in the order in which CheckBuild reports.
        QTest::addColumn<QStringList>("problems");
        // pricing/ is no folder of the tree, so the rule cannot depend on a list of known folders.
        // Both spellings of the call are told, one a line, each in the letter case it was written
        // in.
        QTest::newRow("the engine in mixed and lower case, in a new folder")
            << QStringList{"pricing/modPrices.cpp"}
            << QStringList{"#include \"platform/data/ado.h\"\n\nvoid Reprice(ado::Connection& cn) {\n"
                           "    Sqlite3_exec(cn.handle(), \"update product set cost = 1\", nullptr, nullptr, nullptr);\n"
                           "    sqlite3_exec(cn.handle(), \"delete from ShopList\", nullptr, nullptr, nullptr);\n}\n"}
            << "pantrova_app"
            << QStringList{engine("pricing/modPrices.cpp:4", "Sqlite3_exec"), engine("pricing/modPrices.cpp:5", "sqlite3_exec")};
        QTest::newRow("the engine's header and calls in data/")
            << QStringList{"data/mkplanted.cpp"}
            << QStringList{"#include <sqlite3.h>\nint main() {\n    sqlite3* db = nullptr;\n"
                           "    return sqlite3_open(\":memory:\", &db) == SQLITE_OK ? 0 : 1;\n}\n"}
            << "pantrova-mkdb"
            << QStringList{engine("data/mkplanted.cpp:1", "<sqlite3.h>"), engine("data/mkplanted.cpp:3", "sqlite3"),
                           engine("data/mkplanted.cpp:4", "sqlite3_open, SQLITE_OK")};
        // The header is not added as a source; it is found because modPrices.cpp includes it, and
        // its problems are told under its own path. Its SQL text gives no problem of its own, as
        // it is not in a window.
        QTest::newRow("Qt's SQL classes in a header a new folder includes")
            << QStringList{"pricing/prices.h", "pricing/modPrices.cpp"}
            << QStringList{"#pragma once\n#include <QtSql/QSqlQuery>\n"
                           "inline void Drop() { QSqlQuery q; q.exec(QStringLiteral(\"DROP TABLE Product\")); }\n",
                           "#include \"prices.h\"\n"}
            << "pantrova_app"
            << QStringList{engine("pricing/prices.h:2", "<QtSql/QSqlQuery>"), engine("pricing/prices.h:3", "QSqlQuery")};
        // The name stands inside a string, where neither the compiler nor the linker would see a
        // use of the engine. The rule reads literals as well.
        QTest::newRow("an engine symbol looked up by name")
            << QStringList{"exchange/modPlanted.cpp"}
            << QStringList{"#include <dlfcn.h>\nvoid* f() { return dlsym(RTLD_DEFAULT, \"sqlite3_exec\"); }\n"}
            << "pantrova_app" << QStringList{engine("exchange/modPlanted.cpp:2", "sqlite3_exec")};
        // Two ways to pass. No compiled file includes unused.h, so it does not count as part of
        // the build; and the test source may use the engine, as it is not product code.
        QTest::newRow("a header no compiled file includes, a test playing another program")
            << QStringList{"pricing/unused.h", "tests/platform/tst_planted.cpp"}
            << QStringList{"#include <sqlite3.h>\n", "#include <sqlite3.h>\nvoid f(sqlite3* db) { sqlite3_close(db); }\n"}
            << "test_platform" << QStringList{};
        QTest::newRow("a record file includes the main window in angle brackets")
            << QStringList{"recipes/clsPlanted.cpp"} << QStringList{"#include \"clsRecipies.h\"\n#include <shell/frmMain.h>\n"}
            << "pantrova_app"
            << QStringList{"recipes/clsPlanted.cpp:2: includes shell/frmMain.h from a higher floor "
                           "(recipes/ may include platform/, core/, ui/, reports/ and other subsystems, never shell/ or "
                           "commands/)",
                           "recipes/clsPlanted.cpp:2: a record class or module includes the window header shell/frmMain.h"};
        // Three ways to name a header: beside the file, relative through .., and from the source
        // root. The first is in its own folder and passes; the other two are told, each with the
        // rule it breaks.
        QTest::newRow("a quoted include reaches up, one finds a higher record through the root")
            << QStringList{"lists/clsPlanted.cpp"}
            << QStringList{"#include \"clsShopList.h\"\n#include \"../shell/modQuickStart.h\"\n#include \"meals/clsMeal.h\"\n"}
            << "pantrova_app"
            << QStringList{"lists/clsPlanted.cpp:2: includes shell/modQuickStart.h (as ../shell/modQuickStart.h) from a "
                           "higher floor (lists/ may include platform/, core/, ui/, reports/ and other subsystems, never "
                           "shell/ or commands/)",
                           "lists/clsPlanted.cpp:3: the record file lists/clsPlanted.cpp of lists/ includes the record file "
                           "meals/clsMeal.h of meals/, a higher subsystem (records use their own and lower subsystems only; "
                           "announce the change through core/modAnnouncements)"};
        QTest::newRow("a plain QFile opened to write")
            << QStringList{"lists/clsPlanted.cpp"}
            << QStringList{"#include <QFile>\nbool Save(const QString& path, const QByteArray& bytes) {\n"
                           "    QFile out(path);\n"
                           "    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) > 0;\n}\n"}
            << "pantrova_app"
            << QStringList{opened("lists/clsPlanted.cpp:4", "WriteOnly"), opened("lists/clsPlanted.cpp:4", "Truncate")};
        QTest::newRow("a QFile on a temporary file's name, a file held in a unique_ptr")
            << QStringList{"reports/modPlanted.cpp"}
            << QStringList{"#include <QFile>\n#include <memory>\nvoid Keep(const QString& name) {\n"
                           "    QFile file(name);\n    file.open(QFile::ReadWrite);\n"
                           "    auto held = std::make_unique<QFile>(name);\n    held->open(\n"
                           "        QIODeviceBase::OpenModeFlag::WriteOnly);\n}\n"}
            << "pantrova_app"
            << QStringList{opened("reports/modPlanted.cpp:5", "ReadWrite"), opened("reports/modPlanted.cpp:8", "WriteOnly")};
        // The same flag, WriteOnly, on a buffer and on a stream over a string writes no file. The
        // name tempFile proves nothing either: the file is opened to read.
        QTest::newRow("memory written, a file read under a temporary file's name")
            << QStringList{"reports/modPlanted.cpp"}
            << QStringList{"#include <QBuffer>\n#include <QFile>\n#include <QTextStream>\n"
                           "QByteArray Read(const QString& path) {\n    QBuffer buffer;\n"
                           "    buffer.open(QIODevice::WriteOnly);\n    QString text;\n"
                           "    QTextStream out(&text, QIODevice::WriteOnly);\n    QFile tempFile(path);\n"
                           "    return tempFile.open(QIODevice::ReadOnly) ? tempFile.readAll() : buffer.data();\n}\n"}
            << "pantrova_app" << QStringList{};
        QTest::newRow("a window's message and key table")
            << QStringList{"catalog/frmPlanted.cpp"}
            << QStringList{"#include \"platform/windows/msgbox.h\"\nstruct Key { const char* name; const char* shown; };\n"
                           "const Key keys[] = {{\"INSERT\", \"Ins\"}, {\"DELETE\", \"Del\"}};\n"
                           "const char* hint = \"Select a row and press DELETE\";\n"}
            << "pantrova_app" << QStringList{};
        QTest::newRow("a window's captions that read like SQL")
            << QStringList{"catalog/frmPlanted.cpp"}
            << QStringList{"#include <QString>\nvoid Captions(QString& a, QString& b, QString& c, QString& d) {\n"
                           "    a = QStringLiteral(\"Delete From List\");\n    b = QStringLiteral(\"Delete from Cookbook\");\n"
                           "    c = \"Drop Table\";\n    d = \"Replace Into\";\n}\n"}
            << "pantrova_app" << QStringList{};
        QTest::newRow("members followed from their header to the source")
            << QStringList{"lists/clsPlanted.h", "lists/clsPlanted.cpp"}
            << QStringList{"#pragma once\n#include <QBuffer>\n#include <QFile>\n#include <QImage>\n"
                           "class Planted {\n    QBuffer m_buffer;\n    QFile m_file;\n    QImage m_picture;\n"
                           "    void Save();\n};\n",
                           "#include \"clsPlanted.h\"\nvoid Planted::Save() {\n    m_buffer.open(QIODevice::WriteOnly);\n"
                           "    m_file.open(QIODevice::NewOnly);\n    m_file.copy(QStringLiteral(\"a\"), QStringLiteral(\"b\"));\n"
                           "    m_picture = m_picture.copy(QRect(0, 0, 1, 1));\n}\n"}
            << "pantrova_app"
            << QStringList{opened("lists/clsPlanted.cpp:4", "NewOnly"),
                           "lists/clsPlanted.cpp:5: writes a file past platform/files/wholefile (m_file.copy); write through "
                           "WholeFile::Write"};
        QTest::newRow("a window's own SQL")
            << QStringList{"catalog/frmPlanted.cpp"}
            << QStringList{"const char* sql = \"delete from Product where [ID] = ?\";\n"}
            << "pantrova_app"
            << QStringList{"catalog/frmPlanted.cpp:1: a window runs SQL of its own; ask a record class"};
    }

    // Plants the row's files in the copy, adds them to a copy of the build, checks that build
    // against the copied tree and clears up again.
    void plantedTree() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, texts);
        QFETCH(QString, compiledBy);
        QFETCH(QStringList, problems);
        // Changed below, so a copy: a source added to the shared build would be looked for in
        // every later row, after its file is gone.
        floorcheck::Build planting = build;
        for (int i = 0; i < paths.size(); ++i) {
            // Writing over a copied file would change the tree for the later rows, and the
            // clearing up below would then delete it.
            QVERIFY2(!copied.contains(paths.at(i)), "plant new files only");
            QVERIFY(writeFile(copy.path() + QLatin1Char('/') + paths.at(i), texts.at(i)));
            // Headers are written but not listed as sources. They count when a planted or copied
            // source includes them, as in a real build.
            if (paths.at(i).endsWith(QLatin1String(".cpp"))) {
                floorcheck::Target* t = target(planting, compiledBy);
                QVERIFY2(t, qPrintable(compiledBy));
                // Listed under the real root, like the other sources of the build, though the file
                // exists only in the copy. CheckBuild is given the copy as the place to read from.
                t->sources << build.root + QLatin1Char('/') + paths.at(i);
            }
        }
        const QStringList found = floorcheck::CheckBuild(planting, copy.path(), widgetHeaders);
        // Must come before the comparison, because QCOMPARE leaves the function when it fails and
        // the planted files would stay for the rows after this one.
        for (const QString& path : paths) QFile::remove(copy.path() + QLatin1Char('/') + path);
        QCOMPARE(found, problems);
    }

    // The build itself: a product target without the write guard, a source built as the writer.
    void plantedBuild() {
        // Two faults of the build's settings, not of a text, so nothing is planted on disk and the
        // copied tree is used as it is.
        floorcheck::Build planting = build;
        floorcheck::Target* rezeptor = target(planting, QStringLiteral("rezeptor"));
        QVERIFY(rezeptor);
        // Has to be the option exactly as the build's list spells it, prefix included. If the
        // spelling changed, removeAll would take out nothing, and the comparison below would miss
        // its first problem.
        rezeptor->options.removeAll(QStringLiteral("SHELL:-include ") + build.guard);
        // Definitions of a single source are kept under its full path in the real tree. The
        // assignment replaces any that the file had.
        planting.sourceDefinitions[build.root + QStringLiteral("/lists/clsShopList.cpp")] = {
            QStringLiteral("PANTROVA_WHOLE_FILE_WRITER")};
        // Just these two are expected, the target's first and then the source's. Since
        // sourceTreeKeepsItsFloors expects none for the unchanged build, both come from the
        // changes made above.
        QCOMPARE(floorcheck::CheckBuild(planting, copy.path(), widgetHeaders),
                 QStringList({QStringLiteral("target rezeptor") + kNoGuard,
                              QStringLiteral("lists/clsShopList.cpp:1: built as the whole-file writer "
                                             "(PANTROVA_WHOLE_FILE_WRITER), which only platform/files/wholefile.cpp is")}));
    }

    // The write guard refuses what it poisons, compiled as the build compiles a product source
    // (pantrova_app's include directories, definitions and options, the guard among them). The
    // shapes of one kind are compiled together, each in a namespace of its own, and each is
    // judged by the errors on its own lines.
    void guardRefuses_data() {
        // The row carries the index and not the shape, so that the same index also finds the line
        // range in the compiled result.
        QTest::addColumn<int>("shape");
        for (int i = 0; i < int(std::size(kGuardShapes)); ++i) QTest::newRow(kGuardShapes[i].name) << i;
    }

    // Works out the shape's group, has that group compiled if it is the first of it, and judges
    // the shape by the errors within its own lines.
    void guardRefuses() {
        QFETCH(int, shape);
        const GuardShape& planted = kGuardShapes[shape];
        // The same choice as in compileShapes: 2 for the writer, 1 for an empty refused, 0 for a
        // name to be refused.
        const int group = planted.writer ? 2 : QString::fromLatin1(planted.refused).isEmpty() ? 1 : 0;
        // The compiler runs once for each group however many rows there are. A row that is run by
        // itself still compiles its group, as nothing relies on an earlier row.
        if (!compiled.contains(group)) compiled.insert(group, compileShapes(group));
        const Compiled& result = compiled.value(group);
        // The first and last line of the shape in the joined file, the includes at its top counted
        // in.
        const auto [first, last] = result.lines.value(shape);
        QStringList errors;
        // Errors on other lines belong to other shapes of the group and are left out.
        for (auto it = result.errors.cbegin(); it != result.errors.cend(); ++it)
            if (it.key() >= first && it.key() <= last) errors << it.value();
        const QString refused = QString::fromLatin1(planted.refused);
        if (refused.isEmpty()) {
            // Both are asked for. An error in a header or elsewhere in the file lies outside these
            // lines and would show only in the exit code, which is also -1 if the compiler was not
            // run.
            QVERIFY2(errors.isEmpty() && result.exitCode == 0, qPrintable(result.output));
        } else {
            // GCC names the poisoned identifier; Clang only says that it is one.
            const QString said = errors.join(QLatin1Char('\n'));
            // With GCC's wording the name itself is compared, so a shape refused for another
            // poisoned name fails. With the second wording it is enough that some poisoned name is
            // refused on the shape's lines.
            QVERIFY2(said.contains(QStringLiteral("attempt to use poisoned \"") + refused + QLatin1Char('"')) ||
                         said.contains(QLatin1String("attempt to use a poisoned identifier")),
                     qPrintable(result.output));
        }
    }

    // Each shape the compiler lets through is told by the floors check as it says: a way to write
    // a file that no poison names is caught, what writes none passes.
    void floorsCatch_data() {
        QTest::addColumn<int>("shape");
        // Tests the pointer and not the text: a shape with "" gets a row and must pass the check
        // without a problem, while one left at nullptr gets none.
        for (int i = 0; i < int(std::size(kGuardShapes)); ++i)
            if (kGuardShapes[i].caught) QTest::newRow(kGuardShapes[i].name) << i;
    }

    // Checks the shape's text through planted, without disk or compiler, and compares the full
    // list of problems.
    void floorsCatch() {
        QFETCH(int, shape);
        const GuardShape& g = kGuardShapes[shape];
        // Holds the table to its own rule: an entry with both a refused name and a caught text
        // would contradict itself.
        QVERIFY2(QString::fromLatin1(g.refused).isEmpty(), "a shape the compiler refuses is never checked");
        QStringList expected;
        // Splitting "" gives one empty part, which would become an expected problem of a bare
        // path; leaving empty parts out makes it an empty list. The other lines get the path
        // before them: "4: opens a file ..." turns into "lists/modPlanted.cpp:4: opens a file
        // ...".
        for (const QString& line : QString::fromLatin1(g.caught).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            expected << kCaughtIn + QLatin1Char(':') + line;
        // The includes of the shape are resolved like those of any planted file, and order counts
        // in the comparison.
        QCOMPARE(floorcheck::Check(planted(kCaughtIn, QString::fromLatin1(g.text)), widgetHeaders), expected);
    }

    // A window's text is SQL only where SQLite reads a statement (or the start of one a table's
    // name completes) in it, and no caption reads like one.
    void sqlOrCaption_data() {
        // The content of one literal, without its quotes; spaces at its end are kept and matter.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sql");
        // The same three words as in the row "statement in lower case", which is SQL. A capital at
        // the start of the words is what makes this one read as a caption.
        QTest::newRow("caption: delete from a list") << "Delete From List" << false;
        QTest::newRow("caption naming a table") << "Delete from Cookbook" << false;
        QTest::newRow("caption: drop table") << "Drop Table" << false;
        QTest::newRow("caption: replace into") << "Replace Into" << false;
        QTest::newRow("caption with an access key and a question") << "&Delete From Shopping List?" << false;
        // Ends in a space like the start of a statement, but is written as a caption. "DROP TABLE
        // " below, in capitals, is SQL.
        QTest::newRow("caption a name is joined to") << "Delete From " << false;
        QTest::newRow("caption with arg()") << "Delete From %1..." << false;
        // Nothing follows the keywords, not even a space, so no table can be joined on to complete
        // it. One space more makes it the statement's start a few rows down.
        QTest::newRow("keyword in capitals, no table") << "DROP TABLE" << false;
        QTest::newRow("a prompt's start") << "Update " << false;
        QTest::newRow("statement naming a table") << "DELETE FROM CookBook" << true;
        QTest::newRow("statement in lower case") << "delete from list" << true;
        // Begins like the caption "Delete from Cookbook" above; the condition after it is what no
        // caption has.
        QTest::newRow("statement in sentence case, with a condition") << "Delete from Cookbook where ID = ?" << true;
        QTest::newRow("statement's start a table is joined to") << "DROP TABLE " << true;
        QTest::newRow("statement whose table arg() gives") << "DELETE FROM %1 WHERE [ID] = ?" << true;
        // Not a whole statement: the open bracket is where the table's name will be joined on, and
        // the closing bracket comes with it.
        QTest::newRow("insert into a quoted name joined on") << "INSERT INTO [" << true;
        QTest::newRow("replace with its values") << "REPLACE INTO Recipie (Title) VALUES (?)" << true;
    }

    void sqlOrCaption() {
        QFETCH(QString, text);
        QFETCH(bool, sql);
        // Asks the rule directly. The planted windows above show that the checks apply it to
        // literals found in code.
        QCOMPARE(floorcheck::IsSql(text), sql);
    }

    // Names keep one letter-case rule: every use of Qt's own folding in the tree is one the
    // allow-list names, and every allowance still names a use.
    void namesKeepOneLetterCase() {
        // Uses the real tree and the real table. No list for reading problems is passed, since the
        // setup has already failed if there were any.
        const QStringList problems =
            floorcheck::CaseFoldProblems(floorcheck::CompiledFiles(build, build.root, nullptr), floorcheck::CaseFoldAllowances());
        // One warning for each problem, as in sourceTreeKeepsItsFloors, so that a long list is not
        // cut; the failure itself gives just their number.
        for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + QStringLiteral(" problems")));
    }

    // The letter-case check on planted files, against a small allow-list: a folding of a name
    // anywhere is told with its file and line; an allowed use, a comment and a search that keeps
    // letter case are not; an allowance left without its use is told.
    void caseFoldCaught_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // Set on the file by hand in the test, so that a row states outright whether it is product
        // code.
        QTest::addColumn<bool>("product");
        QTest::addColumn<QStringList>("problems");  // each problem's start
        // The folding is on the second of its three lines. The text is used twice, once as product
        // code and once as a test's own file, to show that the same line is told in the first and
        // passed over in the second.
        const QString rename = QStringLiteral("bool Taken(const QString& a, const QString& b) {\n"
                                              "    return a.compare(b, Qt::CaseInsensitive) == 0;\n}\n");
        QTest::newRow("a name compared Qt's way") << "catalog/clsStore.cpp" << rename << true
                                                  << QStringList{"catalog/clsStore.cpp:2: folds letter case"};
        QTest::newRow("a set of folded names")
            << "lists/clsShopList.cpp" << "void f(QSet<QString>& s, const QString& n) {\n\n    s.insert(n.toCaseFolded());\n}\n"
            << true << QStringList{"lists/clsShopList.cpp:3: folds letter case"};
        // Fixed-string matching ignores case unless MatchCaseSensitive is given with it; a later
        // row adds that flag and passes.
        QTest::newRow("a box searched Qt's way")
            << "meals/frmNewMealName.cpp" << "int f(QComboBox* box) { return box->findText(\"x\", Qt::MatchFixedString); }\n"
            << true << QStringList{"meals/frmNewMealName.cpp:1: folds letter case"};
        QTest::newRow("a pattern that ignores case")
            << "recipes/modPlanted.cpp" << "QRegularExpression r(QStringLiteral(\"x\"),\n  QRegularExpression::CaseInsensitiveOption);\n"
            << true << QStringList{"recipes/modPlanted.cpp:2: folds letter case"};
        QTest::newRow("a new use in a file with an allowed one")
            << "ui/HTMLHelp.cpp"
            << "bool f(const QString& n) {\n    if (n.compare(QLatin1String(\"chm\"), Qt::CaseInsensitive) == 0) return true;\n"
               "    return n.compare(Store(), Qt::CaseInsensitive) == 0;\n}\n"
            << true << QStringList{"ui/HTMLHelp.cpp:3: folds letter case"};
        QTest::newRow("an allowed use, a comment, a search keeping case")
            << "ui/HTMLHelp.cpp"
            << "// Qt::CaseInsensitive would fold \"É\"\nbool f(const QString& n, QComboBox* box) {\n"
               "    /* n.toCaseFolded() */ box->findText(n, Qt::MatchFixedString | Qt::MatchCaseSensitive);\n"
               "    return n.compare(QLatin1String(\"chm\"), Qt::CaseInsensitive) == 0;\n}\n"
            << true << QStringList{};
        QTest::newRow("a box completed Qt's way")
            << "ui/modPlanted.cpp" << "int f(QComboBox* box, const QString& t) { return box->findText(t, Qt::MatchStartsWith); }\n"
            << true << QStringList{"ui/modPlanted.cpp:1: folds letter case"};
        // The flags stand one line below the call, and the problem names their line.
        // MatchRecursive has no bearing on case; MatchContains without MatchCaseSensitive does.
        QTest::newRow("a tree searched for a part, Qt's way")
            << "ui/modPlanted.cpp"
            << "auto f(QTreeWidget* t, const QString& n) {\n    return t->findItems(n,\n        Qt::MatchContains | Qt::MatchRecursive);\n}\n"
            << true << QStringList{"ui/modPlanted.cpp:3: folds letter case"};
        // Two calls of toLower on one line make one problem.
        QTest::newRow("names compared by toLower")
            << "spending/modCostHistory.cpp"
            << "bool f(const Row& a, const QString& b) {\n    return a.category.toLower() == b.toLower();\n}\n" << true
            << QStringList{"spending/modCostHistory.cpp:2: folds letter case"};
        QTest::newRow("totals keyed by toUpper")
            << "spending/modCostHistory.cpp"
            << "void f(QHash<QString, double>& t, const Row& r) {\n    t[r.category.toUpper()] += r.cost;\n"
               "    t.insert(r.store.toUpper(), 0);\n}\n"
            << true << QStringList{"spending/modCostHistory.cpp:2: folds letter case", "spending/modCostHistory.cpp:3: folds letter case"};
        QTest::newRow("a folded key kept in a variable")
            << "lists/clsShopList.cpp"
            << "void f(QSet<QString>& seen, const QString& name) {\n    const QString key = name.trimmed().toLower();\n"
               "    if (!seen.contains(key)) seen.insert(key);\n}\nvoid g(const QString& key) { use(key); }\n"
            << true << QStringList{"lists/clsShopList.cpp:2: folds letter case"};
        // Folding is told when its result is compared or used as a key for a text that might be a
        // name. A shown text, an address's scheme, a file's suffix, the first word of a statement
        // and single characters are none of these.
        QTest::newRow("folds that compare no text")
            << "ui/modPlanted.cpp"
            << "bool f(const QString& path, QLabel* l, const QString& w, const QUrl& u, const QString& sql) {\n"
               "    l->setText(w.toUpper());\n"
               "    if (u.scheme().toLower() == QLatin1String(\"http\")) return true;\n"
               "    const QString ext = QFileInfo(path).suffix().toLower();\n"
               "    if (ext == \"pdf\" || sql.trimmed().toUpper().startsWith(QLatin1String(\"SELECT\"))) return true;\n"
               "    const QString shown = w.toLower();\n    l->setText(shown);\n"
               "    return w.at(0) != w.at(0).toUpper() || w[0].toLower() == w[1];\n}\n"
            << true << QStringList{};
        // The counterpart of the searches above: the same kinds of match with MatchCaseSensitive,
        // across two lines too, and MatchExactly.
        QTest::newRow("searches that keep letter case")
            << "ui/modPlanted.cpp"
            << "void f(QTreeWidget* t, QComboBox* b, const QString& n) {\n    t->findItems(n,\n        Qt::MatchContains | Qt::MatchCaseSensitive);\n"
               "    b->findText(n, Qt::MatchExactly);\n    b->findText(n, Qt::MatchStartsWith | Qt::MatchCaseSensitive);\n}\n"
            << true << QStringList{};
        QTest::newRow("a test's own file") << "tests/lists/tst_planted.cpp" << rename << false << QStringList{};
        // The literal is there but the comparison keeps case, so the allowance has no folding to
        // cover. It is told, which keeps old entries from staying in the table.
        QTest::newRow("an allowance without its use")
            << "ui/HTMLHelp.cpp" << "bool f(const QString& n) { return n == QLatin1String(\"chm\"); }\n" << true
            << QStringList{"ui/HTMLHelp.cpp: the allowed use"};
    }

    void caseFoldCaught() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(bool, product);
        QFETCH(QStringList, problems);
        floorcheck::File file = planted(path, text);
        // Replaces the mark that planted took from the path.
        file.product = product;
        // A single entry in place of the real table, so the rows do not depend on what the tree
        // allows.
        const QList<floorcheck::CaseFoldAllowance> allowed = {
            {QStringLiteral("ui/HTMLHelp.cpp"), QStringLiteral("\"chm\""), QStringLiteral("a file's extension")}};
        const QStringList found = floorcheck::CaseFoldProblems({file}, allowed);
        // A file other than the allowance's leaves the allowance without its use.
        QStringList expected = problems;
        // With a planted file of another name the one allowance finds no use, and CaseFoldProblems
        // tells that at the end of its list. The row "a name compared Qt's way" thus expects two
        // problems, its own and this one; rows on ui/HTMLHelp.cpp state all they expect
        // themselves.
        if (path != QLatin1String("ui/HTMLHelp.cpp")) expected << QStringLiteral("ui/HTMLHelp.cpp: the allowed use");
        // Has to come before the loop, which uses one index for both lists.
        QCOMPARE(found.size(), expected.size());
        // Just the start of each problem is compared, so the rows need not repeat the rest of the
        // message.
        for (qsizetype i = 0; i < found.size(); ++i)
            QVERIFY2(found.at(i).startsWith(expected.at(i)), qPrintable(found.at(i) + QStringLiteral("\n  expected: ") + expected.at(i)));
    }

    // The count table sees records only, counts each include once, and names an upward one.
    void includeCounts() {
        // Six of these seven includes look alike to a simple search, but five count: the window
        // lists/frmShoppingList.cpp is no record, and exchange/frmWebsite.h is a window reached
        // from one.
        const QList<floorcheck::File> files = {
            planted(QStringLiteral("lists/clsShopList.cpp"),
                    QStringLiteral("#include \"clsShopList.h\"\n#include \"recipes/modIngredient.h\"\n"
                                   "#include \"recipes/clsRecipies.h\"\n#include \"core/modConnection.h\"\n")),
            planted(QStringLiteral("lists/frmShoppingList.cpp"), QStringLiteral("#include \"meals/clsMeal.h\"\n")),
            planted(QStringLiteral("catalog/rptProducts.h"), QStringLiteral("#include <meals/clsMeal.h>\n")),
            planted(QStringLiteral("meals/clsMeal.cpp"), QStringLiteral("#include \"exchange/frmWebsite.h\"\n")),
        };
        const floorcheck::IncludeCounts counts = floorcheck::CountRecordIncludes(files);
        // The pair is the including folder and the included one. lists/ gives 1 for its own
        // clsShopList.h, 2 for the headers of recipes/ and 1 for core/; the include in angle
        // brackets gives catalog/ 1 for meals/.
        const floorcheck::IncludeCounts expected = {{{QStringLiteral("lists"), QStringLiteral("lists")}, 1},
                                                    {{QStringLiteral("lists"), QStringLiteral("recipes")}, 2},
                                                    {{QStringLiteral("lists"), QStringLiteral("core")}, 1},
                                                    {{QStringLiteral("catalog"), QStringLiteral("meals")}, 1}};
        QCOMPARE(counts, expected);
        const QString table = floorcheck::IncludeTable(counts);
        // The one upward include is that of catalog/ reaching meals/, a higher subsystem; the
        // others go to the same folder or to lower ones.
        QVERIFY2(table.endsWith(QStringLiteral("upward includes: 1\n")), qPrintable(table));
        // An upward count carries an exclamation mark in the table, so the 1 of catalog/ and
        // meals/ shows as "1!".
        QVERIFY2(table.contains(QStringLiteral("1!")), qPrintable(table));
    }
};

// With --graph: the include counts between the subsystems' records, and no test run.
int main(int argc, char** argv) {
    // Made before anything else, as the arguments are read through it and the compiler's process
    // is run under it. No window is opened, so the core application is enough.
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--graph"))) {
        // Ends the program if the list cannot be read, so an empty table is not printed as if it
        // were a result.
        const floorcheck::Build build = readBuild();
        // The text that qPrintable gives lives until the end of this statement, long enough for
        // fputs. No problem list is passed, so files that could not be taken in are not told here.
        std::fputs(qPrintable(floorcheck::IncludeTable(
                       floorcheck::CountRecordIncludes(floorcheck::CompiledFiles(build, build.root, nullptr)))),
                   stdout);
        // Returns before the test object exists, so neither the copy of the tree nor a compiler
        // run is made for the table.
        return 0;
    }
    TestFloors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_floors.moc"
