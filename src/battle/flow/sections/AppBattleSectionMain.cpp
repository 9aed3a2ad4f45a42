/*
 * Runs the fight and an optional sudden death as a state machine on m_Rno, stepped once per
 * Execution. The two fight steps share StepFight, which polls the judges and the network; the
 * other steps belong to StepSuddenDeath. A time up waits in StepTimeUp until the players have
 * reported, then either ends the battle or fixes m_SuddenDeathTeams and leads through fade, new
 * stage, peer wait and agreed start back into StepFight. The ready flags set on the own fighter
 * are what the waiting steps look for. Every way out goes through RequestChangeNextSection, which
 * stamps the lose times before it asks for the next section.
 */
#include "battle/flow/sections/AppBattleSectionMain.h"

#include <algorithm>

#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "sound/AudioManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"

namespace {

using r0 = AppCharacterBase::r0;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;
using eJudgeType = AppBattleJudgeBase::eJudgeType;

/// Far off the stage, where a team that is out of the sudden death waits.
constexpr Vector3 OUT_OF_STAGE{-200, -200, 0};
constexpr float SUDDEN_SHOW_AFTER = 1.0f;
constexpr float SUDDEN_PIN_UNTIL = 0.5f;

// Null when the team has no active player or the player has no character, so callers check the
// result before use.
std::shared_ptr<AppCharacterBase> GetActiveFighter(int team) {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    return player ? player->GetCharacter() : nullptr;
}

// Looks at the state from GetChgState as well as the current one, so that OnJudged does not
// replace a game over with the idle state that Freeze sets.
bool IsWaitingGameOver(const AppCharacterBase& fighter) {
    return fighter.GetCurState() == r0::gameover_wait || fighter.GetChgState() == r0::gameover_wait;
}

/// Holds the fighter still: no input, standing.
void Freeze(AppCharacterBase& fighter) {
    fighter.SetInputCancel(true);
    fighter.ChgState(r0::idle, true);
}

// Visits the current fighter of each active computer team and passes over those that wait in game
// over. The loop is bounded by the length of m_TeamSetting too, since the array may hold fewer
// entries than TEAM_MAX.
void ForEachCpuFighter(const std::function<void(AppCharacterBase&)>& each) {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!setting) return;
    for (int team = 0; team < AppBattleSetting::TEAM_MAX && team < setting->m_TeamSetting.Length(); ++team) {
        if (!AppBattleManager::IsActiveTeam(team) || !setting->m_TeamSetting[team].bcpu) continue;
        const std::shared_ptr<AppCharacterBase> fighter = GetActiveFighter(team);
        if (fighter && fighter->GetCurState() != r0::gameover_wait) each(*fighter);
    }
}

/// On a start point of the stage, facing the way that the point faces, with the partner beside.
void PlaceAtStart(AppPlayer& player, AppCharacterBase& fighter, const AppBattleStageManager& stage, int point) {
    // The status is reset and the state set to idle before the move, so the fighter arrives on the
    // point without what it was doing in the fight.
    fighter.ResetStatusForSuddenDeath();
    fighter.ChgState(r0::idle, true);
    fighter.SetLocalPosition(stage.GetInitPos(point), true);
    fighter.ChangeCharacterDirection(stage.GetInitDir(point) ? Vector3::RIGHT : Vector3::LEFT, true);
    player.SetPositionAll(stage.GetInitPos(point));
}

bool IsReadyToNext(ePlNetworkState state) {
    return AppBattleNetworkManager::GetInstance().IsReadyToNext(static_cast<int>(state));
}

/// Another player has gone on to the end of the battle: its end waits for the scores to be counted.
bool IsPeerEnded() {
    return AppBattleNetworkManager::GetInstance().IsAnyReadyToNext(static_cast<int>(ePlNetworkState::ReadyToCalcScore));
}

} // namespace

// Starting the fight

void AppBattleSectionMain::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
        // A battle with several players starts its clock through the network section; otherwise
        // the clock simply runs from here.
        if (AppBattleManager::IsMultiBattle()) {
            AppBattleSectionNet::StartFightClock(*time);
        } else {
            time->SetUpdate(true);
        }
    }
    if (const auto spots = AppBattleManager::GetCharChgObjManager()) spots->StartExec();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (setting && setting->m_ItemRateType != AppDataConst::eItemRule::None) {
        if (const auto items = AppBattleManager::GetBattleItemManager()) items->StartExec();
    }
    m_Rno = RNO_FIGHT;
    m_IsFinishStartProduction = false;
    // SetupSuddenDeath fills this set itself when it is empty, so teams left over from an earlier
    // run would be taken for the tied ones.
    m_SuddenDeathTeams.reset();
}

