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
    if (m_mostShare > 0 && parentWidget()) {
        const int share = int(parentWidget()->width() * m_mostShare);
        hint.setWidth(std::min(hint.width(), std::max(share, m_room)));
    }
    return hint;
}

void StatusBarPanel::setMostShare(double share, const QLabel* message) {
    m_mostShare = share;
    m_message = message;
    m_room = 0;
    // The bound follows the status bar's width and the message: each time the status bar has
    // laid its panels out (its width changed, a new message or name) the room is measured anew.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    updateGeometry();
}

bool StatusBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_mostShare > 0 && watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        // The status bar's layout has placed the panels by now (it hears of the event first).
        if (event->type() == QEvent::Resize) updateGeometry();
        measureRoom();
    }
    return QLabel::eventFilter(watched, event);
}

void StatusBarPanel::measureRoom() {
    if (!m_message || !m_message->isVisible() || !isVisible()) return;
    // This panel and the message share what the other panels leave; the message keeps what its
    // whole text needs, this panel may have the rest. The measure is of the places the layout
    // gave, so it holds whatever else the status bar holds (its size grip, its spacings).
    int room = width() + m_message->width() - m_message->sizeHint().width();
    // Panels the layout gave less than they ask for (this one asked for more than there was)
    // get theirs back from this panel.
    for (QObject* child : parentWidget()->children()) {
        auto* panel = qobject_cast<QWidget*>(child);
        if (!panel || panel == this || panel == m_message || panel->isWindow() || !panel->isVisible()) continue;
        room -= std::max(0, panel->sizeHint().width() - panel->width());
    }
    room = std::max(0, room);
    if (room == m_room) return;
    m_room = room;
    updateGeometry();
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
