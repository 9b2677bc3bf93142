#pragma once
// What the programs tell the user when the suite's database cannot be opened.
#include "database.h"

namespace Database {
// The box every program of the suite shows when the suite's database cannot be opened for one
// of those problems (critical icon, title "Database Error").
void ReportOpenProblem(FileProblem problem);
}  // namespace Database
