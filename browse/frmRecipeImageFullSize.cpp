/*
 * Shows one picture in a window that fits itself to it. DisplayRecipeImage finds the open window
 * through s_window or creates one, and ShowPicture then loads the file and places the picture, the
 * button strip and the buttons by hand, without a layout. The title is kept in RecipeTitle so that
 * the View button can open the same recipe.
 */
#include "frmRecipeImageFullSize.h"

#include "frmRecipieQuickView.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modWindowEffects.h"

#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the window is deleted on closing, so Loaded never hands out
// a pointer to a deleted window.
QPointer<frmRecipeImageFullSize> s_window;

// The window's width before a picture widens it, and the button strip's height (pixels).
constexpr int kStartWidth = 420;
constexpr int kStripHeight = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

}  // namespace

frmRecipeImageFullSize::frmRecipeImageFullSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeImageFullSize"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Recipe Image"));

    imgRecipeImage = new QLabel(this);
    imgRecipeImage->setObjectName(QStringLiteral("imgRecipeImage"));
    imgRecipeImage->setToolTip(QStringLiteral("Recipe Image"));

    picButton = new QWidget(this);
    picButton->setObjectName(QStringLiteral("picButton"));
    cmdShowRecipe = new QPushButton(QStringLiteral("&View"), picButton);
    cmdShowRecipe->setObjectName(QStringLiteral("cmdShowRecipe"));
    cmdShowRecipe->setToolTip(QStringLiteral("Click to view this Recipe"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), picButton);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to Close this Window"));
    connect(cmdShowRecipe, &QPushButton::clicked, this, [this] { cmdShowRecipe_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // ShowPicture reads the window's current width, so a starting width must be set before its
    // first call.
    setFixedSize(kStartWidth, 3 * kStripHeight);
    s_window = this;
}

frmRecipeImageFullSize::~frmRecipeImageFullSize() = default;

frmRecipeImageFullSize* frmRecipeImageFullSize::Loaded() { return s_window.data(); }

QPixmap frmRecipeImageFullSize::BackgroundPicture() {
    return QIcon(QStringLiteral(":/pictures/recipe-background.svg")).pixmap(QSize(320, 240));
}

// Can be called again on an open window. The width is never reduced: after a picture 600 wide, a
// later one 400 wide is centred in 600, with 100 pixels on either side.
void frmRecipeImageFullSize::ShowPicture(const QString& title, const QString& picturePath) {
    RecipeTitle = title;
    setWindowTitle(QStringLiteral("Recipe Image - ") + title);

    QImageReader reader(picturePath);
    // Applies the orientation stored in the file, as cameras write it, and must be set before
    // read().
    reader.setAutoTransform(true);
    QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull()) picture = BackgroundPicture();
    imgRecipeImage->setPixmap(picture);
    imgRecipeImage->resize(picture.size());

    // The window keeps its width unless the picture is wider; a narrower picture is centred.
    int width = this->width();
    if (picture.width() <= width) {
        imgRecipeImage->move((width - picture.width()) / 2, 0);
    } else {
        width = picture.width();
        imgRecipeImage->move(0, 0);
    }
    const int stripTop = picture.height();
    picButton->setGeometry(0, stripTop, width, kStripHeight);
    const int buttonTop = (kStripHeight - kButtonHeight) / 2;
    // Placed from the right edge with gaps of 8: at width 420, Close starts at 332 and View at
    // 244.
    cmdClose->setGeometry(width - kButtonWidth - 8, buttonTop, kButtonWidth, kButtonHeight);
    cmdShowRecipe->setGeometry(width - 2 * kButtonWidth - 16, buttonTop, kButtonWidth, kButtonHeight);
    // One strip height holds the buttons and the second stays as free space below them. A picture
    // 600 by 400 gives a window of 600 by 480.
    setFixedSize(width, stripTop + 2 * kStripHeight);
}

void frmRecipeImageFullSize::DisplayRecipeImage(const QString& title, const QString& picturePath) {
    frmRecipeImageFullSize* window = Loaded();
    if (!window) window = new frmRecipeImageFullSize(modMainWindow::Window());
    window->ShowPicture(title, picturePath);
    window->show();
    // An open window that is reused may lie behind others, and show() alone does not bring it
    // forward.
    window->raise();
}

void frmRecipeImageFullSize::cmdShowRecipe_Click() {
    frmRecipieQuickView* view = frmRecipieQuickView::LoadRecipe(RecipeTitle);
    modWindowEffects::OpenForm(view, modWindowEffects::FormShow::Modeless);
}

// The shared flag is true just while close() runs, so code reached from the closing can tell that
// this button caused it. Deletion on close is deferred by Qt, so returning from here is still
// valid.
void frmRecipeImageFullSize::cmdClose_Click() {
    modGlobals::FormClosing = true;
    close();
    modGlobals::FormClosing = false;
}

void frmRecipeImageFullSize::keyPressEvent(QKeyEvent* event) {
    // Esc presses Close, so that it closes by the window's own convention.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
