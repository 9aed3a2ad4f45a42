/*
 * Holds the battle HUD in one shared instance and gives the battle a static front to it.
 * CreateInstance has to come first; InitializeControlls then clones the menu, wires its callbacks,
 * adds the productions, the tutorial objects and the mask, measures the battle area and registers
 * the task that drives the menu control. Calls from the battle go through m_instance or Control(),
 * and without a HUD they do nothing or return an empty answer. The player's choice to leave is
 * kept as flags that the battle polls. DeleteInstance takes it all down again.
 */
#include "battle/flow/hud/AppBattleUIController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Singleton.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleProduction.h"
#include "battle/flow/hud/AppHudProjection.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "battle/tutorial/AppBattleTutorialUIWindow.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObjectCache.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/notice/AppCirclePointer.h"

namespace {

/// What the HUD's objects are cached under.
constexpr int HUD_CACHE_TAG = 3;

} // namespace

// Lifecycle

AppBattleUIController::AppBattleUIController() {
    // InitializeControlls only clones this. If the load fails, it stops after clearing the flags,
    // and the controller stays without a menu and without a task.
    m_menu_blueprint = vqResource::Load<SceneObject>(MENU_BLUEPRINT, false, HUD_CACHE_TAG);
}

// The productions exist from here on, but get their objects only in InitializeControlls. A run
// started before that shows nothing and still calls back at its second step.
void AppBattleUIController::OnConstructed() {
    vqObjectTask::OnConstructed();
    m_start_production = Make<AppStartProduction>();
    m_end_production = Make<AppEndProduction>();
    m_suddendeath_production = Make<AppSuddenDeathProduction>();
}

// An earlier HUD is taken off the task manager and disposed of before the new one is made, so a
// second call replaces the HUD and never leaves two of them.
void AppBattleUIController::CreateInstance() {
    DeleteInstance();
    m_instance = Make<AppBattleUIController>();
    // A battle room still open when the game ends leaves its HUD to that end, as the other singletons are.
    AtTearDownOnce<&AppBattleUIController::DeleteInstance>();
}

void AppBattleUIController::DeleteInstance() {
    if (!m_instance) return;
    // Moving the pointer out empties m_instance at once, so a static call made while the HUD is
    // being disposed of finds none and does nothing. The local pointer keeps the object alive
    // until the end of this method.
    const std::shared_ptr<AppBattleUIController> instance = std::move(m_instance);
    // The id is still the default one when InitializeControlls was not called or returned early,
    // and then there is nothing to unregister.
    if (instance->GetTaskId() != DEFAULT_TASK_ID) vqObjectTaskManager::GetInstance().UnRegist(instance->GetTaskId());
    instance->Dispose();
}

// The gate for the calls that go on to the menu control. The pointer does not own the control, and
// Dispose resets the reference behind it, so fetch it anew for each call and do not store it.
AppBattleMenuControl* AppBattleUIController::Control() {
    return m_instance ? m_instance->m_menu_control.Get() : nullptr;
}

Ref<AppBattleMenuControl> AppBattleUIController::GetMenuControl() {
    return m_instance ? m_instance->m_menu_control : nullptr;
}

// Needs CreateInstance first. The order matters: the productions, the tutorial window, the mask
// and the battle area all ask the menu control for a transform, so the control has to be found
// before them. Each early return leaves the HUD without a task, so the task manager does not drive
// it.
void AppBattleUIController::InitializeControlls(bool is_multi) {
    if (!m_instance) return;
    AppBattleUIController& self = *m_instance;

    // Cleared before the first early return, so a choice made in an earlier round does not count
    // again even if the menu cannot be built.
    self.m_room_change_flag.Clear();
    if (!self.m_menu_blueprint) return;
    self.m_menu_obj = Clone(self.m_menu_blueprint);
    if (!self.m_menu_obj) return;
    AppHierarchy::RegistTopMostMenuSafe(self.m_menu_obj, AppUIHelper::eRectTransformType::StretchFill, false);

    self.m_menu_control = self.m_menu_obj->GetComponent<AppBattleMenuControl>();
    if (!self.m_menu_control) return;
    AppBattleMenuControl& control = *self.m_menu_control;
    // The control keeps these two bindings for good, while the battle's own callbacks are looked
    // up when the menu opens or closes. SetOpenCallBack and SetCloseCallBack may therefore be
    // called before or after this method, and may replace a callback at any time.
    control.SetOpenCallBack(Bind(&self, &AppBattleUIController::OnMenuOpened));
    control.SetCloseCallBack(Bind(&self, &AppBattleUIController::OnMenuClosed));
    control.SetGiveUpCallBack(Bind(m_instance, [] { OnGiveUpSelect(); }));
    control.SetExitToResultCallBack(Bind(m_instance, [] { OnSelectExitToResult(); }));
    // The damage numbers wait in the object cache under the HUD's tag.
    vqSceneObjectCache::GetInstance().AddCacheDirectory({{HUD_CACHE_TAG, UI_OBJECT_CHACHE_COUNT}});
    control.InitFirst(is_multi);

    // The three pointers differ in type, so each is converted to the base pointer to give the list
    // a single element type.
    for (const std::shared_ptr<AppBattleProductionBase>& production :
         {std::shared_ptr<AppBattleProductionBase>(self.m_start_production),
          std::shared_ptr<AppBattleProductionBase>(self.m_end_production),
          std::shared_ptr<AppBattleProductionBase>(self.m_suddendeath_production)}) {
        if (!production) continue;
        // Create has to come before SetParent, which does nothing for a production that has no
        // object yet.
        production->Create();
        production->SetParent(control.GetProductionTrans());
    }
    self.CreateTutorialObjects();
    self.CreateMask();
    self.CalculateBattleArea();
    // Registered last, when the control and the objects around it are in place, so the first tick
    // does not meet a half-built HUD.
    vqObjectTaskManager::GetInstance().RegistTask(m_instance, TASK_PRIORITY);
    if (self.m_mask_obj) AppUIHelper::SetMaskableEnable(self.m_mask_obj, false);
}