void AppBattleSectionMain::Execution() {
    // A pause holds every step, including the network check in StepFight and the waits of the
    // sudden death.
    if (m_is_paused) return;
    AppBattleSectionBase::Execution();
    if (m_Rno == RNO_FIGHT || m_Rno == RNO_SUDDEN_FIGHT) {
        StepFight();
    } else {
        StepSuddenDeath();
    }
}

void AppBattleSectionMain::StepFight() {
    // Leaving by choice passes true, so the give-up is sent to the others. The return keeps a
    // judgement of the same frame from being handled on top.
    if (AppBattleUIController::IsSelectExitToResult() || AppBattleUIController::IsSelectGiveUp()) {
        RequestNextAndAdvance(true);
        return;
    }

    const std::shared_ptr<AppBattleJudgeManager> judges = AppBattleManager::GetJudgeManager();
    if (judges && judges->IsJudge()) {
        AppBattleUIController::HiddenToResultWindow();
        AppBattleUIController::ClosePauseMenu(true);
        AppBattleUIController::DisableCommandButtons();
        AppBattleUIController::DisableMenuButton();
        AppBattleUIController::HiddenAnalogPad();
        if (!AppBattleManager::IsAudienceMode()) {
            if (const auto fighter = GetActiveFighter(AppBattleManager::GetControlTeamIndex())) {
                fighter->SetInputCancel(true);
            }
        }
        OnJudged();

        // A sudden death has no second one after it: whatever the judges decided on, the battle
        // ends. In the first fight the judged type chooses the way, and only a time up can lead to
        // a sudden death.
        if (m_Rno == RNO_SUDDEN_FIGHT) {
            RequestNextAndAdvance(false);
        } else {
            switch (judges->GetJudgedType()) {
                case eJudgeType::None: break;
                case eJudgeType::Time: OnJudgedTimeUp(); break;
                case eJudgeType::Stock: OnJudgedStockLost(); break;
                case eJudgeType::OwnStockLost: OnJudgedOwnStockLost(); break;
                case eJudgeType::GiveUp:
                case eJudgeType::TutorialComplete: OnJudgedGiveUp(); break;
            }
        }
    }
    // Checked in frames without a judgement too. Losing the others is not giving up, hence false:
    // no give-up message goes out.
    if (!CheckNetworkState()) RequestNextAndAdvance(false);
}

// Stops the fighters that this machine controls, its own and the computer's, and reports the own
// player as ready for the sudden-death check that StepTimeUp waits for. A spectator controls none,
// so it only loses the rest time display.
void AppBattleSectionMain::OnJudged() {
    AppBattleUIController::HiddenRestTime();
    if (AppBattleManager::IsAudienceMode()) return;
    if (const auto fighter = GetActiveFighter(AppBattleManager::GetControlTeamIndex())) {
        // The flag is set for a fighter in game over as well. Without it the others would wait in
        // StepTimeUp for a player who is already out.
        fighter->SetReadyToNext(ePlNetworkState::ReadyToChkSuddenDeath, true);
        if (!IsWaitingGameOver(*fighter)) Freeze(*fighter);
    }
    ForEachCpuFighter(Freeze);
}

void AppBattleSectionMain::OnJudgedTimeUp() {
    // The start time of the first fight must not stand any more when RNO_SUDDEN_START_TIME has a
    // new one decided.
    AppBattleNetworkManager::GetInstance().SetBattleStartTime(-1);
    // The time-up frame decides the fight of every team that no sudden death takes on, as the frame of a knock-out
    // does: a player whose game goes while the others come to the sudden-death check has played it to its end. Those
    // tied at the top fight on, where the rules have a sudden death.
    std::bitset<AppBattleManager::TEAM_MAX> decided;
    decided.set();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // With stocks of 2, 2 and 1, teams 0 and 1 are tied and taken out of the set, so only team 2
    // counts as decided. With 3, 2 and 1 a single team is at the top, so the set stays full.
    if (const auto tied = GetTiedTeams(); setting && setting->m_IsUseSuddenDeath && tied.count() > 1) decided &= ~tied;
    NoteInAtFinish(decided);
    m_Rno = RNO_TIME_UP;
}

