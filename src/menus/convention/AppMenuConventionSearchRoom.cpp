#include "menus/convention/AppMenuConventionSearchRoom.h"

#include "engine/scene/Fields.h"
#include "menus/RealtimeRoomMember.h"
#include "menus/convention/AppMenuConventionControl.h"

REGISTER_TYPE(AppConventionSearchRoomTableViewLayoutItem);
REGISTER_TYPE(AppMenuConventionSearchRoom);

void AppConventionSearchRoomTableViewLayoutItem::Describe(Fields<AppConventionSearchRoomTableViewLayoutItem>& fields) {
    fields.Inherit<AppMenuTrainingSearchRoomTableViewLayoutItem>();
    fields.Add("STANDBY_PANEL", &AppConventionSearchRoomTableViewLayoutItem::STANDBY_PANEL);
    fields.Add("BATTLING_PANEL", &AppConventionSearchRoomTableViewLayoutItem::BATTLING_PANEL);
}

AppParamRoomSearch AppMenuConventionSearchRoom::GetSearchParam() const {
    // Every rule; the realtime server lists the final's rooms by the kind of game of the searcher's own settings.
    return MakeSearchParam(0);
}

bool AppMenuConventionSearchRoom::IsOwnControl(const std::type_info& type) const {
    return type == typeid(AppMenuConventionControl);
}

void AppMenuConventionSearchRoom::Connect() {
    RealtimeRoomMember::Connect(AppNetConst::eSrvConType::Training, AppDataConst::eIngameType::Compe);
}

void AppMenuConventionSearchRoom::ChangeRoom(int input_room_id, AppNetContainer::ChangeRoomResult on_result) {
    AppNetContainer::GetInstance().ChangeRoomAsAudience(input_room_id, std::move(on_result));
}
