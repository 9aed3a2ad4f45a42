/*
 * Keeps the rows and the layout interface of three reward lists, one set for each view mode, made
 * when the mode is first shown and held until the menu ends or the convention changes. ListOf
 * joins a mode to its set, and SetViewMode, CreateRows and ReleaseTableViews work through it. The
 * status goes from Invalid to Standby in InitFirst, to Active in Initialize and back to Invalid in
 * MenuEndRelease.
 */
#pragma once

#include <memory>
#include <vector>

#include "menus/rankstadium/AppMenuRankStadiumReward.h"

/// What the running convention pays: in the first qualifier its league rewards alone; from the second on, behind three
/// tabs, the league rewards, the point rewards with those earned marked, and the rewards by final place with the
/// player's own marked. The rewards don't open at large.
class AppMenuConventionReward : public AppMenuRankStadiumPage {
public:
    static constexpr int BUTTON_GROUP = 315;
    static constexpr char ROW_PATH[] = "Blueprints/Convention/ConventionRewardPanel";
    static constexpr char ICON_PATH[] = "Blueprints/Convention/ConventionRewardItem";

    enum class eStatusID { Invalid, Standby, Active, MenuEnd };
    using eViewMode = AppRankStadiumRewardTableViewLayoutItem::eMode;
    // The values double as the priorities under which the tabs are registered in BUTTON_GROUP.
    enum class eButtonID { PrimaryList, PointList, RankList };
    enum class eSendMessageID { TransRanking };

    using stPanelInfo = AppRankStadiumRewardTableViewLayoutItem::stPanelInfo;

    static void Describe(Fields<AppMenuConventionReward>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    // The status has no field here: SetStatus writes it to the base's step counter, from which it
    // is cast back.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eViewMode GetViewMode() const { return m_view_mode; }
    // Null for a mode whose rows haven't been made yet.
    const std::vector<stPanelInfo>* GetRows(eViewMode mode) const;

protected:
    bool IsAtRest() const override { return GetStatus() == eStatusID::Active; }

private:
    // Rows and interface point at members of the menu, so a List must not outlive it.
    struct List {
        Ref<AppTableViewLayout> view;
        std::unique_ptr<std::vector<stPanelInfo>>* rows;
        std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface>* interface;
    };

    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    List ListOf(eViewMode mode);
    bool SetViewMode(eViewMode mode);
    bool CreateRows(eViewMode mode);
    void ReleaseTableViews();

    Ref<SceneObject> PRIMARY_MENU;
    Ref<AppTableViewLayout> PRIMARY_LEAGUE_TABLE_VIEW;
    Ref<SceneObject> SECONDARY_MENU;
    Ref<AppTableViewLayout> POINT_TABLE_VIEW;
    Ref<AppTableViewLayout> RANK_TABLE_VIEW;
    // The league list behind the tabs; it shares m_league_rows with PRIMARY_LEAGUE_TABLE_VIEW.
    Ref<AppTableViewLayout> LEAGUE_TABLE_VIEW;
    Ref<AppButton> PRIMARY_REWARD_BUTTON;
    Ref<AppButton> POINT_REWARD_BUTTON;
    Ref<AppButton> RANK_REWARD_BUTTON;

    Ref<SceneObject> m_table_view_panel_base_obj;
    Ref<SceneObject> m_table_view_panel_icon_base_obj;
    std::unique_ptr<std::vector<stPanelInfo>> m_league_rows;
    std::unique_ptr<std::vector<stPanelInfo>> m_point_rows;
    std::unique_ptr<std::vector<stPanelInfo>> m_rank_rows;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_league_interface;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_point_interface;
    std::shared_ptr<AppRankStadiumRewardTableViewLayoutInterface> m_rank_interface;
    eViewMode m_view_mode = eViewMode::League;
    // The convention for which the lists were built, 0 for none.
    int m_compe_id = 0;
};
