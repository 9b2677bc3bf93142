/*
 * Builds the window that shows one recipe's text and turns toolbar and menu keys into printing,
 * exporting, mailing and editing of that recipe. addButton files the actions under their keys and
 * routes their triggers to tbRecipe_ButtonClick or tbRecipe_ButtonMenuClick, where key comparisons
 * pick the work. Two file-level variables outlive a window: the pointer to the shared view and the
 * export folder. Commands handed to the main window close this one first and must not touch its
 * members afterwards. Moves and resizes pull a visible measures window along until
 * modGlobals::FormClosing is set.
 */
#include "frmRecipieQuickView.h"

#include "lists/modShopListFill.h"
#include "frmRecipeImageFullSize.h"
#include "exchange/clsWebSite.h"
#include "nutrition/frmMeasures.h"
#include "modRecipeExport.h"
#include "lists/frmShoppingListSelect.h"
#include "nutrition/frmNutritionLabel.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/input/waitcursor.h"
#include "platform/input/toolbarkeys.h"
#include "core/clsCommunications.h"
#include "core/clsRegistry.h"
#include "core/modEffects.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "recipes/clsRecipies.h"
#include "ui/frmPleaseWait.h"
#include "ui/modFixedFont.h"
#include "ui/modIcons.h"
#include "ui/modRecipeWindows.h"
#include "ui/modWindowEffects.h"
#include "platform/windows/inputhold.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Tracks the shared window without owning it. The window deletes itself on close and the QPointer
// then turns null, so Loaded returns nullptr and the next Load builds a fresh window instead of
// using a dangling pointer.
QPointer<frmRecipieQuickView> s_view;
QString s_folder;  // the folder last chosen for an export

// Finds the measures window by object name among the top-level widgets, so no pointer to it has to
// be kept here. A hidden one does not count: the callers get nullptr and treat it as not open.
QWidget* measuresWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMeasures") && w->isVisible()) return w;
    return nullptr;
}

const QString kComingSoon = QStringLiteral("This feature will be added soon!");

}  // namespace

