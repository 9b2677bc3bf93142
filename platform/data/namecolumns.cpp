#include "namecolumns.h"
#include "database.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <utility>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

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

VbError BlankNameError() { return VbError(5, QStringLiteral("A name of blanks alone cannot be stored")); }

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

// The list, read once: tables in the order first listed, each with its columns.
const QList<NameTable>& nameTables() {
    static const QList<NameTable> tables = [] {
        QList<NameTable> out;
        QHash<QString, int> at;
        for (const QString& line : Database::NameColumnsText().split(QLatin1Char('\n'))) {
            const QStringList words =
                line.section(QLatin1Char('#'), 0, 0).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() != 3) continue;
            const QString key = words[0].toLower();
            if (!at.contains(key)) {
                at.insert(key, int(out.size()));
                out.append({words[0], {}});
            }
            out[at.value(key)].columns.append({words[1], words[2] == QLatin1String("required")});
        }
        return out;
    }();
    return tables;
}

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The blanks as an SQL expression: char(9, 10, ...), no literal for a statement's text to mangle.
const QString& blanksSql() {
    static const QString sql = [] {
        QStringList codes;
        for (const QChar c : NameBlanks()) codes << QString::number(c.unicode());
        return QStringLiteral("char(") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
    }();
    return sql;
}

// The trimming of one padded column of a row.
QString trimSql(const QString& table, const QString& column, const QString& rowid) {
    const QString q = quoted(column), b = blanksSql();
    return QStringLiteral("UPDATE %1 SET %2 = trim(%2, %3) WHERE rowid = %4 AND typeof(%2) = 'text' AND "
                          "length(trim(%2, %3)) <> length(%2)")
        .arg(quoted(table), q, b, rowid);
}

// The triggers of one table: refusals before a write, the trimming after it (one UPDATE per
// padded column, so a column the write left alone is not touched). SQLite fires a connection's
// own triggers before the file's: where the table has triggers of its own (an index kept in step
// with the row), the row is trimmed once the statement is done, so they see the row as written
// and then the trimming, in that order.
QString tableScript(const QString& table, const QList<NameColumn>& columns, bool afterStatement) {
    const QString t = quoted(table), b = blanksSql();
    QStringList blank, padded, trims, all, required;
    for (const NameColumn& c : columns) {
        const QString n = QStringLiteral("NEW.") + quoted(c.column), q = quoted(c.column);
        const QString isPadded = QStringLiteral("(typeof(%1) = 'text' AND length(trim(%1, %2)) <> length(%1))").arg(n, b);
        padded << isPadded;
        all << q;
        trims << trimSql(table, c.column, QStringLiteral("NEW.rowid")) + QLatin1Char(';');
        if (c.required) {
            required << q;
            blank << QStringLiteral("(typeof(%1) = 'text' AND length(%1) > 0 AND length(trim(%1, %2)) = 0)").arg(n, b);
        }
    }
    const auto trigger = [&](const char* what) {
        return QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ") +
               quoted(QStringLiteral("name rule ") + table + QLatin1Char(' ') + QLatin1String(what));
    };
    const QString on = QStringLiteral(" ON main.") + t;
    const QString refuse = QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1'); END;\n").arg(QLatin1String(BlankNameMarker));
    QString script;
    if (!required.isEmpty()) {
        const QString when = QStringLiteral(" WHEN ") + blank.join(QStringLiteral(" OR "));
        script += trigger("refuse insert") + QStringLiteral(" BEFORE INSERT") + on + when + refuse;
        script += trigger("refuse update") + QStringLiteral(" BEFORE UPDATE OF ") + required.join(QStringLiteral(", ")) +
                  on + when + refuse;
    }
    const QString trimming = afterStatement ? QStringLiteral("SELECT pantrova_name_padded(%1, NEW.rowid);")
                                                  .arg(QLatin1Char('\'') + QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''))
                                            : trims.join(QLatin1Char(' '));
    const QString body = QStringLiteral(" WHEN ") + padded.join(QStringLiteral(" OR ")) + QStringLiteral(" BEGIN ") +
                         trimming + QStringLiteral(" END;\n");
    script += trigger("trim insert") + QStringLiteral(" AFTER INSERT") + on + body;
    script += trigger("trim update") + QStringLiteral(" AFTER UPDATE OF ") + all.join(QStringLiteral(", ")) + on + body;
    return script;
}

