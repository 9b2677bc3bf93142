#pragma once
// clsStore: the record class of table Store, the household's stores with their number of
// aisles and fax number. Shopping-list rows, coupons and aisle-map rows name a store by its
// text; a rename or removal carries the change into those three tables in one transaction
// (alternate product placements keep the old name).
//
// The class also writes and reads the store map file (modStoreMapFile.h): one store's aisle
// map, which travels between households and arrives with walking order 0.
#include "core/RecordClass.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class clsStore : public RecordClass {
public:
    clsStore();
    ~clsStore() override;

    // ---- properties (getter reads the current row, setter stages for WriteNew/UpdateStore)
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
    // Writes the staged aisle count and fax number into the one store of the staged name; a
    // value that was not staged keeps what the row holds.
    void UpdateStore();
    // isles of the first row of the open class recordset whose Name is exactly name; 0 when
    // none. Failures reach the caller.
    int FindCount(const QString& name);
    // Stores count as the aisle count of the store of exactly that name. Failures reach the caller.
    void UpdateCount(const QString& name, int count);
    // Some manufacturer's name contains the store's name (letter case ignored).
    bool IsPossibleManufacturer(const QString& name);
    // Renames the store on its Store row, shopping-list rows, coupons and aisle-map rows. A
    // missing store, or a new name another store already has, is refused with an "Exists" box;
    // a change of letter case alone is a rename of the same store. True when renamed.
    bool ChangeName(const QString& oldName, const QString& newName);
    // A store the window showed is still stored; else tells "Store Not Found" (another window
    // or program renamed or deleted it) and gives false.
    bool StillStored(const QString& name);
    // The checks ChangeName makes before it writes, with their messages: the old store exists
    // and no other store has the new name. A window asks them before its own question.
    bool RenameAllowed(const QString& oldName, const QString& newName);
    // Deletes the store and its aisle-map rows and clears it on shopping-list rows and coupons.
    bool DeleteStore(const QString& name);
    // Adds the stores, item categories and mappings (walking order 0) of a store map file; a
    // file that is no store map ("File Problem") changes nothing.
    void ImportStoreFile(const QString& path);
    // Writes the store's map into the export folder and offers to mail it.
    void ExportStoreFile(const QString& store);

    // ---- the store windows' reads (failures reach the caller)
    // Every store's name in the order the table gives them.
    static QStringList StoreNames();
    struct ListingRow {
        QString name;
        int isles = 0;
        int coupons = 0;  // coupon rows naming the store
    };
    // Every store in name order with its aisle count and coupon count.
    static QList<ListingRow> Listing();

    // Hands written files to the mail window; installed by the windows' floor. Without one the
    // mail question's Yes sends nothing.
    using MailFiles = std::function<void(const QStringList& files)>;
    static void SetMailHandler(MailFiles handler);

private:
    bool ValidateStoreFile(const QString& path);

    QString m_name;
    std::optional<QString> m_faxNumber;
    std::optional<int> m_isleCount;
};
