/*
 * Turns edited decks into JSON and sends them, or sends a new name for one deck. The decks are
 * converted when the request is set up, before `Send`. Refusals of a deck or of a name have their
 * own texts, and each flow ends the remaining errors in its own way.
 */
#include "net/http/requests/DeckRequests.h"

namespace {

constexpr auto INVALID_DECK = AppHttpResult::eCode::E1034;
constexpr auto INVALID_DECK_NAME = AppHttpResult::eCode::E1035;
constexpr int INVALID_DECK_TEXT = 1501;
constexpr int INVALID_DECK_NAME_TEXT = 1502;

} // namespace

Json AppHttpRequestUserDeckEdit::stDeckInfo::UnSerializeToJson() const {
    Json deck = Json::MakeObject({{"deck_idx", deck_idx}});
    // A deck without a slot list is sent as its index alone, such as {"deck_idx": 2}, with no
    // `deck_slot_list` key.
    if (!deck_slot_list) return deck;

    // `slots` refers to the array inside `deck`, so the entries appended below land in the deck
    // itself.
    Json& slots = deck.Set("deck_slot_list", Json::MakeArray());
    for (const stDeckSlotInfo& slot : deck_slot_list) {
        slots.Append(Json::MakeObject({
            {"deck_slot_idx", slot.deck_slot_idx},
            {"user_chara_id", slot.user_chara_id},
            {"user_support_card_id1", slot.support_card_id1},
            {"user_support_card_id2", slot.support_card_id2},
            {"user_support_card_id3", slot.support_card_id3},
        }));
    }
    return deck;
}

void AppHttpRequestUserDeckEdit::SetUserDeckList(const std::vector<stDeckInfo>& decks) {
    Json::List list;
    for (const stDeckInfo& deck : decks) list.push_back(deck.UnSerializeToJson());
    m_user_deck_list = list;
}

bool AppMenuHttpReqUserDeckEdit::Request(Callback on_success, Callback on_error,
                                         const std::vector<AppHttpRequestUserDeckEdit::stDeckInfo>& user_deck_list,
                                         int cur_deck_idx) {
    m_request->SetUserDeckList(user_deck_list);
    // 0 is a valid deck index, so the marker for "leave it as it is" has to be negative.
    if (cur_deck_idx >= 0) m_request->SetCurDeckIdx(cur_deck_idx);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserDeckEdit::CheckApplicationError() {
    // Comes first, so that an invalid deck gets its own text and leads to the title instead of the
    // plain box below.
    if (m_error_str == INVALID_DECK) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, INVALID_DECK_TEXT);
    return IsMenuError() || IsStorageError() ? ShowErrorBox() : EndWithoutCallback(m_error_type);
}

bool AppMenuHttpReqUserDeckNameEdit::Request(Callback on_success, Callback on_error, int cur_deck_idx,
                                             const std::string& deck_name) {
    m_request->SetDeckIdx(cur_deck_idx);
    m_request->SetDeckName(deck_name);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserDeckNameEdit::CheckApplicationError() {
    // The notice is extra: an invalid name still ends the same way as the other errors.
    if (m_error_str == INVALID_DECK_NAME) ShowNotice(GetText(INVALID_DECK_NAME_TEXT));
    return EndWithoutCallback(IsMenuError() ? eErrTypeID::Normal : m_error_type);
}
