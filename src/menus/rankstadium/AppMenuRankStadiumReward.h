#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "menus/rankstadium/AppMenuRankStadiumPage.h"
#include "menus/rankstadium/AppRankStadiumRewardTableViewLayoutItem.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class AppMenuRewardItemDetailWindow;
namespace AppRewardData {
struct stRewardDetailInfo;
struct stRewardParamInfo;
} // namespace AppRewardData
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The rows of one of the reward screen's lists.
class AppRankStadiumRewardTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using stPanelInfo = AppRankStadiumRewardTableViewLayoutItem::stPanelInfo;

    std::string GetTableItemResourceName(int index, View table_view) override;
    /// Made for its own index, and filled at once: the rows differ in height.
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int, Ref<SceneObject>, View) override {}
    /// A row taken from the cache is filled for the index that it shows now.
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject>, View) override {}
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    std::string_view m_row_path = "Blueprints/RankStadium/RankStadiumRewardPanel";
    Ref<SceneObject> m_item_base_object;
    const std::vector<stPanelInfo>* m_reward_info_list = nullptr;
};

/// What the rank stadium chosen pays: the league rewards of the regular one, with the player's league marked, or a
/// limited one's point rewards, earned ones marked, and its rewards by final place behind a second tab. A long press
/// on a reward opens it at large.
class AppMenuRankStadiumReward : public AppMenuRankStadiumPage {
public:
    static constexpr int BUTTON_GROUP = 309;
    static constexpr char ROW_PATH[] = "Blueprints/RankStadium/RankStadiumRewardPanel";
    static constexpr char ICON_PATH[] = "Blueprints/RankStadium/RankStadiumRewardItem";

    enum class eStatusID { Invalid, Standby, Active, MenuEnd };
    using eViewMode = AppRankStadiumRewardTableViewLayoutItem::eMode;
    enum class eButtonID {
        Ranking,
        PointList,
        RankList,
        LeagueRewardIconTop = 400,
        PointRewardIconTop = 500,
        RankRewardIconTop = 600
    };
    enum class eSendMessageID { TransRanking };

    /// What the home hands over: its window for a reward at large.
    struct stMenuInitInfo {
        std::shared_ptr<AppMenuRewardItemDetailWindow> reward_item_detail_win_com;
    };

    using stPanelInfo = AppRankStadiumRewardTableViewLayoutItem::stPanelInfo;
    using stIconInfo = AppRankStadiumRewardPanelIcon::stIconInfo;

    /// What the rows of a list of rewards take from the rank stadium or the convention whose rewards they are.
    struct stRowSource {
        std::optional<int> league_reward_target_id; ///< The player's league, whose row is marked.
        int rank_no = 0;                            ///< The player's place, whose range is marked.
        int point = 0;                              ///< The player's points: the thresholds they reach are earned.
        bool marks_earned_by_background = false;
        Ref<SceneObject> icon_base_obj;
        /// The icons of a reward, in the order of its items.
        std::function<std::vector<stIconInfo>(const AppRewardData::stRewardDetailInfo&)> icons;
    };

    /// The rows of one list: the point rewards from the highest threshold down.
    static std::vector<stPanelInfo> MakeRows(eViewMode mode, const AppRewardData::stRewardParamInfo& param,
                                             const stRowSource& source);
    /// Where the point list opens: the next threshold to reach at its foot, the higher ones above it.
    static int GetPointListLastIndex(const std::vector<stPanelInfo>& rows);

    static void Describe(Fields<AppMenuRankStadiumReward>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eViewMode GetViewMode() const { return m_view_mode; }
    const std::vector<stPanelInfo>* GetRows(eViewMode mode) const;

protected:
    bool IsAtRest() const override { return GetStatus() == eStatusID::Active; }

private:
    struct List {
        Ref<AppTableViewLayout>* view;
        std::unique_ptr<std::vector<stPanelInfo>>* rows;
        std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface>* interface;
    };

    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    List ListOf(eViewMode mode);
    bool SetViewMode(eViewMode mode);
    bool CreateRows(eViewMode mode);
    void SetFirstPositionTableView();
    void ReleaseTableViews();
    std::vector<AppRankStadiumRewardPanelIcon::stIconInfo> GetIconArray(const AppRewardData::stRewardDetailInfo& entry,
                                                                        int& next_priority) const;
    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);

    Ref<AppButton> RANKING_BUTTON;
    Ref<AppTableViewLayout> POINT_TABLE_VIEW;
    Ref<AppTableViewLayout> RANK_TABLE_VIEW;
    Ref<AppTableViewLayout> LEAGUE_TABLE_VIEW;
    Ref<SceneObject> REWORD_AREA_OBJ;
    Ref<AppButton> RANK_REWARD_BUTTON;
    Ref<AppButton> POINT_REWARD_BUTTON;
    Ref<vqGui::vqImageComponent> TROPHY_IMAGE;
    Ref<vqGui::AppTextComponent> SUB_TITLE_TEXT;

    Ref<SceneObject> m_table_view_panel_base_obj;
    Ref<SceneObject> m_table_view_panel_icon_base_obj;
    std::unique_ptr<std::vector<stPanelInfo>> m_point_reward_table_list;
    std::unique_ptr<std::vector<stPanelInfo>> m_rank_reward_table_list;
    std::unique_ptr<std::vector<stPanelInfo>> m_league_reward_table_list;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_point_table_view_interface;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_rank_table_view_interface;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_league_table_view_interface;
    eViewMode m_view_mode = eViewMode::League;
    int m_rank_stadium_id = 0;
    std::bitset<3> m_reward_table_init_flag; ///< By view mode: the list has been placed since the last `Initialize`.
    stMenuInitInfo m_menu_init_info;
};
