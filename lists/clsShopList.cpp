#include "clsShopList.h"
#include "core/StoredName.h"
#include "core/modVerify.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include "core/ListQuantity.h"
#include "catalog/clsManufacturer.h"
#include "catalog/clsProduct.h"
#include "catalog/clsStore.h"
#include "coupons/clsCoupon.h"
#include "platform/windows/msgbox.h"
#include "platform/data/programfolder.h"
#include "platform/files/textfile.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "platform/input/waitcursor.h"
#include "platform/files/wholefile.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "recipes/modStyle.h"

namespace {

using modConnection::cn;

// A saved list's message in the message centre: a message (not a reminder) titled with the
// list's name, cut to what the title field holds.
constexpr int ListMessageType = 2;
constexpr int ListMessageTitleLength = 50;

const QString CurrentRowsOfItem =
    QStringLiteral("SELECT * FROM ShopList WHERE [ItemName] = ? AND [IsCurrent] = 1");
const QString NotGiven = QStringLiteral("Not Given");

// A row's store as the store is stored, in whatever letter case it was typed: the store's rows
// are found under its own spelling.
QString storeSpelling(const QString& store) {
    return ado::StoredSpelling(cn(), QStringLiteral("Store"), QStringLiteral("Name"), store);
}

// ---- List.slf records: 13 fields, texts quoted (inner quotes doubled), the cost a bare number
// with a point, the two flags #TRUE#/#FALSE#, an empty cell #NULL#.

const char* const ExchangeColumns[13] = {"Name",     "Store",        "Dates",     "ItemName", "ItemQuantity",
                                         "ItemManufacturer", "ItemSize", "ItemStyle", "ItemCost", "Coupon",
                                         "Recurring", "IsCurrent",   "ItemSource"};

QString exchangeText(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("#NULL#");
    QString text = value.toString();
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A currency amount as a plain number: point, at most four places, no trailing zeros.
QString exchangeNumber(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("#NULL#");
    QString text = QString::number(value.toDouble(), 'f', 4);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString exchangeFlag(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("#NULL#");
    return value.toLongLong() != 0 ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString exchangeRecord(const ado::Recordset& rs) {
    QStringList fields;
    for (int i = 0; i < 13; ++i) {
        const QVariant value = rs.Fields(QLatin1String(ExchangeColumns[i]));
        if (i == 8) fields << exchangeNumber(value);
        else if (i == 9 || i == 11) fields << exchangeFlag(value);
        else fields << exchangeText(value);
    }
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// The fields that hold a name: list, store, item, manufacturer, size, style and recurring list.
const QList<int> NameFields{0, 1, 3, 5, 6, 7, 10};
constexpr int RecurringField = 10;

// One record read back: false with a reason when the line is not a record.
struct ImportRecord {
    QString fields[13];
    double cost = 0;
    bool coupon = false;
};

bool splitRecord(const QString& line, QStringList& fields, QString& reason) {
    fields.clear();
    int i = 0;
    const int n = line.size();
    while (true) {
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                reason = QStringLiteral("a quote is not closed");
                return false;
            }
            if (i < n && line[i] != QLatin1Char(',')) {
                reason = QStringLiteral("a quoted text is followed by more than a comma");
                return false;
            }
            fields << field;
        } else {
            const int comma = line.indexOf(QLatin1Char(','), i);
            const int end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).trimmed();
            if (field.contains(QLatin1Char('"'))) {
                reason = QStringLiteral("a quote stands inside an unquoted field");
                return false;
            }
            fields << (field == QLatin1String("#NULL#") ? QString() : field);
            i = end;
        }
        if (i >= n) break;
        ++i;  // the comma
        if (i == n) {
            fields << QString();
            break;
        }
    }
    return true;
}

bool readRecord(const QString& line, ImportRecord& record, QString& reason) {
    QStringList fields;
    if (!splitRecord(line, fields, reason)) return false;
    if (fields.size() != 13) {
        reason = QStringLiteral("it holds ") + QString::number(fields.size()) + QStringLiteral(" fields, not 13");
        return false;
    }
    for (int i = 0; i < 13; ++i) {
        // A name is the name a user would type: quoted or not, its end blanks (tabs included)
        // are no part of it, so the look-ups below find the stored name. "No recurring list"
        // (a blank) keeps its own meaning.
        if (NameFields.contains(i) && !(i == RecurringField && ado::TrimmedName(fields[i]).isEmpty()))
            fields[i] = ado::TrimmedName(fields[i]);
        if (TextFile::HasControlCharacter(fields[i])) {
            reason = QStringLiteral("field ") + QString::number(i + 1) + QStringLiteral(" holds a control character");
            return false;
        }
        record.fields[i] = fields[i];
    }
    if (record.fields[0].isEmpty()) {
        reason = QStringLiteral("the list name is empty");
        return false;
    }
    if (record.fields[3].isEmpty()) {
        reason = QStringLiteral("the item name is empty");
        return false;
    }
    if (record.fields[8].isEmpty()) {
        record.cost = 0;
    } else {
        bool ok = false;
        record.cost = QLocale::c().toDouble(record.fields[8], &ok);
        if (!ok) {
            reason = QStringLiteral("the cost ") + record.fields[8] + QStringLiteral(" is no number");
            return false;
        }
    }
    for (int flag : {9, 11}) {
        const QString f = record.fields[flag].toUpper();
        if (!f.isEmpty() && f != QLatin1String("#TRUE#") && f != QLatin1String("#FALSE#")) {
            reason = QStringLiteral("the flag ") + record.fields[flag] + QStringLiteral(" is not #TRUE#, #FALSE# or #NULL#");
            return false;
        }
    }
    record.coupon = record.fields[9].toUpper() == QLatin1String("#TRUE#");
    return true;
}

// A list date as stored: ISO when the text reads as a date, else as it is ("None").
QString storedListDate(const QString& text) {
    const QDate d = vb::ParseDate(text);
    return d.isValid() ? vb::IsoDate(d) : text;
}

// The first aisle-map row by ID of each category of a store (the map's own answer).
struct Aisle {
    QString isle;
    qint64 order = 0;
};
QHash<QString, Aisle> storeMap(const QString& store) {
    QHash<QString, Aisle> map;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemCategory],[Isle],[IsleOrder] FROM IsleMap WHERE [Store] = ? ORDER BY [ID]"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {store});
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString key = ado::NameKey(rs.TextOrEmpty(QStringLiteral("ItemCategory")));
        if (map.contains(key)) continue;
        map.insert(key, {rs.TextOrEmpty(QStringLiteral("Isle")),
                         rs.IsNull(QStringLiteral("IsleOrder")) ? 0 : rs.Long(QStringLiteral("IsleOrder"))});
    }
    return map;
}

}  // namespace

clsShopList::clsShopList() : RecordClass(QStringLiteral("ShopList")) {}
clsShopList::~clsShopList() = default;

// ---- properties

QString clsShopList::Name() const { return FieldText(QStringLiteral("Name")); }
QString clsShopList::Store() const { return FieldText(QStringLiteral("Store")); }
QString clsShopList::Dates() const { return FieldText(QStringLiteral("Dates")); }
QString clsShopList::ItemName() const { return FieldText(QStringLiteral("ItemName")); }
QString clsShopList::ItemQuantity() const { return FieldText(QStringLiteral("ItemQuantity")); }
QString clsShopList::ItemManufacturer() const { return FieldText(QStringLiteral("ItemManufacturer")); }
QString clsShopList::ItemSize() const { return FieldText(QStringLiteral("ItemSize")); }
QString clsShopList::ItemStyle() const { return FieldTextOrEmpty(QStringLiteral("ItemStyle")); }
double clsShopList::ItemCost() const { return FieldDouble(QStringLiteral("ItemCost")); }
bool clsShopList::ItemCoupon() const { return FieldBool(QStringLiteral("Coupon")); }
qint64 clsShopList::CouponID() const { return FieldLong(QStringLiteral("CouponID")); }
QString clsShopList::Recurring() const { return FieldText(QStringLiteral("Recurring")); }
bool clsShopList::IsCurrent() const { return FieldBool(QStringLiteral("IsCurrent")); }
QString clsShopList::ItemSource() const { return FieldText(QStringLiteral("ItemSource")); }
qint64 clsShopList::ItemID() const { return FieldLong(QStringLiteral("ID")); }

// ---- record-class operations

void clsShopList::UpdateList() {
    // The current row as the class recordset read it: a value changed elsewhere since is not
    // written over.
    const ado::Recordset& rs = recordset();
    QVariantMap loaded, now;
    const auto stage = [&](const QString& field, const QVariant& value) {
        loaded.insert(field, rs.Fields(field));
        now.insert(field, value);
    };
    if (!m_store.isEmpty()) stage(QStringLiteral("Store"), storeSpelling(m_store));
    if (m_couponId != 0) stage(QStringLiteral("CouponID"), m_couponId);
    if (!m_itemManufacturer.isEmpty()) stage(QStringLiteral("ItemManufacturer"), m_itemManufacturer);
    LoadedRecord(QStringLiteral("ShopList"), QStringLiteral("ID"), rs.Fields(QStringLiteral("ID")), loaded)
        .WriteUnasked(now);
}

QList<clsShopList::CurrentItem> clsShopList::CurrentItems() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemName],[ItemQuantity],[ItemSize],[ItemStyle] FROM Shoplist WHERE [IsCurrent] = 1"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<CurrentItem> items;
    for (; !rs.isEOF(); rs.MoveNext())
        items.append({rs.TextOrEmpty(QStringLiteral("ItemName")), rs.TextOrEmpty(QStringLiteral("ItemQuantity")),
                      rs.TextOrEmpty(QStringLiteral("ItemSize")), rs.TextOrEmpty(QStringLiteral("ItemStyle"))});
    return items;
}

