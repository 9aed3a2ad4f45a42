#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"
#include "app/room/AppRoomBattle.h"
#include "base/Routine.h"
#include "net/http/ingame/IngameParams.h"
#include "schema/AppDataConst.h"

class AppNumberAnimation;
class ClipPlayer;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The second page of a rank stadium's result: the points or rating that the battle gained, the new total and the new
/// place counting up one after another, and for a league played by rating its trophy with an arrow of the league to
/// come: up, down or kept. A tap makes the counts jump to their ends.
class AppResultPointRanking : public AppScriptBaseMenuExtend {
public:
    enum class eButtonID { NextButton };

    static constexpr char STATUS_ICON_PATH[] = "Blueprints/RankStadium/RankStadiumStatusIcon";
    static constexpr float COUNT_START_SECONDS = 1.5f;
    static constexpr float COUNT_STEP_SECONDS = 0.7f;
    static constexpr float COUNT_STEP_TAPPED_SECONDS = 0.01f;
    static constexpr float COUNT_SECONDS = 0.01f;
    static constexpr float ARROW_SECONDS = 2.1f;

    static void Describe(Fields<AppResultPointRanking>& fields);

    void Preload();
    void InitFirst(const std::any& param) override;
    void Initialize(const std::any& master_info, CallbackInfo) override;
    void Disp() override;
    void Hide() override { SetActive(false); }
    void OnScreenTaped() override;

    bool IsNextButtonSelected() const { return m_nextbtn_selected; }
    void SetEnableNextButton(bool enable);

    bool IsDispStatusIcon() const { return m_disp_status_icon; }

    /// The battle that the reply answers was left by another player sooner than a battle counts, and the player itself
    /// played it to its end: a reply that pays nothing is then told why, in a box that the page's Next waits for.
    void SetLeftEarlyByOthers(bool left) { m_left_early_by_others = left; }
    /// Whether the page tells that the battle counted for nothing.
    bool TellsCountedForNothing() const { return m_tells_counted_for_nothing; }

protected:
    void OnDeleted() override;

    /// The counts of a reply, as the page starts them.
    void SetCounts(const RankedEndResponse& reply);
    /// The league's name, trophy and way of ranking.
    void SetLeague(const std::string& name, const std::string& trophy, int ranking_method);
    void ShowUser();
    /// The player, the button and the page's standby, once the counts are set.
    void StartPage();

    Ref<AppNumberAnimation> m_prev_rank_number;

private:
    Routine PlayCount();
    void Count(const Ref<AppNumberAnimation>& display, int from, int to);
    void ShowStatusArrow();
    /// Next, once the player has read why the battle paid nothing, where the page tells it.
    void EnableNextAfterNotice();
    void ReleaseIcons();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);

    Ref<SceneObject> NextButton;
    Ref<ClipPlayer> m_base_anim;
    Ref<vqGui::AppTextComponent> m_user_name;
    Ref<vqGui::vqImageComponent> m_player_icon1;
    Ref<vqGui::vqImageComponent> m_player_icon2;
    Ref<AppNumberAnimation> m_new_rank_number;
    Ref<AppNumberAnimation> m_got_pts_number;
    Ref<AppNumberAnimation> m_got_rate_number;
    Ref<AppNumberAnimation> m_total_pts_number;
    Ref<AppNumberAnimation> m_total_rate_number;
    Ref<SceneObject> m_trophy;
    Ref<vqGui::AppTextComponent> m_league_name;
    Ref<vqGui::vqImageComponent> m_trophy_icon;
    Ref<Transform> m_rank_status_icon_parent;

    Ref<AppNumberAnimation> m_active_got_number;
    Ref<AppNumberAnimation> m_active_total_number;
    Ref<SceneObject> m_rank_status_icon_obj;
    AppDataConst::eWithinEffType m_status_type = AppDataConst::eWithinEffType::None;
    Rows<AppPointRewardData> m_point_reward_list;
    int m_now_disp_point_reward = 0;
    int m_pre_rank_no = 0;
    int m_now_rank_no = 0;
    int m_pre_rank_total_point = 0;
    int m_now_rank_total_point = 0;
    bool m_nextbtn_selected = false;
    bool m_disp_status_icon = false;
    bool m_taped = false;
    bool m_left_early_by_others = false;
    bool m_tells_counted_for_nothing = false;
    int m_notice_box = -1;
    std::string m_icon1_taken;
    std::string m_icon2_taken;
    std::string m_trophy_taken;
};
