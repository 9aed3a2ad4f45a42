/*
 * Takes a battle from its settings to the first frame of the fight. InitializeExecution builds the
 * stage, items, players and HUD; after that Execution advances a state number, m_Rno, frame by
 * frame: wait for the tag-change order, wait for everyone, agree on a start time in a network
 * battle, fade in, tour the fighters, play the ready-go, and ask for the main section. The tour is
 * a coroutine that sets the next state itself through EndTour. A client that finds the others
 * already fighting cuts through the remaining steps in JoinFight, and failures lead to RNO_ERROR
 * and the error section.
 */
#include "battle/flow/sections/AppBattleSectionBegin.h"

#include <algorithm>

#include "anim/camera/AppCameraCurveManager.h"
#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomBattle.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleTime.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionLoading.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObjectParamScriptable.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "engine/Clock.h"
#include "engine/render/Camera.h"
#include "framework/container/vqList.h"
#include "framework/input/AppInput.h"
#include "framework/vqSendMessage.h"
#include "framework/vqSpeedRate.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetMember.h"
#include "sound/AudioManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using r0 = AppCharacterBase::r0;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;

constexpr int TOUR_INPUT_PRIORITY = 100;
constexpr int TOUR_INPUT_PAUSE_LEVEL = 100;
constexpr int TOUR_CAMERA_CURVE = 1;
constexpr float TOUR_MOVE_TIME = 1;
constexpr float TOUR_MOVE_TIME_FIRST = 1;
constexpr float TOUR_STAY_TIME = 1;
// The entry begins this long before the camera arrives: with a flight of 1 second, at 0.8.
constexpr float TOUR_ENTRY_LEAD = 0.2f;
// The share of the remaining turn made in each step of the flight, so the camera turns quickly at
// first and then ever more slowly.
constexpr float TOUR_TURN_RATE = 0.1f;
/// The tag partner of fighters with this procedure enters with them already.
constexpr int UNIQUE_PROC_WITH_PARTNER = 4;
constexpr int CONSTANT_CACHE_MIN = 100;
constexpr int CONSTANT_CACHE_MAX = 200;

/// The fighter on the stage of the team this client controls.
std::shared_ptr<AppCharacterBase> GetControlledFighter() {
    const std::shared_ptr<AppPlayer> player =
        AppBattleManager::GetActivePlayer(AppBattleManager::GetControlTeamIndex());
    return player ? player->GetCharacter() : nullptr;
}

/// The host's order of the tag-change spots is there: at once on one's own or as the host.
bool IsChangeObjectOrderReceived() {
    const std::shared_ptr<AppCharChangeObjectManager> spots = AppBattleManager::GetCharChgObjManager();
    return !spots || spots->IsOrderRecv();
}

/// The host tells everyone in which order the tag-change spots come.
void SendChangeObjectOrder() {
    const std::shared_ptr<AppCharChangeObjectManager> spots = AppBattleManager::GetCharChgObjManager();
    if (!spots) return;
    const std::vector<uint8_t>& order = spots->GetOrder();
    AppBattleNetworkManager::GetInstance().SendKeyValue(
        -1, std::string(AppBattleNetworkManager::KEY_CHANGE_OBJECT_ORDER), Bytes(order.begin(), order.end()));
}

void DeactivateNet() {
    AppNetContainerStatusManager::Instance().RequestDisactivateNet();
}

} // namespace

void AppBattleSectionBegin::Initialize() {
    AppBattleSectionBase::Initialize();
    m_Rno = -1;
}

// Building the battle

void AppBattleSectionBegin::StartError() {
    DeactivateNet();
    m_Rno = RNO_ERROR;
}

// Everything that can fail is checked before BuildBattle, so a battle that cannot start is never
// half built. In a network battle the own team is the member's slot in the room, otherwise team 0.
void AppBattleSectionBegin::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!setting) return StartError();

    int own_team = 0;
    if (AppBattleManager::IsMultiBattle()) {
        const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
        if (!AppBattleSectionNet::IsActivated() || !self) {
            m_Rno = RNO_ERROR;
            return;
        }
        own_team = self->GetSlotInRoom();
    }

    const std::string stage_name = GetBattleStageName(*setting);
    if (stage_name.empty()) return StartError();
    BuildBattle(*setting, own_team, stage_name);
    m_Rno = RNO_WAIT_ORDER;
}

