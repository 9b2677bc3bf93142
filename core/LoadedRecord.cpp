/*
 * Saves edits of rows that others may have changed since they were read. Save drives the cycle:
 * Compare reads each row again and sorts its differences, Ask puts conflicts to the user, then
 * Write and Remove run in one transaction. Those two read the row once more and throw
 * ChangedElsewhere if it no longer matches what was loaded or agreed, which sends Save into
 * another round. The loaded values stay as they were until Reload, so each round measures against
 * the same starting point. SameValue decides what counts as a difference throughout.
 */
#include "LoadedRecord.h"

#include "modConnection.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QSet>

namespace {

// Table and field names come from the program, never from the user; a bracket in one would
// break out of the quoting, so it is refused rather than written into the statement.
QString bracketed(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        throw VbError(VbError::ProviderError, QStringLiteral("Invalid field or table name '%1'.").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Bool counts as a number so that a stored 1 and a true from the window compare equal in
// SameValue.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Builds the error without throwing it. Its number matters more than its text: Save retries on
// ChangedElsewhere and passes other errors on.
VbError changedElsewhere(const QString& table) {
    return VbError(LoadedRecord::ChangedElsewhere,
                   QStringLiteral("A row of %1 was changed by another window or program while it was being saved.")
                       .arg(table));
}

// Makes the box caption from the kind: "list item" becomes "List Item". Empty parts are skipped
// because w[0] needs at least one character.
QString capitalized(const QString& kind) {
    QStringList words = kind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : words) w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// The stored value as a question shows it: Null and "" both read as empty, texts stand in quotes,
// and a Bool goes the way of texts instead of being shown as a number.
QString shown(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QStringLiteral("empty");
    if (isNumber(v) && v.typeId() != QMetaType::Bool) return vb::Str(v.toDouble()).trimmed();
    const QString text = v.toString();
    return text.isEmpty() ? QStringLiteral("empty") : QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// Takes the values on the caller's word, without a read, and counts the row as loaded. They must
// be what the database held, since later saves measure changes against them.
LoadedRecord::LoadedRecord(QString table, QString keyField, QVariant key, QVariantMap loaded)
    : m_table(std::move(table)), m_keyField(std::move(keyField)), m_key(std::move(key)), m_values(std::move(loaded)),
      m_loaded(true) {}

// Keeps the order of fields, because the readers fetch columns by position. With no fields it
// selects the key, as a SELECT needs at least one column.
QString LoadedRecord::selectList(const QStringList& fields) const {
    QStringList columns;
    for (const QString& f : fields) columns << bracketed(f);
    return columns.isEmpty() ? bracketed(m_keyField) : columns.join(QLatin1Char(','));
}

ado::Connection& LoadedRecord::connection() const { return m_cn ? *m_cn : modConnection::cn(); }

LoadedRecord LoadedRecord::Read(const QString& table, const QString& keyField, const QVariant& key,
                                const QStringList& fields, ado::Connection* cn) {
    LoadedRecord record(table, keyField, key, {});
    record.m_cn = cn;
    record.m_values = record.readStored(fields);
    // The constructor has already set the flag, so it is corrected here: an empty map from
    // readStored means there was no row.
    record.m_loaded = !record.m_values.isEmpty() || fields.isEmpty();
    if (fields.isEmpty()) {
        // Only the key asked for: the row is loaded when it exists.
        record.m_loaded = record.connection()
                              .Scalar(QStringLiteral("SELECT 1 FROM ") + bracketed(table) + QStringLiteral(" WHERE ") +
                                          bracketed(keyField) + QStringLiteral(" = ?"),
                                      {key})
                              .isValid();
    }
    return record;
}

// Table, key and field names are bracketed, but where and orderBy go into the statement as
// written, so values belong in params. The probe record exists only to borrow selectList and
// connection.
QList<LoadedRecord> LoadedRecord::ReadAll(const QString& table, const QString& keyField, const QStringList& fields,
                                          const QString& where, const QVariantList& params, const QString& orderBy,
                                          ado::Connection* cn) {
    LoadedRecord probe(table, keyField, {}, {});
    probe.m_cn = cn;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + bracketed(keyField) + QLatin1Char(',') + probe.selectList(fields) +
                QStringLiteral(" FROM ") + bracketed(table) +
                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(" ORDER BY ") +
                (orderBy.isEmpty() ? bracketed(keyField) : orderBy),
            probe.connection(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    QList<LoadedRecord> rows;
    for (; !rs.isEOF(); rs.MoveNext()) {
        QVariantMap values;
        // Column 0 is the key, so the field at index i is found in column i + 1.
        for (int i = 0; i < fields.size(); ++i) values.insert(fields[i], rs.Fields(i + 1));
        rows << LoadedRecord(table, keyField, rs.Fields(0), values);
        // The constructor takes no connection; without this line the record would later save to
        // the program's own database instead of the one it was read from.
        rows.last().m_cn = cn;
    }
    return rows;
}

// A field that was not loaded reads as "" too, just like Null.
QString LoadedRecord::text(const QString& field) const {
    const QVariant v = m_values.value(field);
    return v.isNull() ? QString() : v.toString();
}

// An empty map is the sign for a row that is gone, and callers rely on it. That is why a row found
// with no fields asked for still puts its key into the map.
QVariantMap LoadedRecord::readStored(const QStringList& fields) const {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + selectList(fields) + QStringLiteral(" FROM ") + bracketed(m_table) +
                QStringLiteral(" WHERE ") + bracketed(m_keyField) + QStringLiteral(" = ?"),
            connection(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {m_key});
    QVariantMap values;
    if (rs.isEOF()) return values;
    if (fields.isEmpty()) values.insert(m_keyField, m_key);
    for (int i = 0; i < fields.size(); ++i) values.insert(fields[i], rs.Fields(i));
    return values;
}

// The number 2.5 equals the text "2.50", because one side being a number is enough to compare by
// value; the texts "2.5" and "2.50" differ. Null equals "" but not 0. A text that cannot be read
// as a number is compared as text.
bool LoadedRecord::SameValue(const QVariant& a, const QVariant& b) {
    const bool aEmpty = !a.isValid() || a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = !b.isValid() || b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty) return aEmpty == bEmpty;
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x == y;
    }
    return a.toString() == b.toString();
}

// Sorts each field by three values. Loaded 2, stored 2, now 3 is a change made here only; loaded
// 2, stored 5, now 2 is one made elsewhere and kept. Loaded 2, stored 5, now 3 was changed in both
// places and goes to merged or both. Loaded 2, stored 3, now 3 is the same change twice and no
// conflict.
LoadedRecord::Since LoadedRecord::Compare(const QVariantMap& now, const Merge& merge) const {
    Since since;
    QStringList fields = m_values.keys();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!fields.contains(it.key())) fields << it.key();
    since.stored = readStored(fields);
    if (since.stored.isEmpty()) {
        since.state = State::Gone;
        return since;
    }
    bool changedElsewhere = false;
    for (const QString& f : fields) {
        const QVariant loaded = m_values.value(f), stored = since.stored.value(f);
        const bool elsewhere = !SameValue(stored, loaded);
        // Noted before the skip below, so that state also reports changes in fields the window
        // does not edit.
        changedElsewhere = changedElsewhere || elsewhere;
        if (!now.contains(f) || SameValue(now.value(f), loaded)) continue;
        since.changedHere << f;
        if (!elsewhere || SameValue(stored, now.value(f))) continue;
        QVariant joined;
        if (merge && merge(f, loaded, stored, now.value(f), joined)) since.merged.insert(f, joined);
        else since.both << f;
    }
    since.state = changedElsewhere ? State::Changed : State::Unchanged;
    return since;
}

// Must run inside the caller's transaction, so that the values checked here are still the stored
// ones when the UPDATE runs. The statement is built only after every field has passed, so a
// conflict in the last field leaves the whole row unwritten.
int LoadedRecord::Write(const QVariantMap& now, const Since* agreed) const {
    QStringList fields;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!SameValue(it.value(), m_values.value(it.key()))) fields << it.key();
    // A joined field may need writing where the window left it as loaded.
    if (agreed)
        for (auto it = agreed->merged.cbegin(); it != agreed->merged.cend(); ++it)
            if (!fields.contains(it.key())) fields << it.key();
    // With nothing to write this still reads the key, so a deleted row is reported even when the
    // window changed no field.
    const QVariantMap stored = readStored(fields);
    if (stored.isEmpty()) throw changedElsewhere(m_table);
    QStringList sets;
    QVariantList params;
    for (const QString& f : fields) {
        const QVariant current = stored.value(f);
        const bool merged = agreed && agreed->merged.contains(f);
        const QVariant value = merged ? agreed->merged.value(f) : now.value(f);
        // The row already holds the wanted value, so there is nothing to write or to object to,
        // whoever stored it.
        if (SameValue(current, value)) continue;
        const bool agreedOver = agreed && (merged || agreed->both.contains(f)) &&
                                SameValue(current, agreed->stored.value(f));
        // A merged value was joined with what was stored when the user was asked; anything else
        // stored since is a change the merge has not seen.
        if (!agreedOver && (merged || !SameValue(current, m_values.value(f)))) throw changedElsewhere(m_table);
        sets << bracketed(f) + QStringLiteral(" = ?");
        params << value;
    }
    if (sets.isEmpty()) return 0;
    params << m_key;
    connection().Execute(ado::LoadedRowsKey(), QStringLiteral("UPDATE ") + bracketed(m_table) + QStringLiteral(" SET ") +
                             sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + bracketed(m_keyField) +
                             QStringLiteral(" = ?"),
                         params);
    return int(sets.size());
}

// Checks all loaded fields, not only edited ones, since a deletion loses every one of them. A
// difference passes only if the user agreed to it and the field still holds the value shown in the
// question.
void LoadedRecord::Remove(const Since* agreed) const {
    const QVariantMap stored = readStored(m_values.keys());
    if (stored.isEmpty()) return;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const QVariant current = stored.value(it.key());
        if (SameValue(current, it.value())) continue;
        if (agreed && agreed->both.contains(it.key()) && SameValue(current, agreed->stored.value(it.key()))) continue;
        throw changedElsewhere(m_table);
    }
    connection().Execute(ado::LoadedRowsKey(), QStringLiteral("DELETE FROM ") + bracketed(m_table) + QStringLiteral(" WHERE ") +
                             bracketed(m_keyField) + QStringLiteral(" = ?"),
                         {m_key});
}