frmRecipieQuickView::frmRecipieQuickView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipieQuickView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    tbRecipe = new QToolBar(this);
    tbRecipe->setObjectName(QStringLiteral("tbRecipe"));
    tbRecipe->setIconSize(QSize(22, 22));
    addButton(QStringLiteral("Close"), QStringLiteral("Exit"), QStringLiteral("Close Window"));
    addButton(QStringLiteral("PrintRecipe"), QStringLiteral("Print"), QStringLiteral("Print Recipe"));
    addButton(QStringLiteral("Preview"), QStringLiteral("PrintB"), QStringLiteral("Print Preview"));
    addButton(QStringLiteral("PrintToFile"), QStringLiteral("PrintToFile"), QStringLiteral("Print Recipe to File"),
              {{QStringLiteral("Meal Master Format"), QStringLiteral("MMFormat")},
               {QStringLiteral("Mastercook Format"), QStringLiteral("MCFormat")},
               {QStringLiteral("Simple Text"), QStringLiteral("Text")},
               {QStringLiteral("HTML File"), QStringLiteral("HTML")}});
    addButton(QStringLiteral("EditRecipe"), QStringLiteral("Edit"), QStringLiteral("Edit Recipe"));
    addButton(QStringLiteral("ToggleFavorite"), QStringLiteral("Favorite"), QStringLiteral("Toggle Favorite"));
    addButton(QStringLiteral("Picture"), QStringLiteral("Photo"), QStringLiteral("View Photo"));
    addButton(QStringLiteral("Nutrition"), QStringLiteral("Nutrition"), QStringLiteral("Show Nutrition"));
    addButton(QStringLiteral("Measure"), QStringLiteral("CourseMapping"),
              QStringLiteral("Display Measurement Abbreviations"));
    addButton(QStringLiteral("AddToList"), QStringLiteral("ShopList"), QStringLiteral("Add to Shopping List"));
    addButton(QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Delete Recipe"));
    // This button has no key, so addButton leaves it out of m_buttons, Button cannot find it, and
    // the shortcut table below names it by its tip. A click on its face matches no branch in
    // tbRecipe_ButtonClick. The items from three servings up have empty keys too; like Serv1 and
    // Serv2 they end in the last branch of tbRecipe_ButtonMenuClick.
    addButton(QString(), QStringLiteral("NewMeal"), QStringLiteral("Select the Serving Size"),
              {{QStringLiteral("Serving for 1"), QStringLiteral("Serv1")},
               {QStringLiteral("Serving for  2"), QStringLiteral("Serv2")},
               {QStringLiteral("Serving for 3"), QString()},
               {QStringLiteral("Serving for  4"), QString()},
               {QStringLiteral("Serving for 5"), QString()},
               {QStringLiteral("Serving for 6"), QString()},
               {QStringLiteral("Serving for 7"), QString()}});
    addButton(QStringLiteral("Course"), QStringLiteral("MealCategory"), QStringLiteral("Select this Recipes Course"),
              {{QStringLiteral("Appetizer"), QStringLiteral("CourseAppetizer")},
               {QStringLiteral("Main Course"), QStringLiteral("CourseMain")},
               {QStringLiteral("Desert"), QStringLiteral("CourseDesert")}});
    addButton(QStringLiteral("Email"), QStringLiteral("Message"), QStringLiteral("Send this recipe to a friend"),
              {{QStringLiteral("Send As Attachement"), QStringLiteral("RecipeAttach")},
               {QStringLiteral("Send as Email Body"), QStringLiteral("RecipeBody")}});
    addButton(QStringLiteral("AdjustServing"), QStringLiteral("Options"), QStringLiteral("Adjust Serving Size"));
    // No picture is known yet; SetImagePath turns the button on when it receives a path.
    Button(QStringLiteral("Picture"))->setEnabled(false);
    ToolbarKeys::Give(tbRecipe, {{"Close", "Ctrl+W"},         {"PrintRecipe", "Ctrl+P"},   {"Preview", "Alt+V"},
                                 {"PrintToFile", "Alt+F"},    {"EditRecipe", "Alt+E"},     {"ToggleFavorite", "Alt+A"},
                                 {"Picture", "Alt+O"},        {"Nutrition", "Alt+N"},      {"Measure", "Alt+M"},
                                 {"AddToList", "Alt+L"},      {"Delete", "Alt+D"},
                                 {"Select the Serving Size", "Alt+S"},                     {"Course", "Alt+C"},
                                 {"Email", "Alt+I"},          {"AdjustServing", "Alt+J"}});

    txtRecipie = new QPlainTextEdit(this);
    txtRecipie->setObjectName(QStringLiteral("txtRecipie"));
    txtRecipie->setReadOnly(true);
    // A wrapped line would continue at the left edge and break the columns of the ingredient
    // lines.
    txtRecipie->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtRecipie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The ingredient lines are laid out in columns that need a fixed pitch.
    txtRecipie->setFont(modFixedFont::FixedPitchFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbRecipe);
    layout->addWidget(txtRecipie, 1);
    resize(620, 520);
    // Comes after resize, so that the default 620 by 520 cannot overwrite what is restored.
    // closeCommand does the saving.
    modWindowEffects::RestoreFormPosition(this);
}

frmRecipieQuickView::~frmRecipieQuickView() = default;

