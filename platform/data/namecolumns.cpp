#include "namecolumns.h"
#include "ado.h"
#include "namelists.h"
#include "database.h"
#include "platform/base/vb.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
// The hook that sees each row written (Debian builds SQLite with it).
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>
#include <utility>

namespace ado {

const QString& NameBlanks() {
    static const QString chars = [] {
        QString out;
        for (char32_t c = 0; c <= 0x3000; ++c)
            if (QChar::isSpace(c)) out += QChar(char16_t(c));
        return out;
    }();
    return chars;
}

QString TrimmedName(const QString& text) { return text.trimmed(); }

QString PaddedNameSql(const QString& quotedColumn) {
    return QStringLiteral("((substr(CAST(%1 AS BLOB), 1, 1) NOT BETWEEN x'21' AND x'7f' OR "
                          "substr(CAST(%1 AS BLOB), -1) NOT BETWEEN x'21' AND x'7f') AND %1 <> trim(%1, ?1))")
        .arg(quotedColumn);
}

// NOCASE folds ASCII letters only.
QString NameKey(const QString& text) { return vb::FoldAscii(TrimmedName(text)); }

bool SameName(const QString& a, const QString& b) { return NameKey(a) == NameKey(b); }

QString StartKey(const QString& start) { return vb::FoldAscii(start); }

bool NameStartsWith(const QString& name, const QString& start) { return NameKey(name).startsWith(StartKey(start)); }

qsizetype IndexOfName(const QStringList& names, const QString& name) {
    const QString key = NameKey(name);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (NameKey(names.at(i)) == key) return i;
    return -1;
}

QString SameNameSql(const QString& quotedColumn, const QString& param) {
    return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(quotedColumn, param);
}

QString StoredSpelling(Connection& cn, const QString& table, const QString& column, const QString& name,
                       QHash<QString, QString>* known) {
    const QString trimmed = TrimmedName(name);
    if (trimmed.isEmpty()) return trimmed;
    const QString key = known ? NameKey(trimmed) : QString();
    if (known) {
        const auto found = known->constFind(key);
        if (found != known->cend()) return *found;
    }
    const QString col = QLatin1Char('[') + column + QLatin1Char(']');
    const QVariant stored =
        cn.Scalar(QStringLiteral("SELECT %1 FROM [%2] WHERE %3 ORDER BY _rowid_ LIMIT 1").arg(col, table, SameNameSql(col)),
                  {trimmed});
    const QString spelled = stored.isValid() && !stored.isNull() ? stored.toString() : trimmed;
    if (known) known->insert(key, spelled);
    return spelled;
}

QString StoredSpellingList(Connection& cn, const QString& table, const QString& column, const QString& list,
                           QHash<QString, QString>* known) {
    // Each name respelled where it stands: the list keeps its commas and the blanks after them.
    return ListEdited(NameListText(list), QStringLiteral(","),
                      [&](const QString& name) { return StoredSpelling(cn, table, column, name, known); });
}

VbError BlankNameError() { return VbError(5, QStringLiteral("A name of blanks alone cannot be stored")); }

QList<ListedColumn> ReadNameList(const QString& text, QStringList* unreadable) {
    QList<ListedColumn> out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString content = line.section(QLatin1Char('#'), 0, 0).simplified();
        if (content.isEmpty()) continue;
        const QStringList words = content.split(QLatin1Char(' '));
        ListedColumn c;
        if (words.size() >= 3) {
            c.table = words[0];
            c.column = words[1];
            const QString& kind = words[2];
            if (words.size() == 3 && kind == QLatin1String("required")) c.kind = ListedColumn::Kind::Required;
            else if (words.size() == 3 && kind == QLatin1String("optional")) c.kind = ListedColumn::Kind::Optional;
            else if (words.size() > 3 && kind == QLatin1String("notname")) c.reason = words.mid(3).join(QLatin1Char(' '));
            else c.table.clear();
        }
        if (c.table.isEmpty()) {
            if (unreadable) *unreadable << line;
            continue;
        }
        out << c;
    }
    return out;
}

const QList<ListedColumn>& ListedColumns() {
    static const QList<ListedColumn> columns = ReadNameList(Database::NameColumnsText());
    return columns;
}

