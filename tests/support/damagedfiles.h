#pragma once
// Damaged input for the tests that feed the suite bad files: random bytes that are the same on
// every run, and a digest of everything a database holds, to show that nothing was written.
#include "platform/data/ado.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QString>

namespace testsupport {

// size bytes drawn from a generator started at seed.
inline QByteArray randomBytes(quint32 seed, int size) {
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = char(generator.bounded(256));
    return bytes;
}

// Every row of every table of the database file, in the order a scan gives them, as one digest; read
// through a connection of its own, so what other connections committed is what counts.
inline QByteArray databaseDigest(const QString& path) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    ado::Connection cn;
    cn.Open(ado::JetConnectionString(path));
    QStringList tables;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), cn,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) tables << rs.TextOrEmpty(QStringLiteral("name"));
    }
    for (const QString& table : tables) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM [%1]").arg(table), cn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        hash.addData(table.toUtf8() + '\n');
        for (; !rs.isEOF(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i);
                hash.addData(v.isNull() ? QByteArray("<null>") : v.toString().toUtf8());
                hash.addData(QByteArray(1, '\x1f'));
            }
            hash.addData(QByteArray(1, '\x1e'));
        }
    }
    cn.Close();
    return hash.result().toHex();
}

}  // namespace testsupport
