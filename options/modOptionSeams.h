#pragma once
// A member of another subsystem the options dialog calls that is not built yet. It answers
// "Coming Soon" and reports nothing done.
#include "platform/msgbox.h"

#include <QString>

namespace modOptionSeams {

inline void comingSoon() {
    MsgBox(QStringLiteral("This feature will be added soon!"), vbInformation, QStringLiteral("Coming Soon"));
}

// Will call modListDatabase::OpenListDatabase(folder) (the handheld list database); False
// after its message, as the real member answers when the database cannot be opened.
inline bool OpenListDatabase(const QString& /*folder*/) {
    comingSoon();
    return false;
}
// Will call modListDatabase::DeleteAllRecords and modListDatabase::CloseListDatabase.
inline void DeleteAllRecords() {}
inline void CloseListDatabase() {}
#define PANTROVA_SEAM_MODLISTDATABASE 1

}  // namespace modOptionSeams
