/*
 * Sends request classes one by one to a test server and compares the keys they send and the values
 * they keep of a reply with a table of expected JSON. MakeCases builds the rows through Case and
 * Plain; the first test queues a row's reply, makes and sends its request, checks the keys the
 * server saw in both directions, and only then reads the request back. The other two tests cover
 * what the table leaves open: which calls carry the account, and what a login stores in the shared
 * containers for later calls.
 */
#include "net/HttpTest.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/AssetBundleRequests.h"
#include "net/http/requests/ChampionshipRequests.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/FriendRequests.h"
#include "net/http/requests/GachaRequests.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/MissionRequests.h"
#include "net/http/requests/PresentRequests.h"
#include "net/http/requests/ProfileRequests.h"
#include "net/http/requests/RankingRequests.h"
#include "net/http/requests/ShopRequests.h"
#include "net/http/requests/TransferRequests.h"
#include "net/http/requests/TutorialRequests.h"
#include "net/http/requests/UpgradeRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "storage/AppNetDataContainer.h"
#include "storage/user/AppUserSummaryData.h"

namespace {

using namespace AppDataConst;

/// What every call sends before its own keys.
const std::set<std::string> COMMON_KEYS = {
    "app_ver", "client_date",          "dev_type",      "uuid",         "mac_addr", "android_id",
    "idfa",    "native_account_ident", "adj_app_token", "adj_env_type", "adj_adid",
};
// The table test lets these keys pass in any call. Their values are compared only where a row
// names them, as the rows with ignore_dl_chk do.
const std::set<std::string> ACCOUNT_KEYS = {
    "user_id",       "token", "last_master_timestamp", "last_userdata_timestamp", "asset_version", "asset_resource_var",
    "ignore_dl_chk",
};

/// A value that is sent but is not looked at.
const char* const ANY = "*";

// For the literals of this file, which have to be valid JSON: the result is unwrapped without
// handling a failed parse.
Json J(std::string_view text) {
    return Json::Parse(text).value();
}

/// One request class: what it sends, and what it keeps of a reply.
struct RequestCase {
    // Taken from REQUEST_URL. It is both the name under which the reply is queued and the name
    // that the server has to have seen.
    std::string api;
    // Makes and fills a fresh request when the row's turn comes, not while the table is built.
    std::function<std::shared_ptr<AppHttpRequestBase>()> make;
    Json sent;  ///< Its own keys, and account keys whose value matters.
    Json reply; ///< The whole answer.
    // Reads the request that `make` made last, so it may run only after `make`, and it tells
    // something about the reply only after the send.
    std::function<Json()> read;
    Json kept;
};

// Builds a row. Request is always named by the caller and not deduced, which is what lets the rows
// pass generic lambdas with `auto& r` for `set` and `read`. The reply is wrapped here: `result`
// goes under its own key beside the result code.
template <class Request>
RequestCase Case(std::function<void(Request&)> set, std::string_view sent, std::string_view result = "{}",
                 std::function<Json(const Request&)> read = nullptr, std::string_view kept = "null",
                 std::string_view code = "S0000") {
    // A slot shared by the two lambdas below, which are copied into the row separately: the first
    // puts the request in, the second reads the same one. It holds null until `make` has run. Each
    // row has a slot of its own, so two rows of one class don't mix.
    const auto request = std::make_shared<std::shared_ptr<Request>>();
    return {
        std::string(Request::REQUEST_URL),
        [=] {
            *request = Make<Request>();
            // A null `set` becomes an empty std::function, and calling that would throw. A row
            // without `read` is handled alike: it yields an empty Json, which has to match the
            // default `kept` of null.
            if (set) set(**request);
            return *request;
        },
        J(sent),
        Json::MakeObject({{"result_code", code}, {"result", J(result)}}),
        [=] { return read ? read(**request) : Json(); },
        J(kept),
    };
}

/// Of a class with nothing to set.
template <class Request>
RequestCase Plain(std::string_view sent = "{}", std::string_view result = "{}",
                  std::function<Json(const Request&)> read = nullptr, std::string_view kept = "null") {
    // The result code can't be chosen here; a row that needs another one calls Case with a null
    // `set`, as the second AppHttpRequestIngameCheck row does.
    return Case<Request>(nullptr, sent, result, std::move(read), kept);
}

// The rows are sent in this order. Values within a row mostly differ from each other, so that two
// swapped keys or fields show up. A new class needs a row here and a higher count at the end of
// the table test.
std::vector<RequestCase> MakeCases() {
    return {
        // Signing in and the notices
        Case<AppHttpRequestLogin>([](auto& r) { r.SetLoginType(eLoginType::New); },
                                  R"({"login_type": 2, "device_token": "*"})", "null", nullptr),
        Case<AppHttpRequestUserDgntNoticeReceive>([](auto& r) { r.SetUserDgntNoticeId(3); },
                                                  R"({"user_dgnt_notice_id": 3})"),
        // Battles that the server judges
        Plain<AppHttpRequestIngameCheck>(),
        Case<AppHttpRequestIngameCheck>(
            nullptr, "{}", R"({"ingame_list": [{"ingame_type": 1, "championship_id": 7, "stage_id": 2}]})",
            [](const auto& r) {
                // The cast gives null if there is no battle of this type or if it is of another
                // class, and the row then reads 0 in place of 7. The reply carries E1092 and not
                // S0000, so this also shows that the list is read with an error code.
                const auto battle = std::dynamic_pointer_cast<AppChampionshipStartRequestParam>(
                    r.GetResponse(eIngameType::ChampionShip));
                // The reply lists only a battle of type 1, so the championship is found and the
                // rank stadium has to be absent.
                return Json::MakeObject({{"championship", battle ? battle->m_championship_id : 0},
                                         {"rank_stadium", r.IsContains(eIngameType::StaticRankStadium)}});
            },
            R"({"championship": 7, "rank_stadium": false})", "E1092"),
        Case<AppHttpRequestIngameStart>(
            [](auto& r) {
                // The row expects ingame_type 1 and an empty setting_param as well, though neither
                // is set here: they have to come with a championship's parameters.
                const auto param = Make<AppChampionshipStartRequestParam>();
                param->m_championship_id = 7;
                param->m_stage_id = 2;
                r.SetRequestParam(param);
            },
            R"({"ingame_type": 1, "championship_id": 7, "stage_id": 2, "setting_param": {}})"),
        Case<AppHttpRequestIngameEnd>(
            [](auto& r) {
                const auto param = Make<AppChampionshipEndRequestParam>();
                param->m_stage_id = 2;
                // Sent as the number 101. The result_param is expected with "*", so it has to be
                // present but its content is not compared.
                param->m_ingame_end_code = eIngameEndCode::ChampionshipWin;
                r.SetRequestParam(param);
            },
            R"({"ingame_type": 1, "ingame_end_code": 101, "stage_id": 2, "result_param": "*"})",
            R"({"pre_gold_num": 100, "acquired_gold_num": 25, "game_reward": [{"ingame_reward_type": 1,
                "item_kind": 1, "item_id": 0, "item_amount": 25}]})",
            [](const auto& r) {
                // The gold kept is the 25 that was acquired, neither the 100 from before nor their
                // sum of 125.
                return Json::MakeObject({{"gold", r.GetResponse()->m_acquired_gold_num},
                                         {"rewards", r.GetResponse()->m_game_reward_list.Length()}});
            },
            R"({"gold": 25, "rewards": 1})"),
        // Strengthening
        Case<AppHttpRequestUserCharaUpgrade>(
            [](auto& r) {
                r.SetUserCharaId(11);
                r.SetLevel(2);
            },
            R"({"user_chara_id": 11, "level": 2})"),
        Case<AppHttpRequestUserSupportCardUpgrade>(
            [](auto& r) {
                r.SetUserSupportCardId(12);
                r.SetLevel(3);
            },
            R"({"user_support_card_id": 12, "level": 3})"),
        Case<AppHttpRequestUserSupportCardLimitBreak>(
            [](auto& r) {
                // The card that stays is 1 and the one used up is 2, so an exchange of the two
                // would fail. The key of the second is spelled consumption_, unlike its setter.
                r.SetBaseUserSupportCardId(1);
                r.SetConsumeUserSupportCardId(2);
            },
            R"({"base_user_support_card_id": 1, "consumption_user_support_card_id": 2})"),
        Case<AppHttpRequestUserSupportCardFavorite>(
            [](auto& r) {
                r.SetUserSupportCardId(4);
                r.SetFavoriteFlg(eFavoriteFlg::Favorite);
            },
            R"({"user_support_card_id": 4, "favorite_flg": 1})"),
        Case<AppHttpRequestUserSupportCardSell>(
            [](auto& r) { r.SetUserSupportCardIds({5, 6}); }, R"({"user_support_card_ids": [5, 6]})",
            R"({"gold_num": 300, "item_data_list": [{"item_kind": 3, "item_id": 9, "item_amount": 2}]})",
            [](const auto& r) {
                // Gold and items come in one reply; the item is looked up by its id, 9, and not by
                // its kind, 3, or its amount, 2.
                return Json::MakeObject({{"gold", r.GetResultData()->m_gold_num},
                                         {"item", r.GetResultData()->m_item_data_list.at(0)->GetItemId()}});
            },
            R"({"gold": 300, "item": 9})"),
        // Teams
        Case<AppHttpRequestUserDeckEdit>(
            [](auto& r) {
                AppHttpRequestUserDeckEdit::stDeckInfo deck;
                deck.deck_idx = 1;
                // The array gets its one element here, so that slot 0 exists before the next line
                // assigns to it.
                deck.deck_slot_list = Array<AppHttpRequestUserDeckEdit::stDeckSlotInfo>(1);
                // The second and third support cards are left out and keep their defaults. The row
                // expects them as 0: an empty place is sent and not dropped.
                deck.deck_slot_list[0] = {.deck_slot_idx = 0, .user_chara_id = 21, .support_card_id1 = 31};
                r.SetUserDeckList({deck});
                // The current deck goes beside the list and not into the deck's own entry.
                r.SetCurDeckIdx(1);
            },
            R"({"cur_deck_idx": 1, "userdeck_list": [{"deck_idx": 1, "deck_slot_list": [{"deck_slot_idx": 0,
                "user_chara_id": 21, "user_support_card_id1": 31, "user_support_card_id2": 0,
                "user_support_card_id3": 0}]}]})"),
        Case<AppHttpRequestUserDeckNameEdit>(
            [](auto& r) {
                r.SetDeckIdx(2);
                r.SetDeckName("Blue Corner");
            },
            R"({"deck_idx": 2, "deck_name": "Blue Corner"})"),
        // Tables and bundles
        Case<AppHttpRequestMasterCheck>(
            [](auto& r) {
                // Each pair becomes an object with a table_name and a timestamp.
                r.SetCheckList({{"chara", "2030-01-01 00:00:00"}});
                // The flag travels as the number 1, not as true. The key is also an account key,
                // so its value is checked only because the row names it.
                r.SetIgnoreDlChk(true);
            },
            R"({"master_list": [{"table_name": "chara",
                                            "timestamp": "2030-01-01 00:00:00"}], "ignore_dl_chk": 1})"),
        Case<AppHttpRequestMasterDownload>(
            [](auto& r) {
                r.SetTableName("chara");
                // A download can start further on, here at 40. The user data download below sets
                // no offset and still has to send 0.
                r.SetOffSet(40);
            },
            R"({"table_name": "chara", "offset": 40})"),
        Case<AppHttpRequestUserdataCheck>(
            [](auto& r) {
                r.SetCheckList({{"user_data", "2030-01-01 00:00:00"}});
                r.SetIgnoreDlChk(true);
            },
            R"({"userdata_list": [{"table_name": "user_data", "timestamp": "2030-01-01 00:00:00"}],
                "ignore_dl_chk": 1})",
            R"({"userdata_list": [{"table_name": "user_chara", "timestamp": "2030-02-01 00:00:00", "amount": 100},
                {"table_name": "user_data", "timestamp": "2030-01-01 00:00:00", "amount": 5}]})",
            [](const auto& r) {
                // The reply gives user_data the same timestamp that was sent for it, and its 5 is
                // not part of the size: 100 is expected and not 105. The newer user_chara comes
                // first.
                return Json::MakeObject(
                    {{"first", r.GetDownloadList().at(0).table_name}, {"size", r.GetDownloadSize()}});
            },
            R"({"first": "user_chara", "size": 100})"),
        Case<AppHttpRequestUserdataDownload>([](auto& r) { r.SetTableName("user_chara"); },
                                             R"({"table_name": "user_chara", "offset": 0})"),
        Case<AppHttpRequestAssetBundleVersionCheck>(
            [](auto& r) {
                // The enum value is sent as the number 3, here and in the update list below.
                r.SetResourceVar(eResourceVar::Mali);
                r.SetVersion(7);
            },
            R"({"resource_var": 3, "version": 7})"),
        Case<AppHttpRequestAssetBundleUpdateList>(
            [](auto& r) {
                r.SetResourceVar(eResourceVar::Mali);
                r.SetVersion(7);
                r.SetOffSet(0);
            },
            R"({"resource_var": 3, "version": 7, "offset": 0})",
            R"({"total_count": 1, "return_total_count": 1, "records": [{"resource_idstr": "ui/icons", "version": 7,
                "category": 2, "amount": 100}]})",
            [](const auto& r) {
                // The total is read from total_count, and the record's name from resource_idstr.
                return Json::MakeObject(
                    {{"total", r.GetTotalCount()}, {"first", r.GetUpdateList().at(0).m_resource_idstr}});
            },
            R"({"total": 1, "first": "ui/icons"})"),
        // The player and their friends
        Case<AppHttpRequestUserDetail>([](auto& r) { r.SetTargetPlayerId("100-000-002"); },
                                       R"({"target_player_id": "100-000-002"})"),
        Case<AppHttpRequestUserPlayerNameEdit>([](auto& r) { r.SetPlayerName("Juniper"); },
                                               R"({"player_name": "Juniper"})"),
        Case<AppHttpRequestUserRanknameEdit>([](auto& r) { r.SetRanknameIDs(5); }, R"({"rankname_ids": [{"0": 5}]})"),
        Case<AppHttpRequestDebugUserdataReset>([](auto& r) { r.SetResetType(eDbgResetType::Deck); },
                                               R"({"dbg_reset_type": 1})"),
        Case<AppHttpRequestDebugUserdataSituationSet>(
            [](auto& r) { r.SetSituationType(eDbgSituationSetType::CharaEntry); }, R"({"dbg_situation_set_type": 1})"),
        Case<AppHttpRequestFriendRequest>(
            [](auto& r) { r.SetFollowPlayerId("100-000-003"); }, R"({"follow_player_id": "100-000-003"})",
            R"({"follow_num": 1, "follower_num": 2, "follow_list": [{"user_id": 3, "player_name": "Bo"}]})",
            [](const auto& r) {
                // The number of followers is the reply's own figure, 2. It can't be the length of
                // a list, since the reply has just one followed player and no list of followers.
                const auto& friends = *r.GetFriendSummaryList();
                return Json::MakeObject(
                    {{"followers", friends.m_follower_num}, {"first", friends.m_follow_list.at(0)->m_player_name}});
            },
            R"({"followers": 2, "first": "Bo"})"),
        Case<AppHttpRequestFriendDivorce>(
            [](auto& r) {
                r.SetFollowPlayerId("100-000-003");
                // Follow is sent as 1; the friend list row below sends Mutual as 3.
                r.SetFollowType(eFollowType::Follow);
            },
            R"({"follow_player_id": "100-000-003", "follow_type": 1})"),
        Case<AppHttpRequestFriendList>([](auto& r) { r.SetFollowType(eFollowType::Mutual); }, R"({"follow_type": 3})"),
        Case<AppHttpRequestFriendFollowType>([](auto& r) { r.SetRelUserIds({3, 4}); },
                                             R"({"rel_user_ids": [3, 4], "ignore_dl_chk": 1})"),
        // Missions, presents and login bonuses
        Case<AppHttpRequestUserMissionList>(
            [](auto& r) { r.SetMissionTypeList({1, 3}); }, R"({"mission_type_list": [1, 3]})",
            R"({"mission_list": [{"user_mission_id": 41, "mission_id": 4, "mission_type": 3, "mission_state": 1,
                "mission_progress": 6}]})",
            [](const auto& r) {
                // The id that is kept is user_mission_id, 41, the player's own entry, and not
                // mission_id, 4, which names the mission itself. Later calls send the former.
                const auto& mission = *r.GetUserMissionSummaryList()[0];
                return Json::MakeObject({{"id", mission.m_user_mission_id},
                                         {"type", ToInt(mission.m_mission_type)},
                                         {"progress", mission.m_mission_progress}});
            },
            R"({"id": 41, "type": 3, "progress": 6})"),
        Case<AppHttpRequestUserMissionRewardReceive>(
            [](auto& r) { r.SetUserMissionIds({41, 42}); }, R"({"user_mission_ids": [41, 42]})",
            R"({"receive_list": [{"user_mission_id": 42, "mission_receive_result": 12}]})",
            [](const auto& r) {
                // Two missions are asked for but the reply names only the second, so the entry at
                // index 0 is 42: results follow the reply's list and not the order of the request.
                const auto& result = *r.GetUserMissionReceiveResultList()[0];
                return Json::MakeObject(
                    {{"id", result.m_user_mission_id}, {"result", ToInt(result.m_mission_receive_result)}});
            },
            R"({"id": 42, "result": 12})"),
        Case<AppHttpRequestUserMissionCharaEntry>(
            [](auto& r) { r.SetUserMissionIds({43}); }, R"({"user_mission_ids": [43]})",
            R"({"mission_chara_entry_list": [{"user_mission_id": 43, "mission_chara_entry_result": 1}]})",
            [](const auto& r) {
                // Only the id is compared; the entry's result is in the reply but is not looked
                // at.
                return Json::MakeObject({{"id", r.GetUserMissionCharaEntryResultList()[0]->m_user_mission_id}});
            },
            R"({"id": 43})"),
        Case<AppHttpRequestUserPresentReceive>([](auto& r) { r.SetUserPresentId(8); }, R"({"user_present_id": 8})",
                                               R"({"receive_result": 12, "user_present_id": 8})",
                                               [](const auto& r) {
                                                   // This reply is a single object with the id and the
                                                   // result directly in it, where the collective
                                                   // receipt below has a list of such objects.
                                                   return Json::MakeObject(
                                                       {{"id", r.GetReceiveResult()->m_user_present_id},
                                                        {"result", ToInt(r.GetReceiveResult()->m_receive_result)}});
                                               },
                                               R"({"id": 8, "result": 12})"),
        Case<AppHttpRequestUserPresentCollectivelyReceive>(
            [](auto& r) { r.SetUserPresentIds({8, 9}); }, R"({"user_present_ids": [8, 9]})",
            R"({"receive_list": [{"receive_result": 1, "user_present_id": 8},
                {"receive_result": 11, "user_present_id": 9}]})",
            [](const auto& r) {
                // Each present has a result of its own, so one reply can mix them: 1 for present 8
                // and 11 for present 9.
                return Json::MakeObject({{"count", r.GetReceiveResultList().Length()},
                                         {"second", ToInt(r.GetReceiveResultList()[1]->m_receive_result)}});
            },
            R"({"count": 2, "second": 11})"),
        Plain<AppHttpRequestUserLogboRewardReceive>(),
        // Gachas and the shop
        Plain<AppHttpRequestGachaList>(
            "{}", R"({"gacha_list": [{"gacha_id": 3, "user_executed_times": 2}]})",
            [](const auto& r) {
                return Json::MakeObject(
                    {{"id", r.GetGachaList()[0]->m_gacha_id}, {"times", r.GetGachaList()[0]->m_user_executed_times}});
            },
            R"({"id": 3, "times": 2})"),
        Case<AppHttpRequestGachaExecute>(
            [](auto& r) {
                r.SetGachaId(3);
                // The flag is sent as the number 1 under the key limsale_flag.
                r.SetSaleFlag(true);
                r.SetExectimes(10);
            },
            R"({"gacha_id": 3, "limsale_flag": 1, "exectimes": 10})",
            R"({"gacha_result": [{"is_new": 1, "prise_target_id": 4, "item_kind": 3, "item_id": 77, "item_amount": 1}],
                "gacha_bonus": [{"item_kind": 1, "item_id": 0, "item_amount": 500}]})",
            [](const auto& r) {
                // What was drawn and the bonus are separate lists with items of the same shape.
                // The ids and amounts differ, 77 against 500, so that reading the wrong list
                // shows. The 1 of is_new has to arrive as a bool.
                const auto& drawn = *r.GetGachaResult()[0];
                return Json::MakeObject({{"new", drawn.m_is_new},
                                         {"item", drawn.m_item_data->GetItemId()},
                                         {"bonus", r.GetGachaBonus()[0]->m_item_data->GetItemAmount()}});
            },
            R"({"new": true, "item": 77, "bonus": 500})"),
        Plain<AppHttpRequestTradeList>(),
        Case<AppHttpRequestTradeItemList>([](auto& r) { r.SetTradeType(eTradeType::Limit); }, R"({"trade_type": 201})"),
        Case<AppHttpRequestTradeExecute>(
            [](auto& r) {
                // The three numbers differ, so a value under the wrong key fails.
                r.SetTradeId(1);
                r.SetTradeItemId(2);
                r.SetTradeNum(3);
            },
            R"({"trade_id": 1, "trade_item_id": 2, "trade_num": 3})"),
        Case<AppHttpRequestPurchaseGemsHistory>(
            [](auto& r) {
                // Four months go in and one comes out. The second May is a duplicate, 2030 has no
                // month 13, and January 1999 is left out too. The month that stays is sent as its
                // first day at midnight, 2030-05-01 00:00:00.
                const AppHttpRequestPurchaseGemsHistory::stTargetDateData months[] = {
                    {2030, 5}, {2030, 5}, {1999, 1}, {2030, 13}};
                r.SetTargetDateList(months);
                // The offset is not set here, yet the row expects it to be sent as 0.
                r.SetRequestCount(20);
            },
            R"({"target_date_list": ["2030-05-01 00:00:00"], "offset": 0, "request_count": 20})",
            R"({"offset": 0, "total_count": 3, "current_count": 1, "records": [{"gain_date": "2030-05-02 10:00:00",
                "gain_gem_num": 50, "remain_gem_num": 40, "gem_kind": 1}]})",
            [](const auto& r) {
                // The total of 3 counts the whole history and not the records in this reply, of
                // which there is one.
                const auto& history = *r.GetResultData();
                return Json::MakeObject({{"total", history.m_total_count},
                                         {"date", history.m_records.at(0).gain_date},
                                         {"kind", ToInt(history.m_records.at(0).gem_kind)}});
            },
            R"({"total": 3, "date": "2030-05-02 10:00:00", "kind": 1})"),
        Plain<AppHttpRequestPurchaseSaleItemList>(
            "{}", R"({"sale_list": [1, 2]})", [](const auto& r) { return r.GetResultData()["sale_list"]; }, "[1, 2]"),
        Case<AppHttpRequestPurchaseScNumExpansion>([](auto& r) { r.SetExpansionNum(2); }, R"({"expansion_num": 2})"),
        // Ranked modes and the single-player course
        Plain<AppHttpRequestChampionshipList>(),
        Plain<AppHttpRequestRankstadiumList>(
            "{}",
            R"({"rankstadium_list": [{"rankstadium_id": 2, "rankstadium_status_type": 1, "rankstadium_result_flg": 1,
                "league_result": {"pre_rank_grade": 1, "now_rank_grade": 2}, "user_info": {"rank_no": 5,
                "rank_border": 10, "rating": 1500, "point": 30, "mission_rankstadium_id": 4,
                "mission_rankstadium_val": 6}}]})",
            [](const auto& r) {
                // The reply nests two objects in each entry. The grade is the present one, 2, and
                // not the earlier 1; rank and mission come out of user_info.
                const auto& stadium = *r.GetResultData()[0];
                return Json::MakeObject({{"id", stadium.m_rankstadium_id},
                                         {"grade", stadium.m_league_result_data->m_now_rank_grade},
                                         {"rank", stadium.m_user_info_data->m_rank_no},
                                         {"mission", stadium.m_user_info_data->m_mission_rankstadium_id}});
            },
            R"({"id": 2, "grade": 2, "rank": 5, "mission": 4})"),
        Plain<AppHttpRequestCompeList>(
            "{}",
            R"({"compe_list": [{"compe_id": 6, "compe_status_type": 1, "user_info": {"rank_no": 3, "point": 12}}]})",
            [](const auto& r) {
                // The point count lies in the nested user_info and not beside the id.
                const auto& compe = *r.GetResultData()[0];
                return Json::MakeObject({{"id", compe.m_compe_id}, {"point", compe.m_user_info_data->m_point}});
            },
            R"({"id": 6, "point": 12})"),
        Case<AppHttpRequestRankingList>(
            [](auto& r) {
                // This is sent as 2. The next row sets no extract type and expects 1, the value
                // sent when none is chosen.
                r.SetRankingExtractType(eRankingExtractType::Type2);
                r.SetRankstadiumTypeId(3);
                r.SetLeagueTypeId(4);
            },
            R"({"ranking_extract_type": 2, "rankstadium_type_id": 3, "league_type_id": 4})",
            R"({"user_list": [{"user_id": 9, "player_id": "100-000-009", "player_name": "Ann"}]})",
            [](const auto& r) { return Json(r.GetResultData()->m_user_list[0]->m_player_name); }, R"("Ann")"),
        Case<AppHttpRequestCompeRankingList>(
            [](auto& r) {
                r.SetCompeTypeId(1);
                r.SetCompeRaceId(2);
                r.SetCompeLeagueTypeId(3);
            },
            R"({"ranking_extract_type": 1, "compe_type_id": 1, "compe_race_id": 2, "compe_league_type_id": 3})"),
        // The tutorial
        Case<AppHttpRequestUserTutorialCharaEntryRoot>(
            [](auto& r) { r.SetCharaEntryRootType(eCharaEntryRootType::Type2); }, R"({"chara_entry_root_type": 2})"),
        Case<AppHttpRequestUserTutorialProgress>(
            [](auto& r) {
                r.SetTutorialIdent("tutorial");
                r.SetTutorialProg(3);
            },
            R"({"tutorial_ident": "tutorial", "tutorial_prog": 3})"),
        Case<AppHttpRequestUserTutorialDone>(
            [](auto& r) {
                r.SetTutorialIdent("help");
                // Cleared is sent as 99, so the number is not a plain yes or no.
                r.SetTutorialDone(eTutorialDone::Cleared);
            },
            R"({"tutorial_ident": "help", "tutorial_done": 99})"),
        Case<AppHttpRequestUserTutorialRetryGachaExecute>([](auto& r) { r.SetRetryGachaCardIds(5); },
                                                          R"({"retry_gacha_card_id": 5})"),
        // Moving an account
        Plain<AppHttpRequestTransitInfo>(
            "{}", R"({"transit_cnt_per_month": 1, "transit_cnt_per_month_max": 3})",
            [](const auto& r) {
                // Here the counts lie directly in the result, without a list around them.
                return Json::MakeObject({{"used", r.GetResultData()->transit_cnt_per_month},
                                         {"max", r.GetResultData()->transit_cnt_per_month_max}});
            },
            R"({"used": 1, "max": 3})"),
        Case<AppHttpRequestQidAttach>(
            [](auto& r) {
                r.SetCode("ab12cd");
                // Sent as the string "1" and not as a number. The comparison by dumped text tells
                // the two apart, quotes included. The native id row below expects "0" where
                // nothing is set.
                r.SetConflict(true);
            },
            R"({"conflict": "1", "code": "ab12cd"})"),
        Plain<AppHttpRequestNativeidAttach>(R"({"conflict": "0"})"),
        Case<AppHttpRequestQidDataTakeover>([](auto& r) { r.SetCode("ab12cd"); }, R"({"code": "ab12cd"})"),
        Plain<AppHttpRequestNativeidDataTakeover>(),
    };
}