void AppBattleUIController::CreateTutorialObjects() {
    // The tutorial's window draws just below the pause menu.
    m_tutorial_window = CreateFromBlueprint<AppBattleTutorialUIWindow>("Tutorial/BattleTutorial");
    if (m_tutorial_window) {
        m_tutorial_window->Initialize();
        // The window takes the sibling index of the pause menu as its place; -1 is passed when
        // there is no pause menu to go by.
        const Ref<Transform> pause = m_menu_control ? m_menu_control->GetPauseMenuTrans() : nullptr;
        m_tutorial_window->RegistHierarchy(m_menu_obj, pause ? pause->GetSceneObject()->GetSiblingIndex() : -1);
    }
    // The pop-up is a singleton and goes to the top-most pop-up layer instead of into the menu
    // object. Dispose therefore only drops the reference to it.
    m_tutorial_popup = AppBattleTutorialUIPopup::GetInstance();
    if (m_tutorial_popup) {
        AppHierarchy::RegistTopMostPopup(m_tutorial_popup->GetSceneObject(),
                                         AppUIHelper::eRectTransformType::StretchFill);
    }
}

// Without the blueprint or the menu control there is no mask, and ShowMask and HiddenMask then do
// nothing.
void AppBattleUIController::CreateMask() {
    const Ref<SceneObject> original = vqResource::Load<SceneObject>(MASK_BLUEPRINT, false, HUD_CACHE_TAG);
    if (!original || !m_menu_control) return;
    m_mask_obj = Clone(original);
    m_mask_animation = m_mask_obj->GetComponent<ClipPlayer>();
    // The mask waits hidden until ShowMask.
    m_mask_obj->SetActive(false);
    const Ref<Transform> trans = m_mask_obj->GetTransform();
    // The parent is set without keeping the world position, and the position and scale are then
    // reset, so the mask sits at its parent's origin at the parent's own scale.
    trans->SetParent(m_menu_control->GetMaskTrans(), false);
    trans->SetLocalPosition({});
    trans->SetLocalScale({1, 1, 1});
}

void AppBattleUIController::Dispose() {
    vqObjectTask::Dispose();
    m_menu_blueprint = nullptr;
    // Each field is emptied before its production is disposed of, so nothing can reach a
    // production through this controller any more. They go before the menu object, and a run in
    // progress is cut off without calling back into a battle that is ending.
    for (std::shared_ptr<AppBattleProductionBase> production :
         {std::shared_ptr<AppBattleProductionBase>(std::exchange(m_end_production, nullptr)),
          std::shared_ptr<AppBattleProductionBase>(std::exchange(m_start_production, nullptr)),
          std::shared_ptr<AppBattleProductionBase>(std::exchange(m_suddendeath_production, nullptr))}) {
        if (production) production->Dispose();
    }
    // Only the menu object is destroyed here; for the mask, the tutorial window and the pop-up the
    // references are just dropped.
    if (m_menu_obj) Destroy(m_menu_obj);
    m_menu_obj = nullptr;
    m_menu_control = nullptr;
    m_mask_obj = nullptr;
    m_mask_animation = nullptr;
    m_tutorial_window = nullptr;
    m_tutorial_popup = nullptr;

    AppAssetBundleSpriteCache& sprites = AppAssetBundleSpriteCache::GetInstance();
    for (const std::string& name : m_use_sprite_list) {
        // The category and the size have to be the ones that LoadIconSprite asked with, or the
        // release would not meet the sprite that was fetched.
        sprites.ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::CharacterIcon, name,
                                 AppAssetBundleSpriteCache::eIconSize::S);
    }
    m_use_sprite_list.clear();
    m_icon_sprite.clear();
}

// Nothing moves on the HUD while the battle is paused. The step is measured by the UI speed rate,
// so the HUD does not depend on the rate of another type.
void AppBattleUIController::Execution() {
    if (!m_menu_control || AppBattleManager::IsBattlePause()) return;
    m_menu_control->Excecution(vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::UI));
}

