#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"

/// Owns every object, and is what a `Ref` looks its object up in.
class ObjectTable {
public:
    static ObjectTable& Get();

    ObjectTable();
    ~ObjectTable();

    Ref<Object> Create(const ObjectType& type);

    /// References to the object are null from now on. Its memory stays until `FreeRetired`.
    void Retire(Object& object);
    void FreeRetired();

    /// Makes the references to each of the two objects lead to the other.
    void Exchange(Object& a, Object& b);

    int GetCount() const { return m_count; }

private:
    std::vector<std::shared_ptr<Object>> m_owners;
    std::vector<uint32_t> m_free;
    std::vector<std::shared_ptr<Object>> m_retired;
    int m_count = 0;
    /// The serials go on across tables, and instance ids start again with each.
    uint32_t m_first_serial;
};
