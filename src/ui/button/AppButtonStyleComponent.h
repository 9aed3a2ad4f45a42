#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/object/vqScriptBase.h"
#include "sound/AudioManager.h"

class AppButton;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class Image;
class Text;

/// A button's look and sounds. Screens ask it for a mode or a style, mostly through `AppButtonStyleEvent`, and never
/// colour a button themselves. Missing entries of its lists are passed over.
class AppButtonStyleComponent : public vqScriptBase {
public:
    enum class eButtonMode { Positive, Negative, Normal };
    enum class eAttributeID { Yes, No, Cancel, Non };

    struct stSEInfo {
        static void Describe(Fields<stSEInfo>& fields);

        Vexa::AudioManager::eSE tap_id = Vexa::AudioManager::eSE::DecideLv1;
        Vexa::AudioManager::eSE long_tap_id = Vexa::AudioManager::eSE::LongTap;
    };

    static void Describe(Fields<AppButtonStyleComponent>& fields);

    /// The first time, it takes the present colours as those that the modes start from.
    void Initialize();
    bool IsInitialized() const { return m_isInitialized; }
    void Release();

    /// Whether all its images and labels exist.
    bool CheckValid() const;

    Ref<AppButton> GetButtonComponent() const { return m_button_com; }
    void SetButtonComponent(Ref<AppButton> button) { m_button_com = button; }
    void SetActiveButton(bool active);

    /// Switches the colliders and button components that take its touches. The colours stay.
    void SetEnableButton(bool state);

    /// Whether the object carries one of its images or labels.
    bool IsRegistSceneObject(Ref<SceneObject> object) const;

    // Colours by mode, for SPRITE_LIST and LABEL_LIST

    static float GetButtonModeColorRate(eButtonMode mode) { return mode == eButtonMode::Negative ? 0.5f : 1.0f; }

    bool SetSpriteColor(eButtonMode mode, bool isAlpha);
    void SetSpriteColorRGBList(float rate);
    void SetSpriteColorARGBList(float rate);
    bool SetLabelColor(eButtonMode mode, bool isAlpha);
    void SetLabelColorRGBList(float rate);
    void SetLabelColorARGBList(float rate);

    /// Only the labels change.
    bool SetButtonMode(eButtonMode mode, bool isAlpha) { return SetLabelColor(mode, isAlpha); }
    bool SetButtonModeColor(eButtonMode mode, bool isAlpha) {
        return SetSpriteColor(mode, isAlpha) && SetLabelColor(mode, isAlpha);
    }

    // Styles, for the two style lists. A disabled button is dimmed, unless `disableRate` is set.

    void ChangeImageStyleAll(int index, bool disableRate);
    void ChangeLabelStyleAll(int index, bool disableRate);
    void ChangeImageStyleColorAllButtonCondition(bool disableRate);
    void ChangeLabelStyleColorAllButtonCondition(bool disableRate);

    void SetStyleButtonMode(eButtonMode mode, bool is_sp, bool is_label) {
        SetStyleButtonModeRate(mode, false, is_sp, is_label);
    }
    void SetStyleButtonModeRate(eButtonMode mode, bool disableRate, bool is_sp, bool is_label);
    void SetSpriteAttributeID(eAttributeID id) { ChangeImageStyleAll(static_cast<int>(id), false); }
    void SetLabelColorAttributeID(eAttributeID id) { ChangeLabelStyleAll(static_cast<int>(id), false); }
    void SetSpriteAttributeColorButtonMode() { ChangeImageStyleColorAllButtonCondition(false); }
    void SetLabelAttributeColorButtonMode() { ChangeLabelStyleColorAllButtonCondition(false); }

    // Texts and sounds

    /// Of LABEL_LIST if that has the index, else of LABEL_STYLE_LIST.
    bool SetLabelText(int index, const std::string& text);
    std::string GetLabelStyleText() const;
    std::string GetLabelStyleText(int index) const;

    void PlaySound(int index, bool is_long_tap) const;

    std::vector<Ref<AppImageStyleComponent>> IMAGE_STYLE_LIST;
    std::vector<Ref<AppLabelStyleComponent>> LABEL_STYLE_LIST;
    std::vector<Ref<Image>> SPRITE_LIST;
    std::vector<Ref<Text>> LABEL_LIST;
    float SOUND_DELAY = -1;
    std::vector<stSEInfo> SE_INFO_LIST = std::vector<stSEInfo>(1);

private:
    float GetConditionRate(bool disableRate) const;

    std::vector<Color> m_def_sp_col_list;
    std::vector<Color> m_def_label_col_list;
    bool m_isInitialized = false;
    Ref<AppButton> m_button_com;
};
