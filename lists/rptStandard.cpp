#include "rptStandard.h"

rptStandard& rptStandard::Instance() {
    static rptStandard report;
    return report;
}

void rptStandard::PrintReport(bool, const QString&) {
    // Waiting for its owner: the shopping-list subsystem builds and prints the report.
}
