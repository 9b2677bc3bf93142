#pragma once
// The shape every table's record class shares: one recordset on the shared connection, opened
// by OpenDB and walked with the Move members; one getter per column that reads the current row;
// one setter per column that only stages a value; an insert built from the staged values; and an
// existence test that runs its own read-only query.
//
// How to write a record class
// ---------------------------
// Derive from RecordClass, pass the table's name, and declare each column the class writes with
// the value it holds before its setter is called (that value is written by the insert, as the old
// classes wrote their empty members). Getters read the current row through the Field... helpers;
// setters call Stage. The insert and the existence test get their public names and their error
// labels in the derived class:
//
//     // Wraps table Ingredients.
//     class clsIngredients : public RecordClass {
//     public:
//         clsIngredients() : RecordClass(QStringLiteral("Ingredients")) {
//             Declare(QStringLiteral("Name"), QString());
//             Declare(QStringLiteral("Quantity"), 0.0);
//         }
//         QString Name() const { return FieldText(QStringLiteral("Name")); }
//         void setName(const QString& value) { Stage(QStringLiteral("Name"), value); }
//         double Quantity() const { return FieldDouble(QStringLiteral("Quantity")); }
//         void setQuantity(double value) { Stage(QStringLiteral("Quantity"), value); }
//         bool AddNew() { return InsertStaged(ado::Write::New, QStringLiteral("Ingredients.AddNew")); }
//         bool Exists() { return ExistsStaged({QStringLiteral("Name")}, QStringLiteral("Ingredients.Exists")); }
//     };
//
//     clsIngredients ingredients;
//     ingredients.OpenDB(QStringLiteral("SELECT * FROM Ingredients WHERE Name LIKE ?"), ado::adOpenKeyset,
//                        ado::adLockReadOnly, {pattern});
//     while (!ingredients.dbEOF()) {
//         use(ingredients.Name());
//         ingredients.MoveNext();
//     }
//
// Values always travel as bound parameters ("?"), never inside the SQL text. Navigation, the
// getters and OpenDB let a failure pass to the caller, whose own handler reports it under the
// caller's label; InsertStaged and the Exists helpers report under the label they are given and
// return false; RecordCount gives 0 on any failure.
//
// Uses QtCore and the data layer only, so record classes are tested without windows.
#include "platform/data/ado.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>

class RecordClass {
public:
    explicit RecordClass(QString table);
    virtual ~RecordClass();
    RecordClass(const RecordClass&) = delete;
    RecordClass& operator=(const RecordClass&) = delete;

    // Opens source (a SELECT statement or a table name) on a new recordset over the shared
    // connection; the previous recordset is released.
    // Without a kind the rows are read-only, whatever the lock; with one they can be edited, and
    // each edit is a write of that kind.
    void OpenDB(const QString& source, int cursorType, int lockType, const QVariantList& params = {});
    void OpenDB(ado::Write kind, const QString& source, int cursorType, int lockType, const QVariantList& params = {});
    void CloseDB();
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    bool dbBOF() const;
    bool dbEOF() const;
    // Rows of the recordset; 0 when nothing is open or anything else fails.
    long RecordCount() const;

    const QString& tableName() const { return m_table; }

protected:
    // The open recordset; using it before OpenDB is the "object not set" error.
    ado::Recordset& recordset() const;

    // Fields of the current row, by name regardless of case. No current row is an error.
    QVariant FieldValue(const QString& name) const;
    bool FieldIsNull(const QString& name) const;
    QString FieldText(const QString& name) const;         // Null is "Invalid use of Null"
    QString FieldTextOrEmpty(const QString& name) const;  // Null reads as ""
    long long FieldLong(const QString& name) const;       // Null is an error; halves round to even
    double FieldDouble(const QString& name) const;
    bool FieldBool(const QString& name) const;
    // Dates are stored as ISO text; a Null is an error, a text that is no date Type mismatch.
    QDate FieldDate(const QString& name) const;
    QDateTime FieldDateTime(const QString& name) const;

    // Staged values: Declare gives a written column its starting value; Stage replaces it.
    void Declare(const QString& field, const QVariant& initial);
    void Stage(const QString& field, const QVariant& value);
    QVariant Staged(const QString& field) const;  // invalid when the field was never declared
    const QVector<std::pair<QString, QVariant>>& stagedValues() const { return m_staged; }

    // Inserts one row built from every staged value, a write of the given kind. On failure shows the error report under
    // label and returns false.
    bool InsertStaged(ado::Write kind, const QString& label);
    // True when a row has the given values in the given fields (compared by the database, so
    // text ignores case). On failure shows the error report under label and returns false.
    bool ExistsWhere(const QVector<std::pair<QString, QVariant>>& keys, const QString& label);
    // The same test on the staged values of keyFields.
    bool ExistsStaged(const QStringList& keyFields, const QString& label);

private:
    QString m_table;
    std::unique_ptr<ado::Recordset> m_rs;
    QVector<std::pair<QString, QVariant>> m_staged;
};
