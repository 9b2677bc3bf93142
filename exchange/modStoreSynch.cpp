#include "modStoreSynch.h"

#include "catalog/clsStore.h"
#include "modExchangeDatabase.h"
#include "platform/data/ado.h"
#include "platform/data/errorreport.h"
#include "platform/base/vberror.h"

#include <QStringList>

namespace modStoreSynch {

bool SynchStoreToPalm() {
    return ErrorReport::Run(QStringLiteral("StoreSynch.SynchStoreToPalm"), false, [&]() -> bool {
        ado::Connection cn;
        modExchangeDatabase::Open(cn, QStringLiteral("Costing.mdb"));
        // The first step that opens the exchange file checks it for the whole run, so a file
        // the conduit left without a table changes nothing anywhere.
        for (const QString& table : {QStringLiteral("Costing"), QStringLiteral("Store")}) {
            if (!modExchangeDatabase::HasTable(cn, table))
                throw VbError(3078, QStringLiteral("The Microsoft Jet database engine cannot find the input table or "
                                                   "query '") +
                                        table + QStringLiteral("'"));
        }
        QStringList names;
        {
            clsStore store;
            store.OpenDB(QStringLiteral("SELECT * FROM Store"), ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !store.dbEOF(); store.MoveNext()) names << store.Name();
            store.CloseDB();
        }
        ado::InTransaction(cn, [&] {
            // stores sent to the handheld
            cn.Execute(ado::Write::Exchange, QStringLiteral("DELETE FROM Store"));
            // stores sent to the handheld
            for (const QString& name : names) cn.Execute(ado::Write::Exchange, QStringLiteral("INSERT INTO Store ([Name]) VALUES (?)"), {name});
        });
        return true;
    });
}

}  // namespace modStoreSynch
