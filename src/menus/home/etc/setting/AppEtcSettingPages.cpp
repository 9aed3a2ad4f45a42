/*
 * Applies a change on a settings page the moment it is made and puts the stored settings back on
 * the controls when a page opens. A slider or button event goes to the page's handler, which
 * writes to the shared AppLocalDataContainer and, for sound and quality, also to the audio or
 * quality system. InitMenu drives the opening: it keeps the callback, registers buttons and slider
 * listeners, then shows the values. ReleaseMenu has to follow it, so that the listeners and the
 * button group are removed. The helpers in AppEtcSettings hold what the pages have in common.
 */
#include "menus/home/etc/setting/AppEtcSettingPages.h"

#include <cmath>

#include "app/AppQualitySetting.h"
#include "app/AppUIHelper.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppEtcGeneralSettingMenu);
REGISTER_TYPE(AppEtcBattleSettingMenu);
REGISTER_TYPE(AppEtcButtonSettingMenu);

using eButtonMode = AppButtonStyleComponent::eButtonMode;
using AppEtcSettings::eSound;
using Audio = Vexa::AudioManager;

namespace AppEtcSettings {

// The stored volume is a whole percent while the audio gets the exact slider value: 0.456 is
// stored as 46 but played at 0.456. GetVolume later returns 0.46, so a reopened page can differ
// from the old slider position by up to half a percent.
void ChangeVolume(eSound sound, float value) {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    const int percent = static_cast<int>(std::lround(value * 100.0f));
    switch (sound) {
        case eSound::Bgm: local.SetBgmVolume(percent); return Audio::SetVolumeBGM(value);
        case eSound::Se: local.SetSeVolume(percent); return Audio::SetVolumeSE(value);
        case eSound::Broadcast: local.SetBroadcastVolume(percent); return Audio::SetVolumeBroadcast(value);
    }
}

// Turns the stored percent back into the slider's range, so 46 gives 0.46; the final return serves
// only a value outside the enum.
float GetVolume(eSound sound) {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (sound) {
        case eSound::Bgm: return local.GetBgmVolume() * 0.01f;
        case eSound::Se: return local.GetSeVolume() * 0.01f;
        case eSound::Broadcast: return local.GetBroadcastVolume() * 0.01f;
    }
    return 0;
}

// Sets the flag in the working copy and in the audio together, so that IsMute agrees with what is
// heard. The stored volume isn't touched and is still there when the sound is turned on again.
void SetMute(eSound sound, bool mute) {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (sound) {
        case eSound::Bgm: local.SetBgmMuteFlag(mute); return Audio::SetMuteFlagBGM(mute);
        case eSound::Se: local.SetSeMuteFlag(mute); return Audio::SetMuteFlagSE(mute);
        case eSound::Broadcast: local.SetBroadcastMuteFlag(mute); return Audio::SetMuteFlagBroadcast(mute);
    }
}

bool IsMute(eSound sound) {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (sound) {
        case eSound::Bgm: return local.GetBgmMuteFlag();
        case eSound::Se: return local.GetSeMuteFlag();
        case eSound::Broadcast: return local.GetBroadcastMuteFlag();
    }
    return false;
}

void ChangePerformance(float value) {
    // The slider's position is the performance type itself, rounded to the nearest whole number:
    // 1.6 becomes 2. The slider's range has to stay within the enum's values, as the result is
    // cast as it is.
    const int type = static_cast<int>(std::lround(value));
    AppLocalDataContainer::GetInstance().SetPerformanceType(type);
    AppQualitySetting::ApplyQualitySettingDirect(static_cast<AppConst::ePerformanceType>(type));
}

void ShowSliderOff(const Ref<Slider>& slider, bool off) {
    if (!slider) return;
    AppUIHelper::SetObjectAppearanceActive(slider->GetSceneObject(), !off, false);
    slider->interactable = !off;
}

void CreateGroup(int group, AppButtonEvent::OnSelect on_select, std::initializer_list<Ref<SceneObject>> buttons) {
    auto& hub = AppButtonEventManager::Instance();
    // An older group under this number is dropped first, so its buttons and handler don't linger.
    hub.DeleteGroup(group);
    hub.CreateGroup(group, std::move(on_select));
    for (int id = 0; const Ref<SceneObject>& button : buttons) {
        if (button) hub.RegistButton(group, id, button);
        // The id moves on for a missing button too, which keeps the ids equal to the page's enum.
        // If the general page had no SE button, its LIVE button would still get 2.
        ++id;
    }
}

// With `on` false and `chosen` Positive, on_id is drawn Negative and off_id Positive. The buttons
// are addressed by group and id, so CreateGroup comes first.
void ShowPair(int group, int on_id, int off_id, bool on, eButtonMode chosen) {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    styles.SetStyleButtonModeEnableRate(false, group, on_id, on ? chosen : eButtonMode::Negative, true, true, true,
                                        true);
    styles.SetStyleButtonModeEnableRate(false, group, off_id, on ? eButtonMode::Negative : chosen, true, true, true,
                                        true);
}

} // namespace AppEtcSettings

