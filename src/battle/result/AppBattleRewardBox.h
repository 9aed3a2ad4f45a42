#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "framework/object/vqScriptBase.h"
#include "net/http/ingame/IngameParams.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RewardRows.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppChampionshipRewardDetailWindow;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The items that a battle gives, merged: an item that comes twice is one entry with both amounts, kinds in the order
/// of their first reward and items within a kind likewise. Ten boxes may be open at once, each with a button group of
/// its own for its icons.
class AppBattleRewardBoxBase : public vqScriptBase {
public:
    static constexpr int ITEM_BUTTON_PRI = 306;
    static constexpr int EXIST_MAX = 10;
    static constexpr int GP_PRI_MARGINE = 1000;

    using OnLongPress = Delegate<void(AppDataConst::eItemKind, int)>;

    struct stRewardInfo {
        int item_id = 0;
        int item_num = 0;
    };
    using RewardTable = std::vector<std::pair<AppDataConst::eItemKind, std::vector<stRewardInfo>>>;

    void SetRewardInfo(const Rows<AppDbTable::AppMasterGameRewardData>& master_list);
    /// Leaves out the rewards of the section's goals, which the achievement box shows.
    void SetRewardInfo(const Rows<AppGameRewardData>& master_list);
    void AddRewardInfo(AppDataConst::eItemKind item_category, int item_id, int item_num);
    static int IsContainsItem(const std::vector<stRewardInfo>& list, int item_id);

    const RewardTable& GetRewardInfo() const { return m_reward_info; }
    int GetButtonGroup() const { return m_btn_base_priority * GP_PRI_MARGINE + ITEM_BUTTON_PRI; }

protected:
    /// Takes the next base priority, after the last box's.
    void TakeButtonBasePriority();
    void CreateSprites();
    void DestroySprites();
    void ReleaseRewardInfo() { m_reward_info.clear(); }

    RewardTable m_reward_info;
    int m_handle_sprite = 0;
    int m_btn_base_priority = 0;

private:
    static inline int m_create_counter = 0;
};

/// One reward of the result's box: its icon and amount.
class AppBattleRewardItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        bool disp_item_num = false;
        int item_category = 0;
        int item_id = 0;
        int item_num = 0;
        int handle_sprite = 0;
        int gp_pri = 0;
        int btn_pri = 0;
    };

    static void Describe(Fields<AppBattleRewardItem>& fields);

    void InitItem(const stSettingInfo& info);
    void ReleaseItem();
    int GetItemKind() const { return m_info.item_category; }
    int GetItemID() const { return m_info.item_id; }

private:
    Ref<vqGui::vqImageComponent> REWARD_ICON;
    Ref<vqGui::AppTextComponent> ITEM_NUM;
    Ref<AppButton> REWARD_ITME_BUTTON;

    stSettingInfo m_info;
};

/// The rows of a reward box, over the box's own list.
class AppBattleRewardItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char BLUEPRINTS_NAME[] = "BattleRewardItem";

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    const std::vector<AppBattleRewardItem::stSettingInfo>* m_list = nullptr;
};

/// The rewards of a battle on the result screens, with the button that opens them in the detail window of the
/// championship or of the rank stadium. The process has one, which its screens share.
class AppBattleRewardBox : public AppBattleRewardBoxBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Result/RewardItemPanel";
    static constexpr int MENU_BUTTON_PRI = 237;

    enum class eType { Championship, RankStadium };
    enum class eButtonID { DetailButton };

    struct stSettingInfo {
        int section_id = 0;
        bool disp_item_num = false;
    };

    static void Describe(Fields<AppBattleRewardBox>& fields);

    /// The shared box, under `parent` when it is first made; null without its blueprint.
    static Ref<AppBattleRewardBox> Create(Ref<Transform> parent);
    static void Destroy();

    void Initialize(const stSettingInfo& info, eType type, OnLongPress on_long_press_callback);
    /// Nothing at all for no rewards.
    void Initialize(const Rows<AppGameRewardData>& game_reward_list, eType type, OnLongPress on_long_press_callback);
    void Release();

    void SetDetailButtonEnable(bool enable);
    bool IsShow() const { return m_show; }
    void OnScreenTaped() {}

    Ref<AppTableViewLayout> GetTableView() const { return TABLE_VIEW_LAYOUT; }
    const std::vector<AppBattleRewardItem::stSettingInfo>& GetCells() const { return m_list; }

private:
    void InitButtonEvent();
    void InitTableView();
    void InitMenuWindow();
    Ref<SceneObject> GetWindowObject(eType type) const;
    void OnClickCallback(const AppButtonEvent::stEventInfo& info);
    void OnLongPressButton(const AppButtonEvent::stEventInfo& info);
    void ShowDetailWindow(eType type);
    void OnEndDetailWindow();

    static inline Ref<AppBattleRewardBox> m_instance;

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppButton> DETAIL_BUTTON;

    stSettingInfo m_info;
    Ref<SceneObject> m_reward_detail_window_obj;
    Ref<AppChampionshipRewardDetailWindow> m_reward_detail_window_com;
    std::shared_ptr<AppBattleRewardItemInterface> m_interface;
    std::vector<AppBattleRewardItem::stSettingInfo> m_list;
    eType m_type = eType::Championship;
    bool m_show = false;
    bool m_has_groups = false;
    Rows<AppGameRewardData> m_game_reward_list;
    OnLongPress m_on_long_press_callback;
};
