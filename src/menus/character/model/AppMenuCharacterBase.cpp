/*
 * Runs one menu model: it steps the animation, reports the moment an animation ends, passes the
 * wanted placement to a behaviour task and collects the effect ids of its states. Create has to
 * come first, because it makes the behaviour; before it and after Dispose the placement setters do
 * nothing. Execution has to run every frame, since the end of an animation is found by comparing
 * one call with the one before.
 */
#include "menus/character/model/AppMenuCharacterBase.h"

#include <algorithm>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "app/AppUIHelper.h"
#include "effects/billboard/AppAttachEffectComponent.h"
#include "engine/scene/SceneObject.h"
#include "framework/task/vqObjectTaskManager.h"
#include "menus/character/model/AppMenuCharacterBehaviour.h"

void AppMenuCharacterBase::Create(Ref<SceneObject> obj) {
    AppModelBase::Create(obj);
    // The model owns its behaviour, while the behaviour keeps only a weak pointer back, so the two
    // do not hold each other alive. SharedFrom needs the model to be owned by a shared pointer
    // already.
    m_menu_chara_behaviour = Make<AppMenuCharacterBehaviour>(SharedFrom(this));
    // Keeps the animation running while the model is out of view, so the end that CheckAnimation
    // waits for still arrives.
    SetAnimationCullingMode(Animator::CullingMode::AlwaysAnimate);
    SetupSequenceCallBack();
    SetEffectComponentActive(false);
}

void AppMenuCharacterBase::Dispose() {
    m_end_animation_callback_list.reset();
    // The member is null before the behaviour is taken down, so nothing called meanwhile can reach
    // it, and a second Dispose finds nothing to do here.
    if (const auto behaviour = std::exchange(m_menu_chara_behaviour, nullptr)) {
        behaviour->UnRegistFromManager();
        behaviour->Dispose();
    }
    AppModelBase::Dispose();
}

void AppMenuCharacterBase::Execution() {
    if (const auto animation = GetAnimationComponent()) animation->Execution(true, true, true);
    CheckAnimation();
}

// Reports the change from playing to ended, not the ended state. If IsEndAnim answers false,
// false, true, true over four frames, OnEndAnimation runs once, on the third. An animation that
// has already ended at the first check reports nothing.
void AppMenuCharacterBase::CheckAnimation() {
    if (!IsEndAnim()) {
        m_is_anim_playing = true;
    } else if (m_is_anim_playing) {
        m_is_anim_playing = false;
        OnEndAnimation();
    }
}

void AppMenuCharacterBase::OnEndAnimation() {
    if (!m_end_animation_callback_list) return;
    // A callback may register another, so the list is read from a copy.
    const std::vector<EndAnimationCallback> callbacks = *m_end_animation_callback_list;
    // Holds the model alive until the loop is over, even if a callback drops the last other
    // reference to it.
    const auto self = SharedFrom(this);
    for (auto each = callbacks.rbegin(); each != callbacks.rend(); ++each) {
        if (AppUIHelper::IsActiveDelegate(*each)) (*each)(self);
    }
}

void AppMenuCharacterBase::RegistEndAnimationCallback(const EndAnimationCallback& prg) {
    if (!m_end_animation_callback_list) {
        m_end_animation_callback_list.emplace();
        m_end_animation_callback_list->reserve(END_ANIMATION_LIST_CAPACITY);
    }
    // Clearing first keeps the list at one entry at most. Passing an inactive delegate therefore
    // just removes the current callback.
    m_end_animation_callback_list->clear();
    if (AppUIHelper::IsActiveDelegate(prg)) m_end_animation_callback_list->push_back(prg);
}

// Removes the callback only if it equals the registered one, so a late release by an earlier owner
// does not take away its successor's.
void AppMenuCharacterBase::ReleaseEndAnimationCallback(const EndAnimationCallback& prg) {
    if (!m_end_animation_callback_list) return;
    auto& list = *m_end_animation_callback_list;
    if (const auto found = std::ranges::find(list, prg); found != list.end()) list.erase(found);
}

void AppMenuCharacterBase::SetActiveCharacter(bool state) {
    if (const Ref<SceneObject> object = GetSceneObject()) object->SetActive(state);
    if (state) {
        // Switching on is left to the behaviour, whereas hiding switches the effects off at once.
        if (m_menu_chara_behaviour) m_menu_chara_behaviour->RequestEffectComponentActive();
    } else {
        SetEffectComponentActive(false);
    }
    if (const auto animation = GetAnimationComponent()) animation->OnStateCategoryChanged();
}

void AppMenuCharacterBase::SetOverWriteLocalPosition(Vector3 position) {
    if (m_menu_chara_behaviour) m_menu_chara_behaviour->SetOverWriteLocalPosition(position);
}

void AppMenuCharacterBase::SetOverWriteLocalRotation(Quaternion rot) {
    if (m_menu_chara_behaviour) m_menu_chara_behaviour->SetOverWriteLocalRotation(rot);
}

void AppMenuCharacterBase::SetOverWriteLocalScale(Vector3 scale) {
    if (m_menu_chara_behaviour) m_menu_chara_behaviour->SetOverWriteLocalScale(scale);
}

Array<App3DAnimationSequenceCommand> AppMenuCharacterBase::GetEffectSequenceCommand(std::string_view state) const {
    const auto animation = GetAnimationComponent();
    if (state.empty() || !animation) return nullptr;

    std::vector<App3DAnimationSequenceCommand> effects;
    for (const App3DAnimationSequenceCommand& command : animation->GetSequence(state)) {
        if (command.COMMAND == eCommand::Effect) effects.push_back(command);
    }
    return effects.empty() ? nullptr : Array<App3DAnimationSequenceCommand>(effects);
}

std::vector<stSeqParam_Effect> AppMenuCharacterBase::GetEffectSequenceCommandParam(std::string_view state) const {
    std::vector<stSeqParam_Effect> params;
    // The command array may be null and is looped over as it stands, so a null array has to count
    // as empty.
    for (const App3DAnimationSequenceCommand& command : GetEffectSequenceCommand(state)) {
        params.push_back(App3DAnimationSequenceCommand::Convert_Effect(command));
    }
    return params;
}

// Ids keep the order of the commands and may repeat: effects 5, 7, 5 come back as 5, 7, 5. A
// caller that wants each id once has to filter them.
Array<int> AppMenuCharacterBase::GetEffectIDSequenceCommand(std::string_view state) const {
    std::vector<int> ids;
    for (const stSeqParam_Effect& effect : GetEffectSequenceCommandParam(state)) ids.push_back(effect.EffectType);
    return ids.empty() ? nullptr : Array<int>(ids);
}

Array<int> AppMenuCharacterBase::GetEffectIDOriginal() const {
    if (!GetSceneObject()) return nullptr;
    std::vector<int> ids;
    for (const Ref<Component>& component : GetEffectComponents()) {
        // Effect components of other types carry no id to collect here, so the cast passes over
        // them.
        if (const auto attached = component.As<AppAttachEffectComponent>()) ids.push_back(attached->EffectId);
    }
    return Array<int>(ids);
}

void AppMenuCharacterBase::InitEffect() {
    if (const auto animation = GetAnimationComponent()) {
        animation->SetEffectFunc(Bind(SharedFrom(this), &AppModelBase::Seq_SetEff));
    }
}
