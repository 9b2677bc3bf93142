#pragma once
// The shopping-list report: the current list grouped by item category.
//
// Seam: declared here so that the fax of the shopping list can call it; the shopping-list
// subsystem owns this report and fills in its layout and printing.
#include <QString>

class rptStandard {
public:
    // The one report object, as the windows use it.
    static rptStandard& Instance();

    // True skips the question "Add items from this Shopping List to Inventory?" and the
    // inventory step at the end of a print job.
    bool NoInventory = false;

    // Prints every page; showDialog asks for the printer first. printerName picks the printer
    // by its device name (empty: the application's printer).
    void PrintReport(bool showDialog, const QString& printerName = QString());
};
