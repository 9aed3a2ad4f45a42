/*
 * Lets the player change sound and quality settings during a battle, applying each change at once.
 * Create wires the buttons and sliders and then fills them from the local store, keeping a copy of
 * the sound values as backup. Every later change goes straight to the audio or quality system and
 * into the store. OK makes the current sound values the new backup, Return plays the backup into
 * the audio, the store and the controls, and hiding the menu asks the store to save.
 */
#include "battle/flow/hud/AppSettingMenu.h"

#include "app/AppApplicationManager.h"
#include "app/AppQualitySetting.h"
#include "app/AppUIHelper.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppObjectTouchComponent.h"

REGISTER_TYPE(AppSettingMenu);

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLURRED = 10;

int ToInt(AppSettingMenu::eButtonID id) {
    return static_cast<int>(id);
}

/// Stored as whole percents, cut and not rounded.
int ToStoredVolume(float value) {
    // 0.5 is stored as 50 and 0.537 as 53, so the store can hold slightly less than the slider
    // shows.
    return static_cast<int>(value * 100);
}

} // namespace

void AppSettingMenu::Describe(Fields<AppSettingMenu>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("PERFORMANCE_MODE_SLIDER_COM", &AppSettingMenu::PERFORMANCE_MODE_SLIDER_COM);
    fields.Add("BGM_SLIDER_COM", &AppSettingMenu::BGM_SLIDER_COM);
    fields.Add("SE_SLIDER_COM", &AppSettingMenu::SE_SLIDER_COM);
    fields.Add("BROADCAST_VOICE_SLIDER_COM", &AppSettingMenu::BROADCAST_VOICE_SLIDER_COM);
    fields.Add("BGM_ON_BTN", &AppSettingMenu::BGM_ON_BTN);
    fields.Add("BGM_OFF_BTN", &AppSettingMenu::BGM_OFF_BTN);
    fields.Add("SE_ON_BTN", &AppSettingMenu::SE_ON_BTN);
    fields.Add("SE_OFF_BTN", &AppSettingMenu::SE_OFF_BTN);
    fields.Add("LIVE_VOICE_ON_BTN", &AppSettingMenu::LIVE_VOICE_ON_BTN);
    fields.Add("LIVE_VOICE_OFF_BTN", &AppSettingMenu::LIVE_VOICE_OFF_BTN);
    fields.Add("m_button_back_obj", &AppSettingMenu::m_button_back_obj);
    fields.Add("m_button_ok_obj", &AppSettingMenu::m_button_ok_obj);
    fields.Add("m_parent_obj", &AppSettingMenu::m_parent_obj);
    fields.Add("m_filter_obj", &AppSettingMenu::m_filter_obj);
}

// The order matters: LoadSetting colours the switches through their group and ids, which
// InitButtonEvent registers first. The slider listeners are attached by then too, which is why
// loading needs its own flag.
void AppSettingMenu::Create(AppBattleMenuControl& battle_menu) {
    AppBattlePopupWindowBase::Create(battle_menu);
    InitButtonEvent();
    LoadSetting();
}