// Moving m_Rno on leaves the step that made the request, so that step does not make it again in
// the next frame.
void AppBattleSectionMain::RequestNextAndAdvance(bool is_disconnect_net) {
    RequestChangeNextSection(ToInt(eBattleSection::End), is_disconnect_net);
    ++m_Rno;
}

// Teams that still hold stock get a lose time after now, later the more stock they have: 3 stocks
// lie 2 * LOSE_TIME_PER_STOCK behind 1 stock. Teams without stock, given up or disqualified keep
// the time they have.
void AppBattleSectionMain::RequestChangeNextSection(int section, bool is_disconnect_net) {
    if (const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager()) {
        const int64_t now = AppBattleSectionNet::GetNowTicks();
        for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
            const int stock = teams->GetTeamStock(team);
            if (!AppBattleManager::IsActiveTeam(team) || stock <= 0 || teams->IsGiveup(team) || teams->IsDsq(team)) {
                continue;
            }
            teams->SetTeamLoseTime(now + stock * LOSE_TIME_PER_STOCK, team);
        }
        // Passes the full set, as nobody is left to fight on; NoteInAtFinish itself drops those
        // who gave up or are not connected.
        NoteInAtFinish(std::bitset<AppBattleManager::TEAM_MAX>().set());
    }
    if (is_disconnect_net && AppBattleSectionNet::IsActivated()) {
        // The message is a single byte that holds the index of the team giving up.
        const Bytes data(1, static_cast<char>(AppBattleManager::GetControlTeamIndex()));
        AppBattleNetworkManager::GetInstance().SendKeyValue(-1, std::string(AppBattleNetworkManager::KEY_GIVE_UP),
                                                            data);
    }
    RequestChangeSection(section);
    AppBattleUIController::ClosePauseMenu(false);
    AppBattleUIController::HiddenAnalogPad();
    AppBattleUIController::HiddenToResultWindow();
    AppBattleUIController::HiddenCommandButtons();
    AppBattleUIController::HiddenMenuButton();
    AppBattleUIController::HiddenRestTime();
}

// Marks those of the given teams whose room member is connected and who have not given up. Without
// a room GetNetMember returns null, so nothing is marked offline.
void AppBattleSectionMain::NoteInAtFinish(std::bitset<AppBattleManager::TEAM_MAX> teams) {
    const std::shared_ptr<AppTeamManager> manager = AppBattleManager::GetTeamManager();
    for (int team = 0; team < AppBattleManager::TEAM_MAX && manager; ++team) {
        const std::shared_ptr<AppNetMember> member = GetNetMember(team);
        if (teams.test(static_cast<size_t>(team)) && member && member->GetConnectionEnabled() &&
            !manager->IsGiveup(team))
            manager->SetInAtFinish(team);
    }
}

// The team index doubles as the slot in the room. Null without a room or a member in that slot.
std::shared_ptr<AppNetMember> AppBattleSectionMain::GetNetMember(int team_idx) {
    const auto& room = AppNetContainer::GetInstance().GetCurRoom();
    // The own member counts too: the own team is as much in the tie as anyone's.
    return room ? room->GetMemberBySlotInRoom(team_idx, nullptr) : nullptr;
}

// False means that the battle can't go on: the own member or the room is gone, or no other
// connected member is left. In a room of two, the opponent's drop brings others to 0 and StepFight
// ends the battle. An open message box puts the verdict off, so the section does not change
// beneath it.
bool AppBattleSectionMain::CheckNetworkState() const {
    if (!AppBattleSectionNet::IsActivated() || AppMessageBox::IsNowActiveWindow()) return true;
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    const auto& room = AppNetContainer::GetInstance().GetCurRoom();
    if (!self || !room) return false;
    const int control = AppBattleManager::GetControlTeamIndex();
    const auto& members = room->GetMemberList();
    int others = 0;
    for (size_t i = members.size(); i-- > 0;) {
        const auto& member = members[i];
        if (member && member->GetClientId() != self->GetClientId() && member->GetSlotInRoom() != control &&
            member->GetConnectionEnabled()) {
            ++others;
        }
    }
    return others > 0;
}

