/*
 * Frames a judged battle with calls that ask for open battles, start one and end one. The flows
 * stamp the battle kind on the caller's parameter object, hand it to the request and send it; the
 * request then turns the reply into the class for that kind. The check call takes the kind from
 * each entry of the reply, while the end call takes it from its own parameters, so these must
 * still be set when the reply is read. The `CheckApplicationError` methods turn result codes into
 * an error type, and into an error box where the caller isn't meant to handle the code.
 */
#include "net/http/ingame/IngameRequests.h"

using AppDataConst::eIngameType;

namespace {

constexpr int START_REFUSED_TEXT = 3633;
// Pairs a result code with the id of the text shown for it.
constexpr CodeText END_REFUSED{AppHttpResult::eCode::E1401, 4200};
/// The server awaits the battle's other players: the battle counts once they have ended it.
constexpr CodeText END_NOT_DECIDED{AppHttpResult::eCode::E1092, 4202};
constexpr int END_FAILED_TEXT = 4201;

/// The class for that kind of battle, filled from `source`. Null for a kind that the server does not judge.
template <class Base, class Championship, class RankStadium, class Compe>
std::shared_ptr<Base> ReadByKind(eIngameType type, const Json& source) {
    // Both rank stadium kinds share one class, so the class alone does not tell them apart;
    // `m_ingame_type` does.
    switch (type) {
        case eIngameType::ChampionShip: return ReadRecord<Championship>(source);
        case eIngameType::StaticRankStadium:
        case eIngameType::LimitedRankStadium: return ReadRecord<RankStadium>(source);
        case eIngameType::Compe: return ReadRecord<Compe>(source);
        default: return nullptr;
    }
}

// Writes the kind into the caller's own object, since the copied pointer still refers to it. A
// null pointer passes through unchanged, and the `Request` that receives it decides what null
// means.
template <class Param>
Param WithKind(Param param, eIngameType type) {
    if (param) param->m_ingame_type = type;
    return param;
}

eIngameType GetRankStadiumKind(bool is_static) {
    return is_static ? eIngameType::StaticRankStadium : eIngameType::LimitedRankStadium;
}

} // namespace

// The projection reads `m_ingame_type` through each pointer, so the list must hold no null
// entries; `ReadResult` sees to that. If two open battles have the same kind, the first one in the
// reply is returned.
std::shared_ptr<AppIngameStartRequestParamBase> AppHttpRequestIngameCheck::GetResponse(eIngameType ingame_type) const {
    const auto found = std::ranges::find(m_response_param, ingame_type, &AppIngameStartRequestParamBase::m_ingame_type);
    return found == m_response_param.end() ? nullptr : *found;
}

void AppHttpRequestIngameCheck::ReadResult(const Json& result) {
    // Cleared first, so that a second reply replaces the list instead of adding to it.
    m_response_param.clear();
    for (const Json& entry : result["ingame_list"].Items()) {
        auto battle = ReadByKind<AppIngameStartRequestParamBase, AppChampionshipStartRequestParam,
                                 AppRankStadiumStartRequestParam, AppCompeStartRequestParam>(
            AppDataUtil::GetEnumValue<eIngameType>(entry, "ingame_type"), entry);
        // An entry of a kind outside the switch in `ReadByKind` gives null and is dropped. A reply
        // with one Compe entry and one of such a kind leaves one battle.
        if (battle) m_response_param.push_back(std::move(battle));
    }
}

void AppHttpRequestIngameEnd::Create(AppHttpResponseBase& response) {
    // The kind in the parameters is also what `ReadResult` needs to choose a class, so a call
    // without them could not be read either.
    if (!m_request_param) return response.Done(ToString(AppHttpResult::BACK_TO_TITLE), {});
    IngameRequest::Create(response);
}

void AppHttpRequestIngameEnd::ReadResult(const Json& result) {
    // Reset before anything is read, so that a result of the previous battle can't pass for this
    // one's. It stays null if the parameters are gone or their kind is not judged.
    m_response_param = nullptr;
    if (!m_request_param) return;
    m_response_param =
        ReadByKind<AppIngameEndResponseParamBase, AppChampionshipEndResponseParam, AppRankStadiumEndResponseParam,
                   AppCompeEndResponseParam>(m_request_param->m_ingame_type, result);
}

