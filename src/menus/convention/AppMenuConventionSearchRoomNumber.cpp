#include "menus/convention/AppMenuConventionSearchRoomNumber.h"

#include "app/helper/MenuTexts.h"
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

std::string AppMenuConventionSearchRoomNumber::CleanRoomNumber(std::string_view typed) {
    std::string digits;
    for (const std::u32string& element : AppMenuHelper::GetTextElements(typed, ROOM_NUMBER_LENGTH)) {
        if (element.size() == 1 && element[0] >= U'0' && element[0] <= U'9') digits += static_cast<char>(element[0]);
    }
    return digits;
}

bool AppMenuConventionSearchRoomNumber::TakeJoinedRoom() {
    if (!AppMenuStatusInfo::Instance().SetMultiBattleInfoFromNetData()) return false;
    RealtimeRoomMember::SendOwnTeam(false);
    return true;
}
