// The options dialog and the day's events panel on large data: opening the options dialog and
// its Save with 1,000 addresses and 1,000 trivial items (each under 300 ms), and the day's
// events panel over 20,000 messages (under 200 ms). Windows are built offscreen; each figure is
// the best of three rounds. Prints the figures; exits with 1 when a target is missed.
#include "bench/support/benchenv.h"
#include "options/frmCalendarEvents.h"
#include "options/frmOptions.h"
#include "options/modOptions.h"
#include "platform/data/ado.h"
#include "platform/data/keyring.h"
#include "core/modConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
const int Addresses = benchenv::Size(1000, 50);
const int TrivialItems = benchenv::Size(1000, 50);
const int Messages = benchenv::Size(20000, 400);

bool report(const char* what, double ms, double target) {
    const bool ok = ms < target;
    std::printf("%-52s %8.1f ms  (target < %.0f ms)%s\n", what, ms, target, ok ? "" : "  MISSED");
    return ok;
}
double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }
}  // namespace

int main(int argc, char** argv) {
    benchenv::OffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!benchenv::OpenFreshDatabase(dir.path())) return 2;
    Keyring::UseMemoryKeyring(true);
    frmOptions::PrinterNames = [] { return QStringList{"Office FAX"}; };

    QList<modOptions::Address> book;
    QStringList items;
    for (int i = 0; i < Addresses; ++i)
        book.append({QStringLiteral("Person %1, Jr.").arg(i), QStringLiteral("person%1@example.org").arg(i)});
    for (int i = 0; i < TrivialItems; ++i) items << QStringLiteral("Trivial item %1").arg(i);
    modOptions::ReplaceFile(modOptions::AddressBookPath(), modOptions::WriteAddressBook(book));
    modOptions::ReplaceFile(modOptions::TrivialItemsPath(), modOptions::WriteTrivialItems(items));

    ado::Connection& cn = modConnection::cn();
    ado::InTransaction(cn, [&] {
        for (int i = 0; i < 200; ++i) cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Store (Name) VALUES (?)"), {QStringLiteral("Store %1").arg(i)});
        const QDate today = QDate::currentDate();
        for (int i = 0; i < Messages; ++i)
            cn.Execute(ado::Write::Import, QStringLiteral("INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES (?,?,?,?,4)"),
                       {QStringLiteral("Message %1").arg(i % 5000), QStringLiteral("Body of %1").arg(i),
                        i % 7 == 0 ? QStringLiteral("None") : today.addDays(i % 60 - 30).toString(Qt::ISODate), 1 + i % 2});
    });

    // Each figure is the best of a few rounds, each round on a window of its own.
    bool ok = true;
    double openMs = 1e18, saveMs = 1e18, eventsMs = 1e18;
    for (int round = 0; round < benchenv::Rounds; ++round) {
        QElapsedTimer t;
        t.start();
        auto* options = new frmOptions;
        openMs = std::min(openMs, msSince(t));
        t.restart();
        const bool saved = options->LoadSaveSettings(1);
        saveMs = std::min(saveMs, msSince(t));
        delete options;
        if (!saved || QFile(modOptions::AddressBookPath()).size() == 0) {
            std::fprintf(stderr, "Save did not write the address book\n");
            return 2;
        }
        t.restart();
        auto* events = new frmCalendarEvents;
        eventsMs = std::min(eventsMs, msSince(t));
        delete events;
    }
    ok &= report("options dialog opening (1,000 addresses and items)", openMs, 300);
    ok &= report("options dialog Save (1,000 addresses and items)", saveMs, 300);
    ok &= report("day's events panel (20,000 messages)", eventsMs, 200);
    return benchenv::Exit(true, ok);
}
