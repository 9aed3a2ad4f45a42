/*
 * Works through a queue of server calls as a state machine that Execution moves on by one step per
 * frame. RequestStart appends a call, GoOn moves the front one into m_call, and the request
 * answers through Done. JudgeResult then turns the result code into the next state: resend, ask
 * the player, show an error, put the call back, or tell the caller. NotifyCaller runs the
 * callback, and GoOn starts the next call. m_call is kept for a resend until GoOn replaces it.
 */
#include "net/http/AppHttpSequencer.h"

#include <algorithm>
#include <typeinfo>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "base/Url.h"
#include "framework/vqEngine.h"
#include "net/http/AppHttpUserDataDownloadController.h"
#include "net/http/requests/LoginRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"

using AppHttpResult::eCode;
using AppHttpResult::eCtrlType;
using AppHttpResult::GetLocalState;
using eButtonID = AppMessageBoxButton::eButtonID;

namespace {

/// These boxes may be needed before there are any localized texts.
struct DialogText {
    int id;
    const char* fallback;

    std::string With(std::string_view code = {}) const {
        const std::string localized = AppLocalize::GetInstance().GetMsg(id);
        // If GetMsg has nothing for the id, the built-in text stands in. The code fills the {0} of
        // a text; RETRY_TEXT and VERSION_UP_TEXT have no such mark and are used without a code.
        return Format(localized.empty() ? fallback : localized, code);
    }
};

constexpr DialogText RETRY_TEXT{
    100, "通信に失敗しました。\n電波のよいところで\nもう一度お試しください。\nリトライしますか。"};
constexpr DialogText COMMON_ERROR_TEXT{104, "{0}\n通信エラーが発生しました"};
constexpr DialogText BACK_TO_TITLE_TEXT{105, "{0}通信エラーが発生しました。\nタイトルに戻ります。"};
// Shares its fallback with BACK_TO_TITLE_TEXT, so the two can differ only once there are localized
// texts.
constexpr DialogText OUT_OF_DATE_TEXT{106, BACK_TO_TITLE_TEXT.fallback};
constexpr DialogText VERSION_UP_TEXT{1202, "最新バージョンが配信されています。\nダウンロードしてください."};

void OpenStorePage(eButtonID) {
    const std::string url = AppHttpSequencer::GetStoreWebURL();
    // The address comes from the server, and OpenURL hands it to the platform, so it is opened
    // only if it parses as a web address.
    if (const std::optional<Url> parts = ParseUrl(url); parts && parts->IsWeb()) {
        vqEngine::vqApplication::OpenURL(url);
    } else {
        Log::Error("The server's store address is no web address");
    }
}

} // namespace

AppHttpSequencer& AppHttpSequencer::GetInstance() {
    return Singleton<AppHttpSequencer>::Get();
}

AppHttpSequencer::AppHttpSequencer() : m_obsolute_controller(Make<AppHttpUserDataDownloadController>()) {}

void AppHttpSequencer::Dispose() {
    // Calls that still wait are dropped here without their callbacks.
    m_request_queue.clear();
    m_obsolute_controller->Dispose();
}

std::string AppHttpSequencer::GetStoreWebURL() {
    return AppNetContainer::GetInstance().GetAppUrl();
}

bool AppHttpSequencer::RequestStart(RequestDoneDelegate request_done_delegate,
                                    std::shared_ptr<AppHttpRequestBase> request, eSequenceType seq_type) {
    stInnerQueueElem call{std::move(request), seq_type, std::move(request_done_delegate)};
    // The test comes before any change, so a refusal leaves the queue as it was. NoWait calls skip
    // it and may be queued several times over.
    if (call.IsAwaited() && IsRunningOrQueued(*call.request)) return false;

    // What is left of the last session must not be posted in the name of the next.
    if (dynamic_cast<const AppHttpRequestLogin*>(call.request.get())) {
        std::erase_if(m_request_queue, std::not_fn(&stInnerQueueElem::IsAwaited));
    }

    m_request_queue.push_back(std::move(call));
    // Only an idle sequencer needs waking; otherwise GoOn looks at the queue when the present call
    // ends. NoWait calls that rested in the queue are woken too, and go out first, since they
    // stand ahead of the new one.
    if (m_state == eInnerState::None) m_state = eInnerState::InvokeRequest;
    return true;
}