// Has the same conditions as Execution, so a paused battle skips both halves of the HUD's frame.
void AppBattleUIController::PostExecution() {
    if (!m_menu_control || AppBattleManager::IsBattlePause()) return;
    m_menu_control->PostExcecution();
}

// Runs one step of the HUD outside the task's own tick, under the same pause check. It comes on
// top of the regular step, so the HUD moves on by one more delta time, and PostExecution does not
// follow it.
void AppBattleUIController::FoceExecution() {
    if (m_instance) m_instance->Execution();
}

void AppBattleUIController::OnMenuOpened() {
    if (m_on_menu_opened) m_on_menu_opened();
}

void AppBattleUIController::OnMenuClosed() {
    if (m_on_menu_closed) m_on_menu_closed();
}

// Leaving the battle

bool AppBattleUIController::IsSelectExitToResult() {
    // Reading does not clear the flag. It stays on until InitializeControlls clears it, so the
    // battle may poll it in any frame after the choice.
    return m_instance && m_instance->m_room_change_flag.Check(eRoomChangeFlag::ExitToResult);
}

bool AppBattleUIController::IsSelectGiveUp() {
    return m_instance && m_instance->m_room_change_flag.Check(eRoomChangeFlag::GiveUpToResult);
}

// Replaces the callback set before; an empty one turns the report off. Without an instance the
// callback is dropped, not kept for the next HUD.
void AppBattleUIController::SetOpenCallBack(OnMenuOpen callback) {
    if (m_instance) m_instance->m_on_menu_opened = std::move(callback);
}

void AppBattleUIController::SetCloseCallBack(OnMenuClose callback) {
    if (m_instance) m_instance->m_on_menu_closed = std::move(callback);
}

void AppBattleUIController::OnGiveUpSelect() {
    if (!m_instance) return;
    // Set before the voice is looked up, so giving up counts even when there is no team manager,
    // active player or character.
    m_instance->m_room_change_flag.On(eRoomChangeFlag::GiveUpToResult);
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // The voice is that of the character now active in the team this player controls.
    const std::shared_ptr<AppPlayer> player =
        teams ? AppBattleManager::GetActivePlayer(teams->GetControllTeamNo()) : nullptr;
    if (player && player->GetCharacter()) {
        Vexa::AudioManager::BattleGiveup(player->GetCharacter()->GetCharaId());
    }
}

void AppBattleUIController::OnSelectExitToResult() {
    if (m_instance) m_instance->m_room_change_flag.On(eRoomChangeFlag::ExitToResult);
}

// The HUD

void AppBattleUIController::Show() {
    // Switches the menu object as a whole. An element in it that was hidden by its own call stays
    // hidden when the object comes back.
    if (m_instance && m_instance->m_menu_obj) m_instance->m_menu_obj->SetActive(true);
}

void AppBattleUIController::Hidden() {
    if (m_instance && m_instance->m_menu_obj) m_instance->m_menu_obj->SetActive(false);
}

void AppBattleUIController::OpenPauseMenu() {
    if (AppBattleMenuControl* const control = Control()) control->OpenPauseMenu();
}

void AppBattleUIController::ClosePauseMenu(bool immediate) {
    if (AppBattleMenuControl* const control = Control()) control->ClosePauseMenu(immediate);
}

bool AppBattleUIController::IsMenuActive() {
    // Without a HUD the answer is false, so callers need no check of their own.
    const AppBattleMenuControl* const control = Control();
    return control && control->IsMenuActive();
}

bool AppBattleUIController::IsPressingButton() {
    const AppBattleMenuControl* const control = Control();
    return control && control->IsPressingButton();
}

// Icons

