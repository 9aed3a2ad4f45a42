/*
 * Owns the parts of a battle and steps them in a fixed order. The manager outlives single battles:
 * BattleInitialize makes the parts that are absent, BattleRelease drops those of one battle, and
 * DeleteInstance ends the manager itself. In a frame, Execution runs the clock, the judges and the
 * computer players before the fighters' first step, and PostExecution runs the fighters' main
 * step, the projectiles, the hits and the camera. The static getters look the manager up and
 * return an empty value without one. Shared assets load through a waiting routine, fighter models
 * through handles that are polled.
 */
#include "battle/core/AppBattleManager.h"

#include "app/AppApplicationManager.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/condition/AppBattleConditionParamList.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleConstantParamComponent.h"
#include "battle/core/AppBattleEventManager.h"
#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/core/AppBattleViews.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuCondition.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "battle/tutorial/AppBattleTutorialCharChangeObjectManager.h"
#include "framework/object/vqResource.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalSetting.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace {

using ePhase = AppBattleManager::ePhase;

/// The tag-change spot that the tutorial's steps call and dismiss; none outside the tutorial.
std::shared_ptr<AppBattleTutorialCharChangeObjectManager> TutorialSpot() {
    if (!AppBattleManager::GetTutorial()) return nullptr;
    // The cast gives null for the ordinary spot manager as well as for none, so callers need just
    // one null check.
    return std::dynamic_pointer_cast<AppBattleTutorialCharChangeObjectManager>(
        AppBattleManager::GetCharChgObjManager());
}

// Used instead of GetInstance so that a query made after the battle is gone does not ask for a new
// manager.
AppBattleManager* Manager() {
    return AppBattleManager::Find();
}

bool IsTeamIndex(int team) {
    return team >= 0 && team < AppBattleManager::TEAM_MAX;
}

/// A member of the battle manager, or its empty value while there is none.
template <auto Member>
auto Field() {
    const AppBattleManager* const manager = Manager();
    // The member is returned by value, so a caller that holds a shared pointer from here keeps
    // that part alive even when the battle is released in the meantime.
    return manager ? manager->*Member : std::remove_cvref_t<decltype(manager->*Member)>{};
}

} // namespace

// Lifecycle

AppBattleManager& AppBattleManager::GetInstance() {
    return Singleton<AppBattleManager>::Get();
}

AppBattleManager* AppBattleManager::Find() {
    return Singleton<AppBattleManager>::Find();
}

void AppBattleManager::DeleteInstance() {
    AppBattleManager* const manager = Find();
    if (!manager) return;
    // The singleton is dropped last, so code that runs during the disposal can still reach the
    // manager through the static getters.
    manager->Dispose();
    manager->UnRegistFromManager();
    Singleton<AppBattleManager>::Drop();
}

// These exist before BattleInitialize runs, so the setting can be filled in beforehand and the
// views are ready for the parts that receive them.
AppBattleManager::AppBattleManager()
    : m_Setting(Make<AppBattleSetting>()),
      m_ConstantParam(std::make_shared<AppBattleConstantParam>()),
      m_CpuManager(std::make_shared<AppCpuManager>()),
      m_Views(std::make_shared<AppBattleViews>()),
      m_BulletViews(std::make_shared<AppBattleBulletView>()) {}

AppBattleManager::~AppBattleManager() = default;

void AppBattleManager::OnConstructed() {
    // BattleInitialize makes no stage manager, so this one has to serve battle after battle;
    // BattleRelease releases it but keeps the object.
    m_StageManager = Make<AppBattleStageManager>();
    m_StageManager->Initialize();
    m_BulletManager = Make<AppBulletManager>(m_BulletViews);
    vqObjectTaskManager::GetInstance().RegistTask(this, TASK_PRIORITY, false, "AppBattleManager");
    // A game that closes during a fight ends the battle as leaving it would: the managers hold routines of their
    // own, which keep them until they are disposed.
    AtTearDown(&AppBattleManager::DeleteInstance);
}

void AppBattleManager::ApplyConstants() {
    // The kept asset copy doubles as the done flag. Constants are applied once, and a load that
    // failed is tried again at the next battle while the present values stay in force.
    if (m_ConstantObj) return;
    const Ref<AppBattleConstantParamComponent> component = GetConstantParamComponent();
    if (!component) return;
    m_ConstantObj = component->GetSceneObject();
    // Copies into the existing object instead of replacing it, so those who already hold the
    // pointer from GetConstantParam see the designers' values too.
    component->copyparam(*m_ConstantParam);
}

