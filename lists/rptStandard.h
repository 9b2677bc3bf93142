#pragma once
// rptStandard: the printed shopping list, the current list's rows under their item categories
// ("Pantrova Standard Shopping List"). Printing it records the shopping trip (the current
// rows become purchases and inventory) unless NoInventory is set, and keeps an HTML copy.
#include "exchange/PantrovaReport.h"

class rptStandard : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptStandard(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "ShopListByCategory.htm";

    // Set to print without recording the shopping trip (the fax uses it).
    void NoInventory(bool value) { m_noInventory = value; }
    bool NoInventory() const { return m_noInventory; }

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;

private:
    bool m_noInventory = false;
};
