#include "engine/scene/TreeCopier.h"

#include "engine/scene/Asset.h"

namespace {

constexpr const char* CLONE_SUFFIX = "(Clone)";

void CopyFields(Object& copy, Object& original, const ObjectRemap& remap) {
    const ObjectType& type = original.GetType();
    if (type.fields) type.fields().Copy(type.described_part(copy), type.described_part(original), remap);
}

Ref<Object> CloneAsset(Asset& original) {
    const Ref<Asset> copy = detail::CreateObject(original.GetType()).As<Asset>();
    copy->SetName(original.GetName() + CLONE_SUFFIX);
    CopyFields(*copy, original, ObjectRemap());
    copy->OnCloned(original);
    copy->OnFieldsChanged();
    return copy;
}

} // namespace

Ref<SceneObject> TreeCopier::Copy(SceneObject& original) {
    const Ref<SceneObject> copy = SceneObject::CreateBlueprint(original.GetName() + CLONE_SUFFIX);

    // References point forwards as well as back, so every object exists before a field is copied.
    CopyShape(original, *copy);
    for (const auto& [from, to] : m_components) CopyFields(*to, *from, m_remap);
    for (const auto& [from, to] : m_components) {
        to->OnCloned(*from);
        to->OnFieldsChanged();
    }
    return copy;
}

Ref<SceneObject> TreeCopier::CopyIntoScene(SceneObject& original, Ref<SceneObject> parent) {
    const Ref<SceneObject> copy = Copy(original);
    copy->Link(parent);
    if (parent) {
        copy->TellOfNewParent();
        parent->TellComponents(&Component::OnChildrenChanged);
    }
    if (copy) copy->RefreshActivity();
    return copy;
}

void TreeCopier::CopyShape(SceneObject& original, SceneObject& copy) {
    m_remap.Add(original, copy);
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_active = original.m_active;

    for (const Ref<Component> component : original.m_components) {
        const Ref<Component> twin = copy.Attach(component->GetType());
        twin->SetEnabled(component->IsEnabled());
        m_remap.Add(*component, *twin);
        m_components.emplace_back(component, twin);
    }
    for (const Ref<SceneObject> child : original.m_children) CopyShape(*child, *copy.CreateChild(child->GetName()));
}

Ref<Object> detail::CloneObject(Ref<Object> original) {
    if (!original) return nullptr;
    if (const Ref<Asset> asset = original.As<Asset>()) return CloneAsset(*asset);

    const Ref<Component> component = original.As<Component>();
    TreeCopier copier;
    copier.CopyIntoScene(component ? *component->GetSceneObject() : *original.As<SceneObject>(), nullptr);
    return copier.CopyOf(original);
}

Ref<SceneObject> Clone(Ref<SceneObject> original, Ref<SceneObject> parent) {
    return original ? TreeCopier().CopyIntoScene(*original, parent) : nullptr;
}
