#pragma once
// rptProducts: the product catalogue grouped by manufacturer ("Product Listing").
#include "reports/PantrovaReport.h"

class rptProducts : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptProducts(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "ProductList.htm";

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
