/*
 * Declares the calls that store decks and rename one, with the flows that send them. Callers fill
 * `stDeckInfo` records, which the edit request turns into JSON at once, so later changes to a
 * record don't reach a request that was already set up.
 */
#pragma once

#include "base/Array.h"
#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// Stores the decks that have changed, and which deck is the current one.
class AppHttpRequestUserDeckEdit : public AppHttpApi<"UserDeckEdit"> {
public:
    // One slot of a deck. In the JSON the card ids get the longer keys `user_support_card_id1` to
    // `user_support_card_id3`.
    struct stDeckSlotInfo {
        int deck_slot_idx = 0;
        int64_t user_chara_id = 0;

        // 0 for an empty place.
        int64_t support_card_id1 = 0;
        int64_t support_card_id2 = 0;
        int64_t support_card_id3 = 0;
    };

    struct stDeckInfo {
        Json UnSerializeToJson() const;
        // Back to deck index 0 and a slot list as in a new record, not just an emptied one.
        void Clear() { *this = {}; }

        int deck_idx = 0;
        Array<stDeckSlotInfo> deck_slot_list;
    };

    void SetCurDeckIdx(int cur_deck_idx) { m_cur_deck_idx = cur_deck_idx; }
    void SetUserDeckList(const std::vector<stDeckInfo>& decks);

private:
    Field<int> m_cur_deck_idx{this, "cur_deck_idx"};
    // Holds finished JSON, one entry for each deck, and is replaced as a whole by
    // `SetUserDeckList`. Its key is spelled `userdeck_list`, without a second underscore.
    Field<Json::List> m_user_deck_list{this, "userdeck_list"};
};

class AppHttpRequestUserDeckNameEdit : public AppHttpApi<"UserDeckNameEdit"> {
public:
    void SetDeckIdx(int deck_idx) { m_deck_idx = deck_idx; }
    void SetDeckName(const std::string& deck_name) { m_deck_name = deck_name; }

private:
    Field<int> m_deck_idx{this, "deck_idx"};
    Field<std::string> m_deck_name{this, "deck_name"};
};

class AppMenuHttpReqUserDeckEdit : public AppMenuReqHttpFlow<AppHttpRequestUserDeckEdit> {
public:
    /// With a `cur_deck_idx` below 0, the index of the last request is sent again.
    bool Request(Callback on_success, Callback on_error,
                 const std::vector<AppHttpRequestUserDeckEdit::stDeckInfo>& user_deck_list, int cur_deck_idx);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqUserDeckNameEdit : public AppMenuReqHttpFlow<AppHttpRequestUserDeckNameEdit> {
public:
    bool Request(Callback on_success, Callback on_error, int cur_deck_idx, const std::string& deck_name);

private:
    bool CheckApplicationError() override;
};
