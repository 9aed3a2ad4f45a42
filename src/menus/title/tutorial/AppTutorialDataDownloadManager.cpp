/*
 * Finds out how much master data and how many asset bundles are out of date, offers to fetch them,
 * and downloads the master data first and the bundles after it. m_state follows the stage, and the
 * work moves on from callback to callback. Two stored callbacks report outwards, one when the
 * check is over and one when the download is, and each is used up by its call. A separate flow
 * fetches the tutorial progress table alone and leaves m_state untouched.
 */
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"

#include "app/AppMenuHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "base/Singleton.h"
#include "engine/assets/Resources.h"
#include "framework/vqRoutine.h"
#include "menus/MenuBoxes.h"
#include "menus/title/AppMenuTitleLoginFlow.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "schema/AppTableNameDef.h"
#include "storage/bundles/AppAssetBundleDownLoad.h"
#include "storage/bundles/AppDataDownLoad.h"

using Manager = AppTutorialDataDownloadManager;

namespace {

constexpr std::string_view DOWNLOAD_CONFIRM_MESSAGE =
    "チュートリアル中にデータを\nダウンロードしておくことができます。\nダウンロードを行いますか？\n（容量：{0}）";
constexpr std::string_view DOWNLOAD_RETRY_MESSAGE =
    "必要なデータがダウンロードされていません。\nダウンロードを行ってください。";
constexpr std::string_view CAPACITY_SHORTAGE_CONFIRM_MESSAGE =
    "端末に十分な空き容量がなかったため、\nデータをダウンロードできません。\n\nデータのダウンロードを行わずにゲームを開"
    "始します。";
constexpr std::string_view CAPACITY_SHORTAGE_OK_MESSAGE =
    "端末に十分な空き容量がなかったため、\nデータをダウンロードできません。\n\n端末の容量を減らしてください。";

// How many bundle requests may run at once after ReduceAssetBundleDownloadLine.
constexpr int REDUCED_LINES = 2;

auto& Bundles() {
    return AppAssetBundleDownLoad::Manager::GetInstance();
}

auto& Progress() {
    return AppDataDownLoad::Manager::Instance();
}

/// Also while the dialog is hidden, since a later screen may show it.
void CountFile() {
    Progress().OnUpdateIndicator(1, true);
}

} // namespace

Manager& Manager::GetInstance() {
    return Singleton<Manager>::Get();
}

Manager::AppTutorialDataDownloadManager()
    : m_master_check_flow(Make<AppMenuHttpReqMasterDataCheckFlow>(true)),
      m_master_download_flow(Make<AppMenuHttpReqMasterDataDownloadFlow>(false)),
      m_user_data_check_flow(Make<AppMenuHttpReqUserDataCheckFlow>(true)),
      m_user_data_download_flow(Make<AppMenuHttpReqUserDataDownloadFlow>()) {}

// The flows are released but not dropped, because only the constructor makes them.
void Manager::Release() {
    Clear();
    DestroyBackGroundDLIcon();
    m_master_check_flow->Release();
    m_master_download_flow->Release();
    m_user_data_check_flow->Release();
    m_user_data_download_flow->Release();
}

// Asks which user tables are out of date, then cuts the answer down to USER_TUTORIAL_PROG. If
// three tables are listed and it is among them, only its entry is downloaded.
void Manager::StartUserTutorialDataDLFlow(Delegate<void()> on_success, Delegate<void()> on_error) {
    const AppHttpCallback succeed = Bind(this, [on_success](auto&&...) { on_success(); });
    const AppHttpCallback fail = Bind(this, [on_error](auto&&...) { on_error(); });
    // Captures copies, since this method has returned by the time the check answers and its locals
    // are gone.
    const auto download = [=, this](auto&&...) {
        auto tables = m_user_data_check_flow->GetDownloadUserDataTableList();
        auto dates = m_user_data_check_flow->GetTimeStampList();
        std::erase_if(tables,
                      [](const auto& table) { return table.table_name != AppTableNameDef::USER_TUTORIAL_PROG; });
        // The dates are cut by the same name as the tables, so that both lists describe the same
        // table.
        std::erase_if(dates, [](const auto& date) { return date.first != AppTableNameDef::USER_TUTORIAL_PROG; });
        m_user_data_download_flow->Request(succeed, fail, nullptr, std::move(tables), std::move(dates), true);
    };
    m_user_data_check_flow->Request(Bind(this, download), fail, true);
}

