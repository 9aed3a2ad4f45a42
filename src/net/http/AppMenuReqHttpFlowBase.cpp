/*
 * Carries a menu's request from the traffic filter to the success or error callback. Request sets
 * up the filter and the back key, counts the flow in and hands the call to the sequencer, whose
 * answer arrives in OnEndHttpRequest. That counts the flow out, announces cleared missions and
 * sorts the code into success, a common error or one of the call's own. The counter is shared by
 * all flows, so the filter stays until the last open one has ended.
 */
#include "net/http/AppMenuReqHttpFlowBase.h"

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "framework/vqRoutine.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionManager.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/notice/AppNotification.h"

using AppHttpResult::eCode;
using AppHttpResult::eCtrlType;
using eButtonID = AppMessageBoxButton::eButtonID;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

namespace {

constexpr int ERROR_TEXT = 105;
constexpr int MAINTENANCE_TEXT = 1204;
constexpr int TEXT_MISSIONS_CLEARED = 2017;
constexpr int TEXT_CHARACTER_MISSIONS_CLEARED = 2018;
constexpr int TEXT_CHARA_ENTRY_MISSIONS_CLEARED = 2051;

// A code listed here is never a success, whatever its first letter, since CheckSuccessCode
// consults this table too.
constexpr std::pair<eCode, eErrTypeID> COMMON_ERRORS[] = {
    {AppHttpResult::BACK_TO_TITLE, eErrTypeID::ChangeTitleRoom},
    {AppHttpResult::MAINTENANCE, eErrTypeID::Maintenance},
    {AppHttpResult::SESSION_TIMEOUT, eErrTypeID::ChangeTitleRoom},
    {AppHttpResult::VERSION_UP, eErrTypeID::VersionUp},
    {AppHttpResult::ACCOUNT_LOCKED, eErrTypeID::ChangeTitleRoom},
    {eCode::S0005, eErrTypeID::ChangeTitleRoom},
    {AppHttpResult::USER_NOT_FOUND, eErrTypeID::UserNotFound},
};

std::optional<eErrTypeID> FindCommonError(std::string_view error) {
    for (const auto& [code, type] : COMMON_ERRORS) {
        if (error == code) return type;
    }
    return std::nullopt;
}

} // namespace

bool AppMenuReqHttpFlowBase::CheckSuccessCode(std::string_view str) {
    return str.starts_with('S') && !FindCommonError(str);
}

bool AppMenuReqHttpFlowBase::CheckErrorCommonType(std::string_view error) {
    const std::optional<eErrTypeID> type = FindCommonError(error);
    // The type is set even when the code is not in the table: it then falls back to
    // ChangeTitleRoom, and the false result leaves the choice to CheckApplicationError. The
    // maintenance flag set below lasts until the next RequestSetup clears it.
    m_error_type = type.value_or(eErrTypeID::ChangeTitleRoom);
    if (m_error_type == eErrTypeID::Maintenance) AppNetContainerStatusManager::SetMaintenance(true);
    return type.has_value();
}

bool AppMenuReqHttpFlowBase::IsMenuError() const {
    const eCtrlType type = AppHttpResult::GetLocalState(m_error_str);
    // The sequencer passes both types on without a box: the first straight from JudgeResult, the
    // second from StartCommonError.
    return type == eCtrlType::ComReqErrNoHandle || type == eCtrlType::ComReqErrStay;
}

void AppMenuReqHttpFlowBase::Request(std::shared_ptr<AppHttpRequestBase> req, AppHttpSequencer::eSequenceType type,
                                     bool is_filter, bool is_front_filter, eFilterType filter_type) {
    RequestSetup(is_filter, is_front_filter, filter_type);
    vqRoutine::Execution(RequestStartRoutine(std::move(req), type));
}

Routine AppMenuReqHttpFlowBase::RequestStartRoutine(std::shared_ptr<AppHttpRequestBase> req,
                                                    AppHttpSequencer::eSequenceType type) {
    // Counts in before the call is queued, so that the CountOut of a refusal or of the answer has
    // its match.
    CountIn();
    if (!AppHttpSequencer::GetInstance().RequestStart(GetEndCallback(), std::move(req), type)) OnRequestRefused();
    co_return;
}

void AppMenuReqHttpFlowBase::RequestSelfSetup(bool is_filter, bool is_front_filter, eFilterType filter_type) {
    RequestSetup(is_filter, is_front_filter, filter_type);
    // The subclass must end the flow through GetEndCallback or OnRequestRefused. Without either
    // the counter stays up, and with it the filter and the limit on the back key.
    CountIn();
}