QList<clsShopList::SavedList> clsShopList::SavedLists(bool withoutRecurring) {
    ado::Recordset rs;
    rs.Open(withoutRecurring
                ? QStringLiteral("SELECT [Name],[Dates],[Recurring] FROM ShopList WHERE [Recurring] <> 'X' ORDER BY [Name]")
                : QStringLiteral("SELECT [Name],[Dates],[Recurring] FROM ShopList ORDER BY [Name]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<SavedList> lists;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        // One entry per list, however the letter case of its rows' names differs.
        const QString key = vb::FoldAscii(name);
        if (seen.contains(key)) continue;
        seen.insert(key);
        lists.append({name, rs.TextOrEmpty(QStringLiteral("Dates")), !rs.TextOrEmpty(QStringLiteral("Recurring")).isEmpty()});
    }
    rs.Close();
    // A list's items are the rows opening it reads: its name compared as every list read compares it.
    for (SavedList& list : lists)
        list.items = cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [Name] = ?"), {list.name}).toInt();
    return lists;
}

bool clsShopList::TakenByTrip(const QString& listName) {
    return ErrorReport::Run(QStringLiteral("ShopList.TakenByTrip"), false, [&]() -> bool {
        return !cn().Scalar(QStringLiteral("SELECT 1 FROM ShopList WHERE [Name] = ? LIMIT 1"), {listName}).isValid() &&
               cn().Scalar(QStringLiteral("SELECT 1 FROM Messages WHERE [Title] = ? AND [Type] = ? LIMIT 1"),
                           {listName.left(ListMessageTitleLength), ListMessageType})
                   .isValid();
    });
}

bool clsShopList::Exists(const QString& listName) {
    return ErrorReport::Run(QStringLiteral("ShopList.Exists"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Shoplist WHERE [Name] = ?"), cn(), ado::adOpenKeyset,
                ado::adLockReadOnly, -1, {listName});
        const bool found = rs.RecordCount() >= 1;
        rs.Close();
        return found;
    });
}

// ---- adding items

void clsShopList::writeNewRow(ado::Recordset& rs, bool forceCurrent, bool withCouponId) {
    rs.AddNew();
    rs.SetField(QStringLiteral("Name"), modVerify::StoredName(m_name));
    rs.SetField(QStringLiteral("Store"), storeSpelling(m_store));
    rs.SetField(QStringLiteral("Dates"), m_dates);
    rs.SetField(QStringLiteral("ItemName"), m_itemName);
    rs.SetField(QStringLiteral("ItemQuantity"), m_itemQuantity);
    rs.SetField(QStringLiteral("ItemManufacturer"), m_itemManufacturer);
    rs.SetField(QStringLiteral("ItemSize"), m_itemSize);
    rs.SetField(QStringLiteral("ItemStyle"), m_itemStyle);
    rs.SetField(QStringLiteral("ItemCost"), m_itemCost);
    rs.SetField(QStringLiteral("Coupon"), m_itemCoupon ? 1 : 0);
    rs.SetField(QStringLiteral("Recurring"), m_recurring);
    rs.SetField(QStringLiteral("IsCurrent"), (forceCurrent || m_isCurrent) ? 1 : 0);
    rs.SetField(QStringLiteral("ItemSource"), m_itemSource);
    if (withCouponId) rs.SetField(QStringLiteral("CouponID"), m_couponId);
    rs.Update();
}

bool clsShopList::AddItem() {
    try {
        return addItemOrThrow();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ShopList.AddItem"));
        return false;
    }
}

bool clsShopList::addItemOrThrow() {
    bool added = false;
    auto rs = std::make_unique<ado::Recordset>();
    {
        if (!ListItemExists(m_itemName, m_name)) {
            // an item added; a same item joined by quantity
            rs->Open(ado::Write::New, QStringLiteral("SELECT * FROM Shoplist WHERE 0"), cn(), ado::adOpenKeyset,
                       ado::adLockOptimistic);
            writeNewRow(*rs, false, true);
            added = true;
            rs->Close();
        } else {
            // The current rows of the item in any list, not only in the named one.
            rs->Open(ado::Write::New, CurrentRowsOfItem, cn(), ado::adOpenKeyset, ado::adLockOptimistic, -1, {m_itemName});
            const QString merged = ClacQuantity(m_itemName, m_itemQuantity, m_itemSize);
            if (!merged.isEmpty() && !rs->isEOF()) {
                rs->SetField(QStringLiteral("ItemQuantity"), merged);
                // An empty source (an item typed in) adds no entry to the row's sources.
                QStringList sources = rs->TextOrEmpty(QStringLiteral("ItemSource")).split(QStringLiteral(", "));
                sources << m_itemSource;
                sources.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
                rs->SetField(QStringLiteral("ItemSource"), sources.join(QStringLiteral(", ")));
                rs->Update();
                added = false;
            } else {
                // Not combinable: a row of its own on the current list, without a coupon.
                writeNewRow(*rs, true, false);
                added = true;
            }
            rs->Close();
        }
    }
    return added;
}

bool clsShopList::ListItemExists(const QString& itemName, const QString& listName) {
    return ErrorReport::Run(QStringLiteral("ShopList.:istItemExists"), false, [&]() -> bool {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [ItemName],[Name] FROM ShopList WHERE ([ItemName] = ?) AND ([Name] = ?)"), cn(),
                ado::adOpenKeyset, ado::adLockReadOnly, -1, {itemName, listName});
        return rs.RecordCount() >= 1;
    });
}

QString clsShopList::ClacQuantity(const QString& itemName, const QString& quantity, const QString& size) {
    return ErrorReport::Run<QString>(QStringLiteral("ShopList.ClacQuantity"), QString(), [&]() -> QString {
        ado::Recordset rs;
        rs.Open(CurrentRowsOfItem, cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, {vb::Trim(itemName)});
        if (rs.isEOF()) return QString();

        // Amounts that are not numbers ("a pinch", "2 cups") are never added up: the item
        // goes onto the list as a row of its own.
        const auto existing = ListQuantity::Parse(rs.TextOrEmpty(QStringLiteral("ItemQuantity")));
        auto added = ListQuantity::Parse(quantity);
        if (!existing || !added) return QString();

        const QString rowSize = rs.TextOrEmpty(QStringLiteral("ItemSize"));
        // Letter case aside, as the list editor and the planner compare measures.
        if (vb::FoldAscii(rowSize) != vb::FoldAscii(size)) {
            const QVariant factor = cn().Scalar(
                QStringLiteral("SELECT [ConversionConstant] FROM Conversion WHERE [RowDescription] = ? AND "
                               "[ColumnDescription] = ?"),
                {size, rowSize});
            if (!factor.isValid() || factor.isNull()) return QString();
            const auto exactFactor = ListQuantity::FromDouble(factor.toDouble());
            if (!exactFactor || exactFactor->num == 0) return QString();
            added = ListQuantity::Multiply(*added, *exactFactor);
            if (!added || added->num == 0) return QString();
        }
        const auto sum = ListQuantity::Add(*existing, *added);
        return sum ? ListQuantity::Format(*sum) : QString();
    });
}

// ---- saved-list maintenance

void clsShopList::ClearPreviousList(const QString& listName) {
    ErrorReport::Run(QStringLiteral("ShopList.ClearPreviousList"), [&] {
        // the list the user replaces
        cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ShopList WHERE [Name] = ?"), {listName});
    });
}

bool clsShopList::DeleteList() {
    return ErrorReport::Run(QStringLiteral("ShopList.DeleteList"), false, [&]() -> bool {
        // The list's coupons go free with it: a claim naming no list could never be used again.
        ado::InTransaction(cn(), [&] {
            // the list the user deleted
            cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Shoplist WHERE [Name] = ?"), {m_name});
            // coupons and messages of the deleted list
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [OwnerList] = '' WHERE [OwnerList] = ?"), {m_name});
            // The message the list left in the message centre when it was saved goes with it.
            if (!m_name.isEmpty())
                // coupons and messages of the deleted list
                cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM Messages WHERE [Title] = ? AND [Type] = ?"),
                             {m_name.left(ListMessageTitleLength), ListMessageType});
        });
        clsRegistry& reg = modGlobals::Registry();
        if (ado::SameName(reg.CurrentShoppingList(), m_name)) reg.CurrentShoppingList(QString());
        modMainWindow::RefreshMessages();
        return true;
    });
}

