/*
 * Paints the report pictures in code, so no image file is loaded. Each function keeps its picture
 * in a local static that a lambda fills on the first call; later calls return a QImage sharing the
 * same pixels and paint nothing. Shapes use fixed pixel coordinates, so a new canvas size does not
 * rescale them.
 */
#include "reportpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ReportPictures {

QImage RecipeBackground() {
    static QImage image = [] {
        QImage img(480, 390, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, img.height());
        sky.setColorAt(0, QColor(0xF4, 0xF8, 0xEE));
        sky.setColorAt(1, QColor(0xE2, 0xEC, 0xD8));
        p.fillRect(img.rect(), sky);
        // A bowl with steam rising over it.
        const QColor ink(0x6B, 0x8E, 0x5A);
        p.setPen(QPen(ink, 6));
        p.setBrush(QColor(0xFF, 0xFF, 0xFF));
        QPainterPath bowl;
        bowl.moveTo(90, 210);
        bowl.lineTo(390, 210);
        // The two curves mirror each other about x = 240: from the right rim (390, 210) down to
        // (240, 330), then back up to (90, 210), which closes the outline.
        bowl.cubicTo(380, 300, 320, 330, 240, 330);
        bowl.cubicTo(160, 330, 100, 300, 90, 210);
        p.drawPath(bowl);
        p.drawLine(QPointF(190, 342), QPointF(290, 342));
        // drawPath fills an open path as if it were closed, so the bowl's white brush would leave
        // slivers along the steam curves.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink.lighter(130), 5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            // The wisps stand at x = 190, 240 and 290, centred over the bowl, and start 20 pixels
            // above its rim.
            const double x = 190 + i * 50;
            QPainterPath steam;
            steam.moveTo(x, 190);
            steam.cubicTo(x - 22, 160, x + 22, 130, x, 100);
            steam.cubicTo(x - 18, 80, x + 12, 60, x, 45);
            p.drawPath(steam);
        }
        return img;
    }();
    return image;
}

QImage MessagePicture() {
    static QImage image = [] {
        QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it must be cleared before painting; what the
        // shapes leave uncovered stays transparent.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink(0x4E, 0x6E, 0x46);
        p.setPen(QPen(ink, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xFF, 0xFF, 0xFF));
        const QRectF body(16, 36, 128, 88);
        p.drawRoundedRect(body, 8, 8);
        QPainterPath flap;
        flap.moveTo(body.topLeft() + QPointF(6, 6));
        // The body's centre is (80, 80), so the flap runs from (22, 42) to its tip at (80, 86) and
        // up to (138, 42).
        flap.lineTo(body.center().x(), body.center().y() + 6);
        flap.lineTo(body.topRight() + QPointF(-6, 6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        return img;
    }();
    return image;
}

QImage PrinterPicture() {
    static QImage image = [] {
        QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink(0x4E, 0x6E, 0x46);
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Paper going in, the printer's body, and the printed sheet coming out.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(28, 8, 40, 30));
        p.setBrush(QColor(0xE6, 0xEE, 0xE2));
        // Painting order matters: the body, from y = 34, covers the lower edge of the paper at 38,
        // and the sheet drawn next covers the body from 58 down.
        p.drawRoundedRect(QRectF(10, 34, 76, 36), 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(26, 58, 44, 30));
        p.setPen(QPen(ink.lighter(140), 3));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(33, 66 + i * 7), QPointF(63, 66 + i * 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7C, 0xB3, 0x42));
        p.drawEllipse(QPointF(74, 44), 3.5, 3.5);
        return img;
    }();
    return image;
}

}  // namespace ReportPictures
