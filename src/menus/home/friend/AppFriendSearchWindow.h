#pragma once

#include <optional>
#include <string>

#include "ui/dialog/AppPopupBase.h"

class TextField;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The pop-up that takes another player's id: the player's own id for reference, the field, and search and close.
/// Search waits for the nine digits of an id.
class AppFriendSearchWindow : public AppPopupBase {
public:
    static constexpr int WINDOW_BUTTON_PRI = 259;
    static constexpr int MIN_ID_LENGTH = 9;

    enum class eButtonID { SearchBtn, EndBtn, Edit };

    using OnClick = Delegate<void(eButtonID id)>;

    static void Describe(Fields<AppFriendSearchWindow>& fields);

    void Open(OnClick callback);

    /// Groups the digits in threes as ids are shown: "abcdefghi" becomes "abc-def-ghi". None stays none.
    static std::optional<std::string> ConvertPlayerID(std::optional<std::string> input_id);
    const std::string& GetInputUserID() const { return m_input_user_id; }

protected:
    void OnFrame() override;
    void HideEndCallback() override;

private:
    void InitButtonEvent();
    void ReleaseButtonEvent();
    void CheckEnableUserID();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
    void OnEndEditCallback(const std::string& text);

    Ref<SceneObject> SEARCH_BTN_OBJ;
    Ref<SceneObject> END_BTN_OBJ;
    Ref<SceneObject> EDIT_BUTTON;
    Ref<TextField> INPUT_USER_ID_COM;
    Ref<vqGui::AppTextComponent> MY_ID_TEXT_COM;

    OnClick m_click_btn_callback;
    std::string m_input_user_id;
    Delegate<void(const std::string&)> m_end_edit_listener;
};

/// The player that a search found, with the offer to follow them. A battle's result may show it too.
class AppFriendSearchFindWindow : public AppPopupBase {
public:
    static constexpr int WINDOW_BUTTON_PRI = 259;

    enum class eButtonID { FollowBtn, EndBtn };
    enum class eState { FriendMenu, BattleResult };

    struct stSettingInfo {
        std::string player_id;
        std::string gym_lv;
        std::string title;
        std::string gym_name;
        std::string comment;
        std::string chara_name; ///< Resource ids of the two fighters.
        std::string partner_chara_name;
    };

    using OnClick = Delegate<void(eButtonID id)>;

    static void Describe(Fields<AppFriendSearchFindWindow>& fields);

    void Open(const stSettingInfo& info, OnClick callback, eState state);
    const std::string& GetPlayerID() const { return m_setting_info.player_id; }

protected:
    void HideEndCallback() override;

private:
    void InitButtonEvent();
    void InitWindow();
    void ReleaseWindow();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> USER_ID_TEXT_COM;
    Ref<vqGui::AppTextComponent> GYM_LV_TEXT_COM;
    Ref<vqGui::AppTextComponent> GYM_TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> GYM_NAME_TEXT_COM;
    Ref<vqGui::AppTextComponent> GYM_COMMENT_TEXT_COM;
    Ref<vqGui::AppTextComponent> TITLE_MES_COM;
    Ref<vqGui::AppTextComponent> CONFIRM_MES_COM;
    Ref<vqGui::vqImageComponent> CHARA_ICON_COM;
    Ref<vqGui::vqImageComponent> PARTNER_CHARA_ICON_COM;
    Ref<SceneObject> FOLLOW_BTN_OBJ;
    Ref<SceneObject> END_BTN_OBJ;

    stSettingInfo m_setting_info;
    OnClick m_click_btn_callback;
    eState m_state = eState::FriendMenu;
    bool m_holds_icons = false;
};

/// Nobody has the id that was searched for, or nobody else: search again or close.
class AppFriendSearchUnFindWindow : public AppPopupBase {
public:
    static constexpr int WINDOW_BUTTON_PRI = 259;

    enum class eButtonID { SearchBtn, EndBtn };

    using OnClick = Delegate<void(eButtonID id)>;

    static void Describe(Fields<AppFriendSearchUnFindWindow>& fields);

    /// `is_own_id`: the id searched for was the player's own, which finds nobody to follow.
    void Open(OnClick callback, bool is_own_id = false);

protected:
    void HideEndCallback() override;

private:
    void OnSelButton(const AppButtonEvent::stEventInfo& info);

    Ref<SceneObject> SEARCH_BTN_OBJ;
    Ref<SceneObject> END_BTN_OBJ;
    Ref<vqGui::AppTextComponent> MESSAGE_COM;

    OnClick m_click_btn_callback;
};
