#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Guard.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/World.h"

namespace {

using Objects = std::vector<Ref<SceneObject>>;

/// The first of `candidates` whose name begins `path` and below which the rest of it is found.
Ref<SceneObject> FollowPath(const Objects& candidates, std::string_view path, bool only_active) {
    const size_t slash = path.find('/');
    for (const Ref<SceneObject> object : candidates) {
        if (object->GetName() != path.substr(0, slash) || (only_active && !object->IsActive())) continue;
        if (slash == std::string_view::npos) return object;
        if (const auto found = FollowPath(object->GetChildren(), path.substr(slash + 1), only_active)) return found;
    }
    return nullptr;
}

Ref<SceneObject> FindPathAnywhere(const Objects& objects, std::string_view path) {
    if (const auto found = FollowPath(objects, path, true)) return found;
    for (const Ref<SceneObject> object : objects) {
        if (!object->IsActive()) continue;
        if (const auto found = FindPathAnywhere(object->GetChildren(), path)) return found;
    }
    return nullptr;
}

void CollectTagged(const Objects& objects, std::string_view tag, Objects& found) {
    for (const Ref<SceneObject> object : objects) {
        if (!object->IsActive()) continue;
        if (object->GetTag() == tag) found.push_back(object);
        CollectTagged(object->GetChildren(), tag, found);
    }
}

} // namespace

Ref<SceneObject> SceneObject::Create(std::string name) {
    const Ref<SceneObject> object = CreateBlueprint(std::move(name));
    object->Link(nullptr);
    object->RefreshActivity();
    return object;
}

Ref<SceneObject> SceneObject::CreateBlueprint(std::string name) {
    const Ref<SceneObject> object(detail::CreateObject(ObjectType::Of<SceneObject>()).GetHandle());
    object->SetName(std::move(name));
    object->Attach(ObjectType::Of<Transform>());
    return object;
}

Ref<SceneObject> SceneObject::CreateChild(std::string name) {
    const Ref<SceneObject> child = CreateBlueprint(std::move(name));
    child->m_layer = m_layer;
    child->Link(this);
    child->RefreshActivity();
    TellComponents(&Component::OnChildrenChanged);
    return child;
}

Ref<SceneObject> SceneObject::Find(std::string_view name_or_path) {
    const Objects& roots = World::Get().GetRoots();
    if (name_or_path.starts_with('/')) return FollowPath(roots, name_or_path.substr(1), true);
    return FindPathAnywhere(roots, name_or_path);
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    Objects found;
    CollectTagged(World::Get().GetRoots(), tag, found);
    return found;
}

// Activity

void SceneObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    RefreshActivity();
}

bool SceneObject::IsBlueprint() const {
    return m_parent ? m_parent->IsBlueprint() : !m_is_scene_root;
}

void SceneObject::RefreshActivity() {
    // The whole subtree changes state first, so that every hook sees the tree as it will be.
    std::vector<Ref<Component>> changed;
    CollectActivityChanges(changed);
    for (const Ref<Component> component : changed) {
        if (component) component->Refresh();
    }
}

void SceneObject::CollectActivityChanges(std::vector<Ref<Component>>& changed) {
    const bool active =
        m_active && !IsBeingDestroyed() && (m_parent ? m_parent->m_active_in_hierarchy : m_is_scene_root);
    if (active == m_active_in_hierarchy) return;
    m_active_in_hierarchy = active;
    changed.insert(changed.end(), m_components.begin(), m_components.end());
    for (const Ref<SceneObject> child : m_children) child->CollectActivityChanges(changed);
}

// The tree

Ref<SceneObject> SceneObject::GetRoot() {
    return m_parent ? m_parent->GetRoot() : this;
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keep_world_pose) {
    if (parent == m_parent || IsBeingDestroyed()) return;
    if (parent && parent->IsWithin(this)) throw std::logic_error(GetPath() + " cannot be put below itself");

    const Ref<SceneObject> self = this;
    const Ref<SceneObject> old_parent = m_parent;
    const Vector3 position = m_transform->GetPosition();
    const Quaternion rotation = m_transform->GetRotation();
    const Vector3 scale = m_transform->GetWorldScale();
    Unlink();
    Link(parent);

    TellOfNewParent();
    if (self && keep_world_pose) m_transform->SetWorldPose(position, rotation, scale);
    if (old_parent) old_parent->TellComponents(&Component::OnChildrenChanged);
    if (parent) parent->TellComponents(&Component::OnChildrenChanged);
    if (self) RefreshActivity();
}

std::vector<Ref<SceneObject>>* SceneObject::GetSiblings() const {
    if (m_parent) return &m_parent->m_children;
    return m_is_scene_root ? &World::Get().m_roots : nullptr;
}

void SceneObject::Unlink() {
    if (Objects* siblings = GetSiblings()) std::erase(*siblings, this);
    m_parent = nullptr;
    m_is_scene_root = false;
}

