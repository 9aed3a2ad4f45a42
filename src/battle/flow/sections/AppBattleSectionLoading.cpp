/*
 * Waits for the connection and then loads the parts of a battle one after another behind the
 * loading screen. Each part has a bit in m_loading_flag that is on while the part is outstanding.
 * A routine starts a part, waits until its bit goes off and moves on to the next, while Execution
 * checks every frame whether all bits are off and the connection stands before it asks for the
 * opening. A reported load failure goes to the error section instead, and leaving the section
 * stops the routine.
 */
#include "battle/flow/sections/AppBattleSectionLoading.h"

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "base/Log.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "effects/AppEffectManager.h"
#include "framework/vqRoutine.h"
#include "net/realtime/AppNetMember.h"
#include "sound/AudioManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

// An unknown stage id gives an empty name, which StartLoadingStage replaces with the fallback
// stage.
std::string GetBattleStageName(const AppBattleSetting& setting) {
    const auto stage = AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(setting.m_StageID);
    return stage ? stage->resource_idstr : std::string();
}

// Waiting for the connection

void AppBattleSectionStartNetwork::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    // Overwritten before the connection is even checked, so that a start time from an earlier
    // battle does not carry over into this one.
    AppBattleNetworkManager::GetInstance().SetBattleStartTime(-1);
}

void AppBattleSectionStartNetwork::Execution() {
    // A lost connection is the battle room's to handle.
    if (AppBattleSectionLoading::IsEnableConnection()) RequestChangeSection(ToInt(eBattleSection::Loading));
}

// Loading

bool AppBattleSectionLoading::IsEnableConnection() {
    // A battle without other clients needs no connection and passes at once. Otherwise the net
    // must be active and the own member present with its connection enabled.
    if (!AppBattleManager::IsMultiBattle()) return true;
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    return AppBattleNetworkManager::IsActiveNet() && self && self->GetConnectionEnabled();
}

void AppBattleSectionLoading::Initialize() {
    AppBattleSectionBase::Initialize();
    m_loading_flag = vqFlag();
}

void AppBattleSectionLoading::InitializeExecution() {
    AppAssetBundleSpriteCache::Initialize();
    m_setting = AppBattleManager::GetSetting();
    AppBattleSectionBase::InitializeExecution();
    ShowLoadingScreen();
    m_loading_flag.Clear();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Battle);
    AppBGComponent::Hide();

    if (m_setting) {
        std::vector<int> ids;
        for (const AppBattleSetting::stTeamSetting& team : m_setting->m_TeamSetting) {
            // A team without a first fighter is skipped as a whole, its second one included. Teams
            // with the fighters (5, -1) and (-1, 7) give the list 5 alone.
            if (team.characterId_1 == -1) continue;
            ids.push_back(team.characterId_1);
            if (team.characterId_2 != -1) ids.push_back(team.characterId_2);
        }
        const auto masters = AppMasterCharaDataHelper::Get(ids);
        // Against others the screen shows the fighters with the connection status. Alone, it shows
        // tips, but only once the tutorial has been completed.
        if (AppBattleManager::IsMultiBattle()) {
            std::vector<std::shared_ptr<AppDbTable::AppMasterCharaData>> list;
            list.reserve(static_cast<size_t>(masters.Length()));
            for (int i = 0; i < masters.Length(); ++i) list.push_back(masters[i]);
            AppFilterControl::ShowConnectionStatus(list);
        } else if (AppApplicationManager::IsEndTutorial()) {
            AppFilterControl::ShowTips();
        }

        std::vector<int> partner_ids;
        for (int i = 0; i < masters.Length(); ++i) {
            // Partner ids of zero or less count as no partner. Two fighters with the same partner
            // put its id in the list twice.
            if (masters[i] && masters[i]->partner_chara_id > 0) partner_ids.push_back(masters[i]->partner_chara_id);
        }
        if (!partner_ids.empty())
            AppBattleManager::SetMasterCharaDataPartner(AppMasterCharaDataHelper::Get(partner_ids));
        // The rows are released last, after the loading screen and the partner lookup have used
        // them. The partner list may be empty here.
        AppMasterCharaDataHelper::Delete(ids);
        AppMasterCharaDataHelper::Delete(partner_ids);
    }

    // All bits go on before the routine starts. IsAllLoaded takes a bit that is off as a finished
    // part, so a part not yet begun would otherwise count as loaded and the opening could start
    // too early.
    for (int bit = 0; bit < static_cast<int>(eFlag::Max); ++bit) m_loading_flag.On(static_cast<eFlag>(bit));
    m_loading_routine = vqRoutine::Execution(LoadRoutine(), false);
}

void AppBattleSectionLoading::ShowLoadingScreen() {
    AppFadeControl::StartFadeIn(0);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Board, AppFilterControl::eBackFilterFlgID::Normal,
                                     {}, true, true);
}

bool AppBattleSectionLoading::IsAllLoaded() const {
    for (int bit = 0; bit < static_cast<int>(eFlag::Max); ++bit) {
        if (m_loading_flag.Check(static_cast<eFlag>(bit))) return false;
    }
    return true;
}

void AppBattleSectionLoading::Execution() {
    // Both conditions are asked again every frame: a battle that has finished loading while its
    // connection is down stays on this screen until the connection is back or an error takes over.
    if (IsAllLoaded() && IsEnableConnection()) RequestChangeSection(ToInt(eBattleSection::Begin));
}