void AppEtcSettingMenuBase::InitMenu(TransCallback trans_callback) {
    m_trans_callback = std::move(trans_callback);
    LoadSetting();
    // Registration comes before InitComponent, because that styles buttons by their ids in the
    // group made here.
    InitButtonEvent();
    InitComponent();
}

void AppEtcSettingMenuBase::SaveSetting() {
    AppLocalDataContainer::GetInstance().SaveData();
}

namespace {

/// Listens to a slider for as long as the page is up.
void Listen(const Ref<Slider>& slider, Delegate<void(float)>& listener, Delegate<void(float)> handler) {
    // A missing slider leaves the listener empty, which StopListening checks for.
    if (!slider) return;
    // Kept in the page's own member, since the same delegate has to be given to Remove later.
    listener = std::move(handler);
    slider->on_changed.Add(listener);
}

void StopListening(const Ref<Slider>& slider, Delegate<void(float)>& listener) {
    if (slider && listener) slider->on_changed.Remove(listener);
    // Emptied so that a second call finds nothing to remove.
    listener = nullptr;
}

} // namespace

// The general page

void AppEtcGeneralSettingMenu::Describe(Fields<AppEtcGeneralSettingMenu>& fields) {
    using W = AppEtcGeneralSettingMenu;
    fields.Add("BGM_SLIDER_COM", &W::BGM_SLIDER_COM);
    fields.Add("SE_SLIDER_COM", &W::SE_SLIDER_COM);
    fields.Add("LIVE_VOICE_SLIDER_COM", &W::LIVE_VOICE_SLIDER_COM);
    fields.Add("BGM_ON_OFF_BTN_OBJ", &W::BGM_ON_OFF_BTN_OBJ);
    fields.Add("SE_ON_OFF_BTN_OBJ", &W::SE_ON_OFF_BTN_OBJ);
    fields.Add("LIVE_VOICE_ON_OFF_BTN_OBJ", &W::LIVE_VOICE_ON_OFF_BTN_OBJ);
    fields.Add("GOLD_MAX_ANNOUNCE_ON_BTN_OBJ", &W::GOLD_MAX_ANNOUNCE_ON_BTN_OBJ);
    fields.Add("GOLD_MAX_ANNOUNCE_OFF_BTN_OBJ", &W::GOLD_MAX_ANNOUNCE_OFF_BTN_OBJ);
    fields.Add("APPLICATION_ANNOUNCE_ON_BTN_OBJ", &W::APPLICATION_ANNOUNCE_ON_BTN_OBJ);
    fields.Add("APPLICATION_ANNOUNCE_OFF_BTN_OBJ", &W::APPLICATION_ANNOUNCE_OFF_BTN_OBJ);
    fields.Add("BATTLE_SETTING_BTN_OBJ", &W::BATTLE_SETTING_BTN_OBJ);
    fields.Add("BUTTON_SETTING_BTN_OBJ", &W::BUTTON_SETTING_BTN_OBJ);
    fields.Add("PERFORMANCE_SLIDER_COM", &W::PERFORMANCE_SLIDER_COM);
}

