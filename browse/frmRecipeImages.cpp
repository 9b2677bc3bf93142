/*
 * Lets the user choose a picture for a recipe, in one of two modes. The browsing window links the
 * picture to the recipe named in the box, while picker mode, opened by GetImageFile, has a fixed
 * title and hands the file path back to its caller. A path moves through three fields: openImage
 * sets ChosenImageFile, copyChosen copies that file to the recipe's destination and sets
 * SavedImageFile, and in picker mode save or cmdOK_Click passes it on as SettledImageFile. The
 * preview falls back to a background picture when there is nothing to show.
 */
#include "frmRecipeImages.h"

#include "frmRecipeImageFullSize.h"
#include "modRecipeBrowse.h"
#include "modRecipeImages.h"
#include "platform/data/errorreport.h"
#include "platform/files/filedialog.h"
#include "platform/windows/msgbox.h"
#include "platform/input/validate.h"
#include "platform/input/toolbarkeys.h"
#include "platform/input/selectall.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "recipes/clsRecipies.h"
#include "ui/modHelp.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

const QString frmRecipeImages::Placeholder = QStringLiteral("<Select Recipe>");

namespace {

// Errors from leaving the recipe box, from Save and from OK are reported under this one label.
const QString kCommandLabel = QStringLiteral("RecipeImages.tbImage_ButtonClick");
constexpr QSize kPreview(320, 240);

// A picture file scaled into the preview, or a null pixmap when it is missing or no picture.
QPixmap previewOf(const QString& path) {
    // An empty path is an ordinary case and gives a null pixmap, just as a missing or unreadable
    // file does. Callers test isNull().
    if (path.isEmpty() || !QFileInfo(path).isFile()) return QPixmap();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    // Keeps the proportions within 320 by 240: a picture of 1600 by 900 becomes 320 by 180.
    return QPixmap::fromImage(image.scaled(kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

// Builds the same window for both modes. The mode decides whether the recipe list is loaded, what
// the box shows and whether it can be changed.
frmRecipeImages::frmRecipeImages(bool pickerMode, const QString& title, QWidget* parent)
    : QDialog(parent), PickerMode(pickerMode) {
    setObjectName(QStringLiteral("frmRecipeImages"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Recipe Images"));

    auto* intro = new QLabel(QStringLiteral(" Select the Recipe from the Box below and choose the image that you would "
                                            "like to link to that Recipe."),
                             this);
    intro->setWordWrap(true);
    auto* recipeLabel = new QLabel(QStringLiteral("Recipe:"), this);
    cboRecipeName = new QComboBox(this);
    cboRecipeName->setObjectName(QStringLiteral("cboRecipeName"));
    cboRecipeName->setEditable(true);
    // Without this, Enter in the editable box would add the typed text to the list as if it were a
    // recipe.
    cboRecipeName->setInsertPolicy(QComboBox::NoInsert);
    cboRecipeName->setCompleter(nullptr);  // AutoCompleteCombo alone completes
    cboRecipeName->setMinimumWidth(280);
    // The typed title counts however the box is left: a click, Tab, an access key.
    Validation::Install(cboRecipeName, [this] {
        cboRecipeName_Validate();
        return true;
    });

    tbImage = new QToolBar(this);
    tbImage->setObjectName(QStringLiteral("tbImage"));
    tbImage->setIconSize(QSize(22, 22));
    const QList<std::array<QString, 3>> buttons{
        {QStringLiteral("Open"), QStringLiteral("Photo"), QStringLiteral("Click to open an image")},
        {QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("Save The Image/Recipe")},
        {QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Clear the Image")},
        {QStringLiteral("Scan"), QStringLiteral("Import"), QString()},
        {QStringLiteral("Annotate"), QStringLiteral("Edit"), QStringLiteral("Annotate the Image")},
        {QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Help for Image Scanning")},
        {QStringLiteral("ScanOptions"), QStringLiteral("Options"), QStringLiteral("Display Scanner Options")}};
    // Each entry holds the button's key, its icon name and its text, which also serves as the
    // tooltip. The key is used as object name, as the argument of tbImage_ButtonClick and for
    // lookup in m_buttons, so a key changed here must be changed in those places too.
    for (const auto& b : buttons) {
        QAction* action = tbImage->addAction(modIcons::Picture(b[1]), b[2]);
        action->setToolTip(b[2]);
        action->setObjectName(b[0]);
        // The handler captures its own copy, because the list that b refers to is gone when the
        // constructor returns.
        const QString key = b[0];
        connect(action, &QAction::triggered, this, [this, key] { tbImage_ButtonClick(key); });
        m_buttons.insert(key, action);
    }
    ToolbarKeys::Give(tbImage, {{"Open", "Ctrl+O"},     {"Save", "Ctrl+S"}, {"Delete", "Del"},       {"Scan", "Alt+S"},
                                {"Annotate", "Alt+A"}, {"Help", "F1"},     {"ScanOptions", "Alt+T"}});

    auto* frame = new QGroupBox(QStringLiteral(" Image Preview"), this);
    imgRecipe = new QLabel(frame);
    imgRecipe->setObjectName(QStringLiteral("imgRecipe"));
    imgRecipe->setFixedSize(kPreview);
    imgRecipe->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(imgRecipe, 0, Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setToolTip(QStringLiteral("Click to Close"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setToolTip(QStringLiteral("Click for Help"));
    for (QPushButton* b : {cmdOK, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    auto* recipeRow = new QHBoxLayout;
    recipeRow->addWidget(recipeLabel);
    recipeRow->addWidget(cboRecipeName, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cmdOK);
    buttonRow->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(recipeRow);
    layout->addWidget(tbImage);
    layout->addWidget(frame);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Paired with RemoveKeyboardHook in the destructor, so each window installs and removes it
    // once.
    modWindowEffects::InstallKeyboardHook();
    try {
        // Picker mode skips the list, as its box is disabled and shows just the caller's title. If
        // reading fails, the window still opens, with the rows added so far.
        if (!PickerMode)
            for (const modRecipeBrowse::RecipeBook& row : modRecipeBrowse::RecipeBooks()) cboRecipeName->addItem(row.title);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipeImages.Form_Load"));
    }
    // The box's text is set before its change handler is connected: loading is no change.
    cboRecipeName->setEditText(PickerMode ? title : Placeholder);
    SelectAll::ReplaceOnTyping(cboRecipeName, Placeholder);
    cboRecipeName->setEnabled(!PickerMode);
    connect(cboRecipeName, &QComboBox::editTextChanged, this, [this] { cboRecipeName_Change(); });
    connect(cboRecipeName, qOverload<int>(&QComboBox::activated), this, [this] {
        // Completing is true while AutoCompleteCombo works on the box, so a pick signalled during
        // that time does not start another completion.
        if (!Completing) cboRecipeName_Change();
    });
    // setFileButtons does not touch these two, so opening a picture leaves them disabled.
    Button(QStringLiteral("Scan"))->setEnabled(false);
    Button(QStringLiteral("ScanOptions"))->setEnabled(false);
    // Nothing to save or clear until a picture is opened.
    setFileButtons(false);
    showBackground();
    RecipeChanged = false;
}

frmRecipeImages::~frmRecipeImages() { modWindowEffects::RemoveKeyboardHook(); }

// Opens the window in picker mode and returns the path of the copied picture, or an empty string
// when the window is closed without one being settled.
QString frmRecipeImages::GetImageFile(const QString& recipeTitle) {
    // The window deletes itself on closing, possibly before OpenForm returns. The QPointer shows
    // afterwards whether it still exists.
    QPointer<frmRecipeImages> window = new frmRecipeImages(true, recipeTitle, modMainWindow::Window());
    QString result;
    // The result is read as the window finishes, before it is deleted on closing.
    frmRecipeImages* w = window.data();
    // The handler writes to a local variable by reference, which holds because the window is modal
    // and finishes while this function is still waiting.
    connect(w, &QDialog::finished, w, [&result, w] { result = w->SettledImageFile; });
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modal);
    // Still there means that closing did not delete it, so the result is read directly and the
    // window is deleted here.
    if (window) {
        result = window->SettledImageFile;
        delete window;
    }
    return result;
}

frmRecipeImages* frmRecipeImages::DisplayRecipeImages() {
    auto* window = new frmRecipeImages(false, QString(), modMainWindow::Window());
    modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless);
    return window;
}

void frmRecipeImages::showBackground() {
    imgRecipe->setPixmap(frmRecipeImageFullSize::BackgroundPicture().scaled(kPreview, Qt::KeepAspectRatio));
    m_background = true;
}

// Changes the preview and m_background together, so the flag tells whether a real picture is on
// show. A path that gives no picture ends in showBackground.
void frmRecipeImages::showPicture(const QString& path) {
    const QPixmap picture = previewOf(path);
    if (picture.isNull()) {
        showBackground();
        return;
    }
    imgRecipe->setPixmap(picture);
    m_background = false;
}

void frmRecipeImages::setFileButtons(bool enabled) {
    for (const char* key : {"Save", "Delete", "Annotate"}) Button(QString::fromLatin1(key))->setEnabled(enabled);
}

// Runs for typed text and for picks from the list. Blank text is not completed, so the box can be
// emptied. The call needs closeFirst, but its value is not used here.
void frmRecipeImages::cboRecipeName_Change() {
    if (!cboRecipeName->currentText().trimmed().isEmpty()) {
        Completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboRecipeName, closeFirst);
        Completing = false;
    }
    RecipeChanged = true;
}

// Looks the title up when the box is left. An unknown title, such as one typed halfway, switches
// the whole toolbar off, so Save cannot be clicked for a recipe that does not exist. The handler
// installed in the constructor returns true after this call, so the user is never held in the box.
// Picker mode returns at once, since its title comes from the caller and need not be looked up.
void frmRecipeImages::cboRecipeName_Validate() {
    if (PickerMode) return;
    const QString title = cboRecipeName->currentText();
    try {
        clsRecipies recipes;
        const bool exists = recipes.Exists(title);
        tbImage->setEnabled(exists);
        if (exists)
            showPicture(recipes.GetRecipeImage(title));
        else
            showBackground();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kCommandLabel);
    }
}

void frmRecipeImages::tbImage_ButtonClick(const QString& key) {
    if (key == QLatin1String("Open")) {
        openImage();
    } else if (key == QLatin1String("Save")) {
        save();
    } else if (key == QLatin1String("Delete")) {
        // Works on the window alone: the recipe's stored link and any file already copied stay as
        // they are.
        showBackground();
        SavedImageFile.clear();
        setFileButtons(false);
    } else if (key == QLatin1String("Help")) {
        cmdHelp_Click();
    }
}

void frmRecipeImages::openImage() {
    const QString path = FileDialog::GetOpenFileName(this, QStringLiteral("Select Recipe Image"), QString(),
                                                     QStringLiteral("JPEG Images (*.jpg)"));
    // Cancelling the dialog gives an empty path and leaves the preview, the chosen file and the
    // buttons as they were.
    if (path.isEmpty()) return;
    // A file that is no readable picture counts as missing.
    const QPixmap picture = previewOf(path);
    if (picture.isNull()) {
        setFileButtons(false);
        return;
    }
    imgRecipe->setPixmap(picture);
    m_background = false;
    // An absolute path still names the same file at copy time, even if the current directory has
    // changed by then.
    ChosenImageFile = QFileInfo(path).absoluteFilePath();
    setFileButtons(true);
}

// Copies the chosen file to the place that ImageDestination gives for the title in the box. It
// returns false when the user declines to overwrite an existing file, and callers then stop with
// the window still open. Exceptions are left to the callers, save and cmdOK_Click, which report
// them.
bool frmRecipeImages::copyChosen() {
    const QString destination = modRecipeImages::ImageDestination(cboRecipeName->currentText());
    if (QFileInfo::exists(destination)) {
        // No is the default button, so pressing Enter without reading does not overwrite a file.
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The file, ") + destination + QStringLiteral(", already exists. Do you want ot overwrite it?"),
                   vbYesNo | vbDefaultButton2 | vbQuestion, QStringLiteral("Over-write"));
        if (modGlobals::MsgResult == vbNo) return false;
    }
    modRecipeImages::CopyImage(ChosenImageFile, destination);
    // Set only after CopyImage has returned, so if it throws, SavedImageFile does not name a copy
    // that was not made.
    SavedImageFile = destination;
    return true;
}

// Picker mode settles the copied path and closes. Otherwise the copy is linked to the recipe and
// the window stays open for the next one.
void frmRecipeImages::save() {
    try {
        if (!copyChosen()) return;
        if (PickerMode) {
            // Must be set before close(), because the finished handler in GetImageFile reads it
            // while the window is closing.
            SettledImageFile = SavedImageFile;
            close();
            return;
        }
        clsRecipies recipes;
        // Comes after the copy, so a declined overwrite or a failed copy leaves the recipe's
        // present link alone.
        recipes.SetRecipeImage(cboRecipeName->currentText(), SavedImageFile);
        showBackground();
        cboRecipeName->setEditText(Placeholder);
        cboRecipeName->setFocus();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, kCommandLabel);
    }
}

void frmRecipeImages::cmdOK_Click() {
    // In picker mode OK has three cases. If Save already made the copy, that path is used; if a
    // picture was opened but not saved, it is copied now; if none was opened, the result is empty.
    // A declined overwrite returns and keeps the window open.
    if (PickerMode) {
        try {
            // The editor keeps the copy, made as Save makes it, unless Save made it already.
            if (SavedImageFile.isEmpty() && !ChosenImageFile.isEmpty() && !copyChosen()) return;
        } catch (const std::exception& e) {
            ErrorReport::Show(e, kCommandLabel);
            // The window stays open after a failed copy, so the user can try again or choose
            // another picture.
            return;
        }
        // As in save, the result has to be in place before the window closes.
        SettledImageFile = SavedImageFile;
        modWindowEffects::CloseForm(this);
        return;
    }
    if (!RecipeChanged) {
        modGlobals::MsgResult = MsgBox(QStringLiteral("Do you want to save your changes?"), vbYesNo | vbQuestion,
                                       QStringLiteral("Save Changes"));
        if (modGlobals::MsgResult != vbNo) return;
    }
    modWindowEffects::CloseForm(this);
}

void frmRecipeImages::cmdHelp_Click() { modHelp::ShowHelpTopic(1015, this); }
