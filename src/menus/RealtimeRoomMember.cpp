/*
 * Writes the player's own member through the shared net status manager: Connect starts it from
 * empty, and SendOwnTeam fills and sends it in two parts, object data before member data.
 */
#include "menus/RealtimeRoomMember.h"

#include "app/AppMenuHelper.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

namespace RealtimeRoomMember {

namespace {

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

void Connect(AppNetConst::eSrvConType server, AppDataConst::eIngameType ingame) {
    NetStatus().ClearMemberSelfData();
    AppNetContainer::GetInstance().GetParamRoomSetting().m_ingame_type = ingame;
    NetStatus().RequestActivateNet(server, AppNetConst::eActivateMode::ForClient);
}

void SendOwnTeam(std::optional<bool> standby) {
    const auto user = AppUserDataHelper::GetUserData();
    NetStatus().SetMemberObjDeckSetData(user ? user->cur_deck_idx : 0);
    NetStatus().SendSelfMemberObjData({});
    const auto deck = AppUserDataHelper::GetCurrentDeckData();
    // deck[0] and deck[1] are read without a null check, so an invalid deck skips the pair while
    // the rest is still sent.
    if (AppMenuHelper::IsValidDeckData(deck)) {
        NetStatus().SetMemberDataFirstTagCharacterInfo(deck[0]->chara_id, deck[1]->chara_id);
        NetStatus().SetMemberDataNowTagCharacterInfo(deck[0].get(), deck[1].get());
    }
    // Nullopt leaves the flag as it was.
    if (standby) NetStatus().SetMemberDataStandby(*standby);
    NetStatus().SendSelfMemberData({});
}

} // namespace RealtimeRoomMember