// The order is that of eSound. Missing sliders stay in the list, so it has three entries whatever
// the scene holds, and positions can be used as indexes.
std::vector<std::pair<Ref<Slider>, eSound>> AppEtcGeneralSettingMenu::GetVolumeSliders() const {
    return {{BGM_SLIDER_COM, eSound::Bgm}, {SE_SLIDER_COM, eSound::Se}, {LIVE_VOICE_SLIDER_COM, eSound::Broadcast}};
}

void AppEtcGeneralSettingMenu::InitButtonEvent() {
    // The list's order gives the ids, from BGM_OnOff at 0 to ButtonSetting at 8, so it has to
    // follow eButtonID.
    AppEtcSettings::CreateGroup(
        MENU_BUTTON_PRI, Bind(this, &AppEtcGeneralSettingMenu::OnSelectedButton),
        {BGM_ON_OFF_BTN_OBJ, SE_ON_OFF_BTN_OBJ, LIVE_VOICE_ON_OFF_BTN_OBJ, GOLD_MAX_ANNOUNCE_ON_BTN_OBJ,
         GOLD_MAX_ANNOUNCE_OFF_BTN_OBJ, APPLICATION_ANNOUNCE_ON_BTN_OBJ, APPLICATION_ANNOUNCE_OFF_BTN_OBJ,
         BATTLE_SETTING_BTN_OBJ, BUTTON_SETTING_BTN_OBJ});
    // One slot for each of the three volume sliders, then slot 3 for the performance slider. They
    // all exist before Listen takes references to them, so the vector doesn't grow and move them
    // meanwhile.
    m_listeners.assign(4, nullptr);
    int i = 0;
    for (const auto& [slider, sound] : GetVolumeSliders()) {
        Listen(slider, m_listeners[i++],
               Bind(this, [sound](float value) { AppEtcSettings::ChangeVolume(sound, value); }));
    }
    Listen(PERFORMANCE_SLIDER_COM, m_listeners[i],
           Bind(this, [](float value) { AppEtcSettings::ChangePerformance(value); }));
}

void AppEtcGeneralSettingMenu::ReleaseButtonEvent() {
    // The size is 4 only between InitButtonEvent and this method, so a release without a setup, or
    // a second one, skips the listeners.
    if (m_listeners.size() == 4) {
        int i = 0;
        for (const auto& [slider, sound] : GetVolumeSliders()) StopListening(slider, m_listeners[i++]);
        StopListening(PERFORMANCE_SLIDER_COM, m_listeners[i]);
    }
    m_listeners.clear();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}

void AppEtcGeneralSettingMenu::InitComponent() {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    for (const auto& [slider, sound] : GetVolumeSliders()) {
        if (slider) slider->SetValue(AppEtcSettings::GetVolume(sound));
    }
    const std::pair<Ref<SceneObject>, eSound> switches[] = {{BGM_ON_OFF_BTN_OBJ, eSound::Bgm},
                                                            {SE_ON_OFF_BTN_OBJ, eSound::Se},
                                                            {LIVE_VOICE_ON_OFF_BTN_OBJ, eSound::Broadcast}};
    for (const auto& [button, sound] : switches) {
        // Writes the stored flag back unchanged; what counts is that the member SetMute also
        // styles the button and passes the flag to the audio. A sound with no button is skipped.
        if (button) SetMute(sound, AppEtcSettings::IsMute(sound));
    }
    ShowGoldAnnounce(local.GetGoldmaxNotification());
    ShowAppAnnounce(local.GetAppInfoNotification());
    if (PERFORMANCE_SLIDER_COM) PERFORMANCE_SLIDER_COM->SetValue(static_cast<float>(local.GetPerformanceType()));
}

void AppEtcGeneralSettingMenu::SetMute(eSound sound, bool mute) {
    AppEtcSettings::SetMute(sound, mute);
    // The sound serves as the button id because eButtonID starts with the three switches in
    // eSound's order: Se is 1, and so is SE_OnOff.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, MENU_BUTTON_PRI, ToInt(sound), mute ? eButtonMode::Negative : eButtonMode::Normal, true, true, true,
        true);
}