void AppSettingMenu::InitButtonEvent() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group number is fixed, so whatever an earlier menu left under it is dropped before the
    // group is created again.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppSettingMenu::OnSelButton));
    // A switch that the blueprint leaves empty gives a null object here instead of being
    // dereferenced.
    const auto object_of = [](const Ref<AppButton>& button) { return button ? button->GetSceneObject() : nullptr; };
    const std::pair<eButtonID, Ref<SceneObject>> buttons[] = {{eButtonID::Return, m_button_back_obj},
                                                              {eButtonID::OK, m_button_ok_obj},
                                                              {eButtonID::BgmOn, object_of(BGM_ON_BTN)},
                                                              {eButtonID::BgmOff, object_of(BGM_OFF_BTN)},
                                                              {eButtonID::SeOn, object_of(SE_ON_BTN)},
                                                              {eButtonID::SeOff, object_of(SE_OFF_BTN)},
                                                              {eButtonID::BroadCastOn, object_of(LIVE_VOICE_ON_BTN)},
                                                              {eButtonID::BroadCastOff, object_of(LIVE_VOICE_OFF_BTN)}};
    for (const auto& [id, object] : buttons) {
        hub.RegistButton(BUTTON_GROUP, ToInt(id), object, AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                         LONG_PRESS_BLURRED);
    }

    if (PERFORMANCE_MODE_SLIDER_COM) {
        PERFORMANCE_MODE_SLIDER_COM->on_changed.Add(Bind(this, &AppSettingMenu::ChangePerformance));
    }
    // The three volume sliders are wired alike: the listener follows the value while it moves, and
    // the touch component reports when the finger lifts.
    const std::pair<Ref<Slider>, void (AppSettingMenu::*)(float)> volumes[] = {
        {BGM_SLIDER_COM, &AppSettingMenu::ChangeVolumeBGM},
        {SE_SLIDER_COM, &AppSettingMenu::ChangeVolumeSE},
        {BROADCAST_VOICE_SLIDER_COM, &AppSettingMenu::ChangeVolumeBroadCast}};
    for (const auto& [slider, change] : volumes) {
        if (!slider) continue;
        slider->on_changed.Add(Bind(this, change));
        Ref<AppObjectTouchComponent> touch = slider->GetSceneObject()->GetComponent<AppObjectTouchComponent>();
        // Added only when the blueprint did not put one on the slider's object.
        if (!touch) touch = slider->GetSceneObject()->AddComponent<AppObjectTouchComponent>();
        touch->SetPointerUpDelegate(Bind(this, &AppSettingMenu::OnSliderPointerUped));
    }
}

// Gathers what belongs to one sound, so that styling, muting and cancelling need no switch of
// their own. The slider in the result may be null, and callers check it.
AppSettingMenu::stSound AppSettingMenu::SoundOf(eSound type) const {
    switch (type) {
        case eSound::Bgm: return {BGM_SLIDER_COM, eButtonID::BgmOn, eButtonID::BgmOff};
        case eSound::Se: return {SE_SLIDER_COM, eButtonID::SeOn, eButtonID::SeOff};
        case eSound::Broadcast: return {BROADCAST_VOICE_SLIDER_COM, eButtonID::BroadCastOn, eButtonID::BroadCastOff};
    }
    // For a value without a case the slider is null and both ids are zero, which is BgmSlider, an
    // id that no button is registered under.
    return {};
}

void AppSettingMenu::LoadSetting() {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    // Setting a slider calls its listener, which would store 0.53 back as 52.
    m_is_loading = true;
    if (PERFORMANCE_MODE_SLIDER_COM) PERFORMANCE_MODE_SLIDER_COM->SetValue(float(local.GetPerformanceType()));
    // The store counts in whole percents and the sliders in fractions, so a stored 80 becomes 0.8
    // both here and on the slider.
    m_backup_bgm_value = local.GetBgmVolume() / 100.0f;
    m_backup_se_value = local.GetSeVolume() / 100.0f;
    m_backup_bc_value = local.GetBroadcastVolume() / 100.0f;
    if (BGM_SLIDER_COM) BGM_SLIDER_COM->SetValue(m_backup_bgm_value);
    if (SE_SLIDER_COM) SE_SLIDER_COM->SetValue(m_backup_se_value);
    if (BROADCAST_VOICE_SLIDER_COM) BROADCAST_VOICE_SLIDER_COM->SetValue(m_backup_bc_value);
    m_is_loading = false;

    m_backup_bgm_mute_flag = local.GetBgmMuteFlag();
    m_backup_se_mute_flag = local.GetSeMuteFlag();
    m_backup_bc_mute_flag = local.GetBroadcastMuteFlag();
    SetSwitchStyle(eSound::Bgm, m_backup_bgm_mute_flag);
    SetSwitchStyle(eSound::Se, m_backup_se_mute_flag);
    SetSwitchStyle(eSound::Broadcast, m_backup_bc_mute_flag);
}