bool AppHttpSequencer::IsRunningOrQueued(const AppHttpRequestBase& request) const {
    // Compares the classes of the request objects, not their contents: two requests of one class
    // with different parameters count as the same. While nothing runs, m_call has no request,
    // hence the null test.
    const auto is_same_class = [&](const stInnerQueueElem& call) {
        const AppHttpRequestBase* other = call.request.get();
        return other && typeid(*other) == typeid(request);
    };
    return is_same_class(m_call) || std::ranges::any_of(m_request_queue, is_same_class);
}

void AppHttpSequencer::SetRequestQueue(const Queue& queue) {
    // The block goes to the front in its own order: [A, B] given back to a queue [C] makes [A, B,
    // C]. If a callback calls this, the state is not None, and the GoOn after the callback decides
    // what starts.
    m_request_queue.insert(m_request_queue.begin(), queue.begin(), queue.end());
    if (m_state == eInnerState::None && !m_request_queue.empty()) m_state = eInnerState::InvokeRequest;
}

bool AppHttpSequencer::HaveNonNoWaitRequest() const {
    // Looks at the queue alone, not at m_call; GoOn asks after it has cleared m_call.
    return std::ranges::any_of(m_request_queue, &stInnerQueueElem::IsAwaited);
}

void AppHttpSequencer::Done(const std::string& error, const std::any& data) {
    // The result is only stored here. The next Execution judges it, so no callback runs inside the
    // request's own answer.
    m_cur_error = error;
    m_response_data = data;
    m_state = eInnerState::RequestEnd;
}

void AppHttpSequencer::Execution() {
    using enum eInnerState;
    switch (m_state) {
        case None:
        case RequestLoop:
        case VersionupApplicationLoop: break;

        case InvokeRequest: GoOn(true); break;
        case RequestStart:
            // The state must change before Create: if the request answers at once, Done sets
            // RequestEnd, which a later assignment would overwrite, and the call would hang.
            m_state = RequestLoop;
            m_call.request->Create(*this);
            break;
        case RequestEnd: m_state = JudgeResult(); break;
        case RequestEndNotify: NotifyCaller(); break;

        case RetryConfStart:
            // Yes leads through RetryConfEnd and Retry back to RequestStart, which sends the same
            // m_call again. TransTitle skips these states and tells the caller at once.
            WaitForDialog(AppMessageBox::Show("", RETRY_TEXT.With(), {eButtonID::TransTitle, eButtonID::Yes},
                                              Bind(this, &AppHttpSequencer::OnCheckConnectedDialogYes), false),
                          RetryConfLoop);
            break;
        case RetryConfLoop:
            if (m_confirm_done) m_state = RetryConfEnd;
            break;
        case RetryConfEnd: m_state = Retry; break;
        case Retry: m_state = RequestStart; break;

        case RecoverFailedNoWaitRequest:
            // The failed call returns to the front of the queue. If an awaited call stands behind
            // it, GoOn sends it again at once, now in that call's stead; otherwise the sequencer
            // goes idle.
            m_retry_count = 0;
            PutCallBack();
            GoOn(false);
            break;

        case VersionupApplicationStart:
            // The box is locked and the call never ends: this version of the game can't go on.
            WaitForDialog(AppMessageBox::ShowYes("", VERSION_UP_TEXT.With(), &OpenStorePage, true),
                          VersionupApplicationLoop);
            break;

        case RegenerateSessionStart: m_state = RegenerateSessionEnd; break;
        case RegenerateSessionEnd: m_state = CommonRequestErrorStart; break;

        case CommonRequestErrorStart: StartCommonError(); break;
        case CommonRequestErrorLoop:
            if (m_confirm_done) m_state = CommonRequestErrorEnd;
            break;
        case CommonRequestErrorEnd:
            // Once the box is closed, both types reach the caller as the one code BACK_TO_TITLE;
            // other errors keep their own. ObsoleteUserData gets this far only for the refresh's
            // own calls.
            if (const eCtrlType type = GetLocalState(m_cur_error);
                type == eCtrlType::ComReqErrToTitle || type == eCtrlType::ObsoleteUserData) {
                m_cur_error = ToString(AppHttpResult::BACK_TO_TITLE);
            }
            m_state = RequestEndNotify;
            break;
    }
}

