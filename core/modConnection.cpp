#include "modConnection.h"

#include "platform/data/databaseproblem.h"
#include "platform/data/programfolder.h"

namespace modConnection {

namespace {
// A few tables every Pantrova database has, looked for at open: cheaper than reading the whole
// schema, and enough to tell the suite's database from another SQLite file.
const QStringList& coreTables() {
    static const QStringList tables{QStringLiteral("Recipie"), QStringLiteral("RecipieCategory"),
                                    QStringLiteral("ShopList"), QStringLiteral("Meal"),
                                    QStringLiteral("Coupons"),  QStringLiteral("Messages")};
    return tables;
}
}  // namespace

ado::Connection& cnDatabase() {
    static ado::Connection connection;
    return connection;
}

QString DatabaseFilePath() { return ProgramFolder() + QStringLiteral("/Pantrova.mdb"); }

QString DatabaseConnectionString() { return ado::JetConnectionString(DatabaseFilePath()); }

Database::FileProblem OpenDatabase() {
    const QString file = DatabaseFilePath();
    ado::Connection& cn = cnDatabase();
    cn.ConnectionString = ado::JetConnectionString(file);
    if (cn.isOpen()) return Database::FileProblem::None;
    Database::FileProblem problem = Database::Check(file, coreTables());
    if (problem != Database::FileProblem::None) return problem;
    try {
        cn.Open();
    } catch (const std::exception&) {
        // Something changed since the check (another program took a lock, say): ask again.
        problem = Database::Check(file, coreTables());
        return problem == Database::FileProblem::None ? Database::FileProblem::Damaged : problem;
    }
    return Database::FileProblem::None;
}

QString ProblemText(Database::FileProblem problem) { return Database::ProblemText(problem); }

}  // namespace modConnection
