#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/Array.h"
#include "battle/condition/AppBattleConditionTeamView.h"
#include "battle/core/AppBattleScore.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

class AppController;
class AppCPUController;
class AppPlayer;

/// The teams of one battle: four slots of two members, each team's controller and computer brain, the members'
/// players, and the numbers that the rules, the HUD, the computer and the network read and write (HP, stock, score
/// and rank, when a team lost, give-up and disqualification, and the action counters sent with the results). Each
/// frame it runs the teams in a fixed order for the battle manager.
///
/// A team or member index out of range never fails: a query answers its default and a setter does nothing.
class AppTeamManager : public vqBase, public AppBattleConditionTeamView {
public:
    static constexpr int TEAM_MAX = 4;
    static constexpr int MEMBER_MAX = 2;
    static constexpr int ACTIONCOUNT_UID_MAX = 65535;
    /// A team that has not lost holds this lose time: 30 s short of the largest, so that adding to it cannot wrap.
    static constexpr int64_t NOT_LOST_TIME = std::numeric_limits<int64_t>::max() - 30 * 10'000'000LL;

    enum class eRank { First, Second, Third, Fourth, None };

    enum class eActionCount {
        UseItem,
        Ringout_Atk,
        Ringout_AtkH,
        Ringout_AtkSp,
        Ringout_Own,
        Ringout_Myself,
        ChangeTag,
        AtkNormalHit,
        AtkNormal_AirHit,
        AtkHardHit,
        AtkHard_AirHit,
        AtkSpecHit,
        AtkSpec_AirHit,
        Kime,
        Hit_DamageFloor,
        Damage,
        AtkNormalAct,
        AtkNormal_AirAct,
        AtkHardAct,
        AtkHard_AirAct,
        AtkSpecAct,
        AtkSpec_AirAct,
        DoubleJump,
        Max
    };
    static constexpr int ACTION_COUNT_NUM = static_cast<int>(eActionCount::Max);

    struct stPlayerInfo {
        int plid = 0;
        int colorid = 0;
        float Hp = 0;
        float HpMax = 0;
        Vector3 initPos;
        std::shared_ptr<AppPlayer> player;
        /// By `eActionCount`. Absent before the member is set up and after the battle.
        Array<int64_t> ActionCount;
        /// Recent attacks of this member that already counted a hit, oldest first.
        std::optional<std::deque<int64_t>> ActionCountCheck;
    };

    struct stTeamInfo {
        int Groupe = 0;
        int Stock = 0;
        int64_t LoseTime = NOT_LOST_TIME;
        int Score = 0;
        /// The part of `Score` that the result's rest-stock bonus added. Every player counts each team's bonus
        /// once, when it counts its own result, so frame records carry the score without it.
        int RestStockBonus = 0;
        float ScoreRate = 0;
        eRank ScoreRank = eRank::First;
        std::array<stPlayerInfo, MEMBER_MAX> playerInfo;
        int UiRefIndex = 0;
        std::shared_ptr<AppCPUController> Cpu;
        bool bChangeCharacter = false;
        bool bIsGiveup = false;
        bool bIsDsq = false;
        /// Its player was still connected when the fight was decided.
        bool bIsInAtFinish = false;
    };

    AppTeamManager();

    // Set-up and frame

    /// Sets up every team of the battle setting; `ctrl` is the team this client controls.
    virtual void CreatePlayer(int ctrl);
    virtual void SettingPlayer() {}
    /// Tag changes that were asked for, computer brains, controllers, the push-apart, then every player.
    void PreStep();
    void MainStep();
    void AfterStep();
    /// In place of the steps while the battle is paused.
    void ExecutePause();
    /// Every player's `Execution`; the battle frame does not call it.
    virtual void Execution();
    virtual void Pause();
    virtual void Restart();
    void Dispose() override;

    /// The start slot of the `team_index`-th present team: a permutation of the slots chosen by the seed.
    int GetStageInitPos(int team_index, int rand_seed) const;
    void DeleteStageInitPosCombination() { m_StageInitPos_CombinationList.reset(); }

    // Members and teams

    std::shared_ptr<AppPlayer> GetPlayer(int team, int member) const;
    /// Member 0 if it is on the stage, else member 1 if it is, else null.
    std::shared_ptr<AppPlayer> GetActiveCharacter(int team) const;
    bool IsActiveCharacter(int team, int member) const override;
    /// Players on the stage over all teams.
    int GetActiveTeamNum() const;
    /// The first player on the stage that this client controls.
    std::shared_ptr<AppPlayer> GetControllCharacter() const;
    std::shared_ptr<AppController> GetController(int team) const;
    std::shared_ptr<AppCPUController> GetCpu(int team) const;
    int GetControllTeamNo() const { return m_ControlTeam; }
    bool HasCreatePlayer(int team) const;
    /// A copy; the team must be 0 to 3. Before the teams are made, an empty one.
    stTeamInfo GetInfo(int team) const { return m_teamInfo ? m_teamInfo->at(static_cast<size_t>(team)) : stTeamInfo{}; }
    Vector3 GetPlayerInitPos(int team, int member) const;

    /// Swaps the team's member on the stage at once, carrying its state over.
    void ChangeActiveCharactor(int team, bool chg_ctrl, bool countup);
    /// The swap runs at the start of the next pre-step, when the team has a member standing by.
    void RequestChangeActiveCharactor(int team);
    bool IsExistChangeCharactor(int team) const;
    /// The players of team `select` become this client's.
    void ChangeControll(int select);

