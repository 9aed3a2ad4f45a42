#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "anim/model/AppCharacterCreater.h"
#include "base/Array.h"
#include "base/Delegate.h"
#include "battle/condition/AppBattleConditionParam.h"
#include "battle/core/AppBattleScore.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/team/AppTeamManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/task/vqObjectTask.h"
#include "framework/vqRoutine.h"
#include "storage/rows/CharacterRows.h"

class AppBattleCamera;
class AppBattleConstantParam;
class AppBattleConstantParamComponent;
class AppBattleEventManager;
class AppBattleItemManager;
class AppBattleJudgeManager;
class AppBattleLoader;
class AppBattleStageManager;
class AppBattleTime;
class AppBattleTutorial;
class AppBattleBulletView;
class AppBattleViews;
class AppBullet;
class AppBulletManager;
class AppCharChangeObjectManager;
class AppController;
class AppCPUController;
class AppCpuConditionScriptable;
class AppCpuManager;
class AppPlayer;
class AppSupportCardBase;
class SceneObject;
struct stSeqParam_CreateBullet;
namespace AppDbTable {
class AppMasterSupportCardData;
}
namespace AppWay {
class AppManager;
}
namespace vqAnimationEngine {
class App3DAnimationListScriptable;
}

/// The battle that runs. One task owns every manager of the battle, runs the whole battle frame in a fixed order, and
/// is how each part of the battle reaches its neighbours: the static accessors answer a harmless default while there
/// is no battle manager, or no manager of the asked kind.
///
/// The battle flow drives it: `LoadCmn` and the fighter-model requests while loading, `BattleInitialize` and
/// `CreatePlayer` when the battle begins, `SetPhase` as the sections go, `BattleRelease` at the end.
class AppBattleManager final : public vqObjectTask {
public:
    enum class ePhase {
        Loding,
        Begin,
        Main,
        ToSuddenDeath,
        End,
        ToResult,
        Continue,
        ToMenu,
        ToMenu_Err,
        ToTitle_Err,
        None
    };

    /// An owner id carries its type in the upper 16 bits and a unique id in the lower 16.
    enum class eOwnerType : int32_t {
        Player = 0,
        StageObject = 0x10000,
        None = INT32_MIN,
        OwnerTypeMask = static_cast<int32_t>(0xFFFF0000u),
    };

    using OnBattleLoaded = Delegate<void()>;
    using MasterCharaList = Array<std::shared_ptr<AppDbTable::AppMasterCharaData>>;
    using MasterSupportCardList = Array<std::shared_ptr<AppDbTable::AppMasterSupportCardData>>;

    static constexpr std::string_view CMN_ANIM_PATH = "Character/00_CMN00_AnimationList";
    static constexpr std::string_view CPU_CONDITION_PATH = "AI/CpuConditionParam";
    static constexpr std::string_view BATTLE_CONSTANT_PARAM_PATH = "Blueprints/Battle/BattleConstantParam";
    static constexpr std::string_view ANIM_CAMERA_PATH = "Blueprints/Battle/CAM00/CAM00";
    /// Server ticks of 100 ns.
    static constexpr int64_t TICKS_IN_1SEC = 10'000'000;
    static constexpr int TASK_PRIORITY = 20;
    static constexpr int TEAM_MAX = AppBattleSetting::TEAM_MAX;

    // Lifecycle and frame

    static AppBattleManager& GetInstance();
    /// Null while there is none; nothing is made.
    static AppBattleManager* Find();
    static void DeleteInstance();

    AppBattleManager();
    ~AppBattleManager() override;
    void OnConstructed() override;

    /// The begin section starts one battle with this; the loading has finished.
    void BattleInitialize();
    /// Room Battle and room Result call this when they go; the second call finds little left and does no harm.
    void BattleRelease();
    void Dispose() override;

    /// The main pass: network receive, then clock, judges, stage, CPU, tutorial, tag-change objects, items, sound and
    /// the teams' pre-step; while paused only the teams' pause step.
    void Execution() override;
    /// The post pass: the teams' main step, projectiles, hits (in `Main` only), the teams' after-step and the camera,
    /// or the pause step while paused; then the network send.
    void PostExecution() override;

    /// Asks for the common animation list and the CPU condition table; `loaded` runs once both are there.
    static void LoadCmn(OnBattleLoaded loaded);
    /// `ctrl` is the team this client controls.
    void CreatePlayer(int ctrl);

    static void BattlePause();
    /// Leaves a pause; the clock runs again only in `Main`.
    static void Restart();
    /// The application went to the background: the pause menu opens, unless the tutorial forbids it.
    static void Suspend();
    /// Coming back changes nothing: the pause menu stays until the player closes it.
    static void BattleResume() {}
    static void SetAutoMode(bool is_auto);
    static bool IsAutoMode();

