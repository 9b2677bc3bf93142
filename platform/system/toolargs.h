#pragma once
// The arguments of the suite's programs, screened before any work is done: "--help" (or "-h")
// prints the program's usage and ends it; an argument that is plainly an option the program does
// not know (it begins with "-") is refused with the usage, so that no option is ever taken for a
// file name. "--" ends the options: what follows is taken as it is. Header only, as some tools
// link nothing of the suite.
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace ToolArgs {

// What a program goes on with: its arguments without "--" (exitCode empty), or the exit code it
// ends with (0 after "--help", 2 after an unknown option; the usage then went to standard error).
struct Screened {
    QStringList args;
    std::optional<int> exitCode;
};

// args: the arguments after the program's name. options: those the program knows (they are kept
// in args); numbers: whether "-5" is a value rather than an option.
inline Screened Screen(const QStringList& args, const char* usage, const QStringList& options = {},
                       bool numbers = false) {
    Screened out;
    bool ended = false;
    for (const QString& arg : args) {
        if (ended || !arg.startsWith(QLatin1Char('-')) || arg.size() == 1 || options.contains(arg)) {
            out.args << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            ended = true;
            continue;
        }
        bool number = false;
        arg.toDouble(&number);
        if (numbers && number) {
            out.args << arg;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            std::fflush(stdout);
            out.exitCode = 0;
            return out;
        }
        std::fprintf(stderr, "unknown option: %s\n", arg.toLocal8Bit().constData());
        std::fputs(usage, stderr);
        out.exitCode = 2;
        return out;
    }
    return out;
}

// The same for a program's argv.
inline Screened Screen(int argc, char** argv, const char* usage, const QStringList& options = {},
                       bool numbers = false) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return Screen(args, usage, options, numbers);
}

}  // namespace ToolArgs
