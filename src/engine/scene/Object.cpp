/*
 * Keeps the registry of object types by name, resolves field paths and methods on live objects,
 * and passes creation and retirement to the ObjectTable. Types are registered while static
 * variables are initialised, and Find sees only those registered so far. Destruction runs the
 * object's hooks before the table retires it.
 */
#include "engine/scene/Object.h"

#include <map>

#include "base/TypeName.h"
#include "engine/scene/ObjectTable.h"

namespace {

// A local static is built on first use, so registering works whichever source file is initialised
// first.
std::map<std::string, const ObjectType*>& RegisteredTypes() {
    static std::map<std::string, const ObjectType*> types;
    return types;
}

} // namespace

const ObjectType* ObjectType::Find(const std::string& name) {
    const auto found = RegisteredTypes().find(name);
    return found == RegisteredTypes().end() ? nullptr : found->second;
}

bool ObjectType::Register(const ObjectType& type) {
    const auto [entry, is_new] = RegisteredTypes().emplace(type.GetName(), &type);
    // Registering the same type again is harmless and returns false.
    if (entry->second != &type) throw std::logic_error("two classes are registered as " + entry->first);
    return is_new;
}

std::string ObjectType::GetName() const {
    return TypeName(id);
}

FieldRef Object::FindField(std::string_view path) {
    if (!m_type->fields) return {};

    size_t dot = path.find('.');
    FieldRef field = m_type->fields().FindField(m_type->described_part(*this), path.substr(0, dot));
    // For "color.a" the table finds "color", then that field's type finds "a". The walk stops at
    // the first part that isn't found.
    while (field && dot != std::string_view::npos) {
        path.remove_prefix(dot + 1);
        dot = path.find('.');
        field = field.type->FindMember(field.address, path.substr(0, dot));
    }
    return field;
}

MethodRef Object::FindMethod(std::string_view name) {
    return m_type->fields ? m_type->fields().FindMethod(m_type->described_part(*this), name) : MethodRef();
}

void DestroyImmediate(Ref<Object> object) {
    Object* doomed = object.Get();
    if (!doomed || doomed->m_being_destroyed) return;
    // Set before the hooks run, so a hook that destroys this object again returns at once.
    doomed->m_being_destroyed = true;
    doomed->Dismantle();
    ObjectTable::Get().Retire(*doomed);
}

int CountObjects() {
    return ObjectTable::Get().GetCount();
}

Ref<Object> detail::CreateObject(const ObjectType& type) {
    return ObjectTable::Get().Create(type);
}