namespace detail {
namespace {

struct NameColumn {
    QString column;
    bool required = false;
};
struct NameTable {
    QString table;
    QList<NameColumn> columns;
};

// The names of the list, read once: tables in the order first listed, each with its columns.
const QList<NameTable>& nameTables() {
    static const QList<NameTable> tables = [] {
        QList<NameTable> out;
        QHash<QString, int> at;
        for (const ListedColumn& c : ListedColumns()) {
            if (!c.IsName()) continue;
            const QString key = c.table.toLower();
            if (!at.contains(key)) {
                at.insert(key, int(out.size()));
                out.append({c.table, {}});
            }
            out[at.value(key)].columns.append({c.column, c.kind == ListedColumn::Kind::Required});
        }
        return out;
    }();
    return tables;
}

QString quoted(const QString& name) { return QuotedName(name); }

// ---- the rule as SQL functions, so that it is QString::trimmed's, as a typed name's is

// A text value's blanks at its ends: most names have none, told from the first and last byte.
bool mayBePadded(const unsigned char* text, int bytes) {
    if (bytes <= 0) return false;
    const unsigned char first = text[0], last = text[bytes - 1];
    return first <= 0x20 || first >= 0x80 || last <= 0x20 || last >= 0x80;
}
QString textOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// name_trim(value): a text without the blanks at its ends; any other value as it is.
void nameTrim(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    if (sqlite3_value_type(value) != SQLITE_TEXT ||
        !mayBePadded(sqlite3_value_text(value), sqlite3_value_bytes(value))) {
        sqlite3_result_value(context, value);
        return;
    }
    const QByteArray trimmed = TrimmedName(textOf(value)).toUtf8();
    sqlite3_result_text(context, trimmed.constData(), int(trimmed.size()), SQLITE_TRANSIENT);
}

// The connections whose trimming waits (NameTrimHold): most writes ask a counter alone.
std::atomic<int> heldCount{0};
std::mutex& holdsMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
QHash<sqlite3*, int>& holdsOf() {
    static auto* holds = new QHash<sqlite3*, int>;
    return *holds;
}
bool trimHeld(sqlite3* db) {
    if (heldCount.load(std::memory_order_relaxed) == 0) return false;
    const std::lock_guard<std::mutex> hold(holdsMutex());
    return holdsOf().value(db) > 0;
}

// Two values of a column alike byte for byte (a write that gives a name its own value again).
bool sameValue(sqlite3_value* a, sqlite3_value* b) {
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    if (type == SQLITE_NULL) return true;
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return sqlite3_value_double(a) == sqlite3_value_double(b) &&
                                                      sqlite3_value_int64(a) == sqlite3_value_int64(b);
    const int bytes = sqlite3_value_bytes(a);
    if (bytes != sqlite3_value_bytes(b)) return false;
    // SQLite gives no pointer at all for an empty value
    return bytes == 0 || std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), size_t(bytes)) == 0;
}

// The trimming of a row's names.
QString trimSql(const QString& table, const QList<NameColumn>& columns, const QString& rowid) {
    QStringList sets;
    for (const NameColumn& c : columns) sets << quoted(c.column) + QStringLiteral(" = pantrova_name_trim(") + quoted(c.column) + ')';
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3").arg(quoted(table), sets.join(QStringLiteral(", ")), rowid);
}

// A listed table as the file holds it: where each of its name columns is in a row.
struct RuledColumn {
    int index = 0;
    bool required = false;
};
struct RuledTable {
    QString table;
    int columnCount = 0;
    QList<RuledColumn> at;
    QList<NameColumn> columns;  // the same columns by name, for the trimming
};

// A connection's rule: what SQLite tells it of every row written, and what the statement running
// left to do. SQLite's hook sees each row before it is written, outside the statement's program:
// a trigger would make SQLite keep a copy of every page the statement changes, in case the
// statement must be undone, and so cost about a third of each row written.
struct Rule {
    QHash<QByteArray, RuledTable> tables;  // by the table's name as the file spells it
    QList<std::pair<QString, sqlite3_int64>> padded;  // rows written with a padded name
    bool refused = false;  // a required name of blanks alone given by the statement
    bool stale = false;    // a table no longer laid out as read: read the file again
};

// Never destroyed: a connection that lives until the program ends (a static one) drops its
// state after the statics are gone.
std::mutex& rulesMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
QHash<sqlite3*, Rule*>& rulesOf() {
    static auto* rules = new QHash<sqlite3*, Rule*>;
    return *rules;
}
Rule* ruleOf(sqlite3* db) {
    const std::lock_guard<std::mutex> hold(rulesMutex());
    return rulesOf().value(db);
}

void dropRule(void* state) {
    {
        const std::lock_guard<std::mutex> hold(rulesMutex());
        for (auto it = rulesOf().begin(); it != rulesOf().end(); ++it) {
            if (it.value() == state) {
                rulesOf().erase(it);
                break;
            }
        }
    }
    delete static_cast<Rule*>(state);
}

