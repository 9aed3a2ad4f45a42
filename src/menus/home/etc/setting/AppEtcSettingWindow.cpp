/*
 * Offers the sound, performance and announcement settings in a popup whose changes can be taken
 * back. Show reloads the stored settings, then registers buttons, slider listeners and release
 * handlers before it fills in the values. Changes go to the working copy and, for sound, are heard
 * at once. OK saves that copy; Cancel, or a Hide that came by another way, reloads it and sets
 * audio and quality back. Release removes the group and the listeners, and until then a further
 * Show uses those already there.
 */
#include "menus/home/etc/setting/AppEtcSettingWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppQualitySetting.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppObjectTouchComponent.h"

REGISTER_TYPE(AppEtcSettingWindow);

using AppBackKey::eProcessPriId;
using eButtonID = AppEtcSettingWindow::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using Audio = Vexa::AudioManager;

namespace {

/// The two buttons of each sound, On first.
constexpr std::pair<eButtonID, eButtonID> SOUND_BUTTONS[] = {{eButtonID::BGM_On, eButtonID::BGM_Off},
                                                             {eButtonID::SE_On, eButtonID::SE_Off},
                                                             {eButtonID::LIVE_On, eButtonID::LIVE_Off}};

// Uses the touch component already on the slider's object or adds one, so repeated calls don't
// pile them up. Without a slider the result is null.
Ref<AppObjectTouchComponent> TouchOf(const Ref<Slider>& slider) {
    if (!slider) return nullptr;
    const Ref<SceneObject> object = slider->GetSceneObject();
    const Ref<AppObjectTouchComponent> touch = object->GetComponent<AppObjectTouchComponent>();
    return touch ? touch : object->AddComponent<AppObjectTouchComponent>();
}

} // namespace

void AppEtcSettingWindow::Describe(Fields<AppEtcSettingWindow>& fields) {
    using W = AppEtcSettingWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("BGM_SLIDER_COM", &W::BGM_SLIDER_COM);
    fields.Add("SE_SLIDER_COM", &W::SE_SLIDER_COM);
    fields.Add("LIVE_VOICE_SLIDER_COM", &W::LIVE_VOICE_SLIDER_COM);
    fields.Add("PERFORMANCE_SLIDER_COM", &W::PERFORMANCE_SLIDER_COM);
    fields.Add("BGM_ON_BTN_OBJ", &W::BGM_ON_BTN_OBJ);
    fields.Add("BGM_OFF_BTN_OBJ", &W::BGM_OFF_BTN_OBJ);
    fields.Add("SE_ON_BTN_OBJ", &W::SE_ON_BTN_OBJ);
    fields.Add("SE_OFF_BTN_OBJ", &W::SE_OFF_BTN_OBJ);
    fields.Add("LIVE_VOICE_ON_BTN_OBJ", &W::LIVE_VOICE_ON_BTN_OBJ);
    fields.Add("LIVE_VOICE_OFF_BTN_OBJ", &W::LIVE_VOICE_OFF_BTN_OBJ);
    fields.Add("APPLICATION_ANNOUNCE_ON_BTN_OBJ", &W::APPLICATION_ANNOUNCE_ON_BTN_OBJ);
    fields.Add("APPLICATION_ANNOUNCE_OFF_BTN_OBJ", &W::APPLICATION_ANNOUNCE_OFF_BTN_OBJ);
    fields.Add("OK_BTN", &W::OK_BTN);
    fields.Add("CANCEL_BTN", &W::CANCEL_BTN);
}

// In eSound's order with missing sliders kept, because SetMute indexes the list by sound.
std::vector<std::pair<Ref<Slider>, AppEtcSettingWindow::eSound>> AppEtcSettingWindow::GetVolumeSliders() const {
    return {{BGM_SLIDER_COM, eSound::Bgm}, {SE_SLIDER_COM, eSound::Se}, {LIVE_VOICE_SLIDER_COM, eSound::Broadcast}};
}

void AppEtcSettingWindow::Show(std::any data, Callback on_close, eFilterType filter_type,
                               eRectTransformType trans_type) {
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show(std::move(data), std::move(on_close), filter_type, trans_type);
    // Drops unsaved changes in the working copy, so the window opens on the values that Cancel
    // would return to.
    AppLocalDataContainer::GetInstance().LoadData();
    InitButton();
    InitSlider();
    InitParameter();
    // From here on, a Hide that follows neither OK nor Cancel takes the changes back.
    m_is_hide_reset = true;
    if (CANCEL_BTN)
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::Popup, BUTTON_PRI, CANCEL_BTN, false);
}

