#pragma once
// dePantrova: the data source of the printed reports. One shared instance with its own
// connection cnLarderly on the database named by the DB_PATH setting, and a fixed set of
// named commands. A command's run keeps its rows under the command's name, so a caller can run
// a command that takes a parameter and then show the report that reads it. Unload() drops
// the instance (closing its connection and its results); the next use creates it afresh and
// reads DB_PATH again.
//
// Failures (a database that cannot be opened, a query that fails) are thrown to the caller,
// the report engine, which reports them.
#include "platform/data/ado.h"
#include "platform/reports/report.h"

#include <QHash>
#include <QString>
#include <QStringList>

class dePantrova {
public:
    // A command as the reports bind to it: its rows, and the grouping of its child set.
    struct CommandInfo {
        QString name;
        QString sql;
        QString childName;            // the child set of a grouped command; empty when not grouped
        QList<QStringList> groupBy;   // one list of fields per grouping level
        QStringList parameters;       // names of the values the caller supplies
        QVariantList fixedValues;     // values the command itself binds (dates kept as ISO text)
    };

    // The shared instance, created (and initialised) on first use.
    static dePantrova& Instance();
    static bool IsLoaded();
    // Ends the shared instance; the next Instance() creates a new one.
    static void Unload();

    ado::Connection& cnLarderly() { return m_cn; }
    QString ConnectionString() const { return m_cn.ConnectionString; }

    // ---- commands: each runs its query and keeps the rows as its result
    report::DataSet cmProducts_Grouping();
    report::DataSet cmShoppingList_Grouping();
    report::DataSet cmCoupons_Grouping();
    report::DataSet cmMeals();
    report::DataSet cmStoreIsles_Grouping(const QString& storeName);
    report::DataSet cmRecipe();
    report::DataSet cmExpiredCoupons_Grouping();
    report::DataSet cmShoplistByIsle_Grouping(const QString& StoreName);
    report::DataSet cmInventory_Grouping();
    report::DataSet cmShoplistGeneric_Grouping(const QString& ListName);
    report::DataSet cmMessages(const QString& MessageTitle);

    // Runs a command by name with its parameter values.
    report::DataSet Run(const QString& command, const QVariantList& params = {});
    // The rows of the command's last run; false when it has not run since the instance was made.
    bool HasResult(const QString& command) const;
    report::DataSet Result(const QString& command) const;

    static const CommandInfo& Command(const QString& name);
    static QStringList CommandNames();

private:
    dePantrova();
    void DataEnvironment_Initialize();

    ado::Connection m_cn;
    QHash<QString, report::DataSet> m_results;
};