// A new row, or a row whose names change: a required name of blanks alone is refused where this
// write gives it (not where an older row holds it), and a row with a name padded is trimmed once
// the statement is done, so the file's own triggers (an index kept in step with the row) see the
// row as written and then its trimming, in that order.
void seeRow(void* state, sqlite3* db, int op, const char* schema, const char* table, sqlite3_int64, sqlite3_int64 rowid) {
    if (op == SQLITE_DELETE || std::strcmp(schema, "main") != 0) return;
    auto* rule = static_cast<Rule*>(state);
    const auto it = rule->tables.constFind(QByteArray::fromRawData(table, int(std::strlen(table))));
    if (it == rule->tables.constEnd()) return;
    // A table laid out otherwise since the rule read it: the next statement reads the file again.
    // A column added at the end leaves the others where they were; one fewer moves them.
    const int count = sqlite3_preupdate_count(db);
    if (count != it->columnCount) rule->stale = true;
    if (count < it->columnCount) return;
    bool padded = false, changed = op == SQLITE_INSERT, refused = false;
    for (const RuledColumn& c : it->at) {
        sqlite3_value* now = nullptr;
        if (sqlite3_preupdate_new(db, c.index, &now) != SQLITE_OK || !now) continue;
        bool given = true;
        if (op == SQLITE_UPDATE) {
            sqlite3_value* before = nullptr;
            given = sqlite3_preupdate_old(db, c.index, &before) != SQLITE_OK || !before || !sameValue(now, before);
            changed = changed || given;
        }
        if (sqlite3_value_type(now) != SQLITE_TEXT) continue;
        const auto* text = sqlite3_value_text(now);
        const int bytes = sqlite3_value_bytes(now);
        if (!mayBePadded(text, bytes)) continue;
        const QString name = textOf(now), trimmed = TrimmedName(name);
        if (trimmed.size() == name.size()) continue;
        padded = true;
        if (trimmed.isEmpty() && given && c.required) refused = true;
    }
    if (!changed) return;
    if (refused) rule->refused = true;
    if (padded && !trimHeld(db)) rule->padded.append({it->table, rowid});
}

// A statement that ran on its own (no transaction) ends with its commit: refused there when it
// gave a name of blanks alone, and when it left a row to trim, so that the row is never stored
// untrimmed; the data layer then runs it again inside a transaction and trims there.
int atCommit(void* state) {
    const auto* rule = static_cast<Rule*>(state);
    return rule->refused || !rule->padded.isEmpty() ? 1 : 0;
}

// The file's listed tables as the connection finds them, kept per file and schema version: a
// program opening the same file again reads its columns once.
bool readTables(sqlite3* db, QHash<QByteArray, RuledTable>& out) {
    const QList<NameTable>& tables = nameTables();
    struct Held {
        QString table;
        int count = 0;
        QHash<QString, int> at;  // column, lower case: its place in a row
    };
    QHash<QString, Held> present;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, lower(p.name), p.cid FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table' ORDER BY m.name, p.cid",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        Held& held = present[table.toLower()];
        held.table = table;
        held.at.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), sqlite3_column_int(st, 2));
        held.count = std::max(held.count, sqlite3_column_int(st, 2) + 1);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    // Not the suite's database: no rule.
    if (tables.isEmpty() || !present.contains(tables.first().table.toLower())) return true;
    for (const NameTable& t : tables) {
        const auto held = present.constFind(t.table.toLower());
        if (held == present.constEnd()) continue;
        RuledTable ruled;
        ruled.table = held->table;
        ruled.columnCount = held->count;
        for (const NameColumn& c : t.columns) {
            const auto at = held->at.constFind(c.column.toLower());
            if (at == held->at.constEnd()) continue;
            ruled.at.append({*at, c.required});
            ruled.columns.append(c);
        }
        if (!ruled.at.isEmpty()) out.insert(held->table.toUtf8(), ruled);
    }
    return true;
}

}  // namespace

void NamesStatementBegins(sqlite3* db) {
    if (Rule* rule = ruleOf(db)) {
        rule->padded.clear();
        rule->refused = false;
    }
}

bool NamesRefused(sqlite3* db) {
    const Rule* rule = ruleOf(db);
    return rule && rule->refused;
}

bool NamesToTrim(sqlite3* db) {
    const Rule* rule = ruleOf(db);
    return rule && !rule->padded.isEmpty();
}