// Adds one action to the toolbar and, when items are given, a drop-down menu whose entries go into
// m_items. The key is both the lookup name and the value handed to the click handler. Inserting a
// key twice would replace the earlier entry, so keys must differ within m_buttons and within
// m_items. tbRecipe has to exist before the first call.
QAction* frmRecipieQuickView::addButton(const QString& key, const QString& picture, const QString& tip,
                                        const QList<QPair<QString, QString>>& items) {
    QAction* button = tbRecipe->addAction(modIcons::Picture(picture), tip);
    button->setObjectName(key);
    button->setToolTip(tip);
    if (!key.isEmpty()) m_buttons.insert(key, button);
    // The key is captured by value: the parameter is a reference that need not outlive this call,
    // while the lambda lives as long as the connection.
    connect(button, &QAction::triggered, this, [this, key] { tbRecipe_ButtonClick(key); });
    if (!items.isEmpty()) {
        auto* menu = new QMenu(this);
        for (const auto& [caption, itemKey] : items) {
            QAction* item = menu->addAction(caption);
            item->setObjectName(itemKey);
            if (!itemKey.isEmpty()) m_items.insert(itemKey, item);
            connect(item, &QAction::triggered, this, [this, itemKey] { tbRecipe_ButtonMenuClick(itemKey); });
        }
        button->setMenu(menu);
        // MenuButtonPopup splits the button: the arrow opens the menu, while a click on the face
        // still triggers the action itself and reaches tbRecipe_ButtonClick.
        if (auto* tool = qobject_cast<QToolButton*>(tbRecipe->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return button;
}

// An unknown key and a button without items both give nullptr, so the result must be tested before
// use.
QMenu* frmRecipieQuickView::ButtonMenu(const QString& key) const {
    QAction* button = Button(key);
    return button ? button->menu() : nullptr;
}

frmRecipieQuickView* frmRecipieQuickView::Loaded() { return s_view; }

// An existing window is returned as it stands, with its old caption, text and picture, so the
// opener has to replace all three.
frmRecipieQuickView* frmRecipieQuickView::Load() {
    if (!s_view) s_view = new frmRecipieQuickView(modMainWindow::Window());
    return s_view;
}

frmRecipieQuickView* frmRecipieQuickView::LoadRecipe(const QString& title) {
    frmRecipieQuickView* view = Load();
    // The caption is more than display: title() reads it back as the name of the recipe to work
    // on. Adding decoration to it would send the commands after a recipe of another name.
    view->setWindowTitle(title);
    clsRecipies recipes;
    view->SetRecipeText(recipes.Display(title));
    view->SetImagePath(recipes.GetRecipeImage(title));
    return view;
}

void frmRecipieQuickView::ShowRecipe(const QString& title, const QString& text, const QString& image,
                                     const QPoint& topLeft, QWidget* owner) {
    frmRecipieQuickView* view = Load();
    view->setWindowTitle(title);
    view->SetRecipeText(text);
    view->SetImagePath(image);
    view->setProperty("Tag", QStringLiteral("Main"));
    // topLeft is relative to the owner, while move() on a window takes screen coordinates. With
    // the owner's client area at (200, 100) and topLeft (50, 80), the view goes to (250, 180).
    // Without an owner it stays where it is.
    if (owner) view->move(owner->mapToGlobal(topLeft));
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modeless, owner);
}

// Keeps path and button in step. The Picture command passes m_imagePath on unchecked, and the
// disabled button is what stops a click from sending an empty path.
void frmRecipieQuickView::SetImagePath(const QString& path) {
    m_imagePath = path;
    Button(QStringLiteral("Picture"))->setEnabled(!path.isEmpty());
}

void frmRecipieQuickView::SetRecipeText(const QString& text) { txtRecipie->setPlainText(text); }

QString frmRecipieQuickView::RememberedFolder() { return s_folder; }

void frmRecipieQuickView::SetMeasures() {
    // QRect::right() is the last column inside the frame, hence the + 1. A frame starting at 100
    // and 620 wide has right() 719, so the measures window starts at 720, touching but not
    // overlapping. Without a visible measures window nothing happens.
    if (QWidget* measures = measuresWindow()) measures->move(frameGeometry().right() + 1, frameGeometry().top());
}

void frmRecipieQuickView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Once closeCommand has set FormClosing, size changes during the closing no longer reposition
    // the measures window; moveEvent keeps the same rule.
    if (!modGlobals::FormClosing) SetMeasures();
}

void frmRecipieQuickView::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (!modGlobals::FormClosing) SetMeasures();
}

