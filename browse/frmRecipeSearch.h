#pragma once
// frmRecipeSearch, "Recipe Search": up to three conditions (field, comparison, text) over
// every recipe of every cookbook, optionally only favourites and recipes used before. The
// result goes to the recipe list window.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRecipeSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeSearch(QWidget* parent = nullptr);
    ~frmRecipeSearch() override;

    // Opens the window with the opening effect, modeless, owned by the main window (or by
    // owner); while it is open, brings the same window up again.
    static frmRecipeSearch* ShowWindow(QWidget* owner = nullptr);

    static constexpr int Rows = 3;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cboField[Rows] = {};
    QComboBox* cboOption[Rows] = {};
    QLineEdit* txtSearch[Rows] = {};
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkDisplayInSeperateForm = nullptr;
    QCheckBox* chkSuggestedOnly = nullptr;
    QCheckBox* chkUsedOnly = nullptr;
    QCheckBox* chkFavoritesOnly = nullptr;
    QCheckBox* chkCloseFormAtEnd = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cmdSearch_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // A row's field, option or text changed: Search follows whether that row is complete.
    void RowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAllEnabled(bool enabled);
};