bool clsShopList::RenameList(const QString& oldName, const QString& typedName, QString* listName) {
    const QString newName = modVerify::TypedName(typedName);
    QString name = newName;
    const bool renamed = ErrorReport::Run(QStringLiteral("ShopList.RenameList"), false, [&]() -> bool {
        modVerify::StoredName(newName);  // blanks alone: no name to give
        bool joins = false;
        ado::InTransaction(cn(), [&] {
            // Onto the name of another list, letter case aside: every lookup by name takes the two
            // for one list already, so they become one under the name that list has, and the rows
            // agree on it and on the current mark. Otherwise the windows would show the list twice
            // and a save of the current lists would go by whichever row came last.
            if (vb::FoldAscii(oldName) != vb::FoldAscii(newName)) {
                const QVariant existing = cn().Scalar(
                    QStringLiteral("SELECT [Name] FROM ShopList WHERE [Name] = ? ORDER BY [ID] LIMIT 1"), {newName});
                joins = existing.isValid();
                if (joins) name = existing.toString();
            }
            // the list renamed, where name = old
            cn().Execute(ado::Write::Rename, QStringLiteral("UPDATE Shoplist SET [Name] = ? WHERE [Name] = ?"), {name, oldName});
            // The list's coupons move with it: a claim naming a list that no longer exists could
            // never be used or freed again. An empty owner marks a free coupon, so a list without
            // a name holds none.
            if (!oldName.isEmpty())
                // coupons, messages and rows of the renamed list
                cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [OwnerList] = ?"),
                             {name, oldName});
            // So does the message the list left in the message centre when it was saved; joined
            // onto a list that has one of its own, that one stays, alone.
            if (!oldName.isEmpty()) {
                const QString oldTitle = oldName.left(ListMessageTitleLength);
                const QString title = name.left(ListMessageTitleLength);
                if (joins)
                    // coupons, messages and rows of the renamed list
                    cn().Execute(ado::Write::Cascade, QStringLiteral("DELETE FROM Messages WHERE [Title] = ? AND [Type] = ? AND EXISTS "
                                                "(SELECT 1 FROM Messages WHERE [Title] = ? AND [Type] = ?)"),
                                 {oldTitle, ListMessageType, title, ListMessageType});
                // coupons, messages and rows of the renamed list
                cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Messages SET [Title] = ? WHERE [Title] = ? AND [Type] = ?"),
                             {title, oldTitle, ListMessageType});
            }
            if (!joins) return;
            // rows still naming the renamed list in another spelling
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [Name] = ? WHERE [Name] = ? AND [Name] <> ? COLLATE BINARY"),
                         {name, name, name});
            // coupons, messages and rows of the renamed list
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [OwnerList] = ? AND "
                                        "[OwnerList] <> ? COLLATE BINARY"),
                         {name, name, name});
            // Either list current: all of the joined list is.
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [IsCurrent] = 1 WHERE [Name] = ? AND [IsCurrent] <> 1 AND "
                                        "EXISTS (SELECT 1 FROM ShopList WHERE [Name] = ? AND [IsCurrent] = 1)"),
                         {name, name});
        });
        clsRegistry& reg = modGlobals::Registry();
        const QString defaultList = reg.CurrentShoppingList();
        if (!defaultList.isEmpty() && defaultList != name &&
            ((!oldName.isEmpty() && ado::SameName(defaultList, oldName)) || (joins && ado::SameName(defaultList, name))))
            reg.CurrentShoppingList(name);
        modMainWindow::RefreshMessages();
        return true;
    });
    if (renamed && listName) *listName = name;
    return renamed;
}

void clsShopList::AdjustRecipeName(const QString& oldName, const QString& newName) {
    ErrorReport::Run(QStringLiteral("ShopList.AdjustRecipeName"), [&] {
        ado::InTransaction(cn(), [&] {
            // rows naming a renamed recipe
            cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [ItemStyle] = ? WHERE [ItemStyle] = ?"), {newName, oldName});
            if (oldName.isEmpty()) return;
            // The source is a ", "-separated list of recipe titles: only whole entries are the
            // renamed recipe (renaming Chili leaves Chili Verde).
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID],[ItemSource] FROM ShopList WHERE instr(lower([ItemSource]), lower(?)) > 0"),
                    cn(), ado::adOpenKeyset, ado::adLockReadOnly, -1, {oldName});
            QList<QPair<qint64, QString>> changes;
            for (; !rs.isEOF(); rs.MoveNext()) {
                QStringList entries = rs.TextOrEmpty(QStringLiteral("ItemSource")).split(QStringLiteral(", "));
                bool changed = false;
                for (QString& entry : entries) {
                    if (ado::SameName(entry, oldName)) {
                        entry = newName;
                        changed = true;
                    }
                }
                if (changed) changes.append({rs.Long(QStringLiteral("ID")), entries.join(QStringLiteral(", "))});
            }
            rs.Close();
            for (const auto& change : changes)
                // rows naming a renamed recipe
                cn().Execute(ado::Write::Cascade, QStringLiteral("UPDATE ShopList SET [ItemSource] = ? WHERE [ID] = ?"),
                             {change.second, change.first});
        });
    });
}

// ---- current list and aisle order

void clsShopList::MakeCurrent(const QString& listName, const QString& store) {
    ErrorReport::Run(QStringLiteral("ShopList.MakeCurrent"), [&] {
        const bool named = !listName.isEmpty();
        const bool placed = !store.isEmpty();
        if (!named && !placed) return;
        const QHash<QString, Aisle> map = placed ? storeMap(store) : QHash<QString, Aisle>();
        ado::InTransaction(cn(), [&] {
            if (!placed) {
                // the list the user makes current, no store to order by
                cn().Execute(ado::Write::Command, QStringLiteral("UPDATE ShopList SET [IsCurrent] = 1 WHERE [Name] = ?"), {listName});
                return;
            }
            ado::Recordset rs;
            rs.Open(named ? QStringLiteral("SELECT [ID],[ItemStyle] FROM ShopList WHERE [Name] = ?")
                          : QStringLiteral("SELECT [ID],[ItemStyle] FROM ShopList WHERE [IsCurrent] = 1"),
                    cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                    named ? QVariantList{listName} : QVariantList());
            QList<QPair<qint64, QString>> rows;
            rows.reserve(int(rs.RecordCount()));
            for (; !rs.isEOF(); rs.MoveNext())
                rows.append({rs.Long(QStringLiteral("ID")), ado::NameKey(rs.TextOrEmpty(QStringLiteral("ItemStyle")))});
            rs.Close();
            const QString update =
                QStringLiteral("UPDATE ShopList SET [ShopOrder] = ?, [ShopIsle] = ?, [IsCurrent] = 1 WHERE [ID] = ?");
            for (const auto& row : rows) {
                const auto it = map.constFind(row.second);
                const bool mapped = it != map.constEnd();
                const QString isle = mapped && !it->isle.isEmpty() ? it->isle : NotGiven;
                // each row placed on the store's aisles
                cn().Execute(ado::Write::Computed, update, {mapped ? it->order : 0, isle, row.first});
            }
        });
    });
}

void clsShopList::RemoveAllCurrent() {
    ErrorReport::Run(QStringLiteral("ShopList.RemoveAllCurrent"), [&] {
        // every list made not current
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE ShopList SET [IsCurrent] = 0, [ShopOrder] = 0, [ShopIsle] = '' "
                                    "WHERE [IsCurrent] = 1"));
    });
}

QString clsShopList::AllCategoriesNotMapped() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT s.[ItemStyle] FROM ShopList s WHERE s.[IsCurrent] = 1 AND NOT EXISTS "
                           "(SELECT 1 FROM IsleMap m WHERE m.[ItemCategory] = s.[ItemStyle] AND m.[Store] = s.[Store]) "
                           "ORDER BY s.[ID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList categories;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString category = rs.TextOrEmpty(QStringLiteral("ItemStyle"));
        if (category.isEmpty()) continue;
        const QString key = ado::NameKey(category);
        if (seen.contains(key)) continue;
        seen.insert(key);
        categories << category;
    }
    return categories.join(QStringLiteral("//"));
}

bool clsShopList::MarkListForStore(const QString& store) {
    clsStore stores;
    const bool targetHasBrand = stores.IsPossibleManufacturer(store);
    struct Row {
        qint64 id;
        QString itemName, manufacturer, rowStore;
        qint64 couponId;
        QString couponOwner;
    };
    QList<Row> rows;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT s.[ID] AS ID, s.[ItemName] AS ItemName, s.[ItemManufacturer] AS ItemManufacturer, "
                               "s.[Store] AS Store, s.[CouponID] AS CouponID, "
                               "(SELECT ifnull(c.[OwnerList], '') FROM Coupons c WHERE c.[ID] = s.[CouponID]) AS CouponOwner "
                               "FROM ShopList s WHERE s.[IsCurrent] = 1 ORDER BY s.[ItemName]"),
                cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext())
            rows.append({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("ItemName")),
                         rs.TextOrEmpty(QStringLiteral("ItemManufacturer")), rs.TextOrEmpty(QStringLiteral("Store")),
                         rs.IsNull(QStringLiteral("CouponID")) ? 0 : rs.Long(QStringLiteral("CouponID")),
                         rs.TextOrEmpty(QStringLiteral("CouponOwner"))});
    }
    for (const Row& row : rows) {
        QString newStore = store;
        QString newManufacturer;
        // "Any" or no manufacturer is no brand at all, whatever the row's store says.
        const bool storeBrand = !row.manufacturer.trimmed().isEmpty() &&
                                !ado::SameName(row.manufacturer, QStringLiteral("Any")) &&
                                row.manufacturer == row.rowStore && stores.IsPossibleManufacturer(row.rowStore);
        if (storeBrand) {
            const QString lead = QStringLiteral("The manufacturer of ") + row.itemName + QStringLiteral(" is ") +
                                 row.manufacturer + QStringLiteral(" which appears to be a Store brand. ");
            const QString text = targetHasBrand ? lead + QStringLiteral("Would you like to convert it to ") + store +
                                                      QStringLiteral("'s brand? ")
                                                : lead + store +
                                                      QStringLiteral("is not a Store brand. Would you like to convert "
                                                                     "it anyway? ");
            modGlobals::MsgResult = MsgBox(text, vbYesNo + vbQuestion, QStringLiteral("Convert Item"));
            if (modGlobals::MsgResult == vbYes)
                newManufacturer = store;
            else
                newStore.clear();
        }
        // The row's store coupon is released before the user is told so. The row is written as
        // it stands now, after the question: a coupon the row no longer holds, or one another
        // list claimed meanwhile, stays where it is; a brand changed elsewhere is not converted.
        bool released = false;
        ado::InTransaction(cn(), [&] {
            if (row.couponId != 0) {
                // rows moved to the store the user printed for, asked: the row's store coupon,
                // where the row still holds it
                released = cn().Execute(ado::Write::Command,
                                        QStringLiteral("UPDATE ShopList SET [CouponID] = 0 WHERE [ID] = ? AND [CouponID] = ? "
                                                       "AND EXISTS (SELECT 1 FROM Coupons c WHERE c.[ID] = ShopList.[CouponID] "
                                                       "AND c.[Manufacturer] = ShopList.[Store])"),
                                        {row.id, row.couponId}) > 0;
                if (released)
                    // rows moved to the store the user printed for, asked: the coupon, where its
                    // owner is still the one the list was read with
                    cn().Execute(ado::Write::Command,
                                 QStringLiteral("UPDATE Coupons SET [OwnerList] = '' WHERE [ID] = ? AND "
                                                "ifnull([OwnerList], '') = ?"),
                                 {row.couponId, row.couponOwner});
            }
            if (!newManufacturer.isEmpty()) {
                // rows moved to the store the user printed for, asked: the brand converted where
                // the row still holds the one the question named
                cn().Execute(ado::Write::Command,
                             QStringLiteral("UPDATE ShopList SET [Store] = ?, [ItemManufacturer] = ? WHERE [ID] = ? AND "
                                            "[ItemManufacturer] = ? COLLATE BINARY"),
                             {newStore, newManufacturer, row.id, row.manufacturer});
            } else if (!newStore.isEmpty()) {
                // rows moved to the store the user printed for, asked
                cn().Execute(ado::Write::Command, QStringLiteral("UPDATE ShopList SET [Store] = ? WHERE [ID] = ?"),
                             {newStore, row.id});
            }
        });
        if (released)
            MsgBox(row.manufacturer + QStringLiteral("'s ") + row.itemName +
                       QStringLiteral(" has a Store Coupon that will be released to be used by another Shopping List."),
                   vbInformation, QStringLiteral("Notice"));
    }
    return true;
}