/// Ends the present sequence and starts the next. After a failure, NoWait calls rest until the player needs the server.
void AppHttpSequencer::GoOn(bool with_no_wait_calls) {
    m_state = eInnerState::None;
    m_call = {};
    m_response_data.reset();
    // An awaited call anywhere in the queue is enough to go on, yet the front one is taken first.
    // With [NoWait, Default] the NoWait call runs before the one that matters.
    if (with_no_wait_calls ? !m_request_queue.empty() : HaveNonNoWaitRequest()) RequestQueuedRequest();
}

void AppHttpSequencer::RequestQueuedRequest() {
    m_call = std::move(m_request_queue.front());
    m_request_queue.pop_front();

    // A NoWait call that holds up one of the player's fails as loudly as that one would.
    const auto awaited = std::ranges::find_if(m_request_queue, &stInnerQueueElem::IsAwaited);
    // Example: an awaited Default (0x1) makes the type 0x1 | 0x20000 = 0x20001. The NoWait bit
    // 0x100 is gone, so IsAwaited is true and JudgeResult shows errors instead of putting the call
    // back in silence.
    if (!m_call.IsAwaited() && awaited != m_request_queue.end()) {
        m_call.seq_type = eSequenceType(ToInt(awaited->seq_type) | ToInt(eSequenceAbility::PretendNonNoWait));
        m_call.request_done_delegate = nullptr;
    }
    m_state = eInnerState::RequestStart;
}

void AppHttpSequencer::PutCallBack() {
    // A pretending call becomes a plain NoWait call again, so that RequestQueuedRequest decides
    // afresh, by what is queued behind it, when it is next taken.
    if (IsPretending()) m_call.seq_type = eSequenceType::NoWait;
    m_request_queue.push_front(m_call);
}

AppHttpSequencer::eInnerState AppHttpSequencer::JudgeResult() {
    using enum eInnerState;
    // Failures that would need a box or a refresh do so only for an awaited call; a NoWait call
    // goes back to the queue unseen.
    const auto if_awaited = [&](eInnerState state) { return m_call.IsAwaited() ? state : RecoverFailedNoWaitRequest; };

    switch (GetLocalState(m_cur_error)) {
        case eCtrlType::Normal:
        case eCtrlType::InnerResToTitle: m_retry_count = 0; return RequestEndNotify;
        case eCtrlType::ComReqErrNoHandle: return RequestEndNotify;
        case eCtrlType::NoResponse:
            if (m_call.IsAwaited()) return m_is_force_retry ? Retry : RetryConfStart;
            // With RETRY_COUNT at 5, the first five unanswered tries are each followed by a
            // resend, and the sixth puts the call back. A forced retry has no such limit.
            if (!m_is_force_retry && m_retry_count >= RETRY_COUNT) return RecoverFailedNoWaitRequest;
            ++m_retry_count;
            return Retry;
        case eCtrlType::VersionUp: return if_awaited(VersionupApplicationStart);
        case eCtrlType::SessionTimeout: return if_awaited(RegenerateSessionStart);
        case eCtrlType::ConnectChangeRev:
            // The first such answer sets the flag and resends. If the answer comes while the flag
            // is set, it is an error, so the call can't go round in circles.
            if (AppNetDataContainer::GetInstance().GetRevSpecialFlg()) return if_awaited(CommonRequestErrorStart);
            AppNetDataContainer::GetInstance().SetRevSpecialFlg(true);
            return Retry;
        default: return if_awaited(CommonRequestErrorStart);
    }
}

