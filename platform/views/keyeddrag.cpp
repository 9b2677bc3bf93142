/*
 * Carries a dragged item as compact JSON under one MIME type. PayloadFrom fills the payload,
 * Encode writes it at the start of a drag, and Decode rebuilds it at the drop. Encode and Decode
 * must keep the same four member names, since Decode refuses data lacking one.
 */
#include "keyeddrag.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QWidget>

namespace KeyedDrag {

namespace {
// A dragged item is a few names; anything much larger is not one of ours.
constexpr qsizetype MaxPayloadBytes = 64 * 1024;
}

DragPayload PayloadFrom(const QWidget* sourceView, const QString& key, const QString& text) {
    DragPayload p;
    // Without a view, source and window stay empty; the payload still encodes and decodes.
    if (sourceView) {
        p.source = sourceView->objectName();
        if (const QWidget* w = sourceView->window()) p.window = w->objectName();
    }
    p.key = key;
    p.text = text;
    return p;
}

QMimeData* Encode(const DragPayload& payload) {
    QJsonObject o;
    o.insert(QStringLiteral("window"), payload.window);
    o.insert(QStringLiteral("source"), payload.source);
    o.insert(QStringLiteral("key"), payload.key);
    o.insert(QStringLiteral("text"), payload.text);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType), QJsonDocument(o).toJson(QJsonDocument::Compact));
    return data;
}

std::optional<DragPayload> Decode(const QMimeData* data) {
    const QString type = QString::fromLatin1(MimeType);
    if (!data || !data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    // Checked before parsing: 65536 bytes still pass, 65537 do not.
    if (bytes.isEmpty() || bytes.size() > MaxPayloadBytes) return std::nullopt;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    const char* names[] = {"window", "source", "key", "text"};
    // A missing or non-string member must be refused here, because toString() below would quietly
    // turn it into "". An empty string passes, so an item without a key survives the trip.
    for (const char* n : names)
        if (!o.value(QLatin1String(n)).isString()) return std::nullopt;
    DragPayload p;
    p.window = o.value(QLatin1String("window")).toString();
    p.source = o.value(QLatin1String("source")).toString();
    p.key = o.value(QLatin1String("key")).toString();
    p.text = o.value(QLatin1String("text")).toString();
    return p;
}

}  // namespace KeyedDrag
