#pragma once
// Drag and drop between the suite's own tree and list views. A drag carries one item under a
// private MIME type; views and drop targets accept nothing else.
#include <QString>
#include <optional>

class QMimeData;
class QWidget;

struct DragPayload {
    QString window;  // objectName of the window holding the source view
    QString source;  // objectName of the source view (tvRecipes, lvFoodItems, ...)
    QString key;     // the dragged node's or item's key ("" when it has none)
    QString text;    // its text
};

namespace KeyedDrag {
inline constexpr char MimeType[] = "application/x-pantrova-item";

// A payload naming the given view (and its window) as the source.
DragPayload PayloadFrom(const QWidget* sourceView, const QString& key, const QString& text);
// New MIME data holding the payload; the caller (normally QDrag) takes ownership.
QMimeData* Encode(const DragPayload& payload);
// The payload of a drop, or nothing when the data is not one of ours or is malformed.
std::optional<DragPayload> Decode(const QMimeData* data);
}  // namespace KeyedDrag

#include <QMetaType>
Q_DECLARE_METATYPE(DragPayload)
