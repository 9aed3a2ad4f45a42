/*
 * Declares the mission detail popup, its settings and the callback through which it reports its
 * close button.
 */
#pragma once

#include <string>

#include "ui/dialog/AppPopupBase.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// What a mission asks, over its list, until the player closes it.
class AppMissionDetailWindow : public AppPopupBase {
public:
    // Names the button group and also marks the back key entry as this window's own.
    // InitButtonEvent deletes the whole group of this number, so no other window that is open at
    // the same time may use it.
    static constexpr int MENU_BUTTON_PRI = 244;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Mission/MissionDetailWindow";

    enum class eButtonID { Close };
    using OnButtonClick = Delegate<void(eButtonID)>;

    struct stSettingInfo {
        std::string reward_get_limit;
        std::string mission_end_limit;
        std::string detail;
        // Chooses the limit that OpenDetailWindow passes on: reward_get_limit if true,
        // mission_end_limit if false.
        bool recieved = false;
    };

    static void Describe(Fields<AppMissionDetailWindow>& fields);

    using AppPopupBase::Show;
    void Show(const stSettingInfo& info, OnButtonClick callback);
    void OpenDetailWindow();
    void SetText(const std::string& detail, const std::string& limit);

    void InitButtonEvent();
    void ReleaseButtonEvent();

protected:
    void HideEndCallback() override;

private:
    void OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<SceneObject> REST_TIME_TEXT_PARENT;
    std::vector<Ref<vqGui::AppTextComponent>> REST_TIME_TEXT_LIST;
    Ref<AppButton> CLOSE_BUTTON_OBJ;

    OnButtonClick m_button_click_callback;
    stSettingInfo m_info;
};