void AppEtcGeneralSettingMenu::ShowGoldAnnounce(bool on) {
    AppLocalDataContainer::GetInstance().SetGoldmaxNotification(on);
    AppEtcSettings::ShowPair(MENU_BUTTON_PRI, ToInt(eButtonID::Gold_Announce_On), ToInt(eButtonID::Gold_Announce_Off),
                             on, eButtonMode::Normal);
}

void AppEtcGeneralSettingMenu::ShowAppAnnounce(bool on) {
    AppLocalDataContainer::GetInstance().SetAppInfoNotification(on);
    AppEtcSettings::ShowPair(MENU_BUTTON_PRI, ToInt(eButtonID::Application_Announce_On),
                             ToInt(eButtonID::Application_Announce_Off), on, eButtonMode::Positive);
}

void AppEtcGeneralSettingMenu::OnSelectedButton(const AppButtonEvent::stEventInfo& info) {
    switch (eButtonID(info.priority)) {
        // One button serves both states, so a press turns the current flag round.
        case eButtonID::BGM_OnOff: return SetMute(eSound::Bgm, !AppEtcSettings::IsMute(eSound::Bgm));
        case eButtonID::SE_OnOff: return SetMute(eSound::Se, !AppEtcSettings::IsMute(eSound::Se));
        case eButtonID::LIVE_OnOff: return SetMute(eSound::Broadcast, !AppEtcSettings::IsMute(eSound::Broadcast));
        case eButtonID::Gold_Announce_On: return ShowGoldAnnounce(true);
        case eButtonID::Gold_Announce_Off: return ShowGoldAnnounce(false);
        case eButtonID::Application_Announce_On: return ShowAppAnnounce(true);
        case eButtonID::Application_Announce_Off: return ShowAppAnnounce(false);
        case eButtonID::BattleSetting:
        case eButtonID::ButtonSetting:
            // 1 and 2 are the menu's eMenuID values for the battle and button pages, so a change
            // to that enum has to be made here too. Button id 8, ButtonSetting, gives 2.
            if (m_trans_callback) m_trans_callback(info.priority == ToInt(eButtonID::BattleSetting) ? 1 : 2);
            return;
    }
}

// The battle page

void AppEtcBattleSettingMenu::Describe(Fields<AppEtcBattleSettingMenu>& fields) {
    using W = AppEtcBattleSettingMenu;
    fields.Add("LIVE_DISP_ON_BTN_OBJ", &W::LIVE_DISP_ON_BTN_OBJ);
    fields.Add("LIVE_DISP_OFF_BTN_OBJ", &W::LIVE_DISP_OFF_BTN_OBJ);
    fields.Add("SKILL_DISP_ON_BTN_OBJ", &W::SKILL_DISP_ON_BTN_OBJ);
    fields.Add("SKILL_DISP_OFF_BTN_OBJ", &W::SKILL_DISP_OFF_BTN_OBJ);
    fields.Add("HANDEDNESS_LEFT_BTN_OBJ", &W::HANDEDNESS_LEFT_BTN_OBJ);
    fields.Add("HANDEDNESS_RIGHT_BTN_OBJ", &W::HANDEDNESS_RIGHT_BTN_OBJ);
    fields.Add("PERFORMANCE_SLIDER_COM", &W::PERFORMANCE_SLIDER_COM);
}

void AppEtcBattleSettingMenu::InitButtonEvent() {
    // Ids 0 to 5, LiveDispOn to HandRight, come from the order of this list.
    AppEtcSettings::CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppEtcBattleSettingMenu::OnSelectedButton),
                                {LIVE_DISP_ON_BTN_OBJ, LIVE_DISP_OFF_BTN_OBJ, SKILL_DISP_ON_BTN_OBJ,
                                 SKILL_DISP_OFF_BTN_OBJ, HANDEDNESS_LEFT_BTN_OBJ, HANDEDNESS_RIGHT_BTN_OBJ});
    Listen(PERFORMANCE_SLIDER_COM, m_listener,
           Bind(this, [](float value) { AppEtcSettings::ChangePerformance(value); }));
}

void AppEtcBattleSettingMenu::ReleaseButtonEvent() {
    StopListening(PERFORMANCE_SLIDER_COM, m_listener);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}

