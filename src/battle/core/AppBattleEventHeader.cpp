/*
 * Keeps the steps of a chain as a linked list whose head, m_Current, is the step that runs.
 */
#include "battle/core/AppBattleEventHeader.h"

#include "base/Hash.h"

AppBattleEventHeader::AppBattleEventHeader(AppConst::eBattleEventType type, std::string_view tag)
    : m_Type(type), m_Tag(StringHash(tag)) {}

void AppBattleEventHeader::SetTailEvent(std::shared_ptr<AppBattleEventBase> evbase) {
    if (!m_Current) {
        // A chain that has run dry starts again with this step.
        m_Current = std::move(evbase);
        return;
    }
    AppBattleEventBase* tail = m_Current.get();
    while (tail->m_Next) tail = tail->m_Next.get();
    tail->m_Next = std::move(evbase);
}

void AppBattleEventHeader::Dispose() {
    vqBase::Dispose();
    m_Current = nullptr;
}
