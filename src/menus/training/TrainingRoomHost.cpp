/*
 * Carries a host from the first rules window to a room on the training servers. The window's close
 * leads to `EndFirstRegulationWindow`, which on a decision puts up the waiting state; the chosen
 * rules are copied into the room setting, and the room's data is sent once it exists. The window
 * uses the filter id `Normal` and the waiting state `Http`, so one can go while the other stands.
 * The menu owns the window's two references and passes them in.
 */
#include "menus/training/TrainingRoomHost.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/SceneObject.h"
#include "menus/training/AppMenuTrainingMultiFirstRegulationWindow.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetParams.h"
#include "ui/screen/AppFilterControl.h"

namespace TrainingRoomHost {

namespace {

constexpr char FIRST_REGULATION_WINDOW_PATH[] = "Blueprints/Training/TrainingMultiFirstRegulationWindow";

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

// Copies values, so a rule changed in the hand-over state afterwards reaches the setting only
// through another call. The three yes/no rules go through converters because the setting keeps
// them in types of its own.
void CopyRulesToRoomSetting(AppDataConst::eIngameType ingame) {
    using Info = AppMenuStatusInfo;
    const Info::stBattleRuleInfo& rules = Info::Instance().m_battle_info.rule_info;
    AppParamRoomSetting& setting = AppNetContainer::GetInstance().GetParamRoomSetting();
    setting.m_btl_rule = rules.rule;
    setting.m_btl_member_max = rules.member_num;
    setting.m_btl_duration_sec = rules.time;
    setting.m_item_rule = rules.item_rate_type;
    setting.m_gimmick_rule = Info::ConvMenuIsGimmickToGimmickRule(rules.is_gimmick);
    setting.m_sudden_death_flg = Info::ConvMenuIsSuddenDeathToSuddenDeathFlg(rules.is_sudden_death);
    setting.m_public_rule = Info::ConvMenuIsOpenToPublicRule(rules.is_open);
    setting.m_room_comment_id = rules.comment_id;
    setting.m_ingame_type = ingame;
}

void Connect() {
    NetStatus().RequestActivateNet(AppNetConst::eSrvConType::Training, AppNetConst::eActivateMode::ForHost);
}

bool SendRoomData(AppNetContainer::RoomDataResult on_result) {
    AppNetRoomData* const room_data = NetStatus().GetRoomData();
    // On this path `on_result` is dropped without being called, so the caller has to act on the
    // returned false.
    if (!room_data) return false;
    AppMenuStatusInfo::Instance().SetMultiBattleInfoToNetRoomData(*room_data);
    return NetStatus().SendRoomData(std::move(on_result));
}

void CleanUpDisconnected() {
    HideWaiting();
    // The waiting state is lifted in either case, but the disconnect is requested only while the
    // net is active.
    if (NetStatus().IsActivateNet()) NetStatus().RequestDisactivateNet();
}

void ShowWaiting() {
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Http, "",
                                     true);
    AppApplicationManager::SetLimitBackKeyMenu(true);
}

void HideWaiting() {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Http);
    AppApplicationManager::SetLimitBackKeyMenu(false);
}

bool ShowFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window,
                               Delegate<void(bool)> on_close) {
    // The blueprint is fetched on the first call; later calls find `object` set and show the same
    // window again.
    if (!object) {
        object = AppShareCacheObject::Instance().GetObject(FIRST_REGULATION_WINDOW_PATH);
        if (!object) return false;
        window = object->GetComponent<AppMenuTrainingMultiFirstRegulationWindow>();
        if (!window) {
            // `std::exchange` empties the caller's reference as the object goes back to the cache,
            // so a later call tries the load afresh instead of taking a half-made window for a
            // loaded one.
            AppShareCacheObject::Instance().DeleteObject(std::exchange(object, nullptr));
            return false;
        }
    }
    if (!window) return false;
    object->SetActive(true);
    AppFilterControl::AttachMenu(object, AppUIHelper::eRectTransformType::Center);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    window->Show(std::move(on_close));
    return true;
}

bool OpenFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window,
                               Delegate<void(bool)> on_close) {
    // The filter goes up before the window is fetched. When that fails,
    // `ShowFirstRegulationWindow` returns without touching the filter, which is why it is taken
    // down here.
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    if (ShowFirstRegulationWindow(object, window, std::move(on_close))) return true;
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    return false;
}

bool EndFirstRegulationWindow(bool decision) {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    if (decision) ShowWaiting();
    return decision;
}

void ReleaseFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window) {
    // The window is a component of `object`, so it is released and forgotten before the object
    // goes. With nothing loaded both tests fail and the call does nothing.
    if (window) window->Release();
    window = nullptr;
    if (object) AppShareCacheObject::Instance().DeleteObject(std::exchange(object, nullptr));
}

} // namespace TrainingRoomHost
