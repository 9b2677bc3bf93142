#include "modVerify.h"
#include "StoredName.h"

#include "core/modConnection.h"
#include "platform/data/ado.h"
#include "platform/data/adobusy.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/data/namelists.h"
#include "platform/data/storageerror.h"
#include "platform/files/filelock.h"
#include "platform/windows/boxguard.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/namelength.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstring>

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

bool NameFits(const QString& name, const QString& kind, int maxLength) { return NameLength::Fits(name, kind, maxLength); }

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

QString NameApart(const QString& name, const std::function<bool(const QString&)>& taken, int maxLength) {
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        QString base = name;
        if (base.size() + suffix.size() > maxLength) {
            base.truncate(std::max<qsizetype>(0, maxLength - suffix.size()));
            // a letter of two halves is not cut in two
            if (!base.isEmpty() && base.back().isHighSurrogate()) base.chop(1);
            base = TypedName(base);
        }
        const QString apart = base + suffix;
        if (!taken(apart)) return apart;
    }
}

namespace {
// One blank as the user calls it, for one or for several.
std::pair<QString, QString> blankWords(const QString& blank) {
    const char16_t c = blank.front().unicode();
    if (c == u' ') return {QStringLiteral("a blank"), QStringLiteral("blanks")};
    if (c == u'\t') return {QStringLiteral("a tab"), QStringLiteral("tabs")};
    if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029)
        return {QStringLiteral("a line break"), QStringLiteral("line breaks")};
    if (c == 0xA0 || c == 0x2007 || c == 0x202F)
        return {QStringLiteral("a non-breaking space"), QStringLiteral("non-breaking spaces")};
    const QString code = QStringLiteral("U+") + QString::number(int(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return {QStringLiteral("a blank ") + code, QStringLiteral("blanks ") + code};
}

// The blanks of one end in words, in their order: "a tab", "2 blanks and a line break".
QString blanksSaid(const QString& blanks) {
    QStringList units;  // a Windows line end is one line break
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        const bool crlf = blanks[i] == QLatin1Char('\r') && i + 1 < blanks.size() && blanks[i + 1] == QLatin1Char('\n');
        units << blanks.mid(i, crlf ? 2 : 1);
        if (crlf) ++i;
    }
    QStringList said;
    for (qsizetype i = 0; i < units.size();) {
        qsizetype n = 1;
        while (i + n < units.size() && blankWords(units[i + n]) == blankWords(units[i])) ++n;
        const auto [one, several] = blankWords(units[i]);
        said << (n == 1 ? one : QString::number(n) + QLatin1Char(' ') + several);
        i += n;
    }
    if (said.size() < 2) return said.join(QString());
    const QString last = said.takeLast();
    return said.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
}  // namespace

QString SpellingShown(const QString& stored) {
    qsizetype begin = 0, end = stored.size();
    while (begin < end && stored[begin].isSpace()) ++begin;
    while (end > begin && stored[end - 1].isSpace()) --end;
    if (begin == end) return blanksSaid(stored);
    QString shown = QLatin1Char('"') + stored.mid(begin, end - begin) + QLatin1Char('"');
    if (begin > 0) shown += QStringLiteral(" preceded by ") + blanksSaid(stored.left(begin));
    if (end < stored.size())
        shown += (begin > 0 ? QStringLiteral(" and") : QString()) + QStringLiteral(" followed by ") + blanksSaid(stored.mid(end));
    return shown;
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

// One stored spelling and the name decided for it. aside: a spelling the columns take as
// another's (another letter case of a name), so its rows are set aside before it is written.
struct Decision {
    const NameKind* kind = nullptr;
    TakenName taken;
    bool aside = false;
};

ado::Connection& cn() { return modConnection::cn(); }

// The column holds the name, as the column compares (letter case aside, blanks counting).
bool heldIn(const QString& table, const QString& column, const QString& name) {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(id(table), id(column)), {name}).isValid();
}

bool takenName(const NameKind& kind, const QString& name) {
    return kind.taken ? kind.taken(name) : heldIn(kind.table, kind.column, name);
}

// A column that names a thing but is no name itself may hold blanks alone with a meaning of
// their own (" ": no store, a recipe removed): those are no padded name. NameBlanks() bound as ?1.
QString paddedReferenceSql(const QString& quotedColumn) {
    return QStringLiteral("(%1 AND trim(%2, ?1) <> '')").arg(ado::PaddedNameSql(quotedColumn), quotedColumn);
}
// A column of several names joined by ", " (a list row's sources) holds a padded name where the
// whole is padded, or where an entry is: a blank just after a separator or just before one.
// NameBlanks() bound as ?1, the two patterns as ?2 and ?3 (paddedParams).
QString paddedEntrySql(const QString& quotedColumn) {
    return QStringLiteral("(%1 OR %2 GLOB ?2 OR %2 GLOB ?3)").arg(paddedReferenceSql(quotedColumn), quotedColumn);
}
QVariantList paddedParams(const QString& sql) {
    QVariantList params{ado::NameBlanks()};
    if (sql.contains(QStringLiteral("?2"))) {
        const QString blanks = QLatin1Char('[') + ado::NameBlanks() + QLatin1Char(']');
        params << QStringLiteral("*, ") + blanks + QLatin1Char('*') << QLatin1Char('*') + blanks + QStringLiteral(",*");
    }
    return params;
}
const QString EntrySeparator = QStringLiteral(", ");

// The tables that may hold a padded name, found reading each table once: in a listed column,
// in a kind's own column, in a column naming a kind (listed or not: a list row's recurring
// title, a meal's courses, a coupon's store), or in an entry of a column listing several. A
// start with nothing to trim (every start but the first after an older build) reads no column
// a second time. A table this did not read counts as one that may.
class PaddedTables {
public:
    explicit PaddedTables(const QList<NameKind>& kinds = {}) {
        ado::ForEachRow(cn(),
                        QStringLiteral("SELECT lower(m.name), lower(p.name) FROM sqlite_master AS m, "
                                       "pragma_table_info(m.name) AS p WHERE m.type = 'table'"),
                        {}, [&](const QVariantList& r) {
                            m_inFile.insert(r[0].toString() + QLatin1Char('.') + r[1].toString());
                            m_tables.insert(r[0].toString());
                            return true;
                        });
        // table (lower case): the test of each of its surveyed columns, by column (lower case); a
        // column surveyed twice takes the wider test (a listed name's blanks alone are trimmed).
        enum Test { Reference, Listed, Entries };
        QHash<QString, QMap<QString, std::pair<Test, QString>>> held;
        const auto survey = [&](const QString& table, const QString& column, Test test) {
            const QString t = table.toLower(), c = column.toLower();
            m_surveyed.insert(t);
            if (!m_inFile.contains(t + QLatin1Char('.') + c)) return;
            auto& [was, sql] = held[t][c];
            if (!sql.isEmpty() && was >= test) return;
            was = test;
            sql = test == Entries  ? paddedEntrySql(id(column))
                  : test == Listed ? ado::PaddedNameSql(id(column))
                                   : paddedReferenceSql(id(column));
        };
        for (const ado::NameColumn& c : ado::NameColumns()) {
            survey(c.table, c.column, Listed);
            if (m_inFile.contains(c.table.toLower() + QLatin1Char('.') + c.column.toLower()))
                m_columns.insert(c.table.toLower() + QLatin1Char('.') + c.column.toLower());
        }
        for (const NameKind& kind : kinds) {
            survey(kind.table, kind.column, Reference);
            for (const QString& c : kind.namedIn) survey(tableOf(c), columnOf(c), Reference);
            for (const NameKind::CountedIn& c : kind.countedIn) survey(c.table, c.column, Reference);
            for (const QString& c : kind.listedIn) survey(tableOf(c), columnOf(c), Entries);
        }
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            QStringList tests;
            for (const auto& test : it.value()) tests << test.second;
            const QString where = tests.join(QStringLiteral(" OR "));
            if (cn().Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(id(it.key()), where), paddedParams(where))
                    .isValid())
                m_padded.insert(it.key());
        }
    }
    // The file holds table.column, and the table may hold a padded name.
    bool mayHold(const QString& table, const QString& column) const {
        const QString key = table.toLower();
        if (!m_inFile.contains(key + QLatin1Char('.') + column.toLower())) return false;
        return m_padded.contains(key) || !m_surveyed.contains(key);
    }
    bool mayHold(const QString& table) const {
        const QString key = table.toLower();
        return m_tables.contains(key) && (m_padded.contains(key) || !m_surveyed.contains(key));
    }
    // The listed column is in the file (an older database may lack a later one).
    bool holds(const ado::NameColumn& c) const { return m_columns.contains(c.table.toLower() + QLatin1Char('.') + c.column.toLower()); }
    bool inFile(const QString& table, const QString& column) const {
        return m_inFile.contains(table.toLower() + QLatin1Char('.') + column.toLower());
    }

