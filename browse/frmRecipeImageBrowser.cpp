/*
 * Shows the recipes' pictures as pages of clickable thumbnails. DisplayImageWindow builds the
 * browser, has GetImageArray load the title and file pairs, and opens the window only when there
 * is something to show. ShowImagePage then maps the twelve labels to the entries starting at
 * FirstImage, and the Previous and Next buttons move FirstImage by a page and call it again.
 * Clicks on the labels arrive through the event filter and open the full-size window.
 */
#include "frmRecipeImageBrowser.h"

#include "frmRecipeImageFullSize.h"
#include "modRecipeBrowse.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Starts at the first page. The code here moves it in steps of PageSize, so it stays a multiple of
// 12. Being static, it outlives the window, which is deleted on closing.
int frmRecipeImageBrowser::FirstImage = 0;

namespace {

// Reads the picture straight at thumbnail size, so large photographs are never decoded whole.
QPixmap thumbnail(const QString& path) {
    // Gives a null pixmap when the file cannot be read as a picture, which ShowImagePage takes as
    // the sign to hide the thumbnail.
    QImageReader reader(path);
    if (!reader.canRead()) return QPixmap();
    // Has to be set before read(). The size is taken as it is, without keeping proportions, so a
    // tall picture is squeezed into 128 by 96.
    reader.setScaledSize(QSize(frmRecipeImageBrowser::ThumbWidth, frmRecipeImageBrowser::ThumbHeight));
    return QPixmap::fromImage(reader.read());
}

}  // namespace

frmRecipeImageBrowser::frmRecipeImageBrowser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecipeImageBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Image Browser"));

    lblIntro = new QLabel(
        QStringLiteral(
            " Below are thumbnail images of all of the Recipes in the database that have had images assigned to them."),
        this);
    lblIntro->setWordWrap(true);

    auto* frame = new QGroupBox(QStringLiteral(" Images"), this);
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(8);
    for (int k = 0; k < PageSize; ++k) {
        QLabel* thumb = new QLabel(frame);
        thumb->setObjectName(QStringLiteral("imgRecipe%1").arg(k));
        thumb->setFixedSize(ThumbWidth, ThumbHeight);
        thumb->setScaledContents(true);
        thumb->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the mouse release is caught in eventFilter.
        thumb->installEventFilter(this);
        // Hidden thumbnails keep their cell, so a missing picture leaves a gap in its place.
        QSizePolicy policy = thumb->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        thumb->setSizePolicy(policy);
        // Four to a row: k = 6 lands in row 1, column 2, counted from 0.
        grid->addWidget(thumb, k / 4, k % 4);
        imgRecipe[k] = thumb;
    }

    cmdPrevious = new QPushButton(QStringLiteral("<< &Previous"), this);
    cmdPrevious->setToolTip(QStringLiteral("Previous 12 Images"));
    cmdNext = new QPushButton(QStringLiteral("&Next >>"), this);
    cmdNext->setToolTip(QStringLiteral("Next 12 Images"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setToolTip(QStringLiteral("Close Window"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setToolTip(QStringLiteral("Click for Help"));
    // Without this a QDialog makes its push buttons auto-default, and Enter would press one of
    // them.
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdClose, cmdHelp}) b->setAutoDefault(false);
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addStretch();
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblIntro);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmRecipeImageBrowser::~frmRecipeImageBrowser() = default;

// The pictures are loaded before the window is shown. If that fails or there are none, the browser
// is deleted by hand, because a window that was never shown is not closed and so would not delete
// itself.
void frmRecipeImageBrowser::DisplayImageWindow() {
    auto* browser = new frmRecipeImageBrowser(modMainWindow::Window());
    if (!browser->GetImageArray()) {
        delete browser;
        return;
    }
    browser->ShowImagePage();
    modWindowEffects::OpenForm(browser, modWindowEffects::FormShow::Modeless);
}

// Returns false after telling the user, either of an error or of an empty list, so the caller need
// not show anything more. ImageArray is replaced only on success.
bool frmRecipeImageBrowser::GetImageArray() {
    QList<QPair<QString, QString>> images;
    try {
        images = modRecipeBrowse::RecipeImages();
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmRecipeImageBrowser.GetImageArray"));
        return false;
    }
    if (images.isEmpty()) {
        MsgBox(QStringLiteral("There have been no Images assigned to any Recipes."), vbInformation,
               QStringLiteral("Notice"));
        return false;
    }
    ImageArray = images;
    return true;
}

// Brings FirstImage into range, then refills the twelve labels. With 30 pictures and FirstImage
// left at 36, it falls back to (29 / 12) * 12 = 24, the start of the last page. With no pictures
// it becomes 0.
void frmRecipeImageBrowser::ShowImagePage() {
    const int n = int(ImageArray.size());
    // Pictures removed since the last opening must not leave the browser on an empty page.
    if (FirstImage >= n) FirstImage = n > 0 ? ((n - 1) / PageSize) * PageSize : 0;
    if (FirstImage < 0) FirstImage = 0;
    cmdPrevious->setEnabled(FirstImage != 0);
    // With 24 pictures and FirstImage at 12, 12 + 12 is not below 24, so Next is off on the second
    // and last page.
    cmdNext->setEnabled(FirstImage + PageSize < n);
    for (int k = 0; k < PageSize; ++k) {
        const int e = FirstImage + k;
        QLabel* thumb = imgRecipe[k];
        // Emptied first, so a label that ends up hidden does not keep the file of the page before.
        m_files[k].clear();
        QPixmap picture;
        // The range test must stand first: on a last page that is not full, e runs past the end of
        // ImageArray.
        if (e < n && QFileInfo(ImageArray[e].second).isFile()) picture = thumbnail(ImageArray[e].second);
        if (picture.isNull()) {
            thumb->clear();
            thumb->setToolTip(QString());
            thumb->hide();
            continue;
        }
        thumb->setPixmap(picture);
        thumb->setToolTip(ImageArray[e].first + QStringLiteral(" - Click to View"));
        m_files[k] = ImageArray[e].second;
        thumb->show();
    }
}

// No range check is needed here: the button is off on the first page, and ShowImagePage raises a
// negative FirstImage to 0.
void frmRecipeImageBrowser::cmdPrevious_Click() {
    FirstImage -= PageSize;
    ShowImagePage();
}

void frmRecipeImageBrowser::cmdNext_Click() {
    FirstImage += PageSize;
    ShowImagePage();
}

void frmRecipeImageBrowser::cmdClose_Click() { modWindowEffects::CloseForm(this); }

void frmRecipeImageBrowser::cmdHelp_Click() { modHelp::ShowHelpTopic(1087, this); }

// An empty entry in m_files means the label shows no picture. A filled one was set from ImageArray
// at the same FirstImage + index, so the lookup below is within range.
void frmRecipeImageBrowser::imgRecipe_Click(int index) {
    if (index < 0 || index >= PageSize || m_files[index].isEmpty()) return;
    const int e = FirstImage + index;
    frmRecipeImageFullSize::DisplayRecipeImage(ImageArray[e].first, ImageArray[e].second);
}

// Acts on the release of the left button and returns true to end the handling of that event. Other
// events go on to QDialog, or the labels would lose their normal behaviour.
bool frmRecipeImageBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < PageSize; ++k)
            if (watched == imgRecipe[k]) {
                imgRecipe_Click(k);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRecipeImageBrowser::keyPressEvent(QKeyEvent* event) {
    // Esc presses Close, so that it closes by the window's own convention.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
