#include "modVerify.h"
#include "StoredName.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adorows.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace modVerify {
QString SqlQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

QString LikeLiteral(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString TypedName(const QString& text) { return ado::TrimmedName(text); }

QString StoredName(const QString& text) {
    const QString name = TypedName(text);
    if (name.isEmpty()) throw ado::BlankNameError();
    return name;
}

bool NameFits(const QString& name, const QString& kind, int maxLength) {
    if (name.size() <= maxLength) return true;
    MsgBox(kind + QStringLiteral(" names can be up to ") + QString::number(maxLength) +
               QStringLiteral(" characters in length."),
           vbOKOnly + vbExclamation);
    return false;
}

namespace {
QString id(const QString& name) { return ado::QuotedName(name); }
QString tableOf(const QString& tableColumn) { return tableColumn.section(QLatin1Char('.'), 0, 0); }
QString columnOf(const QString& tableColumn) { return tableColumn.section(QLatin1Char('.'), 1, 1); }
}  // namespace

QStringList StoredUntrimmedNames(const QString& table, const QString& column) {
    QStringList names;
    QSet<QString> seen;
    // Grouped as the column compares (spellings it takes as one are renamed as one), the first
    // stored first.
    ado::ForEachRow(modConnection::cn(),
                    QStringLiteral("SELECT %2 FROM %1 WHERE %3 GROUP BY %2 ORDER BY min(_rowid_)")
                        .arg(id(table), id(column), ado::PaddedNameSql(id(column))),
                    {ado::NameBlanks()}, [&](const QVariantList& r) {
                        const QString name = vb::TextOrEmpty(r[0]);
                        if (TypedName(name) != name && !seen.contains(name)) {
                            seen.insert(name);
                            names << name;
                        }
                        return true;
                    });
    return names;
}

QString NameApart(const QString& name, const std::function<bool(const QString&)>& taken) {
    for (int n = 2;; ++n) {
        const QString apart = name + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!taken(apart)) return apart;
    }
}

void DropRepeatedName(const QString& table, const QString& column, const QString& name, qint64 keep) {
    // a name stored twice joined at start-up
    modConnection::cn().Execute(ado::Write::Upkeep,
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 COLLATE BINARY AND _rowid_ <> "
                       "COALESCE(?2, (SELECT min(_rowid_) FROM %1 WHERE %2 = ?1 COLLATE BINARY))")
            .arg(id(table), id(column)),
        {name, keep > 0 ? QVariant(keep) : QVariant()});
}

namespace {

// One stored spelling and the name decided for it.
struct Decision {
    const NameKind* kind = nullptr;
    TakenName taken;
};

ado::Connection& cn() { return modConnection::cn(); }

// The column holds the name, as the column compares (letter case aside, blanks counting).
bool heldIn(const QString& table, const QString& column, const QString& name) {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(id(table), id(column)), {name}).isValid();
}

bool takenName(const NameKind& kind, const QString& name) {
    return kind.taken ? kind.taken(name) : heldIn(kind.table, kind.column, name);
}

// The tables that may hold a padded name in a listed column, found reading each table once:
// a start with nothing to trim (every start but the first after an older build) reads no
// column a second time. A table this did not read counts as one that may.
class PaddedTables {
public:
    PaddedTables() {
        QHash<QString, QStringList> held;  // table (lower case): its listed columns the file holds
        QSet<QString> inFile;
        ado::ForEachRow(cn(),
                        QStringLiteral("SELECT lower(m.name), lower(p.name) FROM sqlite_master AS m, "
                                       "pragma_table_info(m.name) AS p WHERE m.type = 'table'"),
                        {}, [&](const QVariantList& r) {
                            inFile.insert(r[0].toString() + QLatin1Char('.') + r[1].toString());
                            return true;
                        });
        for (const ado::NameColumn& c : ado::NameColumns()) {
            const QString table = c.table.toLower(), column = c.column.toLower();
            m_surveyed.insert(table);
            if (inFile.contains(table + QLatin1Char('.') + column)) {
                held[table] << ado::PaddedNameSql(id(c.column));
                m_columns.insert(table + QLatin1Char('.') + column);
            }
        }
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            if (cn().Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(id(it.key()), it.value().join(QStringLiteral(" OR "))),
                            {ado::NameBlanks()})
                    .isValid())
                m_padded.insert(it.key());
    }
    bool mayHold(const QString& table) const {
        const QString key = table.toLower();
        return m_padded.contains(key) || !m_surveyed.contains(key);
    }
    // The listed column is in the file (an older database may lack a later one).
    bool holds(const ado::NameColumn& c) const { return m_columns.contains(c.table.toLower() + QLatin1Char('.') + c.column.toLower()); }

private:
    QSet<QString> m_surveyed, m_padded, m_columns;
};

