#include "modOptions.h"

#include "platform/data/ado.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/base/vb.h"
#include "platform/files/wholefile.h"
#include "core/modConnection.h"
#include "core/modVerify.h"
#include "platform/data/namecolumns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <array>

namespace modOptions {

namespace {

QStringList lines(const QByteArray& bytes) {
    QString text = TextFile::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

// One field from position i: quoted (to its closing quote, "" for a quote) or up to the next
// comma. i ends on the comma after the field, or past the end.
QString readField(const QString& line, qsizetype& i) {
    QString field;
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        ++i;
        while (i < line.size()) {
            const QChar c = line.at(i++);
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i < line.size() && line.at(i) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                break;
            }
        }
        // Anything between the closing quote and the comma belongs to the field.
        while (i < line.size() && line.at(i) != QLatin1Char(',')) field += line.at(i++);
        return field;
    }
    while (i < line.size() && line.at(i) != QLatin1Char(',')) field += line.at(i++);
    return field;
}

QString quoted(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))) return field;
    QString out = field;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Line breaks inside a value would split its record.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString AddressBookPath() { return QDir(ProgramFolder()).filePath(QStringLiteral("Address.adr")); }
QString TrivialItemsPath() { return QDir(ProgramFolder()).filePath(QStringLiteral("TrivialItem.lis")); }

QList<Address> ReadAddressBook(const QByteArray& bytes) {
    QList<Address> book;
    for (const QString& line : lines(bytes)) {
        if (line.trimmed().isEmpty()) continue;
        qsizetype i = 0;
        const QString first = readField(line, i);
        if (i >= line.size()) {
            book.append({QString(), first});  // an address alone
            continue;
        }
        ++i;  // the comma
        // The address is the rest of the line: one more field when quoted, else the text as it stands.
        QString address;
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            address = readField(line, i);
            if (i < line.size()) address += line.mid(i);
        } else {
            address = line.mid(i);
        }
        book.append({modVerify::TypedName(first), address});
    }
    return book;
}

QByteArray WriteAddressBook(const QList<Address>& addresses) {
    QByteArray out;
    for (const Address& a : addresses) {
        // A name as it is stored everywhere: blanks at its ends are no part of it.
        const QString name = modVerify::TypedName(oneLine(a.name)), address = oneLine(a.address);
        if (name.isEmpty() && address.trimmed().isEmpty()) continue;
        out += (quoted(name) + QLatin1Char(',') + quoted(address)).toUtf8() + "\r\n";
    }
    return out;
}

QStringList ReadTrivialItems(const QByteArray& bytes) {
    QStringList items;
    for (const QString& line : lines(bytes))
        if (const QString item = modVerify::TypedName(line); !item.isEmpty()) items.append(item);
    return items;
}

QByteArray WriteTrivialItems(const QStringList& items) {
    QByteArray out;
    for (const QString& item : items) {
        // An item is a name: stored without the blanks at its ends, blanks alone never.
        const QString line = modVerify::TypedName(oneLine(item));
        if (!line.isEmpty()) out += line.toUtf8() + "\r\n";
    }
    return out;
}

