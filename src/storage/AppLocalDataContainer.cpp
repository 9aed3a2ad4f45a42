/*
 * Moves settings between AppLocalSetting and two local copies. Edits gather in m_tmp_data, and
 * SaveData compares it with m_data to see whether there is anything to pass on.
 */
#include "storage/AppLocalDataContainer.h"

#include "base/Singleton.h"
#include "platform/AppDevice.h"
#include "platform/AppFcmManager.h"
#include "storage/AppLocalSetting.h"

AppLocalDataContainer& AppLocalDataContainer::GetInstance() {
    return Singleton<AppLocalDataContainer>::Get();
}

void AppLocalDataContainer::SetLocalData(const stLocalData& local_data) {
    m_tmp_data = local_data;
    // The baseline goes back to zeros, so SaveData compares the new data with those and not with
    // what was loaded.
    m_data = {};
}

void AppLocalDataContainer::LoadData() {
    m_data.bgm_volume = AppLocalSetting::GetBgmVolume();
    m_data.bgm_mute_flag = AppLocalSetting::GetBgmMute();
    m_data.se_volume = AppLocalSetting::GetSeVolume();
    m_data.se_mute_flag = AppLocalSetting::GetSeMute();
    m_data.broadcast_volume = AppLocalSetting::GetBroadcastVolume();
    m_data.broadcast_mute_flag = AppLocalSetting::GetBroadcastMute();
    m_data.app_info_notification = AppLocalSetting::GetAppInfoNotification();
    m_data.performance_type = AppLocalSetting::GetPerformanceType();
    // The fields not read above, such as handedness_pos_type, fall back to the values that m_data
    // has for them.
    m_tmp_data = m_data;
}

void AppLocalDataContainer::SaveData() {
    if (m_data.IsSame(m_tmp_data)) return;

    // Fetched before the setters run, because these do nothing while no instance exists.
    AppLocalSetting& setting = AppLocalSetting::GetInstance();
    AppLocalSetting::SetBgmVolume(m_tmp_data.bgm_volume);
    AppLocalSetting::SetBgmMute(m_tmp_data.bgm_mute_flag);
    AppLocalSetting::SetSeVolume(m_tmp_data.se_volume);
    AppLocalSetting::SetSeMute(m_tmp_data.se_mute_flag);
    AppLocalSetting::SetBroadcastVolume(m_tmp_data.broadcast_volume);
    AppLocalSetting::SetBroadcastMute(m_tmp_data.broadcast_mute_flag);
    AppLocalSetting::SetAppInfoNotification(m_tmp_data.app_info_notification);
    AppLocalSetting::SetPerformanceType(m_tmp_data.performance_type);
    setting.SaveLocalSetting();

    // 0 is the success code of Google Play services, which FCM needs.
    if (AppNativeDeviceManager::IsGooglePlayServicesAvailable() == 0)
        AppFcmManager::GetInstance().SetPushEnabled(AppLocalSetting::GetAppInfoNotification(), false);
    m_data = m_tmp_data;
}