// Parts that are already there are kept, so a second call without a release goes on with the same
// clock, teams and judges. The projectile manager, the CPU manager and the camera are initialised
// again each time.
void AppBattleManager::BattleInitialize() {
    ApplyConstants();
    vqSpeedRate::Initialize();
    AppBattleConditionParamList::Initialize();

    if (!m_TeamManager) m_TeamManager = Make<AppTeamManager>();
    if (!m_TimeManager) {
        m_TimeManager = Make<AppBattleTime>(m_Setting->m_Time, IsMultiBattle());
        m_TimeManager->Initialize(m_Setting->m_Time);
    }
    if (!m_JudgeManager) {
        // The judge manager holds the views by weak pointer only. They must stay owned by m_Views,
        // or the judges see no battle and never fire.
        m_JudgeManager = Make<AppBattleJudgeManager>(m_Views);
        m_JudgeManager->ResetWin();
        // A time of 0 or less means no limit, so no time judge is added; IsTimeInfinity draws the
        // line at the same place.
        m_JudgeManager->Initialize(m_Setting->m_Rule, m_Setting->m_Time > 0);
    }
    // BattleRelease leaves the score object alone, so a later battle under the same manager goes
    // on with the one from before.
    if (!m_Score) m_Score = Make<AppBattleScore>();
    if (!m_CharChgObjManager) {
        if (AppApplicationManager::IsEndTutorial()) {
            m_CharChgObjManager = Make<AppCharChangeObjectManager>(m_Views);
        } else {
            // TutorialSpot recognises this kind by its cast. With the ordinary manager in its
            // place, CallChangeObjectStart and CallChangeObjectEnd would do nothing.
            m_CharChgObjManager = Make<AppBattleTutorialCharChangeObjectManager>(m_Views);
        }
    }
    // Usually still there from OnConstructed, since BattleRelease calls Release on it without
    // letting go of the object.
    if (!m_BulletManager) m_BulletManager = Make<AppBulletManager>(m_BulletViews);
    m_BulletManager->Initialize();
    if (!m_CpuManager) m_CpuManager = std::make_shared<AppCpuManager>();
    m_CpuManager->Initialize();

    if (!m_EventManager) m_EventManager = Make<AppBattleEventManager>();
    if (!m_Tutorial && !AppApplicationManager::IsEndTutorial()) m_Tutorial = Make<AppBattleTutorial>();
    if (!m_BatteleCamera) m_BatteleCamera = Make<AppBattleCamera>(m_Views);
    m_BatteleCamera->Initialize();
    if (!m_AnimCameraObj) m_AnimCameraObj = vqResource::Load<SceneObject>(std::string(ANIM_CAMERA_PATH), true);

    Vexa::AudioManager::BattleAudioStart(m_Setting->m_bBroadCast);
    // The results of these two calls are not used; they are made so that both managers exist
    // before the first frame of the battle.
    AppAtHitManager::GetInstance();
    AppBattleNetworkManager::GetInstance();
    // Carries the saved choice into the new battle. Going through SetAutoMode also hands it to the
    // controlled team's computer controller, if there is one by now.
    SetAutoMode(AppLocalSetting::GetAutoMode());
}

void AppBattleManager::BattleRelease() {
    AppBattleConditionParamList::Terminate();
    // The exchange empties the member before Dispose runs, so code that asks for the team manager
    // during its disposal gets null and not a half-disposed object. The same pattern is used for
    // the other parts below.
    if (m_TeamManager) std::exchange(m_TeamManager, nullptr)->Dispose();
    DeletePlayerModelRequestCreate();
    // A battle released while its models were still coming must issue its own requests next time.
    m_start_character_create = false;
    if (m_BulletManager) m_BulletManager->Release();

    if (m_TimeManager) std::exchange(m_TimeManager, nullptr)->Dispose();
    if (m_JudgeManager) std::exchange(m_JudgeManager, nullptr)->Dispose();
    if (m_CharChgObjManager) std::exchange(m_CharChgObjManager, nullptr)->Dispose();
    if (m_BattleItemManager) std::exchange(m_BattleItemManager, nullptr)->Dispose();
    if (m_CpuManager) m_CpuManager->Release();
    if (m_EventManager) {
        // The event manager is a task of its own, so it must leave the task manager before it is
        // let go here.
        m_EventManager->UnRegist();
        std::exchange(m_EventManager, nullptr)->Dispose();
    }
    if (m_Tutorial) std::exchange(m_Tutorial, nullptr)->Dispose();
    if (m_BatteleCamera) std::exchange(m_BatteleCamera, nullptr)->Dispose();
    if (m_AnimCameraObj) Destroy(std::exchange(m_AnimCameraObj, nullptr));
    AppAtHitManager::DeleteInstance();

    // A load that is still running would otherwise hand its late results to the next battle's loader.
    StopLoadCmn();
    if (m_Loader) {
        m_Loader->AbortLoad();
        m_Loader->Dispose();
        m_Loader = nullptr;
    }
    m_CmnAnimatilnList = nullptr;
    m_CpuCondition = nullptr;

    Vexa::AudioManager::BattleAudioEnd();
    // Lifts a pause in which the battle was left. The teams and the clock are already gone, so
    // only the task manager, the sound and the flag are affected; without a pause nothing happens.
    Restart();
    vqSpeedRate::Initialize();

    for (const auto* list : {&m_master_char_data_list_main, &m_master_char_data_list_partner}) {
        if (!*list) continue;
        for (const auto& row : *list) {
            // The rows go back to the helper one by one while the lists still name them; the lists
            // themselves are let go just below.
            if (row) AppMasterCharaDataHelper::Delete(row);
        }
    }
    m_master_char_data_list_main = nullptr;
    m_master_char_data_list_partner = nullptr;
    m_master_sup_card = nullptr;

    // On the way to the results, the stage and the character master data are kept; in any other
    // phase they are released. The phase therefore has to be set before this function is called.
    if (m_Phase != ePhase::ToResult) {
        if (m_StageManager) m_StageManager->Release();
        AppMasterCharaDataHelper::Release();
    }
    AppLocalSetting::GetInstance().SaveLocalSetting();
}

