/*
 * Drives a production through its wait, loading, main and end sections. Initialize links the
 * sections and creates the task, then SetupForStart opens input and asks the current section to
 * change to loading. The loading section stores its data in the controller and the main section
 * fetches it from there, so neither knows the other. When the end section reports back, OnEnded
 * normally releases everything before telling the user.
 */
#include "anim/production/AppProductionSectionControllerBase.h"

#include "anim/production/AppProductionSectionBase.h"
#include "anim/production/AppProductionTask.h"
#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "effects/local/AppLocalEffectManager.h"
#include "framework/input/AppInput.h"
#include "ui/screen/AppFilterControl.h"

namespace {

constexpr int INPUT_PRIORITY = 100;
constexpr int INPUT_PAUSE_LEVEL = 100;

} // namespace

// The pointer is cleared, so a second release does nothing.
void AppProductionSectionControllerBase::SimpleProductionDataBase::Release() {
    if (Sequence) Sequence->Dispose();
    Sequence = nullptr;
}

AppProductionSectionBase* AppProductionSectionControllerBase::GetSection(eSectionID id) const {
    const auto index = static_cast<size_t>(id);
    return index < m_section.size() ? static_cast<AppProductionSectionBase*>(m_section[index].get()) : nullptr;
}

// Null while no sections exist. A negative index such as -1 turns into a huge size_t and fails the
// same range check.
AppProductionSectionBase* AppProductionSectionControllerBase::GetCurrent() const {
    const auto index = static_cast<size_t>(m_current_section);
    return index < m_section.size() ? static_cast<AppProductionSectionBase*>(m_section[index].get()) : nullptr;
}

// A subclass must have filled m_section by now, or there is nothing to link. The controller must
// also be owned by a shared_ptr, since the task is given one.
void AppProductionSectionControllerBase::Initialize() {
    vqSectionController::Initialize();
    for (const auto& section : m_section) section->Initialize();
    m_current_section = static_cast<int>(eSectionID::Wait);
    if (auto* loading = dynamic_cast<AppProductionSectionLoadingBase*>(GetSection(eSectionID::Loading))) {
        loading->SetProductionDataDelegate(Bind(this, &AppProductionSectionControllerBase::SetProductionData));
    }
    if (auto* main = dynamic_cast<IProductionMainSection*>(GetSection(eSectionID::Main))) {
        main->SetProductionDataDelegate(Bind(this, &AppProductionSectionControllerBase::GetProductionData));
    }
    // Initializing again would otherwise leave the earlier task registered beside the new one.
    DropTask();
    m_task = Make<AppProductionTask>(std::static_pointer_cast<AppProductionSectionControllerBase>(SharedFrom(this)));
}

// Creates no task: after Release has dropped it, Initialize has to run again to make one. The
// input is made only if none is left from an earlier start, and the data reaches the loading
// section before the change to it is requested.
void AppProductionSectionControllerBase::SetupForStart(CallBack on_loaded, CallBack on_ended,
                                                       std::shared_ptr<ProductionDataBase> data) {
    m_on_loaded = std::move(on_loaded);
    m_on_ended = std::move(on_ended);
    for (const auto& section : m_section) section->Reset();
    if (!m_input) {
        m_input = Make<AppInput>(INPUT_PRIORITY, INPUT_PAUSE_LEVEL);
        m_input->OnTouchEnd = Bind(this, &AppProductionSectionControllerBase::OnTouchEnd);
        m_input->OnTouchStart = Bind(this, &AppProductionSectionControllerBase::OnTouchStart);
    }
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, AppFilterControl::eBackFilterFlgID::Normal,
                                     {}, true, true);
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::Production,
                                                 Bind(this, &AppProductionSectionControllerBase::OnBackeyTaped));
    SetLoadDataToLoadSection(std::move(data));
    if (AppProductionSectionBase* current = GetCurrent()) {
        current->RequestChangeSection(static_cast<int>(eSectionID::Loading));
    }
}

void AppProductionSectionControllerBase::SetLoadDataToLoadSection(std::shared_ptr<ProductionDataBase> data) {
    if (auto* loading = dynamic_cast<AppProductionSectionLoadingBase*>(GetSection(eSectionID::Loading))) {
        loading->SetLoadData(std::move(data));
    }
}

void AppProductionSectionControllerBase::OnLoaded() {
    m_on_loaded();
}

// Works on a copy of the callback, because a new start from inside it replaces m_on_ended while it
// runs. With release on end switched off, the input, task and data stay until Release or Dispose.
void AppProductionSectionControllerBase::OnEnded() {
    // The user may start the next production from its callback, so it comes last.
    const CallBack on_ended = m_on_ended;
    if (m_is_release_on_end) Release();
    on_ended();
}

void AppProductionSectionControllerBase::LateExecution() {
    // A section that has become current but has not yet initialized its execution gets no late
    // step.
    if (AppProductionSectionBase* current = GetCurrent(); current && current->IsInitializeExecution()) {
        current->LateExecution();
    }
}

void AppProductionSectionControllerBase::Disp() {
    if (AppProductionSectionBase* current = GetCurrent()) current->Disp();
}

void AppProductionSectionControllerBase::Hide() {
    if (AppProductionSectionBase* current = GetCurrent()) current->Hide();
}

// Start and end are each tested at their own position, so a touch that leaves the UI area gives a
// tap start without a tap end.
void AppProductionSectionControllerBase::OnTouchStart(int /*touch_id*/, Vector2 position, bool /*is_double*/) {
    if (!AppUIHelper::IsInUIAreaPosition(position)) return;
    if (AppProductionSectionBase* current = GetCurrent()) current->OnTapStart();
}

void AppProductionSectionControllerBase::OnTouchEnd(int /*touch_id*/, Vector2 position) {
    if (!AppUIHelper::IsInUIAreaPosition(position)) return;
    if (AppProductionSectionBase* current = GetCurrent()) current->OnTapEnd();
}

bool AppProductionSectionControllerBase::OnBackeyTaped() {
    AppProductionSectionBase* current = GetCurrent();
    // False without a current section, so the key does not count as used.
    return current && current->OnBackeyTaped();
}

// Keeps the sections and the data pointer, unlike Dispose, which lets the data go. Simple data has
// lost its sequence by then, so its playing section finds nothing to play.
void AppProductionSectionControllerBase::Release() {
    AppLocalEffectManager::Delete(false);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Production);
    if (m_production_data_base) m_production_data_base->Release();
    for (const auto& section : m_section) section->Reset();
    DropTask();
    DropInput();
}

void AppProductionSectionControllerBase::Dispose() {
    vqSectionController::Dispose();
    DropInput();
    if (const auto data = std::exchange(m_production_data_base, nullptr)) data->Dispose();
    DropTask();
}

void AppProductionSectionControllerBase::DropTask() {
    // The member is emptied before the calls, so anything that comes back here during them finds
    // null and does nothing. DropInput works the same way.
    if (const auto task = std::exchange(m_task, nullptr)) {
        task->UnRegistFromManager();
        task->Dispose();
    }
}

void AppProductionSectionControllerBase::DropInput() {
    if (const auto input = std::exchange(m_input, nullptr)) {
        input->UnRegist();
        input->Dispose();
    }
}
