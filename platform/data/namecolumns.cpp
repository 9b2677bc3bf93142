#include "namecolumns.h"
#include "ado.h"
#include "namelists.h"
#include "database.h"
#include "platform/base/vb.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <mutex>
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

// The message of the refusal inside SQLite; BlankNameRefused tells it from every other.
constexpr char BlankNameMarker[] = "a listed name of blanks alone";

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
QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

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

// name_check(rules, new1, old1, new2, old2, ...): rules holds "r" (required) or "o" (optional)
// for each column; old is Null for a new row. A required name written as blanks alone fails the
// statement with the marker; otherwise 1 when a name has blanks at an end to trim, 0 when none.
void nameCheck(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const char* rules = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    bool padded = false;
    for (int i = 1, n = 0; i + 1 < argc; i += 2, ++n) {
        sqlite3_value* now = argv[i];
        if (sqlite3_value_type(now) != SQLITE_TEXT) continue;
        const auto* text = sqlite3_value_text(now);
        const int bytes = sqlite3_value_bytes(now);
        if (!mayBePadded(text, bytes)) continue;
        const QString name = textOf(now), trimmed = TrimmedName(name);
        if (trimmed.size() == name.size()) continue;
        padded = true;
        // A required name of blanks alone is refused where this write gives it, not where an
        // older row holds it.
        sqlite3_value* before = argv[i + 1];
        const bool given = sqlite3_value_type(before) != SQLITE_TEXT || sqlite3_value_bytes(before) != bytes ||
                           std::memcmp(sqlite3_value_text(before), text, size_t(bytes)) != 0;
        if (trimmed.isEmpty() && given && rules && rules[n] == 'r') {
            sqlite3_result_error(context, BlankNameMarker, -1);
            return;
        }
    }
    sqlite3_result_int(context, padded && !trimHeld(sqlite3_context_db_handle(context)) ? 1 : 0);
}

// The trimming of a row's names.
QString trimSql(const QString& table, const QList<NameColumn>& columns, const QString& rowid) {
    QStringList sets;
    for (const NameColumn& c : columns) sets << quoted(c.column) + QStringLiteral(" = pantrova_name_trim(") + quoted(c.column) + ')';
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3").arg(quoted(table), sets.join(QStringLiteral(", ")), rowid);
}

// The two triggers of a table, after a new row and after a change of one of its names. SQLite
// fires a connection's own triggers before the file's: where the table has triggers of its own
// (an index kept in step with the row), the row is trimmed once the statement is done, so they
// see the row as written and then its trimming, in that order.
QString tableScript(const QString& table, const QList<NameColumn>& columns, bool afterStatement) {
    QString rules;
    QStringList names, inserted, changed;
    for (const NameColumn& c : columns) {
        rules += c.required ? QLatin1Char('r') : QLatin1Char('o');
        names << quoted(c.column);
        inserted << QStringLiteral("NEW.") + quoted(c.column) << QStringLiteral("NULL");
        changed << QStringLiteral("NEW.") + quoted(c.column) << QStringLiteral("OLD.") + quoted(c.column);
    }
    const QString body = afterStatement
                             ? QStringLiteral("SELECT pantrova_name_padded(%1, NEW.rowid);").arg(literal(table))
                             : trimSql(table, columns, QStringLiteral("NEW.rowid")) + QLatin1Char(';');
    const QString head = QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ");
    // The WHEN asks name_check, which looks at each name's first and last byte before anything
    // else: an ordinary name costs a few comparisons. Tests written in SQL instead (GLOB patterns,
    // unicode(), comparisons with the first and last character) cost more than the call, measured
    // on ShopList's seven names; SQLite runs the trigger's program for every row whatever its WHEN.
    const QString on = QStringLiteral(" ON main.") + quoted(table) + QStringLiteral(" WHEN pantrova_name_check(") +
                       literal(rules) + QStringLiteral(", ");
    return head + quoted(QStringLiteral("name rule ") + table + QStringLiteral(" insert")) + QStringLiteral(" AFTER INSERT") +
           on + inserted.join(QStringLiteral(", ")) + QStringLiteral(") BEGIN ") + body + QStringLiteral(" END;\n") + head +
           quoted(QStringLiteral("name rule ") + table + QStringLiteral(" update")) + QStringLiteral(" AFTER UPDATE OF ") +
           names.join(QStringLiteral(", ")) + on + changed.join(QStringLiteral(", ")) + QStringLiteral(") BEGIN ") + body +
           QStringLiteral(" END;\n");
}

// Rows of tables with triggers of their own written with a padded name by the statement running
// on a connection, trimmed once it is done.
struct Padded {
    QHash<QString, QList<NameColumn>> columns;  // table: its listed columns the file holds
    QList<std::pair<QString, sqlite3_int64>> rows;
};
// Never destroyed: a connection that lives until the program ends (a static one) drops its
// state after the statics are gone.
std::mutex& paddedMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
QHash<sqlite3*, Padded*>& paddedOf() {
    static auto* states = new QHash<sqlite3*, Padded*>;
    return *states;
}