// Adds nothing to HttpTest but a suite name for the tests below.
class HttpRequestTable : public HttpTest {};

} // namespace

// Sends every row in turn and checks it in both directions: the expected keys have to be there,
// and no key may be there that neither the row nor the two shared sets know.
TEST_F(HttpRequestTable, EachClassSendsItsKeysAndReadsItsReply) {
    // Holds names and not rows, so the two rows of AppHttpRequestIngameCheck count once: 56 rows
    // give 55 names.
    std::set<std::string> covered;
    for (const RequestCase& call : MakeCases()) {
        // Puts the call's name into every failure below, which would otherwise not tell the row.
        SCOPED_TRACE(call.api);
        covered.insert(call.api);
        // The reply has to be in place before the request goes out.
        server.Answer(call.api, call.reply);
        const std::shared_ptr<AppHttpRequestBase> request = call.make();
        SendAlone(*request);

        // Taking the calls in each round keeps them apart: the server has to have seen exactly one
        // since the last row.
        const std::vector<LocalServer::SeenCall> seen = server.TakeCalls();
        // Asserted and not just expected, because the next lines read the first element.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].api, call.api);
        const Json& params = seen[0].params;
        for (const auto& [key, value] : call.sent.Members()) {
            // Stops the test at a key that was not sent, before its value is looked up below.
            ASSERT_TRUE(params.Find(key)) << key;
            // Compared as dumped text, so type and nesting count as well as the value: 1 and "1"
            // differ.
            if (value != ANY) EXPECT_EQ(params[key].Dump(), value.Dump()) << key;
        }
        // The other direction: a key that a class sends without its row naming it fails here,
        // which keeps the table complete when a class gains a key.
        for (const auto& [key, value] : params.Members()) {
            if (!COMMON_KEYS.contains(key) && !ACCOUNT_KEYS.contains(key)) EXPECT_TRUE(call.sent.Find(key)) << key;
        }
        // Read only now, with the reply in. Rows without a reader compare null with null.
        EXPECT_EQ(call.read().Dump(), call.kept.Dump());
    }
    // All but the download of table files, which is no call; the sync fetches those.
    EXPECT_EQ(covered.size(), 55u) << "each class has a case";
}

