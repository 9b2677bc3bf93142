#pragma once
// The shopping-list editor: one window for the whole run, shown modeless and owned by the main
// window, holding the rows of one list in lvShoppingList until it is saved.
//
// Built so far: the surface the other list windows use: the one instance, the list's name (which
// titles the window) and date, the changed mark, the list view with its nine columns, and the
// status and toolbar refreshes, whose panels and buttons come with the rest of the editor (the
// seam define below marks them).
#include <QMainWindow>
#include <QString>

class ImageList;
class KeyedList;

class frmShoppingList : public QMainWindow {
    Q_OBJECT
public:
    ~frmShoppingList() override;

    // The editor, loaded on first use (its load handler runs LoadShopList for the name it has).
    static frmShoppingList* Instance();
    // The loaded editor, or nullptr: asking does not load it.
    static frmShoppingList* Existing();
    // The editor is loaded and visible.
    static bool IsShown();
    // The opening effect, then shown modeless and owned by the main window.
    static void ShowEditor();
    // Stores the name and titles the window " Shopping List For: " + name; a window not loaded
    // yet is loaded with the name already stored, so it loads that list.
    static void SetCurrentListName(const QString& name);

    QString CurrentListName() const { return m_currentListName; }
    void setCurrentListName(const QString& name);
    // The date as the user sees it: M/d/yyyy, or "None".
    QString CurrentListDate() const { return m_currentListDate; }
    void setCurrentListDate(const QString& date) { m_currentListDate = date; }
    // Any assignment marks the list changed and not saved.
    void setShopm_blnListChanged(bool);
    bool ListChanged() const { return m_blnListChanged; }
    bool ListSaved() const { return m_blnListSaved; }

    // Columns: Item, Quantity, Manufacturer, Size, Category, Coupon, and three of width 0 (not
    // used, unit cost, store chosen for cost).
    KeyedList* lvShoppingList = nullptr;
    ImageList* imgList = nullptr;

    // SEAM: fill the rows of the named list; refresh the five status panels; enable the
    // list-dependent toolbar buttons. They do nothing until the editor's commands come.
    void LoadShopList(const QString& listName);
    void UpdateStatusBar();
    void SetToolbarState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmShoppingList(const QString& listName, QWidget* parent);

    QString m_currentListName;
    QString m_currentListDate;
    bool m_blnListSaved = true;
    bool m_blnListChanged = false;
};
#define PANTROVA_SEAM_FRMSHOPPINGLIST_EDITOR 1
