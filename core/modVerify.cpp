#include "modVerify.h"
#include "StoredName.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adobusy.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/files/filelock.h"
#include "platform/windows/boxguard.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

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

namespace {

// ---- The pass's own rows in the file: the marker of the rule it brought the file to, and the
// notice for the user until it is shown.
const QString& upkeepNoticeName() {
    static const QString name = QStringLiteral("Trimmed names: notice");
    return name;
}
const QString& upkeepMarkerName() {
    static const QString name = QStringLiteral("Trimmed names: rule");
    return name;
}

bool upkeepTableHeld() {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Upkeep' COLLATE NOCASE")).isValid();
}

QString upkeepValue(const QString& name) {
    return vb::TextOrEmpty(cn().Scalar(QStringLiteral("SELECT Value FROM Upkeep WHERE Name = ?"), {name}));
}

void setUpkeepValue(const QString& name, const QString& value) {
    // the marker or the notice of the start-up pass over the names, in place of the one before
    cn().Execute(ado::Write::Upkeep, QStringLiteral("DELETE FROM Upkeep WHERE Name = ?"), {name});
    // the marker or the notice of the start-up pass over the names
    cn().Execute(ado::Write::Upkeep, QStringLiteral("INSERT INTO Upkeep (Name, Value) VALUES (?, ?)"), {name, value});
}

void makeUpkeepTable() {
    // a file from before the table: as data/schema.sql makes it
    cn().Execute(ado::Write::Upkeep, QStringLiteral("CREATE TABLE IF NOT EXISTS Upkeep (Name TEXT COLLATE NOCASE, Value TEXT COLLATE NOCASE)"));
}

// The rule a pass brings a file to: the blanks a name loses, the listed name columns, and every
// column the kinds look at or carry. A file marked with it has been through the pass, and
// stays as the pass left it: every program of the suite writes through the data layer, whose
// connections keep the rule on each write (platform/data/namecolumns.h), and a referring column
// is only ever given a name already stored. So a start that finds the marker has nothing to
// look for; a change of the rule (a column listed, one a kind carries) changes the marker, and
// the next start looks again.
QString ruleMarker(const QList<NameKind>& kinds) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\n", 1));
    };
    add(QStringLiteral("pass 1"));  // what the pass does to a file: a new way of doing it looks again
    add(ado::NameBlanks());
    for (const ado::NameColumn& c : ado::NameColumns())
        add(c.table + QLatin1Char('.') + c.column + (c.required ? QStringLiteral(" required") : QString()));
    for (const NameKind& kind : kinds) {
        add(QStringLiteral("kind ") + kind.table + QLatin1Char('.') + kind.column + (kind.joins ? QStringLiteral(" joins") : QString()) +
            (kind.rowPerName ? QStringLiteral(" row") : QString()));
        for (const QString& column : kind.namedIn) add(column);
        for (const NameKind::KeyedIn& k : kind.keyedIn) add(k.table + QLatin1Char('.') + k.column + QLatin1Char(' ') + k.with.join(QLatin1Char(',')));
        for (const NameKind::CountedIn& c : kind.countedIn) add(c.table + QLatin1Char('.') + c.column + QLatin1Char(' ') + c.count);
        for (const NameKind::Kept& k : kind.kept) add(k.column + QLatin1Char(' ') + k.none.join(QLatin1Char(',')));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Whether the look may have found work: a table the pass reads that may hold a padded name.
bool anyPadded(const PaddedTables& padded, const QList<NameKind>& kinds) {
    QStringList tables;
    for (const ado::NameColumn& c : ado::NameColumns()) tables << c.table;
    for (const NameKind& kind : kinds) {
        tables << kind.table;
        for (const QString& column : kind.namedIn) tables << tableOf(column);
        for (const NameKind::KeyedIn& k : kind.keyedIn) tables << k.table;
        for (const NameKind::CountedIn& c : kind.countedIn) tables << c.table;
    }
    return std::any_of(tables.cbegin(), tables.cend(), [&](const QString& t) { return padded.mayHold(t); });
}

// The notice is this program's to show, unless another program that is showing it now holds
// it: so two programs started together never both tell one pass. The kernel's lock goes with
// its owner, so a program killed with its box up holds no one back. Where no lock file can be
// made beside the database, the notice is shown all the same.
std::shared_ptr<void> holdNotice() {
    std::shared_ptr<FileLock> lock = FileLock::Named(cn().filePath() + QStringLiteral(".names.lock"), 0);
    if (lock->state() == FileLock::State::Busy) return nullptr;
    return lock;
}

// A notice left in the file by an earlier start, for this program to show.
void takeStoredNotice(NamePass& pass) {
    if (!upkeepTableHeld() || upkeepValue(upkeepNoticeName()).isEmpty()) return;
    std::shared_ptr<void> held = holdNotice();
    if (!held) return;
    // Read again once held: the program that held it may have shown it and let it go meanwhile.
    pass.notice = upkeepValue(upkeepNoticeName());
    if (!pass.notice.isEmpty()) pass.noticeHeld = std::move(held);
}

// A file found with nothing padded is marked, where the file is free at once: the marker only
// spares later starts the look, so no start waits on another program for it.
void markClean(const QString& marker) {
    try {
        ado::BackgroundWork atOnce(cn(), 0);
        ado::InTransaction(cn(), [&] {
            makeUpkeepTable();
            setUpkeepValue(upkeepMarkerName(), marker);
        });
    } catch (const std::exception& e) {
        // Unmarked, the next start looks again.
        qInfo("Verify.TakeTrimmedNames: the file was not marked (%s); the next start looks again", e.what());
    }
}

// Whether the database file or its journal has come to the largest file this process may write:
// SQLite tells a write refused there as a bare "disk I/O error" where it ended the transaction.
bool atFileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    const QString path = cn().filePath();
    const qint64 largest = std::max(QFileInfo(path).size(), QFileInfo(path + QStringLiteral("-journal")).size());
    constexpr qint64 aWrite = 65536;  // more than any one page SQLite writes
    return largest + aWrite >= qint64(limit.rlim_cur);
}

