#pragma once

#include <memory>
#include <string>

#include "ui/dialog/AppPopupBase.h"

class AppMenuHttpReqTransitInfoFlow;
namespace vqGui {
class AppTextComponent;
}

/// The way into moving the account to another device: what a move takes, and a button that asks the server how many
/// moves the month has left before the move's settings open.
class AppEtcDataInheritMenu : public AppPopupBase {
public:
    static constexpr int MENU_BUTTON_PRI = 284;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/DataInherit/DataInherit";

    enum class eButtonID { DataInherit, Close };

    struct stSettingInfo {
        Callback on_back;
        Callback on_next;
        Callback on_error;
        std::shared_ptr<AppMenuHttpReqTransitInfoFlow> req_com;
    };

    static void Describe(Fields<AppEtcDataInheritMenu>& fields);

    void Open(Callback on_back, Callback on_next, Callback on_error,
              std::shared_ptr<AppMenuHttpReqTransitInfoFlow> req_com);
    void SetText(const std::string& title, const std::string& detail, const std::string& btn_text,
                 const std::string& attention_text);

protected:
    void HideEndCallback() override;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void CloseThen(Callback next);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<SceneObject> DATA_INHERIT_BUTTON_OBJ;
    Ref<vqGui::AppTextComponent> DATA_INHERIT_TEXT_COM;
    Ref<vqGui::AppTextComponent> ATTENTION_TEXT_COM;
    Ref<SceneObject> CLOSE_BUTTON_OBJ;

    stSettingInfo m_setting_info;
};