private:
    QSet<QString> m_inFile, m_tables, m_surveyed, m_padded, m_columns;
};

// The padded spellings of table.column, where the table may hold any.
QStringList untrimmedNames(const PaddedTables& padded, const QString& table, const QString& column) {
    return padded.mayHold(table, column) ? StoredUntrimmedNames(table, column) : QStringList();
}

// The padded entries of a column listing several names joined by ", ", each spelling once in
// the order first stored.
QStringList untrimmedEntries(const PaddedTables& padded, const QString& table, const QString& column) {
    QStringList names;
    if (!padded.mayHold(table, column)) return names;
    const QString where = paddedEntrySql(id(column));
    ado::ForEachRow(cn(), QStringLiteral("SELECT %2 FROM %1 WHERE %3 ORDER BY _rowid_").arg(id(table), id(column), where),
                    paddedParams(where), [&](const QVariantList& r) {
                        for (const QString& entry : vb::TextOrEmpty(r[0]).split(EntrySeparator))
                            if (TypedName(entry) != entry && !names.contains(entry)) names << entry;
                        return true;
                    });
    return names;
}

// ---- One name stored in several letter cases ("Acme" and "acme"). The name columns compare
// as the rule does, A-Z alike (COLLATE NOCASE), so such spellings group as one; the rule's key
// (ado::NameKey) then decides which of them are one name. Padded spellings are the padded look's.