// Also ends what BattleRelease keeps from battle to battle: the setting, the constants, the score,
// the projectile manager and the stage. After a release many members are already null, so each is
// tested before it is disposed.
void AppBattleManager::Dispose() {
    if (m_Setting) m_Setting->Dispose();
    if (m_ConstantObj) Destroy(std::exchange(m_ConstantObj, nullptr));
    m_ConstantParam = nullptr;
    if (m_TeamManager) std::exchange(m_TeamManager, nullptr)->Dispose();
    if (m_BulletManager) std::exchange(m_BulletManager, nullptr)->Dispose();
    if (m_TimeManager) std::exchange(m_TimeManager, nullptr)->Dispose();
    if (m_JudgeManager) std::exchange(m_JudgeManager, nullptr)->Dispose();
    if (m_Score) std::exchange(m_Score, nullptr)->Dispose();
    if (m_BatteleCamera) std::exchange(m_BatteleCamera, nullptr)->Dispose();
    if (m_AnimCameraObj) Destroy(std::exchange(m_AnimCameraObj, nullptr));
    if (m_StageManager) std::exchange(m_StageManager, nullptr)->Dispose();
    if (m_CharChgObjManager) std::exchange(m_CharChgObjManager, nullptr)->Dispose();
    if (m_BattleItemManager) std::exchange(m_BattleItemManager, nullptr)->Dispose();
    m_CpuManager = nullptr;
    if (m_EventManager) {
        m_EventManager->UnRegist();
        std::exchange(m_EventManager, nullptr)->Dispose();
    }
    if (m_Tutorial) std::exchange(m_Tutorial, nullptr)->Dispose();
    AppAtHitManager::DeleteInstance();
    m_character_create_request_list.reset();
    vqObjectTask::Dispose();
}

// The frame

void AppBattleManager::Execution() {
    vqObjectTask::Execution();
    // Stands before the pause check, so the network manager keeps running while the battle is
    // paused. The same holds for its second half at the end of PostExecution.
    if (AppBattleNetworkManager::IsActiveNet()) AppBattleNetworkManager::GetInstance().Execution();
    if (m_IsPause) {
        if (m_TeamManager) m_TeamManager->ExecutePause();
        return;
    }
    // The clock stops once at most one team has stock left.
    if (m_TimeManager && GetLiveStockTeamCount() >= 2) m_TimeManager->Execution();
    // Follows the clock, so a time limit reached in this frame is also judged in this frame.
    if (m_JudgeManager) m_JudgeManager->Execution();
    if (m_StageManager) m_StageManager->Execution();
    if (m_CpuManager) m_CpuManager->Execution();
    if (m_Tutorial) m_Tutorial->Execution();
    if (m_CharChgObjManager) m_CharChgObjManager->Execution();
    if (m_BattleItemManager) m_BattleItemManager->Execution();
    Vexa::AudioManager::BattleAudioManagerExecution();
    // The fighters' first step comes after the computer players, the change spots and the items
    // have had their turn. MainStep and AfterStep follow in PostExecution.
    if (m_TeamManager) m_TeamManager->PreStep();
}

void AppBattleManager::PostExecution() {
    vqObjectTask::PostExecution();
    if (!m_IsPause) {
        // The order matters: fighters and projectiles take their steps first, so the hit check
        // works on this frame's state. AfterStep can then answer the hits, and the camera runs
        // last, on the outcome.
        if (m_TeamManager) m_TeamManager->MainStep();
        if (m_BulletManager) m_BulletManager->Execution();
        // The hit manager is made again here if the battle was released; it only runs while the fight is on.
        if (m_Phase == ePhase::Main) AppAtHitManager::GetInstance().Execution();
        if (m_TeamManager) m_TeamManager->AfterStep();
        if (m_BatteleCamera) m_BatteleCamera->Execution();
    } else if (m_TeamManager) {
        // A frame that is paused throughout calls ExecutePause twice, once from Execution and once
        // from here.
        m_TeamManager->ExecutePause();
    }
    if (AppBattleNetworkManager::IsActiveNet()) AppBattleNetworkManager::GetInstance().PostExecution();
}

// Loading

void AppBattleManager::LoadCmn(OnBattleLoaded loaded) {
    AppBattleManager& manager = GetInstance();
    // A later call replaces the callback of an earlier one, so only the latest caller is told that
    // loading is done.
    manager.m_OnBattleLoaded = std::move(loaded);
    if (!manager.m_Loader) manager.m_Loader = Make<AppBattleLoader>();
    manager.m_Loader->RequestLoad(CMN_ANIM_PATH, AppBattleLoader::eCategory::Animation);
    manager.m_Loader->RequestLoad(CPU_CONDITION_PATH, AppBattleLoader::eCategory::CpuData);
    // One wait at a time: an older one would take the assets of this load, or report it done too early.
    manager.StopLoadCmn();
    manager.m_LoadCmnRoutine = vqRoutine::Execution(manager.WaitLoadCmn());
}

void AppBattleManager::StopLoadCmn() {
    if (m_LoadCmnRoutine) std::exchange(m_LoadCmnRoutine, nullptr)->Delete();
}

Routine AppBattleManager::WaitLoadCmn() {
    while (m_Loader && !m_Loader->IsLoadedAll()) co_yield NextFrame;
    // The loader is tested again because the loop above also ends when there is none; the two
    // members then stay as they were.
    if (m_Loader) {
        m_CmnAnimatilnList = m_Loader->GetLoadedObject<vqAnimationEngine::App3DAnimationListScriptable>(
            CMN_ANIM_PATH, AppBattleLoader::eCategory::Animation);
        m_CpuCondition = m_Loader->GetLoadedObject<AppCpuConditionScriptable>(CPU_CONDITION_PATH,
                                                                              AppBattleLoader::eCategory::CpuData);
    }
    // Comes last, so that both assets are already in their members when the callback reads them.
    if (m_OnBattleLoaded) m_OnBattleLoaded();
}