bool TrimPaddedNames(sqlite3* db) {
    Rule* rule = ruleOf(db);
    // The trimming may note rows again: until none is left.
    while (rule && !rule->padded.isEmpty()) {
        const auto rows = std::exchange(rule->padded, {});
        for (const auto& [table, rowid] : rows) {
            const QByteArray sql = trimSql(table, rule->tables.value(table.toUtf8()).columns, QString::number(rowid)).toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                rule->padded.clear();
                return false;
            }
        }
    }
    return true;
}

bool KeepNamesTrimmed(sqlite3* db) {
    static std::mutex tablesLock;
    static QHash<QString, QHash<QByteArray, RuledTable>> known;
    sqlite3_stmt* st = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK) return false;
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
    if (sqlite3_finalize(st) != SQLITE_OK) return false;
    const QString key = QString::fromUtf8(sqlite3_db_filename(db, "main")) + QLatin1Char('\n') + QString::number(version);
    // Owned by the connection: freed when it closes.
    auto rule = std::make_unique<Rule>();
    bool found = false;
    {
        const std::lock_guard<std::mutex> hold(tablesLock);
        if (auto it = known.constFind(key); it != known.constEnd()) {
            rule->tables = *it;
            found = true;
        }
    }
    if (!found) {
        if (!readTables(db, rule->tables)) return false;
        const std::lock_guard<std::mutex> hold(tablesLock);
        known.insert(key, rule->tables);
    }
    // Direct only: no view or trigger of the file itself can call it; a read cannot call it at
    // all (ado's read rule). The function holds the rule, so the rule goes with the connection.
    Rule* state = rule.release();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
    if (sqlite3_create_function_v2(db, "pantrova_name_trim", 1, flags, state, &nameTrim, nullptr, nullptr, &dropRule) !=
        SQLITE_OK)
        return false;  // SQLite has called dropRule
    {
        const std::lock_guard<std::mutex> hold(rulesMutex());
        rulesOf().insert(db, state);
    }
    sqlite3_preupdate_hook(db, state->tables.isEmpty() ? nullptr : &seeRow, state);
    sqlite3_commit_hook(db, state->tables.isEmpty() ? nullptr : &atCommit, state);
    return true;
}

bool NamesKept(sqlite3* db) {
    const Rule* rule = ruleOf(db);
    return rule && !rule->stale;
}

bool BlankNameRefused(sqlite3* db) { return db && sqlite3_errcode(db) != SQLITE_OK && NamesRefused(db); }

bool EmptiesATableWithoutTriggers(sqlite3* db, sqlite3_stmt* st) {
    const char* sql = st ? sqlite3_sql(st) : nullptr;
    if (!sql) return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n') ++sql;
    if (sqlite3_strnicmp(sql, "DELETE", 6) != 0) return false;
    static const QRegularExpression whole(
        QStringLiteral(R"re(^DELETE\s+FROM\s+(?:(?:main|temp)\s*\.\s*)?(?:"((?:[^"]|"")+)"|\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*;?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(QString::fromUtf8(sql));
    if (!m.hasMatch()) return false;
    const QString table = !m.captured(1).isEmpty() ? m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                          : !m.captured(2).isEmpty() ? m.captured(2)
                                                      : m.captured(3);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
                           "UNION ALL SELECT 1 FROM temp.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE",
                           -1, &q, nullptr) != SQLITE_OK)
        return false;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool triggered = sqlite3_step(q) != SQLITE_DONE;
    sqlite3_finalize(q);
    return !triggered;
}

void NameRuleSuspended(sqlite3* db, bool suspended) {
    Rule* rule = ruleOf(db);
    if (!rule || rule->tables.isEmpty()) return;
    sqlite3_preupdate_hook(db, suspended ? nullptr : &seeRow, rule);
    sqlite3_commit_hook(db, suspended ? nullptr : &atCommit, rule);
}

}  // namespace detail

const QList<NameColumn>& NameColumns() {
    static const QList<NameColumn> columns = [] {
        QList<NameColumn> out;
        for (const detail::NameTable& t : detail::nameTables())
            for (const detail::NameColumn& c : t.columns) out.append({t.table, c.column, c.required});
        return out;
    }();
    return columns;
}

NameTrimHold::NameTrimHold(sqlite3* db) : m_db(db) {
    const std::lock_guard<std::mutex> hold(detail::holdsMutex());
    ++detail::holdsOf()[m_db];
    ++detail::heldCount;
}

NameTrimHold::~NameTrimHold() {
    const std::lock_guard<std::mutex> hold(detail::holdsMutex());
    if (--detail::holdsOf()[m_db] <= 0) detail::holdsOf().remove(m_db);
    --detail::heldCount;
}

}  // namespace ado