void AppEtcSettingWindow::InitButton() {
    auto& hub = AppButtonEventManager::Instance();
    // A group still there from an earlier Show is kept; it is Release that deletes it.
    if (hub.IsRegistGroupPri(BUTTON_PRI)) return;
    // Ids are list positions, from BGM_ON_BTN_OBJ at 0 to CANCEL_BTN at 9, and have to match
    // eButtonID.
    AppEtcSettings::CreateGroup(
        BUTTON_PRI, Bind(this, &AppEtcSettingWindow::OnSelectedButton),
        {BGM_ON_BTN_OBJ, BGM_OFF_BTN_OBJ, SE_ON_BTN_OBJ, SE_OFF_BTN_OBJ, LIVE_VOICE_ON_BTN_OBJ, LIVE_VOICE_OFF_BTN_OBJ,
         APPLICATION_ANNOUNCE_ON_BTN_OBJ, APPLICATION_ANNOUNCE_OFF_BTN_OBJ, OK_BTN, CANCEL_BTN});
}

void AppEtcSettingWindow::InitSlider() {
    // Filled once and kept until Release; adding listeners again on a second Show would run the
    // handlers twice for one change.
    if (m_listeners.empty()) {
        for (const auto& [slider, sound] : GetVolumeSliders()) {
            // A missing slider gets no entry, so positions in m_listeners need not match the
            // sounds. Release has to walk the sliders in the same way.
            if (!slider) continue;
            m_listeners.push_back(Bind(this, [sound](float value) { AppEtcSettings::ChangeVolume(sound, value); }));
            slider->on_changed.Add(m_listeners.back());
        }
        // The performance takes effect when the finger leaves the slider.
        if (PERFORMANCE_SLIDER_COM) {
            m_listeners.push_back(Bind(this, [](float value) {
                AppLocalDataContainer::GetInstance().SetPerformanceType(static_cast<int>(std::lround(value)));
            }));
            PERFORMANCE_SLIDER_COM->on_changed.Add(m_listeners.back());
        }
    }
    const Delegate<void(PointerEvent&)> released = Bind(this, &AppEtcSettingWindow::OnSliderReleased);
    // The assignment inside the condition looks for the component once and sets its handler then;
    // a missing slider gives null and skips the body. The BGM slider gets no release handler.
    if (!m_se_slider_obj_touch && (m_se_slider_obj_touch = TouchOf(SE_SLIDER_COM)))
        m_se_slider_obj_touch->SetPointerUpDelegate(released);
    if (!m_live_slider_obj_touch && (m_live_slider_obj_touch = TouchOf(LIVE_VOICE_SLIDER_COM)))
        m_live_slider_obj_touch->SetPointerUpDelegate(released);
    if (!m_performance_slider_obj_touch && (m_performance_slider_obj_touch = TouchOf(PERFORMANCE_SLIDER_COM)))
        m_performance_slider_obj_touch->SetPointerUpDelegate(released);
}

void AppEtcSettingWindow::OnSliderReleased(PointerEvent& event) {
    const Ref<SceneObject> slider = event.pressed;
    if (!slider) return;
    if (SE_SLIDER_COM && slider == SE_SLIDER_COM->GetSceneObject()) {
        // A sample still playing from the last release is stopped before it starts afresh.
        Audio::StopSampleSE();
        Audio::PlaySampleSE();
    } else if (LIVE_VOICE_SLIDER_COM && slider == LIVE_VOICE_SLIDER_COM->GetSceneObject()) {
        Audio::StopSampleBroadcast();
        Audio::PlaySampleBroadcast();
    } else if (PERFORMANCE_SLIDER_COM && slider == PERFORMANCE_SLIDER_COM->GetSceneObject()) {
        AppQualitySetting::ApplyQualitySettingDirect(
            static_cast<AppConst::ePerformanceType>(AppLocalDataContainer::GetInstance().GetPerformanceType()));
    }
}

void AppEtcSettingWindow::InitParameter() {
    const AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    for (const auto& [slider, sound] : GetVolumeSliders()) {
        if (slider) slider->SetValue(AppEtcSettings::GetVolume(sound));
    }
    if (PERFORMANCE_SLIDER_COM) PERFORMANCE_SLIDER_COM->SetValue(static_cast<float>(local.GetPerformanceType()));
    // Sets each flag to the value it already has, for the sake of what SetMute adds: the audio's
    // flag, the looks of the two buttons and the slider's state.
    for (const eSound sound : {eSound::Bgm, eSound::Se, eSound::Broadcast})
        SetMute(sound, AppEtcSettings::IsMute(sound));
    ShowAnnounce(local.GetAppInfoNotification());
}