void AppBattleManager::CreatePlayer(int ctrl) {
    if (m_TeamManager) m_TeamManager->CreatePlayer(ctrl);
}

// Fighter models

void AppBattleManager::RequestCreatePlayerModel() {
    // The list is made even when there is nothing to request. IsDoneRequestCreatePlayerModel then
    // finds it empty and reports done.
    m_character_create_request_list.emplace();
    if (!m_Setting || !m_Setting->m_TeamSetting) return;
    for (int team = 0; team < TEAM_MAX && team < m_Setting->m_TeamSetting.Length(); ++team) {
        const AppBattleSetting::stTeamSetting& slot = m_Setting->m_TeamSetting[team];
        if (!slot.IsUsed()) continue;
        // The list first holds character ids, and each is then overwritten by its load handle, so
        // the position stays the member index. Characters 12 and 30 with handles 5 and 6 end as 5,
        // 6; if 12 has no row, the list ends as -1, 6.
        std::vector<int> ids{slot.characterId_1};
        // An id of -1 means that the team has no second member, so its list stays one entry long.
        if (slot.characterId_2 != -1) ids.push_back(slot.characterId_2);
        for (int& id : ids) {
            const std::shared_ptr<AppDbTable::AppMasterCharaData> row = AppMasterCharaDataHelper::Get(id);
            if (!row) {
                Log::Error("battle: no character " + std::to_string(id) + " for team " + std::to_string(team));
                // The entry stays in the list as -1 so that a second member is not shifted to
                // index 0. Code that reads the handles skips negative ones.
                id = -1;
                continue;
            }
            id = AppCharacterCreater::GetInstance().CreateCharacterInstanceWithPartnerAsync(
                *row, AppCharacterCreater::eUseType::Battle, {}, true, true);
            AppMasterCharaDataHelper::Delete(row);
        }
        (*m_character_create_request_list)[team] = std::move(ids);
    }
}

// Meant to be polled. The first call sends the requests and returns false, and later calls return
// false until each valid handle has its models. The call that returns true also resets the start
// flag, so polling must stop there: one more call would request the models again.
bool AppBattleManager::IsDoneRequestCreatePlayerModel() {
    if (!m_start_character_create) {
        RequestCreatePlayerModel();
        m_start_character_create = true;
        return false;
    }
    if (m_character_create_request_list) {
        for (const auto& [team, handles] : *m_character_create_request_list) {
            for (const int handle : handles) {
                // A negative handle counts as finished; otherwise one missing character would hold
                // up the loading for good.
                if (handle >= 0 && AppCharacterCreater::GetInstance().GetCharacterInstance(handle).empty()) {
                    return false;
                }
            }
        }
    }
    m_start_character_create = false;
    return true;
}

AppCharacterCreater::Models AppBattleManager::GetRequestedCharacter(int team_index, int member_index) {
    const AppBattleManager* const manager = Manager();
    if (!manager || !manager->m_character_create_request_list) return {};
    const auto team = manager->m_character_create_request_list->find(team_index);
    if (team == manager->m_character_create_request_list->end() || member_index < 0 ||
        member_index >= static_cast<int>(team->second.size())) {
        return {};
    }
    const int handle = team->second[static_cast<size_t>(member_index)];
    // An empty result can mean a failed request or a model that is still on its way, since the
    // polling above takes the same emptiness as its sign of waiting. Ask only after it has
    // reported done.
    return handle < 0 ? AppCharacterCreater::Models{} : AppCharacterCreater::GetInstance().GetCharacterInstance(handle);
}

// Withdraws the load requests and forgets the handles, where DeletePlayerModelRequestCreate calls
// Delete on them. Both clear the list, so after one has run the other finds nothing to do.
void AppBattleManager::DeleteRequestCreatePlayerModel() {
    if (!m_character_create_request_list) return;
    for (const auto& [team, handles] : *m_character_create_request_list) {
        for (const int handle : handles) {
            if (handle >= 0) AppCharacterCreater::GetInstance().RemoveLoadRequest(handle);
        }
    }
    m_character_create_request_list->clear();
}

// Called by BattleRelease. The map stays in place but empty, so a second call does nothing until
// new models are requested.
void AppBattleManager::DeletePlayerModelRequestCreate() {
    if (!m_character_create_request_list) return;
    for (const auto& [team, handles] : *m_character_create_request_list) {
        for (const int handle : handles) {
            if (handle >= 0) AppCharacterCreater::GetInstance().Delete(handle);
        }
    }
    m_character_create_request_list->clear();
}

// Pause

void AppBattleManager::BattlePause() {
    AppBattleManager* const manager = Manager();
    if (!manager) return;
    if (manager->m_TeamManager) manager->m_TeamManager->Pause();
    if (manager->m_TimeManager) manager->m_TimeManager->SetUpdate(false);
    Vexa::AudioManager::PauseBattle(true);
    // This flag makes Execution and PostExecution skip their normal steps. Pauses are not counted:
    // however often this function was called, a single Restart lifts the pause.
    manager->m_IsPause = true;
}

void AppBattleManager::Restart() {
    AppBattleManager* const manager = Manager();
    if (!manager || !manager->m_IsPause) return;
    if (manager->m_TeamManager) manager->m_TeamManager->Restart();
    // The clock is started again only in the main phase. A pause that is lifted before the fight
    // begins or after it ends must not set the time running.
    if (manager->m_TimeManager && manager->m_Phase == ePhase::Main) manager->m_TimeManager->SetUpdate(true);
    // Clears the pause of the task manager as well, which BattlePause does not set itself.
    vqObjectTaskManager::GetInstance().SetPause(vqObjectTaskManager::NOT_PAUSE);
    Vexa::AudioManager::PauseBattle(false);
    manager->m_IsPause = false;
}