void AppMenuReqHttpFlowBase::RequestSetup(bool is_filter, bool is_front_filter, eFilterType filter_type) {
    AppNetContainerStatusManager::SetMaintenance(false);
    AppApplicationManager::SetHttpLimitBackKey(true);
    if (is_filter) ShowTrafficFilter(is_front_filter, filter_type);
}

void AppMenuReqHttpFlowBase::ShowTrafficFilter(bool is_front_filter, eFilterType filter_type) {
    if (is_front_filter) {
        AppFilterControl::ShowFrontFilter(filter_type, AppFilterControl::eFrontFilterFlgID::Http, "", true, false);
    } else {
        AppFilterControl::ShowBackFilter(filter_type, AppFilterControl::eBackFilterFlgID::Http, "", true, false);
    }
}

void AppMenuReqHttpFlowBase::CountIn() {
    // Wipes the last result, so that a reused flow doesn't report an old success or error while
    // the new call runs.
    m_rno0 = REQUESTING;
    m_error_type = eErrTypeID::Non;
    m_error_str.clear();
    m_data.reset();
    ++m_request_counter;
}

void AppMenuReqHttpFlowBase::CountOut() {
    // ClearNowRequestFlowCounter may set 0 while a flow is still open. Without the floor that
    // flow's end would give -1, and the next flow would count to 0 and look as if none were open.
    m_request_counter = std::max(m_request_counter - 1, 0);
    if (m_request_counter > 0) return;

    // Both filters are hidden, since nothing records which of them the flows had shown.
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Http);
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::Http);
    AppApplicationManager::SetHttpLimitBackKey(false);
}

void AppMenuReqHttpFlowBase::OnEndHttpRequest(const std::string& error, const std::any& data) {
    m_error_str = error;
    m_data = data;
    m_rno0 = JUDGING;
    // Comes before the judging, so that unless another flow is open, the filter is down and the
    // back key free by the time a box opens or a callback runs.
    CountOut();
    NotifyMissionAchievement();

    if (CheckSuccessCode(error)) {
        m_rno0 = SUCCEEDED;
        return OnSuccess();
    }

    // An empty string means that there is no result code. ErrorWork still gets its turn; if it
    // declines, the type changes from ChangeTitleRoom to Invalid before the error callback runs.
    const bool has_code = IsValidCode(error);
    if (!has_code) m_rno0 = FAILED;
    m_error_type = eErrTypeID::ChangeTitleRoom;
    if (ErrorWork()) return;
    if (!has_code) m_error_type = eErrTypeID::Invalid;
    CallbackError();
}

void AppMenuReqHttpFlowBase::OnRequestRefused() {
    // The sequencer sends no callback for a refused call, so the flow supplies the code itself and
    // does its own CountOut. The box then leads to the error callback.
    m_error_str = ToString(AppHttpResult::BACK_TO_TITLE);
    m_rno0 = FAILED;
    CountOut();
    ShowErrorBox();
}

void AppMenuReqHttpFlowBase::NotifyMissionAchievement() {
    // The tutorial's missions are announced after it, all at once.
    if (!AppApplicationManager::IsEndTutorial()) return;

    AppMissionManager& tracker = AppMissionManager::GetInstance();
    const std::array counts = {std::pair{tracker.GetUpdateMissionCount(), TEXT_MISSIONS_CLEARED},
                               std::pair{tracker.GetUpdateMissionCharaCount(), TEXT_CHARACTER_MISSIONS_CLEARED},
                               std::pair{tracker.GetUpdateMissionCharaEntryCount(), TEXT_CHARA_ENTRY_MISSIONS_CLEARED}};
    // Counts of 3, 0 and 1 give two notices, one with 3 and one with 1.
    for (const auto& [count, text] : counts) {
        if (count > 0) AppNotification::GetInstance().StartAnimation(Format(AppLocalize::GetMsg(text), count));
    }
    // Must be read before PopUpCountReset clears the counts.
    const bool has_missions = tracker.GetUpdateMissionCount() + tracker.GetUpdateMissionCharaCount() > 0;
    tracker.PopUpCountReset();
    if (!has_missions) return;
    AppSideMenu::UpdateCharaEntryBatch();
    AppMenuMissionManager::GetInstance().OnUpdateMission();
}

