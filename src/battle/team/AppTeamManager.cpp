/*
 * Holds the records of the battle's teams (players, stock, HP, scores, ranks, counters) and drives
 * their players through the frame. Construction makes the controllers and the list of start-slot
 * orders; CreatePlayer then fills the records from the battle setting. PreStep, MainStep and
 * AfterStep each fan out to the players in the same team order, with brains, controllers and the
 * pushing apart of fighters run ahead of the players' own pre-step. Record lookups go through Team
 * and Member, which give null for a bad index or after Dispose, so getters fall back to neutral
 * values and setters do nothing.
 */
#include "battle/team/AppTeamManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/hit/AppPrimitive.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "schema/realtime/AppNetFrameData.h"

namespace {

using rPrio = AppCharacterBase::rPrio;

/// Every ordering of the slots 0..n-1, in lexicographic order.
void AddPermutations(std::vector<int>& partial, int n, std::vector<std::vector<int>>& out) {
    // Depth-first: each level tries the free slots in rising order, which gives the lexicographic
    // order. For n = 2 the result is {0,1}, {1,0}; for n = 3 there are six orders. With n = 0 the
    // loop never runs and `out` stays empty, a case GetStageInitPos checks for.
    for (int slot = 0; slot < n; ++slot) {
        if (std::ranges::find(partial, slot) != partial.end()) continue;
        partial.push_back(slot);
        if (static_cast<int>(partial.size()) < n) {
            AddPermutations(partial, n, out);
        } else {
            out.push_back(partial);
        }
        // Undoes this level's choice, so the caller's partial order is intact for the next slot.
        partial.pop_back();
    }
}

// Fractions of the overlap, not distances. They need not add up to 1: what neither fighter gives
// way remains as overlap for the following frames.
struct PushShares {
    float a;
    float b;
};

/// How much of the overlap each of two fighters gives way: an attacker stands its ground.
PushShares SharesByPriority(rPrio a, rPrio b) {
    const bool a_attacks = a == rPrio::Attack;
    const bool b_attacks = b == rPrio::Attack;
    // With an attacker in the pair the shares add up to 1, so the overlap is resolved within one
    // frame.
    if (a_attacks && b_attacks) return {0.5f, 0.5f};
    if (a_attacks) return {0.05f, 0.95f};
    if (b_attacks) return {0.95f, 0.05f};
    // Without an attacker the pair drifts apart gradually. An overlap of 1.0 shrinks by 0.3 when
    // `a` has the higher priority, and by 0.17 otherwise, equal priorities included.
    if (a > b) return {0.15f, 0.15f};
    return {0.02f, 0.15f};
}

/// In team order, member 0 before member 1.
void EachPlayer(const AppTeamManager& teams, void (AppPlayer::*step)()) {
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
            // The local shared_ptr keeps the player alive for the length of the step, even if the
            // step itself changes the team records.
            if (const std::shared_ptr<AppPlayer> player = teams.GetPlayer(team, member)) (player.get()->*step)();
        }
    }
}

} // namespace

// The slot orders depend on how many teams the battle setting uses, so the setting should be in
// place before construction; without one, all TEAM_MAX slots are permuted.
AppTeamManager::AppTeamManager() {
    m_teamInfo = std::array<stTeamInfo, TEAM_MAX>{};
    m_Controller.emplace();
    for (int team = 0; team < TEAM_MAX; ++team) (*m_Controller)[static_cast<size_t>(team)] = Make<AppController>(team);
    m_score_log.reserve(32);
    CreateStageInitPosCombination();
}

// Records

const AppTeamManager::stTeamInfo* AppTeamManager::Team(int team) const {
    // Tests the optional before indexing, so calls after Dispose get null instead of touching a
    // destroyed array.
    return m_teamInfo && IsTeam(team) ? &(*m_teamInfo)[static_cast<size_t>(team)] : nullptr;
}

AppTeamManager::stTeamInfo* AppTeamManager::Team(int team) {
    return m_teamInfo && IsTeam(team) ? &(*m_teamInfo)[static_cast<size_t>(team)] : nullptr;
}

const AppTeamManager::stPlayerInfo* AppTeamManager::Member(int team, int member) const {
    const stTeamInfo* const info = Team(team);
    // A null team falls through as a null member, so callers need only one check for both indices.
    return info && IsMember(member) ? &info->playerInfo[static_cast<size_t>(member)] : nullptr;
}

AppTeamManager::stPlayerInfo* AppTeamManager::Member(int team, int member) {
    stTeamInfo* const info = Team(team);
    return info && IsMember(member) ? &info->playerInfo[static_cast<size_t>(member)] : nullptr;
}

