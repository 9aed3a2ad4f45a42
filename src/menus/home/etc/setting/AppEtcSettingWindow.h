/*
 * Declares a popup that edits sound, announcement and performance settings through sliders and
 * paired on and off buttons. It extends AppPopupBase by overriding Release, Show and Hide, and
 * keeps the scene references, touch components and slider listeners that its private handlers work
 * with.
 */
#pragma once

#include "menus/home/etc/setting/AppEtcSettingMenuBase.h"
#include "ui/dialog/AppPopupBase.h"

class AppObjectTouchComponent;
struct PointerEvent;

/// The settings over the More menu: the three sounds' volumes and switches, announcements and performance. Each change
/// is heard at once; OK keeps what changed, and any other way out puts back what the settings file holds.
class AppEtcSettingWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRI = 287;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/Setting/SettingWinodw";

    // Values follow the order of declaration, from 0 for BGM_On to 9 for Cancel, so an entry
    // inserted in the middle shifts those after it.
    enum class eButtonID {
        BGM_On,
        BGM_Off,
        SE_On,
        SE_Off,
        LIVE_On,
        LIVE_Off,
        Application_Announce_On,
        Application_Announce_Off,
        OK,
        Cancel
    };

    static void Describe(Fields<AppEtcSettingWindow>& fields);

    using AppPopupBase::Show;

    void Release() override;
    // Declaring this overload would hide the base's other Show overloads from callers; the
    // using-declaration above keeps them reachable.
    void Show(std::any data, Callback on_close, eFilterType filter_type, eRectTransformType trans_type) override;
    void Hide(Callback callback = {}) override;

private:
    using eSound = AppEtcSettings::eSound;

    void InitButton();
    void InitSlider();
    void InitParameter();
    void OnSelectedButton(const AppButtonEvent::stEventInfo& info);
    void OnSliderReleased(PointerEvent& event);
    void SetMute(eSound sound, bool mute);
    void ShowAnnounce(bool on);
    void ResetParamSetting();
    // Ties a slider to the sound it stands for, so that code handling volumes can loop over the
    // pairs instead of repeating itself per sound.
    std::vector<std::pair<Ref<Slider>, eSound>> GetVolumeSliders() const;

    Ref<Slider> BGM_SLIDER_COM;
    Ref<Slider> SE_SLIDER_COM;
    Ref<Slider> LIVE_VOICE_SLIDER_COM;
    Ref<Slider> PERFORMANCE_SLIDER_COM;
    Ref<SceneObject> BGM_ON_BTN_OBJ;
    Ref<SceneObject> BGM_OFF_BTN_OBJ;
    Ref<SceneObject> SE_ON_BTN_OBJ;
    Ref<SceneObject> SE_OFF_BTN_OBJ;
    Ref<SceneObject> LIVE_VOICE_ON_BTN_OBJ;
    Ref<SceneObject> LIVE_VOICE_OFF_BTN_OBJ;
    Ref<SceneObject> APPLICATION_ANNOUNCE_ON_BTN_OBJ;
    Ref<SceneObject> APPLICATION_ANNOUNCE_OFF_BTN_OBJ;
    Ref<SceneObject> OK_BTN;
    Ref<SceneObject> CANCEL_BTN;

    Ref<AppObjectTouchComponent> m_se_slider_obj_touch;
    Ref<AppObjectTouchComponent> m_live_slider_obj_touch;
    Ref<AppObjectTouchComponent> m_performance_slider_obj_touch;
    // Starts true because putting the stored settings back is the rule and OK the exception.
    bool m_is_hide_reset = true;
    std::vector<Delegate<void(float)>> m_listeners;
};
