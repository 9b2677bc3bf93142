#pragma once
// rptCoupons: the coupons grouped by manufacturer ("Coupon List").
#include "reports/PantrovaReport.h"

class rptCoupons : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptCoupons(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "CouponList.htm";

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
