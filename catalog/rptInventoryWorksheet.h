#pragma once
// rptInventoryWorksheet: the household inventory as a worksheet to count the pantry with
// ("Current Inventory Worksheet"): item, manufacturer, quantity and size by item category,
// each row ruled for writing on.
#include "reports/PantrovaReport.h"

class rptInventoryWorksheet : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptInventoryWorksheet(QObject* parent = nullptr);
};