void AppBattleUIController::LoadIconSprite(std::span<const AppBattleSetting::stTeamSetting> active_teams,
                                           OnSpriteLoadEnd on_load_end) {
    // Without an instance on_load_end is not called either, so a caller that waits for it has to
    // create the HUD first.
    if (!m_instance) return;
    AppBattleUIController& self = *m_instance;
    self.m_icon_sprite.clear();
    std::vector<std::string> names;

    for (const AppBattleSetting::stTeamSetting& team : active_teams) {
        for (const int id : {team.characterId_1, team.characterId_2}) {
            // An id of 0 or less is an empty slot, and a character already in the map is not
            // fetched again. Teams of {3, 5} and {5, 0} thus fetch 3 and 5 once each.
            if (id <= 0 || self.m_icon_sprite.contains(id)) continue;
            const auto master = AppMasterCharaDataHelper::Get(id);
            AppMasterCharaDataHelper::Delete(id);
            const std::string name = master ? master->resource_idstr : std::string();
            self.m_icon_sprite[id] = AppAssetBundleSpriteCache::GetInstance().GetSprite(
                AppAssetBundleSpriteCache::eCategory::CharacterIcon, name, AppAssetBundleSpriteCache::eIconSize::S);
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
    }
    // The list and the map are both complete before the callback, which may already ask for the
    // icons. It runs inside this call, not in a later frame.
    self.m_use_sprite_list = std::move(names);
    on_load_end();
}

// Knows only the characters of the teams last given to LoadIconSprite; another id gives null and
// does not start a load.
Ref<Sprite> AppBattleUIController::GetIconSprite(int id) {
    if (!m_instance) return nullptr;
    const auto found = m_instance->m_icon_sprite.find(id);
    return found == m_instance->m_icon_sprite.end() ? nullptr : found->second;
}

// Returns a copy, which stays valid after the HUD is deleted.
std::vector<std::string> AppBattleUIController::GetUseSpriteList() {
    return m_instance ? m_instance->m_use_sprite_list : std::vector<std::string>{};
}

// The mask

void AppBattleUIController::ShowMask() {
    if (!m_instance || !m_instance->m_mask_obj) return;
    m_instance->m_mask_obj->SetActive(true);
    // Its own clip, which it also plays on every activation.
    if (const Ref<ClipPlayer> clips = m_instance->m_mask_animation; clips && !clips->IsPlaying()) {
        // The first state of the player is taken as the mask's clip. A player without states
        // leaves the mask standing still, which is no error.
        if (!clips->GetStates().empty()) clips->Play(clips->GetStates().front().name);
    }
}

void AppBattleUIController::HiddenMask() {
    if (m_instance && m_instance->m_mask_obj) m_instance->m_mask_obj->SetActive(false);
}

// Productions

void AppBattleUIController::StartReadyGo(OnProductionEnded count_down_ended) {
    // Once the production has been disposed of, nothing starts and the callback never comes. The
    // battle must not wait for it then.
    if (m_instance && m_instance->m_start_production) m_instance->m_start_production->Production(count_down_ended);
}

void AppBattleUIController::StartEndEffect(OnProductionEnded count_down_ended, AppConst::eBattleMode battle_mode,
                                           AppConst::eBattleType battle_type, bool is_win) {
    // As with the ready-go, a missing production means that there is no callback.
    if (m_instance && m_instance->m_end_production) {
        m_instance->m_end_production->Production(count_down_ended, battle_mode, battle_type, is_win);
    }
}

void AppBattleUIController::StartSuddenDeath(OnProductionEnded count_down_ended, Delegate<void(float)> seq_timing) {
    if (!m_instance || !m_instance->m_suddendeath_production) return;
    m_instance->m_suddendeath_production->Production(count_down_ended);
    // Set anew for each run, so the listener of an earlier sudden death is not called again. It is
    // in time although the run has been started, since the first report comes no earlier than the
    // run's second step.
    m_instance->m_suddendeath_production->SetSeqTiming(seq_timing);
}

// The loop makes the expansion a single statement, so it can stand after an if without braces. The
// call and its arguments are evaluated only when the production exists.
#define APP_TO_PRODUCTION(production, call)                                     \
    do {                                                                        \
        if (m_instance && m_instance->production) m_instance->production->call; \
    } while (false)

// Showing also resumes: a clip that was paused before it was hidden runs on from here.
void AppBattleUIController::ShowStartProduction() {
    APP_TO_PRODUCTION(m_start_production, Show());
}
// A hidden ready-go is paused, so its run waits and its callback comes only after the display has
// been shown again and the clip has ended.
void AppBattleUIController::HiddenStartProduction() {
    APP_TO_PRODUCTION(m_start_production, Hidden());
}
// Acts only while the display is active in the hierarchy. A pause asked for while it or one of its
// parents is hidden is lost, not remembered.
void AppBattleUIController::PauseStartProduction() {
    APP_TO_PRODUCTION(m_start_production, Pause());
}
void AppBattleUIController::ResumeStartProduction() {
    APP_TO_PRODUCTION(m_start_production, Resume());
}
void AppBattleUIController::ShowSuddenDeathProduction() {
    APP_TO_PRODUCTION(m_suddendeath_production, Show());
}
void AppBattleUIController::HiddenSuddenDeathProduction() {
    APP_TO_PRODUCTION(m_suddendeath_production, Hidden());
}
void AppBattleUIController::PauseSuddenDeathProduction() {
    APP_TO_PRODUCTION(m_suddendeath_production, Pause());
}
void AppBattleUIController::ResumeSuddenDeathProduction() {
    APP_TO_PRODUCTION(m_suddendeath_production, Resume());
}

#undef APP_TO_PRODUCTION

// The field is emptied first, so a second call or the later Dispose finds nothing left to do. From
// then on the start, show and pause calls for this production have no effect until a new HUD is
// created.
void AppBattleUIController::DisposeStartProduction() {
    if (!m_instance) return;
    if (const auto production = std::exchange(m_instance->m_start_production, nullptr)) production->Dispose();
}

void AppBattleUIController::DisposeEndProduction() {
    if (!m_instance) return;
    if (const auto production = std::exchange(m_instance->m_end_production, nullptr)) production->Dispose();
}

// Cuts a sudden death in progress short: its routine is deleted and its end callback is dropped,
// not called.
void AppBattleUIController::DisposeSuddenDeath() {
    if (!m_instance) return;
    if (const auto production = std::exchange(m_instance->m_suddendeath_production, nullptr)) production->Dispose();
}

// The tutorial's window and pop-up

void AppBattleUIController::ShowTutorialWindow(AppTutorialWindowImageManager::eType type, const std::string& title,
                                               const std::string& message) {
    if (!m_instance || !m_instance->m_tutorial_window) return;
    AppBattleTutorialUIWindow& window = *m_instance->m_tutorial_window;
    // The type goes in with Show, while the title and the message are written by the two calls
    // after it.
    window.Show(type, {}, AppPopupBase::eFilterType::Alpha, AppUIHelper::eRectTransformType::Center);
    window.ChangeTitleText(title);
    window.ChangeMessageText(message);
}

void AppBattleUIController::HiddenTutorialWindow() {
    if (m_instance && m_instance->m_tutorial_window) m_instance->m_tutorial_window->Hide();
}

void AppBattleUIController::SuccessTutorialWindow() {
    if (m_instance && m_instance->m_tutorial_window) m_instance->m_tutorial_window->Success();
}

void AppBattleUIController::ShowTutorialPopup(AppTutorialPopupImageManager::eType type, const std::string& title,
                                              Delegate<void(AppBattleTutorialUIPopup::eButtonType)> func) {
    if (!m_instance || !m_instance->m_tutorial_popup) return;
    AppBattleTutorialUIPopup& popup = *m_instance->m_tutorial_popup;
    // Set before the pop-up opens, so a press cannot reach the function that was given for an
    // earlier one.
    popup.SetSelectedButtonFunc(std::move(func));
    popup.Show(type, {}, AppPopupBase::eFilterType::Alpha, AppUIHelper::eRectTransformType::Center);
    popup.ChangeTitleText(title);
}

void AppBattleUIController::HiddenTutorialPopup() {
    if (m_instance && m_instance->m_tutorial_popup) m_instance->m_tutorial_popup->Hide();
}

// The tutorial's pointers

void AppBattleUIController::ShowFingerPointer(float x, float y, AppFingerPointer::eAnimationType type) {
    if (!m_instance) return;
    AppFingerPointer& pointer = AppFingerPointer::GetInstance();
    // Shown at the origin first and then moved by its anchored position, so x and y are UI units
    // from the pointer's anchor and not world coordinates.
    pointer.Show(0, 0, type, AppFingerPointer::eHierarchy::Battle);
    if (const Ref<RectTransform> rect = RectTransform::Of(pointer.GetSceneObject())) rect->SetAnchoredPosition({x, y});
}

void AppBattleUIController::ShowFingerPointer(Ref<SceneObject> target, AppFingerPointer::eAnimationType type) {
    // A null target leaves the pointer as it is; it does not hide one that is already shown.
    if (m_instance && target) AppFingerPointer::GetInstance().Show(target, type);
}

void AppBattleUIController::HiddenFingerPointer() {
    // The pointer is a singleton that does not belong to the HUD. The check keeps a late call,
    // made after the HUD has gone, from touching it.
    if (m_instance) AppFingerPointer::GetInstance().Hide();
}

void AppBattleUIController::ShowCirclePointer(float x, float y) {
    // Unlike the finger pointer, this one gets its position straight through Show.
    if (m_instance) {
        AppCirclePointer::GetInstance().Show(x, y, AppCirclePointer::eAnimationType::Default,
                                             AppCirclePointer::eHierarchy::Battle);
    }
}

void AppBattleUIController::ShowCirclePointer(Ref<SceneObject> target) {
    if (m_instance && target) AppCirclePointer::GetInstance().Show(target, AppCirclePointer::eAnimationType::Default);
}

void AppBattleUIController::HiddenCirclePointer() {
    if (m_instance) AppCirclePointer::GetInstance().Hide();
}

void AppBattleUIController::ShowArrowPointer(Vector3 initpos) {
    const AppBattleMenuControl* const control = Control();
    // The arrow needs both the control and its battle menu, since Show takes a transform from
    // each. Without them it is not shown at all.
    if (!control || !control->GetBattleMenu()) return;
    AppArrowPointer::GetInstance().Show(initpos, control->GetLoopeParent(), control->GetBattleMenu()->GetTransform());
}

void AppBattleUIController::ExecutionArrowPointer() {
    // Steps the arrow at the position it already has; the overload below moves it first.
    if (m_instance) AppArrowPointer::GetInstance().Execution();
}

void AppBattleUIController::ExecutionArrowPointer(Vector3 updatepos) {
    if (!m_instance) return;
    AppArrowPointer& pointer = AppArrowPointer::GetInstance();
    // Set before the step, so the new position already counts in this frame.
    pointer.SetPointerPos(updatepos);
    pointer.Execution();
}

void AppBattleUIController::HiddenArrowPointer() {
    if (m_instance) AppArrowPointer::GetInstance().Hide();
}

// The battle area

void AppBattleUIController::CalculateBattleArea() {
    // Everything measured here is in the local space of this root, and FightAreaOfHud converts
    // into the same space. Without the root the area and its limits keep their values.
    const Ref<RectTransform> root = AppHierarchy::GetTopMostMenuRootFullRangeTrans();
    if (!root) return;
    const Rect full = root->GetRect();
    if (const std::optional<Rect> fight = FightAreaOfHud(*root)) {
        // Where the HUD marks the part of the screen that it leaves to the fight, that is the area: a fighter under
        // a button or the time is out of view, and an indicator stays clear of them all.
        m_battle_area_rect = fight->Intersection(full);
        // Here the limits are the very edges of the area; only the fallback below shifts them.
        m_battle_area_x_min = m_battle_area_rect.x;
        m_battle_area_x_max = m_battle_area_rect.Max().x;
        m_battle_area_y_min = m_battle_area_rect.y;
        m_battle_area_y_max = m_battle_area_rect.Max().y;
        return;
    }
    // Without a marked area, half the status height is cut off at the top and half at the bottom.
    // With a full range from y -360 to 360 and a status height of 100, the band is 50 and the area
    // runs from -310 to 310.
    const float band = USER_STATUS_HEIGHT / 2;
    m_battle_area_rect = {full.x, full.y + band, full.width, full.height - USER_STATUS_HEIGHT};

    // Clamped positions may go down into the lower band, not up into the upper one.
    m_battle_area_x_min = m_battle_area_rect.x;
    m_battle_area_x_max = m_battle_area_rect.Max().x;
    // With the numbers above, the limits run from -360 to 260: the same height of 620 as the area,
    // moved down by one band.
    m_battle_area_y_min = m_battle_area_rect.y - band;
    m_battle_area_y_max = m_battle_area_rect.Max().y - band;
}

// Gives the marked area as an upright rectangle in the root's space, or no value when the menu or
// the mark is missing, which sends CalculateBattleArea to its fallback.
std::optional<Rect> AppBattleUIController::FightAreaOfHud(const RectTransform& root) {
    const AppBattleMenuControl* const control = Control();
    const Ref<AppBattleMenu> menu = control ? control->GetBattleMenu() : nullptr;
    const Ref<RectTransform> area = menu ? menu->GetFightArea() : nullptr;
    if (!area) return std::nullopt;
    // Both start at the far opposite end, so the first corner replaces them whatever its sign.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3 corner : area->GetWorldCorners()) {
        // All the corners are taken, not just two opposite ones, so the rectangle still encloses
        // an area that is turned against the root. Corners at (-300, -100), (-300, 200), (400,
        // 200) and (400, -100) give a low of (-300, -100) and a high of (400, 200).
        const Vector3 local = root.InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    return Rect::FromCorners(low, high);
}

// Points into the instance, so it must not be kept beyond DeleteInstance. Null means that there is
// no HUD.
const Rect* AppBattleUIController::GetBattleAreaRect() {
    return m_instance ? &m_instance->m_battle_area_rect : nullptr;
}

// Projects two opposite corners of a box the size of a fighter around the position, and tests them
// against the area. When the camera or the root is missing, or a corner cannot be projected, the
// answer is false: not known to be out.
bool AppBattleUIController::JudgeOutBattleAreaFromWorldPosition(Vector3 world_pos) {
    const Ref<RectTransform> root = AppHierarchy::GetTopMostMenuRootSafeRectTrans();
    if (!m_instance || !AppHierarchy::GetBattleCamera() || !root) return false;
    const Vector3 half{PLAYER_SIZE_HALF.x, PLAYER_SIZE_HALF.y, 0};
    const std::optional<Vector3> upper_left = ProjectToHud(world_pos + half, root);
    const std::optional<Vector3> lower_right = ProjectToHud(world_pos - half, root);
    if (!upper_left || !lower_right) return false;
    return JudgeOutBattleAreaFromScreenPosition(*upper_left, *lower_right);
}

bool AppBattleUIController::JudgeOutBattleAreaFromScreenPosition(Vector3 screen_pos_lu, Vector3 screen_pos_rd) {
    if (!m_instance) return false;
    const Rect& area = m_instance->m_battle_area_rect;
    const auto inside = [&](Vector3 point) {
        return point.x >= area.x && point.x <= area.Max().x && point.y >= area.y && point.y <= area.Max().y;
    };
    // Out means that both corners are outside. In an area that ends at x 400, corners at x 390 and
    // 430 of a height within it count as still in, because the first is inside; at 410 and 450
    // both are outside and the answer turns true. A point on the edge counts as inside.
    return !inside(screen_pos_lu) && !inside(screen_pos_rd);
}

// Moves the position in place so that something reaching extends to each side stays within the
// limits. Only x and y change, and without a HUD nothing does.
void AppBattleUIController::CalclatePositionInBattleArea(Vector3& position, Vector2 extends) {
    if (!m_instance) return;
    const AppBattleUIController& self = *m_instance;
    // Bounds that cross, for extends larger than half the area, give the lower bound first.
    const auto clamp = [](float value, float low, float high) {
        return value < low ? low : (value > high ? high : value);
    };
    // With limits of -400 and 400 and an extent of 50, an x of 390 becomes 350, -395 becomes -350
    // and 100 stays.
    position.x = clamp(position.x, self.m_battle_area_x_min + extends.x, self.m_battle_area_x_max - extends.x);
    position.y = clamp(position.y, self.m_battle_area_y_min + extends.y, self.m_battle_area_y_max - extends.y);
}

bool AppBattleUIController::IsInStatusObjRect(int team_idx, Vector2 position) {
    const AppBattleMenuControl* const control = Control();
    const Ref<AppBattleMenu> menu = control ? control->GetBattleMenu() : nullptr;
    const Ref<RectTransform> panel = menu ? menu->GetStatusObjRect(team_idx) : nullptr;
    if (!panel) return false;
    // The position is taken as a world point at depth 0 and brought into the panel's own space, so
    // the test holds wherever the panel is placed and however it is scaled.
    const Vector3 local = panel->InverseTransformPoint({position.x, position.y, 0});
    return panel->GetRect().Contains({local.x, local.y});
}

// Reports from the battle

void AppBattleUIController::SetDamageInfo(int /*attacked_team_id*/, int /*damaged_team_id*/, int /*damage*/) {}

void AppBattleUIController::RequestCharacterScoreShake(int team_index, float time, float px, float py) {
    // A shake asked for without a HUD is dropped, not saved up.
    if (AppBattleMenuControl* const control = Control()) control->RequestCharacterScoreShake(team_index, time, px, py);
}

// Has to come after InitializeControlls has found the control. An object registered earlier is not
// remembered and would have to be registered again.
void AppBattleUIController::RegistInvisibleObject(Ref<Transform> trans) {
    if (AppBattleMenuControl* const control = Control()) control->RegistInvisibleObject(trans);
}

// HUD elements. They all pass through the menu control.

#define APP_TO_CONTROL(call)                                                \
    do {                                                                    \
        if (AppBattleMenuControl* const control = Control()) control->call; \
    } while (false)

void AppBattleUIController::OnSpecialAttackActivate(int index) {
    APP_TO_CONTROL(OnSpecialAttackActivate(index));
}
void AppBattleUIController::ShowLingOut(int team_index, Vector3 position) {
    APP_TO_CONTROL(ShowLingOut(team_index, position));
}
void AppBattleUIController::ShowTeamIcon(int team_index) {
    APP_TO_CONTROL(ShowTeamIcon(team_index));
}
void AppBattleUIController::HiddenTeamIcon(int team_index) {
    APP_TO_CONTROL(HiddenTeamIcon(team_index));
}

void AppBattleUIController::ShowToResultWindow() {
    AppBattleMenuControl* const control = Control();
    if (!control) return;
    // The window takes the place of the buttons, so they are hidden together with it coming up.
    control->ShowToResultWindow();
    control->HiddenCommandButtons();
    control->HiddenMenuButton();
}

void AppBattleUIController::HiddenToResultWindow() {
    AppBattleMenuControl* const control = Control();
    if (!control) return;
    control->HiddenToResultWindow();
    // Only the command buttons come back with this call; the menu button has its own,
    // ShowMenuButton.
    control->ShowCommandButtons();
}

void AppBattleUIController::ShowUserIcon() {
    APP_TO_CONTROL(ShowUserIcon());
}
void AppBattleUIController::HiddenUserIcon() {
    APP_TO_CONTROL(HiddenUserIcon());
}
void AppBattleUIController::ShowCommandButtons() {
    // Someone who only watches has nothing to press.
    if (!AppBattleManager::IsAudienceMode()) APP_TO_CONTROL(ShowCommandButtons());
}
// Hiding needs no audience check, since it can only take away what an audience is not meant to
// have.
void AppBattleUIController::HiddenCommandButtons() {
    APP_TO_CONTROL(HiddenCommandButtons());
}
void AppBattleUIController::ShowUserStatus() {
    APP_TO_CONTROL(ShowUserStatus());
}
void AppBattleUIController::HiddenUserStatus() {
    APP_TO_CONTROL(HiddenUserStatus());
}
void AppBattleUIController::ShowCharacterInvisibleIcon() {
    APP_TO_CONTROL(ShowCharacterInvisibleIcon());
}
void AppBattleUIController::HiddenCharacterInvisibleIcon() {
    APP_TO_CONTROL(HiddenCharacterInvisibleIcon());
}
void AppBattleUIController::ShowRestTime() {
    APP_TO_CONTROL(ShowRestTime());
}
void AppBattleUIController::HiddenRestTime() {
    APP_TO_CONTROL(HiddenRestTime());
}
void AppBattleUIController::ShowAnalogPad() {
    // The pad follows the same rule as the command buttons: an audience does not get it, even
    // through ShowAllUI.
    if (!AppBattleManager::IsAudienceMode()) APP_TO_CONTROL(ShowAnalogPad());
}
void AppBattleUIController::HiddenAnalogPad() {
    APP_TO_CONTROL(HiddenAnalogPad());
}
bool AppBattleUIController::IsAnalogPadShow() {
    // Asks the control itself, so a pad that was refused to an audience is not reported as shown
    // on the strength of the request.
    const AppBattleMenuControl* const control = Control();
    return control && control->IsAnalogPadShow();
}
void AppBattleUIController::ShowMenuButton() {
    APP_TO_CONTROL(ShowMenuButton());
}
void AppBattleUIController::HiddenMenuButton() {
    APP_TO_CONTROL(HiddenMenuButton());
}
void AppBattleUIController::ShowAutoButton() {
    APP_TO_CONTROL(ShowAutoButton());
}
void AppBattleUIController::HiddenAutoButton() {
    APP_TO_CONTROL(HiddenAutoButton());
}
void AppBattleUIController::EnableUserIcon() {
    APP_TO_CONTROL(EnableUserIcon());
}
void AppBattleUIController::DisableUserIcon() {
    APP_TO_CONTROL(DisableUserIcon());
}
void AppBattleUIController::EnableCommandButtons() {
    APP_TO_CONTROL(EnableCommandButtons());
}
void AppBattleUIController::DisableCommandButtons() {
    APP_TO_CONTROL(DisableCommandButtons());
}
void AppBattleUIController::SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto) {
    APP_TO_CONTROL(SwitchEnableCommandButtons(A, J, EX, Auto));
}
void AppBattleUIController::EnableUserStatus() {
    APP_TO_CONTROL(EnableUserStatus());
}
void AppBattleUIController::DisableUserStatus() {
    APP_TO_CONTROL(DisableUserStatus());
}
void AppBattleUIController::EnableRestTime() {
    APP_TO_CONTROL(EnableRestTime());
}
void AppBattleUIController::DisableRestTime() {
    APP_TO_CONTROL(DisableRestTime());
}
void AppBattleUIController::EnableCharaInvisible() {
    APP_TO_CONTROL(EnableCharaInvisible());
}
void AppBattleUIController::DisableCharaInvisible() {
    APP_TO_CONTROL(DisableCharaInvisible());
}
void AppBattleUIController::EnableMenuButton() {
    APP_TO_CONTROL(EnableMenuButton());
}
void AppBattleUIController::DisableMenuButton() {
    APP_TO_CONTROL(DisableMenuButton());
}
void AppBattleUIController::ChangeActiveCharacter(int team_index, int /*active_index*/) {
    // The control is told only which team changed; the index of the character is not passed on.
    APP_TO_CONTROL(ChangeActiveCharacter(team_index));
}
void AppBattleUIController::HiddenTeamUI(int team_index) {
    APP_TO_CONTROL(HiddenTeamUI(team_index));
}
void AppBattleUIController::DsqTeamUI(int team_index) {
    APP_TO_CONTROL(DsqTeamUI(team_index));
}
void AppBattleUIController::UpdateHPRate() {
    APP_TO_CONTROL(UpdateHPRate());
}
void AppBattleUIController::UpdateHPRate(int index) {
    APP_TO_CONTROL(UpdateHPRate(index));
}