// SQL true for a group of rows, grouped as the columns compare, whose spellings differ.
QString spelledApartSql(const QStringList& columns) {
    QStringList bytes;
    for (const QString& c : columns) bytes << QStringLiteral("hex(%1)").arg(id(c));
    return QStringLiteral("count(DISTINCT %1) > 1").arg(bytes.join(QStringLiteral(" || ',' || ")));
}

// The spellings of table.column stored after another of their name (by the rule's key), each
// once, in the order first stored: the first spelling of each name stays.
QStringList caseTwins(const PaddedTables& padded, const QString& table, const QString& column) {
    QStringList twins;
    if (!padded.inFile(table, column)) return twins;
    QSet<QString> named;
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (SELECT %2 FROM %1 GROUP BY %2 HAVING %3) GROUP BY hex(%2) "
                                   "ORDER BY min(_rowid_)")
                        .arg(id(table), id(column), spelledApartSql({column})),
                    {}, [&](const QVariantList& r) {
                        const QString spelling = vb::TextOrEmpty(r[0]);
                        if (spelling.isEmpty() || TypedName(spelling) != spelling) return true;
                        const QString key = ado::NameKey(spelling);
                        if (named.contains(key))
                            twins << spelling;
                        else
                            named.insert(key);
                        return true;
                    });
    return twins;
}

// Whether any kind's column or any table of things holds one name in several letter cases.
bool anyCaseTwins(const PaddedTables& padded, const QList<NameKind>& kinds, const QList<RowsOfThings>& things) {
    const auto held = [&](const QString& table, const QStringList& columns) {
        QStringList quoted;
        for (const QString& c : columns) {
            if (!padded.inFile(table, c)) return false;
            quoted << id(c);
        }
        return cn().Scalar(QStringLiteral("SELECT 1 FROM %1 GROUP BY %2 HAVING %3 LIMIT 1")
                               .arg(id(table), quoted.join(QStringLiteral(", ")), spelledApartSql(columns)))
            .isValid();
    };
    return std::any_of(kinds.cbegin(), kinds.cend(), [&](const NameKind& k) { return held(k.table, {k.column}); }) ||
           std::any_of(things.cbegin(), things.cend(), [&](const RowsOfThings& t) { return held(t.table, t.identity); });
}

