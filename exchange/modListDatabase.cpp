#include "exchange/modListDatabase.h"

#include "core/modSettings.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace modListDatabase {

qint32 ListDbHandle = 0;
QString InstallFolder;

Handheld::PdbDatabase* PalmDb() {
    static std::unique_ptr<Handheld::PdbDatabase> db(Handheld::CreatePdbDatabase());
    return db.get();
}

bool OpenListDatabase(const QString& folder) {
    const QString addOn = Handheld::AddOnFolder();
    if (!QDir(addOn).exists()) {
        MsgBox(QStringLiteral("Could not locate Palm Add-on directory"), vbCritical, QStringLiteral("Error"));
        return false;
    }
    InstallFolder = modSettings::InstallDir();
    const QString target = addOn + QStringLiteral("/List.pdb");
    if (!QFile::exists(target)) QFile::copy(InstallFolder + QStringLiteral("/List.pdb"), target);
    ListDbHandle = PalmDb()->PDBOpen(1, addOn + QStringLiteral("/List"), 0, 0, 0, 0, 3);
    if (ListDbHandle == 0) {
        // The fault the reader found goes on a line of its own after the usual causes.
        QString prompt = QStringLiteral("Could not open database - ") +
                         QDir::toNativeSeparators(QDir::cleanPath(folder + QStringLiteral("/List"))) +
                         QStringLiteral("\n\nPotential causes are:\n 1. Database file does not exist\n"
                                        " 2. The database path in the PDBOpen call is incorrect");
        const QString fault = PalmDb()->PDBLastError();
        if (!fault.isEmpty()) prompt += QStringLiteral("\n\n") + fault;
        MsgBox(prompt, vbExclamation);
        return false;
    }
    return true;
}

void CloseListDatabase() {
    PalmDb()->PDBClose(ListDbHandle);
    ListDbHandle = 0;
}

void DeleteAllRecords() { PalmDb()->PDBDeleteAll(ListDbHandle); }

qint16 ReadCurrentRecord(Handheld::PalmListRecord& record) { return PalmDb()->PDBReadRecord(ListDbHandle, &record); }

}  // namespace modListDatabase