namespace {
// The window's additions and removals, applied to the list as the file holds it now. Where no
// one changed the file since the window was filled, that is the window's list as it stands (in
// its order: a sort there is kept). Otherwise each item keeps the count the file gives it, moved
// by the window's change: an item removed there goes once for each removal; one added there is
// added as often, but an item added elsewhere too is not held twice.
template <class Item>
QString saveListChanges(const QString& path, const QList<Item>& loaded, const QList<Item>& shown,
                        QList<Item> (*read)(const QByteArray&), QByteArray (*write)(const QList<Item>&)) {
    // A missing file is made, empty where the window holds nothing, as a save always made it.
    if (shown == loaded && QFileInfo::exists(path)) return QString();
    return WholeFile::Rewrite(path, [&](const QByteArray& present) -> std::optional<QByteArray> {
        QList<Item> items = read(present);
        if (items == loaded) {
            if (shown == loaded && QFileInfo::exists(path)) return std::nullopt;
            return write(shown);
        }
        QList<Item> seen;
        bool changed = false;
        for (const Item& item : loaded + shown) {
            if (seen.contains(item)) continue;
            seen << item;
            const qsizetype inFile = items.count(item), inWindow = shown.count(item);
            const qsizetype change = inWindow - loaded.count(item);
            qsizetype wanted = inFile;
            if (change > 0) wanted = qMax(inFile, qMin(inWindow, inFile + change));
            if (change < 0) wanted = qMax(qsizetype(0), inFile + change);
            for (qsizetype n = inFile; n < wanted; ++n) items << item;
            for (qsizetype n = inFile; n > wanted; --n) items.removeOne(item);
            changed = changed || wanted != inFile;
        }
        if (!changed) return std::nullopt;
        return write(items);
    });
}
}  // namespace

QString SaveAddressBookChanges(const QList<Address>& loaded, const QList<Address>& shown) {
    return saveListChanges(AddressBookPath(), loaded, shown, &ReadAddressBook, &WriteAddressBook);
}

QString SaveTrivialItemChanges(const QStringList& loaded, const QStringList& shown) {
    // The items as the file holds them, so "Other " is the item "Other" and blanks are none.
    const auto asStored = [](const QStringList& items) { return ReadTrivialItems(WriteTrivialItems(items)); };
    return saveListChanges<QString>(TrivialItemsPath(), asStored(loaded), asStored(shown), &ReadTrivialItems,
                                    &WriteTrivialItems);
}

QString AddTrivialItem(const QString& item) { return SaveTrivialItemChanges({}, {item}); }

bool ReadFile(const QString& path, QByteArray& bytes) { return WholeFile::Read(path, bytes).isEmpty(); }

bool ReplaceFile(const QString& path, const QByteArray& bytes) { return WholeFile::Write(path, bytes).isEmpty(); }

QString LongDate(const QDate& day) { return QLocale::c().toString(day, QStringLiteral("dddd, MMM d yyyy")); }

QString StoredDay(const QDate& day) { return vb::IsoDate(day); }

QString ShownDay(const QString& stored) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString text = stored.trimmed();
    // The ISO form, or the short date an older backup command stored ("mm/dd/yy").
    const QDate day = iso.match(text).hasMatch() || text.contains(QLatin1Char('/')) ? vb::ParseDate(text) : QDate();
    return day.isValid() ? LongDate(day) : QStringLiteral("Never");
}

QString StoredDayOfShown(const QString& shown) {
    const QDate day = QLocale::c().toDate(shown, QStringLiteral("dddd, MMM d yyyy"));
    return day.isValid() ? StoredDay(day) : QString();
}

bool IsLocaleNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QLocale locale;
    const QString currency = locale.currencySymbol();
    for (const QString& sign : {currency, QStringLiteral("$")})
        if (!sign.isEmpty()) t.remove(sign);
    t = t.trimmed();
    const QString group = locale.groupSeparator(), decimal = locale.decimalPoint();
    // Group separators only between digits.
    if (!group.isEmpty()) {
        const QRegularExpression grouped(QStringLiteral("(?<=[0-9])") + QRegularExpression::escape(group) +
                                         QStringLiteral("(?=[0-9])"));
        t.remove(grouped);
    }
    if (decimal != QLatin1String(".")) t.replace(decimal, QStringLiteral("."));
    return vb::IsNumeric(t);
}

double LocaleNumber(const QString& text) {
    if (!IsLocaleNumber(text)) return 0;
    QString t = text.trimmed();
    const QLocale locale;
    for (const QString& sign : {locale.currencySymbol(), QStringLiteral("$")})
        if (!sign.isEmpty()) t.remove(sign);
    if (!locale.groupSeparator().isEmpty()) t.remove(locale.groupSeparator());
    if (locale.decimalPoint() != QLatin1String(".")) t.replace(locale.decimalPoint(), QStringLiteral("."));
    return vb::CDbl(t.trimmed());
}

