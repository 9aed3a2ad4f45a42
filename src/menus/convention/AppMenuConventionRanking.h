#pragma once

#include <memory>
#include <vector>

#include "app/AppMenuConst.h"
#include "menus/rankstadium/AppMenuRankStadiumRanking.h"

class AppMenuHttpReqCompeRankingListFlow;

/// The ranking of the running convention: the player's standing over a list of players, the top, those around the
/// player or those whom it follows. In the second qualifier and the final a second row of tabs restyles the views
/// for the first or the second qualifier; the list is always the running race's.
class AppMenuConventionRanking : public AppMenuRankStadiumPage {
public:
    static constexpr int BUTTON_GROUP = 316;
    static constexpr char ROW_PATH[] = "Blueprints/Convention/ConventionRankingPanel";
    static constexpr char MY_ROW_PATH[] = "Blueprints/Convention/ConventionPlayerRankingPanel";

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ReqList };
    enum class eButtonID {
        PrimaryTopButton,
        PrimaryMyButton,
        PrimaryFriendButton,
        SecondaryTopButton,
        SecondaryMyButton,
        SecondaryFriendButton,
        Primary,
        Secondary,
        TableViewItemTop = 100
    };
    enum class eViewMode { Top, My, Friend };
    enum class eSendMessageID { TransReward };

    using stPanelInfo = AppRankStadiumRankingTableViewLayoutItem::stPanelInfo;

    static void Describe(Fields<AppMenuConventionRanking>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eViewMode GetViewMode() const { return m_view_mode; }
    AppMenuConst::eConventionLeagueType GetViewLeague() const { return m_view_league_type; }
    const std::vector<stPanelInfo>& GetRows() const { return m_ranking_list; }

protected:
    bool IsAtRest() const override { return GetStatus() == eStatusID::Active; }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void SetActiveRankButton();
    void RequestRankingList();
    void OnSuccessRankingList();
    void CreateTableView();
    int CreateRankingList();
    void InitUserInfoPanel();

    Ref<vqGui::AppTextComponent> SUB_TITLE_TEXT;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<SceneObject> LEAGUE_BUTTON_ROOT;
    Ref<SceneObject> PRIMARY_BUTTON_PANEL;
    Ref<SceneObject> SECONDARY_BUTTON_PANEL;
    Ref<AppButton> PRI_TOP_BUTTON;
    Ref<AppButton> PRI_MY_BUTTON;
    Ref<AppButton> PRI_FRIEND_BUTTON;
    Ref<AppButton> SEC_TOP_BUTTON;
    Ref<AppButton> SEC_MY_BUTTON;
    Ref<AppButton> SEC_FRIEND_BUTTON;
    Ref<AppButton> PRIMARY_BUTTON;
    Ref<AppButton> SECONDARY_BUTTON;
    Ref<AppLabelStyleComponent> BORDER_TEXT_STYLE;
    Ref<AppLabelStyleComponent> NOW_LEAGUE_TEXT_STYLE;
    Ref<AppLabelStyleComponent> RATE_TEXT_STYLE;
    Ref<AppLabelStyleComponent> RANK_TEXT_STYLE;
    Ref<vqGui::vqImageComponent> TROPHY_IMAGE;
    /// Says that nobody has a place yet, over a list that the answer left empty.
    Ref<SceneObject> EMPTY_NOTE;

    std::vector<stPanelInfo> m_ranking_list;
    Ref<SceneObject> m_table_view_panel_base_obj;
    Ref<SceneObject> m_table_view_panel_my_base_obj;
    std::shared_ptr<AppRankStadiumRankingTableViewLayoutInterface> m_table_view_interface;
    AppMenuConst::eConventionLeagueType m_view_league_type = AppMenuConst::eConventionLeagueType::Primary;
    eViewMode m_view_mode = eViewMode::My;
    std::shared_ptr<AppMenuHttpReqCompeRankingListFlow> m_req_ranking_list;
};
