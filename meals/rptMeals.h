#pragma once
// rptMeals: every saved meal, grouped by day ("Not Dated" first, then the days in order):
// its name, meal time, category and courses. Printed by the planner's two print commands.
#include "reports/PantrovaReport.h"

class rptMeals : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptMeals(QObject* parent = nullptr);

    // The rows the report prints, in order (columns Day, Name, Meal, Category, Courses).
    static report::DataSet Rows();

protected:
    void LoadData() override;
};
