#pragma once
// The shopping lists as the handheld windows see them: the saved lists with their counts for
// the export dialog, the lists marked as sent to the handheld for the review dialog, and the
// mark itself.
#include <QList>
#include <QString>
#include <QStringList>

namespace modHandheldLists {

struct ExportList {
    QString name;
    int items = 0;
    qint64 pieces = 0;    // each row's quantity rounded (halves to even), 1 when it is no number
    qint64 cost = 0;      // the sum of the rows' costs, in 1/10,000
};
// One entry per saved list, in name order (names that differ only in letter case are one list).
QList<ExportList> ExportLists();
// "    3": a count as the export dialog shows it.
QString CountText(qint64 count);
// "$12.50": a list's cost as the export dialog shows it.
QString CostText(qint64 cost);

// Rows of a saved list; rows marked current.
int ListRowCount(const QString& listName);
int CurrentRowCount();

// Marks the lists just sent to the handheld (the named lists, and with currentRows the rows
// marked current) as synchronised, in one transaction.
void MarkSynchronised(const QStringList& listNames, bool currentRows);
// The names of the lists marked synchronised, each once, in name order.
QStringList SynchronisedListNames();

// Books the handheld's purchases and clears its list table once, then writes the rows of
// every named list (and, with currentRows, the rows marked current), as one change of the
// exchange database. False after a reported failure.
bool ExportToPalmDevice(const QStringList& listNames, bool clearAll, bool currentRows = false);
bool ExportToPalmDevice(const QString& listName, bool clearAll);

}  // namespace modHandheldLists