// Phase one, reading only: every padded spelling of the kind, in its own rows and in the rows
// naming it, with the name it ends with; then every spelling of its own rows that another stored
// before it differs from in letter case alone, taken onto that one.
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
                t.newName = NameApart(name, takenOrDecided, kind.maxLength);
                t.apart = true;
            }
        }
        decided.insert(ado::NameKey(t.newName), t.newName);
        // The padded name stored again in another letter case ("SOUPS " beside "Soups "): the
        // columns take the two as one, so it is set aside and written before the spelling stored
        // first (whose write would carry its rows), joined or told apart as a letter-case twin
        // of its trimmed name is.
        QList<Decision> others;
        ado::ForEachRow(cn(),
                        QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?1 AND %2 <> ?1 COLLATE BINARY GROUP BY hex(%2) ORDER BY min(_rowid_)")
                            .arg(id(kind.table), id(kind.column)),
                        {stored}, [&](const QVariantList& r) {
                            const QString other = vb::TextOrEmpty(r[0]);
                            TakenName o{kind.table, other, spelled(TypedName(other))};
                            o.label = kind.label;
                            if (kind.joins) {
                                o.joined = true;
                            } else {
                                o.newName = NameApart(TypedName(other), takenOrDecided, kind.maxLength);
                                o.apart = true;
                            }
                            decided.insert(ado::NameKey(o.newName), o.newName);
                            others << Decision{&kind, o, true};
                            return true;
                        });
        out << others << Decision{&kind, t};
    }
    for (const QString& stored : caseTwins(padded, kind.table, kind.column)) {
        TakenName t{kind.table, stored, spelled(stored)};
        t.label = kind.label;
        t.letterCase = true;
        if (kind.joins) {
            t.joined = true;
        } else {
            t.newName = NameApart(stored, takenOrDecided, kind.maxLength);
            t.apart = true;
        }
        if (t.newName == stored) continue;
        decided.insert(ado::NameKey(t.newName), t.newName);
        out << Decision{&kind, t, true};
    }
    // Spellings held only where rows name the kind: the thing of their trimmed name.
    QStringList referring = kind.namedIn;
    for (const NameKind::CountedIn& c : kind.countedIn) referring << c.table + QLatin1Char('.') + c.column;
    QSet<QString> done;
    const auto spellings = [&](const QString& column) {
        return kind.listedIn.contains(column) ? untrimmedEntries(padded, tableOf(column), columnOf(column))
                                              : untrimmedNames(padded, tableOf(column), columnOf(column));
    };
    referring << kind.listedIn;
    for (const QString& column : std::as_const(referring)) {
        for (const QString& stored : spellings(column)) {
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

// What a join does with one value of the row that goes against the one that stays: nothing
// where they agree or the row that goes has none, taken where the row that stays has none (an
// empty text or Null: "None" and 0 are values of their own), told otherwise (the text for the
// user).
struct KeptValue {
    bool take = false;
    QString told;
};
KeptValue keepOne(const NameKind::Kept& kept, const QString& fromValue, const QString& intoValue, const QString& label,
                  const QString& intoShown, const QString& fromShown) {
    if (fromValue.isEmpty() || fromValue == intoValue) return {};
    if (intoValue.isEmpty()) return {true, {}};
    // Rows alike once joined need no "of": the one stored first stays.
    const QString of = fromShown == intoShown ? QString() : QStringLiteral(" (of ") + fromShown + QLatin1Char(')');
    return {false, label + QLatin1Char(' ') + intoShown + QStringLiteral(" keeps ") + kept.label + QLatin1Char(' ') + intoValue +
                       QStringLiteral("; ") + fromValue + of + QStringLiteral(" was not kept.")};
}

// A join keeps the values of the name joined away: those of its own rows that go (every row of
// the spelling joined away, and any other row of the spelling joined into) taken by the row
// joined into (its rowid, 0 for none) where it has none, those kept in another table under the
// name by the row of the name joined into; told where the two differ.
QStringList keepValues(const NameKind& kind, const QString& from, qint64 into, const QString& intoName, const QString& fromShown) {
    QStringList notKept;
    for (const NameKind::Kept& kept : kind.kept) {
        const bool own = kept.table.isEmpty();
        if (own && into <= 0) continue;
        const QString table = own ? kind.table : kept.table, key = own ? kind.column : kept.key;
        // rowid, value and the spelling as stored, of each row whose value the join may drop
        QList<QVariantList> fromRows;
        QVariantList intoRow;
        if (own) {
            ado::ForEachRow(cn(),
                            QStringLiteral("SELECT _rowid_, %3, %2 FROM %1 WHERE (%2 = ?1 OR %2 = ?2 COLLATE BINARY) AND _rowid_ <> ?3 "
                                           "ORDER BY _rowid_")
                                .arg(id(table), id(key), id(kept.column)),
                            {from, intoName, into}, [&](const QVariantList& r) { fromRows << r; return true; });
            ado::ForEachRow(cn(), QStringLiteral("SELECT _rowid_, %2 FROM %1 WHERE _rowid_ = ?").arg(id(table), id(kept.column)), {into},
                            [&](const QVariantList& r) { intoRow = r; return false; });
        } else {
            const QString first =
                QStringLiteral("SELECT _rowid_, %3 FROM %1 WHERE %2 = ? ORDER BY _rowid_ LIMIT 1").arg(id(table), id(key), id(kept.column));
            ado::ForEachRow(cn(), first, {from}, [&](const QVariantList& r) { fromRows << r; return false; });
            ado::ForEachRow(cn(), first, {intoName}, [&](const QVariantList& r) { intoRow = r; return false; });
        }
        // A value kept elsewhere with no row for the name joined into goes along with the name.
        if (intoRow.isEmpty()) continue;
        for (const QVariantList& fromRow : std::as_const(fromRows)) {
            // a row of the spelling joined into, stored again, is shown as stored
            const QString shown = own && vb::TextOrEmpty(fromRow[2]) == intoName ? SpellingShown(intoName) : fromShown;
            const KeptValue k = keepOne(kept, vb::TextOrEmpty(fromRow[1]), vb::TextOrEmpty(intoRow[1]), kind.label, intoName, shown);
            if (k.take) {
                // the value of the name joined away, kept by the name joined into
                cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE _rowid_ = ?").arg(id(table), id(kept.column)),
                             {fromRow[1], intoRow[0]});
                intoRow[1] = fromRow[1];
            } else if (!k.told.isEmpty()) {
                notKept << k.told;
            }
        }
    }
    return notKept;
}

// Every entry spelled from in a column listing several names takes the name into. The entry is
// the whole piece between the separators, its blanks included: a padded spelling told apart is
// not its trimmed twin.
void renameEntries(const QString& tableColumn, const QString& from, const QString& into) {
    const QString table = id(tableOf(tableColumn)), column = id(columnOf(tableColumn));
    QList<std::pair<qint64, QString>> rewritten;
    ado::ForEachRow(cn(), QStringLiteral("SELECT _rowid_, %2 FROM %1 WHERE instr(%2, ?) > 0").arg(table, column), {from},
                    [&](const QVariantList& r) {
                        QStringList entries = vb::TextOrEmpty(r[1]).split(EntrySeparator);
                        bool changed = false;
                        for (QString& entry : entries) {
                            if (entry != from) continue;
                            entry = into;
                            changed = true;
                        }
                        if (changed) rewritten.append({r[0].toLongLong(), entries.join(EntrySeparator)});
                        return true;
                    });
    for (const auto& [rowid, text] : rewritten)
        // the start-up join of a name listed among others
        cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE _rowid_ = ?").arg(table, column), {text, rowid});
}

// ---- Last, every text naming a thing of a kind is spelled as the thing is stored: a spelling
// the joins left (another letter case of the name kept, in a row no decision carried, or in an
// entry of a list) would be the same name to the columns but not to a reader comparing exactly.

// The spelling each name of the kind is stored in, by the rule's key: its first row's.
QHash<QString, QString> storedSpellings(const NameKind& kind) {
    QHash<QString, QString> spelled;
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 COLLATE BINARY ORDER BY min(_rowid_)")
                        .arg(id(kind.table), id(kind.column)),
                    {}, [&](const QVariantList& r) {
                        const QString name = vb::TextOrEmpty(r[0]);
                        const QString key = ado::NameKey(name);
                        if (!TypedName(name).isEmpty() && !spelled.contains(key)) spelled.insert(key, name);
                        return true;
                    });
    return spelled;
}

