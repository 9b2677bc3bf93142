#pragma once
// Pictures of a tree or list view, found by key or by 1-based position, and the errors the
// keyed views raise.
#include "platform/base/vberror.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace ViewError {
// The numbers and texts the old common controls used; callers compare with them.
constexpr long IndexOutOfBounds = 35600;
constexpr long ElementNotFound = 35601;
constexpr long KeyNotUnique = 35602;
constexpr long ImageListNotInitialized = 35613;

inline VbError indexOutOfBounds() { return VbError(IndexOutOfBounds, QStringLiteral("Index out of bounds")); }
inline VbError elementNotFound() { return VbError(ElementNotFound, QStringLiteral("Element not found")); }
inline VbError keyNotUnique() { return VbError(KeyNotUnique, QStringLiteral("Key is not unique in collection")); }
inline VbError imageListNotInitialized() {
    return VbError(ImageListNotInitialized, QStringLiteral("ImageList must be initialized before it can be used"));
}
}  // namespace ViewError

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    // Adds a picture; returns its 1-based position. A key already present is an error; an
    // empty key adds a picture reachable by position only.
    int Add(const QString& key, const QIcon& icon);
    int Add(const QIcon& icon) { return Add(QString(), icon); }
    void Clear();

    int Count() const { return static_cast<int>(m_icons.size()); }
    bool Contains(const QString& key) const { return m_byKey.contains(key); }
    int IndexOf(const QString& key) const { return m_byKey.value(key, 0); }  // 0 when absent
    QString KeyOf(int index) const;                                          // "" when absent

    // A picture named the way the views name one: a number is a 1-based position, a text a key.
    // An empty reference is no picture. Icon() raises "Element not found" for an unknown one.
    static bool IsEmptyRef(const QVariant& ref);
    bool Resolves(const QVariant& ref) const;
    QIcon Icon(const QVariant& ref) const;
    QIcon TryIcon(const QVariant& ref) const;  // null icon when unknown
    // Key of a reference ("" for a position without key or an unknown reference).
    QString KeyOfRef(const QVariant& ref) const;

Q_SIGNALS:
    void Changed();

private:
    int indexOfRef(const QVariant& ref) const;  // 1-based, 0 when unknown

    QVector<QIcon> m_icons;
    QVector<QString> m_keys;
    QHash<QString, int> m_byKey;
};
