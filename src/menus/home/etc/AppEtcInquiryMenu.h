#pragma once

#include <string>

#include "ui/dialog/AppPopupBase.h"

namespace vqGui {
class AppTextComponent;
}

/// The way to ask the game's support: a page about the game and one about the player's account, each opened in the
/// game with the device's identity, so that the player need not say who they are. The title screen offers it too.
class AppEtcInquiryMenu : public AppPopupBase {
public:
    static constexpr int MENU_BUTTON_PRI = 284;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/Inquiry/Inquiry";

    enum class eButtonID { AboutGame, AboutUserData, Close };

    using OnClick = Delegate<void(eButtonID id)>;

    static void Describe(Fields<AppEtcInquiryMenu>& fields);

    using AppPopupBase::Show;
    void Show(OnClick callback);
    void SetText(const std::string& title, const std::string& detail);

    static std::string GetInquiryGameURL();
    static std::string GetInquiryAccountURL();
    /// The device and account as the pages know them. The device's id goes as its digest: with the user id, the id
    /// itself would sign the account in.
    static std::string GetUserIdentifyURL();

    static void OpenWebView(const std::string& url);
    static void OpenURL(const std::string& url);

protected:
    void HideEndCallback() override;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<SceneObject> ABOUT_GAME_BUTTON_OBJ;
    Ref<SceneObject> ABOUT_USER_DATA_BUTTON_OBJ;
    Ref<SceneObject> CLOSE_BUTTON_OBJ;

    OnClick m_button_click_callback;
};
