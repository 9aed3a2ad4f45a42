/*
 * Builds the list of battle sections and runs the current one frame by frame: its setup on the
 * first frame, then its three steps, then at most one change to another section. A section only
 * asks for a change; the switch itself is made here after the steps, so two sections never run in
 * the same frame. A section is named by its index in the list, which is why the list and the
 * section numbers have to agree. Pausing and restarting pass through to the current section and to
 * the battle as a whole, and the HUD menu's callbacks lead to the same two methods.
 */
#include "battle/flow/sections/AppBattleSectionControl.h"

#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionBegin.h"
#include "battle/flow/sections/AppBattleSectionEnd.h"
#include "battle/flow/sections/AppBattleSectionLoading.h"
#include "battle/flow/sections/AppBattleSectionMain.h"
#include "battle/flow/sections/AppBattleSectionToResult.h"
#include "framework/task/vqObjectTaskManager.h"

namespace {

/// While the battle is paused, every task below this level stands still.
constexpr int BATTLE_PAUSE_LEVEL = 10;

constexpr int BEGIN_BGM = static_cast<int>(Vexa::AudioManager::eBGM::Championship);
constexpr int64_t BEGIN_START_TICK = AppBattleManager::TICKS_IN_1SEC;
constexpr int64_t MAIN_START_TICK = AppBattleManager::TICKS_IN_1SEC / 2;

// For any other mode the result is null; Initialize then builds no sections, and Execution has
// nothing to run.
std::shared_ptr<AppBattleSectionBase> MakeToResult(AppConst::eBattleMode mode) {
    switch (mode) {
        case AppConst::eBattleMode::Training: return Make<AppBattleSectionToResultTraining>();
        case AppConst::eBattleMode::ChanpionShip: return Make<AppBattleSectionToResultChanpionShip>();
        case AppConst::eBattleMode::RankStadium: return Make<AppBattleSectionToResultRankStadium>();
        case AppConst::eBattleMode::Convention: return Make<AppBattleSectionToResultConvention>();
    }
    return nullptr;
}

} // namespace

void AppBattleSectionControl::Initialize() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // Without a kind of battle there is nothing to run.
    const std::shared_ptr<AppBattleSectionBase> to_result = setting ? MakeToResult(setting->m_battle_mode) : nullptr;
    if (!to_result) return;

    // The order is fixed: requests carry ToInt(eBattleSection) and Execution uses that number as
    // an index here. Loading sits at 1, for example, and its request for Begin has to come out as
    // 2.
    m_section = {Make<AppBattleSectionStartNetwork>(),
                 Make<AppBattleSectionLoading>(),
                 Make<AppBattleSectionBegin>(static_cast<Vexa::AudioManager::eBGM>(BEGIN_BGM), BEGIN_START_TICK),
                 Make<AppBattleSectionMain>(MAIN_START_TICK, 1.0f),
                 Make<AppBattleSectionEnd>(),
                 to_result,
                 Make<AppBattleSectionError>()};
    m_current_section = 0;
    // Initialize runs for all sections up front, while InitializeExecution waits until a section
    // becomes the current one.
    for (const auto& section : m_section) section->Initialize();

    AppBattleUIController::SetOpenCallBack(Bind(this, &AppBattleSectionControl::OnMenuOpen));
    AppBattleUIController::SetCloseCallBack(Bind(this, &AppBattleSectionControl::OnMenuClose));
}

AppBattleSectionBase* AppBattleSectionControl::CurrentSection() const {
    if (m_current_section < 0 || m_current_section >= std::ssize(m_section)) return nullptr;
    return dynamic_cast<AppBattleSectionBase*>(m_section[size_t(m_current_section)].get());
}

void AppBattleSectionControl::Execution() {
    AppBattleSectionBase* const section = CurrentSection();
    if (!section) return;
    // Held for the frame: a step may end the whole flow, and with it the sections.
    const std::shared_ptr<vqSectionBase> hold = m_section[size_t(m_current_section)];

    if (!section->IsInitializeExecution()) {
        section->InitializeExecution();
        // The phase is read after the setup because the error section settles its phase only
        // there. A section with phase None leaves the battle's phase as it was.
        if (section->GetPhase() != AppBattleManager::ePhase::None) AppBattleManager::SetPhase(section->GetPhase());
    }
    for (const auto step : {&vqSectionBase::PreExecution, &vqSectionBase::Execution, &vqSectionBase::PostExecution}) {
        // The list is checked before each step: once a step has emptied it, the remaining ones are
        // skipped.
        if (!m_section.empty()) (section->*step)();
    }
    if (m_section.empty()) return;

    // A lost connection is not overtaken by a change that the section asked for in the same frame.
    if (std::exchange(m_is_request_error, false)) section->RequestChangeSection(ToInt(Section::Error));
    if (!section->IsChangeSection()) return;
    const int next = section->GetNextSection();
    // A number outside the list is ignored before anything is shut down, so the current section
    // simply runs on.
    if (next < 0 || next >= std::ssize(m_section)) return;
    section->Terminate();
    m_current_section = next;
    // The new section is only reset now; its setup and first steps come with the next call.
    m_section[size_t(next)]->Reset();
}

// The request is made at once and also remembered, since a later step of the section could still
// replace it. Execution repeats it after the steps.
void AppBattleSectionControl::RequestChangeErrorSection() {
    if (m_section.empty()) return;
    m_is_request_error = true;
    if (AppBattleSectionBase* const section = CurrentSection()) section->RequestChangeSection(ToInt(Section::Error));
}

void AppBattleSectionControl::Pause() {
    AppBattleSectionBase* const section = CurrentSection();
    // In the End phase the section and the battle pause but the task level is not set here. In
    // phases not listed, such as loading, a pause does nothing.
    switch (AppBattleManager::GetPhase()) {
        case AppBattleManager::ePhase::Begin:
        case AppBattleManager::ePhase::Main:
            if (section) section->Pause();
            AppBattleManager::BattlePause();
            vqObjectTaskManager::GetInstance().SetPause(BATTLE_PAUSE_LEVEL);
            break;
        case AppBattleManager::ePhase::End:
            if (section) section->Pause();
            AppBattleManager::BattlePause();
            break;
        default: break;
    }
}

// Closing the menu leads here even if opening it did not pause, as in a running battle against
// others, so both calls may come without a pause before them.
void AppBattleSectionControl::Restart() {
    if (AppBattleSectionBase* const section = CurrentSection()) section->Restart();
    AppBattleManager::Restart();
}

void AppBattleSectionControl::OnMenuOpen() {
    // Others play on in a battle against them, unless it is over already.
    if (!AppBattleManager::IsMultiBattle() || AppBattleManager::GetPhase() == AppBattleManager::ePhase::End) Pause();
}
