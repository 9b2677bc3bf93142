#pragma once
// The items of a keyed view by their key. A recipe tree holds hundreds of thousands of nodes,
// far more than the processor's cache: each key's hash sits beside its item in one flat table
// (linear probing, at most half full), so a look-up reads one stretch of memory, and a key's
// text only when the hashes agree. The key itself stays in the item (ReadKey reads it).
#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <vector>

template <typename Item, typename ReadKey>
class KeyIndex {
public:
    // Where locate() found key: its item, or else the free slot the key would take.
    struct Place {
        size_t slot = 0;
        size_t hash = 0;
        Item* item = nullptr;
    };

    Place locate(const QString& key) const {
        Place place;
        place.hash = qHash(key, QHashSeed::globalSeed());
        if (m_slots.empty()) return place;
        const size_t mask = m_slots.size() - 1;
        size_t i = place.hash & mask;
        for (; m_slots[i].item; i = (i + 1) & mask) {
            if (m_slots[i].hash == place.hash && ReadKey()(m_slots[i].item) == key) {
                place.item = m_slots[i].item;
                break;
            }
        }
        place.slot = i;
        return place;
    }

    // Starts reading the slot where key's search begins. A fill that names many keys first and
    // adds them after has their reads under way together, not one after the other.
    void prefetch(const QString& key) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[qHash(key, QHashSeed::globalSeed()) & (m_slots.size() - 1)]);
    }

    Item* value(const QString& key) const { return locate(key).item; }
    bool contains(const QString& key) const { return locate(key).item != nullptr; }

    // Puts item in the place locate() found free for its key; the index must not have changed
    // in between.
    void fill(Place place, Item* item) {
        if ((m_count + 1) * 2 > m_slots.size()) {
            grow(m_count + 1);
            place.slot = freeSlot(place.hash);
        }
        m_slots[place.slot] = {place.hash, item};
        ++m_count;
    }

    // Adds item under key, or puts it in the place of the item that held key.
    void insert(const QString& key, Item* item) {
        const Place place = locate(key);
        if (place.item) m_slots[place.slot].item = item;
        else fill(place, item);
    }

    void remove(const QString& key) {
        const Place place = locate(key);
        if (place.item) eraseAt(place.slot);
    }

    // Removes key only while it names this item.
    void removeItem(const QString& key, const Item* item) {
        const Place place = locate(key);
        if (place.item == item && item) eraseAt(place.slot);
    }

    void reserve(size_t count) {
        if (count * 2 > m_slots.size()) grow(count);
    }

    void clear() {
        std::vector<Slot>().swap(m_slots);
        m_count = 0;
    }

    size_t size() const { return m_count; }

private:
    struct Slot {
        size_t hash = 0;
        Item* item = nullptr;
    };

    size_t freeSlot(size_t hash) const {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].item) i = (i + 1) & mask;
        return i;
    }

    // A table of at least twice count slots, a power of two.
    void grow(size_t count) {
        size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.item) m_slots[freeSlot(s.hash)] = s;
    }

    // Empties slot i and moves back each later item of the run whose own slot allows it, so
    // every item stays reachable from its own slot without gaps.
    void eraseAt(size_t i) {
        const size_t mask = m_slots.size() - 1;
        for (size_t j = (i + 1) & mask; m_slots[j].item; j = (j + 1) & mask) {
            const size_t home = m_slots[j].hash & mask;
            if (((j - home) & mask) >= ((j - i) & mask)) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot{};
        --m_count;
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
