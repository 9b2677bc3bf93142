#pragma once
#include <QString>

// The folder of the running program, without a trailing separator. The suite's database
// and files live there. Tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolderOverride(const QString& folder);  // empty restores the real one
// The common application-data folder of the suite (created on demand).
QString CommonAppDataFolder();
// Tests point it at a folder of their own (empty restores the real one), so that test
// programs running at once never share the handheld exchange files.
void SetCommonAppDataFolderOverride(const QString& folder);
