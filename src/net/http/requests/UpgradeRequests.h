/*
 * Declares the calls that strengthen, favor or sell cards and characters, each paired with a flow
 * that menus start. A request holds the fields to send, and its flow fills them, sends it and
 * chooses how errors are shown. Of these calls only the sale reads a result record of its own,
 * which its flow condenses into totals. Callers should read the flow's totals or flag after the
 * success callback, not the request's fields.
 */
#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

// Strengthening characters and support cards. The server works out costs and results, and sends them as row changes.

class AppHttpRequestUserCharaUpgrade : public AppHttpApi<"UserCharaUpgrade"> {
public:
    // The user's own copy of a character is meant, as the 64-bit user_chara_id shows, not a kind
    // of character.
    void SetUserCharaId(int64_t id) { m_user_chara_id = id; }

    /// The number of levels to add.
    void SetLevel(int level) { m_level = level; }

private:
    // Each field registers with its request under the quoted key, so that string must match what
    // the server expects; the member's name has no effect on it.
    Field<int64_t> m_user_chara_id{this, "user_chara_id"};
    Field<int> m_level{this, "level"};
};

class AppHttpRequestUserSupportCardUpgrade : public AppHttpApi<"UserSupportCardUpgrade"> {
public:
    void SetUserSupportCardId(int64_t id) { m_user_support_card_id = id; }

    /// The number of levels to add.
    void SetLevel(int level) { m_level = level; }

private:
    Field<int64_t> m_user_support_card_id{this, "user_support_card_id"};
    Field<int> m_level{this, "level"};
};

class AppHttpRequestUserSupportCardLimitBreak : public AppHttpApi<"UserSupportCardLimitBreak"> {
public:
    // The base card is the one that gains from the limit break, and the consumed card is the one
    // used up for it. Swapping the two ids would spend the wrong card.
    void SetBaseUserSupportCardId(int64_t id) { m_base_user_support_card_id = id; }
    void SetConsumeUserSupportCardId(int64_t id) { m_consume_user_support_card_id = id; }

private:
    Field<int64_t> m_base_user_support_card_id{this, "base_user_support_card_id"};
    // The key says "consumption" where the member says "consume", so it can't be derived from the
    // member's name.
    Field<int64_t> m_consume_user_support_card_id{this, "consumption_user_support_card_id"};
};

class AppHttpRequestUserSupportCardFavorite : public AppHttpApi<"UserSupportCardFavorite"> {
public:
    void SetUserSupportCardId(int64_t id) { m_user_support_card_id = id; }
    void SetFavoriteFlg(AppDataConst::eFavoriteFlg flag) { m_favorite_flg = flag; }

private:
    Field<int64_t> m_user_support_card_id{this, "user_support_card_id"};
    Field<AppDataConst::eFavoriteFlg> m_favorite_flg{this, "favorite_flg"};
};

/// What a sale brought.
struct AppUserSupportCardSellResultData {
    void DeserializeFrom(const Json& src_data);

    int m_gold_num = 0;
    // Holds items of every kind the reply lists; picking out the medals is left to the sale flow.
    std::vector<std::shared_ptr<AppItemData>> m_item_data_list;
};

class AppHttpRequestUserSupportCardSell : public AppHttpApi<"UserSupportCardSell"> {
public:
    void SetUserSupportCardIds(const std::vector<int64_t>& ids) { m_user_support_card_ids = ids; }
    // Null until a result has been read, so callers have to test it first.
    const std::shared_ptr<AppUserSupportCardSellResultData>& GetResultData() const { return m_result_data; }

private:
    void ReadResult(const Json& result) override;

    Field<std::vector<int64_t>> m_user_support_card_ids{this, "user_support_card_ids"};
    std::shared_ptr<AppUserSupportCardSellResultData> m_result_data;
};

class AppMenuHttpReqUserCharaUpgradeFlow : public AppMenuReqHttpFlow<AppHttpRequestUserCharaUpgrade> {
public:
    // Adds levels to the one character given; level is a number of steps, not the level to reach.
    // From level 10, a value of 5 asks for level 15.
    bool Request(Callback on_success, Callback on_error, int level, int64_t chara_id);

private:
    /// Short of gold or sparks, or a fighter or level the server refuses, each with its own words.
    bool CheckApplicationError() override;
};

class AppMenuHttpReqUserSupportCardUpgradeFlow : public AppMenuReqHttpFlow<AppHttpRequestUserSupportCardUpgrade> {
public:
    bool Request(Callback on_success, Callback on_error, int64_t user_support_card_id, int level);

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};

class AppMenuHttpReqUserSupportCardLimitBreakFlow : public AppMenuReqHttpFlow<AppHttpRequestUserSupportCardLimitBreak> {
public:
    // The first id is the card to be raised and the second the material. Both have the same type,
    // so the compiler won't notice if they are swapped.
    bool Request(Callback on_success, Callback on_error, int64_t lb_user_support_card_id,
                 int64_t mat_user_support_card_id);

private:
    // Shows a box for storage errors alone, with the limit break's own text.
    bool CheckApplicationError() override;
};

class AppMenuHttpReqUserSupportCardFavoriteFlow : public AppMenuReqHttpFlow<AppHttpRequestUserSupportCardFavorite> {
public:
    bool Request(Callback on_success, Callback on_error, int64_t user_support_card_id,
                 AppDataConst::eFavoriteFlg favorite_flag);
    // Also resets the remembered favorite flag, so read it before the flow is released.
    void Release() override;

    /// Of the last request.
    AppDataConst::eFavoriteFlg GetFavoriteFlag() const { return m_favorite_flag; }

private:
    bool CheckApplicationError() override {
        // Errors other than storage errors get no box here and end without calling back, so a
        // caller must not rely on on_error for them.
        return IsStorageError() ? ShowErrorBox() : EndWithoutCallback(eErrTypeID::Normal);
    }

    // Set by Request before sending, so it holds the flag asked for, even if the server then
    // refuses it.
    AppDataConst::eFavoriteFlg m_favorite_flag = AppDataConst::eFavoriteFlg::None;
};

class AppMenuHttpReqUserSupportCardSellFlow : public AppMenuReqHttpFlow<AppHttpRequestUserSupportCardSell> {
public:
    // Totals for one sale. The count is known as soon as the request is made; gold and medals stay
    // 0 until it succeeds.
    struct stResultData {
        int sell_num = 0;
        int gold_num = 0;
        int medal_num = 0;
    };

    bool Request(Callback on_success, Callback on_error, const std::vector<int64_t>& user_support_card_ids);
    // Returns a copy, so a later sale through the same flow does not change totals a caller has
    // kept.
    stResultData GetResultData() const { return m_result_data; }

private:
    // Fills in the gold and medals before passing the success on.
    void OnSuccess() override;
    bool CheckApplicationError() override {
        return IsStorageError() ? ShowErrorBox() : EndWithoutCallback(eErrTypeID::Normal);
    }

    stResultData m_result_data;
};