clsShopList::CurrentListsSave clsShopList::SetCurrentLists(const QStringList& ticked, const QStringList& checked) {
    const QString current = QStringLiteral("IsCurrent"), order = QStringLiteral("ShopOrder"),
                  isle = QStringLiteral("ShopIsle");
    CurrentListsSave result;
    // The rows as they are now: a mark is a yes or no, so a row that does not hold the new one
    // still holds the one the window showed; the save writes it where it still does.
    QList<LoadedRecord> rows;
    QList<LoadedRecord::Edit> edits;
    for (const QString& name : ticked) {
        const QList<LoadedRecord> listRows = LoadedRecord::ReadAll(QStringLiteral("ShopList"), QStringLiteral("ID"),
                                                                   {current, order, isle},
                                                                   QStringLiteral("[Name] = ?"), {name});
        if (listRows.isEmpty()) {
            // A tick on a list renamed or deleted since it was shown would change nothing: it is
            // said rather than lost without a word.
            result.gone = name;
            return result;
        }
        const bool mark = checked.contains(name);
        for (const LoadedRecord& row : listRows) {
            if (row.value(current).toBool() == mark) continue;
            QVariantMap now{{current, mark ? 1 : 0}};
            if (!mark) {
                now.insert(order, 0);
                now.insert(isle, QString());
            }
            rows << row;
            edits.append({nullptr, now, name});
        }
    }
    for (qsizetype i = 0; i < edits.size(); ++i) edits[i].record = &rows[i];
    static const LoadedRecord::Subject subject{QStringLiteral("list"),
                                               {{QStringLiteral("IsCurrent"), QStringLiteral("Current")},
                                                {QStringLiteral("ShopOrder"), QStringLiteral("Walking order")},
                                                {QStringLiteral("ShopIsle"), QStringLiteral("Aisle")}},
                                               {}};
    result.saved = edits.isEmpty() || LoadedRecord::Save(edits, subject) == LoadedRecord::Saved;
    return result;
}

// ---- list exchange file

QString clsShopList::ExchangeFilePath() { return ProgramFolder() + QStringLiteral("/Export/List.slf"); }

namespace {

// Appends the records of the rows the query returns to List.slf; False when there are none.
bool exportRows(const QString& sql, const QVariantList& params) {
    const QString path = clsShopList::ExchangeFilePath();
    try {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir(folder).exists() && !QDir().mkpath(folder))
            throw VbError(75, QStringLiteral("The export folder ") + QDir::toNativeSeparators(folder) +
                                  QStringLiteral(" could not be created"));
        QString records;
        {
            WaitCursor wait;
            ado::Recordset rs;
            rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
            for (; !rs.isEOF(); rs.MoveNext()) records += exchangeRecord(rs);
        }
        if (records.isEmpty()) {
            MsgBox(QStringLiteral("There is no Current Shopping List to export."), vbExclamation,
                   QStringLiteral("Nothing Current"));
            return false;
        }
        // The whole file is written anew and renamed over the old one, so a failed export
        // leaves it as it was. An older file in Windows-1252 is carried over as UTF-8.
        QByteArray old;
        if (QFile::exists(path)) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                throw VbError(75, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                      QStringLiteral(" could not be read"));
            old = in.readAll();
            if (!TextFile::IsValidUtf8(old)) old = TextFile::DecodeWindows1252(old).toUtf8();
        }
        const QByteArray bytes = old + records.toUtf8();
        const QString why = WholeFile::Write(path, bytes);
        if (!why.isEmpty())
            throw VbError(75, QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                  QStringLiteral(" could not be written (") + why + QStringLiteral(")"));
        MsgBox(QStringLiteral("Current List successfully exported as ") + QDir::toNativeSeparators(path), vbInformation,
               QStringLiteral("Complete"));
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ShopList.ExportCurrentList"));
        return false;
    }
}

}  // namespace

bool clsShopList::ExportCurrentList(const QString& listName) {
    return exportRows(QStringLiteral("SELECT * FROM Shoplist WHERE [Name] = ? ORDER BY [ID]"), {listName});
}

bool clsShopList::ExportCurrentRows() {
    return exportRows(QStringLiteral("SELECT * FROM Shoplist WHERE [IsCurrent] = 1 ORDER BY [ID]"), {});
}

void clsShopList::ImportShoppingList(const QString& path) {
    if (path.right(3) != QLatin1String("slf")) {
        MsgBox(QStringLiteral("This is not a Shopping List Export file."), vbCritical, QStringLiteral("Notice"));
        return;
    }
    try {
        // The whole file is read and checked before anything changes.
        QByteArray bytes;
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw VbError(53, QStringLiteral("File not found: ") + QDir::toNativeSeparators(path));
            bytes = file.readAll();
        }
        if (!bytes.isEmpty() && !TextFile::LooksLikeText(bytes))
            throw VbError(VbError::TypeMismatch, QDir::toNativeSeparators(path) +
                                                     QStringLiteral(" is no list exchange file: it is not text"));
        QStringList lines = TextFile::Decode(bytes).split(QLatin1Char('\n'));
        QList<ImportRecord> records;
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (line.trimmed().isEmpty()) continue;
            ImportRecord record;
            QString reason;
            if (!readRecord(line, record, reason))
                throw VbError(VbError::TypeMismatch, QStringLiteral("Line ") + QString::number(i + 1) +
                                                         QStringLiteral(" of ") + QDir::toNativeSeparators(path) +
                                                         QStringLiteral(" is no list record: ") + reason);
            records << record;
        }
        // An export writes at least one record, so a file without one is no export.
        if (records.isEmpty())
            throw VbError(VbError::TypeMismatch,
                          QDir::toNativeSeparators(path) + QStringLiteral(" holds no list record"));

        // One question per list that existed before the import, in the order the file names them.
        QHash<QString, QString> target;  // the file's list name (ado::NameKey) -> list name to use
        for (const ImportRecord& record : records) {
            const QString key = ado::NameKey(record.fields[0]);
            if (target.contains(key)) continue;
            QString name = record.fields[0];
            if (Exists(name)) {
                modGlobals::MsgResult =
                    MsgBox(QStringLiteral("The Imported List , ") + name +
                               QStringLiteral(", already exists. Do you want to append to the existing List or create a "
                                              "new List?\r\n\r\n    Click 'Yes' to Append to that List, 'No' to create a "
                                              "new List or 'Cancel' to Abort"),
                           vbYesNoCancel, QStringLiteral("Duplicate List"));
                if (modGlobals::MsgResult == vbCancel) return;
                if (modGlobals::MsgResult == vbNo) name += QDate::currentDate().toString(QStringLiteral("MMddyy"));
            }
            target.insert(key, name);
        }

        ado::InTransaction(cn(), [&] {
            clsManufacturer manufacturer;
            clsProduct product;
            for (const ImportRecord& r : records) {
                const QString& maker = r.fields[5];
                // No maker given names no manufacturer to add; the product is then "Any"'s.
                if (!maker.isEmpty() && !manufacturer.Exists(maker)) {
                    manufacturer.setName(maker);
                    if (!manufacturer.WriteNew())
                        throw VbError(3022, QStringLiteral("The manufacturer ") + maker +
                                                QStringLiteral(" could not be added"));
                }
                if (!product.Exists(r.fields[3], maker, r.fields[6]) &&
                    product.WriteNew(maker, r.fields[3], r.fields[7], r.fields[6], false, false, r.cost,
                                     QStringLiteral("0")) < 0)
                    throw VbError(3022, QStringLiteral("The product ") + r.fields[3] +
                                            QStringLiteral(" could not be added"));
                setName(target.value(ado::NameKey(r.fields[0])));
                setStore(r.fields[1]);
                setDates(storedListDate(r.fields[2]));
                setItemName(r.fields[3]);
                setItemQuantity(r.fields[4]);
                setItemManufacturer(maker);
                setItemSize(r.fields[6]);
                setItemStyle(r.fields[7]);
                setItemCost(r.cost);
                setItemCoupon(r.coupon);
                setRecurring(r.fields[10]);
                setIsCurrent(false);
                setItemSource(r.fields[12]);
                addItemOrThrow();
            }
        });
        QFile::remove(path);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("ShopList.ImportShoppingList"));
    }
}

