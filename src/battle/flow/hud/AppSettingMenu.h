#pragma once

#include "battle/flow/hud/AppBattlePopupWindowBase.h"
#include "storage/AppLocalSetting.h"
#include "ui/button/AppButtonEvent.h"

class AppButton;
class Slider;
struct PointerEvent;

/// The settings over a paused battle: the volumes and switches of music, sound effects and commentary, and the
/// performance level. Each change is heard at once; Return takes back what changed since the battle began or since the
/// last OK, and every hide saves the settings when they changed.
class AppSettingMenu : public AppBattlePopupWindowBase {
public:
    enum class eButtonID {
        BgmSlider,
        SeSlider,
        BroadCastSlider,
        BgmOn,
        BgmOff,
        SeOn,
        SeOff,
        BroadCastOn,
        BroadCastOff,
        Return,
        OK,
        PerformanceSlider,
    };

    static constexpr int BUTTON_GROUP = 233;

    static void Describe(Fields<AppSettingMenu>& fields);

    void Create(AppBattleMenuControl& battle_menu) override;
    void DispImmediate() override;
    void HideImmediate() override;

    void InitButtonEvent();
    void LoadSetting();
    void OnSelButton(AppButtonEvent::stEventInfo info);
    void OnSliderPointerUped(PointerEvent& event);

    void ChangeVolumeBGM(float value) { ChangeVolume(AppLocalSetting::eSound::Bgm, value); }
    void ChangeVolumeSE(float value) { ChangeVolume(AppLocalSetting::eSound::Se, value); }
    void ChangeVolumeBroadCast(float value) { ChangeVolume(AppLocalSetting::eSound::Broadcast, value); }
    void ChangeVolume(AppLocalSetting::eSound type, float value);
    void SetMuteBGM(bool flag) { SetMuteAndSlider(AppLocalSetting::eSound::Bgm, flag); }
    void SetMuteSE(bool flag) { SetMuteAndSlider(AppLocalSetting::eSound::Se, flag); }
    void SetMuteBroadCast(bool flag) { SetMuteAndSlider(AppLocalSetting::eSound::Broadcast, flag); }
    void SetMute(AppLocalSetting::eSound type, bool flag);
    void ChangePerformance(float value);
    void CancelProcess();
    void OkProcess();

    // Placed in the blueprint.
    Ref<Slider> PERFORMANCE_MODE_SLIDER_COM;
    Ref<Slider> BGM_SLIDER_COM;
    Ref<Slider> SE_SLIDER_COM;
    Ref<Slider> BROADCAST_VOICE_SLIDER_COM;
    Ref<AppButton> BGM_ON_BTN;
    Ref<AppButton> BGM_OFF_BTN;
    Ref<AppButton> SE_ON_BTN;
    Ref<AppButton> SE_OFF_BTN;
    Ref<AppButton> LIVE_VOICE_ON_BTN;
    Ref<AppButton> LIVE_VOICE_OFF_BTN;
    Ref<SceneObject> m_button_back_obj;
    Ref<SceneObject> m_button_ok_obj;
    Ref<SceneObject> m_parent_obj;
    Ref<SceneObject> m_filter_obj;

protected:
    void OnDeleted() override;

private:
    using eSound = AppLocalSetting::eSound;

    /// The slider, switches and stored values of one kind of sound.
    struct stSound {
        Ref<Slider> slider;
        eButtonID on;
        eButtonID off;
    };
    stSound SoundOf(eSound type) const;

    void SetMuteAndSlider(eSound type, bool flag);
    void SetSwitchStyle(eSound type, bool mute);

    float m_backup_bgm_value = 0;
    float m_backup_se_value = 0;
    float m_backup_bc_value = 0;
    bool m_backup_bgm_mute_flag = false;
    bool m_backup_se_mute_flag = false;
    bool m_backup_bc_mute_flag = false;

    /// While the sliders are being set from the stored values, which are not to be stored again.
    bool m_is_loading = false;
};
