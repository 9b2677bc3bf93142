#pragma once
// clsStore: the record class of table Store, the household's stores with their number of
// aisles and fax number. Other tables name a store by its text.
//
// Built so far: the walk over the class recordset, the staged name, aisle count and fax number,
// Exists and WriteNew. The renames, removals, counts and store map files follow (the seam
// define below marks the class as incomplete).
#include "core/RecordClass.h"

#include <QString>

class clsStore : public RecordClass {
public:
    clsStore();
    ~clsStore() override;

    // ---- properties (getter reads the current row, setter stages for WriteNew)
    QString Name() const;
    void setName(const QString& value) { m_name = value; }
    int IsleCount() const;  // column isles
    void setIsleCount(int value) { m_isleCount = value; }
    QString StoreFaxNumber() const;  // column FaxNumber
    void setStoreFaxNumber(const QString& value) { m_faxNumber = value; }

    // Opens the class recordset on every store in name order, for reading.
    void OpenAll();
    // A store of that name exists (letter case ignored).
    bool Exists(const QString& name);
    // Appends a store from the staged values (unstaged: "" and 0); callers ask Exists first.
    void WriteNew();

private:
    QString m_name, m_faxNumber;
    int m_isleCount = 0;
};
#define PANTROVA_SEAM_CLSSTORE_REST 1
