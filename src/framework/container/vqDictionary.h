#pragma once

#include <utility>

#include "framework/container/vqList.h"

/// A map that keeps the order of adding. It is no std::map: reading or writing a missing key inserts nothing, and `Add`
/// takes a key twice, of which lookups see the first. Once disposed it stays empty.
template <class K, class V>
class vqDictionary : public vqBase {
public:
    using CompareFunc = typename vqList<K>::CompareFunc;

    /// Reads the count anew at every step.
    class Enumerator {
    public:
        explicit Enumerator(const vqDictionary& map) : m_keys(map.m_keys), m_values(map.m_values) {}

        bool MoveNext() {
            if (!m_keys.MoveNext() || !m_values.MoveNext()) return false;
            m_current = {m_keys.Current(), m_values.Current()};
            return true;
        }
        const std::pair<K, V>& Current() const { return m_current; }
        [[noreturn]] void Reset() { m_keys.Reset(); }

    private:
        typename vqList<K>::Enumerator m_keys;
        typename vqList<V>::Enumerator m_values;
        std::pair<K, V> m_current{};
    };

    vqDictionary() = default;
    explicit vqDictionary(int size) : m_keys(size), m_values(size) {}

    void Dispose() override {
        m_disposed = true;
        m_keys.Dispose();
        m_values.Dispose();
    }

    /// 0 if someone has made the two lists differ in length.
    int GetCount() const { return m_keys.GetCount() == m_values.GetCount() ? m_keys.GetCount() : 0; }

    void Clear() {
        m_keys.Clear();
        m_values.Clear();
    }

    /// A copy of the value, or the default value.
    const V Item(const K& key) const {
        const int index = IndexOf(key);
        return index < 0 ? V{} : m_values[index];
    }
    const V operator[](const K& key) const { return Item(key); }

    /// Replaces the value of a key that is there.
    void Item(const K& key, V value) {
        if (V* stored = Find(key)) *stored = std::move(value);
    }

    /// The stored value, for changing it in place, or null. The pointer lasts until the map is next changed.
    V* Find(const K& key) {
        const int index = IndexOf(key);
        return index < 0 ? nullptr : &m_values[index];
    }

    /// The map's own lists.
    vqList<K>& GetKeys() { return m_keys; }
    vqList<V>& GetValues() { return m_values; }
    const vqList<K>& GetKeys() const { return m_keys; }
    const vqList<V>& GetValues() const { return m_values; }

    bool ContainsKey(const K& key) const { return m_keys.Contains(key); }
    bool ContainsValue(const V& value) const { return m_values.Contains(value); }

    void Add(K key, V value) {
        if (m_disposed) return;
        m_keys.Add(std::move(key));
        m_values.Add(std::move(value));
    }

    bool Remove(const K& key) {
        const int index = IndexOf(key);
        m_keys.RemoveAt(index);
        m_values.RemoveAt(index);
        return index >= 0;
    }

    /// By key, and stable.
    template <std::invocable<const K&, const K&> Comparer>
    void Sort(const Comparer& comparer) {
        const auto exchange = [this](int i) {
            std::swap(m_keys[i], m_keys[i + 1]);
            std::swap(m_values[i], m_values[i + 1]);
        };
        BubbleSort(GetCount(), [&](int i) { return comparer(m_keys[i], m_keys[i + 1]) > 0; }, exchange);
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    EnumeratingIterator<Enumerator> begin() const { return EnumeratingIterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    int IndexOf(const K& key) const { return m_keys.IndexOf(key); }

    vqList<K> m_keys;
    vqList<V> m_values;
    bool m_disposed = false;
};