    // Fighter models

    /// Polled by the loading section: the first call issues the model requests, later ones tell whether all arrived.
    bool IsDoneRequestCreatePlayerModel();
    /// The fighter, then its partner, of the member's request; empty without one.
    static AppCharacterCreater::Models GetRequestedCharacter(int team_index, int member_index);
    /// The players took their models: the requests go, the models stay.
    void DeleteRequestCreatePlayerModel();
    /// The requests go with their models.
    void DeletePlayerModelRequestCreate();

    // Accessors

    static std::shared_ptr<AppBattleSetting> GetSetting();
    static void SetSetting(std::shared_ptr<AppBattleSetting> setting);
    static std::shared_ptr<AppBattleConstantParam> GetConstantParam();
    /// A fresh copy of the constant asset; null when the asset or its component is missing.
    static Ref<AppBattleConstantParamComponent> GetConstantParamComponent();
    static std::shared_ptr<AppTeamManager> GetTeamManager();
    static std::shared_ptr<AppBattleTime> GetTimeManager();
    static std::shared_ptr<AppBattleJudgeManager> GetJudgeManager();
    static std::shared_ptr<AppBattleScore> GetScore();
    static std::shared_ptr<AppBattleCamera> GetBattleCamera();
    static Ref<SceneObject> GetAnimCameraObj();
    static std::shared_ptr<AppBattleStageManager> GetStageManager();
    static std::shared_ptr<AppCharChangeObjectManager> GetCharChgObjManager();
    /// Made on first request.
    static std::shared_ptr<AppBattleItemManager> GetBattleItemManager();
    static std::shared_ptr<AppCpuManager> GetCpuManager();
    static std::shared_ptr<AppBulletManager> GetBulletManager();
    static std::shared_ptr<AppBattleEventManager> GetBattleEventManager();
    static std::shared_ptr<AppBattleTutorial> GetTutorial();
    static std::shared_ptr<AppBattleLoader> GetLoader();
    static std::shared_ptr<AppWay::AppManager> GetWayPointManager();
    static Ref<vqAnimationEngine::App3DAnimationListScriptable> GetCmnAnimationList();
    static Ref<AppCpuConditionScriptable> GetCpuCondition();
    static MasterCharaList GetMasterCharaDataMain();
    static MasterCharaList GetMasterCharaDataPartner();
    static MasterSupportCardList GetMasterSupportCardData();
    /// Each row holds one reference in the chara master cache until the battle is released.
    static void SetMasterCharaDataMain(MasterCharaList list);
    static void SetMasterCharaDataPartner(MasterCharaList list);
    static void SetMasterSupportCardData(MasterSupportCardList list);
    /// What the battle's parts see of it through their view interfaces.
    static std::shared_ptr<AppBattleViews> GetViews();

    // Teams and players

    static std::shared_ptr<AppPlayer> GetPlayer(int team, int plindex);
    static std::shared_ptr<AppController> GetController(int team);
    static std::shared_ptr<AppCPUController> GetCpu(int team);
    /// Member 0 or 1 of the team, whichever is on the stage.
    static std::shared_ptr<AppPlayer> GetActivePlayer(int team);
    static int GetControlTeamIndex();
    static bool HasCreatePlayer(int team);
    static bool IsActiveTeam(int team);
    static int GetActiveTeamCount();
    /// Active teams whose fighter on the stage has not lost.
    static int GetLiveTeamCount();
    /// Active teams with stock left; -1 without a team manager.
    static int GetLiveStockTeamCount();
    /// A computer plays the team, and not for the player's auto mode.
    static bool IsCpu(int team_idx);

    // Scores, counters, conditions and support cards

    static void AddScore(int team, AppBattleScore::eId id, float rate);
    static void AddActionCount(int team_index, int member_index, AppTeamManager::eActionCount type);
    /// For the team's member on the stage.
    static void AddActionCount(int team_index, AppTeamManager::eActionCount type);
    static int64_t GetNextActionCountID(int64_t acttype);
    static Array<int64_t> GetActionCountList(int team_index, int member_index);
    /// The condition's unique id, or the condition manager's `NONE_UID`.
    static int AddCondition(int team, int member, int id, float time_rate);
    static int AddCondition(int team, int member, AppBattleConditionParam::eId id, float time_rate);
    static void DelCondition(int team, int member, int uid);
    static void AddCondition_CalcParam(int team, int member, int id);
    static void AddCondition_CalcParam(int team, int member, AppBattleConditionParam::eId id);
    static void DelCondition_CalcParam(int team, int member, int id);
    static void DelCondition_CalcParam(int team, int member, AppBattleConditionParam::eId id);
    static void AddSupportCard_CalcParam(int team, int member, const std::shared_ptr<AppSupportCardBase>& card);
    static void DelSupportCard_CalcParam(int team, int member, const std::shared_ptr<AppSupportCardBase>& card);