// A column naming a kind, with how its text names it.
struct Naming {
    QString table, column;
    enum Form { Whole, Entries, CommaEntries } form = Whole;
};
QList<Naming> namings(const NameKind& kind, const PaddedTables& padded);

// The spelling a text naming the kind takes ("" where it stays as it is): its thing's, where the
// kind stores its name in another spelling.
QString respelled(const QHash<QString, QString>& spelled, const QString& name) {
    const auto it = spelled.constFind(ado::NameKey(name));
    return it == spelled.constEnd() || *it == name ? QString() : *it;
}
QString listRespelled(const QHash<QString, QString>& spelled, const Naming& n, const QString& text) {
    const bool commas = n.form == Naming::CommaEntries;
    return ado::ListEdited(text, commas ? QStringLiteral(",") : EntrySeparator,
                           [&](const QString& name) {
                               const QString into = respelled(spelled, name);
                               return into.isEmpty() ? name : into;
                           },
                           commas);
}

// Each row of one column naming the kind whose text is not spelled as its thing is stored, with
// the text it takes (its rowid, the text, the text it takes). Read once, each text answered
// once; found answers false to stop.
void forEachMisspelled(const QHash<QString, QString>& spelled, const Naming& n,
                       const std::function<bool(qint64 rowid, const QString& into)>& found) {
    QHash<QString, QString> answered;
    ado::ForEachRow(cn(), QStringLiteral("SELECT _rowid_, %2 FROM %1 WHERE %2 IS NOT NULL AND %2 <> ''").arg(id(n.table), id(n.column)),
                    {}, [&](const QVariantList& r) {
                        const QString text = vb::TextOrEmpty(r[1]);
                        auto it = answered.constFind(text);
                        if (it == answered.constEnd()) {
                            // blanks alone are no name (" ": no store), and stay
                            QString into = n.form != Naming::Whole   ? listRespelled(spelled, n, text)
                                           : TypedName(text).isEmpty() ? QString()
                                                                       : respelled(spelled, text);
                            if (into == text) into.clear();
                            it = answered.insert(text, into);
                        }
                        return it->isEmpty() || found(r[0].toLongLong(), *it);
                    });
}

// Whether any text naming a kind is spelled otherwise than its thing is stored (a file an
// earlier pass left so): reading only.
bool anyMisspelled(const QList<NameKind>& kinds, const PaddedTables& padded) {
    for (const NameKind& kind : kinds) {
        const QList<Naming> columns = namings(kind, padded);
        if (columns.isEmpty() || !padded.inFile(kind.table, kind.column)) continue;
        const QHash<QString, QString> spelled = storedSpellings(kind);
        bool any = false;
        for (const Naming& n : columns) {
            forEachMisspelled(spelled, n, [&](qint64, const QString&) { return !(any = true); });
            if (any) return true;
        }
    }
    return false;
}

// Every text naming the kind takes its thing's spelling; a list names each thing once.
void respellNamings(const NameKind& kind, const PaddedTables& padded) {
    const QList<Naming> columns = namings(kind, padded);
    if (columns.isEmpty() || !padded.inFile(kind.table, kind.column)) return;
    const QHash<QString, QString> spelled = storedSpellings(kind);
    for (const Naming& n : columns) {
        QList<std::pair<qint64, QString>> found;
        forEachMisspelled(spelled, n, [&](qint64 rowid, const QString& into) {
            found.append({rowid, into});
            return true;
        });
        for (const auto& [rowid, into] : std::as_const(found))
            // a name, or the entries of a list, spelled as their things are stored
            cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE _rowid_ = ?").arg(id(n.table), id(n.column)),
                         {into, rowid});
    }
}

// The columns holding a kind's name one a row, other than its own: a decision carries them all.
QStringList referringColumns(const NameKind& kind) {
    QStringList columns = kind.namedIn;
    for (const NameKind::KeyedIn& k : kind.keyedIn) columns << k.table + QLatin1Char('.') + k.column;
    for (const NameKind::CountedIn& c : kind.countedIn) columns << c.table + QLatin1Char('.') + c.column;
    for (const NameKind::Kept& k : kind.kept)
        if (!k.table.isEmpty()) columns << k.table + QLatin1Char('.') + k.key;
    columns.removeDuplicates();
    return columns;
}

QList<Naming> namings(const NameKind& kind, const PaddedTables& padded) {
    QList<Naming> out;
    const auto add = [&](const QString& c, Naming::Form form) {
        const QString table = tableOf(c), column = columnOf(c);
        if (c != kind.table + QLatin1Char('.') + kind.column && padded.inFile(table, column)) out.append({table, column, form});
    };
    for (const QString& c : referringColumns(kind)) add(c, Naming::Whole);
    for (const QString& c : kind.listedIn) add(c, Naming::Entries);
    for (const QString& c : kind.commaListedIn) add(c, Naming::CommaEntries);
    return out;
}

