#include "battle/flow/hud/AppBattleUIController.h"

#include <algorithm>

#include "app/hierarchy/AppHierarchy.h"
#include "base/NotBuiltYet.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "framework/task/vqObjectTaskManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace {

/// What the HUD's objects are cached under.
constexpr int HUD_CACHE_TAG = 3;

} // namespace

// Lifecycle

AppBattleUIController::AppBattleUIController() {
    m_menu_blueprint = vqResource::Load<SceneObject>(MENU_BLUEPRINT, false, HUD_CACHE_TAG);
    NotBuiltYet("battle HUD: construct AppStartProduction, AppEndProduction and AppSuddenDeathProduction");
    SetHasLoadProcess(true);
}

void AppBattleUIController::CreateInstance() {
    DeleteInstance();
    m_instance = std::shared_ptr<AppBattleUIController>(new AppBattleUIController());
}

void AppBattleUIController::DeleteInstance() {
    if (!m_instance) return;
    const std::shared_ptr<AppBattleUIController> instance = std::move(m_instance);
    if (instance->GetTaskId() != DEFAULT_TASK_ID) vqObjectTaskManager::GetInstance().UnRegist(instance->GetTaskId());
    instance->Dispose();
}

void AppBattleUIController::InitializeControlls(bool /*is_multi*/) {
    if (!m_instance) return;
    AppBattleUIController& self = *m_instance;

    self.m_room_change_flag.Clear();
    if (!self.m_menu_blueprint) return;
    self.m_menu_obj = Clone(self.m_menu_blueprint);
    if (!self.m_menu_obj) return;
    AppHierarchy::RegistTopMostMenuSafe(self.m_menu_obj, AppUIHelper::eRectTransformType::StretchFill, false);

    NotBuiltYet(
        "battle HUD: take AppBattleMenuControl, give it the open, close, give-up and exit callbacks, InitFirst");
    NotBuiltYet("battle HUD: Create the three productions under the menu control's production layer");
    NotBuiltYet("battle tutorial: the AppBattleTutorialUIWindow and AppBattleTutorialUIPopup from the shared cache");
    NotBuiltYet("battle HUD: the screen mask under the menu control's mask layer");

    self.CalculateBattleArea();
    vqObjectTaskManager::GetInstance().RegistTask(m_instance, TASK_PRIORITY);
}

void AppBattleUIController::Dispose() {
    vqObjectTask::Dispose();
    m_menu_blueprint = nullptr;
    NotBuiltYet("battle HUD: Dispose the end, start and sudden-death productions");
    if (m_menu_obj) Destroy(m_menu_obj);
    m_menu_obj = nullptr;
    m_mask_obj = nullptr;

    AppAssetBundleSpriteCache& sprites = AppAssetBundleSpriteCache::GetInstance();
    for (const std::string& name : m_use_sprite_list) {
        sprites.ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::CharacterIcon, name,
                                 AppAssetBundleSpriteCache::eIconSize::S);
    }
    m_use_sprite_list.clear();
    m_icon_sprite.clear();
}

void AppBattleUIController::Execution() {
    NotBuiltYet(
        "battle HUD: AppBattleMenuControl Excecution with the frame time, unless AppBattleManager IsBattlePause");
}

void AppBattleUIController::PostExecution() {
    NotBuiltYet("battle HUD: AppBattleMenuControl PostExcecution, unless AppBattleManager IsBattlePause");
}

void AppBattleUIController::FoceExecution() {
    if (m_instance) m_instance->Execution();
}

// Leaving the battle

bool AppBattleUIController::IsSelectExitToResult() {
    return m_instance && m_instance->m_room_change_flag.Check(eRoomChangeFlag::ExitToResult);
}

bool AppBattleUIController::IsSelectGiveUp() {
    return m_instance && m_instance->m_room_change_flag.Check(eRoomChangeFlag::GiveUpToResult);
}

void AppBattleUIController::SetOpenCallBack(OnMenuOpen callback) {
    if (m_instance) m_instance->m_on_menu_opened = std::move(callback);
}

void AppBattleUIController::SetCloseCallBack(OnMenuClose callback) {
    if (m_instance) m_instance->m_on_menu_closed = std::move(callback);
}

