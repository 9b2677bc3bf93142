#pragma once
// What the options dialog keeps outside its window: the address book and trivial-items files,
// the daily-value presets, the number rules of its boxes, the stored days of backup and
// compaction, and the lists it offers (stores for faxing, recipe categories).
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace modOptions {

// ---- Address.adr: one record a line, "name,address". The first comma outside quotes splits
// the two; a line without one is an address alone. A field holding a comma or a double
// quote is written in double quotes with its quotes doubled. UTF-8 (or Windows-1252 from an
// older install), CR LF written, any line end read; blank lines are skipped.
struct Address {
    QString name;
    QString address;
    bool operator==(const Address& o) const { return name == o.name && address == o.address; }
};
QString AddressBookPath();  // program folder + "/Address.adr"
QList<Address> ReadAddressBook(const QByteArray& bytes);
QByteArray WriteAddressBook(const QList<Address>& addresses);

// ---- TrivialItem.lis: one item a line; blank lines are skipped on reading and never written.
QString TrivialItemsPath();  // program folder + "/TrivialItem.lis"
QStringList ReadTrivialItems(const QByteArray& bytes);
QByteArray WriteTrivialItems(const QStringList& items);

// ---- saving a list the user edited in a window: the items added to it and removed from it
// since the window was filled (loaded: as filled, shown: as now) are applied to the file as it
// is now, under the file's lock: what another window or program added or removed meanwhile
// stays, and an item added in both places is held once. Where the file is as the window was
// filled from, it takes the window's list in the window's order. Why the file could not be read
// or written ("" when it was; it is then as it was).
QString SaveAddressBookChanges(const QList<Address>& loaded, const QList<Address>& shown);
QString SaveTrivialItemChanges(const QStringList& loaded, const QStringList& shown);
// Adds one trivial item (none where the file holds it already), as a save of one addition does.
QString AddTrivialItem(const QString& item);

// Reads a whole file (empty when missing); false when it exists but cannot be read.
bool ReadFile(const QString& path, QByteArray& bytes);
// Replaces a file whole (written beside it, then renamed); false when that failed.
bool ReplaceFile(const QString& path, const QByteArray& bytes);

// ---- days the dialog shows and stores (LAST_BACKUP, DB_LASTCOMPACT): stored ISO yyyy-MM-dd.
QString StoredDay(const QDate& day);
// A stored day as the labels show it: "dddd, mmm d yyyy", or "Never" for anything unreadable.
QString ShownDay(const QString& stored);
// The label back to its stored form; "Never" (or anything unreadable) gives "".
QString StoredDayOfShown(const QString& shown);
QString LongDate(const QDate& day);  // Monday, Sep 15 2003

// ---- numbers typed into the boxes
// A number in the user's locale: digits with an optional sign, group and decimal separators,
// an exponent, a currency sign and blanks around. An empty text is not a number.
bool IsLocaleNumber(const QString& text);
// The value of such a text (0 when it is none).
double LocaleNumber(const QString& text);
// The whole number a box holds, rounded half to even, when it lies within [low, high].
bool WholeNumberIn(const QString& text, int low, int high, int& value);

// ---- daily values: the 18 boxes in page order (Sodium ... Magnesium), their captions, the
// bases and the presets.
QStringList RdaCaptions();
QStringList RdaBases();
// The boxes after "Load Defaults" for a basis: its column, or every box emptied but
// Magnesium for any other text; current holds the 18 texts before.
QStringList RdaPreset(const QString& basis, const QStringList& current);

// ---- lists of the database
// Store names in name order, one of each regardless of letter case (a missing name as "").
QStringList FaxStoreNames();
// Recipe category names in name order, one of each regardless of letter case.
QStringList RecipeCategoryNames();
// Whether the printers include a fax printer: a name holding "FAX" in any letter case.
bool HasFaxPrinter(const QStringList& printerNames);
// The first day of cost history kept: today less the months.
QDate CostHistoryCutoff(const QDate& today, int months);

}  // namespace modOptions
