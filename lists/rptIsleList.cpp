/*
 * Builds a report with the caption and title "DataReport1", an empty data set and a header band
 * holding a single label.
 */
#include "rptIsleList.h"

rptIsleList::rptIsleList(QObject* parent) : PantrovaReport(QStringLiteral("rptIsleList"), parent) {
    Caption = QStringLiteral("DataReport1");
    Title = QStringLiteral("DataReport1");
    ReleaseDataEnvironmentOnEnd();
    SetData(report::DataSet());
    ReportHeader.name = QStringLiteral("ReportHeader");
    ReportHeader.height = 24;
    ReportHeader.label(QStringLiteral("Label1"), QStringLiteral("Label1"), QRectF(0, 4, 120, 16));
}