// A record that is not loaded stays so. When the row is gone only the flag changes; the old values
// remain readable.
void LoadedRecord::Reload() {
    if (!m_loaded) return;
    const QVariantMap stored = readStored(m_values.keys());
    m_loaded = !stored.isEmpty();
    if (m_loaded) m_values = stored;
}

// Passes no agreement to Write, so a change made elsewhere in a field being written throws. Reload
// comes after the transaction, so a failed write leaves the loaded values untouched.
int LoadedRecord::WriteUnasked(const QVariantMap& now) {
    int written = 0;
    ado::InTransaction(connection(), [&] { written = Write(now); });
    Reload();
    return written;
}

// Only vbYes lets Save go on. A row that is gone and cannot be stored anew gets a plain message,
// and vbNo is returned whatever button closed it.
int LoadedRecord::Ask(const Edit& edit, const Since& since, const Subject& subject, bool canSaveAsNew) {
    const QString kind = subject.kind;
    const QString title = capitalized(kind);
    const QString thing = QStringLiteral("The ") + kind + QLatin1Char(' ') + edit.name;
    if (since.state == State::Gone) {
        if (!canSaveAsNew) {
            MsgBox(thing + QStringLiteral(" is no longer stored: another window or program deleted it since this window "
                                          "opened it. Nothing was saved."),
                   vbOKOnly + vbExclamation, title + QStringLiteral(" Not Found"));
            return vbNo;
        }
        return MsgBox(thing + QStringLiteral(" is no longer stored: another window or program deleted it since this "
                                             "window opened it.\n\nDo you want to save the ") +
                          kind + QStringLiteral(" in this window as a new ") + kind + QStringLiteral("?"),
                      vbYesNo + vbExclamation + vbDefaultButton2, title + QStringLiteral(" Not Found"));
    }
    QStringList what;
    // For a deletion, Save fills changedHere with the fields changed elsewhere, so the user sees
    // what would be lost.
    const QStringList fields = edit.remove ? since.changedHere : since.both;
    for (const QString& f : fields)
        what << subject.fieldNames.value(f, f) + QStringLiteral(" is now ") + shown(since.stored.value(f));
    if (!edit.remove)
        for (const auto& [name, value] : since.clashes) what << name + QStringLiteral(" is now ") + shown(value);
    const QString changes = what.isEmpty() ? QString() : QStringLiteral(" (") + what.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString question = edit.remove
                                 ? QStringLiteral("Do you want to delete it all the same?")
                                 : QStringLiteral("Do you want to replace those changes with the ") + kind +
                                       QStringLiteral(" in this window?");
    return MsgBox(thing + QStringLiteral(" was changed in another window or program since this window opened it") +
                      changes + QStringLiteral(".\n\n") + question,
                  vbYesNo + vbExclamation + vbDefaultButton2, title + QStringLiteral(" Changed"));
}

