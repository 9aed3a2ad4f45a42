#pragma once

#include <string_view>

#include "base/Hash.h"
#include "base/Singleton.h"
#include "framework/container/vqDictionary.h"

/// The base of a cache, `I`, of loaded objects `T` by the hash of their name. An object stays until all who took it
/// have given it back.
template <class T, class I>
class AppRefCounter : public vqBase {
public:
    static I& GetInstance() { return Singleton<I>::Get(); }
    static int GetHashId(std::string_view name) { return StringHash(name); }

    bool IsContainsCache(int hash_id) const { return m_cache.ContainsKey(hash_id); }

    /// Nobody holds it yet.
    void AddObjectAddCounter(int hash_id, T object) {
        m_cache.Add(hash_id, object);
        m_ref_counter.Add(object, 0);
    }

    /// Takes the object; null if it is not cached.
    T GetObjectAddCounter(int hash_id) {
        if (!IsContainsCache(hash_id)) return T{};
        const T object = m_cache[hash_id];
        if (int* count = m_ref_counter.Find(object)) ++*count;
        return object;
    }

    /// Gives it back.
    void Delete(int hash_id) {
        if (!IsContainsCache(hash_id)) return;
        const T object = m_cache[hash_id];
        if (int* count = m_ref_counter.Find(object); count && --*count > 0) return;
        m_ref_counter.Remove(object);
        m_cache.Remove(hash_id);
        OnDeleteInCache(object);
    }

protected:
    /// The object has left the cache.
    virtual void OnDeleteInCache(T /*object*/) {}

private:
    AppRefCounter() = default;
    friend I;

    vqDictionary<int, T> m_cache;
    vqDictionary<T, int> m_ref_counter;
};
