#pragma once

#include <string>

#include "ui/dialog/AppPopupBase.h"

class AppButton;
class RectTransform;
namespace vqGui {
class AppTextComponent;
}

/// The window that tells of a fighter or of its works, with a scrolling text and a close button that the back key
/// presses too.
class AppMenuCharacterDetailDescriptionWindow : public AppPopupBase {
public:
    struct stSettingInfo {
        int btn_gp = 0;
        int close_btn_pri = 0;
        Callback on_close;
        std::string title;
        std::string message;
    };

    static void Describe(Fields<AppMenuCharacterDetailDescriptionWindow>& fields);

    void Open(stSettingInfo info);
    void Close();
    void HideForce(Callback callback = {}) override;
    void Release() override;

protected:
    void OnCreate() override;

private:
    void InitButton();
    void OnHideEnd() { Release(); }

    Ref<SceneObject> SCROLL_RECT;
    Ref<RectTransform> TEXT_BASE_AREA;
    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    Ref<AppButton> CLOSE_BUTTON;

    stSettingInfo m_setting_info;
    Vector2 m_def_text_area;
    Ref<RectTransform> m_text_rect_trans;
};
