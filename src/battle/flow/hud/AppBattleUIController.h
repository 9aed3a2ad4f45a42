#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/task/vqObjectTask.h"
#include "framework/vqFlag.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "ui/notice/AppFingerPointer.h"

class AppBattleMenuControl;
class RectTransform;
class ClipPlayer;
class AppBattleProductionBase;
class AppBattleTutorialUIWindow;
class AppEndProduction;
class AppStartProduction;
class AppSuddenDeathProduction;
class SceneObject;
class Sprite;

/// The one way in which the battle flow, the battle core, the fighters, the camera and the tutorial reach the battle
/// HUD. It lives as long as the battle room. Every operation is static and answers false or null, or does nothing,
/// when there is no battle.
class AppBattleUIController : public vqObjectTask {
public:
    /// The bits of the room-change flags.
    enum class eRoomChangeFlag { ExitToResult, GiveUpToResult };

    using OnMenuOpen = Delegate<void()>;
    using OnMenuClose = Delegate<void()>;
    using OnGiveUp = Delegate<void()>;
    using OnExitToResultSelect = Delegate<void()>;
    using OnSpriteLoadEnd = Delegate<void()>;
    using OnProductionEnded = Delegate<void()>;

    static constexpr int UI_OBJECT_CHACHE_COUNT = 50;
    static constexpr int TASK_PRIORITY = 100;

    /// The band of the player statuses: half of it at the top of the screen and half at the bottom, in canvas units.
    static constexpr float USER_STATUS_HEIGHT = 180.0f;

    /// From a fighter's position to the upper left corner of its box, in world units; the lower right corner is as far
    /// the other way.
    static constexpr Vector2 PLAYER_SIZE_HALF{-0.7f, 0.8f};

    /// Where damage numbers stand above a fighter, in world units.
    static constexpr Vector3 DamageOffset{0, 2, 0};

    static constexpr char MENU_BLUEPRINT[] = "Blueprints/Battle/BattleMenu";
    static constexpr char MASK_BLUEPRINT[] = "Blueprints/Battle/Mask";

    // Lifecycle

    /// Drops the controller there was, and makes a new one.
    static void CreateInstance();
    static void DeleteInstance();
    static bool Exists() { return m_instance != nullptr; }

    /// Builds the HUD, once the battle is built.
    static void InitializeControlls(bool is_multi);

    AppBattleUIController();
    void OnConstructed() override;

    void Dispose() override;
    void Execution() override;
    void PostExecution() override;

    /// The HUD's step now, outside the task order, for the camera's step that tests the battle area.
    static void FoceExecution();

    // Leaving the battle

    static bool IsSelectExitToResult();
    static bool IsSelectGiveUp();
    /// What the battle section control is told when the pause menu opens and closes.
    static void SetOpenCallBack(OnMenuOpen callback);
    static void SetCloseCallBack(OnMenuClose callback);

    /// What the menus' give-up and exit choices call.
    static void OnGiveUpSelect();
    static void OnSelectExitToResult();

    // The HUD

    static void Show();
    static void Hidden();
    static Ref<AppBattleMenuControl> GetMenuControl();
    static void OpenPauseMenu();
    static void ClosePauseMenu(bool immediate);
    static bool IsMenuActive();
    static bool IsPressingButton();
    // Icons

    /// Takes the icon of every character of the active teams, given in slot order, and calls back before it returns.
    static void LoadIconSprite(std::span<const AppBattleSetting::stTeamSetting> active_teams,
                               OnSpriteLoadEnd on_load_end);
    static Ref<Sprite> GetIconSprite(int id);

    /// Each icon that the battle holds, once.
    static std::vector<std::string> GetUseSpriteList();

    // The mask over the screen

    static void ShowMask();
    static void HiddenMask();
    static Ref<SceneObject> GetMask();

    // Productions

    static void StartReadyGo(OnProductionEnded count_down_ended);
    static void StartEndEffect(OnProductionEnded count_down_ended, AppConst::eBattleMode battle_mode,
                               AppConst::eBattleType battle_type, bool is_win);
    static void StartSuddenDeath(OnProductionEnded count_down_ended, Delegate<void(float)> seq_timing);
    static void ShowStartProduction();
    static void HiddenStartProduction();
    static void PauseStartProduction();
    static void ResumeStartProduction();
    static void ShowSuddenDeathProduction();
    static void HiddenSuddenDeathProduction();
    static void PauseSuddenDeathProduction();
    static void ResumeSuddenDeathProduction();
    static void DisposeStartProduction();
    static void DisposeEndProduction();
    static void DisposeSuddenDeath();

    // The tutorial's window and pop-up

    static void ShowTutorialWindow(AppTutorialWindowImageManager::eType type, const std::string& title,
                                   const std::string& message);
    static void HiddenTutorialWindow();
    static void SuccessTutorialWindow();
    static void ShowTutorialPopup(AppTutorialPopupImageManager::eType type, const std::string& title,
                                  Delegate<void(AppBattleTutorialUIPopup::eButtonType)> func);
    static void HiddenTutorialPopup();

