/*
 * Connects a joining player to the training servers, reads the entered room's rules before sending
 * the own team, and switches the waiting filter and the back-key limit together.
 */
#include "menus/training/TrainingRoomGuest.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "menus/RealtimeRoomMember.h"
#include "ui/screen/AppFilterControl.h"

namespace TrainingRoomGuest {

void Connect() {
    RealtimeRoomMember::Connect(AppNetConst::eSrvConType::Training, AppDataConst::eIngameType::Training);
}

bool TakeJoinedRoom() {
    if (!AppMenuStatusInfo::Instance().SetMultiBattleInfoFromNetData()) return false;
    RealtimeRoomMember::SendOwnTeam(false);
    return true;
}

// A call with true needs a later one with false, since nothing here lifts the filter or the limit
// by itself.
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