// ---- handheld export

qint64 clsShopList::HandheldQuantity(const QString& quantity) {
    const auto amount = ListQuantity::Parse(quantity);
    if (!amount) return 1;
    qint64 whole = amount->num / amount->den;
    const qint64 rest2 = 2 * (amount->num % amount->den);
    if (rest2 > amount->den || (rest2 == amount->den && (whole % 2) != 0)) ++whole;
    return whole < 1 ? 1 : whole;
}

// ---- reads of the list windows

QList<clsShopList::ListSummary> clsShopList::ListSummaries() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[ItemQuantity],[CouponID],[Recurring],[Dates],[IsCurrent] FROM ShopList "
                           "ORDER BY [Name], [ID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<ListSummary> lists;
    QHash<QString, int> at;
    QList<ListQuantity::Amount> pieces;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        // Names that differ only in letter case are one list, as every lookup by name finds it.
        const QString key = vb::FoldAscii(name);
        auto it = at.constFind(key);
        int index;
        if (it == at.constEnd()) {
            index = int(lists.size());
            at.insert(key, index);
            ListSummary s;
            s.name = name;
            lists << s;
            pieces << ListQuantity::Amount{};
        } else {
            index = *it;
        }
        ListSummary& s = lists[index];
        ++s.items;
        const auto amount = ListQuantity::Parse(rs.TextOrEmpty(QStringLiteral("ItemQuantity")));
        const auto sum = ListQuantity::Add(pieces[index], amount ? *amount : ListQuantity::Amount{1, 1});
        if (!sum) throw VbError(VbError::Overflow, QStringLiteral("Overflow"));
        pieces[index] = *sum;
        if (!rs.IsNull(QStringLiteral("CouponID")) && rs.Long(QStringLiteral("CouponID")) != 0) ++s.coupons;
        const QString recurring = rs.TextOrEmpty(QStringLiteral("Recurring"));
        if (!recurring.isEmpty()) s.recurring = recurring;
        s.dates = rs.TextOrEmpty(QStringLiteral("Dates"));
        s.current = rs.Bool(QStringLiteral("IsCurrent"));
    }
    for (int i = 0; i < lists.size(); ++i) lists[i].pieces = ListQuantity::Format(pieces[i]);
    return lists;
}

QList<clsShopList::FoundItem> clsShopList::SearchItems(const QString& text, bool currentOnly) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name],[ItemManufacturer],[ItemQuantity],[ItemSize],[ItemStyle] FROM ShopList "
                           "WHERE [ItemName] LIKE ?") +
                modStyle::LikeEscapeClause +
                (currentOnly ? QStringLiteral(" AND [IsCurrent] = 1 ORDER BY [Name]") : QStringLiteral(" ORDER BY [Name]")),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
            {modStyle::ContainsPattern(text)});
    QList<FoundItem> found;
    for (; !rs.isEOF(); rs.MoveNext())
        found.append({rs.TextOrEmpty(QStringLiteral("Name")), rs.TextOrEmpty(QStringLiteral("ItemManufacturer")),
                      rs.TextOrEmpty(QStringLiteral("ItemQuantity")), rs.TextOrEmpty(QStringLiteral("ItemSize")),
                      rs.TextOrEmpty(QStringLiteral("ItemStyle"))});
    return found;
}

QStringList clsShopList::AllItemNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemName] FROM ShopList"), cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList names;
    names.reserve(int(rs.RecordCount()));
    for (; !rs.isEOF(); rs.MoveNext()) names << rs.TextOrEmpty(QStringLiteral("ItemName"));
    return names;
}

QStringList clsShopList::RecurringTitles() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Recurring] FROM Shoplist WHERE [Recurring] <> '' ORDER BY [ID]"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList titles;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString title = rs.TextOrEmpty(QStringLiteral("Recurring"));
        if (seen.contains(title.trimmed())) continue;
        seen.insert(title.trimmed());
        titles << title;
    }
    return titles;
}

QList<clsShopList::RecurringItem> clsShopList::RecurringItems() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ID],[Recurring],[ItemName],[ItemQuantity],[ItemManufacturer],[ItemSize] FROM "
                           "Shoplist WHERE length([Recurring]) >= 2 ORDER BY [ID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QList<RecurringItem> items;
    for (; !rs.isEOF(); rs.MoveNext())
        items.append({rs.Long(QStringLiteral("ID")), rs.TextOrEmpty(QStringLiteral("Recurring")),
                      rs.TextOrEmpty(QStringLiteral("ItemName")), rs.TextOrEmpty(QStringLiteral("ItemQuantity")),
                      rs.TextOrEmpty(QStringLiteral("ItemManufacturer")), rs.TextOrEmpty(QStringLiteral("ItemSize"))});
    return items;
}

QStringList clsShopList::DistinctDates() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT DISTINCT [Dates] FROM Shoplist WHERE [Dates] IS NOT NULL"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList dates;
    for (; !rs.isEOF(); rs.MoveNext()) dates << rs.TextOrEmpty(QStringLiteral("Dates"));
    return dates;
}

QStringList clsShopList::ListNames() {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name] FROM ShopList ORDER BY [Name]"), cn(), ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    QStringList names;
    QSet<QString> seen;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        const QString key = ado::NameKey(name);
        if (seen.contains(key)) continue;
        seen.insert(key);
        names << name;
    }
    return names;
}

void clsShopList::MendCurrentListSetting() {
    clsRegistry& reg = modGlobals::Registry();
    const QString named = reg.CurrentShoppingList();
    if (named.isEmpty() || cn().Scalar(QStringLiteral("SELECT 1 FROM ShopList WHERE [Name] = ? LIMIT 1"), {named}).isValid())
        return;
    const QVariant current =
        cn().Scalar(QStringLiteral("SELECT [Name] FROM ShopList WHERE [IsCurrent] = 1 ORDER BY [ID] LIMIT 1"));
    reg.CurrentShoppingList(current.isValid() ? current.toString() : QString());
}

QList<clsShopList::StoredRow> clsShopList::StoredRows(const QString& listName) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT *, (SELECT [OwnerList] FROM Coupons WHERE Coupons.[ID] = Shoplist.[CouponID]) "
                           "AS [CouponOwner] FROM Shoplist WHERE [Name] = ? ORDER BY [ID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {listName});
    QList<StoredRow> rows;
    for (; !rs.isEOF(); rs.MoveNext()) {
        StoredRow row;
        row.itemName = rs.TextOrEmpty(QStringLiteral("ItemName"));
        row.manufacturer = rs.TextOrEmpty(QStringLiteral("ItemManufacturer"));
        row.size = rs.TextOrEmpty(QStringLiteral("ItemSize"));
        row.quantity = rs.TextOrEmpty(QStringLiteral("ItemQuantity"));
        const QVariant cost = rs.Fields(QStringLiteral("ItemCost"));
        row.cost = cost.isNull() ? QStringLiteral("0") : exchangeNumber(cost);
        row.style = rs.TextOrEmpty(QStringLiteral("ItemStyle"));
        row.store = rs.TextOrEmpty(QStringLiteral("Store"));
        row.dates = rs.TextOrEmpty(QStringLiteral("Dates"));
        row.recurring = rs.TextOrEmpty(QStringLiteral("Recurring"));
        row.coupon = !rs.IsNull(QStringLiteral("Coupon")) && rs.Bool(QStringLiteral("Coupon"));
        row.id = rs.Long(QStringLiteral("ID"));
        row.couponId = rs.IsNull(QStringLiteral("CouponID")) ? 0 : rs.Long(QStringLiteral("CouponID"));
        row.couponOwner = rs.TextOrEmpty(QStringLiteral("CouponOwner"));
        QVariantMap read;
        for (const QString& field : EditorFields()) read.insert(field, rs.Fields(field));
        row.record = LoadedRecord(QStringLiteral("ShopList"), QStringLiteral("ID"), row.id, read);
        rows << row;
    }
    return rows;
}