bool AppMenuReqHttpFlowBase::ErrorWork() {
    if (!CheckErrorCommonType(m_error_str)) return CheckApplicationError();

    // The sequencer shows no box for maintenance, so the flow opens its own. For the other common
    // codes the menu is told at once and acts on the error type.
    m_error_type == eErrTypeID::Maintenance ? ShowMaintenanceBox() : CallbackError();
    return true;
}

// The callbacks get copies, since they may start the flow anew.

void AppMenuReqHttpFlowBase::CallbackSuccess() {
    m_rno0 = SUCCEEDED;
    m_callback_info.success(std::string(m_error_str), std::any(m_data));
}

void AppMenuReqHttpFlowBase::CallbackError() {
    // The state is set before the callback, which may start a new request: CountIn then sets
    // REQUESTING, and nothing here may overwrite it afterwards.
    m_rno0 = FAILED;
    m_callback_info.error(std::string(m_error_str), std::any(m_data));
}

std::string AppMenuReqHttpFlowBase::GetText(int text_id) {
    return AppLocalize::GetInstance().GetMsg(text_id);
}

std::optional<int> AppMenuReqHttpFlowBase::FindErrorText(std::span<const CodeText> texts) const {
    for (const auto& [code, text_id] : texts) {
        if (m_error_str == code) return text_id;
    }
    return std::nullopt;
}

int AppMenuReqHttpFlowBase::ShowErrInvalidWindow(AppMessageBoxButton::OnSelect callback, std::string_view err_code) {
    return AppMessageBox::ShowYes("", Format(GetText(ERROR_TEXT), err_code), std::move(callback), false);
}

bool AppMenuReqHttpFlowBase::ShowErrorBox(eErrTypeID type) {
    return ShowErrorBox(type, ERROR_TEXT);
}

bool AppMenuReqHttpFlowBase::ShowErrorBox(eErrTypeID type, int text_id) {
    return ShowErrorBox(type, Format(GetText(text_id), m_error_str));
}

bool AppMenuReqHttpFlowBase::ShowErrorBox(eErrTypeID type, const std::string& text) {
    m_error_type = type;
    // The true result keeps OnEndHttpRequest from running the error callback as well; it comes
    // when the box is closed, or at once if none can open.
    ShowNotice(text, Bind(this, &AppMenuReqHttpFlowBase::CallbackError));
    return true;
}

bool AppMenuReqHttpFlowBase::EndWithoutCallback(eErrTypeID type) {
    // With a result code the state stays at JUDGING: IsRequest is true, while IsNowRequest and
    // IsSuccess are false.
    m_error_type = type;
    return true;
}

void AppMenuReqHttpFlowBase::ShowNotice(const std::string& text, Delegate<void()> then) {
    // If the box can't open, the text is lost but the flow still reaches its end.
    if (!TryShowNotice(text, then, "")) then();
}

bool AppMenuReqHttpFlowBase::TryShowNotice(const std::string& text, Delegate<void()> then, const std::string& title) {
    // The button's handler needs the handle, which is known only once ShowYes has returned. Both
    // share this int, which is filled in afterwards.
    const auto handle = std::make_shared<int>();
    const auto on_select = [handle, then](eButtonID) {
        // The box goes first, so that `then` may open another.
        AppMessageBox::Hide(*handle);
        then();
    };
    *handle = AppMessageBox::ShowYes(title, text, BindStrong(this, on_select), false);
    return *handle >= 0;
}

void AppMenuReqHttpFlowBase::ShowMaintenanceBox() {
    AppMessageBox::ShowYes(AppMessageBox::eMessageType::Maintenance, "", GetText(MAINTENANCE_TEXT),
                           BindStrong(this, &AppMenuReqHttpFlowBase::OnEndErrWindowMaintenance),
                           AppMenuConst::eSEID::Non);
}

void AppMenuReqHttpFlowBase::OnEndErrWindowInvalid(eButtonID) {
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AppMenuReqHttpFlowBase::OnEndErrWindowInvalid)));
    CallbackError();
}

void AppMenuReqHttpFlowBase::OnEndErrWindowMaintenance(eButtonID) {
    // ShowMaintenanceBox keeps no handle, so the box is looked up by its callback.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AppMenuReqHttpFlowBase::OnEndErrWindowMaintenance)));
    // With m_maintenance_auto, true at first, the flow changes to the title room itself and the
    // error callback does not run.
    if (!m_maintenance_auto) return CallbackError();
    AppRoomManager::GetInstance().ChangeOrReenterRoom(AppRoomManager::eRoomId::Title, "AppMenuReqHttpFlowBase");
}