// The checks

void Manager::RequestDownloadCheck(Delegate<void()> on_end_check_callback, eUseWindowType use_window_type) {
    // Stored before the request, because an early failure already ends in EndCheck, which calls
    // it.
    m_on_end_check_callback = std::move(on_end_check_callback);
    m_use_window_type = use_window_type;
    m_state = eState::MasterCheck;
    m_master_check_flow->Request(Bind(this, [this](auto&&...) { CheckAssetBundles(); }),
                                 Bind(this, [this](auto&&...) { EndCheck(eState::Error); }), true);
}

void Manager::CheckAssetBundles() {
    m_state = eState::AssetBundleCheck;
    Bundles().RequestVersionCheck(Bind(this, [this](auto&&...) { OnChecked(); }),
                                  Bind(this, [this](auto&&...) { EndCheck(eState::Error); }), true);
    // The version check advances only while Bundles().Execution() is called, so a routine does
    // that frame by frame. It ends by itself once m_state leaves AssetBundleCheck.
    vqRoutine::Execution(Execute());
}

Routine Manager::Execute() {
    while (m_state == eState::AssetBundleCheck) {
        Bundles().Execution();
        co_yield NextFrame;
    }
}

void Manager::OnChecked() {
    // Both downloads are weighed together: with 5 MB of master data and 30 MB of bundles, the
    // device needs room for 35 MB. A total of 0 means that everything is up to date, and the check
    // ends at EndAll without a window.
    const int64_t total = m_master_check_flow->GetDownloadSize() + Bundles().GetDownLoadSize();
    if (total <= 0) {
        Progress().End();
        return EndCheck(eState::EndAll);
    }
    if (Progress().HasDeviceFreeSize(total)) return OfferDownload(total);

    // Too little room isn't an error: after the player's OK the check ends in Standby and nothing
    // is downloaded. Only the text depends on the window type.
    m_state = eState::Standby;
    ShowChoiceBox(
        "", m_use_window_type == eUseWindowType::OK ? CAPACITY_SHORTAGE_OK_MESSAGE : CAPACITY_SHORTAGE_CONFIRM_MESSAGE,
        {AppMessageBoxButton::eButtonID::OK}, Bind(this, [this](auto) { EndCheck(eState::Standby); }));
}

// With Confirm the player may decline, and an accepted download runs behind the caller's next
// screen. Otherwise there is no choice: a notice comes first if master data is due, and with
// bundles alone the download starts without any window.
void Manager::OfferDownload(int64_t total) {
    // CountFile adds 1 for each file of either download, so the total has to cover both: 3 tables
    // and 40 bundles count up to 43.
    const int64_t files = m_master_check_flow->GetDownloadFileNum() + Bundles().GetDownLoadFileNum();
    Progress().Initialize(static_cast<int>(files), AppNumberAnimation::eDispPattern::Fraction, nullptr, nullptr);

    if (m_use_window_type == eUseWindowType::Confirm) {
        const auto on_answer = [this](bool accepts) {
            if (!accepts) return EndCheck(eState::Standby);
            // The icon is cloned on the first acceptance and used again afterwards.
            if (!m_backgroud_dl_icon) {
                m_backgroud_dl_icon = Clone(Resources::Load<SceneObject>("Blueprints/Dialog/BackGroundDL"));
                AppHierarchy::RegistTopMostMenuFullRange(m_backgroud_dl_icon,
                                                         AppUIHelper::eRectTransformType::StretchFill, true);
            }
            ShowBackGroundDLIcon();
            DownloadMasterData();
            // The download has already set m_state, so it is passed back as it is; a fixed state
            // would overwrite the stage reached.
            EndCheck(m_state);
        };
        ShowQuestionBox(Format(DOWNLOAD_CONFIRM_MESSAGE,
                               AppMenuHelper::GetSizeString(total, AppMenuTitleLoginFlow::LIMIT_DISP_KBYTE)),
                        Bind(this, on_answer));
    } else if (m_master_check_flow->GetDownloadSize() > 0) {
        ShowChoiceBox("", DOWNLOAD_RETRY_MESSAGE, {AppMessageBoxButton::eButtonID::OK}, Bind(this, [this](auto) {
                          // The caller hears of the end of the check before the download starts,
                          // the reverse of the Confirm case.
                          EndCheck(m_state);
                          DownloadMasterData();
                      }));
    } else {
        EndCheck(eState::AssetBundleDownload);
        DownloadAssetBundles();
    }
}

