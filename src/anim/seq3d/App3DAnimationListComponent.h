#pragma once

#include <string_view>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "framework/object/vqScriptBase.h"

/// Carries a model's animation list on its blueprint.
class App3DAnimationListComponent : public vqScriptBase {
public:
    static void Describe(Fields<App3DAnimationListComponent>& fields);

    Ref<vqAnimationEngine::App3DAnimationListScriptable> GetAnimationList() const { return m_list; }
    void SetAnimationList(Ref<vqAnimationEngine::App3DAnimationListScriptable> list) { m_list = list; }

    // False without a list, for a name or index it lacks, or past the end of the array.
    bool IsLoop(std::string_view name) const;
    bool IsLoop(int index) const;
    bool IsBoneRelation(std::string_view name) const;
    bool IsBoneRelation(int index) const;

protected:
    void OnDismantled() override { m_list = nullptr; }

private:
    Ref<vqAnimationEngine::App3DAnimationListScriptable> m_list;
};