void AppBattleManager::Suspend() {
    const AppBattleManager* const manager = Manager();
    if (!manager) return;
    // During a tutorial, the tutorial decides whether the menu may open at this point.
    if (manager->m_Tutorial && !manager->m_Tutorial->IsSuspendOk()) return;
    // Only opens the menu; the battle is not paused by this function itself.
    AppBattleUIController::OpenPauseMenu();
}

void AppBattleManager::SetAutoMode(bool is_auto) {
    AppBattleManager* const manager = Manager();
    if (!manager) return;
    manager->m_IsAutoMode = is_auto;
    // The controlled team may have no computer controller, for example before its players exist.
    // The choice is then still kept in the flag and in the local settings.
    if (const std::shared_ptr<AppCPUController> cpu = GetCpu(GetControlTeamIndex())) {
        if (is_auto) {
            cpu->PlayAutoMode();
        } else {
            cpu->StopAutoMode();
        }
    }
    // Saved at once: the battle's release saves the settings too, but not before the results' pages are left, and a
    // game closed on them would begin its next start with the choice before.
    AppLocalSetting::SetAutoMode(is_auto);
    AppLocalSetting::GetInstance().SaveLocalSetting();
}

bool AppBattleManager::IsAutoMode() {
    const AppBattleManager* const manager = Manager();
    return manager && manager->m_IsAutoMode;
}

// Accessors

std::shared_ptr<AppBattleSetting> AppBattleManager::GetSetting() {
    // The getters from here on return null without a manager and also before the part has been
    // made, so one null check by the caller covers both cases.
    return Field<&AppBattleManager::m_Setting>();
}
std::shared_ptr<AppBattleConstantParam> AppBattleManager::GetConstantParam() {
    return Field<&AppBattleManager::m_ConstantParam>();
}
std::shared_ptr<AppTeamManager> AppBattleManager::GetTeamManager() {
    return Field<&AppBattleManager::m_TeamManager>();
}
std::shared_ptr<AppBattleTime> AppBattleManager::GetTimeManager() {
    return Field<&AppBattleManager::m_TimeManager>();
}
std::shared_ptr<AppBattleJudgeManager> AppBattleManager::GetJudgeManager() {
    return Field<&AppBattleManager::m_JudgeManager>();
}
std::shared_ptr<AppBattleScore> AppBattleManager::GetScore() {
    return Field<&AppBattleManager::m_Score>();
}
std::shared_ptr<AppBattleCamera> AppBattleManager::GetBattleCamera() {
    return Field<&AppBattleManager::m_BatteleCamera>();
}
Ref<SceneObject> AppBattleManager::GetAnimCameraObj() {
    return Field<&AppBattleManager::m_AnimCameraObj>();
}
std::shared_ptr<AppBattleStageManager> AppBattleManager::GetStageManager() {
    return Field<&AppBattleManager::m_StageManager>();
}
std::shared_ptr<AppCharChangeObjectManager> AppBattleManager::GetCharChgObjManager() {
    return Field<&AppBattleManager::m_CharChgObjManager>();
}
std::shared_ptr<AppCpuManager> AppBattleManager::GetCpuManager() {
    return Field<&AppBattleManager::m_CpuManager>();
}
std::shared_ptr<AppBulletManager> AppBattleManager::GetBulletManager() {
    return Field<&AppBattleManager::m_BulletManager>();
}
std::shared_ptr<AppBattleEventManager> AppBattleManager::GetBattleEventManager() {
    return Field<&AppBattleManager::m_EventManager>();
}
std::shared_ptr<AppBattleTutorial> AppBattleManager::GetTutorial() {
    return Field<&AppBattleManager::m_Tutorial>();
}
std::shared_ptr<AppBattleLoader> AppBattleManager::GetLoader() {
    return Field<&AppBattleManager::m_Loader>();
}
Ref<vqAnimationEngine::App3DAnimationListScriptable> AppBattleManager::GetCmnAnimationList() {
    return Field<&AppBattleManager::m_CmnAnimatilnList>();
}
Ref<AppCpuConditionScriptable> AppBattleManager::GetCpuCondition() {
    return Field<&AppBattleManager::m_CpuCondition>();
}
AppBattleManager::MasterCharaList AppBattleManager::GetMasterCharaDataMain() {
    return Field<&AppBattleManager::m_master_char_data_list_main>();
}
AppBattleManager::MasterCharaList AppBattleManager::GetMasterCharaDataPartner() {
    return Field<&AppBattleManager::m_master_char_data_list_partner>();
}
AppBattleManager::MasterSupportCardList AppBattleManager::GetMasterSupportCardData() {
    return Field<&AppBattleManager::m_master_sup_card>();
}
std::shared_ptr<AppBattleViews> AppBattleManager::GetViews() {
    return Field<&AppBattleManager::m_Views>();
}

// Does nothing without a manager, so the manager must exist before the setting is handed over.
// BattleInitialize reads the time and the rule from it and needs a setting to be in place.
void AppBattleManager::SetSetting(std::shared_ptr<AppBattleSetting> setting) {
    if (AppBattleManager* const manager = Manager()) manager->m_Setting = std::move(setting);
}

// BattleRelease passes the rows of this list and of the partner list to the helper's Delete, so
// whoever sets them must not count on the rows after the battle.
void AppBattleManager::SetMasterCharaDataMain(MasterCharaList list) {
    if (AppBattleManager* const manager = Manager()) manager->m_master_char_data_list_main = list;
}

