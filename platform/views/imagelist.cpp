/*
 * Keeps pictures and keys in two parallel vectors, with a hash from each non-empty key to its
 * 1-based position. Lookups by reference go through indexOfRef, where 0 means no picture, and
 * subtract 1 to reach the vectors.
 */
#include "imagelist.h"

ImageList::ImageList(QObject* parent) : QObject(parent) {}

int ImageList::Add(const QString& key, const QIcon& icon) {
    // Tested before anything is stored, so a refused key leaves the list unchanged and emits no
    // signal.
    if (!key.isEmpty() && m_byKey.contains(key)) throw ViewError::keyNotUnique();
    m_icons.push_back(icon);
    m_keys.push_back(key);
    const int index = Count();
    if (!key.isEmpty()) m_byKey.insert(key, index);
    Q_EMIT Changed();
    return index;
}

void ImageList::Clear() {
    m_icons.clear();
    m_keys.clear();
    m_byKey.clear();
    Q_EMIT Changed();
}

QString ImageList::KeyOf(int index) const {
    return (index >= 1 && index <= Count()) ? m_keys[index - 1] : QString();
}

bool ImageList::IsEmptyRef(const QVariant& ref) {
    if (!ref.isValid() || ref.isNull()) return true;
    if (ref.typeId() == QMetaType::QString) return ref.toString().isEmpty();
    return false;
}

int ImageList::indexOfRef(const QVariant& ref) const {
    if (IsEmptyRef(ref)) return 0;
    switch (ref.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Text is always a key: "2" does not find the second picture unless that is its key.
        return m_byKey.value(ref.toString(), 0);
    default: {
        bool ok = false;
        const qlonglong i = ref.toLongLong(&ok);
        // The range is checked before narrowing to int, so a huge number cannot wrap into a valid
        // position.
        return (ok && i >= 1 && i <= Count()) ? static_cast<int>(i) : 0;
    }
    }
}

bool ImageList::Resolves(const QVariant& ref) const { return indexOfRef(ref) > 0; }

QIcon ImageList::Icon(const QVariant& ref) const {
    const int i = indexOfRef(ref);
    if (i == 0) throw ViewError::elementNotFound();
    return m_icons[i - 1];
}

QIcon ImageList::TryIcon(const QVariant& ref) const {
    const int i = indexOfRef(ref);
    return i == 0 ? QIcon() : m_icons[i - 1];
}

QString ImageList::KeyOfRef(const QVariant& ref) const { return KeyOf(indexOfRef(ref)); }