// Start slots

void AppTeamManager::CreateStageInitPosCombination() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    int present = TEAM_MAX;
    if (setting && setting->m_TeamSetting) {
        // Only used teams count, so that the orders never name a slot beyond the number of teams
        // taking part.
        present =
            static_cast<int>(std::ranges::count_if(setting->m_TeamSetting, &AppBattleSetting::stTeamSetting::IsUsed));
    }
    m_StageInitPos_CombinationList.emplace();
    std::vector<int> partial;
    AddPermutations(partial, present, *m_StageInitPos_CombinationList);
}

int AppTeamManager::GetStageInitPos(int team_index, int rand_seed) const {
    // Without a usable list the teams stand in their plain order.
    if (!m_StageInitPos_CombinationList || m_StageInitPos_CombinationList->empty() || !IsTeam(team_index)) {
        return team_index;
    }
    // The seed of -2^31 has no absolute value in 32 bits; it keeps the plain order.
    if (rand_seed == INT32_MIN) return team_index;
    const auto& list = *m_StageInitPos_CombinationList;
    // The seed picks the order by remainder, so the same seed and team count give the same
    // placement everywhere. With three teams there are six orders: seed -5 gives 5 % 6 = 5, the
    // last order {2,1,0}, and index 0 starts in slot 2.
    const std::vector<int>& order = list[static_cast<size_t>(std::abs(rand_seed) % static_cast<int>(list.size()))];
    // An index past the end of the order, possible if more teams are in use than when the list was
    // built, keeps its own number.
    return team_index < static_cast<int>(order.size()) ? order[static_cast<size_t>(team_index)] : team_index;
}

// Set-up

void AppTeamManager::CreatePlayer(int ctrl) {
    // Stored before the early return and before any team is made, because CreateTeam compares
    // against it to choose the brain, the control flag and the input.
    m_ControlTeam = ctrl;
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!setting || !setting->m_TeamSetting || !m_teamInfo) return;
    int present = 0;
    for (int team = 0; team < TEAM_MAX && team < setting->m_TeamSetting.Length(); ++team) {
        if (!setting->m_TeamSetting[team].IsUsed()) continue;
        const bool network = AppBattleNetworkManager::IsActiveNet();
        // The slot follows the count of teams present, not the team number, so unused teams leave
        // no gap: with teams 0 and 2 in use, they take positions 0 and 1. Only a networked battle
        // shuffles them by the seed.
        CreateTeam(team, network ? GetStageInitPos(present, setting->m_RandomSeed) : present);
        ++present;
    }
}

void AppTeamManager::CreateTeam(int team, int slot) {
    // Relies on the caller: the setting must exist, the records must be alive and `team` must be
    // in range, since none of this is checked again here.
    const AppBattleSetting::stTeamSetting& setting = AppBattleManager::GetSetting()->m_TeamSetting[team];
    stTeamInfo& info = *Team(team);
    info.Groupe = setting.group;
    info.Stock = setting.stock;
    if (team == m_ControlTeam || setting.bcpu) {
        // The controlled team's brain plays for the player's auto mode.
        info.Cpu = Make<AppCPUController>();
        // A controlled team that is not a CPU team gets the AutoMode level; a CPU team gets the
        // level from its setting, even when it is also the controlled one.
        info.Cpu->Initialize(team, setting.bcpu ? setting.cpu_level : AppCpu::eLevel::AutoMode);
    }
    info.Score = 0;
    info.RestStockBonus = 0;
    info.ScoreRate = 1;
    info.ScoreRank = eRank::First;
    // Marks the team as still in the fight until SetTeamLoseTime stores a real time.
    info.LoseTime = NOT_LOST_TIME;
    info.bIsGiveup = false;
    info.bIsDsq = false;

    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    // Without a stage the slots are spread 6 units apart around the origin: slots 0 to 3 give x =
    // -9, -3, 3 and 9.
    const Vector3 init_pos = stage ? stage->GetInitPos(slot) : Vector3(6.0f * static_cast<float>(slot) - 9.0f, 0, 0);

    const std::shared_ptr<AppController> controller = GetController(team);
    for (int member = 0; member < MEMBER_MAX; ++member) {
        stPlayerInfo& member_info = info.playerInfo[static_cast<size_t>(member)];
        member_info.initPos = init_pos;
        // The player object is made even for a member without a character, so a non-null player
        // does not mean that a fighter exists.
        if (!member_info.player) member_info.player = Make<AppPlayer>();
        // Counters and the list of remembered ids start afresh for each set-up, even when the
        // player object is reused.
        member_info.ActionCount = Array<int64_t>(ACTION_COUNT_NUM);
        member_info.ActionCountCheck.emplace();
        const int chara_id = member == 0 ? setting.characterId_1 : setting.characterId_2;
        // An id of zero or less means an empty member slot. Its player is never created, so
        // IsExistChangeCharactor does not offer it for a tag switch.
        if (chara_id <= 0) continue;
        // Member 0 starts on the stage and member 1 waits off it. Both members of the controlled
        // team get the control flag, so control need not move when they switch.
        member_info.player->CreateCharacter(chara_id, team, member, info.Groupe, init_pos, member == 0,
                                            team == m_ControlTeam, setting.bcpu);
        if (!controller) continue;
        if (team == m_ControlTeam) {
            controller->CreateMockInput();
        } else {
            controller->RemoveMockInput();
        }
    }
}

