#include "StatusBarPanel.h"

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
