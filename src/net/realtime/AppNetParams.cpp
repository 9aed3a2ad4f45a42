/*
 * Sets the defaults of the room parameter records and converts them to and from JSON. Room
 * settings and found rooms go through `JsonFields`, which picks the conversion from the type of
 * each visited field. The search record uses visitors of its own, since its list of user ids has
 * no conversion there. Each record keeps one `VisitFields` list for its conversions, so a field
 * has to be entered there only once.
 */
#include "net/realtime/AppNetParams.h"

#include "base/Text.h"
#include "net/realtime/JsonFields.h"

namespace {

/// The list of players to avoid is an array of numbers; the other fields are plain.
struct SearchFieldReader {
    const Json& source;
    AppDataConst::eMustExists must_exists;

    // Being no template, this overload wins for the id list; the template below takes the other
    // fields.
    void operator()(std::string_view key, std::vector<int64_t>& list) const {
        // Cleared before the lookup, so a value that is not an array leaves an empty list and no
        // ids from an earlier read.
        list.clear();
        const Json& array = AppDataUtil::GetJsonValue(source, key, must_exists);
        if (!array.IsArray()) return;
        for (const Json& element : array.Items()) {
            // Ids are accepted as integers or as text, and elements of other kinds are dropped:
            // `["12", 7, true]` gives 12 and 7. Order and duplicates are kept.
            const std::optional<int64_t> id = element.IsString()    ? ParseInt64(element.AsString())
                                              : element.IsInteger() ? std::optional<int64_t>(element.AsInt64())
                                                                    : std::nullopt;
            if (id) list.push_back(*id);
        }
    }
    template <class Value>
    void operator()(std::string_view key, Value& field) const {
        JsonFields::Read(source, key, field, must_exists);
    }
};

struct SearchFieldWriter {
    Json& target;

    // Both overloads take a const reference, so the plain one wins for the list. With `Value&` in
    // the template, the mutable copy being written would match that better, and the list would end
    // up in `JsonFields::Write`, which cannot convert it.
    void operator()(std::string_view key, const std::vector<int64_t>& list) const {
        Json array = Json::MakeArray();
        for (const int64_t id : list) array.Append(id);
        target.Set(key, std::move(array));
    }
    template <class Value>
    void operator()(std::string_view key, const Value& field) const {
        JsonFields::Write(target, key, field);
    }
};

} // namespace

void AppParamRoomSetting::Clear() {
    m_btl_rule = AppDataConst::eBtlRule::StockScore;
    m_btl_member_max = 0;
    m_btl_duration_sec = 0;
    m_item_rule = AppDataConst::eItemRule::Rule1;
    m_gimmick_rule = AppDataConst::eGimmickRule::Use;
    m_sudden_death_flg = AppDataConst::eSuddenDeathFlg::Off;
    m_public_rule = AppDataConst::ePublicRule::Public;
    m_room_comment_id = 0;
    m_p2p_direct_analogy = AppNetConst::eP2pDirectAnalogy::Off;
    m_ingame_type = AppDataConst::eIngameType::ChampionShip;
    m_antenna = 0;
    m_compe_race_id = 0;
    m_compe_ranking_method = AppDataConst::eRankingMethod::Rating;
}

void AppParamRoomSetting::DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists) {
    JsonFields::ReadAll(*this, src_data, must_exists);
}

Json AppParamRoomSetting::SerializeToJson() const {
    return JsonFields::WriteAll(*this);
}

void AppParamRoomSearch::Clear() {
    m_use_automatching = AppNetConst::eUseAutomatching::None;
    m_btl_rule_stock_score_on = 1;
    m_btl_rule_stock_on = 1;
    m_btl_rule_score_on = 1;
    m_cond_member_full = AppNetConst::eCondMemberFull::ExculdeBattleMemberFull;
    m_avoid_user_id_list.clear();
    m_ingame_type = AppDataConst::eIngameType::ChampionShip;
    m_compe_race_id = 0;
    m_compe_ranking_method = AppDataConst::eRankingMethod::Rating;
}

void AppParamRoomSearch::DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists) {
    VisitFields(*this, SearchFieldReader{src_data, must_exists});
}

Json AppParamRoomSearch::SerializeToJson() const {
    Json json = Json::MakeObject();
    // `VisitFields` takes a mutable reference, which a const method cannot give from `*this`.
    AppParamRoomSearch copy = *this;
    VisitFields(copy, SearchFieldWriter{json});
    return json;
}

void AppParamRoomSearch::CopyBattleRuleFrom(const AppParamRoomSearch& src_data) {
    m_btl_rule_stock_score_on = src_data.m_btl_rule_stock_score_on;
    m_btl_rule_stock_on = src_data.m_btl_rule_stock_on;
    m_btl_rule_score_on = src_data.m_btl_rule_score_on;
}

void AppNetReceivedSearchRoom::Room::DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists) {
    JsonFields::ReadAll(*this, src_data, must_exists);
}
