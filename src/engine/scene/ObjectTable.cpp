#include "engine/scene/ObjectTable.h"

#include "base/Singleton.h"
#include "base/TypeName.h"

namespace {

constexpr ObjectHandle::Slot NO_TENANT{nullptr, 0};

// Outlives the table, so that a reference from before a tear-down matches nothing after it.
uint32_t g_last_serial = 0;

// Also outlives it: destructors that run later still test their references.
constinit std::vector<ObjectHandle::Slot> g_slots;

} // namespace

const ObjectHandle::Slot* ObjectHandle::s_slots = &NO_TENANT;

ObjectHandle ObjectHandle::Of(const Object* object) {
    return object ? object->m_handle : ObjectHandle();
}

void ObjectHandle::ThrowNull(const std::type_info& type) {
    throw NullRefError("a null or destroyed " + TypeName(type) + " was used");
}

ObjectTable& ObjectTable::Get() {
    return Singleton<ObjectTable>::Get();
}

ObjectTable::ObjectTable() : m_first_serial(g_last_serial) {
    if (g_slots.empty()) g_slots.push_back(NO_TENANT);
    ObjectHandle::s_slots = g_slots.data();
    m_owners.resize(g_slots.size());
}

ObjectTable::~ObjectTable() {
    for (const auto& owner : m_owners) {
        if (owner) g_slots[owner->m_handle.index] = NO_TENANT;
    }
}

Ref<Object> ObjectTable::Create(const ObjectType& type) {
    const std::shared_ptr<Object> object = type.create();
    if (m_free.empty()) {
        m_free.push_back(static_cast<uint32_t>(g_slots.size()));
        g_slots.push_back(NO_TENANT);
        m_owners.emplace_back();
        ObjectHandle::s_slots = g_slots.data();
    }

    const ObjectHandle handle{m_free.back(), ++g_last_serial};
    m_free.pop_back();
    g_slots[handle.index] = {object.get(), handle.serial};
    m_owners[handle.index] = object;
    ++m_count;

    object->m_handle = handle;
    object->m_instance_id = static_cast<int>(handle.serial - m_first_serial);
    object->m_type = &type;
    static_cast<Shared&>(*object).OnConstructed();
    return Ref<Object>(handle);
}

void ObjectTable::Retire(Object& object) {
    const uint32_t index = object.m_handle.index;
    g_slots[index] = NO_TENANT;
    m_retired.push_back(std::move(m_owners[index]));
    m_free.push_back(index);
    --m_count;
}

void ObjectTable::FreeRetired() {
    // A destructor may destroy further objects.
    while (!m_retired.empty()) std::exchange(m_retired, {});
}

void ObjectTable::Exchange(Object& a, Object& b) {
    std::swap(g_slots[a.m_handle.index].object, g_slots[b.m_handle.index].object);
    std::swap(m_owners[a.m_handle.index], m_owners[b.m_handle.index]);
    std::swap(a.m_handle, b.m_handle);
    std::swap(a.m_instance_id, b.m_instance_id);
}
