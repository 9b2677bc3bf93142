/*
 * Maps a start switch to a SwitchReport value and that value to one printed report, so reading the
 * command line and printing stay separate steps.
 */
#include "switchreports.h"

#include "coupons/rptCoupons.h"
#include "lists/rptStandard.h"
#include "spending/rptInventory.h"

SwitchReport SwitchReportFor(const QString& commandLine) {
    if (commandLine == QLatin1String("/L")) return SwitchReport::ShoppingList;
    if (commandLine == QLatin1String("/C")) return SwitchReport::Coupons;
    if (commandLine == QLatin1String("/I")) return SwitchReport::Inventory;
    return SwitchReport::None;
}

void PrintSwitchReport(SwitchReport which) {
    // Each report reads its rows through its own data source and ends with the program.
    switch (which) {
    // Each case needs its own braces because it builds a report object: C++ does not let a switch
    // jump past an initialised local into a later case.
    case SwitchReport::ShoppingList: {
        rptStandard rpt;
        rpt.PrintReport(true, report::rptRangeAllPages);
        break;
    }
    case SwitchReport::Coupons: {
        rptCoupons rpt;
        rpt.PrintReport(true, report::rptRangeAllPages);
        break;
    }
    case SwitchReport::Inventory: {
        rptInventory rpt;
        rpt.PrintReport(true, report::rptRangeAllPages);
        break;
    }
    case SwitchReport::None: break;
    }
}
