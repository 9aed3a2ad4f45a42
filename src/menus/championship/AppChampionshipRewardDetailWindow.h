#pragma once

#include <memory>
#include <vector>

#include "battle/result/AppBattleRewardBox.h"
#include "ui/dialog/AppPopupBase.h"

class AppAchievementBoxComponent;
class AppButton;
class RectTransform;
class ScrollView;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One reward of a section's reward window: its icon, name and, once won, its amount.
class AppChampionshipBattleRewardItem : public vqScriptBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Championship/ChampionshipRewardItem";

    struct stSettingInfo {
        int item_category = 0;
        int item_id = 0;
        int item_num = 0;
        int handle_sprite = 0;
        int gp_pri = 0;
        int btn_pri = 0;
    };

    static void Describe(Fields<AppChampionshipBattleRewardItem>& fields);

    void InitItem(int item_category, int item_id, int item_num, int handle_sprite, int gp_pri, int btn_pri);
    void SetDispItemNum(bool flag);
    void SetLineObjActive(bool flag);
    void ReleaseItem();
    int GetItemKind() const { return m_info.item_category; }
    int GetItemID() const { return m_info.item_id; }

private:
    Ref<vqGui::vqImageComponent> REWARD_ICON;
    Ref<vqGui::AppTextComponent> NUM_COM;
    Ref<vqGui::AppTextComponent> NAME_COM;
    Ref<SceneObject> LINE_OBJ;
    Ref<AppButton> REWARD_ITME_BUTTON;

    stSettingInfo m_info;
};

/// The battle rewards of a section, one row each: what it may give, or what a battle gave.
class AppChampionshipBattleRewardBox : public AppBattleRewardBoxBase {
public:
    struct stSettingInfo {
        int section_id = 0;
        bool disp_item_num = false;
    };

    static void Describe(Fields<AppChampionshipBattleRewardBox>& fields);

    /// What the section may give, Gold first, without amounts.
    void Initialize(int section_id, bool disp_item_num, OnLongPress long_press_callback);
    /// What a battle gave, with amounts.
    void Initialize(const Rows<AppGameRewardData>& game_reward_list, OnLongPress long_press_callback);
    void Release();

    const std::vector<Ref<AppChampionshipBattleRewardItem>>& GetRows() const { return m_reward_item_list; }

private:
    void CreateButtonGroup();
    void InitializeRewardObject(bool disp_item_num);
    void ReleaseRewardObject();
    void OnLongPressButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> REWARD_ITEM_TEXT;

    stSettingInfo m_info;
    std::vector<Ref<AppChampionshipBattleRewardItem>> m_reward_item_list;
    OnLongPress m_on_long_press_callback;
    bool m_has_group = false;
};

/// What a championship section gives: its three goals with their rewards, and below them its battle rewards. From a
/// section of the list it shows what may be won; from a result, what was.
class AppChampionshipRewardDetailWindow : public AppPopupBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Championship/ChampionshipRewardDetailWindow";
    static constexpr int BUTTON_GROUP = 304;

    enum class eButtonID { Close };

    using OnLongPress = AppBattleRewardBoxBase::OnLongPress;

    struct stSettingInfo {
        int section_id = 0;
        Callback close_callback;
        OnLongPress long_press_callback;
    };

    static void Describe(Fields<AppChampionshipRewardDetailWindow>& fields);

    using AppPopupBase::Show;
    void Show(int section_id, Callback close_callback, OnLongPress long_press_callback);
    void Show(const Rows<AppGameRewardData>& game_reward_list, int section_id, Callback end_callback,
              OnLongPress long_press_callback);
    void Show(const Rows<AppGameRewardData>& game_reward_list, Callback end_callback, OnLongPress long_press_callback);

    void OnLongPressRewardItem(AppDataConst::eItemKind kind, int id);
    void ReleaseWindow();

    Ref<AppAchievementBoxComponent> GetAchievementBox() const { return ACHIEVEMENT_BOX_COM; }
    Ref<AppChampionshipBattleRewardBox> GetRewardBox() const { return CHAMPIONSHIP_BATTLE_REWARD_BOX_COM; }

protected:
    void OnFrame() override;
    void HideEndCallback() override;
    void OnDeleted() override;

private:
    void InitButtons();
    void SetupAchievements(int section_id);
    void Open();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<AppButton> CLOSE_BUTTON;
    Ref<AppAchievementBoxComponent> ACHIEVEMENT_BOX_COM;
    Ref<AppChampionshipBattleRewardBox> CHAMPIONSHIP_BATTLE_REWARD_BOX_COM;
    Ref<RectTransform> CONTENT_RECT;
    Ref<RectTransform> ACHIEVEMENT_RECT;
    Ref<RectTransform> REWARD_RECT;
    Ref<ScrollView> SCROLL_RECT;

    stSettingInfo m_info;
    bool m_show = false;
};