void AppBattleManager::SetMasterCharaDataPartner(MasterCharaList list) {
    if (AppBattleManager* const manager = Manager()) manager->m_master_char_data_list_partner = list;
}

void AppBattleManager::SetMasterSupportCardData(MasterSupportCardList list) {
    if (AppBattleManager* const manager = Manager()) manager->m_master_sup_card = list;
}

// Each call loads another copy, separate from the one that ApplyConstants keeps in m_ConstantObj.
// The caller has to destroy its scene object.
Ref<AppBattleConstantParamComponent> AppBattleManager::GetConstantParamComponent() {
    return AppBattleConstantParamComponent::LoadClone();
}

std::shared_ptr<AppBattleItemManager> AppBattleManager::GetBattleItemManager() {
    AppBattleManager* const manager = Manager();
    if (!manager) return nullptr;
    // Unlike the getters above, this one makes its part on first use, so a call after a release
    // creates a new item manager. Execution reads the member directly and therefore never creates
    // one.
    if (!manager->m_BattleItemManager) manager->m_BattleItemManager = Make<AppBattleItemManager>(manager->m_Views);
    return manager->m_BattleItemManager;
}

std::shared_ptr<AppWay::AppManager> AppBattleManager::GetWayPointManager() {
    const std::shared_ptr<AppBattleStageManager> stage = GetStageManager();
    return stage ? stage->GetWayPointManager() : nullptr;
}

// Teams and players

std::shared_ptr<AppPlayer> AppBattleManager::GetPlayer(int team, int plindex) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    return teams ? teams->GetPlayer(team, plindex) : nullptr;
}

std::shared_ptr<AppController> AppBattleManager::GetController(int team) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    return teams ? teams->GetController(team) : nullptr;
}

std::shared_ptr<AppCPUController> AppBattleManager::GetCpu(int team) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    return teams ? teams->GetCpu(team) : nullptr;
}

// Goes through the members in order and returns the first that is created and active. The result
// is null for a team outside the slots and while no member is active, so callers must expect null
// even for a team in use.
std::shared_ptr<AppPlayer> AppBattleManager::GetActivePlayer(int team) {
    if (!IsTeamIndex(team)) return nullptr;
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
        const std::shared_ptr<AppPlayer> player = GetPlayer(team, member);
        if (player && player->IsCreated() && player->IsActiveCharacter()) return player;
    }
    return nullptr;
}

int AppBattleManager::GetControlTeamIndex() {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    // Without teams the answer is 0, which is also a real team number. Where the difference
    // matters, the team manager has to be tested first, as JudgeWin does through HasTeamManager.
    return teams ? teams->GetControllTeamNo() : 0;
}

bool AppBattleManager::HasCreatePlayer(int team) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    return teams && teams->HasCreatePlayer(team);
}

bool AppBattleManager::IsActiveTeam(int team) {
    const std::shared_ptr<AppBattleSetting> setting = GetSetting();
    // The index is checked against the array's own length, because the setting may hold fewer
    // slots than TEAM_MAX.
    return setting && setting->m_TeamSetting && team >= 0 && team < setting->m_TeamSetting.Length() &&
           setting->m_TeamSetting[team].IsUsed();
}

int AppBattleManager::GetActiveTeamCount() {
    int count = 0;
    for (int team = 0; team < TEAM_MAX; ++team) count += IsActiveTeam(team) ? 1 : 0;
    return count;
}

// Goes by the state of the active fighter, while GetLiveStockTeamCount goes by the remaining
// stock. The two can differ: a team with stock left but nobody active counts there and not here.
int AppBattleManager::GetLiveTeamCount() {
    if (!GetTeamManager()) return 0;
    int count = 0;
    for (int team = 0; team < TEAM_MAX; ++team) {
        if (!IsActiveTeam(team)) continue;
        const std::shared_ptr<AppPlayer> player = GetActivePlayer(team);
        if (player && player->GetCharacter() && !player->GetCharacter()->IsLose()) ++count;
    }
    return count;
}

int AppBattleManager::GetLiveStockTeamCount() {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    // The -1 keeps a battle without teams apart from one in which nobody has stock left. Both are
    // below 2, so the clock stands still in either case.
    if (!teams) return -1;
    int count = 0;
    for (int team = 0; team < TEAM_MAX; ++team) count += IsActiveTeam(team) && teams->GetTeamStock(team) > 0 ? 1 : 0;
    return count;
}

bool AppBattleManager::IsCpu(int team_idx) {
    const std::shared_ptr<AppCPUController> cpu = IsTeamIndex(team_idx) ? GetCpu(team_idx) : nullptr;
    // A player's own fighter on auto mode is driven by a computer controller too, but must still
    // count as a player here.
    return cpu && cpu->GetCpuLevel() != AppCpu::eLevel::AutoMode;
}

// Scores, counters, conditions and support cards

void AppBattleManager::AddScore(int team, AppBattleScore::eId id, float rate) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    const std::shared_ptr<AppBattleScore> score = GetScore();
    if (!teams || !score) return;
    // The cast cuts off the fraction: 150 points at a rate of 0.33 come to 49.5 and are booked as
    // 49.
    const int points = static_cast<int>(static_cast<float>(score->GetScore(id)) * rate);
    // The bonus for remaining stock is booked apart from the ordinary score, at the same rate
    // calculation.
    if (id == AppBattleScore::eId::REST_STOCK) {
        teams->AddTeamRestStockBonus(team, points);
    } else {
        teams->AddTeamScore(team, points);
    }
    // Only the gains of the team that this client controls go into the log; the points themselves
    // are booked for whichever team earned them.
    if (team == teams->GetControllTeamNo()) teams->AddScoreLog(id);
}

