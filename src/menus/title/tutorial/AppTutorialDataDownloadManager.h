#pragma once

#include <cstdint>
#include <memory>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppMenuHttpReqMasterDataCheckFlow;
class AppMenuHttpReqMasterDataDownloadFlow;
class AppMenuHttpReqUserDataCheckFlow;
class AppMenuHttpReqUserDataDownloadFlow;
class SceneObject;

/// Fetches the master data and the bundles behind the tutorial's back, with an icon in a corner. It never retries: the
/// screens ask how it went. For the title it also fetches the tutorial's progress.
class AppTutorialDataDownloadManager : public vqBase {
public:
    enum class eUseWindowType {
        Confirm, ///< The player may decline.
        OK,
    };
    enum class eDownloadResult { Success, Error };

    static AppTutorialDataDownloadManager& GetInstance();

    AppTutorialDataDownloadManager();

    void Clear() { m_state = eState::Standby; }
    void Release();

    /// The callback runs once the checks are over and the player has answered, whatever came of them.
    void RequestDownloadCheck(Delegate<void()> on_end_check_callback, eUseWindowType use_window_type);

    /// It runs once, and replaces an earlier one.
    void SetDownloadEndCallback(Delegate<void(eDownloadResult)> callback) {
        m_on_end_download_callback = std::move(callback);
    }
    void CancelAssetBundleDownload();

    /// Only the table "user_tutorial_prog".
    void StartUserTutorialDataDLFlow(Delegate<void()> on_success, Delegate<void()> on_error);

    bool IsStandby() const { return m_state == eState::Standby; }
    bool IsError() const { return m_state == eState::Error; }
    bool IsExecuted() const { return m_state >= eState::MasterDownload; }
    bool IsEndMasterDownload() const { return m_state > eState::MasterDownload; }
    bool IsEnd() const { return m_state == eState::EndAll; }

    void ShowBackGroundDLIcon();
    void HideBackGroundDLIcon();
    void DestroyBackGroundDLIcon();
    static void ShowDownloadIndicator();

    // How hard the download may press on a game that is running.
    static void SetForceRetry(bool flag);
    static void SetAssetBundleRetryCheck(bool flag);
    static void ResetAssetBundleDownloadLine();
    static void ReduceAssetBundleDownloadLine();
    static void SetLimitAssetBundleVersionUpdate(bool limit);

private:
    enum class eState { Standby, Error, MasterCheck, AssetBundleCheck, MasterDownload, AssetBundleDownload, EndAll };

    void CheckAssetBundles();
    Routine Execute();
    void OnChecked();
    void OfferDownload(int64_t total);
    void EndCheck(eState state);
    void DownloadMasterData();
    void DownloadAssetBundles();
    void EndDownload(bool is_complete);

    eState m_state = eState::Standby;
    eUseWindowType m_use_window_type = eUseWindowType::Confirm;
    Delegate<void()> m_on_end_check_callback;
    Delegate<void(eDownloadResult)> m_on_end_download_callback;
    Ref<SceneObject> m_backgroud_dl_icon;

    std::shared_ptr<AppMenuHttpReqMasterDataCheckFlow> m_master_check_flow;
    std::shared_ptr<AppMenuHttpReqMasterDataDownloadFlow> m_master_download_flow;
    std::shared_ptr<AppMenuHttpReqUserDataCheckFlow> m_user_data_check_flow;
    std::shared_ptr<AppMenuHttpReqUserDataDownloadFlow> m_user_data_download_flow;
};