// Why the pass failed, in the user's words.
QString failureReason(const std::exception& e) {
    if (ado::IsBusy(e)) return QStringLiteral("another program kept the database busy");
    const QString said = errorDescription(e);
    if (said.contains(QString::fromLocal8Bit(std::strerror(EFBIG))) || (said.startsWith(QLatin1String("disk I/O error")) && atFileSizeLimit()))
        return QStringLiteral("the database file has grown to the largest size this system allows for a file");
    if (said.contains(QLatin1String("database or disk is full"))) {
        try {
            const qint64 pages = cn().Scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
            const qint64 most = cn().Scalar(QStringLiteral("PRAGMA max_page_count")).toLongLong();
            if (most > 0 && pages >= most) return QStringLiteral("the database file has reached the largest size set for it");
        } catch (const std::exception&) {
            // Its size unknown: the disk is the likelier cause.
        }
        return QStringLiteral("the disk is full");
    }
    return said;
}

// The pass itself, inside the transaction: answers what was taken; a failure reaches the caller.
QList<TakenName> takeNames(const QList<NameKind>& given, const PassProgress& progress) {
    const auto report = [&](const QString& doing, int step, int steps) {
        if (progress) progress(doing, step, steps);
    };
    // A kind's own rename answers false where it did not take the name (it would have said why
    // in a box, which the pass refuses): that ends the pass like any failure.
    QList<NameKind> kinds = given;
    for (NameKind& kind : kinds) {
        if (!kind.rename) continue;
        kind.rename = [rename = kind.rename, label = kind.label](const QString& from, const QString& into) {
            if (!rename(from, into))
                throw VbError(VbError::ProviderError, QStringLiteral("%1 \"%2\" could not be renamed \"%3\"")
                                                          .arg(label.isEmpty() ? QStringLiteral("A name") : label, from, into));
            return true;
        };
    }
    report(QStringLiteral("Looking for padded names"), 1, 1);
    const PaddedTables padded;
    QList<Decision> decisions;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        report(QStringLiteral("Deciding the names to take"), int(i + 1), int(kinds.size()));
        decisions += decide(kinds[i], padded);
    }
    QList<TakenName> done;
    {
        // No row's other names trimmed in passing while the decided names are written.
        ado::NameTrimHold held(cn().handle());
        const int steps = int(decisions.size());
        int step = 0;
        const auto write = [&](Decision& d) {
            report(QStringLiteral("Renaming padded names"), ++step, steps);
            if (apply(d)) done << d.taken;
        };
        // The names told apart first, with every row naming them: no later write can land
        // them on the thing of their trimmed spelling.
        for (Decision& d : decisions)
            if (d.taken.apart) write(d);
        for (Decision& d : decisions)
            if (!d.taken.apart) write(d);
    }
    report(QStringLiteral("Trimming the other names"), 1, 1);
    trimListedNames(padded);
    return done;
}

}  // namespace