void AppBattleManager::AddActionCount(int team_index, int member_index, AppTeamManager::eActionCount type) {
    if (const std::shared_ptr<AppTeamManager> teams = GetTeamManager()) {
        teams->AddActionCount(team_index, member_index, type);
    }
}

void AppBattleManager::AddActionCount(int team_index, AppTeamManager::eActionCount type) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    if (!teams) return;
    // The action goes to whichever member is active at this moment. With nobody active it is not
    // counted at all.
    if (const std::shared_ptr<AppPlayer> player = teams->GetActiveCharacter(team_index)) {
        teams->AddActionCount(team_index, player->GetMemberIndex(), type);
    }
}

int64_t AppBattleManager::GetNextActionCountID(int64_t acttype) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    return teams ? teams->GetNextActionCountID(acttype) : 0;
}

Array<int64_t> AppBattleManager::GetActionCountList(int team_index, int member_index) {
    const std::shared_ptr<AppTeamManager> teams = GetTeamManager();
    // Without teams the result is a null array and not an empty one, so test it before reading its
    // length.
    return teams ? teams->GetActionCountList(team_index, member_index) : nullptr;
}

namespace {

/// The member's fighter, when it has one with a condition manager.
std::shared_ptr<AppCharacterBase> FighterWithConditions(int team, int member) {
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetPlayer(team, member);
    const std::shared_ptr<AppCharacterBase> fighter = player ? player->GetCharacter() : nullptr;
    // The callers below use GetCondition() without a check of their own, relying on null being
    // returned for a fighter that has no condition manager.
    return fighter && fighter->GetCondition() ? fighter : nullptr;
}

} // namespace

int AppBattleManager::AddCondition(int team, int member, int id, float time_rate) {
    const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member);
    // NONE_UID tells the caller that there was no fighter to add to. DelCondition takes a uid, not
    // the condition's id, so the returned value has to be kept for a later removal.
    return fighter ? fighter->GetCondition()->Add(id, time_rate) : AppBattleCondtionManager::NONE_UID;
}

int AppBattleManager::AddCondition(int team, int member, AppBattleConditionParam::eId id, float time_rate) {
    return AddCondition(team, member, static_cast<int>(id), time_rate);
}

void AppBattleManager::DelCondition(int team, int member, int uid) {
    if (const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member)) {
        fighter->GetCondition()->Delete(uid);
    }
}

// Passes true to ConditionToCalculateParam, where DelCondition_CalcParam passes false. Both take
// the condition's id and not a uid as DelCondition does.
void AppBattleManager::AddCondition_CalcParam(int team, int member, int id) {
    if (const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member)) {
        fighter->ConditionToCalculateParam(id, true);
    }
}

void AppBattleManager::AddCondition_CalcParam(int team, int member, AppBattleConditionParam::eId id) {
    AddCondition_CalcParam(team, member, static_cast<int>(id));
}

void AppBattleManager::DelCondition_CalcParam(int team, int member, int id) {
    if (const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member)) {
        fighter->ConditionToCalculateParam(id, false);
    }
}

void AppBattleManager::DelCondition_CalcParam(int team, int member, AppBattleConditionParam::eId id) {
    DelCondition_CalcParam(team, member, static_cast<int>(id));
}

// Uses the same lookup as the conditions, so a fighter without a condition manager is left alone
// here as well.
void AppBattleManager::AddSupportCard_CalcParam(int team, int member, const std::shared_ptr<AppSupportCardBase>& card) {
    if (const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member)) {
        fighter->SupportCardToCalculateParam(card, true);
    }
}

void AppBattleManager::DelSupportCard_CalcParam(int team, int member, const std::shared_ptr<AppSupportCardBase>& card) {
    if (const std::shared_ptr<AppCharacterBase> fighter = FighterWithConditions(team, member)) {
        fighter->SupportCardToCalculateParam(card, false);
    }
}

// Projectiles

std::shared_ptr<AppBullet> AppBattleManager::CreateBullet(int bullettype, int ownerid, int gid, int64_t actioncount,
                                                          Vector3 pos, Vector3 dir, Vector3 atkdir, Vector3 scl,
                                                          Vector3 eff_rot, Vector3 atk_rot, float atkrate, int category,
                                                          int seq_idx, int mot_hash, int mot_chg_id) {
    const std::shared_ptr<AppBulletManager> bullets = GetBulletManager();
    return bullets ? bullets->CreateBullet(bullettype, ownerid, gid, actioncount, pos, dir, atkdir, scl, eff_rot,
                                           atk_rot, atkrate, category, seq_idx, mot_hash, mot_chg_id)
                   : nullptr;
}

std::shared_ptr<AppBullet> AppBattleManager::CreateBullet(const stSeqParam_CreateBullet& data) {
    // The arguments go by position, and six Vector3 values stand in a row. Two of them swapped
    // would still compile, so keep this order in step with the full overload.
    return CreateBullet(data.bulletType, data.ownerId, data.gid, data.action_cnt, data.localPos, data.localRot,
                        data.atkdir, data.localScle, data.effRot, data.atkRot, data.atk_rate, data.category,
                        data.seq_index, data.mot_hash, data.mot_chg_id);
}