// The order matters: the stage comes first because ChooseBgm reads its parameters, and the items
// take the random seed before it moves on. With a seed of 100, the items get 100 and later readers
// 107.
void AppBattleSectionBegin::BuildBattle(const AppBattleSetting& setting, int own_team, const std::string& stage_name) {
    if (const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager())
        stage->Create(stage_name);
    ChooseBgm(setting);

    AppBattleManager& battle = AppBattleManager::GetInstance();
    battle.BattleInitialize();
    if (const auto spots = AppBattleManager::GetCharChgObjManager()) spots->SetStage(stage_name);
    if (const auto items = AppBattleManager::GetBattleItemManager()) {
        // The rate type is handed over one lower, so type 1 arrives as 0.
        items->SetStage(stage_name, setting.m_RandomSeed, static_cast<int>(setting.m_ItemRateType) - 1);
    }
    // The seed moves on, so that what comes after the set-up draws other numbers.
    if (const std::shared_ptr<AppBattleSetting> shared = AppBattleManager::GetSetting()) shared->m_RandomSeed += 7;

    // The larger constant cache is for the creation of the players only and is cleared right after
    // it.
    AppConstantContainer::GetInstance().SetCache(CONSTANT_CACHE_MIN, CONSTANT_CACHE_MAX);
    // Runs once per battle: when the own team's player already exists, the players, the network's
    // references and the HUD are left as they are.
    if (!AppBattleManager::HasCreatePlayer(own_team)) {
        battle.CreatePlayer(own_team);
        battle.DeleteRequestCreatePlayerModel();
        AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
        network.SetTeamManager(AppBattleManager::GetTeamManager());
        network.SetCtrlTeamId(AppBattleManager::GetControlTeamIndex());

        AppBattleUIController::InitializeControlls(AppBattleManager::IsMultiBattle());
        AppBattleUIController::Show();
        // The HUD is set up now but stays hidden during the tour; EndTour shows it and GoToFight
        // hands over the controls.
        AppBattleUIController::HiddenAllUI();
        AppBattleUIController::DisableMenuButton();
    }
    AppConstantContainer::GetInstance().ClearCache();

    if (const std::shared_ptr<AppCpuManager> cpu = AppBattleManager::GetCpuManager()) cpu->AfterInitialize();
    // Cleared for this battle, because RNO_WAIT_READY_GO moves on as soon as it is true.
    m_IsFinishStartProduction = false;
    if (AppBattleSectionNet::IsHost()) SendChangeObjectOrder();
    if (const auto tutorial = AppBattleManager::GetTutorial(); tutorial && !AppApplicationManager::IsEndTutorial()) {
        tutorial->InitializeExecution();
    }
}

// The stage's own music is the default, and a stadium league or championship that names a sound
// replaces it. With no stage parameters it returns before looking at the mode, and m_bgm_id keeps
// its value.
void AppBattleSectionBegin::ChooseBgm(const AppBattleSetting& setting) {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    const Ref<AppStageObjectParamScriptable> param = stage ? stage->GetStageParam() : nullptr;
    if (!param) return;
    m_bgm_id = static_cast<Vexa::AudioManager::eBGM>(param->sound_prm.bgm_id);

    switch (setting.m_battle_mode) {
        case AppConst::eBattleMode::RankStadium: {
            const auto league =
                AppLocalDbUtil::QueryData<AppDbTable::AppMasterRankstadiumData>(setting.m_RankStadiumId);
            if (league && !league->sound_name.empty()) {
                m_bgm_id = Vexa::AudioManager::GetBGMIdFromName(league->sound_name);
            }
            break;
        }
        case AppConst::eBattleMode::ChanpionShip: {
            // The championship's hand-over is read here and left for the hand-over to the result.
            vqSendMessage& mailbox = vqSendMessage::GetInstance();
            vqSendMessage::stRequestInfo info;
            constexpr int CHAMPIONSHIP_INFO = static_cast<int>(AppRoomResult::eSendMesID::championship_info);
            if (!mailbox.GetId(AppRoomBattle::REQUEST_NAME, CHAMPIONSHIP_INFO, info)) break;
            // The pointer form of any_cast gives null when the data has another type, and the
            // stage's music then stays.
            const auto* championship = std::any_cast<AppMenuStatusInfo::stChampionshipInfo>(&info.detail.data);
            const auto master =
                championship
                    ? AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(championship->section_id)
                    : nullptr;
            if (master && !master->sound_name.empty()) {
                m_bgm_id = Vexa::AudioManager::GetBGMIdFromName(master->sound_name);
            }
            // Outside the check above, so the message is posted again even when no championship
            // row or sound name was found.
            mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomBattle::REQUEST_NAME, CHAMPIONSHIP_INFO, info.detail.data);
            break;
        }
        default: break;
    }
}