// Sudden death

bool AppBattleSectionMain::IsEligibleTeam(int team) {
    // Offline an active team is enough. In a network battle the team also needs a connected
    // member, so a dropped player counts neither for the top stock nor for the tie.
    if (!AppBattleManager::IsActiveTeam(team)) return false;
    if (!AppBattleSectionNet::IsActivated()) return true;
    const std::shared_ptr<AppNetMember> member = GetNetMember(team);
    return member && member->GetConnectionEnabled();
}

// Zero when no eligible team has stock, which callers take as no tie. With stocks of 3, 2 and 2
// and the first team disconnected the top is 2, and the other two are tied.
int AppBattleSectionMain::GetTopStock() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    int top = 0;
    for (int team = 0; team < AppTeamManager::TEAM_MAX && teams; ++team) {
        if (IsEligibleTeam(team)) top = std::max(top, teams->GetTeamStock(team));
    }
    return top;
}

bool AppBattleSectionMain::IsEnterSuddenDeath() const {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!setting || !setting->m_IsUseSuddenDeath || !teams) return false;
    const int top = GetTopStock();
    if (top <= 0) return false;
    // Alone against the computer, the player must be among those tied.
    if (AppBattleManager::IsSingleBattle() && teams->GetTeamStock(AppBattleManager::GetControlTeamIndex()) < top) {
        return false;
    }
    return GetTiedTeams().count() > 1;
}

std::bitset<AppBattleManager::TEAM_MAX> AppBattleSectionMain::GetTiedTeams() {
    std::bitset<AppBattleManager::TEAM_MAX> tied;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const int top = GetTopStock();
    // The test for top > 0 matters: with nobody holding stock, the teams at zero would otherwise
    // all equal the top and count as tied.
    for (int team = 0; team < AppBattleManager::TEAM_MAX && teams && top > 0; ++team) {
        if (IsEligibleTeam(team) && teams->GetTeamStock(team) == top) tied.set(static_cast<size_t>(team));
    }
    return tied;
}

// Wider than GetTiedTeams: stocks of 2, 2 and 1 give three teams here and two there. StepTimeUp
// uses it for a spectator, whose stock counts may be behind.
std::bitset<AppBattleManager::TEAM_MAX> AppBattleSectionMain::GetTeamsStillIn() {
    std::bitset<AppBattleManager::TEAM_MAX> still_in;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    for (int team = 0; team < AppBattleManager::TEAM_MAX && teams; ++team) {
        if (IsEligibleTeam(team) && teams->GetTeamStock(team) > 0) still_in.set(static_cast<size_t>(team));
    }
    return still_in;
}

