/*
 * Manages the one open handheld list file through a shared PdbDatabase component. OpenListDatabase
 * puts the file in place if needed and stores its handle in ListDbHandle, which reading, emptying
 * and closing then use. A successful open must therefore come before those calls.
 */
#include "exchange/modListDatabase.h"

#include "core/modSettings.h"
#include "platform/windows/msgbox.h"
#include "platform/files/wholefile.h"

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
    // A file already there is kept, so its records are not replaced by the installed copy.
    if (!QFile::exists(target)) {
        // A copy the disk cannot take leaves no cut database: the open below then tells.
        QFile source(InstallFolder + QStringLiteral("/List.pdb"));
        if (source.open(QIODevice::ReadOnly)) WholeFile::Write(target, source.readAll());
    }
    // The path is given without ".pdb", although the checks on target use the full file name. A
    // handle of 0 means the open failed.
    ListDbHandle = PalmDb()->PDBOpen(1, addOn + QStringLiteral("/List"), 0, 0, 0, 0, 3);
    if (ListDbHandle == 0) {
        QString prompt = QStringLiteral("Could not open database - ") +
                         QDir::toNativeSeparators(QDir::cleanPath(folder + QStringLiteral("/List"))) +
                         QStringLiteral("\n\n");
        const QString fault = PalmDb()->PDBLastError();
        if (QFile::exists(target) && !fault.isEmpty()) {
            // The file is there: what is wrong with it is the reason, not the causes of a
            // missing file.
            prompt += fault;
        } else {
            prompt += QStringLiteral("Potential causes are:\n 1. Database file does not exist\n"
                                     " 2. The database path in the PDBOpen call is incorrect");
            if (!fault.isEmpty()) prompt += QStringLiteral("\n\n") + fault;
        }
        MsgBox(prompt, vbExclamation);
        return false;
    }
    return true;
}

void CloseListDatabase() {
    PalmDb()->PDBClose(ListDbHandle);
    // Back to 0, the value for no open file, so the old handle is not used again.
    ListDbHandle = 0;
}

void DeleteAllRecords() { PalmDb()->PDBDeleteAll(ListDbHandle); }

qint16 ReadCurrentRecord(Handheld::PalmListRecord& record) { return PalmDb()->PDBReadRecord(ListDbHandle, &record); }

}  // namespace modListDatabase
