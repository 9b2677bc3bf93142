#include "benchenv.h"

#include "core/modConnection.h"
#include "platform/ado.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include <QStringList>
#include <cstdio>

namespace benchenv {

bool OpenFreshDatabase(const QString& folder) {
    SetProgramFolderOverride(folder);
    SettingsStore::setTestFolder(folder);
    MessageBoxService::setResponder([](const MessageBoxRecord& box) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(box.text));
        return MessageBoxService::defaultAnswer(box.style);
    });
    const QString path = folder + QStringLiteral("/Pantrova.mdb");
    QString error;
    if (!Database::CreateFresh(path, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        return false;
    }
    modConnection::cnDatabase().Open(ado::JetConnectionString(path));
    return true;
}

QString QueryPlan(const QString& sql, const QVariantList& params) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, modConnection::cnDatabase(), ado::adOpenForwardOnly,
            ado::adLockReadOnly, -1, params);
    QStringList steps;
    for (; !rs.isEOF(); rs.MoveNext()) steps << rs.TextOrEmpty(QStringLiteral("detail"));
    return steps.join(QStringLiteral("; "));
}

void OffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool ReportMs(const char* what, double ms, double target, int width) {
    const bool ok = ms < target;
    std::printf("  %-*s %9.2f ms  (target < %.0f ms)  %s\n", width, what, ms, target, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace benchenv