// The frame

void AppTeamManager::PreStep() {
    if (!m_teamInfo) return;
    for (int team = 0; team < TEAM_MAX; ++team) {
        // Tag switches come first, so brains, controllers and pushing all see the fighter that is
        // now on the stage. The exchange clears the request as it reads it, so one request causes
        // at most one switch.
        if (std::exchange(Team(team)->bChangeCharacter, false)) ChangeActiveCharactor(team, false, true);
    }
    for (int team = 0; team < TEAM_MAX; ++team) {
        // Brains run before the controllers, so that what a brain decides is there when its
        // controller executes in the same frame.
        if (Team(team)->Cpu) Team(team)->Cpu->Execution();
    }
    for (int team = 0; team < TEAM_MAX; ++team) {
        if (const std::shared_ptr<AppController> controller = GetController(team)) controller->Execution();
    }
    // Fighters are pushed apart before the players' pre-steps, which therefore start from the
    // separated positions.
    ExtrudeFighters();
    EachPlayer(*this, &AppPlayer::PreStep);
}

void AppTeamManager::MainStep() {
    EachPlayer(*this, &AppPlayer::MainStep);
}

void AppTeamManager::AfterStep() {
    EachPlayer(*this, &AppPlayer::AfterStep);
    for (int team = 0; team < TEAM_MAX; ++team) {
        // Input is updated after all players have finished the frame, so no player sees it change
        // partway through.
        if (const std::shared_ptr<AppController> controller = GetController(team)) controller->UpdateInput();
    }
}

void AppTeamManager::ExecutePause() {
    EachPlayer(*this, &AppPlayer::ExecutePause);
}
void AppTeamManager::Execution() {
    EachPlayer(*this, &AppPlayer::Execution);
}
void AppTeamManager::Pause() {
    EachPlayer(*this, &AppPlayer::Pause);
}
void AppTeamManager::Restart() {
    EachPlayer(*this, &AppPlayer::Restart);
}

