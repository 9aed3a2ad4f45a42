#pragma once

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "effects/local/AppLocalEffectSeqParam.h"
#include "effects/object/AppEffectObjectBase.h"

namespace AppEffect {

/// An effect of the battle or of a 3D sequence, made by the effect manager. It keeps the sequence's option record.
class AppEffectObject : public AppEffectObjectBase {
public:
    AppEffectObject() { Release(); }

    bool Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy, int effect_id,
                const stSeqParam_Effect& option_data, const Placement& placement);
    using AppEffectObjectBase::Create;

    int GetPriority() const { return m_data.priority; }
    const stSeqParam_Effect& GetData() const { return m_data; }

protected:
    void RegistObjectOnNoAttach() override;
    void ReleaseObject() override;

private:
    stSeqParam_Effect m_data;
    int m_effect_id = 0; ///< Whose original it shows, to free that at release.
};

/// An effect of a menu or a 2D sequence, made by the local effect manager.
class AppLocalEffectObject : public AppEffectObjectBase {
public:
    AppLocalEffectObject() { Release(); }

    bool Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy,
                const AppLocalEffectSeqParam& option_data, const Placement& placement);
    using AppEffectObjectBase::Create;

    const AppLocalEffectSeqParam& GetOptionData() const { return m_option_data; }

protected:
    void RegistObjectOnNoAttach() override;
    void ReleaseObject() override;

private:
    AppLocalEffectSeqParam m_option_data;
};

} // namespace AppEffect
