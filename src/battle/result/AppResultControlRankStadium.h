#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "battle/result/AppCompetitionRewardComponent.h"
#include "battle/result/AppResultControl.h"
#include "net/http/ingame/IngameParams.h"

class AppBattleSetting;
class AppMenuRewardItemDetailWindow;
class AppResultPointRanking;
class AppResultRewardRankedBase;
class AppResultScoreRankingMenu2;
class ClipPlayer;

/// The result of a rank stadium's battle: the ranking, then the points or rating it gained and the place it reached,
/// then what it paid, each page entering and leaving with a clip of the screen. Without the server's answer to the
/// battle's end the ranking is all there is, and its button reads OK.
class AppResultControlRankStadium : public AppResultControlBase {
public:
    using stRankstadiumMasterInfo = AppRoomResult::stRankstadiumMasterInfo;
    using stUserInfo = AppResultUserInfo;

    /// The screen's clips, by their place in `m_anim_name`.
    enum class eAnim { ScoreToIn, ScoreToOut, ResultToIn, ResultToOut, RewardsToIn, RewardsToOut };

    /// The own player's name and fighters, which the ranking fills and the later pages show; a convention's result
    /// shares it.
    static inline stUserInfo m_user_info;

    static void Describe(Fields<AppResultControlRankStadium>& fields);

    void InitFirst(const std::any& settings) override;
    void Initialize(const std::any&, CallbackInfo) override {}
    void InitializeExecution() {}
    void Execution() override;
    void MenuEndRelease() override;
    void OnScreenTaped() override;

    void SetData(const AppRoomResult::stBattleResultInfo& info, std::shared_ptr<const AppBattleSetting> setting);

    /// The server counts a ranked battle that a player left only when it had been fought for this long.
    static constexpr float LEAST_COUNTED_SECONDS = 20;
    /// Whether another player left the battle (gave up or lost its connection) before it could count, while the
    /// player played it to its end.
    static bool IsLeftEarlyByOthers(const AppRoomResult::stBattleResultInfo& info);
    bool IsFinished() const { return m_finish; }
    bool IsRankingOnly() const { return m_ranking_only; }
    int GetStep() const { return m_Rno; }

    void OnEventMenu(const std::any& event);
    void ShowDetailWindow(const std::any& data);
    void InitDetailWindow();
    void ReleaseDetailWindow();

    Ref<AppResultScoreRankingMenu2> GetRankingPage() const { return m_result_GameResult; }
    Ref<AppResultPointRanking> GetPointPage() const { return m_result_PointRanking; }
    Ref<AppResultRewardRankedBase> GetRewardPage() const { return m_result_Rewards; }

protected:
    /// Takes the battle's reply and rows out of the mailbox: whether the later pages have what they show.
    virtual bool TakePosted();
    /// Whether the ranking's button reads OK when nothing follows it.
    virtual bool IsOkAlone() const { return true; }
    virtual void PreloadRewardPage();
    /// What the pages are given: the reply, and the rows of what was played.
    virtual std::any GetPageReply() const { return m_rankstadium_param; }
    virtual std::any GetPageMasterInfo() const { return m_rankstadium_master_info; }

private:
    /// The reply and the stadium's rows go to the page, which then shows itself.
    void OpenPage(const Ref<AppScriptBaseMenuExtend>& page);
    void Play(eAnim clip, bool queued = false);
    bool IsAnimationPlaying() const;
    void ClearMasterInfo() { m_rankstadium_master_info = {}; }

    static constexpr std::array<const char*, 6> m_anim_name = {
        "RankStudiumResultScoreToIn",   "RankStudiumResultScoreToOut",  "RankStudiumResultResultToIn",
        "RankStudiumResultResultToOut", "RankStudiumResultRewardsToIn", "RankStudiumResultRewardsToOut"};

    Ref<AppResultScoreRankingMenu2> m_result_GameResult;
    Ref<AppResultPointRanking> m_result_PointRanking;
    Ref<AppResultRewardRankedBase> m_result_Rewards;
    Ref<ClipPlayer> m_screen_animation;
    std::vector<Ref<SceneObject>> HIDE_OBJECT_LIST;

    int m_Rno = 0;
    bool m_finish = false;
    bool m_ranking_only = true;
    std::shared_ptr<AppRankStadiumEndResponseParam> m_rankstadium_param =
        std::make_shared<AppRankStadiumEndResponseParam>();
    stRankstadiumMasterInfo m_rankstadium_master_info;
    std::shared_ptr<AppMenuRewardItemDetailWindow> m_reward_detail_window;
};
