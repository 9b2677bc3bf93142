#pragma once
// clsItemCategory: the record class of table ItemCategory, the shopping categories that
// products, list rows, coupons and the aisle maps name by text. Renames and removals reach the
// products only: aisle maps, list rows and coupons keep the old name. Each runs as one
// transaction.
#include "core/RecordClass.h"

#include <QString>
#include <QStringList>
#include <functional>

class clsItemCategory : public RecordClass {
public:
    clsItemCategory();
    ~clsItemCategory() override;

    QString Name() const;
    void setName(const QString& value) { m_name = value; }  // staged; nothing reads it
    qint64 ItemID() const;

    // Opens the class recordset on every category in name order, for reading.
    void OpenAll();
    bool Exists(const QString& name);
    // Adds a category row (callers ask Exists first); its new ID. A failure reaches the caller.
    qint64 WriteNew(const QString& name);
    // The category of the one product of exactly that name, else of the one product whose name
    // contains it; "" when there are none or several (several may show the category picker).
    QString SuggestItemCategory(const QString& itemName);
    // Deletes the category where it still has that name, and moves its products to "None";
    // false (nothing written) when no category has that name any more.
    bool RemoveCategory(const QString& name);
    // Renames the category where it still has the old name, and its products with it; false
    // (nothing written) when no category has that name any more.
    bool RenameCategory(const QString& oldName, const QString& newName);
    // Products in the category; an empty name counts those of the current row's category.
    int ItemCount(const QString& name);

    // The window that shows the categories of the products an item name matched, modal; the
    // windows' floor installs it. Without one nothing is shown.
    using MultiCategoryPrompt = std::function<void(const QString& itemName, const QStringList& categories)>;
    static void SetMultiCategoryPrompt(MultiCategoryPrompt prompt);

private:
    QString m_name;
};

// clsSize: the sizes and units of table ItemSize, each with an abbreviation no other size
// shares.
class clsSize {
public:
    bool Exists(const QString& name);
    // Adds the size (callers ask Exists first). A used abbreviation asks for another once; what
    // the user typed comes back in abbreviation, and the size is written without one unless
    // that is free.
    void WriteNew(const QString& name, QString& abbreviation);
    // The abbreviation is not empty and a size has it.
    bool AbbreviationExists(const QString& abbreviation);
};