NamePass TakeTrimmedNames(const QList<NameKind>& kinds, const PassNotice& noticeOf, const PassProgress& progress) {
    NamePass pass;
    const QString marker = ruleMarker(kinds);
    ado::Connection& c = cn();
    try {
        // A file brought to this rule before: nothing to look for (ruleMarker says why).
        if (upkeepTableHeld() && upkeepValue(upkeepMarkerName()) == marker) {
            takeStoredNotice(pass);
            return pass;
        }
        // A look without the write lock first: a clean file costs no other program a wait.
        if (!anyPadded(PaddedTables(), kinds)) {
            markClean(marker);
            takeStoredNotice(pass);
            return pass;
        }
        // Waits for another program's write (the splash says so); one doing this pass now
        // leaves nothing for this one to do.
        c.BeginTrans();
    } catch (const std::exception& e) {
        // Held past the wait: left for the next start, as other start-up upkeep is.
        if (ado::IsBusy(e)) {
            qInfo("Verify.TakeTrimmedNames: %s; left for the next start", e.what());
            return pass;
        }
        pass.failure = failureReason(e);
        return pass;
    }
    std::shared_ptr<void> held;
    try {
        // Nothing shown while the file is held: whatever a step would tell ends the pass.
        BoxGuard::BoxesRefused noBoxes;
        makeUpkeepTable();
        if (upkeepValue(upkeepMarkerName()) != marker) {
            pass.done = takeNames(kinds, progress);
            const QString told = noticeOf ? noticeOf(pass.done) : QString();
            if (!told.isEmpty()) {
                const QString untold = upkeepValue(upkeepNoticeName());
                setUpkeepValue(upkeepNoticeName(), untold.isEmpty() ? told : untold + QStringLiteral("\r\n\r\n") + told);
            }
            setUpkeepValue(upkeepMarkerName(), marker);
        }
        if (progress) progress(QStringLiteral("Saving the names taken"), 1, 1);
        pass.notice = upkeepValue(upkeepNoticeName());
        // Held before the commit: no other program shows it between the commit and this box.
        if (!pass.notice.isEmpty()) held = holdNotice();
        c.CommitTrans();
    } catch (const std::exception& e) {
        // The reason first: a rollback leaves no trace of the failure in the connection.
        pass.failure = failureReason(e);
    } catch (...) {
        pass.failure = QStringLiteral("an unexpected failure");
    }
    if (!pass.failure.isEmpty()) {
        try {
            if (c.inTransaction()) c.RollbackTrans();
        } catch (const std::exception& e) {
            // SQLite rolls the journal back itself at the next open of the file.
            qWarning("Verify.TakeTrimmedNames: rollback: %s", e.what());
        }
        pass.done.clear();
        pass.notice.clear();
        return pass;
    }
    if (held) {
        pass.noticeHeld = std::move(held);
    } else {
        pass.notice.clear();  // another program is showing it now
    }
    return pass;
}

void NoticeShown(NamePass& pass) {
    if (!pass.notice.isEmpty()) {
        try {
            // the notice of the names taken at start-up, shown: only where it is still that text
            cn().Execute(ado::Write::Upkeep, QStringLiteral("DELETE FROM Upkeep WHERE Name = ? AND Value = ? COLLATE BINARY"),
                         {upkeepNoticeName(), pass.notice});
        } catch (const std::exception& e) {
            // Left in the file, it is shown again at the next start: told twice, never lost.
            qInfo("Verify.TakeTrimmedNames: the notice stays for the next start (%s)", e.what());
        }
    }
    pass.notice.clear();
    pass.noticeHeld.reset();
}
}  // namespace modVerify
