#pragma once
// clsCookBook: the record class of table CookBook. Every recipe names its one cookbook in
// Recipie.CookbookName. "General" takes in the recipes of a removed cookbook and cannot be
// renamed; "None" is the specialty of an ordinary cookbook.
//
// The class recordset is opened with the object on "SELECT * FROM CookBook" and is public
// (ClassRecordset): the cookbook browser walks it, the cookbook editor adds rows through it.
#include "core/RecordClass.h"

class clsCookBook : public RecordClass {
public:
    clsCookBook();

    inline static const QString General = QStringLiteral("General");
    inline static const QString NoSpecialty = QStringLiteral("None");
    // The longest name a window makes or renames a cookbook to. A file written before the
    // limit may hold a longer one, which keeps it.
    static constexpr int MaxNameLength = 30;

    ado::Recordset& ClassRecordset() { return recordset(); }

    QString Name() const;
    QVariant Specialty() const;  // as stored

    // Whether a row of that name (compared exactly) has a specialty other than "None".
    bool IsSpecialty(const QString& name);
    // Whether a row has that name (compared exactly).
    bool IsCookBook(const QString& name);
    // Adds a cookbook, both texts as given; the class recordset is left closed.
    void WriteNew(const QString& cookbookName, const QString& specialty);
    // Deletes the first row read by this object whose trimmed name is the name, where it still
    // holds the name read, and moves the recipes of that name (stored or given, letter case
    // ignored) to "General", in one transaction; recipes naming a cookbook still stored stay.
    // Renamed or deleted elsewhere since it was read: "Cookbook Not Found", nothing changed, and
    // false. The main window is not touched.
    bool RemoveCookbook(const QString& name);
    // Whether the database holds a cookbook of that name (letter case ignored).
    bool Exists(const QString& name);
    // The name as stored of the cookbook that Exists finds (letter case ignored); "" when none.
    QString StoredName(const QString& name);
    // Renames a cookbook and its recipes (a change of letter case alone too); refuses "General".
    // The open and the start-up cookbook follow. True when it was renamed.
    bool Rename(const QString& newCookbookName, const QString& oldCookbookName);
    // The export request of the recipe export dialog: for HTML (4) asks which format to use.
    void ExportCookBook(const QString& cookbookName, int exportAs, const QString& destinationFile,
                        bool useRecipeName);

    // Every specialty of the table, each once whatever its letter case (the first spelling
    // met), in table order; an empty one is left out. Added to out as read, so a failure (thrown) leaves the rows read.
    static void ReadSpecialties(QStringList& out);

private:
    bool isEmptyTable() const;
};
