#pragma once
// rptListByIsle: the current list of one store in its walking order, grouped by aisle and item
// category ("Shopping List by Isle"). Printing it records the shopping trip for that store's
// rows (after asking when INV_PROMPT is on) and keeps an HTML copy of the rows printed.
#include "reports/PantrovaReport.h"

class rptListByIsle : public PantrovaReport {
    Q_OBJECT
public:
    // Reads the store's current rows (dePantrova.cmShoplistByIsle_Grouping).
    explicit rptListByIsle(const QString& store, QObject* parent = nullptr);
    static constexpr const char* CopyFileName = "ShopListByIsle.htm";
    QString Store() const { return m_store; }
    // Without a printer each store's list is a file of its own, the same in every run:
    // "Shopping List by Isle - <store>.pdf"; a store name that has to be made safe or shortened
    // to be a file name gets a tag of its own store's before ".pdf" ("... - A_B [3f0c9a1e].pdf"),
    // so it never meets another store's name. A file the store already has there, its letters
    // cased otherwise, keeps its name.
    QString PdfFileName() const override;

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;

private:
    QString m_store;
};