void AppEtcBattleSettingMenu::InitComponent() {
    ShowPairs();
    if (PERFORMANCE_SLIDER_COM) {
        PERFORMANCE_SLIDER_COM->SetValue(static_cast<float>(AppLocalDataContainer::GetInstance().GetPerformanceType()));
    }
}

// Reads the three settings afresh and draws the pairs from them, so opening the page and pressing
// a button share one path.
void AppEtcBattleSettingMenu::ShowPairs() {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    using AppEtcSettings::ShowPair;
    ShowPair(MENU_BUTTON_PRI, ToInt(eButtonID::LiveDispOn), ToInt(eButtonID::LiveDispOff),
             local.GetEnableBroadcastShowing(), eButtonMode::Normal);
    ShowPair(MENU_BUTTON_PRI, ToInt(eButtonID::SkillDispOn), ToInt(eButtonID::SkillDispOff),
             local.GetEnableSkillEffect(), eButtonMode::Normal);
    // Left takes the `on` part. A stored value other than 1, eHandedness::Left, shows Right as
    // chosen.
    ShowPair(MENU_BUTTON_PRI, ToInt(eButtonID::HandLeft), ToInt(eButtonID::HandRight),
             local.GetHandednessPosType() == ToInt(eHandedness::Left), eButtonMode::Normal);
}

void AppEtcBattleSettingMenu::OnSelectedButton(const AppButtonEvent::stEventInfo& info) {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    switch (eButtonID(info.priority)) {
        case eButtonID::LiveDispOn: local.SetEnableBroadcastShowing(true); break;
        case eButtonID::LiveDispOff: local.SetEnableBroadcastShowing(false); break;
        case eButtonID::SkillDispOn: local.SetEnableSkillEffect(true); break;
        case eButtonID::SkillDispOff: local.SetEnableSkillEffect(false); break;
        case eButtonID::HandLeft: local.SetHandednessPosType(ToInt(eHandedness::Left)); break;
        case eButtonID::HandRight: local.SetHandednessPosType(ToInt(eHandedness::Right)); break;
        default: return;
    }
    // Redrawn after the store, since ShowPairs takes its state from there.
    ShowPairs();
}

// The button page

void AppEtcButtonSettingMenu::Describe(Fields<AppEtcButtonSettingMenu>& fields) {
    using W = AppEtcButtonSettingMenu;
    fields.Add("EX_EDIT_BTN_OBJ", &W::EX_EDIT_BTN_OBJ);
    fields.Add("JUMP_EDIT_BTN_OBJ", &W::JUMP_EDIT_BTN_OBJ);
    fields.Add("SKILL_EDIT_BTN_OBJ", &W::SKILL_EDIT_BTN_OBJ);
    fields.Add("LOCATED_BTN_LIST_OBJ", &W::LOCATED_BTN_LIST_OBJ);
}

// The base's sequence without InitComponent, which this page doesn't override.
void AppEtcButtonSettingMenu::InitMenu(TransCallback trans_callback) {
    m_trans_callback = std::move(trans_callback);
    LoadSetting();
    InitButtonEvent();
}

void AppEtcButtonSettingMenu::InitButtonEvent() {
    // Has to run before the loop below, as CreateGroup deletes the group and with it the buttons
    // already in it.
    AppEtcSettings::CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppEtcButtonSettingMenu::OnSelectedButton),
                                {EX_EDIT_BTN_OBJ, JUMP_EDIT_BTN_OBJ, SKILL_EDIT_BTN_OBJ});
    auto& hub = AppButtonEventManager::Instance();
    for (int i = 0; i < std::ssize(LOCATED_BTN_LIST_OBJ); ++i) {
        // These ids follow the fixed ones: LocatedBtn is 3, so entry 2 gets id 5. An empty entry
        // is skipped but keeps its number.
        if (LOCATED_BTN_LIST_OBJ[i])
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::LocatedBtn) + i, LOCATED_BTN_LIST_OBJ[i]);
    }
}

void AppEtcButtonSettingMenu::ReleaseButtonEvent() {
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}
