#include "nutrition/clsAbbreviations.h"

#include "core/modConnection.h"
#include "platform/errorreport.h"
#include "platform/inputbox.h"

bool clsAbbreviations::Exists(const QString& abbreviation) {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Exists"), false, [&] {
        return modConnection::cn()
            .Scalar(QStringLiteral("SELECT 1 FROM Abbreviation WHERE [Abbreviation] = ? LIMIT 1"), {abbreviation})
            .isValid();
    });
}

bool clsAbbreviations::Remove() {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Remove"), false, [&] {
        const QVariant id = modConnection::cn().Scalar(
            QStringLiteral("SELECT ID FROM Abbreviation WHERE [Abbreviation] = ? ORDER BY ID LIMIT 1"), {m_abbreviation});
        if (!id.isValid()) return false;
        return modConnection::cn().Execute(QStringLiteral("DELETE FROM Abbreviation WHERE ID = ?"), {id}) > 0;
    });
}

bool clsAbbreviations::RemoveById(long long id) {
    return ErrorReport::Run(QStringLiteral("Abbreviations.Remove"), false, [&] {
        return modConnection::cn().Execute(QStringLiteral("DELETE FROM Abbreviation WHERE ID = ?"), {id}) > 0;
    });
}

void clsAbbreviations::AddNew() {
    ErrorReport::Run(QStringLiteral("Abbreviations.AddNew"), [&] {
        if (m_description.isEmpty()) {
            m_description = InputBox(
                QStringLiteral("What Decription would you like to use for ") + m_abbreviation + QStringLiteral("?"),
                QStringLiteral("Add Description"));
            if (m_description.isEmpty()) {
                m_abbreviation.clear();
                return;
            }
        }
        modConnection::cn().Execute(QStringLiteral("INSERT INTO Abbreviation (Abbreviation, Description) VALUES (?, ?)"),
                                    {m_abbreviation, m_description});
    });
}
