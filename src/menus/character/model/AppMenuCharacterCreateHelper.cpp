/*
 * Queues the menus' requests for pair displays, each entry with its own creater, handle, group and
 * callback. A request is entered in the list and then started; when its creater finishes,
 * OnEndCreater finds the entry by the creater's pointer, gives the pair to the callback and drops
 * the entry. The static functions work on the one shared instance. Creaters can call back while
 * they are being cancelled, so entries are taken out of the list before they are cleared.
 */
#include "menus/character/model/AppMenuCharacterCreateHelper.h"

#include <limits>

#include "app/AppUIHelper.h"
#include "base/Singleton.h"
#include "framework/util/vqCryptography.h"

AppMenuCharacterCreateHelper& AppMenuCharacterCreateHelper::Instance() {
    return Singleton<AppMenuCharacterCreateHelper>::Get();
}

void AppMenuCharacterCreateHelper::Initialize() {
    m_request_list.Clear();
    m_handle = 0;
}

void AppMenuCharacterCreateHelper::stCreaterInfo::Clear(bool is_destroy) {
    group_id = NO_GROUP;
    handle = -1;
    // The member is emptied first, so a nested Clear finds no creater. Cancel must come before
    // Release, because Release resets the status and handle by which Cancel knows that models are
    // still being made.
    if (const auto com = std::exchange(creater, nullptr)) {
        com->Cancel();
        com->Release(is_destroy);
    }
    callback = nullptr;
}

uint32_t AppMenuCharacterCreateHelper::GetGroupId(std::string_view group_name) {
    // The group is known only by the checksum of its name, so a cancellation has to use exactly
    // the spelling of the request.
    return vqCryptography::vqCRC32::GetValue(group_name);
}

int AppMenuCharacterCreateHelper::Request(std::string_view group_name, stRequestInfo req_info, Callback callback) {
    return Instance().AddRequest(group_name, std::move(req_info), std::move(callback));
}

int AppMenuCharacterCreateHelper::GetHandle() {
    // Counted in 64 bits so that the step past the largest int cannot overflow: 2147483647 gives
    // 2147483648, which is over the limit, and the handle becomes 0. From 41 it simply becomes 42.
    const int64_t next = int64_t{m_handle} + 1;
    m_handle = next > std::numeric_limits<int>::max() ? 0 : static_cast<int>(next);
    return m_handle;
}

int AppMenuCharacterCreateHelper::AddRequest(std::string_view group_name, stRequestInfo req_info, Callback callback) {
    stCreaterInfo entry;
    entry.group_id = GetGroupId(group_name);
    entry.creater = Make<AppMenuCharacterCreater>();
    entry.handle = GetHandle();
    entry.callback = std::move(callback);
    const auto creater = entry.creater;
    const int handle = entry.handle;
    // The entry must be in the list before the creater starts, since OnEndCreater looks it up
    // there. The move empties the local entry, which is why the creater and handle were copied out
    // above.
    m_request_list.Add(std::move(entry));

    // A request without a main character waits until it is cancelled; its handle is good all the same.
    creater->Request(std::move(req_info), Bind(this, &AppMenuCharacterCreateHelper::OnEndCreater));
    return handle;
}

void AppMenuCharacterCreateHelper::OnEndCreater(const std::shared_ptr<AppMenuCharacterCreater>& com) {
    // No entry means that the request was dropped in the meantime, so the models have no taker and
    // are destroyed.
    const int index = GetIndexRequest(com);
    if (index < 0) {
        com->Release(true);
        return;
    }
    // A copy, because the callback may add or cancel requests and so shift the list. For the same
    // reason the entry is removed by handle afterwards and not by this index.
    const stCreaterInfo entry = m_request_list[index];
    if (!AppUIHelper::IsActiveDelegate(entry.callback)) {
        // The screen that asked has gone: the models go with the entry.
        RemoveAt(index);
        return;
    }

    entry.callback(entry.handle, com->GetPairCharacterInfo(), com->GetRequestInfo());
    // Takes the pair out of the creater before the entry is removed, as the removal would
    // otherwise destroy the models. The result can be dropped: the callback has had the shared
    // pointer and keeps the pair alive by storing it. The request info is cleared here too, so
    // this cannot come before the callback.
    com->HandOverPairCharacterInfo();
    RemoveRequest(entry.handle);
}