    void SetDeactiveCharactor(int team);
    /// Takes the team off the stage for good. A second call does nothing.
    void SetDsqCharactor(int team);
    bool IsDsq(int team) const;
    void SetGiveup(int team, bool flag);
    bool IsGiveup(int team) const;
    /// The team's player was still connected on the frame that decided the fight: a game that goes after it keeps
    /// the place that it fought for.
    void SetInAtFinish(int team);
    bool IsInAtFinish(int team) const;
    /// Decides whether the team, whose game went with its own battle clock at `its_clock` by the last record that came
    /// from it, this game's at `own_clock`, of the battle's `limit`, was still in at the finish (`SetInAtFinish`);
    /// called once it is seen gone, before it is taken for a leaver. Those that had left or given up before it are out
    /// of the fight, whatever stock they took with them, and count for nothing here. It went after the frame that
    /// decided its fight where the last stock of every other team still in had fallen before it went: it was the last
    /// standing, and had won, though this game's own knock-out frame had yet to come. So it did too where its clock
    /// had run out with the team behind the best of the others still in, or ahead of them all, and this game's stood
    /// within `AppNetFrameData::CLOCKS_APART_SECONDS` of the limit, as two honest games' clocks stand apart: its own
    /// time-up frame decided its fight, after which its game counts no ring-out of its fighter. One tied at the top
    /// goes into a sudden death, one whose clock says that its time is up while this fight has longer to go is a leaver
    /// still, and so is one already disqualified at its going.
    void DecideGoneWasInAtFinish(int team, float its_clock, float own_clock, float limit);
    /// The team left a fight with other players that it could still have fought: its player gave up, or its game
    /// went before the fight was decided, with stock left. It is disqualified on the HUD and ranked as
    /// disconnected; one whose game goes after the decision is neither. `connected` is its player's link now.
    bool IsLeaver(int team, bool connected) const;
    int GetUIRefIndex(int team) const;
    void SetUIRefIndex(int team, int index);
    bool IsUITap() const { return false; }

    // Numbers

    float GetPlayerHp(int team, int member) const override;
    float GetPlayerHp(int team) const;
    void SetPlayerHP(float hp, int team, int member) override;
    /// Never above the base maximum; there is no floor.
    void AddPlayerHP(float add, int team, int member);
    /// The base maximum with the fighter's parameter and condition bonuses on it.
    float GetPlayerHpMax(int team, int member) const override;
    float GetPlayerHpMax(int team) const;
    void SetPlayerHPMax(float max, int team, int member);
    /// The special attack's cool-down time of the member's fighter.
    float GetPlayerSp(int team, int member) const;
    float GetPlayerSp(int team) const;
    void SetPlayerSP(float sp, int team, int member);

    int GetTeamStock(int team) const;
    void SetTeamStock(int stock, int team);
    int GetActiveTeamMaxStock() const;
    int64_t GetTeamLoseTime(int team) const;
    void SetTeamLoseTime(int64_t time, int team);
    int GetTeamScore(int team) const;
    void SetTeamScore(int team, int score);
    /// Adds `score` times the team's rate, truncated, and ranks the teams again; returns what it added.
    int AddTeamScore(int team, int score);
    /// Adds the result's rest-stock bonus as `AddTeamScore` does, and keeps it apart in the team's numbers.
    void AddTeamRestStockBonus(int team, int score);
    /// What the team fought for: its score without the result's rest-stock bonus, as its frame records carry it.
    int GetTeamFightScore(int team) const;
    void SetTeamScoreRate(int team, float rate);
    eRank GetTeamScoreRank(int team) const;
    /// Equal scores share the better rank; the next lower score skips ranks.
    void CalculateTeamScoreRank();
    void AddScoreLog(AppBattleScore::eId id) { m_score_log.push_back(id); }

    // Action counters

    /// The state number in the upper bits and a serial that tells apart actions of one state.
    int64_t GetNextActionCountID(int64_t acttype);
    void AddActionCount(int team, int member, eActionCount type);
    int64_t GetActionCountList(int team, int member, eActionCount type) const;
    /// The member's live counters, not a copy.
    Array<int64_t> GetActionCountList(int team, int member) const;
    void SetActionCount(int team, int member, eActionCount type, int64_t count);
    bool IsActionCountOverrap(int team, int member, int64_t id) const;
    /// Keeps the newest ids only.
    void AddActionCountOverrap(int team, int member, int64_t id);

    /// The size limit of each member's recent-action queue.
    int ACTIONCOUNT_CHECKNUM = 15;

private:
    static bool IsTeam(int team) { return team >= 0 && team < TEAM_MAX; }
    static bool IsMember(int member) { return member >= 0 && member < MEMBER_MAX; }
    const stTeamInfo* Team(int team) const;
    stTeamInfo* Team(int team);
    const stPlayerInfo* Member(int team, int member) const;
    stPlayerInfo* Member(int team, int member);

    /// The most stock that any team but this one has left, of those that neither left nor gave up.
    int GetBestStockStillInBesides(int team) const;
    void CreateStageInitPosCombination();
    void CreateTeam(int team, int slot);
    /// Overlapping fighters of different teams are pushed apart along x.
    void ExtrudeFighters();

    std::optional<std::array<stTeamInfo, TEAM_MAX>> m_teamInfo;
    int m_ControlTeam = 0;
    std::optional<std::array<std::shared_ptr<AppController>, TEAM_MAX>> m_Controller;
    std::vector<AppBattleScore::eId> m_score_log;
    int m_ActionCount_UniqueId = 0;
    std::optional<std::vector<std::vector<int>>> m_StageInitPos_CombinationList;
};
