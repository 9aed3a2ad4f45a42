#pragma once

#include <string>

#include "engine/ui/Sprite.h"
#include "framework/container/vqList.h"
#include "schema/AppDataConst.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One player of a friend list: the team's two faces, level, title, name, profile and last login, with the buttons
/// that its list offers: unfollow on the followed and mutual lists, follow back and remove on the followers'.
class AppFriendItem : public AppTableViewLayoutItem {
public:
    static constexpr int ITEM_BUTTON_PRI = 258;

    enum class eFollowerDispPattern { Default, FollowMutual, FollowMax };
    enum class eButtonID { None, CharacterIcon, FollowerExchangeUnFollow, FollowerFollow, FollowerUnFollow, Max = 10 };

    struct stSettingInfo {
        int index = 0; ///< In the page.
        int btn_base_pri = 40;
        std::string player_id;
        std::string gym_lv;
        std::string title;
        std::string gym_name;
        std::string comment;
        std::string login_time;
        std::string chara_name; ///< Resource ids of the two fighters.
        std::string partner_name;
        AppDataConst::eFollowType user_type = AppDataConst::eFollowType::None;
        eFollowerDispPattern disp_type = eFollowerDispPattern::Default;
        Ref<Sprite> chara_icon;
        Ref<Sprite> partner_icon;
    };

    using OnButtonClick = Delegate<void(const stSettingInfo& info, eButtonID id)>;

    static void Describe(Fields<AppFriendItem>& fields);

    /// Anything but an `stSettingInfo` keeps the record the row had.
    void InitItem(const std::any& data, OnButtonClick callback);
    void ReleaseItem() { ReleaseButtonEvent(); }
    void ReleaseButtonEvent();

    eButtonID GetButtonID(Ref<SceneObject> button) const;
    void OnClickButton(eButtonID id);
    const stSettingInfo& GetSettingInfo() const { return m_info; }
    int GetItemIndex() const { return m_info.index; }

private:
    void InitSetting();
    void InitButtonEvent();
    void ChangeFollowerDisp();
    void InitLine();
    int GetBasePriority() const { return m_info.btn_base_pri + m_info.index * 10; }

    Ref<vqGui::vqImageComponent> CHARACTER_ICON_COM;
    Ref<vqGui::vqImageComponent> PARTNER_ICON_COM;
    Ref<vqGui::AppTextComponent> GYM_LEVEL_COM;
    Ref<vqGui::AppTextComponent> TITLE_COM;
    Ref<vqGui::AppTextComponent> GYM_NAME_COM;
    Ref<vqGui::AppTextComponent> COMMENT_COM;
    Ref<vqGui::AppTextBindComponent> LOGIN_TIME_COM;
    Ref<SceneObject> FOLLOWEXCHANGE_GROUP_OBJ;
    Ref<SceneObject> FOLLOWER_GROUP_OBJ;
    Ref<SceneObject> FOLLOWEXCHANGE_FREE_BTN_OBJ;
    Ref<SceneObject> FOLLOWER_FOLLOW_BTN_OBJ;
    Ref<SceneObject> FOLLOWER_RELEASE_BTN_OBJ;
    Ref<SceneObject> LINE_OBJ;

    stSettingInfo m_info;
    OnButtonClick m_button_click_callback;
    int m_registered_base = -1; ///< The base priority that the row's buttons are registered under, or -1.
};

/// The rows of the page on view, over the friend menu's own list.
class AppFriendItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Friend/FriendItem";

    void SetList(const vqList<AppFriendItem::stSettingInfo>* list) { m_list = list; }
    void SetListNum(int count) { m_list_num = count; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    int m_list_num = 10;
    const vqList<AppFriendItem::stSettingInfo>* m_list = nullptr;
    AppFriendItem::OnButtonClick m_btn_click_callback; ///< The menu finds the rows' presses through its own group.
};
