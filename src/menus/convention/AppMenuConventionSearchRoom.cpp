/*
 * Turns the training menu's room search into that of a convention's final. The search itself runs
 * in the inherited menu, which reaches this code through its virtual methods: for the search
 * parameters, the connection, the way into a room and the fade of the list.
 */
#include "menus/convention/AppMenuConventionSearchRoom.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiComponent.h"
#include "menus/RealtimeRoomMember.h"
#include "menus/convention/AppMenuConventionControl.h"

REGISTER_TYPE(AppConventionSearchRoomTableViewLayoutItem);
REGISTER_TYPE(AppMenuConventionSearchRoom);

void AppConventionSearchRoomTableViewLayoutItem::Describe(Fields<AppConventionSearchRoomTableViewLayoutItem>& fields) {
    // The base describes its own fields; just the two panels that this row adds are named here.
    fields.Inherit<AppMenuTrainingSearchRoomTableViewLayoutItem>();
    fields.Add("STANDBY_PANEL", &AppConventionSearchRoomTableViewLayoutItem::STANDBY_PANEL);
    fields.Add("BATTLING_PANEL", &AppConventionSearchRoomTableViewLayoutItem::BATTLING_PANEL);
}

void AppMenuConventionSearchRoom::Describe(Fields<AppMenuConventionSearchRoom>& fields) {
    fields.Inherit<AppMenuTrainingSearchRoom>();
    fields.Add("TABLE_FADE_CANVAS_GROUP", &AppMenuConventionSearchRoom::TABLE_FADE_CANVAS_GROUP);
    fields.Add("TABLE_FADE_ANIM", &AppMenuConventionSearchRoom::TABLE_FADE_ANIM);
}

void AppMenuConventionSearchRoom::PlayListFade(bool in) {
    // The whole list starts from where its clip starts: hidden before the rows come, shown before they leave.
    if (TABLE_FADE_CANVAS_GROUP) TABLE_FADE_CANVAS_GROUP->alpha = in ? 0.0f : 1.0f;
    // The alpha above must be set first, so that the list doesn't show at its old alpha before the
    // clip's first frame.
    if (TABLE_FADE_ANIM) TABLE_FADE_ANIM->Play(in ? FADE_IN_CLIP : FADE_OUT_CLIP);
}

AppParamRoomSearch AppMenuConventionSearchRoom::GetSearchParam() const {
    // Every rule; the realtime server lists the final's rooms by the kind of game of the searcher's own settings.
    return MakeSearchParam(0);
}

bool AppMenuConventionSearchRoom::IsOwnControl(const std::type_info& type) const {
    // typeid compares exact types: a class derived from the control wouldn't count.
    return type == typeid(AppMenuConventionControl);
}

void AppMenuConventionSearchRoom::Connect() {
    RealtimeRoomMember::Connect(AppNetConst::eSrvConType::Training, AppDataConst::eIngameType::Compe);
}

void AppMenuConventionSearchRoom::ChangeRoom(int input_room_id, AppNetContainer::ChangeRoomResult on_result) {
    // The room is entered as audience, not as a fighter.
    AppNetContainer::GetInstance().ChangeRoomAsAudience(input_room_id, std::move(on_result));
}
