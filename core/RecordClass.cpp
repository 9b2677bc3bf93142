/*
 * Reads and writes table rows along two separate paths. OpenDB puts a recordset in m_rs, and the
 * Move calls and Field getters work on its current row, so OpenDB has to come first. Setters only
 * fill m_staged, which InsertStaged turns into a row through a recordset of its own and
 * ExistsStaged turns into a query. Neither touches m_rs, so both work with nothing open and leave
 * the reading position alone.
 */
#include "RecordClass.h"

#include "modConnection.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

namespace {

// Table and field names come from the program, never from the user; a bracket in one would
// break out of the quoting, so it is refused rather than written into the statement.
QString bracketed(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        throw VbError(VbError::ProviderError, QStringLiteral("Invalid field or table name '%1'.").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Rethrows the exception being handled to learn its type, so it may only be called inside a catch
// block; elsewhere the bare throw would end the program.
void report(const QString& label) {
    try {
        throw;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label);
    } catch (...) {
        ErrorReport::Show(QStringLiteral("Unknown error"), label);
    }
}

}  // namespace

RecordClass::RecordClass(QString table) : m_table(std::move(table)) {}

RecordClass::~RecordClass() = default;

ado::Recordset& RecordClass::recordset() const {
    if (!m_rs) throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_rs;
}

void RecordClass::OpenDB(const QString& source, int cursorType, int lockType, const QVariantList& params) {
    // The old recordset is gone before Open runs. If Open throws, m_rs holds the new, unopened
    // one, so later calls reach that object instead of raising error 91.
    m_rs = std::make_unique<ado::Recordset>();
    m_rs->Open(source, modConnection::cnDatabase(), cursorType, lockType, -1, params);
}

void RecordClass::OpenDB(ado::Write kind, const QString& source, int cursorType, int lockType,
                         const QVariantList& params) {
    m_rs = std::make_unique<ado::Recordset>();
    m_rs->Open(kind, source, modConnection::cnDatabase(), cursorType, lockType, -1, params);
}

// Closing keeps the object in m_rs, so a second CloseDB or a later Move goes to the closed
// recordset, not to error 91.
void RecordClass::CloseDB() { recordset().Close(); }
void RecordClass::MoveFirst() { recordset().MoveFirst(); }
void RecordClass::MoveNext() { recordset().MoveNext(); }
void RecordClass::MoveLast() { recordset().MoveLast(); }
bool RecordClass::dbBOF() const { return recordset().isBOF(); }
bool RecordClass::dbEOF() const { return recordset().isEOF(); }

long RecordClass::RecordCount() const {
    try {
        return m_rs ? m_rs->RecordCount() : 0;
    } catch (...) {
        return 0;
    }
}

QVariant RecordClass::FieldValue(const QString& name) const { return recordset().Fields(name); }
bool RecordClass::FieldIsNull(const QString& name) const { return recordset().IsNull(name); }
QString RecordClass::FieldText(const QString& name) const { return recordset().Text(name); }
QString RecordClass::FieldTextOrEmpty(const QString& name) const { return recordset().TextOrEmpty(name); }
long long RecordClass::FieldLong(const QString& name) const { return recordset().Long(name); }
double RecordClass::FieldDouble(const QString& name) const { return recordset().Double(name); }
bool RecordClass::FieldBool(const QString& name) const { return recordset().Bool(name); }

QDate RecordClass::FieldDate(const QString& name) const { return FieldDateTime(name).date(); }

QDateTime RecordClass::FieldDateTime(const QString& name) const {
    const QVariant v = recordset().Fields(name);
    // Null is tested before the conversion to text, because toString would make it an empty string
    // and the distinct Null error would be lost.
    if (v.isNull()) throw VbError::invalidUseOfNull();
    const QDateTime dt = vb::ParseDateTime(v.toString());
    if (!dt.isValid()) throw VbError::typeMismatch();
    return dt;
}

void RecordClass::Declare(const QString& field, const QVariant& initial) { Stage(field, initial); }

void RecordClass::Stage(const QString& field, const QVariant& value) {
    // Matching without regard to case keeps one entry per column: staging "Name" and then "NAME"
    // replaces the value but keeps the first spelling and its place in the order.
    for (auto& entry : m_staged) {
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_staged.append({field, value});
}

QVariant RecordClass::Staged(const QString& field) const {
    for (const auto& entry : m_staged)
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0) return entry.second;
    return QVariant();
}

bool RecordClass::InsertStaged(ado::Write kind, const QString& label) {
    try {
        // An editable recordset over the table without reading its rows: the insert stays as
        // fast with fifty thousand rows as with none.
        ado::Recordset rs;
        rs.Open(kind, QStringLiteral("SELECT * FROM %1 WHERE 0").arg(bracketed(m_table)), modConnection::cnDatabase(),
                ado::adOpenKeyset, ado::adLockOptimistic);
        rs.AddNew();
        // The staged values are not cleared afterwards, so a second call inserts them again except
        // where a setter ran in between.
        for (const auto& [field, value] : std::as_const(m_staged)) rs.SetField(field, value);
        rs.Update();
        rs.Close();
        return true;
    } catch (...) {
        report(label);
        return false;
    }
}

bool RecordClass::ExistsWhere(const QVector<std::pair<QString, QVariant>>& keys, const QString& label) {
    try {
        QStringList tests;
        QVariantList values;
        for (const auto& [field, value] : keys) {
            // Each test and its value are appended together, because the "?" marks are filled by
            // position. Keys Name and Quantity on Ingredients give SELECT 1 FROM [Ingredients]
            // WHERE [Name] = ? AND [Quantity] = ? LIMIT 1.
            tests << bracketed(field) + QStringLiteral(" = ?");
            values << value;
        }
        QString sql = QStringLiteral("SELECT 1 FROM %1").arg(bracketed(m_table));
        // Without keys there is no WHERE, and the question becomes whether the table has any row
        // at all.
        if (!tests.isEmpty()) sql += QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" LIMIT 1");
        return modConnection::cnDatabase().Scalar(sql, values).isValid();
    } catch (...) {
        report(label);
        return false;
    }
}

bool RecordClass::ExistsStaged(const QStringList& keyFields, const QString& label) {
    QVector<std::pair<QString, QVariant>> keys;
    for (const QString& field : keyFields) keys.append({field, Staged(field)});
    return ExistsWhere(keys, label);
}
