#pragma once
// frmCookbookRecipies, "Recipies": every recipe of one cookbook with its categories, sortable
// by either column; a double click shows the recipe in the quick view.
#include <QDialog>

class ImageList;
class KeyedList;
class QLabel;
class QPushButton;

class frmCookbookRecipies : public QDialog {
    Q_OBJECT
public:
    explicit frmCookbookRecipies(QWidget* parent = nullptr);
    ~frmCookbookRecipies() override;

    // The one window of this kind, loaded on first use.
    static frmCookbookRecipies* Instance();
    // The heading label lblRecForBook.
    void setRecForBook(const QString& text);
    // Adds a row per recipe of the cookbook, by title (rows already listed stay).
    void LoadRecipies(const QString& cookbook);
    // Shown modeless, without an owner.
    void ShowWindow();

    QLabel* lblRecForBook = nullptr;
    QLabel* lblText = nullptr;
    KeyedList* lvRecipies = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    ImageList* imlIcons = nullptr;

    void lvRecipies_ColumnClick(int column);
    void lvRecipies_DblClick();
    void cmdHelp_Click();
    void cmdClose_Click();
};
