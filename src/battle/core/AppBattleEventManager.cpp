/*
 * Owns the event chains and gives the head step of each one call per frame. AddTask finds or makes
 * a chain and appends a step; Execution moves a chain on to the next step once its head has ended.
 * Disposing empties the optional list, and AddTask, GetHeader and Execution return early from then
 * on.
 */
#include "battle/core/AppBattleEventManager.h"

#include <algorithm>

#include "base/Hash.h"
#include "framework/task/vqObjectTaskManager.h"

using AppConst::eBattleEventType;

void AppBattleEventManager::OnConstructed() {
    m_List.emplace();
    m_TaskId = vqObjectTaskManager::GetInstance().RegistTask(this, TASK_PRIORITY, false, "AppBattleEventManager");
}

void AppBattleEventManager::AddTask(eBattleEventType type, std::string_view header_hashtag, int event_tag,
                                    StartFunc startfunc, UpdateFunc updatefunc, EndFunc endfunc,
                                    CheckStartExecFunc chkstartfunc, CheckEndExecFunc chkendfunc) {
    if (!m_List) return;
    std::shared_ptr<AppBattleEventHeader> header;
    // A OnceEvent skips the lookup, so two of them run side by side even under the same tag.
    if (type != eBattleEventType::OnceEvent) header = GetHeader(type, header_hashtag);
    if (!header) {
        header = Make<AppBattleEventHeader>(type, header_hashtag);
        m_List->push_back(header);
    }
    header->SetTailEvent(Make<AppBattleEventBase>(event_tag, std::move(startfunc), std::move(updatefunc),
                                                  std::move(endfunc), std::move(chkstartfunc), std::move(chkendfunc)));
}

std::shared_ptr<AppBattleEventHeader> AppBattleEventManager::GetHeader(eBattleEventType type,
                                                                       std::string_view tag) const {
    if (!m_List) return nullptr;
    if (!tag.empty()) {
        const auto tagged = std::ranges::find(*m_List, StringHash(tag), &AppBattleEventHeader::m_Tag);
        if (tagged != m_List->end()) return *tagged;
    }
    const auto typed = std::ranges::find(*m_List, type, &AppBattleEventHeader::m_Type);
    return typed == m_List->end() ? nullptr : *typed;
}

void AppBattleEventManager::Execution() {
    vqObjectTask::Execution();
    if (!m_List) return;
    // A callback may queue more steps, or end the battle, so the list is walked by index and looked for each time.
    for (size_t i = 0; m_List && i < m_List->size(); ++i) {
        // These local copies keep the chain and its step alive when a callback drops the list
        // while the step runs.
        const std::shared_ptr<AppBattleEventHeader> header = (*m_List)[i];
        const std::shared_ptr<AppBattleEventBase> step = header->m_Current;
        if (!step || !step->Execution()) continue;
        // Read before Dispose, which clears m_Next. The new head gets its first call in the next
        // frame.
        header->m_Current = step->m_Next;
        step->Dispose();
    }
    if (!m_List) return;
    // Only one finished chain leaves per frame.
    const auto done = std::ranges::find(*m_List, nullptr, &AppBattleEventHeader::m_Current);
    // Three chains that finish together take three frames to leave; until then the null check
    // above skips them.
    if (done != m_List->end()) m_List->erase(done);
}

void AppBattleEventManager::UnRegist() {
    if (m_TaskId != DEFAULT_TASK_ID) vqObjectTaskManager::GetInstance().UnRegist(m_TaskId);
}

void AppBattleEventManager::Dispose() {
    m_List.reset();
    vqObjectTask::Dispose();
}