// Each frame

void AppBattleSectionBegin::Execution() {
    if (m_is_paused) return;
    if (AppBattleUIController::IsSelectGiveUp()) {
        DeactivateNet();
        RequestChangeSection(ToInt(eBattleSection::End));
    }
    // With the menu open, a battle of one's own stands still from the tour onwards, while the
    // steps before it still run. A network battle goes on behind the menu, as the other clients do
    // not wait.
    if (AppBattleManager::IsSingleBattle() && m_Rno >= RNO_TOUR_CREATE && AppBattleUIController::IsMenuActive()) return;
    AppBattleSectionBase::Execution();
    StepState();
}

// Does at most one state per call, so each change of m_Rno takes effect on the next frame. The
// comparisons here and in JoinFight rely on the states being numbered in the order they are
// passed.
void AppBattleSectionBegin::StepState() {
    if (m_Rno >= RNO_FADE_IN && m_Rno <= RNO_WAIT_READY_GO && AppBattleSectionNet::JoinOthersFight()) {
        JoinFight();
        return;
    }
    switch (m_Rno) {
        case RNO_WAIT_ORDER: {
            // No client reports itself ready before it knows the order of the tag-change spots, so
            // once all are ready, all have it.
            if (!IsChangeObjectOrderReceived()) break;
            // A spectator has no fighter to report as ready and only goes on to wait.
            if (AppBattleManager::IsAudienceMode()) {
                m_interval = AUDIENCE_INTERVAL;
            } else {
                const std::shared_ptr<AppCharacterBase> fighter = GetControlledFighter();
                if (!fighter) break;
                fighter->SetReadyToNext(ePlNetworkState::ReadyToBattle, true);
                m_interval = CCO_RESEND_INTERVAL;
            }
            m_Rno = RNO_WAIT_READY;
            break;
        }
        case RNO_WAIT_READY: {
            if (!AppBattleNetworkManager::GetInstance().IsReadyToNext(int(ePlNetworkState::ReadyToBattle))) {
                // The host repeats the order while someone is missing, since a client without it
                // is held in RNO_WAIT_ORDER and can never report ready. The interval counts in
                // unscaled time, so a slowed or stopped game clock does not delay it.
                if (AppBattleSectionNet::IsHost()) {
                    m_interval -= Clock::GetUnscaledDeltaTime();
                    if (m_interval <= 0) {
                        SendChangeObjectOrder();
                        m_interval = CCO_RESEND_INTERVAL;
                    }
                }
                break;
            }
            // Alone there is nobody to agree with, so the fade starts at once. In a network battle
            // the start is set START_TICK ahead for all to wait for, and a connection lost by now
            // ends in the error state.
            if (AppBattleManager::IsSingleBattle()) {
                AppFadeControl::StartFadeOut(0);
                m_Rno = RNO_FADE_IN;
            } else if (AppBattleSectionNet::IsActivated()) {
                AppBattleSectionNet::DecideStartTime(START_TICK);
                m_Rno = RNO_WAIT_START_TIME;
            } else {
                m_Rno = RNO_ERROR;
            }
            break;
        }
        case RNO_WAIT_START_TIME:
            if (AppBattleSectionNet::IsStartTimeReached()) {
                AppBattleSectionNet::NoteOpeningBegun();
                AppFadeControl::StartFadeOut(0);
                if (const auto camera = AppBattleManager::GetBattleCamera()) camera->SetExecute(true);
                m_Rno = RNO_FADE_IN;
            } else if (AppBattleSectionNet::IsHostWithoutStartTime()) {
                m_Rno = RNO_WAIT_READY;
            }
            break;
        case RNO_FADE_IN:
            if (AppBattleManager::IsBattleBeginWait()) break;
            ShowStage(-1);
            Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::BattleBeforeNormal, -1);
            m_Rno = RNO_WAIT_FADE;
            break;
        case RNO_WAIT_FADE:
            if (AppFadeControl::IsNowFade()) break;
            AppBattleManager::SetPhase(ePhase::Begin);
            m_Rno = RNO_TOUR_CREATE;
            break;
        case RNO_TOUR_CREATE:
            // The coroutine is created here and gets its first step on the next frame.
            m_InAppier_Cr = Routine_InAppier();
            m_Rno = RNO_TOUR;
            break;
        case RNO_TOUR:
            // The tour sets the next step itself when it ends.
            m_InAppier_Cr.Step();
            break;
        case RNO_READY_GO:
            AppBattleUIController::StartReadyGo(Bind(this, &AppBattleSectionBegin::Callback_EndStartProduction));
            if (m_bgm_id != Vexa::AudioManager::eBGM::None) Vexa::AudioManager::BattleReadyGo(m_bgm_id);
            m_Rno = RNO_WAIT_READY_GO;
            break;
        case RNO_WAIT_READY_GO:
            // Held until the ready-go production reports its end through the callback given to
            // StartReadyGo.
            if (!m_IsFinishStartProduction) break;
            Vexa::AudioManager::BattleStart();
            GoToFight();
            break;
        case RNO_ERROR:
            // A battle that cannot start leaves through the error exit, back to the menus.
            AppBattleManager::SetPhase(ePhase::ToMenu_Err);
            RequestChangeSection(ToInt(eBattleSection::Error));
            // The state moves on so that the section change is requested only once.
            m_Rno = RNO_ERROR_DONE;
            break;
        default: break;
    }
}

