#pragma once
// The handheld's shopping-list file List.pdb in the add-on folder: opened, read and emptied
// through the PdbDatabase component. One file is open at a time; its handle is shared state.
#include "platform/system/handheld.h"

#include <QString>

namespace modListDatabase {

// The component, made on first use and kept for the program's life.
Handheld::PdbDatabase* PalmDb();
// The handle of the open file, 0 when none is open.
extern qint32 ListDbHandle;
// The program folder as read at the last open.
extern QString InstallFolder;

// Opens List.pdb of the add-on folder, first copying the program folder's copy there when it
// has none. folder is used only in the failure message. True when the file is open.
bool OpenListDatabase(const QString& folder);
void CloseListDatabase();
void DeleteAllRecords();
// Reads the record under the cursor; non-zero when read.
qint16 ReadCurrentRecord(Handheld::PalmListRecord& record);

}  // namespace modListDatabase
