#pragma once
// rptRecipe: one recipe ("Recipe"). It has no command of its own: the recipe print routine
// hands it the recipe's row with SetData and sets its picture imgRecipePicture.
#include "reports/PantrovaReport.h"

class rptRecipe : public PantrovaReport {
    Q_OBJECT
public:
    explicit rptRecipe(QObject* parent = nullptr);
    // The HTML copy of a printed recipe has a name of its own, so it never replaces the
    // copy of a printed shopping list.
    static constexpr const char* CopyFileName = "Recipe.htm";
    // The ingredient lines the report shows.
    static constexpr int IngredientLines = 16;

    void SetPicture(const QImage& picture);

protected:
    void DataReport_AsyncProgress(report::JobType jobType, int cookie, int pageCompleted, int totalPages) override;
};
