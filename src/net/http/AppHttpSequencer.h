#pragma once

#include <deque>
#include <memory>

#include "base/Enum.h"
#include "net/http/AppHttpRequestBase.h"
#include "ui/dialog/AppMessageBox.h"

class AppHttpUserDataDownloadController;

/// Runs the game server's calls one at a time, and settles all that is common to them before a caller hears the
/// result: retries, the version-up and error boxes, the switch to the review server, and refreshing stale user data.
class AppHttpSequencer : public vqBase, public AppHttpResponseBase {
public:
    using RequestDoneDelegate = AppHttpCallback;

    /// Sets of bits.
    enum class eSequenceAbility { IgnoreHandlingNoResponse = 0x10000, PretendNonNoWait = 0x20000 };
    enum class eSequenceType {
        Default = 0x1,  ///< The player waits for it: it is never queued twice, and its failure is shown.
        NoWait = 0x100, ///< Fire and forget: it is resent in silence.
        Default_IgnoreHandlingNoResponse = Default | ToInt(eSequenceAbility::IgnoreHandlingNoResponse),
    };

    struct stInnerQueueElem {
        std::shared_ptr<AppHttpRequestBase> request;
        eSequenceType seq_type = eSequenceType::Default;
        RequestDoneDelegate request_done_delegate;

        bool IsAwaited() const { return !BitAnd(seq_type, eSequenceType::NoWait); }
    };
    using Queue = std::deque<stInnerQueueElem>;

    /// How often a NoWait call is resent before it waits for a call of the player's.
    static constexpr int RETRY_COUNT = 5;

    static AppHttpSequencer& GetInstance();

    template <class Bits>
    static constexpr bool BitAnd(eSequenceType type, Bits bits) {
        return (ToInt(type) & ToInt(bits)) != 0;
    }

    AppHttpSequencer();

    /// Queues a call. False, and no callback will come, if the player already waits for a call of the same class.
    bool RequestStart(RequestDoneDelegate request_done_delegate, std::shared_ptr<AppHttpRequestBase> request,
                      eSequenceType seq_type = eSequenceType::Default);

    /// Once per frame; each takes one step.
    void Execution();

    void Done(const std::string& error, const std::any& data) override;
    void Dispose() override;

    /// Resends unanswered calls without asking.
    void SetIsForceRetry(bool is_force_retry) { m_is_force_retry = is_force_retry; }

    /// Gives back calls that were set aside. They go before those that were queued meanwhile.
    void SetRequestQueue(const Queue& queue);

    bool HaveNonNoWaitRequest() const;
    static std::string GetStoreWebURL();

private:
    enum class eInnerState {
        None,
        InvokeRequest,
        RequestStart,
        RequestLoop,
        RequestEnd,
        RequestEndNotify,
        RetryConfStart,
        RetryConfLoop,
        RetryConfEnd,
        Retry,
        RecoverFailedNoWaitRequest,
        VersionupApplicationStart,
        VersionupApplicationLoop,
        RegenerateSessionStart,
        RegenerateSessionEnd,
        CommonRequestErrorStart,
        CommonRequestErrorLoop,
        CommonRequestErrorEnd,
    };

    bool IsRunningOrQueued(const AppHttpRequestBase& request) const;
    bool IsPretending() const { return BitAnd(m_call.seq_type, eSequenceAbility::PretendNonNoWait); }
    void RequestQueuedRequest();
    void PutCallBack();
    void GoOn(bool with_no_wait_calls);

    eInnerState JudgeResult();
    void StartCommonError();
    void RefreshUserData();
    void NotifyCaller();

    void ShowErrorDialog(const std::string& text);
    void WaitForDialog(int handle, eInnerState waiting_state);
    void OnCheckConnectedDialogYes(AppMessageBoxButton::eButtonID id);

    Queue m_request_queue;
    eInnerState m_state = eInnerState::None;

    stInnerQueueElem m_call; ///< The one that runs.
    std::string m_cur_error;
    std::any m_response_data;

    bool m_is_force_retry = false;
    int m_retry_count = 0;
    std::shared_ptr<AppHttpUserDataDownloadController> m_obsolute_controller;

    bool m_confirm_done = false;
    int m_message_box_handle = -1;
};