void AppEtcSettingWindow::SetMute(eSound sound, bool mute) {
    AppEtcSettings::SetMute(sound, mute);
    // Only the button of the other state can be pressed, and it selects that state.
    const auto [on, off] = SOUND_BUTTONS[ToInt(sound)];
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    // When Se is muted, SE_On is drawn Negative and can be pressed, SE_Off is drawn Positive and
    // can't, and the SE slider is off.
    styles.SetStyleButtonModeEnableRate(false, BUTTON_PRI, ToInt(on),
                                        mute ? eButtonMode::Negative : eButtonMode::Positive, mute, true, true, true);
    styles.SetStyleButtonModeEnableRate(false, BUTTON_PRI, ToInt(off),
                                        mute ? eButtonMode::Positive : eButtonMode::Negative, !mute, true, true, true);
    // The temporary list lives until the call ends, so the reference to its slider stays valid.
    AppEtcSettings::ShowSliderOff(GetVolumeSliders()[ToInt(sound)].first, mute);
}

void AppEtcSettingWindow::ShowAnnounce(bool on) {
    AppLocalDataContainer::GetInstance().SetAppInfoNotification(on);
    AppEtcSettings::ShowPair(BUTTON_PRI, ToInt(eButtonID::Application_Announce_On),
                             ToInt(eButtonID::Application_Announce_Off), on, eButtonMode::Positive);
}

void AppEtcSettingWindow::OnSelectedButton(const AppButtonEvent::stEventInfo& info) {
    switch (eButtonID(info.priority)) {
        case eButtonID::BGM_On:
        // Either button flips the flag. That equals choosing the pressed state only because the
        // button of the current state is disabled.
        case eButtonID::BGM_Off: return SetMute(eSound::Bgm, !AppEtcSettings::IsMute(eSound::Bgm));
        case eButtonID::SE_On:
        case eButtonID::SE_Off: return SetMute(eSound::Se, !AppEtcSettings::IsMute(eSound::Se));
        case eButtonID::LIVE_On:
        case eButtonID::LIVE_Off: return SetMute(eSound::Broadcast, !AppEtcSettings::IsMute(eSound::Broadcast));
        case eButtonID::Application_Announce_On: return ShowAnnounce(true);
        case eButtonID::Application_Announce_Off: return ShowAnnounce(false);
        case eButtonID::OK:
            // Cleared before Hide, which would otherwise reload the settings and set audio and
            // quality again.
            m_is_hide_reset = false;
            AppLocalDataContainer::GetInstance().SaveData();
            return Hide();
        case eButtonID::Cancel:
            m_is_hide_reset = false;
            ResetParamSetting();
            return Hide();
    }
}

void AppEtcSettingWindow::ResetParamSetting() {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    // Gets the saved values back first; the lines after it hand them to the audio and the quality
    // setting, which had followed the changes directly. A saved 46 goes out as 0.46.
    local.LoadData();
    Audio::SetVolumeBGM(local.GetBgmVolume() * 0.01f);
    Audio::SetVolumeSE(local.GetSeVolume() * 0.01f);
    Audio::SetVolumeBroadcast(local.GetBroadcastVolume() * 0.01f);
    Audio::SetMuteFlagBGM(local.GetBgmMuteFlag());
    Audio::SetMuteFlagSE(local.GetSeMuteFlag());
    Audio::SetMuteFlagBroadcast(local.GetBroadcastMuteFlag());
    AppQualitySetting::ApplyQualitySettingDirect(static_cast<AppConst::ePerformanceType>(local.GetPerformanceType()));
}

void AppEtcSettingWindow::Hide(Callback callback) {
    if (m_is_hide_reset) ResetParamSetting();
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::Popup);
    // Released only if the registration is this window's, so one made for another button group
    // stays.
    if (held.btnInfo.gpPri == BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    AppPopupBase::Hide(std::move(callback));
}

void AppEtcSettingWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    int i = 0;
    for (const auto& [slider, sound] : GetVolumeSliders()) {
        // The index moves only for a slider that exists, matching InitSlider: with no SE slider,
        // BGM has listener 0, LIVE has 1 and the performance slider has 2. The size check covers a
        // Release with no Show before it.
        if (slider && i < std::ssize(m_listeners)) slider->on_changed.Remove(m_listeners[i++]);
    }
    if (PERFORMANCE_SLIDER_COM && i < std::ssize(m_listeners))
        PERFORMANCE_SLIDER_COM->on_changed.Remove(m_listeners[i]);
    // Being empty again lets the next InitSlider register anew.
    m_listeners.clear();
}