// Rows of tables with triggers of their own written with a padded name by the statement running
// on a connection, trimmed once it is done.
struct Padded {
    QHash<QString, QStringList> columns;  // table: its listed columns
    QList<std::pair<QString, sqlite3_int64>> rows;
};
std::mutex paddedLock;
QHash<sqlite3*, Padded*>& paddedOf() {
    static QHash<sqlite3*, Padded*> states;
    return states;
}

void notePadded(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* padded = static_cast<Padded*>(sqlite3_user_data(context));
    padded->rows.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))),
                         sqlite3_value_int64(argv[1])});
    sqlite3_result_null(context);
}

void dropPadded(void* state) {
    {
        const std::lock_guard<std::mutex> hold(paddedLock);
        for (auto it = paddedOf().begin(); it != paddedOf().end(); ++it) {
            if (it.value() == state) {
                paddedOf().erase(it);
                break;
            }
        }
    }
    delete static_cast<Padded*>(state);
}

}  // namespace

bool TrimPaddedNames(sqlite3* db) {
    Padded* padded = nullptr;
    {
        const std::lock_guard<std::mutex> hold(paddedLock);
        padded = paddedOf().value(db);
    }
    // The trimming may note rows again (another table's own triggers): until none is left.
    while (padded && !padded->rows.isEmpty()) {
        const auto rows = std::exchange(padded->rows, {});
        for (const auto& [table, rowid] : rows) {
            for (const QString& column : padded->columns.value(table)) {
                const QByteArray sql = trimSql(table, column, QString::number(rowid)).toUtf8();
                if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                    padded->rows.clear();
                    return false;
                }
            }
        }
    }
    return true;
}

bool KeepNamesTrimmed(sqlite3* db) {
    const QList<NameTable>& tables = nameTables();
    if (tables.isEmpty()) return true;
    // The columns the file holds (an older database may lack a later one).
    QHash<QString, QHash<QString, bool>> present;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT lower(m.name), lower(p.name) FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                           "WHERE m.type = 'table'",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        present[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))].insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), true);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    if (!present.contains(tables.first().table.toLower())) return true;
    // The tables with triggers of their own.
    QHash<QString, bool> triggered;
    if (sqlite3_prepare_v2(db, "SELECT DISTINCT lower(tbl_name) FROM sqlite_master WHERE type = 'trigger'", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        triggered.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), true);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    auto* padded = new Padded;
    if (sqlite3_create_function_v2(db, "pantrova_name_padded", 2, SQLITE_UTF8, padded, &notePadded, nullptr, nullptr,
                                   &dropPadded) != SQLITE_OK)
        return false;  // SQLite has called dropPadded
    {
        const std::lock_guard<std::mutex> hold(paddedLock);
        paddedOf().insert(db, padded);
    }
    QString script;
    for (const NameTable& t : tables) {
        const auto columns = present.constFind(t.table.toLower());
        if (columns == present.constEnd()) continue;
        QList<NameColumn> held;
        for (const NameColumn& c : t.columns) {
            if (!columns->contains(c.column.toLower())) continue;
            held << c;
            padded->columns[t.table] << c.column;
        }
        if (!held.isEmpty()) script += tableScript(t.table, held, triggered.contains(t.table.toLower()));
    }
    return sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BlankNameRefused(sqlite3* db) {
    return db && (sqlite3_errcode(db) & 0xff) == SQLITE_CONSTRAINT && std::strcmp(sqlite3_errmsg(db), BlankNameMarker) == 0;
}

}  // namespace detail
}  // namespace ado
