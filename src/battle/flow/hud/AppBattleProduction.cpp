/*
 * Runs the one-shot displays of the battle HUD as a routine over an animation clip. Create copies
 * a display, SetParent hangs it into the HUD, and Production starts CountDown, which plays the
 * clip named by ANIMATION_NAME, polls it once a frame and calls back at its end. Pausing works
 * through the clip's speed: at 0 the polling loop takes a clip that stands still for paused, not
 * ended. The derived classes choose the clip or listen to its progress.
 */
#include "battle/flow/hud/AppBattleProduction.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "framework/vqRoutine.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppSuddenDeathAnimComponent);

namespace {

/// What the HUD's objects are cached under.
constexpr int HUD_CACHE_TAG = 3;

} // namespace

void AppBattleProductionBase::CreateFrom(const std::string& blueprint, std::string animation_name) {
    ANIMATION_NAME = std::move(animation_name);
    const Ref<SceneObject> original = vqResource::Load<SceneObject>(blueprint, false, HUD_CACHE_TAG);
    m_object = original ? Clone(original) : nullptr;
    // Without its blueprint the display has neither object nor clip. A run then still ends, at its
    // second step, and calls back, so the battle flow goes on.
    if (!m_object) return;
    m_animation = m_object->GetComponent<ClipPlayer>();
    m_object->SetActive(false);
}

void AppBattleProductionBase::SetParent(Ref<Transform> parent) {
    const Ref<RectTransform> rect = m_object ? RectTransform::Of(m_object) : nullptr;
    if (!rect) return;
    rect->SetParent(parent, false);
    // Anchors at opposite corners and no size delta make the display as large as its parent,
    // whatever its blueprint held.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalPosition({rect->GetLocalPosition().x, rect->GetLocalPosition().y, 0});
    rect->SetLocalScale({1, 1, 1});
}

void AppBattleProductionBase::Production(OnProductionEnded count_down_ended) {
    m_count_down_ended = std::move(count_down_ended);
    if (m_object) m_object->SetActive(true);
    // The first step comes in the next frame, after the caller has set the clip or the timing callback.
    m_routine = vqRoutine::Execution(CountDown());
}

Routine AppBattleProductionBase::CountDown() {
    if (m_object) m_object->SetActive(true);
    if (m_animation) {
        m_animation->Stop();
        m_animation->Play(ANIMATION_NAME);
    }
    co_yield NextFrame;

    while (true) {
        OnCountDown();
        // A paused clip stands still without having ended.
        if (!m_animation || (!m_animation->IsPlaying() && GetClipSpeed() != 0)) break;
        co_yield NextFrame;
    }
    if (m_object) m_object->SetActive(false);
    if (m_count_down_ended) m_count_down_ended();
}

// Gives 1 when the clip has no state, so CountDown takes a display without its clip for ended, not
// for paused.
float AppBattleProductionBase::GetClipSpeed() const {
    const ClipPlayer::State* const state = m_animation ? m_animation->FindState(ANIMATION_NAME) : nullptr;
    return state ? state->speed : 1;
}

void AppBattleProductionBase::SetClipSpeed(float speed) {
    if (ClipPlayer::State* const state = m_animation ? m_animation->FindState(ANIMATION_NAME) : nullptr) {
        state->speed = speed;
    }
}

void AppBattleProductionBase::Show() {
    if (!m_object) return;
    m_object->SetActive(true);
    // Hiding the display stopped its clip; a run that is still on plays it again.
    if (m_routine && m_routine->IsRunning() && m_animation && !m_animation->IsPlaying(ANIMATION_NAME)) {
        m_animation->Play(ANIMATION_NAME);
    }
    // Has to follow the activation, because Resume ignores a display that is not active in the
    // hierarchy.
    Resume();
}

void AppBattleProductionBase::Hidden() {
    if (!m_object) return;
    // Has to come before the deactivation, as Pause does nothing on an inactive object. The speed
    // of 0 then keeps a hidden run from ending.
    Pause();
    m_object->SetActive(false);
}

void AppBattleProductionBase::Pause() {
    if (!m_animation || !m_object || !m_object->IsActiveInHierarchy()) return;
    m_pause = true;
    SetClipSpeed(0);
}

void AppBattleProductionBase::Resume() {
    if (!m_animation || !m_object || !m_object->IsActiveInHierarchy()) return;
    m_pause = false;
    SetClipSpeed(1);
}

void AppBattleProductionBase::Dispose() {
    vqBase::Dispose();
    if (m_object) Destroy(m_object);
    m_object = nullptr;
    m_count_down_ended = {};
    if (m_routine) m_routine->Delete();
    m_routine = nullptr;
}

void AppStartProduction::Create() {
    CreateFrom(BLUEPRINT, "StartEffectInAnimation");
}

void AppEndProduction::Create() {
    CreateFrom(BLUEPRINT, "EndEffectInAnimation");
}

// Training with the type Single and is_win false plays the lose clip; the same mode with another
// type plays game set, whatever is_win says.
void AppEndProduction::Production(OnProductionEnded count_down_ended, AppConst::eBattleMode battle_mode,
                                  AppConst::eBattleType battle_type, bool is_win) {
    AppBattleProductionBase::Production(std::move(count_down_ended));
    // Only where one player stood against the computer does the display say who won.
    const bool is_single_player =
        (battle_mode == AppConst::eBattleMode::Training || battle_mode == AppConst::eBattleMode::ChanpionShip) &&
        battle_type == AppConst::eBattleType::Single;
    ANIMATION_NAME = !is_single_player ? PRODUCTION_GAME_SET : (is_win ? PRODUCTION_WIN : PRODUCTION_LOSE);
}

void AppSuddenDeathProduction::Create() {
    CreateFrom(BLUEPRINT, "SuddenDeathEffectInAnimation");
}

void AppSuddenDeathProduction::OnCountDown() {
    // A step that finds the clip already over reports nothing, so a listener must not wait for a
    // time of exactly 1.
    if (!OnSeqTiming || !m_animation || !m_animation->IsPlaying()) return;
    if (const ClipPlayer::State* const state = m_animation->FindState(ANIMATION_NAME)) {
        OnSeqTiming(state->GetNormalizedTime());
    }
}

void AppSuddenDeathAnimComponent::Describe(Fields<AppSuddenDeathAnimComponent>& fields) {
    fields.Method("PlaySE", &AppSuddenDeathAnimComponent::PlaySE);
}

void AppSuddenDeathAnimComponent::PlaySE() {
    Vexa::AudioManager::BattleCountDown();
}
