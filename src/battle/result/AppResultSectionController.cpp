/*
 * Builds and tears down the flow that follows a battle. The battle setting picks both the screen
 * to load and the main section that drives it, so ChooseScreen and CreateMainSection have to agree
 * on mode, type and win or loss. Initialize prepares the menu first, then the sections that share
 * it, and the touch input last; OnTouchStart passes touches to the current section. Dispose goes
 * the other way about, ending the sections before the menu they refer to.
 */
#include "battle/result/AppResultSectionController.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomBattle.h"
#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppResultControl.h"
#include "battle/result/AppResultSectionMainTrainingMulti.h"
#include "battle/result/AppResultSections.h"
#include "engine/scene/SceneObject.h"
#include "framework/input/AppInput.h"
#include "framework/vqSendMessage.h"

namespace {

bool IsWin() {
    // Without a judge manager the battle counts as lost.
    const auto judges = AppBattleManager::GetJudgeManager();
    return judges && judges->IsWin();
}

using AppConst::eBattleMode;
using AppConst::eBattleType;

constexpr int INPUT_PRIORITY = 100;
constexpr int INPUT_PAUSE_LEVEL = 100;

/// The blueprint of a mode's result. Training covers the modes that the menus don't know.
std::string_view ChooseScreen(const AppBattleSetting& setting) {
    // The modes named here decide the screen whatever the battle type. Training with Multi falls
    // through to ResultMenuMulti, and with any other type to ResultMenuSingle.
    switch (setting.m_battle_mode) {
        case eBattleMode::RankStadium: return "Blueprints/Result/RankStudiumResult";
        case eBattleMode::ChanpionShip:
            // A lost championship battle shares the single training screen, which fits its
            // section, built on the single training one.
            if (IsWin()) return "Blueprints/Result/ResultMenu";
            return "Blueprints/Result/ResultMenuSingle";
        case eBattleMode::Convention: return "Blueprints/Convention/ConventionResult";
        default: break;
    }
    if (setting.m_battle_type == eBattleType::Multi) return "Blueprints/Result/ResultMenuMulti";
    return "Blueprints/Result/ResultMenuSingle";
}

} // namespace

std::shared_ptr<const AppBattleSetting> AppResultSectionController::GetBattleSetting() {
    const auto setting = AppBattleManager::GetSetting();
    // The result is never null, so callers dereference it without a check.
    return setting ? setting : std::make_shared<AppBattleSetting>();
}

void AppResultSectionController::Initialize() {
    const auto setting = GetBattleSetting();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::BattleResult);

    m_menu_obj = AppShareCacheObject::Instance().GetMenuObject(ChooseScreen(*setting));
    m_menu_com = m_menu_obj ? m_menu_obj->GetComponent<AppResultControlBase>() : nullptr;
    // Leaving here keeps m_section empty, which HasSections reports, and makes no input; Dispose
    // copes with both.
    if (!m_menu_com) return;

    AppHierarchy::RegistMenu(m_menu_obj, AppUIHelper::eRectTransformType::StretchFill, false);
    // Has to come before CreateMainSection, since the rank stadium's section already hands its
    // data to the menu in its constructor.
    m_menu_com->InitFirst(
        AppScriptBaseMenuBaseExtend::stSettingInfo{Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>(), {}});
    // The screen stays hidden until the main section shows it.
    m_menu_obj->SetActive(false);

    // The order is that of eSection, and the sections ask for each other by these positions: 1 is
    // main, 2 the end, 3 the error.
    m_section = {Make<AppResultSectionLoading>(m_menu_com), CreateMainSection(), Make<AppResultSectionEnd>(m_menu_com),
                 Make<AppResultSectionError>()};
    for (const auto& section : m_section) section->Initialize();

    // Made last, so that a touch finds the sections in place.
    m_input = Make<AppInput>(INPUT_PRIORITY, INPUT_PAUSE_LEVEL);
    m_input->OnTouchStart = Bind(this, &AppResultSectionController::OnTouchStart);
}

std::shared_ptr<vqSectionBase> AppResultSectionController::CreateMainSection() {
    const auto setting = GetBattleSetting();
    switch (setting->m_battle_mode) {
        case eBattleMode::ChanpionShip:
            // Asks for the outcome again, after ChooseScreen did; both answers must match, or the
            // section would drive the wrong screen.
            if (IsWin()) return Make<AppResultSectionMainChampionship>(m_menu_com);
            return Make<AppResultSectionMainChampionshipLose>(m_menu_com);
        // A convention's qualifier shows the rank stadium's pages from its own reply.
        case eBattleMode::RankStadium:
        case eBattleMode::Convention:
            return Make<AppResultSectionMainRankStadium>(m_menu_com, TakeScoreInfo(), setting);
        default:
            if (setting->m_battle_type == eBattleType::Multi) return CreateMultiTrainingSection(setting);
            // Every kind of training that is played alone shows the way on; the kinds that the menus never start
            // would otherwise leave the player on a screen without buttons.
            return Make<AppResultSectionMainTrainingSingle>(m_menu_com);
    }
    return nullptr;
}

std::shared_ptr<vqSectionBase> AppResultSectionController::CreateMultiTrainingSection(
    std::shared_ptr<const AppBattleSetting> setting) {
    return Make<AppResultSectionMainTrainingMulti>(m_menu_com, TakeScoreInfo(), std::move(setting));
}

AppRoomResult::stBattleResultInfo AppResultSectionController::TakeScoreInfo() {
    // The battle leaves how it ended in the result room's mailbox; without it every field is empty.
    AppRoomResult::stBattleResultInfo info;
    vqSendMessageFactory::stRequestInfo message;
    const int score_info = ToInt(AppRoomResult::eSendMesID::score_info);
    // A missing message, or one that holds another type, leaves info as it was default-made. The
    // posted data is copied, so it outlives the message.
    if (vqSendMessage::GetInstance().GetId(AppRoomResult::MAILBOX, score_info, message)) {
        if (const auto* posted = std::any_cast<AppRoomResult::stBattleResultInfo>(&message.detail.data)) info = *posted;
    }
    return info;
}

void AppResultSectionController::OnTouchStart(int, Vector2, bool) {
    // An index outside the list means that no section can take the touch. std::ssize is signed,
    // which keeps the comparison right for negative values.
    if (m_current_section < 0 || m_current_section >= std::ssize(m_section)) return;
    const auto section = std::dynamic_pointer_cast<AppResultSectionBase>(m_section[m_current_section]);
    // Once a section reports itself as tapped, further touches no longer reach it. Sections of
    // another base type are skipped by the cast.
    if (section && !section->IsTaped()) section->OnScreenTaped();
}

void AppResultSectionController::Dispose() {
    // The sections go first, as they hold the menu component that is released further down.
    for (const auto& section : m_section) {
        if (section) section->Dispose();
    }
    m_section.clear();
    if (m_input) {
        m_input->UnRegist();
        std::exchange(m_input, nullptr)->Dispose();
    }
    // The component is released while its scene object still exists; the object is destroyed after
    // it.
    if (m_menu_com) std::exchange(m_menu_com, nullptr)->MenuEndRelease();
    if (m_menu_obj) Destroy(std::exchange(m_menu_obj, nullptr));
    vqSectionController::Dispose();
}