// The padded spellings of table.column, where the table may hold any.
QStringList untrimmedNames(const PaddedTables& padded, const QString& table, const QString& column) {
    return padded.mayHold(table) ? StoredUntrimmedNames(table, column) : QStringList();
}

// Phase one, reading only: every padded spelling of the kind, in its own rows and in the rows
// naming it, with the name it ends with.
QList<Decision> decide(const NameKind& kind, const PaddedTables& padded) {
    QList<Decision> out;
    // The names decided so far, by identity: two spellings of one name decided apart do not
    // both take "Pancakes (2)", nor two joins land on two spellings.
    QHash<QString, QString> decided;
    const auto takenOrDecided = [&](const QString& n) { return takenName(kind, n) || decided.contains(ado::NameKey(n)); };
    // The spelling a joined name takes: the one stored or decided, letter case included.
    const auto spelled = [&](const QString& name) {
        if (const auto it = decided.constFind(ado::NameKey(name)); it != decided.constEnd()) return *it;
        const QVariant stored = cn().Scalar(
            QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ? ORDER BY _rowid_ LIMIT 1").arg(id(kind.table), id(kind.column)),
            {name});
        return stored.isValid() ? vb::TextOrEmpty(stored) : name;
    };
    for (const QString& stored : untrimmedNames(padded, kind.table, kind.column)) {
        const QString name = TypedName(stored);
        if (name.isEmpty()) continue;
        TakenName t{kind.table, stored, name};
        t.label = kind.label;
        if (takenOrDecided(name)) {
            if (kind.joins) {
                t.newName = spelled(name);
                t.joined = true;
            } else {
                t.newName = NameApart(name, takenOrDecided);
                t.apart = true;
            }
        }
        decided.insert(ado::NameKey(t.newName), t.newName);
        out << Decision{&kind, t};
    }
    // Spellings held only where rows name the kind: the thing of their trimmed name.
    QStringList referring = kind.namedIn;
    for (const NameKind::CountedIn& c : kind.countedIn) referring << c.table + QLatin1Char('.') + c.column;
    QSet<QString> done;
    for (const QString& column : std::as_const(referring)) {
        for (const QString& stored : untrimmedNames(padded, tableOf(column), columnOf(column))) {
            const QString name = TypedName(stored);
            // Once a spelling: the rows naming it follow wherever they are.
            if (name.isEmpty() || done.contains(stored) || heldIn(kind.table, kind.column, stored)) continue;
            done.insert(stored);
            TakenName t{kind.table, stored, spelled(name)};
            t.label = kind.label;
            t.referredOnly = true;
            out << Decision{&kind, t};
        }
    }
    return out;
}

// A join keeps the values of the row joined away: taken by the row joined into (its rowid) where
// it has none, told where the two differ.
QStringList keepValues(const NameKind& kind, const QString& from, qint64 into, const QString& intoName) {
    QStringList notKept;
    for (const NameKind::Kept& kept : kind.kept) {
        const QString fromValue = vb::TextOrEmpty(
            cn().Scalar(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY _rowid_ LIMIT 1")
                            .arg(id(kind.table), id(kind.column), id(kept.column)),
                        {from}));
        const QString intoValue = vb::TextOrEmpty(
            cn().Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE _rowid_ = ?").arg(id(kind.table), id(kept.column)), {into}));
        const auto none = [&](const QString& v) { return v.isEmpty() || kept.none.contains(v); };
        if (none(fromValue) || fromValue == intoValue) continue;
        if (none(intoValue)) {
            // the value of the row joined away, kept on the row joined into
            cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE _rowid_ = ?").arg(id(kind.table), id(kept.column)),
                         {fromValue, into});
        } else {
            notKept << kind.label + QLatin1Char(' ') + intoName + QStringLiteral(" keeps ") + kept.label + QLatin1Char(' ') +
                           intoValue + QStringLiteral("; ") + fromValue + QStringLiteral(" (of \"") + from +
                           QStringLiteral("\") was not kept.");
        }
    }
    return notKept;
}

