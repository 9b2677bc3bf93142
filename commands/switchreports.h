#pragma once
#include <QString>

// The report switches of larderly's command line.
enum class SwitchReport { None, ShoppingList, Coupons, Inventory };

// "/L", "/C" or "/I" exactly (case-sensitive, untrimmed); anything else starts normally.
SwitchReport SwitchReportFor(const QString& commandLine);
// Prints the report through the print dialog with all pages selected.
void PrintSwitchReport(SwitchReport report);
