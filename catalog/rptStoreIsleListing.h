#pragma once
// rptStoreIsleListing: the current shopping list of one store by the store's aisles, in
// walking order ("Store Isle Listings"). The caller runs the data source's
// cmStoreIsles_Grouping with the store's name before it shows the report.
#include "reports/PantrovaReport.h"

class rptStoreIsleListing : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptStoreIsleListing(QObject* parent = nullptr);
};
