/*
 * Keeps a private copy of the player's tutorial records and posts changes to the server. A post
 * updates the local record first and then goes to the HTTP sequencer, so the getters show the new
 * value before any answer arrives. Posts without a callback are dropped when they repeat a value
 * already posted; those with one are sent regardless, since the caller waits for the answer.
 */
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"

#include <algorithm>

#include "base/Singleton.h"
#include "framework/vqRoutine.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/TutorialRequests.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"

using Container = AppUserTutorialProgDataContainer;

Container& Container::GetInstance() {
    return Singleton<Container>::Get();
}

void Container::OnConstructed() {
    AppUserDataContainer& user_data = AppUserDataContainer::GetInstance();
    // The load must come first, as the next line copies the list it fills.
    user_data.LoadUserTutorialProgDataList();
    SetDeepCopyUserTutorialList(user_data.GetUserTutorialProgDataList());
}

void Container::Dispose() {
    ClearUserTutorialList();
    Singleton<Container>::Drop();
}

void Container::SetDeepCopyUserTutorialList(const Rows<Record>& src_data_list) {
    ClearUserTutorialList();
    // Fresh records are made, so later posts change this copy and leave the source rows alone.
    for (const auto& source : src_data_list) m_tutorial_list.emplace_back(Make<Record>())->CopyFrom(*source);
}

int Container::GetProgress(std::string_view identifier) const {
    const auto record = SearchRecord(identifier);
    return record ? record->tutorial_prog : 0;
}

int Container::GetEndStatus(std::string_view identifier) const {
    // Unlike GetProgress, which needs the exact key, this also accepts the record of a parent key.
    const auto record = SearchMostSimilarRecord(identifier);
    return record ? record->tutorial_done : 0;
}

std::shared_ptr<Container::Record> Container::SearchRecord(std::string_view identifier) const {
    const auto found =
        std::ranges::find_if(m_tutorial_list, [&](const auto& each) { return each->tutorial_ident == identifier; });
    return found == m_tutorial_list.end() ? nullptr : *found;
}

std::shared_ptr<Container::Record> Container::SearchMostSimilarRecord(std::string_view identifier) const {
    std::shared_ptr<Record> best;
    for (const auto& record : m_tutorial_list) {
        const std::string& key = record->tutorial_ident;
        // The separator keeps "shop" from matching "shop2"; just a key that continues after a
        // separator counts as a child.
        const bool matches = identifier == key || identifier.starts_with(key + AppTutorialKey::SEP);
        // The shortest matching key wins, so the outermost parent answers: with records for A and
        // A/B, taking "/" as the separator, a search for A/B/C gives A.
        if (matches && (!best || key.size() <= best->tutorial_ident.size())) best = record;
    }
    return best;
}

Container::Record& Container::GetOrAddRecord(std::string_view identifier) {
    if (const auto record = SearchRecord(identifier)) return *record;
    // The record sits behind a shared pointer, so the returned reference stays good when the list
    // grows.
    Record& record = *m_tutorial_list.emplace_back(Make<Record>());
    record.tutorial_ident = identifier;
    return record;
}

void Container::PostProgress(std::string_view identifier, int progress, AppHttpCallback callback) {
    Record& record = GetOrAddRecord(identifier);
    // The posted flag matters as well as the value: a record not yet marked goes out even when it
    // already holds this progress.
    if (!callback && record.GetTutorialProgPosted() && record.tutorial_prog == progress) return;
    record.tutorial_prog = progress;
    record.SetTutorialProgPosted(true);

    const auto request = Make<AppHttpRequestUserTutorialProgress>();
    request->SetTutorialIdent(record.tutorial_ident);
    request->SetTutorialProg(progress);
    Send(request, std::move(callback));
}

void Container::PostEndStatus(std::string_view identifier, int end_status, AppHttpCallback callback) {
    Record& record = GetOrAddRecord(identifier);
    if (!callback && record.GetTutorialDonePosted() && record.tutorial_done == end_status) return;
    record.tutorial_done = end_status;
    // Marks that a post was made, not that it was answered.
    record.SetTutorialDonePosted(true);

    const auto request = Make<AppHttpRequestUserTutorialDone>();
    request->SetTutorialIdent(record.tutorial_ident);
    request->SetTutorialDone(static_cast<AppDataConst::eTutorialDone>(end_status));
    Send(request, std::move(callback));
}

void Container::Send(std::shared_ptr<AppHttpRequestBase> request, AppHttpCallback callback) {
    const auto type = callback ? AppHttpSequencer::eSequenceType::Default : AppHttpSequencer::eSequenceType::NoWait;
    // The callback is not moved here, because a refused request needs it again for the retry.
    if (!AppHttpSequencer::GetInstance().RequestStart(callback, request, type))
        vqRoutine::Execution(SendWhenTaken(request, callback));
}

// Both parameters are taken by value so that the coroutine keeps them alive across frames, after
// Send has returned.
Routine Container::SendWhenTaken(std::shared_ptr<AppHttpRequestBase> request, AppHttpCallback callback) {
    // The sequencer refuses an awaited post while another of its class is under way, and someone waits for this one.
    while (!AppHttpSequencer::GetInstance().RequestStart(callback, request)) co_yield NextFrame;
}