// Writes one decision; false when its own rename did not take it (it reported why).
bool apply(Decision& d) {
    const NameKind& kind = *d.kind;
    TakenName& t = d.taken;
    const QString& from = t.oldName;
    const QString& into = t.newName;
    // The row joined into stays, whichever came first.
    qint64 keep = 0;
    if (t.joined && kind.rowPerName) {
        keep = cn().Scalar(QStringLiteral("SELECT min(_rowid_) FROM %1 WHERE %2 = ? COLLATE BINARY").arg(id(kind.table), id(kind.column)),
                           {into})
                   .toLongLong();
        if (keep > 0) t.notKept = keepValues(kind, from, keep, into);
    }
    for (const NameKind::KeyedIn& k : kind.keyedIn) {
        // One key, one row: the joined spelling's row goes where the name joined into has one.
        QStringList same;
        for (const QString& w : k.with)
            same << QStringLiteral("trim(o.%1, ?1) = trim(%2.%1, ?1) COLLATE NOCASE").arg(id(w), id(k.table));
        cn().Execute(ado::Write::Upkeep,
                     QStringLiteral("DELETE FROM %1 WHERE %2 = ?2 AND EXISTS (SELECT 1 FROM %1 AS o WHERE o.%2 = ?3%3)")
                         .arg(id(k.table), id(k.column), same.isEmpty() ? QString() : QStringLiteral(" AND ") + same.join(QStringLiteral(" AND "))),
                     {ado::NameBlanks(), from, into});
    }
    // The rows naming it first: should the program stop before the rename, the next start
    // decides the same name for the spelling left, and they meet again.
    for (const QString& namedIn : kind.namedIn)
        // the start-up join carries every row naming the old spelling, the user's rename's or not
        cn().Execute(ado::Write::Upkeep,
                     QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(id(tableOf(namedIn)), id(columnOf(namedIn))),
                     {into, from});
    if (!t.referredOnly) {
        if (kind.rename) {
            if (!kind.rename(from, into)) return false;
        } else {
            // the start-up join of a name kept in its column alone
            cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(id(kind.table), id(kind.column)),
                         {into, from});
        }
    }
    for (const NameKind::CountedIn& c : kind.countedIn) {
        const QString table = id(c.table), column = id(c.column), count = id(c.count);
        // the counts under the old spelling, added to the name's first row
        cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {into, from});
        cn().Execute(ado::Write::Upkeep,
                     QStringLiteral("UPDATE %1 SET %3 = (SELECT sum(COALESCE(%3, 0)) FROM %1 WHERE %2 = ?1) WHERE _rowid_ = "
                                    "(SELECT min(_rowid_) FROM %1 WHERE %2 = ?1) AND (SELECT count(*) FROM %1 WHERE %2 = ?1) > 1")
                         .arg(table, column, count),
                     {into});
        cn().Execute(ado::Write::Upkeep,
                     QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 AND _rowid_ <> (SELECT min(_rowid_) FROM %1 WHERE %2 = ?1)")
                         .arg(table, column),
                     {into});
    }
    if (t.joined && kind.rowPerName) DropRepeatedName(kind.table, kind.column, into, keep);
    return true;
}

// Phase four: every listed name column still holding a padded name (one no kind knows, or
// named only where it is referred to) has it trimmed by the rule itself. Blanks alone in a
// required column stay: there is no name to take.
void trimListedNames(const PaddedTables& padded) {
    for (const ado::NameColumn& c : ado::NameColumns()) {
        if (!padded.holds(c) || !padded.mayHold(c.table)) continue;
        const QString column = id(c.column);
        const QString where = ado::PaddedNameSql(column) +
                              (c.required ? QStringLiteral(" AND trim(%1, ?1) <> ''").arg(column) : QString());
        // Read first: a start with nothing to trim takes no write lock.
        if (!cn().Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(id(c.table), where), {ado::NameBlanks()}).isValid())
            continue;
        // a name stored before names were trimmed, trimmed by the name rule's trigger
        cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(id(c.table), column, where),
                     {ado::NameBlanks()});
    }
}

}  // namespace

QList<TakenName> TakeTrimmedNames(const QList<NameKind>& kinds) {
    const QString label = QStringLiteral("Verify.TakeTrimmedNames");
    QList<Decision> decisions;
    std::optional<PaddedTables> padded;
    try {
        padded.emplace();
    } catch (const std::exception& e) {
        // Nothing could be read: the next start tries again.
        ErrorReport::Show(e, label);
        return {};
    }
    for (const NameKind& kind : kinds) {
        try {
            decisions += decide(kind, *padded);
        } catch (const std::exception& e) {
            // A kind that could not be read is left for the next start; the others go on.
            ErrorReport::Show(e, label);
        }
    }
    QList<TakenName> done;
    const auto write = [&](Decision& d) {
        try {
            if (apply(d)) done << d.taken;
        } catch (const std::exception& e) {
            // Each rename is whole or not at all: what failed is decided again next start.
            ErrorReport::Show(e, label);
        }
    };
    {
        // No row's other names trimmed in passing while the decided names are written.
        ado::NameTrimHold held(cn().handle());
        // The names told apart first, with every row naming them: no later write can land
        // them on the thing of their trimmed spelling.
        for (Decision& d : decisions)
            if (d.taken.apart) write(d);
        for (Decision& d : decisions)
            if (!d.taken.apart) write(d);
    }
    try {
        trimListedNames(*padded);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label);
    }
    return done;
}
}  // namespace modVerify
