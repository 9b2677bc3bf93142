#pragma once
// rptInventory: the products in the household inventory by item category ("Inventory").
#include "reports/PantrovaReport.h"

class rptInventory : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptInventory(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "Inventory.htm";

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
