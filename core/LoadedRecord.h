#pragma once
// A stored row a window loaded and may save later: the one way a window's edit of a row it read
// reaches the database. It keeps the fields as they were read; a save writes only the fields
// whose value in the window differs from the loaded one, and writes each only where the row
// still holds the loaded value (a compare-and-set, checked inside the write transaction). A
// field changed elsewhere and not in the window is kept; one changed in both places to different
// values, or a row deleted meanwhile, is a conflict that the save asks about first.
//
//     LoadedRecord product = LoadedRecord::Read("Product", "ID", id, {"Name", "Cost"});
//     ... the window shows product.value("Name") and the user edits it ...
//     QVariantMap now{{"Name", typedName}, {"Cost", typedCost}};
//     if (LoadedRecord::Save({{&product, now, name}}, {"product"}) == LoadedRecord::Saved) close();
//
// Deleting a loaded row goes through here too (Remove), so a row changed elsewhere since it was
// read is not deleted unasked. Uses QtCore and the data layer; the questions go through the
// message-box service, always before the write transaction begins.
#include "platform/data/ado.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class LoadedRecord {
public:
    LoadedRecord() = default;
    // A row as the window read it (fields by their column names).
    LoadedRecord(QString table, QString keyField, QVariant key, QVariantMap loaded);
    // Reads fields of the row whose keyField is key; isLoaded() is false when there is none.
    // A failure reaches the caller. cn: the database the row lives in, when it is not the
    // program's own (modConnection::cn()); the record reads and writes there from then on.
    static LoadedRecord Read(const QString& table, const QString& keyField, const QVariant& key,
                             const QStringList& fields, ado::Connection* cn = nullptr);
    // Every row of table that where selects (a condition with "?" for params), each as a
    // LoadedRecord of fields, in the order of orderBy (a column list; empty for the key's order).
    static QList<LoadedRecord> ReadAll(const QString& table, const QString& keyField, const QStringList& fields,
                                       const QString& where, const QVariantList& params,
                                       const QString& orderBy = QString(), ado::Connection* cn = nullptr);

    bool isLoaded() const { return m_loaded; }
    const QString& table() const { return m_table; }
    // The database the row lives in; a record made by the constructor lives in the program's
    // own until setConnection names another.
    ado::Connection& connection() const;
    void setConnection(ado::Connection* cn) { m_cn = cn; }
    const QVariant& key() const { return m_key; }
    const QVariantMap& values() const { return m_values; }
    QVariant value(const QString& field) const { return m_values.value(field); }
    QString text(const QString& field) const;  // Null reads as ""

    // What became of the row since it was read, against the values the window holds now.
    enum class State { Unchanged, Changed, Gone };
    struct Since {
        State state = State::Unchanged;
        QStringList changedHere;  // fields the window changed
        QStringList both;         // of those, fields changed elsewhere too, to another value
        QVariantMap stored;       // the row as stored now (empty when gone)
        QVariantMap merged;       // fields changed in both places that the subject's merge joined
        // What the subject's join found changed in both places besides the fields in both: the
        // name the user knows it by ("Ingredient 3") and its value as the window shows it.
        QList<QPair<QString, QString>> clashes;
        bool conflict() const { return state == State::Gone || !both.isEmpty() || !clashes.isEmpty(); }
    };
    // A read, no lock held. now holds the window's value of each field it may change; fields it
    // does not name count as unchanged.
    // merge, when given, may join a field changed in both places (an amount added to elsewhere
    // and changed here): it returns true and sets the joined value, which is then no conflict.
    using Merge = std::function<bool(const QString& field, const QVariant& loaded, const QVariant& stored,
                                     const QVariant& now, QVariant& joined)>;
    Since Compare(const QVariantMap& now, const Merge& merge = {}) const;

    // Inside the write transaction: writes the fields of now that differ from the loaded values,
    // each only where the row still holds the loaded value, or the value of agreed.stored that the
    // user agreed to replace. Throws ChangedElsewhere (nothing of the row written) when the row is
    // gone or such a field holds something else. Gives the number of fields written.
    int Write(const QVariantMap& now, const Since* agreed = nullptr) const;
    // Inside the write transaction: deletes the row where it still holds the loaded values (or
    // agreed.stored); throws ChangedElsewhere otherwise. A row already gone is no conflict.
    void Remove(const Since* agreed = nullptr) const;

    // After a save: the row as stored now becomes the loaded one (isLoaded() false when gone).
    void Reload();

    // For a record class's member that writes values its caller gives and has no window to
    // ask from: Write in a transaction of its own, then Reload. Throws ChangedElsewhere
    // (nothing written) when the row is gone or a field it writes was changed elsewhere.
    int WriteUnasked(const QVariantMap& now);

    // Equal as a save compares them: numbers by value, texts exactly (letter case counts), and
    // Null the same as "".
    static bool SameValue(const QVariant& a, const QVariant& b);

    // The error a write throws on a conflict; the save asks again.
    static constexpr long ChangedElsewhere = 3197;

    // ---- the save cycle every window goes through
    // One row's edit: the record, the window's values (for a removal, none), and the name the
    // user knows the row by ("Milk"), for the questions.
    struct Edit {
        LoadedRecord* record = nullptr;
        QVariantMap now;
        QString name;
        bool remove = false;
    };
    // For a row whose several fields hold what the user knows as one list (a recipe's ingredient
    // lines): called after each comparison with the window's values, it may join those fields as a
    // whole. It sets since.merged to every such field's joined value (written over what
    // since.stored holds, also where the window left the field as loaded), takes them out of
    // since.both, and names in since.clashes what was changed in both places.
    using Join = std::function<void(const LoadedRecord& record, const QVariantMap& now, Since& since)>;
    // The kind of thing the rows are, as the questions name it ("product", "coupon", "list item"),
    // and the names the user knows their fields by (a column not named shows as it is).
    struct Subject {
        QString kind;
        QHash<QString, QString> fieldNames;
        Merge merge;
        Join join;
    };
    enum Result { Saved, Cancelled };
    // Saves the edits: asks, with no lock held, about each row changed in both places ("<Kind>
    // Changed": Yes replaces those changes, No writes nothing) and each row gone meanwhile ("<Kind>
    // Not Found": with saveGoneAsNew, Yes stores the window's row anew through it; without, it is
    // told and nothing is written). Then writes every edit, and alsoInTransaction (the caller's
    // other writes of the same save), in one transaction; a change that came in between rolls it
    // back and asks again. The edits' records live in one database. Each saved record is
    // reloaded. Cancelled: nothing was written. A data failure reaches the caller. written, when
    // given, gets each edit's row as the write found it (its merged fields the joined values), so
    // the caller can tell the user what was joined.
    static Result Save(const QList<Edit>& edits, const Subject& subject,
                       const std::function<void()>& alsoInTransaction = {},
                       const std::function<void(const Edit&)>& saveGoneAsNew = {},
                       QList<Since>* written = nullptr);
    // The question of one conflict, as Save asks it; vbYes to go on.
    static int Ask(const Edit& edit, const Since& since, const Subject& subject, bool canSaveAsNew);

private:
    QString selectList(const QStringList& fields) const;
    QVariantMap readStored(const QStringList& fields) const;
    QString m_table, m_keyField;
    QVariant m_key;
    QVariantMap m_values;
    bool m_loaded = false;
    ado::Connection* m_cn = nullptr;
};