// The camera is placed before the fade begins, so the first visible picture already has the right
// view.
void AppBattleSectionBegin::ShowStage(float fade_time) {
    if (const auto camera = AppBattleManager::GetBattleCamera()) camera->CalcCameraPos(true);
    AppFadeControl::StartFadeIn(fade_time);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    AppFilterControl::HideConnectionStatus();
    AppFilterControl::HideTips();
}

// Spectators get no controls, and with the menu open they stay off as well. The normal start and a
// late join both end here.
void AppBattleSectionBegin::GoToFight() {
    if (!AppBattleManager::IsAudienceMode() && !AppBattleUIController::IsMenuActive()) {
        AppBattleUIController::EnableCommandButtons();
        AppBattleUIController::EnableMenuButton();
        AppBattleUIController::ShowAnalogPad();
    }
    RequestChangeSection(ToInt(eBattleSection::Main));
    m_Rno = RNO_DONE;
}

void AppBattleSectionBegin::JoinFight() {
    // The stage shows at once, where the fade had yet to begin or end.
    if (m_Rno <= RNO_WAIT_FADE) ShowStage(0);
    // The tour ends as a tap ends it in a battle of one's own, within one step, and leaves the fighters standing, each
    // turned to the others, the HUD up and the camera on the fight.
    if (m_Rno < RNO_READY_GO) {
        m_skip_input = true;
        // A new routine finds the skip flag set, passes over its fighter loop and runs straight to
        // EndTour. One already under way resumes at its co_yield, leaves both waiting loops at
        // their skip checks and gets there too.
        if (m_Rno != RNO_TOUR) m_InAppier_Cr = Routine_InAppier();
        m_InAppier_Cr.Step();
    }
    // After a cut tour the state is RNO_READY_GO, set by EndTour, so the late-join music starts
    // below. Only a ready-go already playing is taken down here.
    if (m_Rno == RNO_WAIT_READY_GO) {
        // Its music is on its way already.
        AppBattleUIController::DisposeStartProduction();
    } else {
        Vexa::AudioManager::BattleJoinLate(m_bgm_id);
    }
    // The clock shows the fight's time from this first frame of it.
    if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
        AppBattleSectionNet::StartFightClock(*time);
    }
    GoToFight();
}

// The tour of the fighters

void AppBattleSectionBegin::SkipInput(int /*touch_id*/, Vector2 /*position*/, bool /*is_double*/) {
    if (AppBattleManager::IsMultiBattle() || AppBattleUIController::IsMenuActive() ||
        AppBattleManager::IsTutorialNow()) {
        return;
    }
    m_skip_input = true;
}