    // Projectiles

    static std::shared_ptr<AppBullet> CreateBullet(int bullettype, int ownerid, int gid, int64_t actioncount,
                                                   Vector3 pos, Vector3 dir, Vector3 atkdir, Vector3 scl,
                                                   Vector3 eff_rot, Vector3 atk_rot, float atkrate, int category,
                                                   int seq_idx, int mot_hash, int mot_chg_id);
    /// The sequence command's form; its bone name and flags are not passed on.
    static std::shared_ptr<AppBullet> CreateBullet(const stSeqParam_CreateBullet& data);
    static void DeleteBulletAll();

    // Owner ids

    static eOwnerType GetOwnerType(int owner_id);
    static int GetOwnerUniqId(int owner_id) { return owner_id & 0xFFFF; }
    static int GetOwnerId(eOwnerType type, int uniq_id) { return static_cast<int>(type) | (uniq_id & 0xFFFF); }

    // Phase and rules

    static void SetPhase(ePhase phase);
    static ePhase GetPhase();
    static bool IsPreBattle();
    static bool IsBattleStart();
    static bool IsBattleToSuddenDeath();
    static bool IsBattleEnd();
    static bool IsToResult();
    static bool IsErrorPhase();
    static bool IsBattlePause();
    static bool IsRule(AppBattleSetting::eBattleRule rule);
    static bool IsTimeInfinity();
    static bool IsSingleBattle();
    static bool IsMultiBattle();
    /// This client watches from a spectator slot.
    static bool IsAudienceMode();
    /// At most one active team has stock left.
    static bool IsGameSetByStock();

    // The tutorial

    static bool IsTutorialNow();
    static bool IsTutorialControllOff(int team_index);
    static bool IsAllowed_AppearChangeObject();
    static bool IsBattleBeginWait();
    static bool IsTutrialDecreaseStock(int team_index);
    static float GetTutorialDmgDecreaseRate();
    static void SuccessChangeCharacter();
    static void CallChangeObjectStart();
    static void CallChangeObjectEnd();

private:
    void ApplyConstants();
    void RequestCreatePlayerModel();
    bool IsTeamStepping() const;
    Routine WaitLoadCmn();
    void StopLoadCmn();

    std::shared_ptr<AppBattleSetting> m_Setting;
    Ref<SceneObject> m_ConstantObj;
    std::shared_ptr<AppBattleConstantParam> m_ConstantParam;
    std::shared_ptr<AppTeamManager> m_TeamManager;
    std::shared_ptr<AppBulletManager> m_BulletManager;
    std::shared_ptr<AppBattleTime> m_TimeManager;
    std::shared_ptr<AppBattleJudgeManager> m_JudgeManager;
    std::shared_ptr<AppBattleScore> m_Score;
    std::shared_ptr<AppBattleCamera> m_BatteleCamera;
    Ref<SceneObject> m_AnimCameraObj;
    std::shared_ptr<AppBattleStageManager> m_StageManager;
    std::shared_ptr<AppCharChangeObjectManager> m_CharChgObjManager;
    std::shared_ptr<AppBattleItemManager> m_BattleItemManager;
    std::shared_ptr<AppCpuManager> m_CpuManager;
    std::shared_ptr<AppBattleEventManager> m_EventManager;
    std::shared_ptr<AppBattleTutorial> m_Tutorial;
    std::shared_ptr<AppBattleLoader> m_Loader;
    OnBattleLoaded m_OnBattleLoaded;
    Ref<vqRoutine> m_LoadCmnRoutine;
    Ref<vqAnimationEngine::App3DAnimationListScriptable> m_CmnAnimatilnList;
    Ref<AppCpuConditionScriptable> m_CpuCondition;
    ePhase m_Phase = ePhase::None;
    bool m_IsPause = false;
    bool m_IsAutoMode = false;
    bool m_start_character_create = false;
    MasterCharaList m_master_char_data_list_main;
    MasterCharaList m_master_char_data_list_partner;
    MasterSupportCardList m_master_sup_card;
    /// By team index: one model request per character of the team, main first. Absent before the first request.
    std::optional<std::map<int, std::vector<int>>> m_character_create_request_list;
    std::shared_ptr<AppBattleViews> m_Views;
    std::shared_ptr<AppBattleBulletView> m_BulletViews;
};
