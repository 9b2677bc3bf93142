#include "switchreports.h"

SwitchReport SwitchReportFor(const QString& commandLine) {
    if (commandLine == QLatin1String("/L")) return SwitchReport::ShoppingList;
    if (commandLine == QLatin1String("/C")) return SwitchReport::Coupons;
    if (commandLine == QLatin1String("/I")) return SwitchReport::Inventory;
    return SwitchReport::None;
}

void PrintSwitchReport(SwitchReport) {
    // Seam: the reports arrive with the report layer.
}
