/*
 * Decides whether a bulk change may bypass the search index's triggers, by comparing the
 * definitions SQLite holds with the program's own schema text, and passes the trigger switch on to
 * the connection.
 */
#include "modSearchIndexUpkeep.h"

#include "platform/data/ado.h"
#include "platform/data/database.h"

namespace SearchIndexUpkeep {

bool OwnIndexOnly(ado::Connection& cn, const QString& trigger) {
    static const QString schema = Database::SchemaSql();
    for (const QString& name : {QStringLiteral("RecipieSearch"), QStringLiteral("RecipieSearchText"), trigger}) {
        // sqlite_master keeps a statement without its closing semicolon, so one is added here; a
        // definition that is merely the beginning of a schema statement then fails to match.
        const QString sql = cn.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {name}).toString();
        if (sql.isEmpty() || !schema.contains(sql + QLatin1Char(';'))) return false;
    }
    return !cn.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name COLLATE NOCASE IN "
                                     "('Recipie', 'CookBook') AND name NOT IN ('RecipieSearchInsert', "
                                     "'RecipieSearchDelete', 'RecipieSearchUpdate') LIMIT 1"))
                .isValid();
}

void EnableTriggers(ado::Connection& cn, bool on) { cn.EnableTriggers(on); }

}  // namespace SearchIndexUpkeep
