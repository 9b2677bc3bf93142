#include "namefind.h"

#include "platform/data/namecolumns.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QStringList>

namespace NameFind {

namespace {

// The keys of the entries a box's model holds, kept beside the model so that each entry is keyed
// once, when it comes, and not again at every look-up or completion: a window filling a box of
// thousands of entries, each looked for before it is added, stays linear, and a key typed into a
// box of thousands keys only the letters typed. Entries added at the end are keyed
// as they come; any other change (an entry inserted before others, removed, changed, sorted, the
// model reset) keys the whole list again at the next look-up.
class BoxKeys : public QObject {
public:
    explicit BoxKeys(QAbstractItemModel* model) : QObject(model), m_model(model) {
        setObjectName(QStringLiteral("NameFind::BoxKeys"));
        const auto stale = [this] { m_stale = true; };
        connect(model, &QAbstractItemModel::rowsInserted, this, &BoxKeys::added);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::columnsInserted, this, stale);
        connect(model, &QAbstractItemModel::columnsRemoved, this, stale);
        connect(model, &QAbstractItemModel::columnsMoved, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    }

    static BoxKeys* of(QAbstractItemModel* model) {
        for (QObject* child : model->children())
            if (auto* keys = dynamic_cast<BoxKeys*>(child)) return keys;
        return new BoxKeys(model);
    }

    int find(const QComboBox* box, const QString& key) {
        follow(box);
        return m_first.value(key, -1);
    }

    // The first row whose key begins with start's key.
    int firstStarting(const QComboBox* box, const QString& startKey) {
        follow(box);
        for (int row = 0; row < m_keys.size(); ++row)
            if (m_keys.at(row).startsWith(startKey)) return row;
        return -1;
    }

private:
    QString textAt(int row) const {
        return m_model->data(m_model->index(row, m_column, m_root), Qt::DisplayRole).toString();
    }

    void follow(const QComboBox* box) {
        if (m_stale || m_column != box->modelColumn() || m_root != box->rootModelIndex()) rebuild(box);
    }

    void rebuild(const QComboBox* box) {
        m_column = box->modelColumn();
        m_root = box->rootModelIndex();
        m_rows = m_model->rowCount(m_root);
        m_keys.clear();
        m_keys.reserve(m_rows);
        for (int row = 0; row < m_rows; ++row) m_keys << ado::NameKey(textAt(row));
        m_first.clear();
        m_first.reserve(m_rows);
        // Where two entries share a key, the first one is the box's answer.
        for (int row = m_rows - 1; row >= 0; --row) m_first.insert(m_keys.at(row), row);
        m_stale = false;
    }

    void added(const QModelIndex& parent, int first, int last) {
        if (m_stale) return;
        if (parent != m_root || first != m_rows) {
            m_stale = true;
            return;
        }
        m_rows += last - first + 1;
        for (int row = first; row <= last; ++row) {
            const QString key = ado::NameKey(textAt(row));
            m_keys << key;
            if (!m_first.contains(key)) m_first.insert(key, row);
        }
    }

    QAbstractItemModel* m_model;
    QStringList m_keys;           // each row's key, in the box's order
    QHash<QString, int> m_first;  // an entry's key -> the first row holding it (the same strings)
    bool m_stale = true;
    int m_column = 0, m_rows = 0;
    QPersistentModelIndex m_root;
};

}  // namespace

int InBox(const QComboBox* box, const QString& name) {
    if (!box->model() || box->count() == 0) return -1;
    return BoxKeys::of(box->model())->find(box, ado::NameKey(name));
}

int StartingInBox(const QComboBox* box, const QString& start) {
    if (!box->model() || box->count() == 0) return -1;
    return BoxKeys::of(box->model())->firstStarting(box, ado::StartKey(start));
}

bool InList(const QListWidget* list, const QString& name) {
    const QString key = ado::NameKey(name);
    for (int i = 0; i < list->count(); ++i)
        if (ado::NameKey(list->item(i)->text()) == key) return true;
    return false;
}

}  // namespace NameFind
