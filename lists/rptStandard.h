#pragma once
// rptStandard: the printed shopping list, the current list's rows under their item categories
// ("Pantrova Standard Shopping List"). Printing it records the shopping trip (the current
// rows become purchases and inventory) unless NoInventory is set, and keeps an HTML copy.
//
// SetListName shows one saved list instead (its rows by name, dePantrova's
// cmShoplistGeneric_Grouping). Its print records the trip only when that list is exactly the
// current list (every current row is of that list and every row of it is current): the trip
// turns the current rows into purchases, so another list's print must not.
#include "reports/PantrovaReport.h"

class rptStandard : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptStandard(QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "ShopListByCategory.htm";

    // Set to print without recording the shopping trip (the fax uses it).
    void NoInventory(bool value) { m_noInventory = value; }
    bool NoInventory() const { return m_noInventory; }

    // The saved list to show; "" (the start) shows the current list.
    void SetListName(const QString& listName);
    QString ListName() const { return m_listName; }

protected:
    void LoadData() override;
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;

private:
    bool m_noInventory = false;
    QString m_listName;
};