void notePadded(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* padded = static_cast<Padded*>(sqlite3_user_data(context));
    // Only a table trimmed after the statement is noted: any other would be trimmed by an update
    // with no column to set.
    const QString table = textOf(argv[0]);
    if (padded->columns.contains(table)) padded->rows.append({table, sqlite3_value_int64(argv[1])});
    sqlite3_result_null(context);
}

void dropPadded(void* state) {
    {
        const std::lock_guard<std::mutex> hold(paddedMutex());
        for (auto it = paddedOf().begin(); it != paddedOf().end(); ++it) {
            if (it.value() == state) {
                paddedOf().erase(it);
                break;
            }
        }
    }
    delete static_cast<Padded*>(state);
}

// The script of a file, kept per file and schema version: a program opening the same file again
// reads its columns once.
struct Script {
    QString text;
    QHash<QString, QList<NameColumn>> columns;
    bool afterStatement = false;
};

bool readScript(sqlite3* db, Script& out) {
    const QList<NameTable>& tables = nameTables();
    // The columns the file holds (an older database may lack a later one), and the tables with
    // triggers of their own.
    QHash<QString, QHash<QString, bool>> present;
    QHash<QString, bool> triggered;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT lower(m.name), lower(p.name), (SELECT count(*) FROM sqlite_master AS t WHERE "
                           "t.type = 'trigger' AND t.tbl_name = m.name) FROM sqlite_master AS m, "
                           "pragma_table_info(m.name) AS p WHERE m.type = 'table'",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        present[table].insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), true);
        if (sqlite3_column_int(st, 2) > 0) triggered.insert(table, true);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    // Not the suite's database: no rule.
    if (tables.isEmpty() || !present.contains(tables.first().table.toLower())) return true;
    for (const NameTable& t : tables) {
        const auto columns = present.constFind(t.table.toLower());
        if (columns == present.constEnd()) continue;
        QList<NameColumn> held;
        for (const NameColumn& c : t.columns)
            if (columns->contains(c.column.toLower())) held << c;
        if (held.isEmpty()) continue;
        const bool after = triggered.contains(t.table.toLower());
        out.text += tableScript(t.table, held, after);
        if (after) out.columns.insert(t.table, held);
    }
    return true;
}

}  // namespace

bool TrimPaddedNames(sqlite3* db) {
    Padded* padded = nullptr;
    {
        const std::lock_guard<std::mutex> hold(paddedMutex());
        padded = paddedOf().value(db);
    }
    // The trimming may note rows again: until none is left.
    while (padded && !padded->rows.isEmpty()) {
        const auto rows = std::exchange(padded->rows, {});
        for (const auto& [table, rowid] : rows) {
            const QByteArray sql = trimSql(table, padded->columns.value(table), QString::number(rowid)).toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                padded->rows.clear();
                return false;
            }
        }
    }
    return true;
}

bool KeepNamesTrimmed(sqlite3* db) {
    static std::mutex scriptsLock;
    static QHash<QString, Script> scripts;
    sqlite3_stmt* st = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) != SQLITE_OK) return false;
    if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int64(st, 0);
    if (sqlite3_finalize(st) != SQLITE_OK) return false;
    const QString key = QString::fromUtf8(sqlite3_db_filename(db, "main")) + QLatin1Char('\n') + QString::number(version);
    Script script;
    bool known = false;
    {
        const std::lock_guard<std::mutex> hold(scriptsLock);
        if (auto it = scripts.constFind(key); it != scripts.constEnd()) {
            script = *it;
            known = true;
        }
    }
    if (!known) {
        if (!readScript(db, script)) return false;
        const std::lock_guard<std::mutex> hold(scriptsLock);
        scripts.insert(key, script);
    }
    // The rows to trim after a statement, owned by the connection: freed when it closes.
    auto* padded = new Padded;
    padded->columns = script.columns;
    // Direct only: no view or trigger of the file itself can call the rule's functions (the
    // connection's own TEMP triggers can); a read cannot call them at all (ado's read rule).
    if (sqlite3_create_function_v2(db, "pantrova_name_padded", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, padded, &notePadded,
                                   nullptr, nullptr, &dropPadded) != SQLITE_OK)
        return false;  // SQLite has called dropPadded
    if (!script.text.isEmpty()) {
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
        if (sqlite3_create_function_v2(db, "pantrova_name_trim", 1, flags, nullptr, &nameTrim, nullptr, nullptr,
                                       nullptr) != SQLITE_OK ||
            sqlite3_create_function_v2(db, "pantrova_name_check", -1, flags, nullptr, &nameCheck, nullptr, nullptr,
                                       nullptr) != SQLITE_OK ||
            sqlite3_exec(db, script.text.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    const std::lock_guard<std::mutex> hold(paddedMutex());
    paddedOf().insert(db, padded);
    return true;
}

bool NamesKept(sqlite3* db) {
    const std::lock_guard<std::mutex> hold(paddedMutex());
    return paddedOf().contains(db);
}

bool BlankNameRefused(sqlite3* db) {
    return db && sqlite3_errcode(db) != SQLITE_OK && std::strcmp(sqlite3_errmsg(db), BlankNameMarker) == 0;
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