// A spelling differing from another in letter case alone is that name to every comparison of
// the columns and of the kinds' own renames, which would take both. So its rows, and the rows
// naming it in exactly that spelling, first take a spelling no row has; from there the decision
// is written as a padded spelling's is. Answers that spelling.
QString movedAside(const NameKind& kind, const QString& spelling) {
    QString aside;
    for (int n = 1; aside.isEmpty() || heldIn(kind.table, kind.column, aside); ++n)
        aside = spelling + QChar(0xE000) + QString::number(n);
    QStringList columns = referringColumns(kind);
    columns.prepend(kind.table + QLatin1Char('.') + kind.column);
    for (const QString& c : std::as_const(columns))
        // one letter-case spelling of a name, set aside for its join or its name of its own
        // (the column's comparison finds the rows, the exact one keeps that spelling's)
        cn().Execute(ado::Write::Upkeep,
                     QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %2 = ?2 AND %2 = ?2 COLLATE BINARY").arg(id(tableOf(c)), id(columnOf(c))),
                     {aside, spelling});
    for (const QString& listedIn : kind.listedIn) renameEntries(listedIn, spelling, aside);
    return aside;
}

// Writes one decision; false when its own rename did not take it (it reported why).
bool apply(Decision& d) {
    const NameKind& kind = *d.kind;
    TakenName& t = d.taken;
    const QString from = d.aside ? movedAside(kind, t.oldName) : t.oldName;
    const QString& into = t.newName;
    // The row joined into stays, whichever came first.
    qint64 keep = 0;
    if (t.joined && kind.rowPerName)
        keep = cn().Scalar(QStringLiteral("SELECT min(_rowid_) FROM %1 WHERE %2 = ? COLLATE BINARY").arg(id(kind.table), id(kind.column)),
                           {into})
                   .toLongLong();
    if (t.joined || t.referredOnly) t.notKept = keepValues(kind, from, keep, into, SpellingShown(t.oldName));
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
    for (const QString& listedIn : kind.listedIn) renameEntries(listedIn, from, into);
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
    // Rows naming the name joined into in yet another letter case take its spelling last, with
    // every other text naming a kind (respellNamings).
    if (t.joined && kind.rowPerName) DropRepeatedName(kind.table, kind.column, into, keep);
    return true;
}

// The rows of a table of things holding a padded name, read before any name is written: their
// names as stored, by rowid.
using StoredRows = QHash<qint64, QStringList>;
StoredRows paddedRows(const RowsOfThings& things, const PaddedTables& padded) {
    StoredRows rows;
    QStringList columns, tests;
    for (const QString& c : things.identity) {
        if (!padded.mayHold(things.table, c)) return rows;
        columns << id(c);
        tests << ado::PaddedNameSql(id(c));
    }
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT _rowid_, %2 FROM %1 WHERE %3")
                        .arg(id(things.table), columns.join(QStringLiteral(", ")), tests.join(QStringLiteral(" OR "))),
                    {ado::NameBlanks()}, [&](const QVariantList& r) {
                        QStringList& names = rows[r[0].toLongLong()];
                        for (qsizetype i = 1; i < r.size(); ++i) names << vb::TextOrEmpty(r[i]);
                        return true;
                    });
    return rows;
}

// The rows of a table of things whose names are those of another row in other letter cases, read
// before any name is written: their names as stored, by rowid.
void addCaseTwinRows(const RowsOfThings& things, const PaddedTables& padded, StoredRows& rows) {
    QStringList columns, grouped, same;
    for (const QString& c : things.identity) {
        if (!padded.inFile(things.table, c)) return;
        columns << QStringLiteral("t.") + id(c);
        grouped << id(c);
        same << QStringLiteral("t.%1 IS g.%1").arg(id(c));
    }
    ado::ForEachRow(cn(),
                    QStringLiteral("SELECT t._rowid_, %2 FROM %1 AS t JOIN (SELECT %3 FROM %1 GROUP BY %3 HAVING %4) AS g ON %5 "
                                   "ORDER BY t._rowid_")
                        .arg(id(things.table), columns.join(QStringLiteral(", ")),
                             grouped.join(QStringLiteral(", ")),
                             spelledApartSql(things.identity), same.join(QStringLiteral(" AND "))),
                    {}, [&](const QVariantList& r) {
                        QStringList& names = rows[r[0].toLongLong()];
                        names.clear();
                        for (qsizetype i = 1; i < r.size(); ++i) names << vb::TextOrEmpty(r[i]);
                        return true;
                    });
}

