/*
 * Builds the small frameless progress window and keeps one shared instance of it behind static
 * calls. ShowWindow creates the window on demand; the other static calls do nothing while there is
 * none, so work that reports progress need not ask first. Unload closes the window, closing
 * deletes it, and the pointer in shared() then turns null by itself. Texts are painted at once,
 * because the caller is busy and does not return to the event loop.
 */
#include "frmPleaseWait.h"

#include "core/modMainWindow.h"
#include "ui/modWindowEffects.h"

#include <QFrame>
#include <QPointer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmPleaseWait::frmPleaseWait(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmPleaseWait"));
    setWindowTitle(QStringLiteral("Please Wait"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It takes no keys: a window manager that hands the keyboard on when it closes (xfwm4 gives
    // it to the main window) would take it from the window the wait was for.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    lblProductName = new QLabel(QStringLiteral("Pantrova"), frame);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblProductName->setFont(big);
    lblProcess = new QLabel(QStringLiteral("Please Wait, Loading ..."), frame);
    lblProcess->setObjectName(QStringLiteral("lblProcess"));
    lblLoadProcess = new QLabel(frame);
    lblLoadProcess->setObjectName(QStringLiteral("lblLoadProcess"));
    pbProgress = new QProgressBar(frame);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(18, 14, 18, 16);
    inner->setSpacing(8);
    inner->addWidget(lblProductName);
    inner->addWidget(lblProcess);
    inner->addWidget(lblLoadProcess);
    inner->addWidget(pbProgress);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    resize(340, 150);
}

namespace {
// The QPointer does not own the window: it goes null when the window is destroyed, whether through
// close() or together with its parent.
QPointer<frmPleaseWait>& shared() {
    static QPointer<frmPleaseWait> window;
    return window;
}
}  // namespace

frmPleaseWait::~frmPleaseWait() = default;

frmPleaseWait* frmPleaseWait::Instance() { return shared().data(); }

void frmPleaseWait::ShowWindow() {
    // A window that is still loaded is reused with its texts and bar as they stand; a new one
    // starts with the constructor's.
    if (!shared()) shared() = new frmPleaseWait(modMainWindow::Window());
    modWindowEffects::OpenForm(shared());
}

void frmPleaseWait::SetProcess(const QString& text) {
    if (shared()) {
        shared()->lblProcess->setText(text);
        shared()->lblProcess->repaint();
    }
}

void frmPleaseWait::SetLoadProcess(const QString& text) {
    if (shared()) shared()->SetStatus(text);
}

// Nothing in this class shows the bar again; the next window created starts with a visible one.
void frmPleaseWait::HideProgress() {
    if (shared()) shared()->pbProgress->hide();
}

void frmPleaseWait::Unload() {
    if (shared()) shared()->close();
}

void frmPleaseWait::SetStatus(const QString& text) {
    lblLoadProcess->setText(text);
    lblLoadProcess->repaint();
}
