#pragma once
// frmRecipieQuickView: one recipe as read-only text in a fixed-pitch font, with a toolbar of
// commands on that recipe (print, preview, export, e-mail, edit, favourite, delete, course,
// picture, nutrition, measures, add to the shopping list). There is one quick view at a time:
// every opener loads the shared window, and opening a recipe while it is open replaces its
// contents. Every command acts on the recipe the caption names.
#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolBar;

class frmRecipieQuickView : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipieQuickView(QWidget* parent = nullptr);
    ~frmRecipieQuickView() override;

    // The open window, or nullptr; the shared window, loaded (not shown) when needed.
    static frmRecipieQuickView* Loaded();
    static frmRecipieQuickView* Load();
    // What every opener does before showing it: load the window, caption = title, text =
    // clsRecipies.Display(title), ImagePath = clsRecipies.GetRecipeImage(title).
    static frmRecipieQuickView* LoadRecipe(const QString& title);
    // The recipe tree's opening: the given text and picture, the top-left corner at topLeft
    // (main-window coordinates), tagged "Main", with the opening effect, modeless, owned by owner.
    static void ShowRecipe(const QString& title, const QString& text, const QString& image, const QPoint& topLeft,
                           QWidget* owner);

    // The recipe's picture file ("" for none); the Picture button is enabled exactly when set.
    void SetImagePath(const QString& path);
    QString ImagePath() const { return m_imagePath; }
    void SetRecipeText(const QString& text);
    // Places a visible measures window beside this one (its left edge at this window's right
    // edge, the same top). The measures window asks for it by name on a double-click.
    Q_INVOKABLE void SetMeasures();
    // Asks "Would you like to view this file?" and opens the path on Yes.
    void OfferToView(const QString& path);
    // Prepares the e-mail copy ("RecipeAttach" or "EmailBody"; "" takes FILE_PLACE) and hands
    // it to the mail client.
    void EmailRecipe(QString kind);

    // The folder last chosen for an export, kept for the whole run.
    static QString RememberedFolder();

    QPlainTextEdit* txtRecipie = nullptr;
    QToolBar* tbRecipe = nullptr;
    // Toolbar buttons and drop-down items by key.
    QAction* Button(const QString& key) const { return m_buttons.value(key); }
    QAction* MenuItem(const QString& key) const { return m_items.value(key); }
    QMenu* ButtonMenu(const QString& key) const;

    void tbRecipe_ButtonClick(const QString& key);
    void tbRecipe_ButtonMenuClick(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QString title() const { return windowTitle(); }
    QAction* addButton(const QString& key, const QString& picture, const QString& tip,
                       const QList<QPair<QString, QString>>& items = {});
    void closeCommand();
    void addToList();
    void exportText();
    void exportHtml();
    void setCourse(const QString& course);
    void runMainCommand(void (*command)(const QString&));

    QHash<QString, QAction*> m_buttons;
    QHash<QString, QAction*> m_items;
    QString m_imagePath;
};