void AppBattleUIController::OnGiveUpSelect() {
    if (!m_instance) return;
    m_instance->m_room_change_flag.On(eRoomChangeFlag::GiveUpToResult);
    NotBuiltYet("battle: the controlled team's active fighter, for AudioManager BattleGiveup with its character id");
}

void AppBattleUIController::OnSelectExitToResult() {
    if (m_instance) m_instance->m_room_change_flag.On(eRoomChangeFlag::ExitToResult);
}

// The HUD

void AppBattleUIController::Show() {
    if (m_instance && m_instance->m_menu_obj) m_instance->m_menu_obj->SetActive(true);
}

void AppBattleUIController::Hidden() {
    if (m_instance && m_instance->m_menu_obj) m_instance->m_menu_obj->SetActive(false);
}

void AppBattleUIController::OpenPauseMenu() {
    ToMenuControl("OpenPauseMenu");
}

void AppBattleUIController::ClosePauseMenu(bool /*immediate*/) {
    ToMenuControl("ClosePauseMenu");
}

bool AppBattleUIController::IsMenuActive() {
    ToMenuControl("IsMenuActive");
    return false;
}

bool AppBattleUIController::IsPressingButton() {
    ToMenuControl("IsPressingButton");
    return false;
}

// Icons

void AppBattleUIController::LoadIconSprite(std::span<const AppBattleSetting::stTeamSetting> active_teams,
                                           OnSpriteLoadEnd on_load_end) {
    if (!m_instance) return;
    AppBattleUIController& self = *m_instance;
    self.m_icon_sprite.clear();
    std::vector<std::string> names;

    for (const AppBattleSetting::stTeamSetting& team : active_teams) {
        for (const int id : {team.characterId_1, team.characterId_2}) {
            if (id <= 0 || self.m_icon_sprite.contains(id)) continue;
            const auto master = AppMasterCharaDataHelper::Get(id);
            AppMasterCharaDataHelper::Delete(id);
            const std::string name = master ? master->resource_idstr : std::string();
            self.m_icon_sprite[id] = AppAssetBundleSpriteCache::GetInstance().GetSprite(
                AppAssetBundleSpriteCache::eCategory::CharacterIcon, name, AppAssetBundleSpriteCache::eIconSize::S);
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
    }
    self.m_use_sprite_list = std::move(names);
    on_load_end();
}

Ref<Sprite> AppBattleUIController::GetIconSprite(int id) {
    if (!m_instance) return nullptr;
    const auto found = m_instance->m_icon_sprite.find(id);
    return found == m_instance->m_icon_sprite.end() ? nullptr : found->second;
}

std::vector<std::string> AppBattleUIController::GetUseSpriteList() {
    return m_instance ? m_instance->m_use_sprite_list : std::vector<std::string>{};
}

// The mask

void AppBattleUIController::ShowMask() {
    if (!m_instance || !m_instance->m_mask_obj) return;
    // Its clip plays on every activation.
    m_instance->m_mask_obj->SetActive(true);
}

void AppBattleUIController::HiddenMask() {
    if (m_instance && m_instance->m_mask_obj) m_instance->m_mask_obj->SetActive(false);
}

// Productions

void AppBattleUIController::StartReadyGo(OnProductionEnded /*count_down_ended*/) {
    ToUnbuilt("battle HUD: AppStartProduction Start");
}

void AppBattleUIController::StartEndEffect(OnProductionEnded /*count_down_ended*/, AppConst::eBattleMode /*mode*/,
                                           AppConst::eBattleType /*type*/, bool /*is_win*/) {
    ToUnbuilt("battle HUD: AppEndProduction Start");
}

void AppBattleUIController::StartSuddenDeath(OnProductionEnded /*count_down_ended*/,
                                             Delegate<void(float)> /*seq_timing*/) {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Start");
}

void AppBattleUIController::ShowStartProduction() {
    ToUnbuilt("battle HUD: AppStartProduction Show");
}
void AppBattleUIController::HiddenStartProduction() {
    ToUnbuilt("battle HUD: AppStartProduction Hidden");
}
void AppBattleUIController::PauseStartProduction() {
    ToUnbuilt("battle HUD: AppStartProduction Pause");
}
void AppBattleUIController::ResumeStartProduction() {
    ToUnbuilt("battle HUD: AppStartProduction Resume");
}
void AppBattleUIController::ShowSuddenDeathProduction() {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Show");
}
void AppBattleUIController::HiddenSuddenDeathProduction() {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Hidden");
}
void AppBattleUIController::PauseSuddenDeathProduction() {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Pause");
}
void AppBattleUIController::ResumeSuddenDeathProduction() {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Resume");
}
void AppBattleUIController::DisposeStartProduction() {
    ToUnbuilt("battle HUD: AppStartProduction Dispose");
}
void AppBattleUIController::DisposeEndProduction() {
    ToUnbuilt("battle HUD: AppEndProduction Dispose");
}
void AppBattleUIController::DisposeSuddenDeath() {
    ToUnbuilt("battle HUD: AppSuddenDeathProduction Dispose");
}

// The tutorial's pointers

void AppBattleUIController::ShowFingerPointer(float x, float y, AppFingerPointer::eAnimationType type) {
    if (!m_instance) return;
    AppFingerPointer& pointer = AppFingerPointer::GetInstance();
    pointer.Show(0, 0, type, AppFingerPointer::eHierarchy::Battle);
    if (const Ref<RectTransform> rect = RectTransform::Of(pointer.GetSceneObject())) rect->SetAnchoredPosition({x, y});
}

void AppBattleUIController::ShowFingerPointer(Ref<SceneObject> target, AppFingerPointer::eAnimationType type) {
    if (m_instance && target) AppFingerPointer::GetInstance().Show(target, type);
}

void AppBattleUIController::HiddenFingerPointer() {
    if (m_instance) AppFingerPointer::GetInstance().Hide();
}

void AppBattleUIController::ShowCirclePointer(float /*x*/, float /*y*/) {
    ToUnbuilt("tutorial: AppCirclePointer Show on the top-most safe area");
}

void AppBattleUIController::ShowCirclePointer(Ref<SceneObject> /*target*/) {
    ToUnbuilt("tutorial: AppCirclePointer Show on an object");
}

void AppBattleUIController::HiddenCirclePointer() {
    ToUnbuilt("tutorial: AppCirclePointer Hidden");
}

void AppBattleUIController::ShowArrowPointer(Vector3 /*initpos*/) {
    ToUnbuilt("battle HUD: AppArrowPointer Show under the menu control's loop parent");
}
void AppBattleUIController::ExecutionArrowPointer() {
    ToUnbuilt("battle HUD: AppArrowPointer Execution");
}
void AppBattleUIController::ExecutionArrowPointer(Vector3 /*updatepos*/) {
    ToUnbuilt("battle HUD: AppArrowPointer Execution");
}
void AppBattleUIController::HiddenArrowPointer() {
    ToUnbuilt("battle HUD: AppArrowPointer Hidden");
}

// The battle area

void AppBattleUIController::CalculateBattleArea() {
    const Ref<RectTransform> root = AppHierarchy::GetTopMostMenuRootFullRangeTrans();
    if (!root) return;
    const Rect full = root->GetRect();
    const float band = USER_STATUS_HEIGHT / 2;
    m_battle_area_rect = {full.x, full.y + band, full.width, full.height - USER_STATUS_HEIGHT};

    // Clamped positions may go down into the lower band, not up into the upper one.
    m_battle_area_x_min = m_battle_area_rect.x;
    m_battle_area_x_max = m_battle_area_rect.Max().x;
    m_battle_area_y_min = m_battle_area_rect.y - band;
    m_battle_area_y_max = m_battle_area_rect.Max().y - band;
}

const Rect* AppBattleUIController::GetBattleAreaRect() {
    return m_instance ? &m_instance->m_battle_area_rect : nullptr;
}

bool AppBattleUIController::JudgeOutBattleAreaFromWorldPosition(Vector3 world_pos) {
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    const Ref<RectTransform> root = AppHierarchy::GetTopMostMenuRootSafeRectTrans();
    if (!m_instance || !camera || !root) return false;

    const Ref<Camera> canvas_camera = AppHierarchy::GetCanvasCamera(AppHierarchy::eCanvasType::TopMost);
    const Vector3 half{PLAYER_SIZE_HALF.x, PLAYER_SIZE_HALF.y, 0};
    const auto to_root = [&](Vector3 corner) {
        const Vector3 screen = camera->WorldToScreenPoint(corner);
        const std::optional<Vector2> local = root->ScreenToLocal({screen.x, screen.y}, canvas_camera.Get());
        return local ? Vector3{local->x, local->y, 0} : Vector3{};
    };
    return JudgeOutBattleAreaFromScreenPosition(to_root(world_pos + half), to_root(world_pos - half));
}

bool AppBattleUIController::JudgeOutBattleAreaFromScreenPosition(Vector3 screen_pos_lu, Vector3 screen_pos_rd) {
    if (!m_instance) return false;
    const Rect& area = m_instance->m_battle_area_rect;
    const auto inside = [&](Vector3 point) {
        return point.x >= area.x && point.x <= area.Max().x && point.y >= area.y && point.y <= area.Max().y;
    };
    return !inside(screen_pos_lu) && !inside(screen_pos_rd);
}

void AppBattleUIController::CalclatePositionInBattleArea(Vector3& position, Vector2 extends) {
    if (!m_instance) return;
    const AppBattleUIController& self = *m_instance;
    // Bounds that cross, for extends larger than half the area, give the lower bound first.
    const auto clamp = [](float value, float low, float high) {
        return value < low ? low : (value > high ? high : value);
    };
    position.x = clamp(position.x, self.m_battle_area_x_min + extends.x, self.m_battle_area_x_max - extends.x);
    position.y = clamp(position.y, self.m_battle_area_y_min + extends.y, self.m_battle_area_y_max - extends.y);
}

bool AppBattleUIController::IsInStatusObjRect(int /*team_idx*/, Vector2 /*position*/) {
    ToMenuControl("GetBattleMenu, for the team's status panel rectangle");
    return false;
}

// Reports from the battle

void AppBattleUIController::SetDamageInfo(int /*attacked_team_id*/, int /*damaged_team_id*/, int /*damage*/) {}

void AppBattleUIController::RequestCharacterScoreShake(int /*team_index*/, float /*time*/, float /*px*/, float /*py*/) {
    ToMenuControl("RequestCharacterScoreShake");
}

void AppBattleUIController::RegistInvisibleObject(Ref<Transform> /*trans*/) {
    ToMenuControl("RegistInvisibleObject");
}

// HUD elements. They all pass through the menu control.

void AppBattleUIController::ToMenuControl(std::string_view operation) {
    if (m_instance) NotBuiltYet("battle HUD: AppBattleMenuControl " + std::string(operation));
}

void AppBattleUIController::ToUnbuilt(std::string_view what) {
    if (m_instance) NotBuiltYet(what);
}

void AppBattleUIController::OnSpecialAttackActivate(int /*index*/) {
    ToMenuControl("OnSpecialAttackActivate");
}
void AppBattleUIController::ShowLingOut(int /*team_index*/, Vector3 /*position*/) {
    ToMenuControl("ShowLingOut");
}
void AppBattleUIController::ShowTeamIcon(int /*team_index*/) {
    ToMenuControl("ShowTeamIcon");
}
void AppBattleUIController::HiddenTeamIcon(int /*team_index*/) {
    ToMenuControl("HiddenTeamIcon");
}
void AppBattleUIController::ShowToResultWindow() {
    ToMenuControl("ShowToResultWindow, then HiddenCommandButtons and HiddenMenuButton");
}
void AppBattleUIController::HiddenToResultWindow() {
    ToMenuControl("HiddenToResultWindow, then ShowCommandButtons");
}
void AppBattleUIController::ShowUserIcon() {
    ToMenuControl("ShowUserIcon");
}
void AppBattleUIController::HiddenUserIcon() {
    ToMenuControl("HiddenUserIcon");
}
void AppBattleUIController::ShowCommandButtons() {
    ToMenuControl("ShowCommandButtons, unless in audience mode");
}
void AppBattleUIController::HiddenCommandButtons() {
    ToMenuControl("HiddenCommandButtons");
}
void AppBattleUIController::ShowUserStatus() {
    ToMenuControl("ShowUserStatus");
}
void AppBattleUIController::HiddenUserStatus() {
    ToMenuControl("HiddenUserStatus");
}
void AppBattleUIController::ShowCharacterInvisibleIcon() {
    ToMenuControl("ShowCharacterInvisibleIcon");
}
void AppBattleUIController::HiddenCharacterInvisibleIcon() {
    ToMenuControl("HiddenCharacterInvisibleIcon");
}
void AppBattleUIController::ShowRestTime() {
    ToMenuControl("ShowRestTime");
}
void AppBattleUIController::HiddenRestTime() {
    ToMenuControl("HiddenRestTime");
}
void AppBattleUIController::ShowAnalogPad() {
    ToMenuControl("ShowAnalogPad, unless in audience mode");
}
void AppBattleUIController::HiddenAnalogPad() {
    ToMenuControl("HiddenAnalogPad");
}
bool AppBattleUIController::IsAnalogPadShow() {
    ToMenuControl("IsAnalogPadShow");
    return false;
}
void AppBattleUIController::ShowMenuButton() {
    ToMenuControl("ShowMenuButton");
}
void AppBattleUIController::HiddenMenuButton() {
    ToMenuControl("HiddenMenuButton");
}
void AppBattleUIController::ShowAutoButton() {
    ToMenuControl("ShowAutoButton");
}
void AppBattleUIController::HiddenAutoButton() {
    ToMenuControl("HiddenAutoButton");
}
void AppBattleUIController::EnableUserIcon() {
    ToMenuControl("EnableUserIcon");
}
void AppBattleUIController::DisableUserIcon() {
    ToMenuControl("DisableUserIcon");
}
void AppBattleUIController::EnableCommandButtons() {
    ToMenuControl("EnableCommandButtons");
}
void AppBattleUIController::DisableCommandButtons() {
    ToMenuControl("DisableCommandButtons");
}
void AppBattleUIController::SwitchEnableCommandButtons(bool /*A*/, bool /*J*/, bool /*EX*/, bool /*Auto*/) {
    ToMenuControl("SwitchEnableCommandButtons");
}
void AppBattleUIController::EnableUserStatus() {
    ToMenuControl("EnableUserStatus");
}
void AppBattleUIController::DisableUserStatus() {
    ToMenuControl("DisableUserStatus");
}
void AppBattleUIController::EnableRestTime() {
    ToMenuControl("EnableRestTime");
}
void AppBattleUIController::DisableRestTime() {
    ToMenuControl("DisableRestTime");
}
void AppBattleUIController::EnableCharaInvisible() {
    ToMenuControl("EnableCharaInvisible");
}
void AppBattleUIController::DisableCharaInvisible() {
    ToMenuControl("DisableCharaInvisible");
}
void AppBattleUIController::EnableMenuButton() {
    ToMenuControl("EnableMenuButton");
}
void AppBattleUIController::DisableMenuButton() {
    ToMenuControl("DisableMenuButton");
}
void AppBattleUIController::ChangeActiveCharacter(int /*team_index*/, int /*active_index*/) {
    ToMenuControl("ChangeActiveCharacter with the team index only");
}
void AppBattleUIController::HiddenTeamUI(int /*team_index*/) {
    ToMenuControl("HiddenTeamUI");
}
void AppBattleUIController::DsqTeamUI(int /*team_index*/) {
    ToMenuControl("DsqTeamUI");
}
void AppBattleUIController::UpdateHPRate() {
    ToMenuControl("UpdateHPRate");
}
void AppBattleUIController::UpdateHPRate(int /*index*/) {
    ToMenuControl("UpdateHPRate of one team");
}

// In these orders, so that the audience checks of the command buttons and the pad apply.

void AppBattleUIController::ShowAllUI() {
    ShowUserIcon();
    ShowCommandButtons();
    ShowUserStatus();
    ShowRestTime();
    ShowAnalogPad();
    ShowMenuButton();
    ShowCharacterInvisibleIcon();
}

void AppBattleUIController::HiddenAllUI() {
    HiddenUserIcon();
    HiddenCommandButtons();
    HiddenUserStatus();
    HiddenRestTime();
    HiddenAnalogPad();
    HiddenMenuButton();
    HiddenCharacterInvisibleIcon();
}

void AppBattleUIController::EnableAllUI() {
    EnableUserIcon();
    EnableCommandButtons();
    EnableUserStatus();
    EnableRestTime();
    EnableMenuButton();
    EnableCharaInvisible();
}

void AppBattleUIController::DisableAllUI() {
    DisableUserIcon();
    DisableCommandButtons();
    DisableUserStatus();
    DisableRestTime();
    DisableMenuButton();
    DisableCharaInvisible();
}
