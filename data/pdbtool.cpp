// Plays the handheld on the desktop's .pdb files: creates empty ones (left alone when present),
// prints a list file, and marks an item purchased as the handheld would.
//   pantrova-pdb create PATH...
//   pantrova-pdb dump PATH
//   pantrova-pdb purchase PATH RECORD-ID COST [YYYY-MM-DD]
#include "platform/system/handheld.h"
#include "platform/system/toolargs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace Handheld;

namespace {

// Shared by usage() and the argument screening in main, so both print the same text.
const char kUsage[] =
    "usage: pantrova-pdb create PATH...\n"
    "       pantrova-pdb dump PATH\n"
    "       pantrova-pdb purchase PATH RECORD-ID COST [YYYY-MM-DD]\n";

// Returns the exit code for wrong arguments, which lets main write "return usage();".
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Stops at the first file that cannot be saved; those created before it remain, and a second run
// skips them. The database is named after the file without its last suffix: "lists/Home.v2.pdb"
// gives "Home.v2".
int create(const QStringList& paths) {
    for (const QString& path : paths) {
        if (QFileInfo::exists(path)) continue;
        QString error;
        if (!EmptyDatabase(QFileInfo(path).completeBaseName()).save(path, &error)) {
            std::fprintf(stderr, "pantrova-pdb: %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        std::printf("Created %s\n", qPrintable(path));
    }
    return 0;
}

// Prints one line per record with tabs between the values, starting with the unique ID that the
// purchase command expects.
int dump(const QString& path) {
    PdbFile file;
    QString error;
    if (!file.load(path, &error)) {
        std::fprintf(stderr, "pantrova-pdb: %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    std::printf("%s: %lld records\n", file.name.constData(), qlonglong(file.records.size()));
    for (const PdbRecord& r : file.records) {
        if (r.deleted()) {
            std::printf("%u\tdeleted\n", r.uniqueId);
            continue;
        }
        PalmListRecord item;
        // A record that cannot be decoded as a list item is shown by its size and the dump goes
        // on, so one odd record does not hide the rest.
        if (!DecodeListRecord(r.data, &item, &error)) {
            std::printf("%u\t%lld bytes\n", r.uniqueId, qlonglong(r.data.size()));
            continue;
        }
        // The cost is stored in ten-thousandths: 24900 prints as 2.4900.
        std::printf("%u\t%d\t%s\t%d\t%s\t%s\t%s\t%s\t%.4f\t%s\n", r.uniqueId, item.RecordID, qPrintable(item.ListName),
                    item.ListItemQuantity, qPrintable(item.ListItemManufacturer), qPrintable(item.ListItem),
                    qPrintable(item.ListItemCategory), item.ListItemPurchased ? "purchased" : "open",
                    double(item.ItemCost) / 10000.0, qPrintable(item.ItemPurchaseDate.toString(Qt::ISODate)));
    }
    return 0;
}

// Rewrites one record in memory and saves the whole file. Each failure after loading breaks out of
// the loop to the shared message at the end; when no live record has the ID, error is still empty
// and the message ends without a colon and reason.
int purchase(const QString& path, quint32 id, double cost, const QDate& date) {
    PdbFile file;
    QString error;
    if (!file.load(path, &error)) {
        std::fprintf(stderr, "pantrova-pdb: %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    for (PdbRecord& r : file.records) {
        // Deleted records are passed over even if their ID matches, so a purchase cannot be
        // written into one.
        if (r.uniqueId != id || r.deleted()) continue;
        PalmListRecord item;
        if (!DecodeListRecord(r.data, &item, &error)) break;
        item.ListItemPurchased = 1;
        // Rounded, not cut off: 2.49 has no exact binary form, and a product just below 24900
        // would otherwise lose a unit.
        item.ItemCost = qRound64(cost * 10000.0);
        // Noon UTC keeps the calendar day the same when the time is converted to a zone less than
        // twelve hours away; midnight would turn into the previous day west of Greenwich.
        item.ItemPurchaseDate = QDateTime(date, QTime(12, 0), Qt::UTC);
        r.data = EncodeListRecord(item);
        // Raised before the save, so that the new number is written together with the changed
        // record.
        ++file.modificationNumber;
        if (!file.save(path, &error)) break;
        return 0;
    }
    std::fprintf(stderr, "pantrova-pdb: record %u not marked%s%s\n", id, error.isEmpty() ? "" : ": ", qPrintable(error));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const ToolArgs::Screened screened = ToolArgs::Screen(argc, argv, kUsage, {}, true);
    if (screened.exitCode) return *screened.exitCode;
    QStringList args = screened.args;
    if (args.isEmpty()) return usage();
    // Taking the command off the list means the counts below cover its own arguments only:
    // purchase has 3, or 4 with a date.
    const QString command = args.takeFirst();
    if (command == QLatin1String("create") && !args.isEmpty()) return create(args);
    if (command == QLatin1String("dump") && args.size() == 1) return dump(args[0]);
    if (command == QLatin1String("purchase") && (args.size() == 3 || args.size() == 4)) {
        // Today stands in only for an omitted date; one that is given but cannot be read ends in
        // the usage text below.
        const QDate date = args.size() == 4 ? QDate::fromString(args[3], Qt::ISODate) : QDate::currentDate();
        bool okId = false, okCost = false;
        const quint32 id = args[1].toUInt(&okId);
        const double cost = args[2].toDouble(&okCost);
        if (!okId || !okCost || !date.isValid()) return usage();
        return purchase(args[0], id, cost, date);
    }
    return usage();
}
