#pragma once

#include <string>

#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/button/AppButtonStyleComponent.h"

class Slider;

/// What the settings screens change, each change heard or seen at once: it goes into the working copy of the local
/// settings, which reaches the settings file only when it is saved.
namespace AppEtcSettings {

enum class eSound { Bgm, Se, Broadcast };

/// From a slider's 0 to 1.
void ChangeVolume(eSound sound, float value);
void SetMute(eSound sound, bool mute);
bool IsMute(eSound sound);
/// As a slider shows it.
float GetVolume(eSound sound);
void ChangePerformance(float value);

/// The slider greyed out and still while its sound is off.
void ShowSliderOff(const Ref<Slider>& slider, bool off);

/// Registers each present object under its place in the list, in a group made anew.
void CreateGroup(int group, AppButtonEvent::OnSelect on_select, std::initializer_list<Ref<SceneObject>> buttons);

/// One of a pair is chosen: it shows in `chosen`, the other in Negative, and both stay pressable.
void ShowPair(int group, int on_id, int off_id, bool on, AppButtonStyleComponent::eButtonMode chosen);

} // namespace AppEtcSettings

/// A page of the settings menu. Every change on it is made at once; the menu saves when the page is left.
class AppEtcSettingMenuBase : public vqScriptBase {
public:
    using TransCallback = Delegate<void(int menu_id)>;

    virtual void InitMenu(TransCallback trans_callback);
    virtual void ReleaseMenu() { ReleaseButtonEvent(); }
    virtual void InitButtonEvent() = 0;
    virtual void ReleaseButtonEvent() = 0;
    virtual void LoadSetting() {}
    virtual void SaveSetting();
    virtual void CancelSetting() {}
    virtual std::string GetTitleName() const = 0;

protected:
    virtual void InitComponent() {}

    TransCallback m_trans_callback;
};