void AppTeamManager::ExtrudeFighters() {
    std::array<std::shared_ptr<AppCharacterBase>, TEAM_MAX> fighters;
    for (int team = 0; team < TEAM_MAX; ++team) {
        const std::shared_ptr<AppPlayer> player = GetActiveCharacter(team);
        fighters[static_cast<size_t>(team)] = player ? player->GetCharacter() : nullptr;
        // Clears last frame's mark for all fighters before any pair is tested. Clearing inside the
        // pair loop would wipe a mark set by an earlier pair.
        if (fighters[static_cast<size_t>(team)]) fighters[static_cast<size_t>(team)]->SetExtrusionChara(false);
    }
    for (int i = 0; i < TEAM_MAX; ++i) {
        AppCharacterBase* const a = fighters[static_cast<size_t>(i)].get();
        if (!a) continue;
        // Starts past `a`'s own team, so a pair is handled once and a fighter is never tested
        // against itself.
        for (int j = a->GetTeamIndex() + 1; j < TEAM_MAX; ++j) {
            AppCharacterBase* const b = fighters[static_cast<size_t>(j)].get();
            // A fighter with priority None takes no part in pushing, neither moving nor being an
            // obstacle.
            if (!b || a->GetActionPriority() == rPrio::None || b->GetActionPriority() == rPrio::None) continue;
            if (a->IsNoExtructionSeq() || b->IsNoExtructionSeq()) continue;
            const std::shared_ptr<AppCapsule>& a_prim = a->GetExtructionPrim();
            const std::shared_ptr<AppCapsule>& b_prim = b->GetExtructionPrim();
            if (!a_prim || !b_prim || !b_prim->IsHitPrimitive(a_prim.get())) continue;

            // Both positions are read before either fighter moves, so the two pushes use the same
            // overlap. They are read anew for each pair, so a fighter already pushed by one
            // opponent meets the next from its new place.
            const Vector3 a_pos = a->GetLocalPosition();
            const Vector3 b_pos = b->GetLocalPosition();
            const float dx = a_pos.x - b_pos.x;
            // Measured along x only. With ranges 0.8 and 0.8 and x positions 0 and 1, the overlap
            // is 1.6 - 1 = 0.6.
            const float penetration = a_prim->GetRange() + b_prim->GetRange() - std::fabs(dx);
            // One that may not be moved leaves all of it to the other; of two such, the second still gives way.
            const PushShares by_priority = SharesByPriority(a->GetActionPriority(), b->GetActionPriority());
            PushShares shares = by_priority;
            // The order of these two tests matters: when both fighters are immovable, the second
            // replaces the first's result. If `a` attacks and both are immovable, the shares end
            // as 0 and 0.95.
            if (b->IsImmovableSeq()) shares = {1.0f, 0.0f};
            if (a->IsImmovableSeq()) shares = {0.0f, b->IsImmovableSeq() ? by_priority.b : 1.0f};
            // Points from `b` toward `a`, so each fighter moves away from the other. In the
            // example of 0.6 overlap with two attackers, `a` at 0 goes to -0.3 and `b` at 1 goes
            // to 1.3, exactly 1.6 apart. At equal x, `a` goes right and `b` left.
            const float direction = dx < 0 ? -1.0f : 1.0f;
            const auto push = [](AppCharacterBase& fighter, Vector3 from, float move) {
                const Vector3 to = from + Vector3(move, 0, 0);
                // Tiny moves still change the position but do not mark the fighter as pushed.
                if (Distance(from, to) > 0.01f) fighter.SetExtrusionChara(true);
                fighter.SetLocalPosition(to, false);
                // Recomputed from the previous position, so the recorded move of the frame
                // includes the push.
                fighter.SetPrevMove(to - fighter.GetPrevPos());
            };
            push(*a, a_pos, direction * shares.a * penetration);
            push(*b, b_pos, -direction * shares.b * penetration);
        }
    }
}

// Can be called more than once: each part is reset after its release, and a second call finds
// nothing left to do.
void AppTeamManager::Dispose() {
    if (m_teamInfo) {
        for (stTeamInfo& info : *m_teamInfo) {
            for (stPlayerInfo& member : info.playerInfo) {
                if (member.player) member.player->Dispose();
                // The brain belongs to the team but is released inside the member loop; setting it
                // to null keeps the second member from releasing it again.
                if (info.Cpu) {
                    info.Cpu->Release();
                    info.Cpu = nullptr;
                }
                member.ActionCount = nullptr;
                member.ActionCountCheck.reset();
            }
        }
        // Drops the manager's references to the players. From here on the record lookups give
        // null.
        m_teamInfo.reset();
    }
    if (m_Controller) {
        for (const std::shared_ptr<AppController>& controller : *m_Controller) {
            if (controller) controller->Dispose();
        }
        m_Controller.reset();
    }
    m_StageInitPos_CombinationList.reset();
}

// Members and teams

std::shared_ptr<AppPlayer> AppTeamManager::GetPlayer(int team, int member) const {
    const stPlayerInfo* const info = Member(team, member);
    return info ? info->player : nullptr;
}

std::shared_ptr<AppPlayer> AppTeamManager::GetActiveCharacter(int team) const {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        // The first active member wins; the rest of the code keeps at most one member of a team on
        // the stage by switching them in pairs.
        if (IsActiveCharacter(team, member)) return GetPlayer(team, member);
    }
    return nullptr;
}

bool AppTeamManager::IsActiveCharacter(int team, int member) const {
    const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
    return player && player->IsActiveCharacter();
}

int AppTeamManager::GetActiveTeamNum() const {
    int count = 0;
    for (int team = 0; team < TEAM_MAX; ++team) {
        // Counts active members rather than teams, which is the same number while each team has at
        // most one on the stage.
        for (int member = 0; member < MEMBER_MAX; ++member) count += IsActiveCharacter(team, member) ? 1 : 0;
    }
    return count;
}

std::shared_ptr<AppPlayer> AppTeamManager::GetControllCharacter() const {
    for (int team = 0; team < TEAM_MAX; ++team) {
        for (int member = 0; member < MEMBER_MAX; ++member) {
            const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
            // Both members of a controlled team carry the control flag, so the active test is what
            // picks the one being played.
            if (player && player->IsControll() && player->IsActiveCharacter()) return player;
        }
    }
    return nullptr;
}

