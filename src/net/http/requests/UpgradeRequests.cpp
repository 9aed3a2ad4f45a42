/*
 * Passes the player's upgrade, limit break, favorite and sale orders to their requests and turns
 * the outcome into a callback or an error box. Each Request fills the request's fields and then
 * calls Send. The sale flow also builds a summary from the ids it was given and the reply, and has
 * it ready before the success callback runs.
 */
#include "net/http/requests/UpgradeRequests.h"

#include "storage/AppItemData.h"

namespace {

constexpr int LIMIT_BREAK_FAILED_TEXT = 1918;
constexpr int CHARA_GOLD_SHORT_TEXT = 1916;
constexpr int CHARA_MATERIAL_SHORT_TEXT = 1917;
constexpr int CHARA_UPGRADE_FAILED_TEXT = 1919;

} // namespace

void AppUserSupportCardSellResultData::DeserializeFrom(const Json& src_data) {
    m_gold_num = AppDataUtil::GetIntValue(src_data, "gold_num");
    // Clearing first keeps items from piling up if the same record is read into again.
    m_item_data_list.clear();
    for (const Json& item : src_data["item_data_list"].Items()) m_item_data_list.push_back(ReadItem(item));
}

void AppHttpRequestUserSupportCardSell::ReadResult(const Json& result) {
    m_result_data = ReadRecord<AppUserSupportCardSellResultData>(result);
}

// The level comes before the id here, while the support card flow takes the id first. Both are
// integers, so swapped arguments would still compile.
bool AppMenuHttpReqUserCharaUpgradeFlow::Request(Callback on_success, Callback on_error, int level, int64_t chara_id) {
    m_request->SetUserCharaId(chara_id);
    m_request->SetLevel(level);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserCharaUpgradeFlow::CheckApplicationError() {
    const std::string& code = GetErrorStr();
    if (code == "E1071") return ShowErrorBox(eErrTypeID::ChangeTitleRoom, CHARA_GOLD_SHORT_TEXT);
    if (code == "E1077") return ShowErrorBox(eErrTypeID::ChangeTitleRoom, CHARA_MATERIAL_SHORT_TEXT);
    // These four codes share one text. E1074 gives text 1919, while E1075 is not in the list and
    // falls through to the standard box.
    for (const char* refused : {"E1072", "E1073", "E1074", "E1076"}) {
        if (code == refused) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, CHARA_UPGRADE_FAILED_TEXT);
    }
    return ShowErrorBox();
}

bool AppMenuHttpReqUserSupportCardUpgradeFlow::Request(Callback on_success, Callback on_error,
                                                       int64_t user_support_card_id, int level) {
    m_request->SetUserSupportCardId(user_support_card_id);
    m_request->SetLevel(level);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserSupportCardLimitBreakFlow::Request(Callback on_success, Callback on_error,
                                                          int64_t lb_user_support_card_id,
                                                          int64_t mat_user_support_card_id) {
    m_request->SetBaseUserSupportCardId(lb_user_support_card_id);
    m_request->SetConsumeUserSupportCardId(mat_user_support_card_id);
    return Send(std::move(on_success), std::move(on_error));
}

// Only a storage error is shown to the player; other errors end through EndWithoutCallback.
bool AppMenuHttpReqUserSupportCardLimitBreakFlow::CheckApplicationError() {
    if (IsStorageError()) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, LIMIT_BREAK_FAILED_TEXT);
    return EndWithoutCallback(eErrTypeID::Normal);
}

bool AppMenuHttpReqUserSupportCardFavoriteFlow::Request(Callback on_success, Callback on_error,
                                                        int64_t user_support_card_id,
                                                        AppDataConst::eFavoriteFlg favorite_flag) {
    // Kept in the flow as well as in the request, so that the success callback can ask which way
    // the flag was set.
    m_favorite_flag = favorite_flag;
    m_request->SetUserSupportCardId(user_support_card_id);
    m_request->SetFavoriteFlg(favorite_flag);
    return Send(std::move(on_success), std::move(on_error));
}

void AppMenuHttpReqUserSupportCardFavoriteFlow::Release() {
    // The base releases first, then the remembered flag returns to None, so a released flow does
    // not report an old choice.
    AppMenuReqHttpFlow::Release();
    m_favorite_flag = AppDataConst::eFavoriteFlg::None;
}

bool AppMenuHttpReqUserSupportCardSellFlow::Request(Callback on_success, Callback on_error,
                                                    const std::vector<int64_t>& user_support_card_ids) {
    // The number sold is taken from the ids sent, not from the reply. Assigning a whole new struct
    // also zeroes the gold and medals of an earlier sale: three ids give 3, 0 and 0.
    m_result_data = {.sell_num = static_cast<int>(user_support_card_ids.size())};
    m_request->SetUserSupportCardIds(user_support_card_ids);
    return Send(std::move(on_success), std::move(on_error));
}

void AppMenuHttpReqUserSupportCardSellFlow::OnSuccess() {
    // Without a result the gold and medals stay at 0, and the sale still ends as a success.
    if (const auto& sale = m_request->GetResultData()) {
        m_result_data.gold_num = sale->m_gold_num;
        for (const auto& item : sale->m_item_data_list) {
            // Only rare medals are added up; other items are passed over. Medal entries of 2 and 1
            // beside another item of 5 make 3.
            if (item->GetItemKind() == AppDataConst::eItemKind::RareMedal)
                m_result_data.medal_num += item->GetItemAmount();
        }
    }
    // Comes last because the receiver may read GetResultData from inside the callback.
    CallbackSuccess();
}