void AppMenuCharacterCreateHelper::CancelRequest(int handle) {
    AppMenuCharacterCreateHelper& queue = Instance();
    const int index = queue.GetIndexRequest(handle);
    // An unknown or finished handle is ignored, so a screen may cancel without first asking
    // whether its request is still open.
    if (index < 0) return;
    if (const auto& creater = queue.m_request_list[index].creater) creater->Cancel();
    queue.RemoveAt(index);
}

void AppMenuCharacterCreateHelper::CancelRequest(std::string_view group_name) {
    AppMenuCharacterCreateHelper& queue = Instance();
    const uint32_t group_id = GetGroupId(group_name);
    // Runs backwards so that a removal does not shift entries still to be visited: with groups A,
    // B, A, cancelling A removes index 2, passes 1 and removes 0. The count is read again in each
    // round because a cancellation may itself shorten the list.
    for (int i = queue.m_request_list.GetCount() - 1; i >= 0; --i) {
        if (i >= queue.m_request_list.GetCount() || queue.m_request_list[i].group_id != group_id) continue;
        if (const auto& creater = queue.m_request_list[i].creater) creater->Cancel();
        queue.RemoveAt(i);
    }
}

int AppMenuCharacterCreateHelper::GetHandle(const Callback& callback) {
    AppMenuCharacterCreateHelper& queue = Instance();
    const int index = queue.GetIndexRequest(callback);
    return index < 0 ? -1 : queue.m_request_list[index].handle;
}

void AppMenuCharacterCreateHelper::Clear() {
    AppMenuCharacterCreateHelper& queue = Instance();
    // Taken out first: cancelling a creater can call back into the queue.
    vqList<stCreaterInfo> entries = std::exchange(queue.m_request_list, vqList<stCreaterInfo>(REQUEST_LIST_CAPACITY));
    for (int i = 0; i < entries.GetCount(); ++i) {
        if (entries[i].creater) entries[i].Clear(true);
    }
}

void AppMenuCharacterCreateHelper::RemoveRequest(int handle) {
    RemoveAt(GetIndexRequest(handle));
}

void AppMenuCharacterCreateHelper::RemoveRequest(const std::shared_ptr<AppMenuCharacterCreater>& com) {
    RemoveAt(GetIndexRequest(com));
}

void AppMenuCharacterCreateHelper::RemoveAt(int index) {
    // Also takes the -1 of a search that found nothing, so callers can pass a search result on
    // unchecked.
    if (index < 0 || index >= m_request_list.GetCount()) return;
    stCreaterInfo entry = m_request_list[index];
    // Out of the list before it is cleared, so code called during the clearing no longer finds
    // this entry.
    m_request_list.RemoveAt(index);
    entry.Clear(true);
}

int AppMenuCharacterCreateHelper::GetIndexRequest(int handle) const {
    for (int i = 0; i < m_request_list.GetCount(); ++i) {
        if (m_request_list[i].handle == handle) return i;
    }
    return -1;
}

int AppMenuCharacterCreateHelper::GetIndexRequest(const Callback& callback) const {
    for (int i = 0; i < m_request_list.GetCount(); ++i) {
        if (m_request_list[i].callback == callback) return i;
    }
    return -1;
}

int AppMenuCharacterCreateHelper::GetIndexRequest(const std::shared_ptr<AppMenuCharacterCreater>& com) const {
    for (int i = 0; i < m_request_list.GetCount(); ++i) {
        // Compares the pointers, so it finds the entry of this very creater and not one with an
        // equal request.
        if (m_request_list[i].creater == com) return i;
    }
    return -1;
}

int AppMenuCharacterCreateHelper::GetIndexRequest(uint32_t group_id) const {
    for (int i = 0; i < m_request_list.GetCount(); ++i) {
        if (m_request_list[i].group_id == group_id) return i;
    }
    return -1;
}
