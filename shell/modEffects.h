#pragma once
// Small services shared by the windows of many subsystems: a fresh temporary file, the
// plausibility test of an e-mail address, the fax of the shopping list, the tidy-up of a typed
// telephone number, the banded background of list views and the common application-data folder.
// (The database compaction and backup of this module sit beside these.)
#include <QPixmap>
#include <QString>

class KeyedList;
class QWidget;

namespace modEffects {

// A new, empty file in the user's temporary folder, named "VBN" followed by a unique part;
// its full path, or "" when none could be made.
QString MakeTempFileName();

// True when the whole address matches "*@[A-Z,a-z,0-9]*.*": an "@" directly followed by a
// letter, digit or comma, and a "." somewhere after that.
bool IsValidEmail(const QString& address);

// Prints the shopping-list report on the fax printer with that device name, all pages, no
// dialog; noInventory skips the report's inventory question. The store and list names are not
// used. A failure shows the error report "FaxShoppingList".
void FaxShoppingList(const QString& faxPrinter, const QString& storeName, const QString& listName,
                     bool noInventory);

// A typed telephone or fax number laid out by its length once blanks around it are removed:
// 7 -> 555-1234, 10 -> (555) 555-1234, 11 -> (555) 555-1234 from 555555-1234,
// 12 -> (555) 555-1234 from 555-555-1234, 13 -> (555) 555-1234 from (555)555-1234; other lengths unchanged.
QString FormatPhoneNumber(const QString& number);

// With the setting LV_BANDS on, the list gets the banded background (the picture "LV_BCKGRND"
// tiled over the three-dimensional highlight colour); otherwise it keeps its own.
void SetListViewBands(KeyedList* listView);
// The "LV_BCKGRND" picture: two bands, each one row of the list high.
QPixmap BandsPicture(const KeyedList* listView);

// The common application-data folder (the handheld exchange keeps its databases under it);
// "" when there is none. The window only owns the question, as the old shell call wanted one.
QString GetCommonAppDataPath(const QWidget* owner = nullptr);

}  // namespace modEffects