// The second button, No, is the default, so pressing Enter opens nothing. The path may be a folder
// as well as a file; the desktop chooses the program for it.
void frmRecipieQuickView::OfferToView(const QString& path) {
    modGlobals::MsgResult = MsgBox(QStringLiteral("Would you like to view this file?"),
                                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("View File"));
    if (modGlobals::MsgResult == vbYes) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ---------------------------------------------------------------- toolbar

void frmRecipieQuickView::tbRecipe_ButtonClick(const QString& key) {
    const QString recipe = title();
    if (key == QLatin1String("Close")) {
        closeCommand();
    } else if (key == QLatin1String("PrintRecipe") || key == QLatin1String("Preview")) {
        clsRecipies recipes;
        // Both buttons share this call and differ only in the mode: 1 for PrintRecipe, 2 for
        // Preview.
        recipes.PrintPreview(recipe, key == QLatin1String("PrintRecipe") ? 1 : 2, QString());
    } else if (key == QLatin1String("PrintToFile")) {
        MsgBox(QStringLiteral("Coming Soon"), vbOKOnly, MessageBoxService::applicationTitle());
    } else if (key == QLatin1String("EditRecipe")) {
        runMainCommand(&modMainWindow::EditRecipe);
    } else if (key == QLatin1String("ToggleFavorite")) {
        runMainCommand(&modMainWindow::ToggleFavorite);
    } else if (key == QLatin1String("Delete")) {
        runMainCommand(&modMainWindow::DeleteRecipe);
    } else if (key == QLatin1String("Picture")) {
        frmRecipeImageFullSize::DisplayRecipeImage(recipe, m_imagePath);
    } else if (key == QLatin1String("Nutrition")) {
        frmPleaseWait::ShowWindow();
        frmPleaseWait::HideProgress();
        frmPleaseWait::SetLoadProcess(QStringLiteral(" Starting ..."));
        frmNutritionLabel::LoadLabel(1, recipe);
        // The label closes the progress window when it is done with it.
        if (frmPleaseWait::Instance()) frmPleaseWait::Unload();
    } else if (key == QLatin1String("Measure")) {
        // One list of measures at a time: a shown one is only moved back beside the view.
        if (!measuresWindow()) (new frmMeasures)->DisplayMeasures(this);
        // Runs for a newly opened measures window as well as for one already there.
        SetMeasures();
    } else if (key == QLatin1String("AddToList")) {
        addToList();
    } else if (key == QLatin1String("AdjustServing")) {
        MsgBox(kComingSoon, vbInformation, QStringLiteral("Coming Soon"));
    }
    // Email, Course and the serving size act through their menus only.
}

// Receives the item keys that addButton attached to the menu entries. Keys without a branch of
// their own, such as MMFormat, MCFormat and the serving sizes, fall through to the message at the
// end, so a new item needs a branch here to do more. The course branches pass the course text, not
// the key: CourseMain becomes "Main Course".
void frmRecipieQuickView::tbRecipe_ButtonMenuClick(const QString& key) {
    if (key == QLatin1String("CourseAppetizer")) {
        setCourse(QStringLiteral("Appetizer"));
    } else if (key == QLatin1String("CourseMain")) {
        setCourse(QStringLiteral("Main Course"));
    } else if (key == QLatin1String("CourseDesert")) {
        setCourse(QStringLiteral("Desert"));
    } else if (key == QLatin1String("HTML")) {
        exportHtml();
    } else if (key == QLatin1String("Text")) {
        exportText();
    } else if (key == QLatin1String("RecipeAttach")) {
        EmailRecipe(QStringLiteral("RecipeAttach"));
    } else if (key == QLatin1String("RecipeBody")) {
        EmailRecipe(QStringLiteral("EmailBody"));
    } else {
        MsgBox(kComingSoon, vbInformation, QStringLiteral("Coming Soon"));
    }
}

void frmRecipieQuickView::closeCommand() {
    // Set before anything else so that the move and resize handlers leave the measures window
    // alone from here on. A measures window set to stay on top survives the closing.
    modGlobals::FormClosing = true;
    if (QWidget* measures = measuresWindow())
        if (!measures->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) measures->close();
    int32_t top = modWindowEffects::FormTop(this), height = modWindowEffects::FormHeight(this),
            width = modWindowEffects::FormWidth(this), left = modWindowEffects::FormLeft(this);
    // Saved before the closing effect starts, while the window still has the geometry the user
    // gave it. The order is top, height, width, left: four values of one type, so a swap would
    // compile unnoticed.
    modWindowEffects::SaveFormPosition(this, top, height, width, left);
    modRecipeWindows::CloseWithEffect(this);
}

void frmRecipieQuickView::runMainCommand(void (*command)(const QString&)) {
    // The window goes first: the command may change or remove the recipe it shows.
    const QString recipe = title();
    // WA_DeleteOnClose makes close() schedule the window's deletion, and the event run after it
    // may carry that out. From here on only the local name and the plain function pointer are
    // used; reading title() or a member could touch a destroyed object.
    close();
    RunEventsHoldingInput();
    command(recipe);
}

// Uses the current shopping list, or asks for one when none is set. An empty answer returns before
// anything is changed and leaves the button enabled.
void frmRecipieQuickView::addToList() {
    QString listName = modGlobals::Registry().CurrentShoppingList();
    if (listName.isEmpty()) {
        listName = frmShoppingListSelect::GetListName(1);
        if (listName.isEmpty()) return;
    }
    // Created after the list dialog so that the wait cursor covers only the work; it lasts until
    // the function returns.
    WaitCursor wait;
    const QString recipe = title();
    clsRecipies recipes;
    modShopListFill::GenerateList(recipe, listName);
    // One use from here counts two.
    recipes.UpdateTimesUsed(recipe);
    modMainWindow::LoadShoppingList();
    Button(QStringLiteral("AddToList"))->setEnabled(false);
}

// Name and course must both be set on the object before SetCourse, which takes no arguments. The
// text is then fetched again to show the new course. If an exception is thrown first, the error is
// shown and the old text stays.
void frmRecipieQuickView::setCourse(const QString& course) {
    const QString recipe = title();
    try {
        clsRecipies recipes;
        recipes.setName(recipe);
        recipes.setCourse(course);
        recipes.SetCourse();
        SetRecipeText(recipes.Display(recipe));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipieQuickView.tbRecipe_ButtonMenuClick"));
    }
}

// The folder is kept in s_folder, which exportText shares, so the next export of either kind
// starts its dialog there. Cancelling returns an empty name and leaves the remembered folder
// unchanged.
void frmRecipieQuickView::exportHtml() {
    const QString folder =
        FileDialog::GetExistingDirectory(this, QStringLiteral("Choose a directory where the Recipe will be saved."), s_folder);
    if (folder.isEmpty()) return;
    s_folder = folder;
    if (!QFileInfo(folder).isDir()) return;
    OfferToView(folder);
    clsWebSite site;
    site.SiteOutputDirectory = folder;
    site.CreateRecipePage(title(), QString(), title());
}

void frmRecipieQuickView::exportText() {
    const QString folder =
        FileDialog::GetExistingDirectory(this, QStringLiteral("Choose a directory where the Recipe will be saved."), s_folder);
    if (folder.isEmpty()) return;
    s_folder = folder;
    OfferToView(folder);
    try {
        // Writes the text now in the window rather than fetching it again, so the file matches
        // what the user sees. An empty path means there is no file to open.
        const QString path = modRecipeExport::WriteRecipeText(folder, title(), txtRecipie->toPlainText());
        if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipieQuickView.tbRecipe_ButtonMenuClick"));
    }
}

// Makes a temporary copy of the recipe and mails it as attachment or body. An empty kind is
// settled by the registry: placement 1 means attachment, other values the body. Later only
// "RecipeAttach" is tested, so any other kind is sent as body text. Whichever way is taken, the
// copy must be removed, now or at program end.
void frmRecipieQuickView::EmailRecipe(QString kind) {
    clsRegistry& registry = modGlobals::Registry();
    try {
        if (kind.isEmpty())
            kind = registry.EmailFilePlacement() == 1 ? QStringLiteral("RecipeAttach") : QStringLiteral("EmailBody");
        // An empty format asks the report for HTML, any other text for plain text.
        const QString format = registry.EmailFileFormat() == 1 ? QString() : QStringLiteral("HTML");
        clsRecipies recipes;
        QString why;
        const QString path = recipes.CreateTempFile(title(), format, &why);
        if (path.isEmpty()) {
            // Only the whole recipe is mailed: a copy the folder could not take is not sent.
            if (!why.isEmpty())
                ErrorReport::ShowShort(QStringLiteral("The recipe ") + title() +
                                       QStringLiteral(" was not e-mailed: its copy could not be written to the folder ") +
                                       QDir::toNativeSeparators(modEffects::TempFolder()) + QStringLiteral(" (") + why +
                                       QStringLiteral(")"));
            return;
        }
        clsCommunications mail;
        if (kind == QLatin1String("RecipeAttach")) {
            // The mail client reads the attachment when the user sends the mail: the copy stays
            // until this program ends, and goes at once when no client took it.
            if (mail.SendEmail(QString(), title(), QString(), path))
                modEffects::RemoveAtEnd(path);
            else
                QFile::remove(path);
        } else {
            QFile file(path);
            const bool opened = file.open(QIODevice::ReadOnly);
            const QByteArray bytes = opened ? file.readAll() : QByteArray();
            // readAll returns an empty array on failure as well as for an empty file, so the error
            // state has to tell them apart. It and its text are taken before close(), which resets
            // them.
            const bool read = opened && file.error() == QFileDevice::NoError;
            const QString reason = file.errorString();
            file.close();
            // The body is taken: the copy has done its work.
            QFile::remove(path);
            // Thrown only after the copy is removed, so a failed read leaves no file behind. The
            // catch below shows the reason, and no mail is sent.
            if (!read)
                throw std::runtime_error(
                    (QStringLiteral("The recipe copy could not be read (") + reason + QStringLiteral(")")).toStdString());
            mail.SendEmail(QString(), title(), QString::fromUtf8(bytes), QString());
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}
