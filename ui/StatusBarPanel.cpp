#include "StatusBarPanel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

StatusBarPanel::StatusBarPanel(QWidget* parent) : QLabel(parent) {
    // A folder's name may hold what reads as markup: the text shows as it is.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMinimumWidth(0);
}

QString StatusBarPanel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

QSize StatusBarPanel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

QSize StatusBarPanel::sizeHint() const {
    QSize hint = QLabel::sizeHint();
    if (m_mostShare > 0 && parentWidget())
        hint.setWidth(std::min(hint.width(), int(parentWidget()->width() * m_mostShare)));
    return hint;
}

void StatusBarPanel::setMostShare(double share) {
    m_mostShare = share;
    // The bound follows the status bar's width.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    updateGeometry();
}

bool StatusBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_mostShare > 0 && watched == parentWidget() && event->type() == QEvent::Resize) updateGeometry();
    return QLabel::eventFilter(watched, event);
}

void StatusBarPanel::paintEvent(QPaintEvent*) {
    updateTip();
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void StatusBarPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateTip();
}

void StatusBarPanel::updateTip() {
    const QString tip = shownText() == text() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
}