namespace {

// The plan a save made before its transaction no longer holds: a row it joins onto is gone or
// renamed, a row it stores anew has an equal stored meanwhile, or a coupon it gives to the list
// was given elsewhere since. The save plans (and asks) again.
struct JoinPlanStale {};

// The coupons a save gives to its list by their ID, each with the owner ("" for none) it must
// still have when written: as the editor read it, or as the user agreed to replace; and those
// the user left with the list that took them meanwhile, which the rows holding them no longer
// hold.
struct CouponClaims {
    QHash<qint64, QString> take;
    QSet<qint64> declined;
    // What the row is stored with: a coupon left with another list is not the row's.
    bool declinedFor(const clsShopList::SaveRow& r) const { return r.couponId != 0 && declined.contains(r.couponId); }
};

// Before the write transaction: for each row that claims its coupon, planned (and asked) as the
// coupon claims of every list are; a save planned again asks only what it has not asked yet.
CouponClaims planCouponClaims(const QString& listName, const QList<const clsShopList::SaveRow*>& rows,
                              clsCoupon::ClaimAnswers& answered) {
    CouponClaims claims;
    for (const clsShopList::SaveRow* r : rows) {
        if (!r->coupon || r->couponId == 0 || claims.take.contains(r->couponId) || claims.declined.contains(r->couponId))
            continue;
        const clsCoupon::ClaimPlan plan = clsCoupon::PlanClaim(r->couponId, listName, r->couponOwner, r->couponPut, answered);
        if (plan.kind == clsCoupon::ClaimPlan::Take) claims.take.insert(r->couponId, plan.owner);
        if (plan.kind == clsCoupon::ClaimPlan::Declined) claims.declined.insert(r->couponId);
    }
    return claims;
}

// Claims a saved row's coupon for the list: the one the user put on the row, as planned;
// without one, a free coupon of exactly this item.
void claimCoupon(const QString& listName, const clsShopList::SaveRow& r, const CouponClaims& claims) {
    if (r.couponId == 0) {
        // a free coupon of the saved row's item marked as held by the list
        cn().Execute(ado::Write::Computed, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [ID] = (SELECT [ID] FROM Coupons "
                                    "WHERE [Manufacturer] = ? AND [Product] = ? AND [Size] = ? AND "
                                    "ifnull([OwnerList], '') = '' ORDER BY [ID] LIMIT 1)"),
                     {listName, r.manufacturer, r.itemName, r.size});
        return;
    }
    const auto owner = claims.take.constFind(r.couponId);
    if (owner == claims.take.cend()) return;  // gone, or the user kept the other list's claim
    // Given to another list since the plan: asked about first.
    if (clsCoupon::WriteClaim(r.couponId, listName, *owner) == clsCoupon::ClaimWrite::TakenSince) throw JoinPlanStale{};
}

qint64 insertSavedRow(const QString& listName, const QString& dates, const QString& recurring, bool current,
                      const clsShopList::SaveRow& r, const CouponClaims& claims) {
    // rows the list editor adds
    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO ShopList ([Name],[Store],[Dates],[ItemName],[ItemQuantity],"
                                "[ItemManufacturer],[ItemSize],[ItemStyle],[ItemCost],[Coupon],[CouponID],[Recurring],"
                                "[IsCurrent],[ItemSource]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'')"),
                 {modVerify::StoredName(listName), storeSpelling(r.store), dates, r.itemName.left(50), r.quantity,
                  r.manufacturer.left(50), r.size, r.style,
                  r.cost, r.coupon && !claims.declinedFor(r) ? 1 : 0, claims.declinedFor(r) ? 0 : r.couponId, recurring,
                  current ? 1 : 0});
    const qint64 id = cn().LastInsertId();
    claimCoupon(listName, r, claims);
    return id;
}

bool listIsCurrent(const QString& listName) {
    return cn().Scalar(QStringLiteral("SELECT COUNT(*) FROM ShopList WHERE [Name] = ? AND [IsCurrent] = 1"), {listName})
               .toLongLong() > 0;
}

// The list's one message, built from its rows as stored: a line "quantity manufacturer item"
// for each, in the order they were stored.
QString leaveListMessage(const QString& listName, const QString& dates) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [ItemQuantity],[ItemManufacturer],[ItemName] FROM ShopList WHERE [Name] = ? "
                           "ORDER BY [ID]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {listName});
    QString message;
    for (; !rs.isEOF(); rs.MoveNext())
        message += rs.TextOrEmpty(QStringLiteral("ItemQuantity")) + QLatin1Char(' ') +
                   rs.TextOrEmpty(QStringLiteral("ItemManufacturer")) + QLatin1Char(' ') +
                   rs.TextOrEmpty(QStringLiteral("ItemName")) + QStringLiteral("\r\n");
    // the list's reminder message made anew
    cn().Execute(ado::Write::Computed, QStringLiteral("DELETE FROM Messages WHERE [Title] = ?"), {listName.left(ListMessageTitleLength)});
    // the list's reminder message made anew
    cn().Execute(ado::Write::Computed, QStringLiteral("INSERT INTO Messages ([Title],[Body],[Date],[Type],[ReminderTime]) VALUES (?,?,?,?,4)"),
                 {listName.left(ListMessageTitleLength), message, dates, ListMessageType});
    return message;
}

// The fields of an editor row the user changed, by column, as they are stored: every field of
// a row without the values the editor read.
QVariantMap changedFields(const clsShopList::SaveRow& now, const std::optional<clsShopList::SaveRow>& read) {
    using Row = clsShopList::SaveRow;
    auto changed = [&](auto Row::*field) { return !read || now.*field != (*read).*field; };
    QVariantMap fields;
    if (changed(&Row::itemName)) fields.insert(QStringLiteral("ItemName"), now.itemName.left(50));
    if (changed(&Row::quantity)) fields.insert(QStringLiteral("ItemQuantity"), now.quantity);
    if (changed(&Row::manufacturer)) fields.insert(QStringLiteral("ItemManufacturer"), now.manufacturer.left(50));
    if (changed(&Row::size)) fields.insert(QStringLiteral("ItemSize"), now.size);
    if (changed(&Row::style)) fields.insert(QStringLiteral("ItemStyle"), now.style);
    if (changed(&Row::cost)) fields.insert(QStringLiteral("ItemCost"), now.cost);
    if (changed(&Row::coupon)) fields.insert(QStringLiteral("Coupon"), now.coupon ? 1 : 0);
    if (changed(&Row::couponId)) fields.insert(QStringLiteral("CouponID"), now.couponId);
    if (changed(&Row::store)) fields.insert(QStringLiteral("Store"), storeSpelling(now.store));
    return fields;
}

// A quantity changed here and elsewhere, both amounts: the user's own difference goes onto the
// amount stored (loaded 1, a recipe made it 4, the user 2: 5). Anything else is asked about.
bool mergeQuantity(const QString& field, const QVariant& loaded, const QVariant& stored, const QVariant& now,
                   QVariant& joined) {
    if (field != QLatin1String("ItemQuantity")) return false;
    const auto before = ListQuantity::Read(loaded.toString());
    const auto there = ListQuantity::Read(stored.toString());
    const auto mine = ListQuantity::Read(now.toString());
    if (!before || !there || !mine) return false;
    const auto difference = ListQuantity::Subtract(*mine, *before);
    const auto sum = difference ? ListQuantity::Sum(*there, *difference) : std::nullopt;
    if (!sum || sum->num <= 0) return false;
    joined = ListQuantity::Format(*sum);
    return true;
}

// IDs as one bound value, read back in SQL through json_each.
QString idArray(const QList<qint64>& ids) {
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids) parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace

void clsShopList::SaveList(const QString& listName, const QString& dates, const QString& recurring,
                           const QList<SaveRow>& rows, QString* message) {
    clsCoupon::ClaimAnswers answered;
    QList<const SaveRow*> all;
    for (const SaveRow& r : rows) all << &r;
    for (int round = 0;; ++round) {
        const CouponClaims claims = planCouponClaims(listName, all, answered);
        try {
            ado::InTransaction(cn(), [&] {
                const bool current = listIsCurrent(listName);
                // rows the user removed in the list editor
                cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM ShopList WHERE [Name] = ?"), {listName});
                for (const SaveRow& r : rows) insertSavedRow(listName, dates, recurring, current, r, claims);
                if (message) *message = leaveListMessage(listName, dates);
            });
            return;
        } catch (const JoinPlanStale&) {
            if (round >= 4)
                throw VbError(LoadedRecord::ChangedElsewhere,
                              QStringLiteral("The list ") + listName +
                                  QStringLiteral(" kept changing in another window or program while it was being saved."));
        }
    }
}

QString clsShopList::CouponOwner(qint64 couponId) {
    return cn().Scalar(QStringLiteral("SELECT [OwnerList] FROM Coupons WHERE [ID] = ?"), {couponId}).toString();
}

clsShopList::Fate clsShopList::ListFate(const QString& listName, const QList<qint64>& ids, QString* movedTo) {
    if (ids.isEmpty()) return Fate::Kept;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name], COUNT(*) AS [Rows] FROM ShopList WHERE [ID] IN "
                           "(SELECT [value] FROM json_each(?)) GROUP BY [Name] ORDER BY COUNT(*) DESC, MIN([ID])"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {idArray(ids)});
    QString other;
    for (; !rs.isEOF(); rs.MoveNext()) {
        const QString name = rs.TextOrEmpty(QStringLiteral("Name"));
        if (vb::FoldAscii(name) == vb::FoldAscii(listName)) return Fate::Kept;
        if (other.isEmpty()) other = name;
    }
    if (!other.isEmpty()) {
        if (movedTo) *movedTo = other;
        return Fate::Moved;
    }
    // None of the rows read is stored: saved anew elsewhere while rows of the name are there.
    return cn().Scalar(QStringLiteral("SELECT 1 FROM ShopList WHERE [Name] = ? LIMIT 1"), {listName}).isValid()
               ? Fate::Kept
               : Fate::Deleted;
}

QString clsShopList::EqualRowKey(const QString& item, const QString& manufacturer, const QString& size) {
    return vb::FoldAscii(item) + QChar(0x1f) + vb::FoldAscii(manufacturer) + QChar(0x1f) + vb::FoldAscii(size);
}

bool clsShopList::SameCost(const QString& a, const QString& b) {
    double x = 0, y = 0;
    if (ListQuantity::LocaleNumber(a, &x, false) && ListQuantity::LocaleNumber(b, &y, false))
        return vb::CurrencyFromDouble(x) == vb::CurrencyFromDouble(y);
    return a == b;
}