TEST_F(HttpRequestTable, OnlyCallsAfterTheLoginSendTheAccount) {
    // Set before the loop, so that a call without a token lacks it by its own choice and not
    // because there was none to send.
    AppNetDataContainer::GetInstance().SetToken("tk-1");
    // The login, the transit info and the takeover by code have to go out without the account
    // keys; the gacha list stands for the calls that carry them.
    for (const auto& [request, is_authed] : std::vector<std::pair<std::shared_ptr<AppHttpRequestBase>, bool>>{
             {Make<AppHttpRequestLogin>(), false},
             {Make<AppHttpRequestTransitInfo>(), false},
             {Make<AppHttpRequestQidDataTakeover>(), false},
             {Make<AppHttpRequestGachaList>(), true},
         }) {
        SendAlone(*request);
        const Json params = server.TakeCalls().at(0).params;
        // Each key is checked for presence and for absence alike. The user id is not among them,
        // since a login can carry it, as the next test shows.
        for (const char* key : {"token", "last_master_timestamp", "last_userdata_timestamp", "ignore_dl_chk"}) {
            EXPECT_EQ(bool(params.Find(key)), is_authed) << key;
        }
        // The value is read only where the key has to exist.
        if (is_authed) EXPECT_EQ(params["token"].AsString(), "tk-1");
    }
}

