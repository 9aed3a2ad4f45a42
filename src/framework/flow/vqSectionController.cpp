/*
 * Steps the current section once per frame and, if it has asked for another, switches at the end,
 * so the new one first runs in the next frame.
 */
#include "framework/flow/vqSectionController.h"

#include "base/Format.h"
#include "base/Log.h"

void vqSectionBase::Reset() {
    m_flag.Clear();
    m_next_section = -1;
}

void vqSectionBase::RequestChangeSection(int section) {
    m_next_section = section;
    m_flag.On(eFlag::ChangeSection);
}

void vqSectionController::Dispose() {
    // The list is emptied first, which is how Execution notices that a step ended the flow.
    for (const auto& section : std::exchange(m_section, {})) {
        if (section) section->Dispose();
    }
}

void vqSectionController::Execution() {
    const std::shared_ptr<vqSectionBase> section = FindSection(m_current_section);
    if (!section) return;

    // Any step may end the whole flow, and with it the sections.
    if (!section->IsInitializeExecution()) section->InitializeExecution();
    for (const auto step : {&vqSectionBase::PreExecution, &vqSectionBase::Execution, &vqSectionBase::PostExecution}) {
        if (!m_section.empty()) (*section.*step)();
    }
    if (m_section.empty() || !section->IsChangeSection()) return;

    if (!FindSection(section->GetNextSection()))
        return Log::Fault(Format("there is no section {0}", section->GetNextSection()));
    section->Terminate();
    m_current_section = section->GetNextSection();
    // Looked up again because Terminate may have disposed the sections. Reset wipes the last
    // visit: going 0, 1, 0, section 0 would otherwise keep its old request for 1, skip
    // InitializeExecution and leave after one frame.
    if (const auto next = FindSection(m_current_section)) next->Reset();
}

std::shared_ptr<vqSectionBase> vqSectionController::FindSection(int index) const {
    return index >= 0 && index < std::ssize(m_section) ? m_section[index] : nullptr;
}