bool clsShopList::AskNewCost(const QString& manufacturer, const QString& item, const QString& existingCost,
                             const QString& newCost) {
    // A cost as the user reads money ("$3.20"); a text that is no number as it stands.
    auto money = [](const QString& cost) {
        double value = 0;
        return ListQuantity::LocaleNumber(cost, &value, false) ? vb::FormatMoney(value) : cost;
    };
    modGlobals::MsgResult =
        MsgBox(manufacturer + QStringLiteral("'s ") + item +
                   QStringLiteral(" already exists on this List but at a different Cost. The existing cost is ") +
                   money(existingCost) + QStringLiteral(" and the new cost is ") + money(newCost) +
                   QStringLiteral(". Would you like to use the new cost?"),
               vbYesNo + vbQuestion, QStringLiteral("Choose Cost"));
    return modGlobals::MsgResult == vbYes;
}

const QStringList& clsShopList::EditorFields() {
    static const QStringList fields{QStringLiteral("ItemName"),  QStringLiteral("ItemQuantity"),
                                    QStringLiteral("ItemManufacturer"), QStringLiteral("ItemSize"),
                                    QStringLiteral("ItemStyle"), QStringLiteral("ItemCost"),
                                    QStringLiteral("Coupon"),    QStringLiteral("CouponID"),
                                    QStringLiteral("Store")};
    return fields;
}

namespace {

QString keyOf(const clsShopList::SaveRow& r) { return clsShopList::EqualRowKey(r.itemName, r.manufacturer, r.size); }

// The stored rows of a list that a row stored anew joins, by their key: of equal rows the first
// whose quantity is an amount. The rows in own (read by the editor, or stored by this save) are
// the editor's own and never joined onto.
QHash<QString, clsShopList::StoredRow> joinableRows(const QString& listName, const QSet<qint64>& own) {
    QHash<QString, clsShopList::StoredRow> rows;
    for (const clsShopList::StoredRow& r : clsShopList::StoredRows(listName)) {
        if (own.contains(r.id) || !ListQuantity::Read(r.quantity)) continue;
        const QString key = clsShopList::EqualRowKey(r.itemName, r.manufacturer, r.size);
        if (!rows.contains(key)) rows.insert(key, r);
    }
    return rows;
}

// A row stored elsewhere that rows of the editor join: the amounts they add onto it, and the
// cost the user chose for it, if the user did.
struct Join {
    clsShopList::StoredRow into;
    ListQuantity::Amount added;
    std::optional<double> cost;
};

// A row whose stored amount is no longer what the user typed, told after the save: an edit of
// the save, the row's item, its amount as read and the user's (join: the amount added onto it).
struct Told {
    qsizetype edit = 0;
    QString item, loaded, mine;
    bool join = false;
};

// A change of an amount with its sign ("+1", "-1/2").
QString signedAmount(const ListQuantity::Amount& a) {
    return (a.num > 0 ? QStringLiteral("+") : QString()) + ListQuantity::Format(a);
}

// Tells, once, which rows hold an amount other than the one the user typed, now the save is written.
void tellJoins(const QString& listName, const QList<Told>& told, const QList<LoadedRecord::Since>& found) {
    const QString quantity = QStringLiteral("ItemQuantity");
    QStringList lines;
    for (const Told& t : told) {
        if (t.edit >= found.size()) continue;
        const LoadedRecord::Since& since = found[t.edit];
        const bool merged = since.merged.contains(quantity);
        if (t.join) {
            // The row as stored when the save planned the join, or as the write found it.
            const QString there = merged ? since.stored.value(quantity).toString() : t.loaded;
            const auto sum = ListQuantity::Add(ListQuantity::Value(there), ListQuantity::Value(t.mine));
            const QString now = merged ? since.merged.value(quantity).toString()
                                       : (sum ? ListQuantity::Format(*sum) : QString());
            lines << t.item + QStringLiteral(": ") + there + QStringLiteral(" added elsewhere, your ") + t.mine +
                         QStringLiteral(" makes ") + now;
            continue;
        }
        if (!merged) continue;
        const auto difference = ListQuantity::Subtract(ListQuantity::Value(t.mine), ListQuantity::Value(t.loaded));
        if (!difference) continue;
        lines << t.item + QStringLiteral(": ") + since.stored.value(quantity).toString() +
                     QStringLiteral(" after a change elsewhere, your ") + signedAmount(*difference) +
                     QStringLiteral(" makes ") + since.merged.value(quantity).toString();
    }
    if (lines.isEmpty()) return;
    MsgBox(QStringLiteral("The list ") + listName +
               QStringLiteral(" was also changed in another window or program while this window showed it, so your "
                              "changes were joined with those:\r\n\r\n") +
               lines.join(QStringLiteral("\r\n")),
           vbOKOnly + vbInformation, QStringLiteral("List Items Joined"));
}

}  // namespace

