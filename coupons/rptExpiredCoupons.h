#pragma once
// rptExpiredCoupons: the coupons marked for the purge, grouped by manufacturer ("Expired
// Coupons"). A print job with REPORT_BACKUP on also writes ExpiredCoupons.htm into the report
// folder and makes it the last report copy; a preview writes nothing.
#include "reports/PantrovaReport.h"

class QWidget;

class rptExpiredCoupons : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptExpiredCoupons(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "ExpiredCoupons.htm";

    // Reads the marked coupons now and shows them in a modeless preview owned by owner (the
    // rows stay as read, whatever happens to the table afterwards). Null when it failed (the
    // failure is reported).
    static QWidget* ShowMarked(QWidget* owner);

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