void AppHttpSequencer::StartCommonError() {
    const eCtrlType type = GetLocalState(m_cur_error);
    // These errors get no box here; the caller hears the code and deals with it. If a box below
    // can't open, the state stays and this method runs again in the next frame, so what comes
    // before ShowErrorDialog must bear repeating.
    if (m_cur_error == AppHttpResult::STORAGE_FAILED || m_cur_error == AppHttpResult::MAINTENANCE ||
        type == eCtrlType::ComReqErrStay) {
        m_state = eInnerState::RequestEndNotify;
    } else if (type == eCtrlType::ObsoleteUserData && !m_obsolute_controller->Owns(*m_call.request)) {
        // The refresh's own calls are kept out of this branch, since a refresh that answered its
        // own failure with another refresh might never end.
        RefreshUserData();
    } else if (m_cur_error == eCode::E0011 || m_cur_error == eCode::E0012 || m_cur_error == eCode::E0013) {
        // The title that the box leads to no longer shows the id of an account that another device took over.
        if (m_cur_error == AppHttpResult::ACCOUNT_MOVED)
            AppNetDataContainer::GetInstance().ForgetMovedAccountsPlayerId();
        ShowErrorDialog(OUT_OF_DATE_TEXT.With(m_cur_error));
    } else {
        ShowErrorDialog(
            (type == eCtrlType::ComReqErrToTitle ? BACK_TO_TITLE_TEXT : COMMON_ERROR_TEXT).With(m_cur_error));
    }
}

/// Sets every call aside until the controller has fetched the user tables; its own calls stay.
void AppHttpSequencer::RefreshUserData() {
    PutCallBack();
    // With the interrupted call A put back, [A, check, B] becomes [check, A, B], and `others`
    // spans A and B in their old order. They are copied to the controller before the erase, which
    // ends the life of these iterators.
    const auto others = std::ranges::stable_partition(
        m_request_queue, [&](const stInnerQueueElem& call) { return m_obsolute_controller->Owns(*call.request); });
    m_obsolute_controller->DownloadStart(Queue(others.begin(), others.end()));
    m_request_queue.erase(others.begin(), others.end());
    GoOn(false);
}

void AppHttpSequencer::NotifyCaller() {
    const eCtrlType type = GetLocalState(m_cur_error);

    // The callback leaves its place first, so that it runs once even if it throws.
    RequestDoneDelegate callback = std::exchange(m_call.request_done_delegate, nullptr);
    if (IsPretending() && type != eCtrlType::Normal) {
        // The call that the player waits for fails with it, unsent.
        const auto awaited = std::ranges::find_if(m_request_queue, &stInnerQueueElem::IsAwaited);
        // The callback is copied before the erase destroys its element. An awaited call without a
        // callback stays queued and is sent in its turn.
        if (awaited != m_request_queue.end() && awaited->request_done_delegate.IsSet()) {
            callback = awaited->request_done_delegate;
            m_request_queue.erase(awaited);
            // For this type the NoWait call itself is kept and goes out again later; after other
            // failures it is dropped.
            if (type == eCtrlType::InnerResToTitle) PutCallBack();
        }
        m_call.seq_type = eSequenceType::NoWait;
    }

    // The state is still RequestEndNotify, so calls that the callback queues wait for GoOn. m_call
    // still holds the finished request, so an awaited call of the same class would be refused
    // until the callback has returned.
    callback(m_cur_error, m_response_data);
    GoOn(type == eCtrlType::Normal);
}

void AppHttpSequencer::ShowErrorDialog(const std::string& text) {
    WaitForDialog(AppMessageBox::ShowYes("", text, Bind(this, &AppHttpSequencer::OnCheckConnectedDialogYes), false),
                  eInnerState::CommonRequestErrorLoop);
}

/// Some boxes keep others from opening; then the state stays, and the next frame tries again.
void AppHttpSequencer::WaitForDialog(int handle, eInnerState waiting_state) {
    m_message_box_handle = handle;
    // Cleared for each new box, so that a Yes to an earlier one can't answer this one.
    m_confirm_done = false;
    if (handle >= 0) m_state = waiting_state;
}

void AppHttpSequencer::OnCheckConnectedDialogYes(eButtonID id) {
    if (id == eButtonID::Yes) {
        m_confirm_done = true;
    } else if (id == eButtonID::TransTitle) {
        // Ends the call from whichever loop state it is in; the loop's own check of m_confirm_done
        // is never reached.
        m_cur_error = ToString(AppHttpResult::BACK_TO_TITLE);
        m_state = eInnerState::RequestEndNotify;
    } else {
        return;
    }
    AppMessageBox::Hide(m_message_box_handle);
}
