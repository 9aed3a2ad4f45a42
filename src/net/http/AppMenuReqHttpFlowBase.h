#pragma once

#include <memory>
#include <optional>
#include <span>

#include "app/RoutineNumbers.h"
#include "net/http/AppHttpSequencer.h"
#include "ui/screen/AppFilterControl.h"

/// The localized text that explains a result code.
struct CodeText {
    AppHttpResult::eCode code;
    int text_id;
};

/// The step numbers of something that a menu does over several frames.
class AppMenuBehaviourBase : public Shared, public RoutineNumbers {};

/// How a menu asks the server. While any flow is open the traffic filter is up and the back key is limited; at its end
/// the codes that all calls share are dealt with, and the menu's success or error callback runs.
///
/// A flow comes from `Make`. Its owner may release and drop it at any time: it runs to its end without the callbacks.
class AppMenuReqHttpFlowBase : public AppMenuBehaviourBase {
public:
    using Callback = AppHttpCallback;
    using eFilterType = AppFilterControl::eFilterType;

    /// What a menu should do after its error callback. `ChangeTitleRoom` and `Maintenance` lead to the title.
    enum class eErrTypeID {
        Non,
        Invalid,
        Normal,
        ChangeTitleRoom,
        Before,
        Nothing,
        ProcessMove,
        Maintenance,
        DiskFull,
        VersionUp,
        UserNotFound
    };

    struct stCallbackInfo {
        Callback success;
        Callback error;
    };

    /// Drops the callbacks.
    virtual void Release() { m_callback_info = {}; }

    bool IsRequest() const { return m_rno0 != IDLE; }
    bool IsNowRequest() const { return m_rno0 == REQUESTING; }
    bool IsSuccess() const { return m_rno0 == SUCCEEDED; }

    eErrTypeID GetErrorType() const { return m_error_type; }
    void SetErrorType(eErrTypeID id) { m_error_type = id; }
    const std::string& GetErrorStr() const { return m_error_str; }

    /// Whether the maintenance box leads to the title by itself, as it does at first, or to the error callback.
    void SetMaintenanceAuto(bool state) { m_maintenance_auto = state; }
    bool IsMaintenanceAuto() const { return m_maintenance_auto; }

    static bool IsNowRequestFlow() { return m_request_counter != 0; }
    static void ClearNowRequestFlowCounter() { m_request_counter = 0; }

    static bool CheckSuccessCode(std::string_view str);
    static bool IsSuccessCode(std::string_view str) { return CheckSuccessCode(str); }
    static bool IsValidCode(std::string_view str) { return !str.empty(); }

    /// Opens the box "An error occurred" with the code in it, and gives its handle.
    static int ShowErrInvalidWindow(AppMessageBoxButton::OnSelect callback, std::string_view err_code);

protected:
    void Request(std::shared_ptr<AppHttpRequestBase> req, AppHttpSequencer::eSequenceType type, bool is_filter,
                 bool is_front_filter, eFilterType filter_type);

    /// Opens the flow for a subclass that does its own sending, with `GetEndCallback`.
    void RequestSelfSetup(bool is_filter, bool is_front_filter, eFilterType filter_type);
    static void RequestSetup(bool is_filter, bool is_front_filter, eFilterType filter_type);
    static void ShowTrafficFilter(bool is_front_filter, eFilterType filter_type);

    /// `OnEndHttpRequest`, bound so that it runs even if the flow's owner has gone.
    Callback GetEndCallback() { return BindStrong(this, &AppMenuReqHttpFlowBase::OnEndHttpRequest); }
    void OnEndHttpRequest(const std::string& error, const std::any& data);

    /// Ends the flow with the error box, since the sequencer did not take its request.
    void OnRequestRefused();

    virtual void OnSuccess() { CallbackSuccess(); }

    /// Deals with a failure: first the common codes, then `CheckApplicationError`. If it answers false, the error
    /// callback follows at once.
    virtual bool ErrorWork();

    /// For the codes that are the call's own. It finds the error type at `ChangeTitleRoom`.
    virtual bool CheckApplicationError() { return false; }

    /// Sets the error type, and tells whether the code is one that all calls share.
    bool CheckErrorCommonType(std::string_view error);

    /// Whether the code is one that the sequencer leaves to the menus.
    bool IsMenuError() const;
    bool IsStorageError() const { return m_error_str == AppHttpResult::STORAGE_FAILED; }

    void CallbackSuccess();
    void CallbackError();

    // Ways to end `CheckApplicationError`; each answers true. An error box leads to the error callback.
    bool ShowErrorBox(eErrTypeID type = eErrTypeID::ChangeTitleRoom);
    bool ShowErrorBox(eErrTypeID type, int text_id);
    bool ShowErrorBox(eErrTypeID type, const std::string& text);

    /// The menu stays as it is, and the player may try again.
    bool EndWithoutCallback(eErrTypeID type);

    /// A box whose button closes it and calls `then`.
    /// Some boxes keep others from opening: then the first calls `then` at once, and the second answers false.
    void ShowNotice(const std::string& text, Delegate<void()> then = nullptr);
    bool TryShowNotice(const std::string& text, Delegate<void()> then, const std::string& title);
    void ShowMaintenanceBox();

    static std::string GetText(int text_id);
    std::optional<int> FindErrorText(std::span<const CodeText> texts) const;

    void OnEndErrWindowInvalid(AppMessageBoxButton::eButtonID id);
    void OnEndErrWindowMaintenance(AppMessageBoxButton::eButtonID id);

    stCallbackInfo m_callback_info;
    std::string m_error_str;
    std::any m_data;
    eErrTypeID m_error_type = eErrTypeID::Non;

private:
    enum State { IDLE, REQUESTING, JUDGING, SUCCEEDED, FAILED };

    Routine RequestStartRoutine(std::shared_ptr<AppHttpRequestBase> req, AppHttpSequencer::eSequenceType type);
    void CountIn();
    static void CountOut();
    static void NotifyMissionAchievement();

    static inline int m_request_counter = 0;

    bool m_maintenance_auto = true;
};

/// A flow with one request, which it keeps from call to call.
template <class HttpRequest>
class AppMenuReqHttpFlow : public AppMenuReqHttpFlowBase {
public:
    /// A request that is on its way stays whole, with the sequencer.
    void Release() override {
        AppMenuReqHttpFlowBase::Release();
        m_request = Make<HttpRequest>();
    }

protected:
    /// Sends the request as one that the player waits for. Always true, which is what a flow's `Request` answers.
    bool Send(Callback on_success, Callback on_error, bool is_filter = true, bool is_front_filter = false,
              eFilterType filter_type = eFilterType::Alpha) {
        m_callback_info = {std::move(on_success), std::move(on_error)};
        Request(m_request, AppHttpSequencer::eSequenceType::Default, is_filter, is_front_filter, filter_type);
        return true;
    }

    /// With the filter in front of the popups.
    bool SendInFront(Callback on_success, Callback on_error) {
        return Send(std::move(on_success), std::move(on_error), true, true);
    }

    std::shared_ptr<HttpRequest> m_request = Make<HttpRequest>();
};
