#include "modConnection.h"

#include "platform/programfolder.h"

namespace modConnection {

ado::Connection& cnDatabase() {
    static ado::Connection connection;
    return connection;
}

QString DatabaseFilePath() { return ProgramFolder() + QStringLiteral("/Pantrova.mdb"); }

QString DatabaseConnectionString() { return ado::JetConnectionString(DatabaseFilePath()); }

}  // namespace modConnection