// Rows of things the trim (or a join it led to) made one: the rows of each such thing become
// one, the first row stored without blanks staying, what the others held kept as a join keeps
// it. So do the rows of a thing stored in names differing in letter case alone, the first row
// whose spelling the joins kept staying. Rows alike before (as stored: their names before the
// pass wrote any), none of them padded, are left as they were. Read once per table that held
// such a row.
QList<TakenName> joinEqualRows(const RowsOfThings& things, const StoredRows& stored) {
    QList<TakenName> done;
    if (stored.isEmpty()) return done;
    const QString table = id(things.table);
    QStringList columns;
    for (const QString& c : things.identity) columns << id(c);
    struct Row {
        qint64 rowid;
        QStringList names;
    };
    QHash<QString, QList<Row>> byKey;
    QStringList keys;  // in the order first stored
    ado::ForEachRow(cn(), QStringLiteral("SELECT _rowid_, %2 FROM %1 ORDER BY _rowid_").arg(table, columns.join(QStringLiteral(", "))), {},
                    [&](const QVariantList& r) {
                        Row row{r[0].toLongLong(), {}};
                        QString key;
                        for (qsizetype i = 1; i < r.size(); ++i) {
                            row.names << vb::TextOrEmpty(r[i]);
                            key += ado::NameKey(row.names.back()) + QChar(0);
                        }
                        auto& rows = byKey[key];
                        if (rows.isEmpty()) keys << key;
                        rows << row;
                        return true;
                    });
    const auto before = [&](const Row& r) { return stored.value(r.rowid, r.names); };
    const auto wasPadded = [&](const Row& r) {
        const QStringList names = before(r);
        return std::any_of(names.cbegin(), names.cend(), [](const QString& n) { return TypedName(n) != n; });
    };
    const auto keptAsItWas = [&](const Row& r) { return !wasPadded(r) && before(r) == r.names; };
    // The names of a row, those it held padded as stored before, the blanks said in words.
    const auto shown = [&](const Row& r, bool asStored) {
        QStringList parts;
        for (const QString& n : asStored ? stored.value(r.rowid, r.names) : r.names)
            if (!TypedName(n).isEmpty()) parts << (TypedName(n) != n ? SpellingShown(n) : n);
        return parts.join(QStringLiteral(", "));
    };
    for (const QString& key : std::as_const(keys)) {
        const QList<Row>& rows = byKey[key];
        if (rows.size() < 2) continue;
        const bool madeOne = std::any_of(rows.cbegin(), rows.cend(), wasPadded) ||
                             std::any_of(rows.cbegin(), rows.cend(), [&](const Row& r) { return before(r) != before(rows.front()); });
        if (!madeOne) continue;
        auto keptRow = std::find_if(rows.cbegin(), rows.cend(), keptAsItWas);
        if (keptRow == rows.cend()) keptRow = std::find_if_not(rows.cbegin(), rows.cend(), wasPadded);
        const Row& keep = keptRow != rows.cend() ? *keptRow : rows.front();
        const QString keptShown = shown(keep, false);
        for (const Row& row : rows) {
            if (row.rowid == keep.rowid) continue;
            TakenName t{things.table, shown(row, true), keptShown};
            t.joined = true;
            t.thing = true;
            t.label = things.label;
            const auto value = [&](const QString& column, qint64 rowid) {
                return cn().Scalar(QStringLiteral("SELECT %2 FROM %1 WHERE _rowid_ = ?").arg(table, id(column)), {rowid});
            };
            for (const NameKind::Kept& kept : things.kept) {
                const QVariant fromValue = value(kept.column, row.rowid);
                const KeptValue k = keepOne(kept, vb::TextOrEmpty(fromValue), vb::TextOrEmpty(value(kept.column, keep.rowid)), things.label,
                                            keptShown, shown(row, true));
                if (k.take)
                    // a value of a row joined away, kept by the row it is one thing with
                    cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = ? WHERE _rowid_ = ?").arg(table, id(kept.column)),
                                 {fromValue, keep.rowid});
                else if (!k.told.isEmpty())
                    t.notKept << k.told;
            }
            for (const QString& count : things.counts)
                // the counts of a row joined away, added to the row it is one thing with
                cn().Execute(ado::Write::Upkeep,
                             QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + COALESCE((SELECT %2 FROM %1 WHERE _rowid_ = ?1), 0) "
                                            "WHERE _rowid_ = ?2")
                                 .arg(table, id(count)),
                             {row.rowid, keep.rowid});
            if (!things.id.isEmpty()) {
                const QVariant fromId = value(things.id, row.rowid), intoId = value(things.id, keep.rowid);
                for (const QString& idIn : things.idIn)
                    // the rows naming a row joined away name the row it is one thing with
                    cn().Execute(ado::Write::Upkeep,
                                 QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(id(tableOf(idIn)), id(columnOf(idIn))),
                                 {intoId, fromId});
            }
            // a row the trim made one thing with another
            cn().Execute(ado::Write::Upkeep, QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(table), {row.rowid});
            done << t;
        }
    }
    return done;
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
        // a name stored before names were trimmed; the row's other names the rule trims after it
        cn().Execute(ado::Write::Upkeep, QStringLiteral("UPDATE %1 SET %2 = trim(%2, ?1) WHERE %3").arg(id(c.table), column, where),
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

}  // namespace

