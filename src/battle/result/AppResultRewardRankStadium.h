#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Routine.h"
#include "net/http/ingame/IngameParams.h"
#include "schema/AppDataConst.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleRewardBox;
class AppCompetitionRewardComponent;
class AppPlayTimePanelComponent;
class AppTotalPointPanelComponent;

/// The last page of a ranked result: the experience and gold that the battle paid, its rewards, and the play-count
/// reward of the day or the event's next point reward, each shown in turn before the way on opens. The rank
/// stadium's and the convention's pages differ in the reply and the tables they read, and in what a tap and a long
/// press do.
class AppResultRewardRankedBase : public AppScriptBaseMenuExtend {
public:
    enum class eButtonID { NextButton };

    static constexpr float IN_ANIMATION_SECONDS = 1.5f;
    static constexpr float AFTER_REWARDS_SECONDS = 0.3f;
    static constexpr float AFTER_GET_ICON_SECONDS = 1.0f;

    static void Describe(Fields<AppResultRewardRankedBase>& fields);

    void Initialize(const std::any&, CallbackInfo) override {}
    void Disp() override;
    void Hide() override { SetActive(false); }
    void OnScreenTaped() override;

    bool IsNextButtonSelected() const { return m_nextbtn_selected; }
    void SetEnableNextButton(bool enable);

    Ref<AppCompetitionRewardComponent> GetCompetitionReward() const { return m_compe_reward_box_comp; }
    Ref<AppBattleRewardBox> GetRewardBox() const { return m_battle_reward_box; }
    Ref<AppPlayTimePanelComponent> GetPlayTimePanel() const { return m_playtime_reward_box; }
    Ref<AppTotalPointPanelComponent> GetTotalPointPanel() const { return m_point_reward_box; }

    Ref<SceneObject> NextButton;
    Ref<SceneObject> NextText;
    Ref<SceneObject> OkText;
    Ref<Transform> m_compe_reward_box_parent;
    Ref<Transform> m_battle_reward_parent;
    Ref<Transform> m_point_reward_parent;
    Ref<Transform> m_playtime_reward_parent;

protected:
    void OnDeleted() override;

    /// Makes the panels that every result has, hidden until their turn.
    void PreloadPanels();
    /// The steps that every reply takes: the panels, the caption and the button.
    void SetUpReply(const RankedEndResponse& response, Delegate<void(AppDataConst::eItemKind, int)> on_long_press);
    /// The fourth panel, by the event's way of ranking.
    void SetUpFourthPanel(int ranking_method, int point_reward_target_id);
    /// The play-count panel of the event of that type.
    virtual void SetUpPlayTimePanel(int type_id) = 0;
    /// Whether a tap is kept for the panels that have not started yet.
    virtual bool KeepsTaps() const = 0;
    /// Tells of a reward that the page shows nowhere else in a box of its own, whose closing comes back to
    /// `cb_EndRankupDlg`; false when there is none left to tell of.
    virtual bool TellsNextReward() { return false; }
    /// The page's end: the rewards' window and Next take taps, once every box has been closed.
    void cb_EndRankupDlg();

    Ref<AppCompetitionRewardComponent> m_compe_reward_box_comp;
    Ref<AppBattleRewardBox> m_battle_reward_box;
    Ref<AppTotalPointPanelComponent> m_point_reward_box;
    Ref<AppPlayTimePanelComponent> m_playtime_reward_box;
    int m_play_count = 0;
    int m_type_id = 0; ///< Of the rank stadium or the convention that was played.
    int m_pre_rank_total_point = 0;
    int m_now_rank_total_point = 0;
    bool m_nextbtn_selected = false;
    bool m_tapped = false;

private:
    Routine WaitInAnimation();
    void cb_InAnimFinish();
    void cb_ExpAnimFinish();
    Routine cb_EndTimer();
    void cb_EndTimer2();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
};

/// The rewards of a rank stadium's battle: a tap before the panels start skips their counting, a long press on a
/// reward shows it at large, and the day's play-count rewards are kept for their message.
class AppResultRewardRankStadium : public AppResultRewardRankedBase {
public:
    /// Asks the control to show a reward at large, with an `AppMenuRewardItemDetailWindow::stSettingInfo`.
    static constexpr int EVENT_SHOW_DETAIL = 2;

    static void Describe(Fields<AppResultRewardRankStadium>& fields);

    void Preload(const std::any& data);
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& master_info, CallbackInfo) override;

    void OnLongPressRewardItem(AppDataConst::eItemKind item_kind, int item_id);
    /// The message of the next of the day's play-count rewards; false when there is none to show.
    bool DispMsgBox();

    const Rows<AppDailyRewardData>& GetDailyRewards() const { return m_daily_reward_list; }

protected:
    void SetUpPlayTimePanel(int type_id) override;
    bool KeepsTaps() const override { return true; }
    /// An event ranked by points has no play-count panel: its day's rewards, which wait in the present box, are told
    /// of one box each.
    bool TellsNextReward() override;

private:
    void cb_EndDailyRewardMsg(AppMessageBoxButton::eButtonID id);

    Rows<AppDailyRewardData> m_daily_reward_list;
    int m_now_disp_daily_reward = 0;
};

/// The rewards of a convention's battle: the same page, which hears a tap only while a count runs.
class AppResultRewardConvention : public AppResultRewardRankedBase {
public:
    static void Describe(Fields<AppResultRewardConvention>& fields);

    void Preload();
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& master_info, CallbackInfo) override;

protected:
    /// A convention counts no plays.
    void SetUpPlayTimePanel(int type_id) override;
    bool KeepsTaps() const override { return false; }
};

/// An empty reward page that shows and hides itself.
class AppResultRewardMenu : public AppScriptBaseMenuExtend {
public:
    void InitFirst(const std::any&) override {}
    void Initialize(const std::any&, CallbackInfo) override {}
    void Disp() override { SetActive(true); }
    void Hide() override { SetActive(false); }
};
