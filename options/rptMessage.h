#pragma once
// rptMessage: one message of the message centre ("Pantrova Message"). The caller runs the
// data source's cmMessages with the message's title before it shows the report.
#include "reports/PantrovaReport.h"

class rptMessage : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptMessage(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "Message.htm";

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
