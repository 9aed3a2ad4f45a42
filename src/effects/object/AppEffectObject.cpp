/*
 * Fits the shared effect object to two kinds of option record and two managers. Each Create turns
 * its record into common Options, lets the base start the effect and, when that succeeds, sets the
 * lifetime and speed. An effect that is not attached is registered in the hierarchy in the way of
 * its kind. At release GiveBack either destroys a copy or frees the original through the manager
 * of that kind.
 */
#include "effects/object/AppEffectObject.h"

#include "app/hierarchy/AppHierarchy.h"
#include "effects/AppEffectManager.h"
#include "effects/local/AppLocalEffectManager.h"
#include "engine/scene/SceneObject.h"

namespace AppEffect {

namespace {

/// Destroys a copy; an original goes back to sleep and is free for the next effect of its id.
template <class ResetOriginal>
void GiveBack(Ref<AppEffectControllComponent>& object, bool is_copy, ResetOriginal reset) {
    if (!object) return;
    if (is_copy) {
        Destroy(object->GetSceneObject());
        object = nullptr;
    } else {
        // The original is put to sleep before it is marked free, so it is not offered for use
        // while still active.
        object->SetActive(false);
        reset();
    }
}

/// What the object takes from either kind of option record; menu records never ignore the speed or the bone's turn.
template <class Record>
AppEffectObjectBase::Options OptionsOf(const Record& record) {
    // Designated initializers must follow the order in which Options declares its members.
    AppEffectObjectBase::Options options{
        .loop_cut_time = record.loop_cut_time,
        .attack_cancell = record.attack_cancell,
        .fade_time = record.fade_time,
        .localPos = record.localPos,
        .localRot = record.localRot,
        .localScale = record.localScle,
        .bone = record.bone,
        .is_attach = record.is_attach,
        .speed_type = record.speed_type,
        .pause_level = record.pause_level,
    };
    // A record without ignore_speed_rate skips this at compile time and keeps the defaults of
    // Options. The test covers that one member, so a record that has it must have
    // ignore_attach_rot too.
    if constexpr (requires { record.ignore_speed_rate; }) {
        options.ignore_speed_rate = record.ignore_speed_rate;
        options.ignore_attach_rot = record.ignore_attach_rot;
    }
    return options;
}

} // namespace

bool AppEffectObject::Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy, int effect_id,
                             const stSeqParam_Effect& option_data, const Placement& placement) {
    // On failure the previous id and record stay, as they are written only after the base has
    // accepted the effect.
    if (!AppEffectObjectBase::Create(handle_id, eft_object, is_copy, placement, OptionsOf(option_data))) return false;
    m_effect_id = effect_id;
    CalcLifeTime(option_data.life);
    m_data = option_data;
    // Zero counts as a speed and is taken over; a negative one, such as -1, leaves m_speed_rate as
    // it stands.
    if (option_data.play_speed >= 0) m_speed_rate = option_data.play_speed;
    return true;
}

void AppEffectObject::RegistObjectOnNoAttach() {
    AppHierarchy::Regist3DObject(GetObject(), false);
}

void AppEffectObject::ReleaseObject() {
    GiveBack(m_object, CheckFlag(eFlag::Copy), [this] { AppEffectManager::ResetUsingOriginal(m_effect_id); });
}

bool AppLocalEffectObject::Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy,
                                  const AppLocalEffectSeqParam& option_data, const Placement& placement) {
    // Placement reads the record, so it is kept first.
    m_option_data = option_data;
    if (!AppEffectObjectBase::Create(handle_id, eft_object, is_copy, placement, OptionsOf(option_data))) return false;
    CalcLifeTime(option_data.life);
    if (option_data.play_speed >= 0) m_speed_rate = option_data.play_speed;
    return true;
}

void AppLocalEffectObject::RegistObjectOnNoAttach() {
    using eCanvasType = AppHierarchy::eCanvasType;
    AppHierarchy::RegistStretch3DObject(GetObject(),
                                        m_option_data.spawn_back ? eCanvasType::Middle : eCanvasType::Front);
}

void AppLocalEffectObject::ReleaseObject() {
    GiveBack(m_object, CheckFlag(eFlag::Copy), [this] { AppLocalEffectManager::ResetUsingOriginal(m_option_data.id); });
}

} // namespace AppEffect