void AppBattleSectionLoading::OnLoadFailed(std::string_view reason) {
    // A battle that cannot load leaves for the menus rather than keep the player on the loading screen.
    Log::Error(Format("The battle could not load: {}", reason));
    // Set before the change takes effect, because the error section keeps an error phase that it
    // finds. With this one it picks the room by the battle's kind.
    AppBattleManager::SetPhase(ePhase::ToMenu_Err);
    RequestChangeSection(ToInt(eBattleSection::Error));
}

void AppBattleSectionLoading::Terminate() {
    AppBattleSectionBase::Terminate();
    // A switch to the error exit stops the loads that have not started.
    if (m_loading_routine) m_loading_routine->Delete();
    m_loading_routine = nullptr;
}

// Ends without waiting if the bit is already off, as when a starter had nothing to load and
// reported itself done on the spot.
Routine AppBattleSectionLoading::WaitLoaded(eFlag flag) {
    while (m_loading_flag.Check(flag)) co_yield EndOfFrame;
}

// Parts never load side by side: a bit that is still on holds back every part after it. A new part
// needs its flag, a starter and a wait in this sequence.
Routine AppBattleSectionLoading::LoadRoutine() {
    StartLoadingBattle();
    co_yield WaitLoaded(eFlag::LoadingBattle);
    StartLoadingEffect();
    co_yield WaitLoaded(eFlag::LoadingEffect);
    StartLoadingStage();
    co_yield WaitLoaded(eFlag::LoadingStage);

    m_loading_flag.On(eFlag::LoadingCharacter);
    StartLoadingCharacter();
    while (!AppBattleManager::GetInstance().IsDoneRequestCreatePlayerModel()) co_yield NextFrame;
    // The characters report no end through a callback of this section. The routine polls the
    // battle manager and clears the bit itself, as it does for the sound below.
    Onloaded(eFlag::LoadingCharacter);

    StartLoadingItem();
    co_yield WaitLoaded(eFlag::LoadingItem);
    StartLoadingSound();
    while (!Vexa::AudioManager::IsLoadBattleCompleted()) co_yield NextFrame;
    Onloaded(eFlag::LoadingSound);
    StartLoadingSprite();
    co_yield WaitLoaded(eFlag::LoadingSprite);
    StartLoadingCpu();
    co_yield WaitLoaded(eFlag::LoadingCpu);
    StartLoadingBullet();
    co_yield WaitLoaded(eFlag::LoadingBullet);
}

void AppBattleSectionLoading::StartLoadingBattle() {
    AppBattleManager::LoadCmn(Bind(this, &AppBattleSectionLoading::OnBattleLoaded));
}

void AppBattleSectionLoading::StartLoadingEffect() {
    // With no setting there are no effects to choose, so the part reports itself done and the
    // routine goes on.
    if (!m_setting) return OnEffectLoaded(0);
    AppEffectManager::LoadBattleResource(*m_setting, Bind(this, &AppBattleSectionLoading::OnEffectLoaded));
}

void AppBattleSectionLoading::StartLoadingStage() {
    const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager();
    if (!stage) return;
    const std::string name = m_setting ? GetBattleStageName(*m_setting) : std::string();
    // The name is empty both without a setting and when the stage has no row; either way the
    // fallback stage is loaded.
    stage->LoadParam(name.empty() ? FALLBACK_STAGE : name, Bind(this, &AppBattleSectionLoading::OnStageLoaded));
}

void AppBattleSectionLoading::StartLoadingItem() {
    // With items switched off the part is finished at once, without asking for the item manager.
    if (!m_setting || m_setting->m_ItemRateType == AppDataConst::eItemRule::None) return OnItemLoaded();
    if (const auto items = AppBattleManager::GetBattleItemManager()) {
        items->Load(Bind(this, &AppBattleSectionLoading::OnItemLoaded));
    }
}

void AppBattleSectionLoading::StartLoadingSound() {
    // No callback is passed; LoadRoutine polls IsLoadBattleCompleted instead. Without a setting
    // the broadcast flag is false.
    Vexa::AudioManager::LoadBattleAudioData({}, m_setting && m_setting->m_bBroadCast);
}

void AppBattleSectionLoading::StartLoadingSprite() {
    std::vector<AppBattleSetting::stTeamSetting> active_teams;
    if (m_setting) {
        for (int team = 0; team < AppBattleSetting::TEAM_MAX; ++team) {
            // The list closes up over inactive teams, so a position in it is not a team number:
            // with teams 0 and 2 active, team 2 stands at position 1.
            if (AppBattleManager::IsActiveTeam(team)) active_teams.push_back(m_setting->m_TeamSetting[team]);
        }
    }
    AppBattleUIController::LoadIconSprite(active_teams, Bind(this, &AppBattleSectionLoading::OnSpriteLoaded));
    // Without a HUD controller nobody calls back, and there are no icons to wait for.
    if (!AppBattleUIController::Exists()) OnSpriteLoaded();
}

void AppBattleSectionLoading::StartLoadingCpu() {
    const std::shared_ptr<AppCpuManager> cpu = AppBattleManager::GetCpuManager();
    // A battle without a CPU manager has nothing to load here and clears the bit directly.
    if (!cpu) return OnCpuLoaded();
    cpu->Load(Bind(this, &AppBattleSectionLoading::OnCpuLoaded));
}

void AppBattleSectionLoading::StartLoadingBullet() {
    if (const std::shared_ptr<AppBulletManager> bullets = AppBattleManager::GetBulletManager()) {
        // The last part, and the only one started here with a failure callback as well. Success
        // clears the final bit and lets Execution ask for the opening; failure goes through
        // OnLoadFailed to the error exit.
        bullets->LoadBulletData(Bind(this, &AppBattleSectionLoading::OnBulletLoaded),
                                Bind(this, &AppBattleSectionLoading::OnLoadFailed));
    }
}
