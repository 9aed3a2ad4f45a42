/*
 * Opens and closes a popup by routines that play a clip to its end while buttons and the back key
 * are locked. The Show overloads end in the longest one, which stores the callbacks, attaches the
 * popup, leaves it inactive and starts ShowRoutine; ShowProcess then unlocks the input and
 * reports. Hide takes the way back through HideRoutine to HideProcess, which HideForce calls
 * directly. The dimming is counted in a static shared by the popups, so it stays until the last
 * holder gives up its share.
 */
#include "ui/dialog/AppPopupBase.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqRoutine.h"
#include "sound/AudioManager.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppPopupBase);

namespace {

void SetInputLocked(bool locked) {
    AppButtonEventManager::Instance().SetActiveButtonWork(!locked);
    AppApplicationManager::SetLimitBackKeyMenu(locked);
}

// The clip name is taken by value because the coroutine outlives the call that made the string; a
// reference to it would dangle after the first yield. Without a player it ends at once and without
// sound.
Routine PlayToEnd(Ref<ClipPlayer> player, std::string clip, Vexa::AudioManager::eSE sound) {
    if (!player) co_return;
    player->Play(clip);
    Vexa::AudioManager::PlaySE(sound, -1);

    // A clip under an inactive parent does not move, and waiting for it would lock the input for good.
    while (player && player->IsActiveAndEnabled() && player->IsPlaying()) co_yield NextFrame;
}

} // namespace

void AppPopupBase::Describe(Fields<AppPopupBase>& fields) {
    fields.Add("OPEN_END_SE", &AppPopupBase::OPEN_END_SE);
}

bool AppPopupBase::IsShow() const {
    return GetSceneObject()->IsActiveInHierarchy();
}

Ref<ClipPlayer> AppPopupBase::GetAnimation(std::string_view file_name) const {
    for (const Ref<ClipPlayer> player : GetSceneObject()->GetComponentsInChildren<ClipPlayer>()) {
        if (player->FindState(file_name)) return player;
    }
    return nullptr;
}

Ref<ClipPlayer> AppPopupBase::GetOpenAnimation() {
    // Only a hit is kept: while no player is found, each call searches again.
    if (!m_open_animation) m_open_animation = GetAnimation(GetOpenAnimationFileName());
    return m_open_animation;
}

Ref<ClipPlayer> AppPopupBase::GetCloseAnimation() {
    if (!m_close_animation) m_close_animation = GetAnimation(GetCloseAnimationFileName());
    return m_close_animation;
}

// Opening

void AppPopupBase::Show(bool needless_attach) {
    m_needless_attach = needless_attach;
    Show(std::any(), nullptr, nullptr, eFilterType::None, eRectTransformType::Center);
}

void AppPopupBase::Show(eFilterType filter_type, eRectTransformType trans_type) {
    Show(std::any(), nullptr, nullptr, filter_type, trans_type);
}

void AppPopupBase::Show(std::any data, Callback on_close, eFilterType filter_type, eRectTransformType trans_type) {
    Show(std::move(data), nullptr, std::move(on_close), filter_type, trans_type);
}

void AppPopupBase::Show(std::any data, Callback on_open, Callback on_close, eFilterType filter_type,
                        eRectTransformType trans_type) {
    m_data = std::move(data);
    m_on_open = std::move(on_open);
    m_on_close = std::move(on_close);
    m_filter_type = filter_type;

    if (!m_needless_attach) AppFilterControl::AttachMenu(GetSceneObject(), trans_type);
    if (filter_type != eFilterType::None) ShowFilter(filter_type);
    // Hide returns at its check until ShowRoutine has activated the object, while HideForce works
    // in that time too.
    SetActive(false);
    SetInputLocked(true);
    m_anim_routine = vqRoutine::Execution(ShowRoutine());
}

Routine AppPopupBase::ShowRoutine() {
    if (IsAlive()) {
        SetActive(true);
        co_yield PlayToEnd(GetOpenAnimation(), GetOpenAnimationFileName(), Vexa::AudioManager::eSE::PopupSlideIn);
    }
    // Runs even if the popup has gone, because the input lock is lifted in there.
    ShowProcess();
}

void AppPopupBase::ShowProcess() {
    // Forgotten before the callback, which may start the close.
    m_anim_routine = nullptr;
    // Unlocked before the callback: if that calls Hide, the new lock must hold through the closing
    // clip.
    SetInputLocked(false);
    AppMenuHelper::PlaySE(OPEN_END_SE);
    m_on_open();
}

// Closing

void AppPopupBase::Hide(Callback callback) {
    if (!GetSceneObject()->IsActive()) return;
    SetInputLocked(true);
    m_anim_routine = vqRoutine::Execution(HideRoutine(std::move(callback)));
}

void AppPopupBase::HideForce(Callback callback) {
    if (m_anim_routine) {
        // A deleted routine never reaches its own unlock, so that is done here. Its callback is
        // dropped with it: on_open if it was opening, the one given to Hide if it was closing.
        m_anim_routine->Delete();
        SetInputLocked(false);
    }
    HideProcess(callback);
}

Routine AppPopupBase::HideRoutine(Callback callback) {
    if (IsAlive())
        co_yield PlayToEnd(GetCloseAnimation(), GetCloseAnimationFileName(), Vexa::AudioManager::eSE::PopupSlideOut);
    SetInputLocked(false);
    HideProcess(callback);
}

void AppPopupBase::HideProcess(const Callback& callback) {
    m_anim_routine = nullptr;
    if (IsAlive()) {
        SetActive(false);
        if (!m_needless_attach) AppFilterControl::DetachMenu(GetSceneObject());
    }
    // Outside the check above, since the count is shared and a share left behind would keep the
    // dimming on for other popups.
    if (m_filter_type != eFilterType::None) HideFilter();

    m_on_close();
    // Asked again because on_close may have destroyed the popup.
    if (IsAlive()) HideEndCallback();
    callback();
}

// The shared dimming

void AppPopupBase::ShowFilter(eFilterType filter_type) {
    // A popup holds one share at most, however often it is shown. With two popups the count goes
    // 1, 2, and closing them takes it to 1 and then 0, where the dimming ends.
    if (std::exchange(m_is_show_filter, true)) return;
    if (m_filter_counter++ == 0)
        AppFilterControl::ShowBackFilter(filter_type, AppFilterControl::eBackFilterFlgID::Popup);
}

void AppPopupBase::HideFilter() {
    if (!std::exchange(m_is_show_filter, false)) return;
    // The count may have been reset while this popup still held its share. Kept at 0 instead of
    // -1, it lets the next ShowFilter see 0 and turn the dimming on.
    m_filter_counter = std::max(m_filter_counter - 1, 0);
    if (m_filter_counter == 0) AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Popup);
}

void AppPopupBase::ResetPopupFilter() {
    m_filter_counter = m_backup_filter_counter = 0;
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Popup);
}