void Manager::EndCheck(eState state) {
    m_state = state;
    if (IsError()) HideBackGroundDLIcon();
    // The member is emptied before the call, so a callback that asks for a new check can store its
    // own callback without losing it. The state is set first, so the callback already sees the
    // result.
    std::exchange(m_on_end_check_callback, nullptr)();
}

// The download

void Manager::DownloadMasterData() {
    m_state = eState::MasterDownload;
    m_master_download_flow->SetMaintenanceAutoTrans(false);
    // Bundles follow only when the master data succeeds; a failure ends the whole download.
    m_master_download_flow->Request(Bind(this, [this](auto&&...) { DownloadAssetBundles(); }),
                                    Bind(this, [this](auto&&...) { EndDownload(false); }), &CountFile,
                                    m_master_check_flow->GetDownloadMasterTableList(),
                                    m_master_check_flow->GetMasterTableDataList());
}

void Manager::DownloadAssetBundles() {
    using eResult = AppAssetBundleDownLoad::Manager::eResult;
    m_state = eState::AssetBundleDownload;
    // Any result other than DownloadComplete is reported as an error.
    Bundles().RequestStartAsync(
        Bind(this, [this](eResult result, auto&&) { EndDownload(result == eResult::DownloadComplete); }), &CountFile);
}

void Manager::EndDownload(bool is_complete) {
    HideBackGroundDLIcon();
    m_state = is_complete ? eState::EndAll : eState::Error;
    // Emptied before the call for the same reason as in EndCheck.
    std::exchange(m_on_end_download_callback, nullptr)(is_complete ? eDownloadResult::Success : eDownloadResult::Error);
}

// Stops the bundles and clears the manager without going through EndDownload itself.
void Manager::CancelAssetBundleDownload() {
    Bundles().CancelDownloadAsync();
    HideBackGroundDLIcon();
    Clear();
}

void Manager::ShowBackGroundDLIcon() {
    vqSceneObject::SetActive(m_backgroud_dl_icon, true);
}

void Manager::HideBackGroundDLIcon() {
    // The icon may still be null here, as it exists only after the player has accepted a Confirm
    // offer.
    vqSceneObject::SetActive(m_backgroud_dl_icon, false);
}

void Manager::DestroyBackGroundDLIcon() {
    // The member must become null, or the next acceptance would take the destroyed icon for a
    // usable one.
    Destroy(std::exchange(m_backgroud_dl_icon, nullptr));
}

void Manager::ShowDownloadIndicator() {
    // Shows the count whose total OfferDownload has set.
    Progress().Start();
}

void Manager::SetForceRetry(bool flag) {
    // The flag is kept by the shared sequencer and not by this manager, so it lasts until it is
    // set again.
    AppHttpSequencer::GetInstance().SetIsForceRetry(flag);
}

void Manager::SetAssetBundleRetryCheck(bool flag) {
    Bundles().SetRetryCheck(flag);
}

void Manager::ResetAssetBundleDownloadLine() {
    Bundles().ResetConCurrentRequestCount();
}

void Manager::ReduceAssetBundleDownloadLine() {
    Bundles().SetConCurrentRequestCount(REDUCED_LINES);
}

void Manager::SetLimitAssetBundleVersionUpdate(bool limit) {
    Bundles().SetLimitVersionUpdate(limit);
}