bool WholeNumberIn(const QString& text, int low, int high, int& value) {
    if (!IsLocaleNumber(text)) return false;
    const double rounded = vb::RoundHalfEven(LocaleNumber(text));
    if (rounded < low || rounded > high) return false;
    value = int(rounded);
    return true;
}

namespace {
struct RdaRow {
    const char* caption;
    std::array<const char*, 3> preset;  // nullptr: emptied; "=": kept
};
const std::array<RdaRow, 18>& rdaRows() {
    static const std::array<RdaRow, 18> rows{{
        {"Sodium:", {"500", "500", "160"}},
        {"Protein:", {nullptr, nullptr, nullptr}},
        {"Vitamin A:", {"1000", "800", "200"}},
        {"Vitamin E:", {"10", "8", "4"}},
        {"Vitamin B6:", {"1.3", "1.3", "0.3"}},
        {"Vitamin B12:", {"2.4", "2.4", "0.5"}},
        {"Vitamin C:", {"60", "60", "35"}},
        {"Calcium:", {"1000", "1000", "270"}},
        {"Iron:", {"10", "15", "10"}},
        {"Potassium:", {"2000", "2000", "600"}},
        {"Zinc:", {"15", "12", "5"}},
        {"Copper:", {"2", "2", "0.6"}},
        {"Manganese:", {"3", "3", "0.4"}},
        {"Thiamin:", {"1.2", "1.1", "0.3"}},
        {"Riboflavin:", {"1.3", "1.3", "0.4"}},
        {"Niacin:", {"16", "14", "4"}},
        {"Cholesterol:", {nullptr, nullptr, nullptr}},
        {"Magnesium:", {"=", "=", "="}},
    }};
    return rows;
}
}  // namespace

QStringList RdaCaptions() {
    QStringList captions;
    for (const RdaRow& row : rdaRows()) captions << QLatin1String(row.caption);
    return captions;
}

QStringList RdaBases() {
    return {QStringLiteral("Adult Male (31-50 yrs)"), QStringLiteral("Adult Female (31-50 yrs)"),
            QStringLiteral("Infants (7 - 12 months)"), QStringLiteral("Pregnant Female")};
}

QStringList RdaPreset(const QString& basis, const QStringList& current) {
    const int column = int(RdaBases().indexOf(basis));  // exact, case for case
    QStringList boxes;
    for (int i = 0; i < int(rdaRows().size()); ++i) {
        const QString kept = i < current.size() ? current.at(i) : QString();
        const bool magnesium = i == int(rdaRows().size()) - 1;
        if (column < 0 || column > 2) {
            boxes << (magnesium ? kept : QString());
            continue;
        }
        const char* preset = rdaRows()[i].preset[column];
        boxes << (!preset ? QString() : qstrcmp(preset, "=") == 0 ? kept : QString::fromLatin1(preset));
    }
    return boxes;
}

namespace {
QStringList distinctNames(const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, modConnection::cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (seen.contains(ado::NameKey(name))) continue;
        seen.insert(ado::NameKey(name));
        names << name;
    }
    rs.Close();
    return names;
}
}  // namespace

QStringList FaxStoreNames() { return distinctNames(QStringLiteral("SELECT [Name] FROM Store ORDER BY [Name]")); }

QStringList RecipeCategoryNames() {
    return distinctNames(QStringLiteral("SELECT [Name] FROM RecipieCategory ORDER BY [Name]"));
}

bool HasFaxPrinter(const QStringList& printerNames) {
    for (const QString& name : printerNames)
        if (name.contains(QLatin1String("FAX"), Qt::CaseInsensitive)) return true;
    return false;
}

QDate CostHistoryCutoff(const QDate& today, int months) { return today.addMonths(-months); }

}  // namespace modOptions