std::shared_ptr<AppController> AppTeamManager::GetController(int team) const {
    return m_Controller && IsTeam(team) ? (*m_Controller)[static_cast<size_t>(team)] : nullptr;
}

std::shared_ptr<AppCPUController> AppTeamManager::GetCpu(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->Cpu : nullptr;
}

bool AppTeamManager::HasCreatePlayer(int team) const {
    // True once the player object exists, whether or not it has a fighter.
    return GetPlayer(team, 0) != nullptr;
}

Vector3 AppTeamManager::GetPlayerInitPos(int team, int member) const {
    const stPlayerInfo* const info = Member(team, member);
    return info ? info->initPos : Vector3::ZERO;
}

void AppTeamManager::ChangeActiveCharactor(int team, bool chg_ctrl, bool countup) {
    if (!Team(team)) return;
    int active = -1;
    // Finds who is on the stage before anything changes; `active` keeps that old index for the
    // rest of the method.
    for (int member = 0; member < MEMBER_MAX && active < 0; ++member) {
        if (IsActiveCharacter(team, member)) active = member;
    }
    if (active >= 0) {
        // Relies on a team having exactly two members, 0 and 1.
        const int other = 1 - active;
        const std::shared_ptr<AppPlayer> leaving = GetPlayer(team, active);
        const std::shared_ptr<AppPlayer> arriving = GetPlayer(team, other);
        if (leaving && arriving && leaving->GetCharacter() && arriving->GetCharacter()) {
            AppCharacterBase& out = *leaving->GetCharacter();
            AppCharacterBase& in = *arriving->GetCharacter();
            // Grapple links are cut before the status is taken and the fighter leaves, so it does
            // not stay tied to an opponent while off the stage.
            out.SetGrappleAttackId(-1);
            out.SetGrappleDeffenceId(-1);
            out.DeleteBlowEffect();
            out.SetEffectComponentActive(false);
            // Taken while the leaving fighter is still active, and applied only after the arriving
            // one is on the stage, so that deactivation cannot alter what is handed over.
            const AppCharacterBase::stCopyStatusInfo status = out.GetCopyStatusInfo();
            leaving->SetActiveCharacter(false);
            arriving->SetActiveCharacter(true);
            in.CopyStatus_ActiveChange(status);
            in.SetEffectComponentActive(true);
            in.CreatePermanentlyEff();
            AppBattleUIController::ChangeActiveCharacter(team, other);
        }
        if (team == AppBattleManager::GetControlTeamIndex()) AppBattleManager::SuccessChangeCharacter();
    }
    if (chg_ctrl) ChangeControll(team);
    // The switch is credited to the member that was on the stage before it, not to the one that
    // came in.
    if (countup && active >= 0) AddActionCount(team, active, eActionCount::ChangeTag);
}

void AppTeamManager::RequestChangeActiveCharactor(int team) {
    // Only raises a flag; the switch happens at the start of the next PreStep, never in the middle
    // of a step. Repeated requests before then merge into one.
    if (stTeamInfo* const info = Team(team); info && IsExistChangeCharactor(team)) info->bChangeCharacter = true;
}

bool AppTeamManager::IsExistChangeCharactor(int team) const {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
        // A candidate must have a fighter and be off the stage. This is also true of a team with
        // nobody on the stage, but the switch in PreStep then finds no active member and does
        // nothing.
        if (player && player->IsCreated() && !player->IsActiveCharacter()) return true;
    }
    return false;
}

void AppTeamManager::ChangeControll(int select) {
    for (int team = 0; team < TEAM_MAX; ++team) {
        for (int member = 0; member < MEMBER_MAX; ++member) {
            // Control is exclusive: giving it to one team takes it from all others. A `select`
            // outside the team range leaves no team controlled.
            if (const std::shared_ptr<AppPlayer> player = GetPlayer(team, member)) player->SetContoller(team == select);
        }
    }
}

// Takes the team off the stage and hides its UI without touching its stock or its give-up and
// disqualification flags.
void AppTeamManager::SetDeactiveCharactor(int team) {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
        if (!player || !player->IsActiveCharacter() || !player->GetCharacter()) continue;
        player->GetCharacter()->SetGrappleAttackId(-1);
        player->GetCharacter()->SetGrappleDeffenceId(-1);
        player->SetActiveCharacter(false);
        AppBattleUIController::HiddenTeamUI(team);
    }
}