// The sample plays on release and not during the drag, and a sample still running is stopped first
// so that two do not overlap. Releasing the music slider matches neither branch and plays nothing.
void AppSettingMenu::OnSliderPointerUped(PointerEvent& event) {
    const Ref<SceneObject> selected = event.pressed;
    if (!selected) return;
    if (SE_SLIDER_COM && selected == SE_SLIDER_COM->GetSceneObject()) {
        Vexa::AudioManager::StopSampleSE();
        Vexa::AudioManager::PlaySampleSE();
    } else if (BROADCAST_VOICE_SLIDER_COM && selected == BROADCAST_VOICE_SLIDER_COM->GetSceneObject()) {
        Vexa::AudioManager::StopSampleBroadcast();
        Vexa::AudioManager::PlaySampleBroadcast();
    }
}

// The audio gets the exact value while the store gets whole percents. Slider listeners and
// CancelProcess both come through here, and calls made while LoadSetting fills the sliders are
// dropped.
void AppSettingMenu::ChangeVolume(eSound type, float value) {
    if (m_is_loading) return;
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (type) {
        case eSound::Bgm:
            Vexa::AudioManager::SetVolumeBGM(value);
            local.SetBgmVolume(ToStoredVolume(value));
            break;
        case eSound::Se:
            Vexa::AudioManager::SetVolumeSE(value);
            local.SetSeVolume(ToStoredVolume(value));
            break;
        case eSound::Broadcast:
            Vexa::AudioManager::SetVolumeBroadcast(value);
            local.SetBroadcastVolume(ToStoredVolume(value));
            break;
    }
}

// Marks one switch of the pair as chosen: with the sound on, the On button is Positive and the Off
// button Negative, and a mute swaps them. It changes the look only, so LoadSetting can use it
// without storing anything.
void AppSettingMenu::SetSwitchStyle(eSound type, bool mute) {
    using eButtonMode = AppButtonStyleComponent::eButtonMode;
    AppButtonStyleEvent& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    const stSound sound = SoundOf(type);
    styles.SetStyleButtonModeRate(false, BUTTON_GROUP, ToInt(sound.on),
                                  mute ? eButtonMode::Negative : eButtonMode::Positive, true, true, true);
    styles.SetStyleButtonModeRate(false, BUTTON_GROUP, ToInt(sound.off),
                                  mute ? eButtonMode::Positive : eButtonMode::Negative, true, true, true);
}

// Keeps four places in step: the audio, the stored flag, the two switches and AppLocalSetting. A
// change of the flag that leaves one out would let them disagree.
void AppSettingMenu::SetMute(eSound type, bool flag) {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (type) {
        case eSound::Bgm:
            Vexa::AudioManager::SetMuteFlagBGM(flag);
            local.SetBgmMuteFlag(flag);
            break;
        case eSound::Se:
            Vexa::AudioManager::SetMuteFlagSE(flag);
            local.SetSeMuteFlag(flag);
            break;
        case eSound::Broadcast:
            Vexa::AudioManager::SetMuteFlagBroadcast(flag);
            local.SetBroadcastMuteFlag(flag);
            break;
    }
    SetSwitchStyle(type, flag);
    AppLocalSetting::SetSoundMute(type, flag);
}

// A muted sound also has its slider dimmed and locked. The slider's value is not touched, so
// switching the sound on again finds the volume where it was.
void AppSettingMenu::SetMuteAndSlider(eSound type, bool flag) {
    SetMute(type, flag);
    const Ref<Slider> slider = SoundOf(type).slider;
    if (!slider) return;
    AppUIHelper::SetObjectAppearanceActive(slider->GetSceneObject(), !flag, false);
    slider->interactable = !flag;
}

void AppSettingMenu::ChangePerformance(float value) {
    // The slider's position is the performance type itself, so 2.0 becomes type 2; a fraction
    // would be cut off.
    const int type = static_cast<int>(value);
    AppLocalDataContainer::GetInstance().SetPerformanceType(type);
    AppQualitySetting::ApplyQualitySettingDirect(static_cast<AppConst::ePerformanceType>(type));
}

