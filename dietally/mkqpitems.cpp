// Lays down an empty QPItems.mdb, as an installer would; an existing file is left alone.
#include "platform/data/database.h"
#include "platform/system/toolargs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

// Creates the database at the single path given and tells the outcome by exit code: 0 when it was
// created or something already exists there, 1 when creation failed, 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* usage = "usage: dietally-mkdb PATH\n";
    const ToolArgs::Screened screened = ToolArgs::Screen(argc, argv, usage);
    if (screened.exitCode) return *screened.exitCode;
    if (screened.args.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString path = screened.args.first();
    if (QFileInfo::exists(path)) return 0;
    QString error;
    // The reason for a failure comes back in error and goes to stderr.
    if (!Database::CreateFromSql(path, Database::QpItemsSql(), &error)) {
        std::fprintf(stderr, "dietally-mkdb: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Created %s\n", qPrintable(path));
    return 0;
}
