#include "modVerify.h"
#include "StoredName.h"

#include "core/modConnection.h"
#include "platform/data/adorows.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"

#include <QSet>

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

QStringList StoredUntrimmedNames(const QString& table, const QString& column) {
    QStringList names;
    QSet<QString> seen;
    ado::ForEachRow(modConnection::cn(),
                    QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] <> trim([%2], ?)").arg(table, column),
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

void DropRepeatedName(const QString& table, const QString& column, const QString& name) {
    // a name stored twice joined at start-up
    modConnection::cn().Execute(ado::Write::Upkeep, 
        QStringLiteral("DELETE FROM [%1] WHERE [%2] = ? COLLATE BINARY AND _rowid_ <> "
                       "(SELECT min(_rowid_) FROM [%1] WHERE [%2] = ? COLLATE BINARY)")
            .arg(table, column),
        {name, name});
}

QList<TakenName> TakeTrimmedNames(const NameKind& kind) {
    QList<TakenName> done;
    for (const QString& stored : StoredUntrimmedNames(kind.table, kind.column)) {
        const QString name = TypedName(stored);
        if (name.isEmpty()) continue;
        const bool taken = kind.taken(name);
        QString newName = name;
        if (taken && kind.joins) {
            // Joined under the spelling the name already has, letter case included.
            const QVariant spelled = modConnection::cn().Scalar(
                QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] = ? ORDER BY _rowid_ LIMIT 1").arg(kind.table, kind.column),
                {name});
            if (spelled.isValid()) newName = vb::TextOrEmpty(spelled);
        } else if (taken) {
            newName = NameApart(name, kind.taken);
        }
        if (kind.rename) {
            if (!kind.rename(stored, newName)) continue;
        } else {
            // the start-up join of a name kept in its column alone
            modConnection::cn().Execute(ado::Write::Upkeep,
                                        QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?").arg(kind.table, kind.column),
                                        {newName, stored});
        }
        for (const QString& namedIn : kind.namedIn) {
            // the start-up join carries every row naming the old spelling, the user's rename's or not
            modConnection::cn().Execute(ado::Write::Upkeep,
                                        QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?")
                                            .arg(namedIn.section(QLatin1Char('.'), 0, 0), namedIn.section(QLatin1Char('.'), 1, 1)),
                                        {newName, stored});
        }
        if (taken && kind.joins && kind.rowPerName) DropRepeatedName(kind.table, kind.column, newName);
        done << TakenName{kind.table, stored, newName, taken && kind.joins};
    }
    return done;
}
}  // namespace modVerify
