#pragma once
// What a PDF file shows, page by page, as poppler's pdftotext reads it: each page's size and
// its words with their boxes, in points from the page's top-left. Tests compare printed pages
// by what lands where, not by the bytes of the file.
#include <QProcess>
#include <cmath>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTextDocumentFragment>
#include <QVector>

namespace pdfwords {

struct Word {
    QString text;
    QRectF box;
};

struct Page {
    QSizeF size;
    QVector<Word> words;  // in reading order
};

inline QString unescape(const QString& text) { return QTextDocumentFragment::fromHtml(text).toPlainText(); }

// The pages of the file; empty when pdftotext cannot read it.
inline QVector<Page> Read(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QVector<Page> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(1) >= 0) {
            pages << Page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}};
        } else if (!pages.isEmpty()) {
            const double x0 = m.captured(3).toDouble(), y0 = m.captured(4).toDouble();
            pages.last().words << Word{unescape(m.captured(7)),
                                       QRectF(x0, y0, m.captured(5).toDouble() - x0, m.captured(6).toDouble() - y0)};
        }
    }
    return pages;
}

// Empty when the two files show the same pages (sizes, words, and every word's box within
// tolerance points); else the first difference, for the failure message.
inline QString Difference(const QVector<Page>& a, const QVector<Page>& b, double tolerance = 0.5) {
    if (a.size() != b.size()) return QStringLiteral("%1 pages against %2").arg(a.size()).arg(b.size());
    for (int p = 0; p < a.size(); ++p) {
        const Page &x = a.at(p), &y = b.at(p);
        if (std::abs(x.size.width() - y.size.width()) > tolerance || std::abs(x.size.height() - y.size.height()) > tolerance)
            return QStringLiteral("page %1: %2x%3 against %4x%5")
                .arg(p + 1)
                .arg(x.size.width())
                .arg(x.size.height())
                .arg(y.size.width())
                .arg(y.size.height());
        if (x.words.size() != y.words.size())
            return QStringLiteral("page %1: %2 words against %3").arg(p + 1).arg(x.words.size()).arg(y.words.size());
        for (int w = 0; w < x.words.size(); ++w) {
            const Word &u = x.words.at(w), &v = y.words.at(w);
            const bool placed = std::abs(u.box.left() - v.box.left()) <= tolerance &&
                                std::abs(u.box.top() - v.box.top()) <= tolerance &&
                                std::abs(u.box.right() - v.box.right()) <= tolerance &&
                                std::abs(u.box.bottom() - v.box.bottom()) <= tolerance;
            if (u.text != v.text || !placed)
                return QStringLiteral("page %1, word %2: \"%3\" at %4,%5 against \"%6\" at %7,%8")
                    .arg(p + 1)
                    .arg(w + 1)
                    .arg(u.text)
                    .arg(u.box.left())
                    .arg(u.box.top())
                    .arg(v.text)
                    .arg(v.box.left())
                    .arg(v.box.top());
        }
    }
    return QString();
}

}  // namespace pdfwords
