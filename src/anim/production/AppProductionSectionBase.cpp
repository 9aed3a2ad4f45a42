/*
 * Carries a production out of loading and out of its end section, reporting each to the controller
 * through the callbacks given at construction.
 */
#include "anim/production/AppProductionSectionBase.h"

#include "app/AppApplicationManager.h"
#include "framework/vqRoutine.h"
#include "ui/screen/AppFilterControl.h"

void AppProductionSectionLoadingBase::Dispose() {
    AppProductionSectionBase::Dispose();
    if (m_flag) m_flag->Dispose();
    m_flag = nullptr;
}

void AppProductionSectionLoadingBase::Terminate() {
    AppProductionSectionBase::Terminate();
    m_load_data = nullptr;
    if (m_flag) m_flag->Clear();
    using Filter = AppFilterControl;
    Filter::HideBackFilter(Filter::eBackFilterFlgID::Normal);
    Filter::ShowBackFilter(Filter::eFilterType::Clear, Filter::eBackFilterFlgID::Normal, {}, false, false);
}

void AppProductionSectionLoadingBase::LoadComplete(std::shared_ptr<ProductionDataBase> data) {
    // The data is stored before the callback, so a handler can already read it; the flag follows
    // after.
    m_set_data(std::move(data));
    m_on_loaded();
    if (m_flag) m_flag->On(eFlag::LoadCompleted);
}

void AppProductionSectionEndBase::InitializeExecution() {
    AppProductionSectionBase::InitializeExecution();
    vqRoutine::Execution(EndRoutine(m_on_ended));
}

// Static, with its own copy of the callback, so the waiting routine does not depend on the section
// staying alive.
Routine AppProductionSectionEndBase::EndRoutine(CallBack on_ended) {
    co_yield EndOfFrame;
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Production);
    on_ended();
}
