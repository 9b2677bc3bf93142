#include "platform/views/keyindex.h"
#include "tests/support/testregistry.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <vector>

namespace {

struct Named {
    QString key;
};
struct KeyOfNamed {
    const QString& operator()(const Named* n) const { return n->key; }
};
using Index = KeyIndex<Named, KeyOfNamed>;

}  // namespace

// The key index of the tree and list views, against QHash as the reference: keys few enough
// that the table stays small, so runs wrap round its end and removals move items back.
class TestKeyIndex : public QObject {
    Q_OBJECT
private slots:
    void agreesWithAHashThroughAddsRenamesAndRemovals_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("a handful, crowded") << 12 << 1u;
        QTest::newRow("a few dozen") << 40 << 2u;
        QTest::newRow("hundreds, growing and shrinking") << 600 << 3u;
    }
    void agreesWithAHashThroughAddsRenamesAndRemovals() {
        QFETCH(int, keys);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        std::vector<std::unique_ptr<Named>> items;
        QHash<QString, Named*> reference;
        Index index;
        for (int step = 0; step < 20000; ++step) {
            const QString key = QStringLiteral("key %1").arg(random.bounded(keys));
            switch (random.bounded(4)) {
            case 0:
            case 1: {  // add where free, as a view adds an item
                const Index::Place place = index.locate(key);
                QCOMPARE(place.item, reference.value(key));
                if (place.item) break;
                items.push_back(std::make_unique<Named>(Named{key}));
                index.fill(place, items.back().get());
                reference.insert(key, items.back().get());
                break;
            }
            case 2:  // removal of the key only while it names this item
                if (Named* held = reference.value(key)) {
                    Named other{key};
                    index.removeItem(key, &other);
                    QCOMPARE(index.value(key), held);
                    index.removeItem(key, held);
                    reference.remove(key);
                }
                break;
            case 3: {  // a new item under a key, replacing the one there
                items.push_back(std::make_unique<Named>(Named{key}));
                index.insert(key, items.back().get());
                reference.insert(key, items.back().get());
                break;
            }
            }
            QCOMPARE(index.size(), size_t(reference.size()));
            if (step % 97 == 0) {
                for (int k = 0; k < keys; ++k) {
                    const QString probe = QStringLiteral("key %1").arg(k);
                    QCOMPARE(index.value(probe), reference.value(probe));
                }
            }
        }
        index.clear();
        QCOMPARE(index.size(), size_t(0));
        QVERIFY(!index.contains(QStringLiteral("key 0")));
    }

    // A table reserved for many keys, then filled and emptied again: every key found while it
    // is there and none after.
    void reservedTableFilledAndEmptied() {
        Index index;
        index.reserve(5000);
        std::vector<std::unique_ptr<Named>> items;
        for (int i = 0; i < 5000; ++i) {
            items.push_back(std::make_unique<Named>(Named{QStringLiteral("Apple Pie %1 Desserts").arg(i)}));
            index.insert(items.back()->key, items.back().get());
        }
        for (const auto& item : items) QCOMPARE(index.value(item->key), item.get());
        QVERIFY(!index.contains(QString()));
        for (size_t i = 0; i < items.size(); i += 2) index.remove(items[i]->key);
        for (size_t i = 0; i < items.size(); ++i)
            QCOMPARE(index.value(items[i]->key), i % 2 ? items[i].get() : nullptr);
        QCOMPARE(index.size(), size_t(2500));
    }
};
PANTROVA_TEST(TestKeyIndex)
#include "tst_keyindex.moc"