bool AppMenuHttpReqIngameCheckFlow::CheckApplicationError() {
    // Any code but `BATTLE_OPEN` is a real failure and gets a box; a storage error gives it the
    // type that leads to the title.
    if (m_error_str != AppHttpRequestIngameCheck::BATTLE_OPEN)
        return ShowErrorBox(IsStorageError() ? eErrTypeID::ChangeTitleRoom : eErrTypeID::Normal);

    m_error_type = eErrTypeID::Normal;
    m_data = m_request->GetResponse();
    return false;
}

bool AppMenuHttpReqIngameStartFlow::Request(Callback on_success, Callback on_error, Param setting_param, bool is_filter,
                                            bool is_front, eFilterType filter_type) {
    // Null keeps the parameters set earlier, so the same start can be sent again. The end flow
    // differs: there null replaces them.
    if (setting_param) m_request->SetRequestParam(std::move(setting_param));
    return Send(std::move(on_success), std::move(on_error), is_filter, is_front, filter_type);
}

bool AppMenuHttpReqIngameStartFlow::RequestChampionship(Callback on_success, Callback on_error, Param setting_param) {
    // Championships take fixed display settings, where the other kinds let the caller choose them.
    return Request(on_success, on_error, WithKind(setting_param, eIngameType::ChampionShip), true, false,
                   eFilterType::Alpha);
}

bool AppMenuHttpReqIngameStartFlow::RequestRankStadium(bool is_static, Callback on_success, Callback on_error,
                                                       Param setting_param, bool is_filter, bool is_front,
                                                       eFilterType filter_type) {
    return Request(on_success, on_error, WithKind(setting_param, GetRankStadiumKind(is_static)), is_filter, is_front,
                   filter_type);
}

bool AppMenuHttpReqIngameStartFlow::RequestCompe(Callback on_success, Callback on_error, Param setting_param,
                                                 bool is_filter, bool is_front, eFilterType filter_type) {
    return Request(on_success, on_error, WithKind(setting_param, eIngameType::Compe), is_filter, is_front, filter_type);
}

bool AppMenuHttpReqIngameStartFlow::CheckApplicationError() {
    // Tested before the boxes, because the caller has to react to an open battle itself.
    if (m_error_str == AppHttpRequestIngameCheck::BATTLE_OPEN) {
        m_error_type = eErrTypeID::ProcessMove;
        return false;
    }
    if (IsMenuError()) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, START_REFUSED_TEXT);
    return ShowErrorBox(IsStorageError() ? eErrTypeID::ChangeTitleRoom : eErrTypeID::Normal);
}

bool AppMenuHttpReqIngameEndFlow::Request(Callback on_success, Callback on_error, Param param, bool maintenance_auto) {
    // Replaces the parameters even with null, in which case `Create` ends the call without
    // sending.
    m_request->SetRequestParam(std::move(param));
    m_request->SetIgnoreDlChk(true);
    SetMaintenanceAuto(maintenance_auto);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqIngameEndFlow::RequestChampionship(Callback on_success, Callback on_error, Param param,
                                                      bool maintenance_auto) {
    return Request(on_success, on_error, WithKind(param, eIngameType::ChampionShip), maintenance_auto);
}

bool AppMenuHttpReqIngameEndFlow::RequestRankStadium(bool is_static, Callback on_success, Callback on_error,
                                                     Param param, bool maintenance_auto) {
    return Request(on_success, on_error, WithKind(param, GetRankStadiumKind(is_static)), maintenance_auto);
}

bool AppMenuHttpReqIngameEndFlow::RequestConvention(Callback on_success, Callback on_error, Param param,
                                                    bool maintenance_auto) {
    return Request(on_success, on_error, WithKind(param, eIngameType::Compe), maintenance_auto);
}

bool AppMenuHttpReqIngameEndFlow::CheckApplicationError() {
    if (m_error_str == END_REFUSED.code) return ShowErrorBox(eErrTypeID::Normal, END_REFUSED.text_id);
    // The check and start calls read this same code, E1092, as an open battle. Its meaning depends
    // on the call, so it can't be handled in one shared place.
    if (m_error_str == END_NOT_DECIDED.code) return ShowErrorBox(eErrTypeID::Normal, END_NOT_DECIDED.text_id);
    if (IsStorageError()) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, END_FAILED_TEXT);
    // Menu errors without a text of their own stay `Normal` here, whereas the start flow sends its
    // menu errors to the title.
    return ShowErrorBox(IsMenuError() ? eErrTypeID::Normal : eErrTypeID::ChangeTitleRoom);
}