void AppTeamManager::SetDsqCharactor(int team) {
    stTeamInfo* const info = Team(team);
    // Only the first call acts, so the UI is not told twice. The flag is set even when no fighter
    // is on the stage, and the stock stays as it was.
    if (!info || info->bIsDsq) return;
    info->bIsDsq = true;
    for (int member = 0; member < MEMBER_MAX; ++member) {
        const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
        if (!player || !player->IsActiveCharacter() || !player->GetCharacter()) continue;
        player->GetCharacter()->SetGrappleAttackId(-1);
        player->GetCharacter()->SetGrappleDeffenceId(-1);
        player->SetActiveCharacter(false);
        AppBattleUIController::DsqTeamUI(team);
    }
}

bool AppTeamManager::IsDsq(int team) const {
    const stTeamInfo* const info = Team(team);
    return info && info->bIsDsq;
}

void AppTeamManager::SetGiveup(int team, bool flag) {
    if (stTeamInfo* const info = Team(team)) info->bIsGiveup = flag;
}

bool AppTeamManager::IsGiveup(int team) const {
    const stTeamInfo* const info = Team(team);
    return info && info->bIsGiveup;
}

void AppTeamManager::SetInAtFinish(int team) {
    if (stTeamInfo* const info = Team(team)) info->bIsInAtFinish = true;
}

bool AppTeamManager::IsInAtFinish(int team) const {
    const stTeamInfo* const info = Team(team);
    return info && info->bIsInAtFinish;
}

int AppTeamManager::GetBestStockStillInBesides(int team) const {
    int best = 0;
    for (int other = 0; other < TEAM_MAX; ++other) {
        // One that left or gave up is out of the fight, whatever stock it took with it.
        if (other != team && !IsGiveup(other) && !IsDsq(other)) best = std::max(best, GetTeamStock(other));
    }
    return best;
}

void AppTeamManager::DecideGoneWasInAtFinish(int team, float its_clock, float own_clock, float limit) {
    // Its going was judged when it was seen: one taken off the stage then stays a leaver, as its HUD shows it.
    const int stock = GetTeamStock(team);
    // A team without stock has already lost, and the other flags are verdicts already reached, so
    // none of them is judged again.
    if (stock <= 0 || IsGiveup(team) || IsDsq(team) || IsInAtFinish(team)) return;
    const int best_other = GetBestStockStillInBesides(team);
    const bool last_standing = best_other == 0;
    // Its own time-up frame decided its fight, behind the best of the others or ahead of them all: only a ring-out
    // takes a stock, its own game decides those of its fighter and counts none after its time up, whether or not its
    // window stays open, and the others' stocks only fall from here. Only a tie at the top fights on. This game's
    // clock has to stand near the limit too, so that a game whose clock says its time is up while this fight has
    // longer to go gains nothing by it.
    const bool decided_by_its_clock = limit > 0 && its_clock >= limit &&
                                      own_clock >= limit - AppNetFrameData::CLOCKS_APART_SECONDS && stock != best_other;
    // With a limit of 180 and both clocks at 180, a stock of 2 against a best of 1 or 3 counts as
    // in at the finish, while 2 against 2 does not. A limit of 0 or less turns the clock rule off;
    // being the last one standing counts whatever the clocks say.
    if (last_standing || decided_by_its_clock) SetInAtFinish(team);
}

bool AppTeamManager::IsLeaver(int team, bool connected) const {
    if (GetTeamStock(team) <= 0) return false;
    // Giving up makes a leaver even of a connected team. A lost connection does so only if the
    // team was not marked as in at the finish, so DecideGoneWasInAtFinish has to run before this
    // is asked about a team that went.
    return IsGiveup(team) || (!connected && !IsInAtFinish(team));
}

int AppTeamManager::GetUIRefIndex(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->UiRefIndex : -1;
}

void AppTeamManager::SetUIRefIndex(int team, int index) {
    if (stTeamInfo* const info = Team(team)) info->UiRefIndex = index;
}

// Numbers

float AppTeamManager::GetPlayerHp(int team, int member) const {
    const stPlayerInfo* const info = Member(team, member);
    return info ? info->Hp : 0;
}

float AppTeamManager::GetPlayerHp(int team) const {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        if (IsActiveCharacter(team, member)) return GetPlayerHp(team, member);
    }
    return 0;
}

void AppTeamManager::SetPlayerHP(float hp, int team, int member) {
    if (stPlayerInfo* const info = Member(team, member)) info->Hp = hp;
}