// Rebuilds the battle for the sudden death on the stage that is loaded at the time of the call, so
// the new stage has to be created first. Tied teams are placed with one stock, beaten ones are
// taken off, then the judges, clock and camera start afresh.
void AppBattleSectionMain::SetupSuddenDeath() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    if (!teams || !setting || !stage) return;

    AppAtHitManager::GetInstance().ClearRegist();
    // Called on its own, the set-up takes the teams that are tied now.
    if (m_SuddenDeathTeams.none()) m_SuddenDeathTeams = GetTiedTeams();
    const int64_t now = AppBattleSectionNet::GetNowTicks();
    // Counts the placed teams, not the team indices, so the start points have no gaps: offline,
    // tied teams 1 and 3 get points 0 and 1.
    int k = 0;
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
        const std::shared_ptr<AppCharacterBase> fighter = player ? player->GetCharacter() : nullptr;
        if (teams->GetTeamStock(team) <= 0 || !fighter) continue;
        // A team whose game went after the time up that beat it is out as the others beaten there are: left on the
        // stage with its stock, it would keep the sudden death from ever ending. One that left the fight was taken
        // off already, and one taken into the sudden death that went has left it.
        const bool tied = m_SuddenDeathTeams.test(static_cast<size_t>(team));
        // Of the teams that are no longer eligible, only one that was neither tied nor a leaver
        // gets past this line, and it goes into the branch for the beaten.
        if (!IsEligibleTeam(team) && (tied || teams->IsLeaver(team, false))) continue;
        fighter->SetGrappleAttackId(-1);
        fighter->SetGrappleDeffenceId(-1);
        fighter->DeleteBlowEffect();
        fighter->PrepareInvincibleItem(-1, false);

        if (tied) {
            teams->SetTeamStock(1, team);
            const int point = AppBattleSectionNet::IsActivated() ? teams->GetStageInitPos(k, setting->m_RandomSeed) : k;
            PlaceAtStart(*player, *fighter, *stage, point);
            ++k;
            // Zero is the value that the members start the sudden death with, not a sign of being
            // out; that is shown by a stock of 0 and gameover_wait, as below.
            for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) teams->SetPlayerHP(0, team, member);
        } else {
            // The stock of 0 makes RequestChangeNextSection pass this team over later, so the time
            // set here remains its lose time.
            teams->SetTeamLoseTime(now, team);
            teams->SetTeamStock(0, team);
            fighter->ChgState(r0::gameover_wait, true);
            fighter->SetLocalPosition(OUT_OF_STAGE, true);
        }
    }

    if (const auto judges = AppBattleManager::GetJudgeManager()) judges->ResetWin();
    AppBattleManager::DeleteBulletAll();
    // Both were started in InitializeExecution and are not started again for the sudden death.
    if (const auto spots = AppBattleManager::GetCharChgObjManager()) spots->StopExec();
    if (const auto items = AppBattleManager::GetBattleItemManager()) items->StopExec();

    if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
        time->Initialize(SUDDEN_DEATH_TIME);
        // The clock stands still while its start is replaced, then runs with the new limit. The
        // judges are set up again after it, so that they start on the new time.
        time->SetUpdate(false);
        if (AppBattleManager::IsMultiBattle()) time->SetStartServerTime(now);
        time->SetUpdate(true);
    }
    if (const auto judges = AppBattleManager::GetJudgeManager())
        judges->Initialize(setting->m_Rule, setting->m_Time > 0);

    const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera();
    if (camera) camera->Initialize();
    if (const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam()) {
        m_Suddendeth_CameraValue = {constants->sudden_lookat_pos, constants->sudden_lookfrom_pos,
                                    constants->sudden_fov};
    }
    // At 1 the outside camera has its full weight. Callback_SeqTiming_Suddendeth lowers it to 0
    // and then hands over to the normal camera.
    m_Suddendeth_CameraAlpha = 1;
    if (camera) {
        camera->SetOutSideCameraParam(m_Suddendeth_CameraValue, m_Suddendeth_CameraAlpha);
        camera->SwitchCameraExecute(AppBattleCamera::eCameraExecute::OutSide, true);
    }
}

// Holds the fighters on their points while peers are still loading, so it is called frame after
// frame. Beaten teams are skipped through their stock of 0. If one of three tied teams 0, 1 and 2
// drops out, say team 1, team 2 moves from point 2 to point 1.
void AppBattleSectionMain::SetPositionForce() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    if (!teams || !stage) return;
    int k = 0;
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
        const std::shared_ptr<AppCharacterBase> fighter = player ? player->GetCharacter() : nullptr;
        if (!IsEligibleTeam(team) || teams->GetTeamStock(team) <= 0 || !fighter) continue;
        // Always the k-th start point, also where the set-up drew the points by the seed.
        PlaceAtStart(*player, *fighter, *stage, k++);
        // Movement and landing are worked out at once, so that the fighter stands properly on the
        // ground of the new stage.
        fighter->UpdateMove();
        fighter->UpdateLanding(true);
        for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) teams->SetPlayerHP(0, team, member);
    }
}