LoadedRecord::Result clsShopList::SaveListChanges(const QString& listName, const QString& dates,
                                                  const QString& recurring, const QString& loadedDates,
                                                  const QString& loadedRecurring,
                                                  const QHash<qint64, QVariantMap>& rowMarks, const QList<EditedRow>& rows,
                                                  const QList<LoadedRecord>& removed, QString* message) {
    // The list's marks stand on every row of it: only those the user changed are written, each
    // over what the editor read, or over the value changed elsewhere that the user agreed to replace.
    QVariantMap marksNow;
    if (dates != loadedDates) marksNow.insert(QStringLiteral("Dates"), dates);
    if (recurring != loadedRecurring) marksNow.insert(QStringLiteral("Recurring"), recurring);
    // The marks a row holds as its save compares them: as the editor read it, or, for a row it never
    // showed, as stored now (the list's marks go onto it as before).
    auto marksOf = [&](const LoadedRecord& row) {
        const QVariantMap read = rowMarks.value(row.key().toLongLong());
        if (read.isEmpty()) return row.values();
        QVariantMap marks;
        for (auto it = marksNow.cbegin(); it != marksNow.cend(); ++it) marks.insert(it.key(), read.value(it.key()));
        return marks;
    };
    LoadedRecord::Since marksAgreed;
    if (!marksNow.isEmpty()) {
        for (const LoadedRecord& row : LoadedRecord::ReadAll(QStringLiteral("ShopList"), QStringLiteral("ID"),
                                                             marksNow.keys(), QStringLiteral("[Name] = ?"), {listName})) {
            const QVariantMap read = marksOf(row);
            for (auto it = marksNow.cbegin(); it != marksNow.cend(); ++it) {
                const QVariant stored = row.value(it.key());
                if (marksAgreed.both.contains(it.key()) || LoadedRecord::SameValue(stored, read.value(it.key())) ||
                    LoadedRecord::SameValue(stored, it.value()))
                    continue;
                marksAgreed.both << it.key();
                marksAgreed.stored.insert(it.key(), stored);
            }
        }
        if (!marksAgreed.both.isEmpty()) {
            marksAgreed.state = LoadedRecord::State::Changed;
            const LoadedRecord::Subject listSubject{
                QStringLiteral("list"),
                {{QStringLiteral("Dates"), QStringLiteral("Date")}, {QStringLiteral("Recurring"), QStringLiteral("Recurring")}},
                {}};
            if (LoadedRecord::Ask(LoadedRecord::Edit{nullptr, marksNow, listName}, marksAgreed, listSubject, false) != vbYes)
                return LoadedRecord::Cancelled;
        }
    }
    // The rows the editor read are its own: a row stored anew never joins one of them.
    QSet<qint64> own;
    for (const EditedRow& e : rows)
        for (const LoadedRecord& r : e.read) own.insert(r.key().toLongLong());
    for (const LoadedRecord& r : removed) own.insert(r.key().toLongLong());
    const LoadedRecord::Subject subject{
        QStringLiteral("list item"),
        {{QStringLiteral("ItemName"), QStringLiteral("Item")},
         {QStringLiteral("ItemQuantity"), QStringLiteral("Quantity")},
         {QStringLiteral("ItemManufacturer"), QStringLiteral("Manufacturer")},
         {QStringLiteral("ItemSize"), QStringLiteral("Size")},
         {QStringLiteral("ItemStyle"), QStringLiteral("Category")},
         {QStringLiteral("ItemCost"), QStringLiteral("Cost")},
         {QStringLiteral("CouponID"), QStringLiteral("Coupon")}},
        mergeQuantity};
    // "Choose Cost" answered, by the stored row and the two costs: a save planned again asks
    // only what it has not asked yet.
    QHash<QString, bool> costChosen;
    clsCoupon::ClaimAnswers couponAnswered;  // "Coupon Changed" answered, the same way
    for (int round = 0;; ++round) {
        // Before the transaction, so every question comes first: the rows that go in anew (added
        // here, or edited here and deleted elsewhere), and the stored rows they join.
        QList<const SaveRow*> anew;
        for (const EditedRow& e : rows) {
            if (e.read.isEmpty())
                anew << &e.row;
            else if (!changedFields(e.row, e.shown).isEmpty() &&
                     !LoadedRecord::Read(QStringLiteral("ShopList"), QStringLiteral("ID"), e.read.first().key(), {})
                          .isLoaded())
                anew << &e.row;
        }
        QList<Join> joins;
        QHash<const SaveRow*, qsizetype> joinOf;
        const QHash<QString, StoredRow> joinable = joinableRows(listName, own);
        for (const SaveRow* r : anew) {
            const auto amount = ListQuantity::Read(r->quantity);
            const auto into = joinable.constFind(keyOf(*r));
            if (!amount || into == joinable.cend()) continue;
            qsizetype j = 0;
            while (j < joins.size() && joins[j].into.id != into->id) ++j;
            const auto added = ListQuantity::Add(j < joins.size() ? joins[j].added : ListQuantity::Amount{}, *amount);
            if (!added || !ListQuantity::Add(ListQuantity::Value(into->quantity), *added)) continue;
            if (j == joins.size()) joins << Join{*into, {}, {}};
            Join& join = joins[j];
            const QString cost = join.cost ? exchangeNumber(*join.cost) : join.into.cost;
            const QString newCost = exchangeNumber(r->cost);
            const QString question = QString::number(join.into.id) + QLatin1Char(' ') + cost + QLatin1Char(' ') + newCost;
            if (!SameCost(cost, newCost) && !costChosen.contains(question))
                costChosen.insert(question, AskNewCost(r->manufacturer, r->itemName, cost, newCost));
            if (costChosen.value(question)) join.cost = r->cost;
            join.added = *added;
            joinOf.insert(r, j);
        }

        // The records the save works on; reserved up front, so the edits' pointers stay valid.
        qsizetype count = removed.size() + joins.size();
        for (const EditedRow& e : rows) count += e.read.size();
        QList<LoadedRecord> records;
        records.reserve(count);
        QList<qint64> kept;  // rows read that stay: they still carry the list's name when it was not renamed
        QList<LoadedRecord::Edit> edits;
        QList<const SaveRow*> added, written;
        QHash<qint64, const SaveRow*> rowOf;  // a changed row by the stored row it is written into
        QSet<const SaveRow*> storedAnew;      // changed rows whose stored row was gone: added again
        QSet<const SaveRow*> couponChanged;   // changed rows whose coupon the user changed
        QList<Told> told;
        for (const EditedRow& e : rows) {
            if (e.read.isEmpty()) {
                added << &e.row;
                continue;
            }
            kept << e.read.first().key().toLongLong();
            QVariantMap fields = changedFields(e.row, e.shown);
            if (fields.isEmpty()) {
                for (const LoadedRecord& r : e.read) kept << r.key().toLongLong();
                continue;
            }
            if (fields.contains(QStringLiteral("CouponID")) || fields.contains(QStringLiteral("Coupon")))
                couponChanged.insert(&e.row);
            // Equal rows shown as one and changed are stored as one: the first takes the whole
            // quantity, the others go.
            if (e.read.size() > 1) fields.insert(QStringLiteral("ItemQuantity"), e.row.quantity);
            for (qsizetype i = 0; i < e.read.size(); ++i) {
                records << e.read[i];
                if (i == 0) {
                    if (fields.contains(QStringLiteral("ItemQuantity")))
                        told << Told{edits.size(), e.row.itemName, e.read[i].text(QStringLiteral("ItemQuantity")),
                                     e.row.quantity};
                    edits << LoadedRecord::Edit{&records.last(), fields, e.row.itemName};
                    rowOf.insert(e.read[i].key().toLongLong(), &e.row);
                    written << &e.row;
                } else {
                    edits << LoadedRecord::Edit{&records.last(), {}, e.row.itemName, true};
                }
            }
        }
        for (const LoadedRecord& r : removed) {
            records << r;
            edits << LoadedRecord::Edit{&records.last(), {}, r.text(QStringLiteral("ItemName")), true};
        }
        // A join writes onto the stored row through LoadedRecord too: changed again meanwhile, its
        // amount takes the user's on top, and anything else is asked about.
        for (const Join& join : joins) {
            records << join.into.record;
            QVariantMap now{{QStringLiteral("ItemQuantity"),
                             ListQuantity::Format(*ListQuantity::Add(ListQuantity::Value(join.into.quantity), join.added))}};
            if (join.cost) now.insert(QStringLiteral("ItemCost"), *join.cost);
            told << Told{edits.size(), join.into.itemName, join.into.quantity, ListQuantity::Format(join.added), true};
            edits << LoadedRecord::Edit{&records.last(), now, join.into.itemName};
        }

        // A coupon is claimed for a row stored anew and for a row whose coupon the user changed;
        // one another list took meanwhile is asked about here, before the transaction.
        QList<const SaveRow*> claiming(couponChanged.cbegin(), couponChanged.cend());
        for (const SaveRow* r : added)
            if (!joinOf.contains(r)) claiming << r;
        const CouponClaims claims = planCouponClaims(listName, claiming, couponAnswered);
        // A row whose coupon the user left with the list that took it is stored holding none.
        for (LoadedRecord::Edit& e : edits) {
            const SaveRow* r = e.remove ? nullptr : rowOf.value(e.record->key().toLongLong());
            if (!r || !couponChanged.contains(r) || !claims.declinedFor(*r)) continue;
            e.now.insert(QStringLiteral("Coupon"), 0);
            e.now.insert(QStringLiteral("CouponID"), qint64(0));
        }

        QSet<qint64> inserted;  // rows this save stored anew: its own, never joined
        auto storeAnew = [&](const SaveRow& r, bool current) {
            inserted.insert(insertSavedRow(listName, dates, recurring, current, r, claims));
        };
        // A row that goes in as a row of its own while an equal one is stored now, unseen by the plan.
        auto joinsUnplanned = [&](const SaveRow& r, const QHash<QString, StoredRow>& stored) {
            return !joinOf.contains(&r) && ListQuantity::Read(r.quantity) && stored.contains(keyOf(r));
        };
        QList<LoadedRecord::Since> found;
        LoadedRecord::Result result;
        try {
            result = LoadedRecord::Save(
                edits, subject,
                [&] {
                    // The question about a renamed or deleted list was asked before this transaction;
                    // a change that came in since then stops the save.
                    if (ListFate(listName, kept) != Fate::Kept)
                        throw VbError(VbError::RowDeleted, QStringLiteral("The list ") + listName +
                                                               QStringLiteral(" was renamed or deleted while it was being saved"));
                    // Nothing is stored twice: the rows stored now are the ones the plan joined onto.
                    const QHash<QString, StoredRow> stored = joinableRows(listName, own + inserted);
                    for (const Join& join : joins)
                        if (stored.value(EqualRowKey(join.into.itemName, join.into.manufacturer, join.into.size)).id !=
                            join.into.id)
                            throw JoinPlanStale{};
                    for (const SaveRow* r : added)
                        if (joinsUnplanned(*r, stored)) throw JoinPlanStale{};
                    const bool current = listIsCurrent(listName);
                    if (!marksNow.isEmpty())
                        for (const LoadedRecord& row :
                             LoadedRecord::ReadAll(QStringLiteral("ShopList"), QStringLiteral("ID"), marksNow.keys(),
                                                   QStringLiteral("[Name] = ?"), {listName}))
                            LoadedRecord(QStringLiteral("ShopList"), QStringLiteral("ID"), row.key(), marksOf(row))
                                .Write(marksNow, &marksAgreed);
                    for (const SaveRow* r : written)
                        if (!storedAnew.contains(r) && couponChanged.contains(r) && r->coupon)
                            claimCoupon(listName, *r, claims);
                    for (const SaveRow* r : added)
                        if (!joinOf.contains(r)) storeAnew(*r, current);
                    if (message) *message = leaveListMessage(listName, dates);
                },
                [&](const LoadedRecord::Edit& e) {
                    // A row deleted elsewhere that the user edited, stored again as the user agreed:
                    // onto the row it joins, or as a row of its own. The row a join went onto gone
                    // since the plan: planned again.
                    const SaveRow* r = rowOf.value(e.record->key().toLongLong());
                    if (!r) throw JoinPlanStale{};
                    storedAnew.insert(r);
                    if (joinOf.contains(r)) return;
                    if (joinsUnplanned(*r, joinableRows(listName, own + inserted))) throw JoinPlanStale{};
                    storeAnew(*r, listIsCurrent(listName));
                },
                &found);
        } catch (const JoinPlanStale&) {
            if (round >= 4)
                throw VbError(LoadedRecord::ChangedElsewhere,
                              QStringLiteral("The list ") + listName +
                                  QStringLiteral(" kept changing in another window or program while it was being saved."));
            continue;
        }
        if (result == LoadedRecord::Saved) tellJoins(listName, told, found);
        return result;
    }
}

void clsShopList::UpdateCoupons(const QString& manufacturer, const QString& product, const QString& size,
                                const QString& owner, qint64 couponId, const QString& listName) {
    if (couponId != 0) {
        if (!owner.isEmpty())
            // the coupon the user attached, while free or already the owner's
            cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [ID] = ? AND "
                                                             "ifnull([OwnerList], '') IN ('', ?)"),
                         {owner, couponId, owner});
        else
            // the coupon the user released, while the list still holds it
            cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = '' WHERE [ID] = ? AND [OwnerList] = ?"),
                         {couponId, listName});
        return;
    }
    if (!owner.isEmpty())
        // the coupon the user attached or released
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [ID] = (SELECT [ID] FROM Coupons WHERE "
                                    "[Manufacturer] = ? AND [Product] = ? AND [Size] = ? AND ifnull([OwnerList], '') = '' "
                                    "ORDER BY [ID] LIMIT 1)"),
                     {owner, manufacturer, product, size});
    else
        // the coupon the user attached or released
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = '' WHERE [ID] = (SELECT [ID] FROM Coupons WHERE "
                                    "[Manufacturer] = ? AND [Product] = ? AND [Size] = ? AND [OwnerList] = ? "
                                    "ORDER BY [ID] LIMIT 1)"),
                     {manufacturer, product, size, listName});
}

bool clsShopList::IsExactlyCurrent(const QString& listName) {
    // The list has rows, and no row breaks the match: none of its rows is not current, and no
    // current row belongs to another list.
    return cn().Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ShopList WHERE [Name] = ?) AND NOT EXISTS "
                                      "(SELECT 1 FROM ShopList WHERE ([Name] = ?) <> (ifnull([IsCurrent], 0) = 1))"),
                       {listName, listName})
               .toLongLong() != 0;
}
