#pragma once
#include <QString>

// The suite's folder as larderly records it at each start (the setting "InstallDir"), for the
// programs that find the suite from elsewhere; empty before larderly first ran.
QString RecordedSuiteFolder();
// What those programs say while it is empty.
QString SuiteFolderUnknownText();
