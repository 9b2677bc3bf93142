// Cost of the settings store's uncached reads and writes: every read opens the settings
// file again, so this shows what one read costs with a realistically full file.
#include "bench/support/benchenv.h"
#include "platform/data/programfolder.h"
#include "platform/data/settingsstore.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolderOverride(dir.path());
    SettingsStore::setTestFolder(dir.path());
    clsRegistry& registry = modGlobals::Registry();

    // A file as a long-used install has it: every option set and positions of 60 windows.
    registry.AllowExplode(true);
    registry.ExplodeRate(500);
    registry.StartupCookbook(QStringLiteral("General"));
    for (int i = 0; i < 60; ++i) {
        registry.FormSettingName(QStringLiteral("frmWindow%1").arg(i));
        registry.FormTop(i * 15);
        registry.FormLeft(i * 30);
        registry.FormWidth(6000);
        registry.FormHeight(4000);
    }
    for (int i = 0; i < 100; ++i)
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("OPTION_%1").arg(i), QStringLiteral("True"));

    const int rounds = benchenv::Size(2000, 200);
    QElapsedTimer clock;
    clock.start();
    int sum = 0;
    for (int i = 0; i < rounds; ++i) sum += registry.ExplodeRate();
    const double storedRead = double(clock.nsecsElapsed()) / rounds / 1000.0;

    clock.restart();
    for (int i = 0; i < rounds; ++i) sum += registry.CouponExpireDays();
    const double absentRead = double(clock.nsecsElapsed()) / rounds / 1000.0;

    clock.restart();
    for (int i = 0; i < rounds / 10; ++i) registry.ExplodeRate(400 + i % 100);
    const double write = double(clock.nsecsElapsed()) / (rounds / 10) / 1000.0;

    // Opening a window reads ALLOW_EXPLODE, EXPLODE_RATE and its four positions.
    clock.restart();
    for (int i = 0; i < rounds / 10; ++i) {
        sum += registry.AllowExplode() + registry.ExplodeRate();
        registry.FormSettingName(QStringLiteral("frmWindow%1").arg(i % 60));
        sum += registry.FormTop() + registry.FormLeft() + registry.FormWidth() + registry.FormHeight();
    }
    const double windowOpen = double(clock.nsecsElapsed()) / (rounds / 10) / 1000.0;

    std::printf("settings file with %d values\n", 3 + 60 * 4 + 100);
    std::printf("read of a stored value:   %8.1f us\n", storedRead);
    std::printf("read of an absent value:  %8.1f us\n", absentRead);
    std::printf("write:                    %8.1f us\n", write);
    std::printf("settings of one window opening (6 reads): %8.1f us\n", windowOpen);
    return benchenv::Exit(benchenv::Check(sum != 0, "the stored values read back"), true);
}