    // The tutorial's pointers

    /// At an anchored position on the top-most safe area.
    static void ShowFingerPointer(float x, float y, AppFingerPointer::eAnimationType type);
    static void ShowFingerPointer(Ref<SceneObject> target, AppFingerPointer::eAnimationType type);
    static void HiddenFingerPointer();
    static void ShowCirclePointer(float x, float y);
    static void ShowCirclePointer(Ref<SceneObject> target);
    static void HiddenCirclePointer();
    static void ShowArrowPointer(Vector3 initpos);
    static void ExecutionArrowPointer();
    static void ExecutionArrowPointer(Vector3 updatepos);
    static void HiddenArrowPointer();

    // The battle area

    /// Whether a fighter-sized box there lies wholly outside the area; one corner inside keeps it in.
    static bool JudgeOutBattleAreaFromWorldPosition(Vector3 world_pos);

    /// The same for corners in the coordinates of the top-most safe area.
    static bool JudgeOutBattleAreaFromScreenPosition(Vector3 screen_pos_lu, Vector3 screen_pos_rd);

    /// Keeps `extends` away from each edge.
    static void CalclatePositionInBattleArea(Vector3& position, Vector2 extends);

    static bool IsInStatusObjRect(int team_idx, Vector2 position);

    /// Null without a battle.
    static const Rect* GetBattleAreaRect();

    // Reports from the battle

    /// Takes note of nothing: every hit passes here.
    static void SetDamageInfo(int attacked_team_id, int damaged_team_id, int damage);
    static void RequestCharacterScoreShake(int team_index, float time, float px, float py);
    static void RegistInvisibleObject(Ref<Transform> trans);

    // HUD elements

    static void OnSpecialAttackActivate(int index);
    static void ShowLingOut(int team_index, Vector3 position);
    static void ShowTeamIcon(int team_index);
    static void HiddenTeamIcon(int team_index);
    static void ShowToResultWindow();
    static void HiddenToResultWindow();
    static void ShowUserIcon();
    static void HiddenUserIcon();
    static void ShowCommandButtons();
    static void HiddenCommandButtons();
    static void ShowUserStatus();
    static void HiddenUserStatus();
    static void ShowCharacterInvisibleIcon();
    static void HiddenCharacterInvisibleIcon();
    static void ShowRestTime();
    static void HiddenRestTime();
    static void ShowAnalogPad();
    static void HiddenAnalogPad();
    static bool IsAnalogPadShow();
    static void ShowMenuButton();
    static void HiddenMenuButton();
    static void ShowAutoButton();
    static void HiddenAutoButton();
    static void EnableUserIcon();
    static void DisableUserIcon();
    static void EnableCommandButtons();
    static void DisableCommandButtons();
    static void SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto);
    static void EnableUserStatus();
    static void DisableUserStatus();
    static void EnableRestTime();
    static void DisableRestTime();
    static void EnableCharaInvisible();
    static void DisableCharaInvisible();
    static void EnableMenuButton();
    static void DisableMenuButton();
    static void ChangeActiveCharacter(int team_index, int active_index);
    static void HiddenTeamUI(int team_index);
    static void DsqTeamUI(int team_index);
    static void UpdateHPRate();
    static void UpdateHPRate(int index);

    static void ShowAllUI();
    static void HiddenAllUI();
    static void EnableAllUI();
    static void DisableAllUI();

private:
    /// The menu control of the HUD, when there is a battle and its HUD is built.
    static AppBattleMenuControl* Control();

    void CalculateBattleArea();
    /// The HUD's fight area in the local space of `root`, when its blueprint marks one.
    static std::optional<Rect> FightAreaOfHud(const RectTransform& root);
    void CreateTutorialObjects();
    void CreateMask();
    void OnMenuOpened();
    void OnMenuClosed();

    static inline std::shared_ptr<AppBattleUIController> m_instance;

    Ref<SceneObject> m_menu_blueprint;
    Ref<SceneObject> m_menu_obj;
    Ref<AppBattleMenuControl> m_menu_control;
    std::shared_ptr<AppStartProduction> m_start_production;
    std::shared_ptr<AppEndProduction> m_end_production;
    std::shared_ptr<AppSuddenDeathProduction> m_suddendeath_production;
    OnMenuOpen m_on_menu_opened;
    OnMenuClose m_on_menu_closed;
    Ref<SceneObject> m_mask_obj;
    Ref<ClipPlayer> m_mask_animation;
    Ref<AppBattleTutorialUIWindow> m_tutorial_window;
    Ref<AppBattleTutorialUIPopup> m_tutorial_popup;
    std::map<int, Ref<Sprite>> m_icon_sprite;
    vqFlag m_room_change_flag;
    std::vector<std::string> m_use_sprite_list;

    Rect m_battle_area_rect;
    float m_battle_area_x_min = 0;
    float m_battle_area_x_max = 0;
    float m_battle_area_y_min = 0;
    float m_battle_area_y_max = 0;
};