LoadedRecord::Result LoadedRecord::Save(const QList<Edit>& edits, const Subject& subject,
                                        const std::function<void()>& alsoInTransaction,
                                        const std::function<void(const Edit&)>& saveGoneAsNew,
                                        QList<Since>* written) {
    // The transaction runs on the first record's connection, so all records must share it. With no
    // edits, only alsoInTransaction runs, on the program's own database.
    ado::Connection& cn = edits.isEmpty() ? modConnection::cn() : edits.first().record->connection();
    // Each round asks about what changed since the last one; a change that keeps coming in
    // between the question and the write cannot hold the user forever: after a few rounds the
    // save gives up and reaches the caller as an error.
    for (int round = 0;; ++round) {
        QList<Since> sinces;
        sinces.reserve(edits.size());
        for (const Edit& e : edits) {
            // A removal is compared with its own loaded values, so no field counts as changed by
            // the window and the subject's merge is not needed.
            Since since = e.remove ? e.record->Compare(e.record->values()) : e.record->Compare(e.now, subject.merge);
            if (!e.remove && subject.join && since.state != State::Gone) subject.join(*e.record, e.now, since);
            if (e.remove) {
                // For a deletion every field changed elsewhere counts: deleting would lose it.
                since.changedHere.clear();
                since.both.clear();
                if (since.state == State::Changed)
                    for (auto it = e.record->values().cbegin(); it != e.record->values().cend(); ++it)
                        if (!SameValue(since.stored.value(it.key()), it.value())) since.both << it.key();
                since.changedHere = since.both;
            }
            sinces << since;
        }
        // All questions are asked before the transaction starts, so no lock waits for the user.
        // One refusal cancels every edit, including those already agreed to.
        for (int i = 0; i < edits.size(); ++i) {
            const Since& since = sinces[i];
            // Someone else has already deleted the row, which is what the user wanted, so there is
            // nothing to ask.
            if (edits[i].remove && since.state == State::Gone) continue;
            if (!since.conflict()) continue;
            if (Ask(edits[i], since, subject, bool(saveGoneAsNew)) != vbYes) return Cancelled;
        }
        try {
            ado::InTransaction(cn, [&] {
                for (int i = 0; i < edits.size(); ++i) {
                    const Edit& e = edits[i];
                    if (e.remove) e.record->Remove(&sinces[i]);
                    else if (sinces[i].state == State::Gone) {
                        // Deleted before the question: the user agreed to store it anew.
                        if (!e.record->readStored({}).isEmpty()) throw changedElsewhere(e.record->table());
                        saveGoneAsNew(e);
                    } else e.record->Write(e.now, &sinces[i]);
                }
                // Runs last, after every edit has passed its check. If it throws ChangedElsewhere
                // itself, another round starts and it is called again, so it must bear being
                // repeated.
                if (alsoInTransaction) alsoInTransaction();
            });
        } catch (const VbError& error) {
            // Rounds count from 0, so the fifth failed attempt is passed on to the caller. Any
            // other error is passed on at once.
            if (error.number() != ChangedElsewhere || round >= 4) throw;
            continue;
        }
        // Done after the transaction, so the records take on what was really stored; a removed
        // row's record becomes not loaded.
        for (const Edit& e : edits) e.record->Reload();
        if (written) *written = sinces;
        return Saved;
    }
}
