/*
 * Fits the rank stadium's matching to the conventions by overriding the steps in which the two
 * differ, while the flow that uses them stays in the base class. The convention's id is read from
 * the hand-over in AppMenuStatusInfo, which also takes in the battle's data from the room.
 */
#include "menus/convention/AppMenuConventionMatching.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/Fields.h"
#include "menus/convention/AppMenuConventionHomeQualifier.h"
#include "net/http/ingame/IngameParams.h"
#include "net/http/ingame/IngameRequests.h"

REGISTER_TYPE(AppMenuConventionMatching);

namespace {

using Matching = AppMenuConventionMatching;

AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

} // namespace

const Matching::stKind& Matching::GetKind() const {
    // Static, so that the reference returned outlives the call.
    static constexpr stKind KIND{.listener_name = LISTENER_NAME,
                                 .button_group = BUTTON_GROUP,
                                 .binds_back_key = false,
                                 .restarts_wait_filter = false,
                                 .seats_first_after_refusal = false,
                                 .stops_cancel_at_host_start = false};
    return KIND;
}

bool Matching::IsFromHome(const std::type_info& type) const {
    // Matches these two classes exactly; typeid does not accept a class derived from them, so a
    // further qualifier home has to be added here.
    return type == typeid(AppMenuConventionHomePrimary) || type == typeid(AppMenuConventionHomeSecondary);
}

void Matching::SetFirstRoomBattleInfo() {
    AppMenuStatusInfo::Instance().SetConventionOtherFinalBattleInfoFromNetContainer();
}

void Matching::SetBattleSettingFromRoomData(AppBattleSetting& setting) const {
    AppMenuStatusInfo::Instance().SetConventionBattleSettingFromRoomData(setting, HandOver().GetCompeID());
}

void Matching::RequestIngameStart(int client_id, int room_id) {
    const auto param = Make<AppCompeStartRequestParam>();
    param->m_client_id = client_id;
    param->m_room_id = room_id;
    param->m_compe_id = HandOver().GetCompeID();
    // Both answers drop their arguments and go on to the base class's handlers. The flow is used
    // without a test, so it must exist before this is called.
    m_ingame_flow->RequestCompe(Bind(this, [this](const std::string&, const std::any&) { OnEndSuccessIngameStart(); }),
                                Bind(this, [this](const std::string&, const std::any&) { OnEndErrorIngameStart(); }),
                                param, true, true, AppFilterControl::eFilterType::Clear);
}
