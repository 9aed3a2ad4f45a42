/*
 * Keeps messages in order of arrival, with sender and receiver names reduced to hashes. Taking,
 * copying and dropping messages all go through one filter, so they agree on what matches.
 */
#include "framework/vqSendMessage.h"

#include <algorithm>

#include "base/Singleton.h"

bool vqSendMessageFactory::Initialize(int max) {
    // Calling this again empties the mailbox, whatever the new size.
    m_capacity = max < 0 ? REQUEST_MAX : max;
    m_request_list.clear();
    m_request_list.reserve(m_capacity);
    return m_isInitialized = true;
}

bool vqSendMessageFactory::Add(std::string_view send, std::string_view rev, Distinction dis, stRequestDetail detail) {
    if (!m_isInitialized) return false;
    if (m_request_list.size() >= m_capacity) {
        // A mailbox for one message keeps the one that it has.
        if (m_capacity <= 1) return false;
        // With room for ten, the eleventh message pushes out the first. A capacity of 0 never gets
        // here, as it refuses everything above.
        m_request_list.erase(m_request_list.begin());
    }
    m_request_list.push_back({{GetRequestId(send)}, {GetRequestId(rev), dis}, std::move(detail)});
    return true;
}

bool vqSendMessageFactory::Filter::operator()(const stRequestInfo& message) const {
    const auto is_listed = [&](const Ids& list) {
        // A message with the default id of -1 is in no list, so it can't be asked for by id, nor
        // excluded by one.
        return message.detail.req_id >= 0 && std::ranges::count(list, message.detail.req_id) > 0;
    };
    const Distinction meant = message.rev_info.distinction;
    const bool for_instance = !instance || meant == instance->distinction || (!meant && !instance->is_perfect);
    return IsRequestName(rev, message.rev_info.id) && for_instance && (!ids || is_listed(*ids)) &&
           !is_listed(except_ids);
}

bool vqSendMessageFactory::Take(const Filter& filter, stRequestInfo& info) {
    const auto found = std::ranges::find_if(m_request_list, std::cref(filter));
    if (found == m_request_list.end()) return false;
    // `info` is only written on a match. The message is moved out before its slot is erased.
    info = std::move(*found);
    m_request_list.erase(found);
    return true;
}

vqSendMessageFactory::Messages vqSendMessageFactory::Select(const Filter& filter) const {
    Messages found;
    for (const stRequestInfo& message : m_request_list) {
        if (filter(message)) found.Add(message);
    }
    return found;
}

void vqSendMessageFactory::Drop(const Filter& filter) {
    std::erase_if(m_request_list, std::cref(filter));
}

vqSendMessage& vqSendMessage::GetInstance() {
    return Singleton<vqSendMessage>::Get();
}