// Handles one step per call: a case sets the next m_Rno and the next frame carries it on. The
// waiting steps keep asking whether a peer has ended the battle, as they would otherwise wait for
// someone who won't come.
void AppBattleSectionMain::StepSuddenDeath() {
    const bool is_audience = AppBattleManager::IsAudienceMode();
    switch (m_Rno) {
        case RNO_TIME_UP: StepTimeUp(); break;
        case RNO_SUDDEN_FADE_OUT:
            AppFadeControl::StartFadeOut(-1);
            m_Rno = RNO_SUDDEN_SETUP;
            break;
        case RNO_SUDDEN_SETUP: {
            // The stage is swapped only after the fade out has finished, so the change is not
            // seen. Without a stage manager the step is tried again in the next frame.
            if (AppFadeControl::IsNowFade() || LeaveIfPeerEnded()) break;
            const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
            if (!stage) break;
            stage->ReleaseForSuddenDeath();
            AppBattleUIController::DisableCommandButtons();
            AppBattleUIController::DisableMenuButton();
            AppBattleUIController::HiddenAnalogPad();
            stage->Create(SUDDEN_DEATH_STAGE);
            // Must follow Create, since it reads the start points of the new stage, and come
            // before the ready flag, which tells the others that this player is in place.
            SetupSuddenDeath();
            if (!is_audience) {
                if (const auto fighter = GetActiveFighter(AppBattleManager::GetControlTeamIndex())) {
                    fighter->SetReadyToNext(ePlNetworkState::ReadyToSuddenDeath, true);
                    if (fighter->GetCurState() != r0::gameover_wait) Freeze(*fighter);
                }
            }
            m_TimeCount = 0;
            m_Rno = RNO_SUDDEN_WAIT_PEERS;
            break;
        }
        case RNO_SUDDEN_WAIT_PEERS:
            if (LeaveIfPeerEnded()) break;
            if (!IsReadyToNext(ePlNetworkState::ReadyToSuddenDeath)) {
                SetPositionForce();
                break;
            }
            // Time is added only in frames where the peers are ready, so a slow peer does not use
            // up the settling time.
            m_TimeCount += Clock::GetDeltaTime();
            if (m_TimeCount > SUDDEN_SHOW_AFTER) {
                if (const auto camera = AppBattleManager::GetBattleCamera()) camera->CalcCameraPos(true);
                AppBattleUIController::UpdateHPRate();
                AppFadeControl::StartFadeIn(-1);
                m_Rno = RNO_SUDDEN_START_TIME;
            } else if (m_TimeCount < SUDDEN_PIN_UNTIL) {
                SetPositionForce();
            }
            break;
        case RNO_SUDDEN_START_TIME:
            if (AppFadeControl::IsNowFade() || LeaveIfPeerEnded()) break;
            // Without a network there is nobody to agree a start with, so the production follows
            // at once.
            if (AppBattleManager::IsSingleBattle() || !AppBattleSectionNet::IsActivated()) {
                m_Rno = RNO_SUDDEN_PRODUCTION;
                break;
            }
            AppBattleSectionNet::DecideStartTime(START_TICK);
            m_Rno = RNO_SUDDEN_WAIT_START;
            break;
        case RNO_SUDDEN_WAIT_START:
            if (LeaveIfPeerEnded()) break;
            if (AppBattleSectionNet::IsStartTimeReached()) {
                // A host that finds no start time goes back to decide one; without this, everyone
                // would go on waiting for it.
                m_Rno = RNO_SUDDEN_PRODUCTION;
            } else if (AppBattleSectionNet::IsHostWithoutStartTime()) {
                m_Rno = RNO_SUDDEN_START_TIME;
            }
            break;
        case RNO_SUDDEN_PRODUCTION:
            AppBattleUIController::StartSuddenDeath(Bind(this, &AppBattleSectionMain::Callback_EndStartProduction),
                                                    Bind(this, &AppBattleSectionMain::Callback_SeqTiming_Suddendeth));
            Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::BattleSuddenDeath, -1);
            // Without a HUD there is no production to wait for.
            if (!AppBattleUIController::Exists()) m_IsFinishStartProduction = true;
            m_Rno = RNO_SUDDEN_WAIT_PRODUCTION;
            break;
        case RNO_SUDDEN_WAIT_PRODUCTION: {
            if (!m_IsFinishStartProduction) break;
            AppBattleUIController::EnableCommandButtons();
            AppBattleUIController::EnableMenuButton();
            const auto fighter = GetActiveFighter(AppBattleManager::GetControlTeamIndex());
            // A fighter in game over keeps its input cancelled and gets no pad, but the computer's
            // fighters are still released.
            if (!is_audience && fighter && !fighter->IsNoCameraInAction()) {
                if (fighter->GetCurState() != r0::gameover_wait) {
                    fighter->SetInputCancel(false);
                    AppBattleUIController::ShowAnalogPad();
                }
                ForEachCpuFighter([](AppCharacterBase& cpu) { cpu.SetInputCancel(false); });
            }
            AppBattleManager::SetPhase(ePhase::Main);
            // From the next frame Execution calls StepFight again, now with the rule that a
            // judgement ends the battle.
            m_Rno = RNO_SUDDEN_FIGHT;
            break;
        }
        // RNO_SUDDEN_LEFT ends up here: the next section has been requested and nothing remains to
        // be done.
        default: break;
    }
}