// Visits the fighters from left to right, waiting out each entry, and calls EndTour on every way
// out. Everything after a co_yield runs on a later frame, so the skip flag and the fighter's
// presence are checked again each time.
Routine AppBattleSectionBegin::Routine_InAppier() {
    m_input = Make<AppInput>(TOUR_INPUT_PRIORITY, TOUR_INPUT_PAUSE_LEVEL);
    m_input->OnTouchStart = Bind(this, &AppBattleSectionBegin::SkipInput);
    const std::shared_ptr<AppBattleCamera> battle_camera = AppBattleManager::GetBattleCamera();
    // The battle camera would fight the tour over the same view, so it rests until EndTour.
    if (battle_camera) battle_camera->SetExecute(false);
    AppBattleUIController::ShowMask();
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    const Curve& curve = AppCameraCurveManager::GetSystemCurve(TOUR_CAMERA_CURVE);
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    Vector3 current_view = camera ? camera->GetTransform()->GetPosition() : Vector3{};

    // Left to right; at the same x the higher one first.
    vqList<std::shared_ptr<AppCharacterBase>> fighters(32);
    for (int team = 0; team < AppTeamManager::TEAM_MAX && teams; ++team) {
        if (const std::shared_ptr<AppPlayer> player = teams->GetActiveCharacter(team);
            player && player->GetCharacter()) {
            fighters.Add(player->GetCharacter());
        }
    }
    // Compares starting places, not current ones, in hundredths as whole numbers: x of -3 against
    // 2 gives -500, so the first comes earlier. At equal x, a height of 4 against 1 gives -300 and
    // the higher one leads.
    fighters.Sort([&](const std::shared_ptr<AppCharacterBase>& a, const std::shared_ptr<AppCharacterBase>& b) {
        const Vector3 pa = teams->GetPlayerInitPos(a->GetTeamIndex(), a->GetMemberIndex());
        const Vector3 pb = teams->GetPlayerInitPos(b->GetTeamIndex(), b->GetMemberIndex());
        return pa.x != pb.x ? static_cast<int>((pa.x - pb.x) * 100) : static_cast<int>((pb.y - pa.y) * 100);
    });

    const auto is_active = [&](const AppCharacterBase& fighter) {
        return teams && teams->IsActiveCharacter(fighter.GetTeamIndex(), fighter.GetMemberIndex());
    };
    const auto place_camera = [&](Vector3 position) {
        if (camera) camera->GetTransform()->SetPosition(position);
    };

    for (int index = 0; index < fighters.GetCount() && !m_skip_input; ++index) {
        const std::shared_ptr<AppCharacterBase> fighter = fighters[index];
        const std::shared_ptr<AppPlayer> player =
            AppBattleManager::GetPlayer(fighter->GetTeamIndex(), fighter->GetMemberIndex());
        const Vector3 next_view = fighter->GetLocalPosition() + TOUR_VIEW_OFFSET;
        const float endtime = index == 0 ? TOUR_MOVE_TIME_FIRST : TOUR_MOVE_TIME;
        // Starting at the end makes the ratio 1, so the camera lands on the curve's end at once,
        // and the first time step ends the loop. The first fighter starts at 0 instead and gets
        // the full flight.
        float currentmovetime = endtime;
        if (index == 0) {
            // The first fighter is flown to, the others cut to.
            currentmovetime = 0;
            Vexa::AudioManager::PlaySE("se_s_slide3", -1);
            if (const auto tutorial = AppBattleManager::GetTutorial()) tutorial->StartTutorial();
        }

        while (true) {
            place_camera(Lerp(current_view, next_view, curve.Evaluate(currentmovetime / endtime)));
            currentmovetime += vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
            if (camera) {
                const Ref<Transform> trans = camera->GetTransform();
                const Vector3 forward = trans->GetForward();
                const Quaternion turn =
                    Quaternion::FromToRotation(forward, Lerp(forward, Vector3::FORWARD, TOUR_TURN_RATE));
                trans->SetRotation(turn * trans->GetRotation());
            }
            // The state check keeps the entry from being started again on the following frames.
            // For the fighters that are cut to, the time is already up, so it starts on the first
            // pass.
            if (endtime - currentmovetime <= TOUR_ENTRY_LEAD && fighter->GetCurState() != r0::entry_stage) {
                fighter->ChgState(r0::entry_stage, false);
                if (fighter->HasPartnerCharacter() && fighter->GetUniqueProcId() != UNIQUE_PROC_WITH_PARTNER) {
                    fighter->RequestPartner_EntryStage();
                }
                if (player) player->SetAlwaysAnimate(true);
            }
            // A fighter that left the stage meanwhile is not waited for.
            if (m_skip_input || !is_active(*fighter) || currentmovetime > endtime) break;
            co_yield NextFrame;
        }

        if (!m_skip_input) {
            current_view = next_view;
            place_camera(current_view);
            co_yield NextFrame;
        }

        // The camera stays until all three are over: the entry, the minimum time and the
        // commentary. An entry of 1.4 seconds with a voice line of 2 seconds keeps it for 2.
        float timer = TOUR_STAY_TIME;
        while (fighter->GetChgState() == r0::entry_stage || timer >= 0 || Vexa::AudioManager::IsBroadCastPlay()) {
            if (camera) camera->field_of_view = TOUR_FOV;
            timer -= vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
            if (m_skip_input) {
                // The entry animation is broken off for the fighter in view; EndTour puts all
                // active fighters into idle.
                fighter->ChgAnim("Idle", 0, 0, true);
                break;
            }
            if (!is_active(*fighter)) break;
            co_yield NextFrame;
        }
    }
    EndTour();
}