void AppTeamManager::AddPlayerHP(float add, int team, int member) {
    stPlayerInfo* const info = Member(team, member);
    if (!info) return;
    info->Hp += add;
    // Only the upper end is capped, at the stored HpMax: 90 plus 30 with a maximum of 100 gives
    // 100, while 90 minus 120 gives -30. SetPlayerHP has no cap at all.
    if (info->Hp > info->HpMax) info->Hp = info->HpMax;
}

float AppTeamManager::GetPlayerHpMax(int team, int member) const {
    const stPlayerInfo* const info = Member(team, member);
    if (!info) return 0;
    // Without a fighter there are no bonuses to apply, so the stored maximum is returned as it is.
    if (!info->player || !info->player->GetCharacter()) return info->HpMax;
    const AppCharacterBase& fighter = *info->player->GetCharacter();
    float base = info->HpMax;
    float rate = 1;
    if (const AppCharacterParam::AppCalculateStatus* const bonus = fighter.GetCalculateParam()) {
        base += bonus->MaxHp_Add;
        rate = bonus->MaxHp_Rate;
    }
    if (const std::shared_ptr<AppBattleCondtionManager> conditions = fighter.GetCondition()) {
        base += conditions->Calculate_MaxHp();
    }
    // The rate multiplies the sum of the stored maximum and both additions, so conditions are
    // scaled too: (1000 + 100 + 50) * 1.2 = 1380.
    return rate * base;
}

float AppTeamManager::GetPlayerHpMax(int team) const {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        if (IsActiveCharacter(team, member)) return GetPlayerHpMax(team, member);
    }
    return 0;
}

void AppTeamManager::SetPlayerHPMax(float max, int team, int member) {
    if (stPlayerInfo* const info = Member(team, member)) info->HpMax = max;
}

float AppTeamManager::GetPlayerSp(int team, int member) const {
    const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
    // SP lives in a timer of the fighter, not in the team record, so a member without a fighter
    // reads 0 and SetPlayerSP has no effect on it.
    return player && player->GetCharacter()
               ? player->GetCharacter()->GetTimeParam(AppCharacterBase::eTimer::CoolTime_Sp)
               : 0;
}

float AppTeamManager::GetPlayerSp(int team) const {
    for (int member = 0; member < MEMBER_MAX; ++member) {
        if (IsActiveCharacter(team, member)) return GetPlayerSp(team, member);
    }
    return 0;
}

void AppTeamManager::SetPlayerSP(float sp, int team, int member) {
    const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
    if (player && player->GetCharacter()) {
        player->GetCharacter()->SetTimeParam(AppCharacterBase::eTimer::CoolTime_Sp, sp);
    }
}

int AppTeamManager::GetTeamStock(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->Stock : 0;
}

void AppTeamManager::SetTeamStock(int stock, int team) {
    if (stTeamInfo* const info = Team(team)) info->Stock = stock;
}

int AppTeamManager::GetActiveTeamMaxStock() const {
    if (!m_teamInfo) return 0;
    // Looks at every team record, including teams that gave up or were disqualified, unlike
    // GetBestStockStillInBesides.
    return std::ranges::max(*m_teamInfo, {}, &stTeamInfo::Stock).Stock;
}

int64_t AppTeamManager::GetTeamLoseTime(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->LoseTime : 0;
}

void AppTeamManager::SetTeamLoseTime(int64_t time, int team) {
    if (stTeamInfo* const info = Team(team)) info->LoseTime = time;
}

int AppTeamManager::GetTeamScore(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->Score : 0;
}

void AppTeamManager::SetTeamScore(int team, int score) {
    // Stores the score as given, without the rate, and leaves the ranks alone; they follow at the
    // next CalculateTeamScoreRank or AddTeamScore.
    if (stTeamInfo* const info = Team(team)) info->Score = score;
}

int AppTeamManager::AddTeamScore(int team, int score) {
    stTeamInfo* const info = Team(team);
    if (!info) return 0;
    // The fraction is cut off toward zero: 15 at a rate of 1.5 is 22.5 and adds 22. The scaled
    // amount is returned so that callers can account for what was really added.
    const int added = static_cast<int>(static_cast<float>(score) * info->ScoreRate);
    info->Score += added;
    CalculateTeamScoreRank();
    return added;
}

void AppTeamManager::AddTeamRestStockBonus(int team, int score) {
    const int added = AddTeamScore(team, score);
    // Records the scaled amount, so GetTeamFightScore can subtract it exactly. From a score of
    // 100, a bonus of 50 at rate 1.5 gives a score of 175, a bonus of 75 and a fight score of 100
    // still.
    if (stTeamInfo* const info = Team(team)) info->RestStockBonus += added;
}

int AppTeamManager::GetTeamFightScore(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->Score - info->RestStockBonus : 0;
}