#undef APP_TO_CONTROL

// In these orders, so that the audience checks of the command buttons and the pad apply.

void AppBattleUIController::ShowAllUI() {
    // The auto button and the team icons are not part of this set and keep their state; they have
    // calls of their own.
    ShowUserIcon();
    ShowCommandButtons();
    ShowUserStatus();
    ShowRestTime();
    ShowAnalogPad();
    ShowMenuButton();
    ShowCharacterInvisibleIcon();
}

void AppBattleUIController::HiddenAllUI() {
    // Hides the same seven elements that ShowAllUI shows. An element added to one list belongs in
    // the other too, or it would stay behind after a hide or be missing after a show.
    HiddenUserIcon();
    HiddenCommandButtons();
    HiddenUserStatus();
    HiddenRestTime();
    HiddenAnalogPad();
    HiddenMenuButton();
    HiddenCharacterInvisibleIcon();
}

void AppBattleUIController::EnableAllUI() {
    // Covers six elements: the analog pad is shown and hidden, but has no enable call here.
    // Enabling goes to other methods of the control than showing, so this does not stand in for
    // ShowAllUI.
    EnableUserIcon();
    EnableCommandButtons();
    EnableUserStatus();
    EnableRestTime();
    EnableMenuButton();
    EnableCharaInvisible();
}

void AppBattleUIController::DisableAllUI() {
    // The counterpart of EnableAllUI, over the same six elements. The pad is not among them, so a
    // caller who wants it gone as well has to call HiddenAnalogPad.
    DisableUserIcon();
    DisableCommandButtons();
    DisableUserStatus();
    DisableRestTime();
    DisableMenuButton();
    DisableCharaInvisible();
}
