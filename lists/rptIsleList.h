#pragma once
// rptIsleList: an empty report with one label; nothing in the program opens it.
#include "reports/PantrovaReport.h"

class rptIsleList : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptIsleList(QObject* parent = nullptr);
};