// Writes the sound backups over the live values. The backups themselves stay unchanged, so
// cancelling again gives the same result.
void AppSettingMenu::CancelProcess() {
    const std::pair<eSound, float> backups[] = {
        {eSound::Bgm, m_backup_bgm_value}, {eSound::Se, m_backup_se_value}, {eSound::Broadcast, m_backup_bc_value}};
    for (const auto& [type, value] : backups) {
        // Called directly and not left to the slider's listener, so the audio and the store get
        // the old volume even where no slider was placed.
        ChangeVolume(type, value);
        if (const Ref<Slider> slider = SoundOf(type).slider) slider->SetValue(value);
    }
    // These go through SetMuteAndSlider, so each slider is also locked or released to match the
    // restored flag.
    SetMuteBGM(m_backup_bgm_mute_flag);
    SetMuteSE(m_backup_se_mute_flag);
    SetMuteBroadCast(m_backup_bc_mute_flag);
}

// Applies nothing, since every change is already live; it only moves the point that Return goes
// back to. Volumes are read from the sliders because those keep the uncut value, 0.537 where the
// store has 53. Flags come from the store, where SetMute puts them, and a missing slider leaves
// its backup as it was.
void AppSettingMenu::OkProcess() {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    if (BGM_SLIDER_COM) m_backup_bgm_value = BGM_SLIDER_COM->GetValue();
    if (SE_SLIDER_COM) m_backup_se_value = SE_SLIDER_COM->GetValue();
    if (BROADCAST_VOICE_SLIDER_COM) m_backup_bc_value = BROADCAST_VOICE_SLIDER_COM->GetValue();
    m_backup_bgm_mute_flag = local.GetBgmMuteFlag();
    m_backup_se_mute_flag = local.GetSeMuteFlag();
    m_backup_bc_mute_flag = local.GetBroadcastMuteFlag();
}

void AppSettingMenu::OnSelButton(AppButtonEvent::stEventInfo info) {
    if (!info.button) return;
    // The priority carries the id that InitButtonEvent registered the button with.
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Return:
            // The values are put back before the battle menu is told, so a hide that follows saves
            // the restored ones.
            CancelProcess();
            if (m_battle_menu) m_battle_menu->OnSelBackEnd(this);
            break;
        case eButtonID::OK:
            OkProcess();
            if (m_battle_menu) m_battle_menu->OnSelBackEnd(this);
            break;
        // The stored flag means muted, so an On button clears it and an Off button sets it.
        case eButtonID::BgmOn: SetMuteBGM(false); break;
        case eButtonID::BgmOff: SetMuteBGM(true); break;
        case eButtonID::SeOn: SetMuteSE(false); break;
        case eButtonID::SeOff: SetMuteSE(true); break;
        case eButtonID::BroadCastOn: SetMuteBroadCast(false); break;
        case eButtonID::BroadCastOff: SetMuteBroadCast(true); break;
        default: break;
    }
}

// Without the parent object nothing happens at all, and the back key is not taken either.
// Otherwise the back key is tied to the Return button while the menu is up.
void AppSettingMenu::DispImmediate() {
    if (!m_parent_obj) return;
    m_parent_obj->SetActive(true);
    if (m_filter_obj) m_filter_obj->SetActive(true);
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_GROUP,
                                                       m_button_back_obj, false);
}

void AppSettingMenu::HideImmediate() {
    if (!m_parent_obj) return;
    m_parent_obj->SetActive(false);
    if (m_filter_obj) m_filter_obj->SetActive(false);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
    // Changes only reach the store while the menu is open; this is the one place in the menu that
    // asks for them to be saved.
    AppLocalDataContainer::GetInstance().SaveData();
}

void AppSettingMenu::OnDeleted() {
    AppBattlePopupWindowBase::OnDeleted();
    m_button_back_obj = nullptr;
    // The menu may be deleted while it is still showing, with no hide before it. Releasing here
    // keeps the back key from pointing at a button that is gone.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
}
