#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "menus/rankstadium/AppMenuRankStadiumPage.h"
#include "storage/rows/RowsFwd.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppCharacterIconObjectComponent;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class AppMenuHttpReqRankingListFlow;
class AppUserSummaryData;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One player of a rank stadium's ranking: place, rating or points, name, level, title and the team's two fighters,
/// and for the player's own row the places that move up.
class AppRankStadiumRankingTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    struct stPanelInfo {
        int rank_grade = 0;
        int rank = 0;
        int point = 0;
        int chara_0_id = 0;
        int chara_1_id = 0;
        std::optional<std::string> chara_0_resource_id_str;
        std::optional<std::string> chara_1_resource_id_str;
        std::string player_name;
        int player_level = 0;
        std::string rank_name;
        bool is_myself = false;
        int border_num = 0;
        std::optional<std::string> league_type_resource_id_str;
    };

    static void Describe(Fields<AppRankStadiumRankingTableViewLayoutItem>& fields);

    bool Initialize(const stPanelInfo& info);
    void Release();
    int GetStyleIndex() const { return m_panel_info.is_myself ? 1 : 0; }

private:
    void InitRank();
    void InitPoint();
    void InitPlayerName();
    void InitCharaIcon();
    void InitLevel();
    void InitRankName();
    void InitBorderNum();
    void InitPanel();
    void InitTrophy(bool active);
    void InitLine();

    Ref<AppLabelStyleComponent> RANK_NUM_STYLE;
    Ref<AppLabelStyleComponent> RANK_NUM_UNIT_STYLE;
    Ref<AppLabelStyleComponent> POINT_NUM_STYLE;
    Ref<AppLabelStyleComponent> POINT_NUM_UNIT_STYLE;
    Ref<AppLabelStyleComponent> PLAYER_NAME_STYLE;
    Ref<AppLabelStyleComponent> LEVEL_TITLE_STYLE;
    Ref<AppLabelStyleComponent> LEVEL_NUM_STYLE;
    Ref<AppCharacterIconObjectComponent> MEMBER_0_ICON_COM;
    Ref<AppCharacterIconObjectComponent> MEMBER_1_ICON_COM;
    Ref<vqGui::AppTextComponent> RANK_NAME_TEXT;
    Ref<vqGui::AppTextComponent> BORDER_NUM_TEXT;
    Ref<SceneObject> BORDER_NUM_PANEL;
    Ref<SceneObject> TROPHY_AREA;
    Ref<SceneObject> LINE_OBJ;
    Ref<vqGui::vqImageComponent> TROPHY_ICON;
    Ref<AppImageStyleComponent> PANEL_STYLE_COM;

    stPanelInfo m_panel_info;
    std::vector<std::string> m_icon_names; ///< Whose references the icons hold.
};

/// The ranking's rows: the player's own on a blueprint of its own.
class AppRankStadiumRankingTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using stPanelInfo = AppRankStadiumRankingTableViewLayoutItem::stPanelInfo;

    /// The row of a player that the server ranks, scored by its rating or by its points.
    static stPanelInfo MakeRow(const AppUserSummaryData& user, bool rated);

    /// Shows the rows in the view, the player's own at its top when it is listed.
    void Show(AppTableViewLayout& view, int own_index);

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    /// The rows' blueprints, the player's own and the others'.
    std::string_view m_row_path = "Blueprints/RankStadium/RankStadiumRankingPanel";
    std::string_view m_my_row_path = "Blueprints/RankStadium/RankStadiumPlayerRankingPanel";
    Ref<SceneObject> m_item_base_object;
    Ref<SceneObject> m_item_my_base_object;
    const std::vector<stPanelInfo>* m_ranking_info_list = nullptr;

private:
    bool IsInList(int index) const;
};

/// The ranking of the rank stadium chosen: the player's standing over a list of players, the top, those around the
/// player or those whom it follows, as the server picks them.
class AppMenuRankStadiumRanking : public AppMenuRankStadiumPage {
public:
    static constexpr int BUTTON_GROUP = 310;
    static constexpr char ROW_PATH[] = "Blueprints/RankStadium/RankStadiumRankingPanel";
    static constexpr char MY_ROW_PATH[] = "Blueprints/RankStadium/RankStadiumPlayerRankingPanel";

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ReqList };
    enum class eButtonID { Reward, TopButton, MyButton, FriendButton, TableViewItemTop = 100 };
    enum class eViewMode { Top, My, Friend };
    enum class eSendMessageID { TransReward };

    using stPanelInfo = AppRankStadiumRankingTableViewLayoutItem::stPanelInfo;

    static void Describe(Fields<AppMenuRankStadiumRanking>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eViewMode GetViewMode() const { return m_view_mode; }
    const std::vector<stPanelInfo>& GetRows() const { return m_ranking_list; }

protected:
    bool IsAtRest() const override { return GetStatus() == eStatusID::Active; }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void SetActiveRankButton(eViewMode mode);
    void RequestRankingList();
    void OnSuccessRankingList();
    void OnErrorRankingList();
    void CreateTableView();
    int CreateRankingList();
    void InitUserInfoPanel();

    Ref<vqGui::AppTextComponent> SUB_TITLE_TEXT;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<AppButton> REWARD_BUTTON;
    Ref<AppButton> TOP_BUTTON;
    Ref<AppButton> MY_BUTTON;
    Ref<AppButton> FRIEND_BUTTON;
    Ref<AppLabelStyleComponent> BORDER_TEXT_STYLE;
    Ref<AppLabelStyleComponent> NOW_LEAGUE_TEXT_STYLE;
    Ref<AppLabelStyleComponent> RATE_TEXT_STYLE;
    Ref<AppLabelStyleComponent> RANK_TEXT_STYLE;
    Ref<vqGui::AppTextBindComponent> UPDATE_TIME;
    Ref<vqGui::vqImageComponent> TROPHY_IMAGE;
    /// Says that nobody has a place yet, over a list that the answer left empty.
    Ref<SceneObject> EMPTY_NOTE;

    std::vector<stPanelInfo> m_ranking_list;
    Ref<SceneObject> m_table_view_panel_base_obj;
    Ref<SceneObject> m_table_view_panel_my_base_obj;
    std::shared_ptr<AppRankStadiumRankingTableViewLayoutInterface> m_table_view_interface;
    eViewMode m_view_mode = eViewMode::My;
    std::shared_ptr<AppMenuHttpReqRankingListFlow> m_req_ranking_list;
    DateTime m_update_time;
    Rows<AppDbTable::AppMasterLeagueTypeData> m_league_type_master_list;
};