void AppTeamManager::SetTeamScoreRate(int team, float rate) {
    if (stTeamInfo* const info = Team(team)) info->ScoreRate = rate;
}

AppTeamManager::eRank AppTeamManager::GetTeamScoreRank(int team) const {
    const stTeamInfo* const info = Team(team);
    return info ? info->ScoreRank : eRank::None;
}

void AppTeamManager::CalculateTeamScoreRank() {
    if (!m_teamInfo) return;
    std::array<int, TEAM_MAX> order{0, 1, 2, 3};
    // Reads through `order`, so the argument is a place in the ranking, not a team number.
    const auto score = [&](int position) { return (*m_teamInfo)[static_cast<size_t>(order[position])].Score; };
    for (int i = 0; i < TEAM_MAX; ++i) {
        for (int j = i + 1; j < TEAM_MAX; ++j) {
            // Swaps only on a strictly lower score, which sorts from high to low and leaves the
            // records themselves in place.
            if (score(i) < score(j)) std::swap(order[i], order[j]);
        }
    }
    for (int i = 0; i < TEAM_MAX; ++i) {
        stTeamInfo& info = (*m_teamInfo)[static_cast<size_t>(order[i])];
        // A tie takes the rank just written for the place above, so longer ties share one rank,
        // and the next lower score skips the places used. Scores 50, 80, 80 and 10 give teams 0 to
        // 3 the rank values 2, 0, 0 and 3.
        info.ScoreRank = i > 0 && score(i) == score(i - 1) ? (*m_teamInfo)[static_cast<size_t>(order[i - 1])].ScoreRank
                                                           : static_cast<eRank>(i);
    }
}

// Action counters

int64_t AppTeamManager::GetNextActionCountID(int64_t acttype) {
    // The type sits above the low 16 bits and the running number below: type 3 with number 5 gives
    // 3 * 65536 + 5 = 196613. All types share one running number.
    const int64_t id = acttype * 65536 + m_ActionCount_UniqueId;
    // The number runs from 0 to ACTIONCOUNT_UID_MAX - 1 and then starts over, so an id can come
    // back after a full round.
    m_ActionCount_UniqueId = m_ActionCount_UniqueId + 1 > ACTIONCOUNT_UID_MAX - 1 ? 0 : m_ActionCount_UniqueId + 1;
    return id;
}

void AppTeamManager::AddActionCount(int team, int member, eActionCount type) {
    const stPlayerInfo* const info = Member(team, member);
    const int index = static_cast<int>(type);
    // An unknown type is ignored rather than growing the array, and the null test covers a member
    // that was not set up.
    if (info && info->ActionCount && index >= 0 && index < info->ActionCount.Length()) ++info->ActionCount[index];
}

int64_t AppTeamManager::GetActionCountList(int team, int member, eActionCount type) const {
    const stPlayerInfo* const info = Member(team, member);
    const int index = static_cast<int>(type);
    return info && info->ActionCount && index >= 0 && index < info->ActionCount.Length() ? info->ActionCount[index] : 0;
}

Array<int64_t> AppTeamManager::GetActionCountList(int team, int member) const {
    const stPlayerInfo* const info = Member(team, member);
    return info ? info->ActionCount : nullptr;
}

void AppTeamManager::SetActionCount(int team, int member, eActionCount type, int64_t count) {
    const stPlayerInfo* const info = Member(team, member);
    const int index = static_cast<int>(type);
    if (info && info->ActionCount && index >= 0 && index < info->ActionCount.Length()) info->ActionCount[index] = count;
}

bool AppTeamManager::IsActionCountOverrap(int team, int member, int64_t id) const {
    const stPlayerInfo* const info = Member(team, member);
    // Recognises only the ids still in the member's short queue; an id that was pushed out counts
    // as new again.
    return info && info->ActionCountCheck &&
           std::ranges::find(*info->ActionCountCheck, id) != info->ActionCountCheck->end();
}

void AppTeamManager::AddActionCountOverrap(int team, int member, int64_t id) {
    stPlayerInfo* const info = Member(team, member);
    if (!info || !info->ActionCountCheck) return;
    // Does not look for the id first, so callers should ask IsActionCountOverrap before adding; a
    // repeated id would take up a second place and push out an older one sooner.
    info->ActionCountCheck->push_back(id);
    // The queue is trimmed once it reaches the limit, so it keeps one id fewer than the limit.
    if (static_cast<int>(info->ActionCountCheck->size()) >= ACTIONCOUNT_CHECKNUM) info->ActionCountCheck->pop_front();
}
