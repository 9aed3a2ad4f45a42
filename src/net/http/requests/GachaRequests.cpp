#include "net/http/requests/GachaRequests.h"

using AppDataUtil::GetIntValue;
using AppHttpResult::eCode;

namespace {

constexpr CodeText DRAW_REFUSALS[] = {
    {eCode::E1525, 3311}, {eCode::E1530, 3320}, {eCode::E1531, 3321}, {eCode::E1532, 3322}};

/// After this one the player stays at the gacha.
constexpr CodeText DRAW_NOTICE{eCode::E1526, 3312};

} // namespace

void AppGachaListData::DeserializeFrom(const Json& src_data) {
    m_gacha_id = GetIntValue(src_data, "gacha_id");
    m_user_executed_times = GetIntValue(src_data, "user_executed_times");
}

void AppGachaResultData::DeserializeFrom(const Json& src_data) {
    m_is_new = GetIntValue(src_data, "is_new") > 0;
    m_prise_target_id = GetIntValue(src_data, "prise_target_id");
    m_item_data = ReadItem(src_data);
}

void AppHttpRequestGachaList::ReadResult(const Json& result) {
    m_gacha_list = ReadRecords<AppGachaListData>(result["gacha_list"]);
}

void AppHttpRequestGachaExecute::ReadResult(const Json& result) {
    m_gacha_result = ReadRecords<AppGachaResultData>(result["gacha_result"]);
    m_gacha_bonus = ReadRecords<AppGachaBonusData>(result["gacha_bonus"]);
}

bool AppMenuHttpReqGachaListFlow::CheckApplicationError() {
    return IsStorageError() ? ShowErrorBox(eErrTypeID::ChangeTitleRoom, "ガチャ一覧の取得に失敗しました")
                            : ShowErrorBox();
}

bool AppMenuHttpReqGachaExecuteFlow::Request(Callback on_success, Callback on_error, int gacha_id, int exectimes,
                                             bool sale_flag) {
    m_request->SetSaleFlag(sale_flag);
    m_request->SetGachaId(gacha_id);
    m_request->SetExectimes(exectimes);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqGachaExecuteFlow::CheckApplicationError() {
    if (IsStorageError()) return ShowErrorBox();
    if (const std::optional<int> text = FindErrorText(DRAW_REFUSALS)) return ShowErrorBox(eErrTypeID::Normal, *text);
    if (m_error_str == DRAW_NOTICE.code) ShowNotice(GetText(DRAW_NOTICE.text_id));
    return EndWithoutCallback(eErrTypeID::Normal);
}
