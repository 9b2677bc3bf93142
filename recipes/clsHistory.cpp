/*
 * Keeps a use count for each recipe category and weighs a text against those counts. AddItems and
 * ClearUses run their statements directly on the shared database connection, while CanRecommend
 * opens the class recordset, walks it to the end and closes it. Category and TimesUsed read that
 * same recordset, so a caller walking its rows has to open it again after CanRecommend.
 */
#include "clsHistory.h"

#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "core/modConnection.h"
#include "recipes/modStyle.h"

clsHistory::clsHistory() : RecordClass(QStringLiteral("History")) {}

QString clsHistory::Category() const { return FieldText(QStringLiteral("Category")); }

int clsHistory::TimesUsed() const { return int(FieldLong(QStringLiteral("TimesUsed"))); }

void clsHistory::AddItems(const QVariant& categories) {
    ErrorReport::Run(QStringLiteral("History.AddItems"), [&] {
        // Tested before toString, which turns a Null into an empty text that the next test would
        // let pass silently.
        if (categories.isNull()) throw VbError::invalidUseOfNull();
        const QString text = categories.toString();
        if (text.isEmpty()) return;
        ado::Connection& cn = modConnection::cnDatabase();
        // One transaction: a category another program counts at the same moment gets one row.
        ado::InTransaction(cn, [&] {
            // Each name on its own: a category named twice is counted twice.
            for (const QString& name : modStyle::Names(text)) {
                // category use counts
                const long long changed = cn.Execute(ado::Write::Computed,
                    QStringLiteral("UPDATE History SET [TimesUsed] = COALESCE([TimesUsed], 0) + 1 WHERE _rowid_ = "
                                   "(SELECT _rowid_ FROM History WHERE [Category] = ? ORDER BY _rowid_ LIMIT 1)"),
                    {name});
                // No row was updated, so the category has none yet and starts at 1. A second
                // mention in the same text then finds this new row and raises it to 2.
                if (changed == 0)
                    // category use counts, under the category's own spelling
                    cn.Execute(ado::Write::Computed, QStringLiteral("INSERT INTO History ([Category], [TimesUsed]) VALUES (?, 1)"),
                               {ado::StoredSpelling(cn, QStringLiteral("RecipieCategory"), QStringLiteral("Name"), name)});
            }
        });
    });
}

bool clsHistory::CanRecommend(const QString& text) {
    try {
        OpenDB(QStringLiteral("SELECT * FROM History"), ado::adOpenKeyset, ado::adLockReadOnly);
        qint64 sum = 0;
        while (!dbEOF()) {
            // The stored category is sought inside the text, so "Pie" also counts for "Pot Pie". A
            // row with a Null count adds nothing.
            if (vb::FoldAscii(text).contains(vb::FoldAscii(FieldTextOrEmpty(QStringLiteral("Category")))) &&
                !FieldIsNull(QStringLiteral("TimesUsed")))
                sum += FieldLong(QStringLiteral("TimesUsed"));
            MoveNext();
        }
        CloseDB();
        // Counts of 2 and 1 add up to 3 and pass; a single count of 2 does not.
        return sum > 2;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

// Resets every row of the name, whereas AddItems raises only the first one.
void clsHistory::ClearUses(const QString& category) {
    ErrorReport::Run(QStringLiteral("History.ClearUses"), [&] {
        // Clear Use Count: the category's count back to 0
        modConnection::cnDatabase().Execute(ado::Write::Command, QStringLiteral("UPDATE History SET [TimesUsed] = 0 WHERE [Category] = ?"),
                                            {vb::Trim(category)});
    });
}
