/*
 * Looks up loop and bone-relation marks in the model's animation list, by state index or by name.
 */
#include "anim/seq3d/App3DAnimationListComponent.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(App3DAnimationListComponent);

void App3DAnimationListComponent::Describe(Fields<App3DAnimationListComponent>& fields) {
    fields.Add("m_list", &App3DAnimationListComponent::m_list);
}

// GetIndex gives -1 for an unknown name, which GetLoop then reads as false, so no separate test is
// needed here.
bool App3DAnimationListComponent::IsLoop(std::string_view name) const {
    return m_list && IsLoop(m_list->GetIndex(name));
}

bool App3DAnimationListComponent::IsLoop(int index) const {
    return m_list && m_list->GetLoop(index);
}

bool App3DAnimationListComponent::IsBoneRelation(std::string_view name) const {
    return m_list && IsBoneRelation(m_list->GetIndex(name));
}

bool App3DAnimationListComponent::IsBoneRelation(int index) const {
    return m_list && m_list->GetBoneRelation(index);
}
