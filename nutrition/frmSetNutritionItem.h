#pragma once
// frmSetNutritionItem, "No Match": asks what to look up for an ingredient that matched no
// nutrient item. The answer is an item picked from the list (Match), a typed keyword, or ""
// when the ingredient is skipped.
#include "nutrition/modNutritionLookup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSetNutritionItem : public QDialog {
    Q_OBJECT
public:
    explicit frmSetNutritionItem(QWidget* parent = nullptr);
    ~frmSetNutritionItem() override;

    // The ingredient the dialog asks about; set before GetNutritionKeyword.
    QString Tag;
    // Shows the dialog modally and returns its answer.
    QString GetNutritionKeyword();
    // Creates the dialog for one ingredient, asks and releases it.
    static QString Ask(const QString& ingredient);

    QLabel* lblMessage = nullptr;
    QRadioButton* optMatch = nullptr;
    QComboBox* cboNutritionItems = nullptr;
    QRadioButton* optKeyword = nullptr;
    QLineEdit* txtKeyword = nullptr;
    QCheckBox* chkUseThisIngredient = nullptr;
    QPushButton* cmdChoices = nullptr;
    QPushButton* cmdAddNewItem = nullptr;
    QPushButton* cmkSkipItem = nullptr;
    QPushButton* cmdOK = nullptr;

    static constexpr const char* KeywordPrompt = "<Enter Keyword>";

    void cmdOK_Click();
    void SkipItem();
    void cmdChoices_Click();
    void cmdAddNewItem_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void optKeyword_Click();
    void optMatch_Click();
    void txtKeyword_Change();
    void cboNutritionItems_Change();
    void Finish();

    QString m_answer;
    bool m_completing = false;
    bool m_finishing = false;
};

// The unresolved-ingredient dialog as the label's lookup asks it.
class DialogKeywordResolver : public NutritionKeywordResolver {
public:
    QString AskNutritionKeyword(const QString& name) override { return frmSetNutritionItem::Ask(name); }
};
