#pragma once
// The recipe entry dialog: a three-page wizard (general facts, ingredients, directions) in
// which recipes are typed in and edited. Opened empty for a new recipe, or with
// SetRecipe("EDIT" + title) before Form_Load for an existing one. A new-recipe dialog stays
// open after each save, cleared for the next recipe; an edit closes after its save.
//
// The dialog stays thin: reading a recipe, formatting ingredient rows and building and
// replacing the stored row are RecipeEntry's work.
#include "recipes/RecipeEntry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class ClsEditText;
class KeyedList;
class ListItem;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QToolBar;
class QToolButton;

class frmNewRecipies : public QWidget {
    Q_OBJECT
public:
    explicit frmNewRecipies(QWidget* parent = nullptr);
    ~frmNewRecipies() override;

    // Opens a dialog, owned by the main window (or owner): empty for a new recipe, or for
    // the recipe of an "EDIT" + title request. Nullptr when the recipe to edit is not found.
    static frmNewRecipies* Open(const QString& request = QString(), QWidget* owner = nullptr);

    // Stores the request ("" or "EDIT" + title); it takes effect when the dialog loads. Once
    // loaded, a dialog keeps the recipe it was opened for: a later request is ignored, so a
    // save can never replace a recipe other than the one the dialog shows.
    void SetRecipe(const QString& request);
    QString RecipeRequest() const { return m_recipeRequest; }

    // The load handler: fills the lists, loads the recipe of an edit request and shows the
    // dialog with the opening effect. False (and the dialog closed, never shown) when the
    // recipe to edit does not exist.
    bool Form_Load();

    // Clear: every box emptied, the ingredient list emptied, back to the first page.
    void cmdClear_Click();
    // Whether the item list (trimmed entries) or the unit list (exact entries) holds the text.
    bool ItemAdded(const QString& item) const;
    bool UnitAdded(const QString& unit) const;

    // ---- state
    bool EditingIngredient = false;
    bool IngredientChanged = false;
    // 1-based position of the row being edited (it follows the row when the list is sorted
    // or a row before it is removed); 0 when none.
    int EditedRow() const;
    QString ChosenImageFile;
    bool Completing = false;
    int StepIndex = 0;
    ClsEditText* DirectionsEditor() const { return m_directionsEditor.get(); }

    // ---- controls (object names as the windows name them)
    QLabel* imgBanner = nullptr;
    QLabel* lblBanner = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QList<QGroupBox*> frRecipeStep;  // the three pages, element 0 to 2
    // page 0
    QLineEdit* txtName = nullptr;
    // Shown beneath the title while a recipe is edited: where it is renamed instead.
    QLabel* lblRenameNote = nullptr;
    QComboBox* cboStyle = nullptr;
    QPushButton* cmdAddStyle = nullptr;
    QPushButton* cmdAppendStyle = nullptr;
    QLineEdit* txtStyles = nullptr;
    QRadioButton* optAppetizer = nullptr;
    QRadioButton* optMainCourse = nullptr;
    QRadioButton* optDesert = nullptr;
    QComboBox* cboServes = nullptr;
    QComboBox* cboPrepTime = nullptr;
    QToolButton* cmdAddPhoto = nullptr;
    // page 1
    QComboBox* cboItem = nullptr;
    QComboBox* cboUnit = nullptr;
    QComboBox* cboQuantity = nullptr;
    QLineEdit* txtPrepInstructions = nullptr;
    QPushButton* cmdAddIngred = nullptr;
    QPushButton* cmdConvert = nullptr;
    KeyedList* lvIngredients = nullptr;
    // page 2
    QToolBar* tbDirections = nullptr;
    QPlainTextEdit* txtDirections = nullptr;
    // pop-up menu of the ingredient list
    QMenu* mnuPopupMenu = nullptr;
    QAction* mnuDeleteIngredient = nullptr;
    QAction* mnuEditIngredient = nullptr;
    QAction* mnuCouponCheck = nullptr;

    // A directions toolbar button by its key ("Close", "Cut", "Copy", "Paste", "Undo", "Redo",
    // "Delete", "Spell").
    QAction* DirectionsButton(const QString& key) const;

    // ---- commands (what the buttons, keys and menu entries run)
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdAdd_Click();  // the save
    void cmdAddIngred_Click();
    void cmdConvert_Click();
    void cmdAppendStyle_Click();
    void cmdAddStyle_Click();
    void cmdAddPhoto_Click();
    void lvIngredients_ColumnClick(int column);
    // Enables the pop-up entries and, when popup is set, opens the menu at the mouse.
    void lvIngredients_MouseUp(bool popup = true, const QPoint& globalPos = QPoint());
    void mnuDeleteIngredient_Click();
    void mnuEditIngredient_Click();
    void mnuCouponCheck_Click();
    void tbDirections_ButtonClick(const QString& key);
    void UpdateDirectionsToolbar();

    // The rows of the ingredient list, in the order shown.
    QList<RecipeEntry::IngredientRow> IngredientRows() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildGeneralPage(QGroupBox* page);
    void buildIngredientPage(QGroupBox* page);
    void buildDirectionsPage(QGroupBox* page);
    void ShowStep(int index);
    void SizeIngredientColumns();
    void LoadItems();
    void LoadRecStyles();
    void LoadRecDetails();
    bool LoadRecipe(const QString& title);
    void Form_Unload();
    void CloseWithoutEffect();
    RecipeEntry::Entry CurrentEntry() const;
    ListItem* AddRow(const RecipeEntry::IngredientRow& row);
    void WriteRow(ListItem* item, const RecipeEntry::IngredientRow& row);
    RecipeEntry::IngredientRow RowOf(const ListItem* item) const;
    void ClearEntryBoxes();
    void SetComboText(QComboBox* combo, const QString& text);

    // combo typing
    void Complete(QComboBox* combo, bool markCompleting);
    void cboItem_Change();
    void cboUnit_Change();
    void cboPrepTime_Change();
    void cboStyle_Change();
    void cboQuantity_Change();
    void txtPrepInstructions_Change();
    void txtStyles_Change();

    QString m_recipeRequest;
    bool m_loaded = false;
    bool m_filling = false;  // boxes are being filled by the dialog itself, not typed
    bool m_unloaded = false;
    ListItem* m_editedItem = nullptr;  // the row being edited; cleared when it is removed
    std::unique_ptr<ClsEditText> m_directionsEditor;
    QStackedLayout* m_pages = nullptr;
    // The loaded recipe's directions as stored and as the text box showed them, so a save
    // keeps what the user did not change as it was.
    QString m_storedDirections;
    QString m_shownDirections;
    // The edited recipe as it was loaded: a save writes only what the user changed of it.
    RecipeEntry::LoadedRecipe m_loadedRecipe;
};