// The order of the checks counts: a peer's end comes first, then the wait for the reports, then
// the tie, and only then the spectator's own rule. Until one of them decides, m_Rno stays and the
// checks run again in the next frame.
void AppBattleSectionMain::StepTimeUp() {
    const auto enter_sudden_death = [this](std::bitset<AppBattleManager::TEAM_MAX> teams) {
        m_SuddenDeathTeams = teams;
        m_Rno = RNO_SUDDEN_FADE_OUT;
        AppBattleManager::SetPhase(ePhase::ToSuddenDeath);
        Vexa::AudioManager::BattleFinish(true);
    };
    const auto end = [this] {
        Vexa::AudioManager::BattleFinish(false);
        RequestNextAndAdvance(false);
    };

    // A player who has ended the battle meanwhile, without the check, will not come to it.
    if (IsPeerEnded()) return end();
    if (!IsReadyToNext(ePlNetworkState::ReadyToChkSuddenDeath)) return;
    // The tied teams are fixed at this moment, so a stock or connection that changes during the
    // fade does not alter who was chosen.
    if (IsEnterSuddenDeath()) return enter_sudden_death(GetTiedTeams());
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (AppBattleManager::IsAudienceMode() && setting && setting->m_IsUseSuddenDeath) {
        // One who only watches knows the stocks from the players' records, which may lag behind what the players
        // decide on, and as the room's host it has to give them the start of a sudden death that they go into. So it
        // waits until they have gone one way or the other: to the end, above, or into a sudden death, where every
        // team still in takes part until the players' records tell who is out.
        const AppBattleNetworkManager::stAwaited players =
            AppBattleNetworkManager::GetInstance().CountAwaitedTeams(int(ePlNetworkState::ReadyToSuddenDeath));
        // With 2 teams awaited and none reported, the spectator waits; as soon as 1 reports, it
        // goes in too. With no team awaited, it falls through to the end.
        if (players.reported > 0) return enter_sudden_death(GetTeamsStillIn());
        if (players.teams > 0) return;
    }
    end();
}

// Returns true once the section change has been requested, and the caller must then leave its step
// without touching m_Rno.
bool AppBattleSectionMain::LeaveIfPeerEnded() {
    if (!IsPeerEnded()) return false;
    // Before the fade in of the sudden death's stage the screen is still dark.
    if (m_Rno == RNO_SUDDEN_SETUP || m_Rno == RNO_SUDDEN_WAIT_PEERS) AppFadeControl::StartFadeIn(-1);
    if (const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera()) {
        // SetupSuddenDeath may have switched the outside camera on, and the callback that would
        // switch it off may not run any more.
        camera->SwitchCameraExecute(AppBattleCamera::eCameraExecute::OutSide, false);
    }
    RequestChangeNextSection(ToInt(eBattleSection::End), false);
    m_Rno = RNO_SUDDEN_LEFT;
    return true;
}

// Called with the progress of the production; nothing happens before sudden_seq_timing. Each later
// call takes sudden_fade_in_spd off the weight, so the fade depends on the number of calls. With a
// speed of 0.3 it goes 1, 0.7, 0.4, 0.1, 0, where the clamp stops it and the outside camera is
// switched off.
void AppBattleSectionMain::Callback_SeqTiming_Suddendeth(float normalizedtime) {
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    if (!constants || normalizedtime < constants->sudden_seq_timing || m_Suddendeth_CameraAlpha < 0) return;
    m_Suddendeth_CameraAlpha = std::max(0.0f, m_Suddendeth_CameraAlpha - constants->sudden_fade_in_spd);
    if (const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera()) {
        camera->SetOutSideCameraParam(m_Suddendeth_CameraValue, m_Suddendeth_CameraAlpha);
        camera->SwitchCameraExecute(AppBattleCamera::eCameraExecute::OutSide, m_Suddendeth_CameraAlpha > 0);
    }
}

void AppBattleSectionMain::Terminate() {
    AppBattleSectionBase::Terminate();
    // Runs after battles without a sudden death as well.
    AppBattleUIController::DisposeSuddenDeath();
}