void SceneObject::Link(Ref<SceneObject> parent) {
    m_parent = parent;
    m_is_scene_root = !parent;
    GetSiblings()->emplace_back(this);
    m_transform->InvalidateWorldPose();
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) {
    return path.empty() ? this : FollowPath(m_children, path, false);
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (const Ref<SceneObject> child : m_children) {
        if (child->GetName() == name) return child;
        if (const auto found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool SceneObject::IsWithin(Ref<SceneObject> ancestor) const {
    return ancestor == this || (m_parent && m_parent->IsWithin(ancestor));
}

int SceneObject::GetSiblingIndex() const {
    const Objects* siblings = GetSiblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    Objects* siblings = GetSiblings();
    if (!siblings) return;
    if (index < 0 || index >= std::ssize(*siblings)) index = static_cast<int>(siblings->size()) - 1;
    if ((*siblings)[index] == this) return;

    std::erase(*siblings, this);
    siblings->emplace(siblings->begin() + index, this);
    if (m_parent) m_parent->TellComponents(&Component::OnChildrenChanged);
}

std::string SceneObject::GetPath() const {
    return m_parent ? m_parent->GetPath() + "/" + GetName() : GetName();
}

void SceneObject::TellComponents(void (Component::*hook)()) {
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->Call(hook);
}

void SceneObject::TellOfNewParent() {
    TellComponents(&Component::OnParentChanged);
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->TellOfNewParent();
}

void SceneObject::Dismantle() {
    RefreshActivity();

    // The components of a parent go first, while they can still reach its children. The transform goes last of all.
    for (const Ref<Component> component : std::vector(m_components)) {
        if (component != m_transform) DestroyImmediate(component);
    }
    while (!m_children.empty()) {
        const Ref<SceneObject> child = m_children.back();
        DestroyImmediate(child);

        // It is still here if its own destruction, further up the stack, led to ours.
        if (child) child->Unlink();
    }

    const Ref<SceneObject> parent = m_parent;
    Unlink();
    while (!m_components.empty()) {
        const Ref<Component> component = m_components.back();
        m_components.pop_back();
        DestroyImmediate(component);
    }
    if (parent && !parent->IsBeingDestroyed()) parent->TellComponents(&Component::OnChildrenChanged);
}

// Components

Ref<Component> SceneObject::AddComponent(const ObjectType& type) {
    const Ref<Component> component = Attach(type);
    component->OnAttached();
    component->Refresh();
    return component;
}

Ref<Component> SceneObject::Attach(const ObjectType& type) {
    if (m_transform && (&type == &m_transform->GetType() || type.id == typeid(Transform))) return m_transform;

    const Ref<Object> created = detail::CreateObject(type);
    const Ref<Component> component = created.As<Component>();
    if (!component) {
        DestroyImmediate(created);
        throw std::invalid_argument(type.GetName() + " is not a component");
    }
    component->m_scene_object = this;

    const Ref<Transform> transform = component.As<Transform>();
    if (transform && m_transform) {
        ReplaceTransform(*transform);
        return m_transform;
    }
    if (transform) m_transform = transform;
    m_components.push_back(component);
    return component;
}

void SceneObject::ReplaceTransform(Transform& replacement) {
    Transform& old = *m_transform;
    old.InvalidateWorldPose();
    replacement.m_position = old.m_position;
    replacement.m_rotation = old.m_rotation;
    replacement.m_scale = old.m_scale;
    ObjectTable::Get().Exchange(old, replacement);
    DestroyImmediate(&old);
}

template <class Visit>
bool SceneObject::Search(Reach reach, bool include_inactive, const Visit& visit) const {
    if (std::ranges::any_of(m_components, visit)) return true;

    if (reach == Reach::Children) {
        return std::ranges::any_of(m_children, [&](Ref<SceneObject> child) {
            return (include_inactive || child->m_active) && child->Search(reach, include_inactive, visit);
        });
    }
    if (reach == Reach::Parents) {
        for (const SceneObject* above = m_parent.Get(); above; above = above->m_parent.Get()) {
            if ((include_inactive || above->m_active_in_hierarchy) && above->Search(Reach::Self, true, visit))
                return true;
        }
    }
    return false;
}

Ref<Component> SceneObject::FindFirst(Test test, Reach reach, bool include_inactive) const {
    Ref<Component> found;
    Search(reach, include_inactive, [&](Ref<Component> component) {
        if (test(*component)) found = component;
        return found != nullptr;
    });
    return found;
}

std::vector<Ref<Component>> SceneObject::FindAll(Test test, Reach reach, bool include_inactive) const {
    std::vector<Ref<Component>> found;
    Search(reach, include_inactive, [&](Ref<Component> component) {
        if (test(*component)) found.push_back(component);
        return false;
    });
    return found;
}

bool SceneObject::SendMessage(std::string_view method, const std::any& argument) {
    if (!m_active_in_hierarchy) return false;

    bool heard = false;
    for (const Ref<Component> component : std::vector(m_components)) {
        const MethodRef receiver = component ? component->FindMethod(method) : MethodRef();
        if (!receiver) continue;
        heard = true;
        std::any copy = argument;
        RunGuarded(*component, [&] { receiver({&copy, receiver.info->parameters.empty() ? 0u : 1u}); });
    }
    return heard;
}