void AppBattleManager::DeleteBulletAll() {
    if (const std::shared_ptr<AppBulletManager> bullets = GetBulletManager()) bullets->DeleteBulletAll();
}

// Owner ids

AppBattleManager::eOwnerType AppBattleManager::GetOwnerType(int owner_id) {
    // Ids up to 0xFFFF belong to players and those from 0x10000 to 0x1FFFF to stage objects. As an
    // unsigned value, -1 becomes 0xFFFFFFFF and so ends as None.
    const auto id = static_cast<uint32_t>(owner_id);
    if (id < 0x10000u) return eOwnerType::Player;
    if (id < 0x20000u) return eOwnerType::StageObject;
    return eOwnerType::None;
}

// Phase and rules

void AppBattleManager::SetPhase(ePhase phase) {
    // Only stores the value. PostExecution, Restart and BattleRelease act on it when they run, so
    // set it before calling the last two.
    if (AppBattleManager* const manager = Manager()) manager->m_Phase = phase;
}

ePhase AppBattleManager::GetPhase() {
    const AppBattleManager* const manager = Manager();
    return manager ? manager->m_Phase : ePhase::None;
}

// Without a manager this answers true, as do IsBattleStart, IsBattleToSuddenDeath and
// IsBattlePause, so a true result alone does not prove that a battle exists. IsBattleEnd,
// IsToResult and IsErrorPhase answer false then, because GetPhase gives None.
bool AppBattleManager::IsPreBattle() {
    const ePhase phase = GetPhase();
    return !Manager() || phase == ePhase::Loding || phase == ePhase::Begin;
}

bool AppBattleManager::IsBattleStart() {
    return !Manager() || GetPhase() == ePhase::Main;
}
bool AppBattleManager::IsBattleToSuddenDeath() {
    return !Manager() || GetPhase() == ePhase::ToSuddenDeath;
}
bool AppBattleManager::IsBattleEnd() {
    return GetPhase() == ePhase::End;
}
bool AppBattleManager::IsToResult() {
    return GetPhase() == ePhase::ToResult;
}

bool AppBattleManager::IsErrorPhase() {
    const ePhase phase = GetPhase();
    return phase == ePhase::ToMenu_Err || phase == ePhase::ToTitle_Err;
}

bool AppBattleManager::IsBattlePause() {
    const AppBattleManager* const manager = Manager();
    return !manager || manager->m_IsPause;
}

bool AppBattleManager::IsRule(AppBattleSetting::eBattleRule rule) {
    const std::shared_ptr<AppBattleSetting> setting = GetSetting();
    return setting && setting->m_Rule == rule;
}

bool AppBattleManager::IsTimeInfinity() {
    const std::shared_ptr<AppBattleSetting> setting = GetSetting();
    // A missing setting counts as no limit, just like a time of 0 or less.
    return !setting || setting->m_Time <= 0;
}

bool AppBattleManager::IsSingleBattle() {
    const std::shared_ptr<AppBattleSetting> setting = GetSetting();
    return setting && setting->m_battle_type == AppConst::eBattleType::Single;
}

bool AppBattleManager::IsMultiBattle() {
    const std::shared_ptr<AppBattleSetting> setting = GetSetting();
    return setting && setting->m_battle_type == AppConst::eBattleType::Multi;
}

bool AppBattleManager::IsAudienceMode() {
    // The team slots run from 0 to 3, so a higher number means that this client controls none of
    // them.
    return GetControlTeamIndex() > 3;
}

bool AppBattleManager::IsGameSetByStock() {
    // The team manager is tested first because the count is -1 without one, which would pass as a
    // decided battle.
    return GetTeamManager() && GetLiveStockTeamCount() <= 1;
}

// The tutorial

bool AppBattleManager::IsTutorialNow() {
    // The tutorial object is made only while the tutorial is unfinished and goes with the battle's
    // release, so its presence serves as the flag.
    return GetTutorial() != nullptr;
}

// Without a tutorial, the answers here and below leave normal play as it is: controls stay on, the
// battle does not wait to begin, change spots may appear, stock goes down, and the damage rate is
// 1.
bool AppBattleManager::IsTutorialControllOff(int team_index) {
    const auto tutorial = GetTutorial();
    return tutorial && tutorial->IsTutorialControllOff(team_index);
}

bool AppBattleManager::IsAllowed_AppearChangeObject() {
    const auto tutorial = GetTutorial();
    return !tutorial || tutorial->IsAllowed_AppearChangeObject();
}

bool AppBattleManager::IsBattleBeginWait() {
    const auto tutorial = GetTutorial();
    return tutorial && tutorial->IsBattleBeginWait();
}

bool AppBattleManager::IsTutrialDecreaseStock(int team_index) {
    const auto tutorial = GetTutorial();
    return !tutorial || tutorial->IsTutrialDecreaseStock(team_index);
}

float AppBattleManager::GetTutorialDmgDecreaseRate() {
    const auto tutorial = GetTutorial();
    return tutorial ? tutorial->GetTutorialDmgDecreaseRate() : 1.0f;
}

void AppBattleManager::SuccessChangeCharacter() {
    if (const auto tutorial = GetTutorial()) tutorial->SuccessChangeCharacter();
}

void AppBattleManager::CallChangeObjectStart() {
    // Outside a tutorial TutorialSpot returns null, so this call and CallChangeObjectEnd have no
    // effect on the ordinary change spots.
    if (const auto spot = TutorialSpot()) spot->CallObjectStart();
}

void AppBattleManager::CallChangeObjectEnd() {
    if (const auto spot = TutorialSpot()) spot->CallObjectEnd();
}
