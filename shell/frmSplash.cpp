/*
 * Builds a frameless start-up window and keeps its progress line current while no events are
 * handled, so each new text is painted on the spot. SetProgress gives the normal text; a wait on a
 * database lock arrives through the watch callback at ShowWaiting, which sets the normal text
 * aside until WaitOver puts it back. The m_waiting flag tells the two states apart. A static
 * pointer to the newest splash lets WaitOverOnScreen reach it without being handed an object.
 */
#include "frmSplash.h"

#include "platform/data/adobusy.h"
#include "platform/windows/showpainted.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(460, 240);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFA, 0xF6, 0xEC));
    pal.setColor(QPalette::WindowText, QColor(0x3B, 0x32, 0x28));
    setPalette(pal);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #8A7A5C; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(28, 24, 28, 18);
    auto* name = new QLabel(QStringLiteral("Pantrova"), frame);
    name->setObjectName(QStringLiteral("lblProductName"));
    name->setStyleSheet(QStringLiteral("border: none; font-size: 30pt; font-weight: bold; color: #5B7B3A;"));
    auto* tagline = new QLabel(QStringLiteral("Recipes, meals, shopping lists and the pantry, in one place."), frame);
    tagline->setObjectName(QStringLiteral("lblTagline"));
    tagline->setStyleSheet(QStringLiteral("border: none; font-size: 10pt;"));
    auto* version = new QLabel(QStringLiteral("Version %1.%2.%3")
                                   .arg(PANTROVA_VERSION_MAJOR)
                                   .arg(PANTROVA_VERSION_MINOR)
                                   .arg(PANTROVA_VERSION_PATCH),
                               frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setStyleSheet(QStringLiteral("border: none; color: #7A6A50;"));
    lblProgress = new QLabel(frame);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setStyleSheet(QStringLiteral("border: none; font-style: italic;"));
    layout->addWidget(name);
    layout->addWidget(tagline);
    layout->addStretch(1);
    layout->addWidget(version);
    layout->addWidget(lblProgress);

    // The fixed size set above makes rect() right before the window is shown. On a free area of
    // 1920 by 1040 at the origin, the centre (959, 519) less (229, 119) puts the corner at (730,
    // 400).
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // A step that waits for another program's lock handles no events meanwhile: the splash
    // paints itself from the wait.
    m_watch = std::make_unique<ado::WaitWatch>([this](int waited, int limit) { ShowWaiting(waited, limit); });
    onScreen() = this;
}

// Has to be defined where WaitWatch is a complete type, because the header only forward-declares
// it and unique_ptr deletes it here. The pointer is cleared only while it still names this splash,
// as a newer one may have replaced it.
frmSplash::~frmSplash() {
    if (onScreen() == this) onScreen() = nullptr;
}

frmSplash*& frmSplash::onScreen() {
    static frmSplash* splash = nullptr;
    return splash;
}

void frmSplash::ShowPainted() {
    // Nothing of start-up runs yet while it waits to be shown.
    ::ShowPainted(this);
}

void frmSplash::SetProgress(const QString& text) {
    // Leaving the wait state first keeps a later WaitOver from bringing an older text back over
    // this one.
    m_waiting = false;
    lblProgress->setText(text);
    ProgressHistory().append(text);
    lblProgress->repaint();
}

QString frmSplash::WaitingText(int waitedSeconds, int limitSeconds) {
    return QStringLiteral("Waiting for another program to finish writing to the database ...\n%1 s of at most %2 s")
        .arg(waitedSeconds)
        .arg(limitSeconds);
}

void frmSplash::ShowWaiting(int waitedMs, int limitMs) {
    if (!isVisible()) return;
    if (!m_waiting) {
        m_waiting = true;
        m_beforeWait = lblProgress->text();
        // With the timer invalid, the 200 ms limit below can't hold back the first paint of this
        // wait.
        m_lastPaint.invalidate();
    }
    // Time waited is rounded down and the limit up: 2500 of 10500 ms reads as 2 s of at most 11 s.
    const QString text = WaitingText(waitedMs / 1000, (limitMs + 999) / 1000);
    // The whole window, a few times a second: whatever covered it meanwhile is painted over.
    if (text == lblProgress->text() && m_lastPaint.isValid() && m_lastPaint.elapsed() < 200) return;
    lblProgress->setText(text);
    relayOutAndPaint();
    m_lastPaint.start();
}

void frmSplash::WaitOver() {
    // Outside a wait m_beforeWait is empty or left from an earlier one, so it must not reach the
    // label.
    if (!m_waiting) return;
    m_waiting = false;
    lblProgress->setText(m_beforeWait);
    relayOutAndPaint();
}

void frmSplash::relayOutAndPaint() {
    // No events run meanwhile, so the label's new height is laid out here, not on a posted request.
    if (QLayout* lines = lblProgress->parentWidget()->layout()) lines->activate();
    repaint();
}

void frmSplash::WaitOverOnScreen() {
    if (frmSplash* splash = onScreen()) splash->WaitOver();
}

QString frmSplash::progress() const { return lblProgress->text(); }

QStringList& frmSplash::ProgressHistory() {
    static QStringList history;
    return history;
}