// Brings the battle to the same standing start whether the tour ran out, was skipped or was never
// begun. It therefore handles every active fighter, not just those the camera visited.
void AppBattleSectionBegin::EndTour() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    std::vector<std::shared_ptr<AppCharacterBase>> fighters;
    for (int team = 0; team < AppTeamManager::TEAM_MAX && teams; ++team) {
        const std::shared_ptr<AppPlayer> player = teams->GetActiveCharacter(team);
        if (!player || !player->GetCharacter()) continue;
        fighters.push_back(player->GetCharacter());
        fighters.back()->ResetDrawOffMesh();
        if (fighters.back()->HasPartnerCharacter()) fighters.back()->RequestPartner_Wait();
    }

    ReleaseInput();
    AppBattleUIController::HiddenMask();
    // All of the HUD is shown first and the controls are then taken back, as they must wait for
    // GoToFight. The reverse order could bring them out again.
    AppBattleUIController::ShowAllUI();
    AppBattleUIController::DisableCommandButtons();
    AppBattleUIController::DisableMenuButton();
    if (AppBattleManager::IsTutorialNow()) {
        AppBattleUIController::HiddenMenuButton();
        AppBattleUIController::HiddenAutoButton();
    }
    AppBattleUIController::HiddenAnalogPad();

    Vector3 center;
    for (const auto& fighter : fighters) center += fighter->GetLocalPosition();
    // With no fighters the division by zero is avoided and the middle stays as it was. For
    // fighters at x of -4, 0 and 7 it is 1, so the first two face right and the last one left.
    if (!fighters.empty()) center = center / float(fighters.size());
    const std::shared_ptr<AppCharacterBase> controlled = GetControlledFighter();
    const Vector3 championship_root = controlled ? controlled->GetLocalPosition() : Vector3{};
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const bool is_championship = setting && setting->m_battle_mode == AppConst::eBattleMode::ChanpionShip;

    // Everyone turns towards the middle; in a championship the opponents face the player.
    for (const auto& fighter : fighters) {
        const bool own = fighter->GetTeamIndex() == AppBattleManager::GetControlTeamIndex();
        const Vector3 reference = is_championship && !own ? championship_root : center;
        // A fighter exactly at the reference faces left, as does one standing alone, who is the
        // middle.
        const bool face_right = fighter->GetLocalPosition().x < reference.x;
        fighter->ChangeCharacterDirection(face_right ? Vector3::RIGHT : Vector3::LEFT, true);
        fighter->ChgState(r0::idle, false);
    }

    // The battle camera takes over again and is placed within the same frame, so the tour's last
    // view does not linger.
    if (const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera()) {
        camera->SetExecute(true);
        camera->CalcCameraPos(true);
        camera->ExecutionWithCheckBattleArea();
    }
    m_Rno = RNO_READY_GO;
}

// Can be called repeatedly: EndTour, Terminate and Dispose all do so, and the cleared pointer
// makes later calls do nothing.
void AppBattleSectionBegin::ReleaseInput() {
    if (!m_input) return;
    m_input->UnRegist();
    m_input->Dispose();
    m_input = nullptr;
}

void AppBattleSectionBegin::Terminate() {
    AppBattleSectionBase::Terminate();
    // Left in the middle of the tour, by a give-up: the tour's touch input goes with the section.
    ReleaseInput();
    if (m_InAppier_Cr) m_InAppier_Cr.Stop();
    AppBattleUIController::DisposeStartProduction();
}

// Repeats the clean-up of Terminate, so a section disposed of without it leaves no touch input,
// running tour or ready-go behind.
void AppBattleSectionBegin::Dispose() {
    AppBattleSectionBase::Dispose();
    ReleaseInput();
    if (m_InAppier_Cr) m_InAppier_Cr.Stop();
    AppBattleUIController::DisposeStartProduction();
}
