#include "menus/training/TrainingRoomGuest.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/screen/AppFilterControl.h"

namespace TrainingRoomGuest {

namespace {

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

void Connect() {
    NetStatus().ClearMemberSelfData();
    AppNetContainer::GetInstance().GetParamRoomSetting().m_ingame_type = AppDataConst::eIngameType::Training;
    NetStatus().RequestActivateNet(AppNetConst::eSrvConType::Training, AppNetConst::eActivateMode::ForClient);
}

bool TakeJoinedRoom() {
    if (!AppMenuStatusInfo::Instance().SetMultiBattleInfoFromNetData()) return false;

    const auto user = AppUserDataHelper::GetUserData();
    NetStatus().SetMemberObjDeckSetData(user ? user->cur_deck_idx : 0);
    NetStatus().SendSelfMemberObjData({});
    const auto deck = AppUserDataHelper::GetCurrentDeckData();
    if (AppMenuHelper::IsValidDeckData(deck)) {
        NetStatus().SetMemberDataFirstTagCharacterInfo(deck[0]->chara_id, deck[1]->chara_id);
        NetStatus().SetMemberDataNowTagCharacterInfo(deck[0].get(), deck[1].get());
    }
    NetStatus().SetMemberDataStandby(false);
    NetStatus().SendSelfMemberData({});
    return true;
}

void SetNetRequestMode(bool on) {
    if (on) {
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Http,
                                         "", true);
    } else {
        AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Http);
    }
    AppApplicationManager::SetLimitBackKeyMenu(on);
}

} // namespace TrainingRoomGuest