TEST_F(HttpRequestTable, ALoginKeepsTheAccountAndItsNotices) {
    // The account fields and the notices lie at the top level beside result_code, not under
    // `result` as in the table's rows, so the whole answer is written out.
    server.Answer("Login", J(R"({"result_code": "S0000", "token": "tk-2", "user_id": 5, "player_id": "100-000-005",
                               "dgnt_notice": [{"user_dgnt_notice_id": 3, "title": "Hello", "message": "Welcome"}]})"));
    // One request object serves both logins, so the second also shows that it can be sent again
    // and picks up the account stored by then.
    const auto login = Make<AppHttpRequestLogin>();
    EXPECT_EQ(SendAlone(*login).code, "S0000");

    // The containers are singletons: what the login stores here is what other requests find when
    // they are sent.
    const AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    EXPECT_EQ(account.GetUserId(), 5);
    EXPECT_EQ(account.GetPlayerId(), "100-000-005");
    EXPECT_EQ(account.GetToken(), "tk-2");
    const auto& notices = AppDgntNoticeContainer::GetInstance().GetDgntDataList();
    // Asserted, since the lines below read the first notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].user_dgnt_notice_id, 3);
    EXPECT_EQ(notices[0].title, "Hello");

    // The next login names the account.
    SendAlone(*login);
    // Nothing has taken the first login from the server, so both are in the list and the last one
    // is the second login. It has to carry the 5 that the first reply gave out.
    EXPECT_EQ(server.TakeCalls().back().params["user_id"].AsInt64(), 5);
}
