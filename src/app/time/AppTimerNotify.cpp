/*
 * Counts down a list of notifications, calls each back when its time is up and then removes it.
 * Add, Delete and Release pass their change to Request, which applies it at once, or queues it
 * while UpdateExe walks the list; the queue is applied in order after the walk. A change made
 * during the walk would invalidate its iterator.
 */
#include "app/time/AppTimerNotify.h"

#include <limits>
#include <ranges>
#include <utility>

#include "base/Log.h"
#include "base/Singleton.h"
#include "engine/Clock.h"

AppTimerNotify& AppTimerNotify::Instance() {
    return Singleton<AppTimerNotify>::Get();
}

int AppTimerNotify::Add(float timer, Callback callback, std::any data) {
    const stParamInfo entry{Instance().CreateHandle(), timer, std::move(data), std::move(callback)};
    Instance().Request([entry](List& list) { list.push_back(entry); });
    return entry.handle;
}

void AppTimerNotify::Delete(int handle) {
    Instance().Request(
        [handle](List& list) { std::erase_if(list, [&](const stParamInfo& each) { return each.handle == handle; }); });
}

void AppTimerNotify::Delete(const Callback& callback) {
    Instance().Request([callback](List& list) {
        // Entries without a callback are removed as well.
        std::erase_if(list, [&](const stParamInfo& each) { return !each.callback || each.callback == callback; });
    });
}

int AppTimerNotify::GetHandle(const Callback& callback) {
    // Additions go to the back, so a search from there meets the newest first; one that is still
    // queued isn't found.
    for (const stParamInfo& entry : Instance().m_list | std::views::reverse) {
        if (entry.callback && entry.callback == callback) return entry.handle;
    }
    return NO_HANDLE;
}

void AppTimerNotify::Release() {
    Instance().m_handle = 0;
    Instance().Request([](List& list) { list.clear(); });
}

void AppTimerNotify::UpdateExe() {
    m_is_work = true;
    // Walking from the back means that erase shifts just the entries already visited. Of three due
    // entries, the last added is called first.
    for (auto entry = m_list.end(); entry != m_list.begin();) {
        --entry;
        entry->timer -= Clock::GetDeltaTime();
        if (entry->timer > 0) continue;

        try {
            entry->callback(entry->data);
        } catch (const std::exception& error) {
            // Leaving the walk here would defer every later request for good.
            Log::Fault(std::string("A timer notification threw: ") + error.what());
        }
        entry = m_list.erase(entry);
    }
    m_is_work = false;

    for (const auto& change : std::exchange(m_request, {})) change(m_list);
}

int AppTimerNotify::CreateHandle() {
    // Handles run 1, 2, 3 and, after the largest int, go on from 0, so NO_HANDLE is never given
    // out.
    return m_handle = m_handle < std::numeric_limits<int>::max() ? m_handle + 1 : 0;
}

void AppTimerNotify::Request(std::function<void(List&)> change) {
    if (m_is_work) {
        m_request.push_back(std::move(change));
    } else {
        change(m_list);
    }
}
