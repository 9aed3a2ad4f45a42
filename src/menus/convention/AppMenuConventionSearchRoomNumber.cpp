/*
 * Joins a room of the final by its number, connecting to the training servers and then taking over
 * the joined room's battle data.
 */
#include "menus/convention/AppMenuConventionSearchRoomNumber.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/Fields.h"
#include "menus/RealtimeRoomMember.h"
#include "menus/convention/AppMenuConventionControl.h"

REGISTER_TYPE(AppMenuConventionSearchRoomNumber);

bool AppMenuConventionSearchRoomNumber::IsOwnControl(const std::type_info& type) const {
    return type == typeid(AppMenuConventionControl);
}

void AppMenuConventionSearchRoomNumber::Connect() {
    // The final's rooms stand on the training servers; the game they hold is the convention's.
    RealtimeRoomMember::Connect(AppNetConst::eSrvConType::Training, AppDataConst::eIngameType::Compe);
}

bool AppMenuConventionSearchRoomNumber::TakeJoinedRoom() {
    // The team is sent only once the room's data has been taken over; on failure nothing is sent.
    if (!AppMenuStatusInfo::Instance().SetMultiBattleInfoFromNetData()) return false;
    RealtimeRoomMember::SendOwnTeam(false);
    return true;
}