// The rule a pass brings a file to: the blanks a name loses, the listed name columns, and every
// column the kinds look at or carry. A file marked with it has been through the pass, and
// stays as the pass left it: every program of the suite writes through the data layer, whose
// connections keep the rule on each write (platform/data/namecolumns.h), and a referring column
// is only ever given a name already stored. So a start that finds the marker has nothing to
// look for; a change of the rule (a column listed, one a kind carries) changes the marker, and
// the next start looks again.
QString NamePassMarker(const QList<NameKind>& kinds, const QList<RowsOfThings>& things, int version) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\n", 1));
    };
    // What the pass does to a file: a new way of doing it looks again. Version 2 also takes a
    // kind's name stored in several letter cases, which a file marked by version 1 may hold;
    // version 3 leaves no other spelling of a name joined away (an entry of a recipe's
    // categories kept the spelling joined away), which a file marked by version 2 may hold.
    add(QStringLiteral("pass ") + QString::number(version));
    add(ado::NameBlanks());
    for (const ado::NameColumn& c : ado::NameColumns())
        add(c.table + QLatin1Char('.') + c.column + (c.required ? QStringLiteral(" required") : QString()));
    for (const NameKind& kind : kinds) {
        add(QStringLiteral("kind ") + kind.table + QLatin1Char('.') + kind.column + (kind.joins ? QStringLiteral(" joins") : QString()) +
            (kind.rowPerName ? QStringLiteral(" row") : QString()));
        for (const QString& column : kind.namedIn) add(column);
        for (const NameKind::KeyedIn& k : kind.keyedIn) add(k.table + QLatin1Char('.') + k.column + QLatin1Char(' ') + k.with.join(QLatin1Char(',')));
        for (const NameKind::CountedIn& c : kind.countedIn) add(c.table + QLatin1Char('.') + c.column + QLatin1Char(' ') + c.count);
        for (const NameKind::Kept& k : kind.kept) add(k.column);
        for (const QString& column : kind.listedIn) add(QStringLiteral("entries ") + column);
        for (const QString& column : kind.commaListedIn) add(QStringLiteral("comma entries ") + column);
    }
    for (const RowsOfThings& t : things) add(QStringLiteral("things ") + t.table + QLatin1Char(' ') + t.identity.join(QLatin1Char(',')));
    return QString::fromLatin1(hash.result().toHex());
}

namespace {

// Whether the look may have found work: a table the pass reads that may hold a padded name, or
// a name stored in several letter cases.
bool anyToTake(const PaddedTables& padded, const QList<NameKind>& kinds, const QList<RowsOfThings>& things) {
    QStringList tables;
    for (const ado::NameColumn& c : ado::NameColumns()) tables << c.table;
    for (const NameKind& kind : kinds) {
        tables << kind.table;
        for (const QString& column : kind.namedIn) tables << tableOf(column);
        for (const NameKind::KeyedIn& k : kind.keyedIn) tables << k.table;
        for (const NameKind::CountedIn& c : kind.countedIn) tables << c.table;
        for (const QString& column : kind.listedIn) tables << tableOf(column);
    }
    for (const RowsOfThings& t : things) tables << t.table;
    return std::any_of(tables.cbegin(), tables.cend(), [&](const QString& t) { return padded.mayHold(t); }) ||
           anyCaseTwins(padded, kinds, things) || anyMisspelled(kinds, padded);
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

// Why the pass failed, in the user's words.
QString failureReason(const std::exception& e) {
    if (ado::IsBusy(e)) return QStringLiteral("another program kept the database busy");
    return ado::WriteFailureReason(e, cn());
}

// The pass itself, inside the transaction: answers what was taken; a failure reaches the caller.
QList<TakenName> takeNames(const QList<NameKind>& given, const QList<RowsOfThings>& things, const PassProgress& progress) {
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
    const PaddedTables padded(kinds);
    QList<Decision> decisions;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        report(QStringLiteral("Deciding the names to take"), int(i + 1), int(kinds.size()));
        decisions += decide(kinds[i], padded);
    }
    // Which rows of things were padded, before the names decided make some of them one.
    QList<std::pair<const RowsOfThings*, StoredRows>> thingRows;
    for (const RowsOfThings& t : things) {
        StoredRows rows = paddedRows(t, padded);
        addCaseTwinRows(t, padded, rows);
        thingRows.append({&t, rows});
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
        // Last, the things the names decided made one.
        for (qsizetype i = 0; i < thingRows.size(); ++i) {
            report(QStringLiteral("Joining things made alike"), int(i + 1), int(thingRows.size()));
            done += joinEqualRows(*thingRows[i].first, thingRows[i].second);
        }
    }
    report(QStringLiteral("Trimming the other names"), 1, 1);
    trimListedNames(padded);
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        report(QStringLiteral("Spelling names as their things are stored"), int(i + 1), int(kinds.size()));
        respellNamings(kinds[i], padded);
    }
    return done;
}

}  // namespace

NamePass TakeTrimmedNames(const QList<NameKind>& kinds, const QList<RowsOfThings>& things, const PassNotice& noticeOf,
                          const PassProgress& progress) {
    NamePass pass;
    const QString marker = NamePassMarker(kinds, things);
    ado::Connection& c = cn();
    try {
        // A file brought to this rule before: nothing to look for (NamePassMarker says why).
        if (upkeepTableHeld() && upkeepValue(upkeepMarkerName()) == marker) {
            takeStoredNotice(pass);
            return pass;
        }
        // A look without the write lock first: a clean file costs no other program a wait.
        if (!anyToTake(PaddedTables(kinds), kinds, things)) {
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
            pass.done = takeNames(kinds, things, progress);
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
