/*
 * Takes a call by its name to its handler and turns whatever happens there into a reply.
 * AnswerCall finds the route in a constant table, lets the ranked modes' routes settle due battles
 * first, then has Run check access and call the handler inside one store transaction. Handlers
 * write their answer into the Call or throw a Refusal, whose code becomes the reply; other
 * exceptions end as a maintenance or internal error. NewAccounts stands apart from this path: it
 * is an in-memory tally, reached through the Sender, that account creation asks before it adds to
 * it.
 */
#include "server/api/Api.h"

#include <algorithm>

#include "base/Enum.h"
#include "base/Log.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"

namespace Api {

namespace {

// Run authenticates whatever is not Anyone, so a level added here needs a valid token unless Run
// is told otherwise.
enum class Access {
    Anyone,   ///< The handler decides.
    SignedIn, ///< It takes a valid token.
    UpToDate, ///< It also takes current user tables, unless the call asks for that check to be skipped.
};

struct Route {
    std::string_view name;
    Access access;
    void (*handler)(Call&);
    /// The ranked modes' calls, whose answers hold the battles decided by now.
    bool decides_due_battles = false;
};

// A name has to match exactly, and the first match wins. A route that ends in true needs a valid
// token whatever its access says, because AnswerCall authenticates before it decides battles.
// IngameEnd asks only for SignedIn, so a battle's end is taken even from a game whose user tables
// are out of date.
constexpr Route ROUTES[] = {
    {"Login", Access::Anyone, Login},
    {"TransitInfo", Access::Anyone, TransitInfo},
    {"QidAttach", Access::Anyone, QidAttach},
    {"QidDataTakeover", Access::Anyone, QidDataTakeover},
    {"NativeidAttach", Access::Anyone, NativeidAttach},
    {"NativeidDataTakeover", Access::Anyone, NativeidDataTakeover},
    {"MasterDownload", Access::Anyone, MasterDownload},
    {"MasterCheck", Access::SignedIn, MasterCheck},
    {"UserdataCheck", Access::SignedIn, UserdataCheck},
    {"UserdataDownload", Access::SignedIn, UserdataDownload},
    {"AssetBundleVersionCheck", Access::SignedIn, AssetBundleVersionCheck},
    {"AssetBundleUpdateList", Access::SignedIn, AssetBundleUpdateList},
    {"IngameCheck", Access::UpToDate, IngameCheck, true},
    {"GachaList", Access::UpToDate, GachaList},
    {"GachaExecute", Access::UpToDate, GachaExecute},
    {"PurchaseSaleItemList", Access::UpToDate, PurchaseSaleItemList},
    {"PurchaseGems", Access::UpToDate, PurchaseGems},
    {"PurchaseGemsHistory", Access::UpToDate, PurchaseGemsHistory},
    {"PurchaseScNumExpansion", Access::UpToDate, PurchaseScNumExpansion},
    {"TradeItemList", Access::UpToDate, TradeItemList},
    {"TradeExecute", Access::UpToDate, TradeExecute},
    {"FriendFollowType", Access::UpToDate, FriendFollowType},
    {"UserTutorialProgress", Access::UpToDate, UserTutorialProgress},
    {"UserTutorialDone", Access::UpToDate, UserTutorialDone},
    {"UserTutorialCharaEntryRoot", Access::UpToDate, UserTutorialCharaEntryRoot},
    {"UserTutorialRetryGachaExecute", Access::UpToDate, UserTutorialRetryGachaExecute},
    {"UserLogboRewardReceive", Access::UpToDate, UserLogboRewardReceive},
    {"UserDeckEdit", Access::UpToDate, UserDeckEdit},
    {"UserDeckNameEdit", Access::UpToDate, UserDeckNameEdit},
    {"ChampionshipList", Access::UpToDate, ChampionshipList},
    {"IngameStart", Access::UpToDate, IngameStart, true},
    {"IngameEnd", Access::SignedIn, IngameEnd, true},
    {"RankstadiumList", Access::UpToDate, RankstadiumList, true},
    {"RankingList", Access::UpToDate, RankingList, true},
    {"CompeList", Access::UpToDate, CompeList, true},
    {"CompeRankingList", Access::UpToDate, CompeRankingList, true},
    {"UserMissionList", Access::UpToDate, UserMissionList},
    {"UserMissionRewardReceive", Access::UpToDate, UserMissionRewardReceive},
    {"UserPresentReceive", Access::UpToDate, UserPresentReceive},
    {"UserPlayerNameEdit", Access::UpToDate, UserPlayerNameEdit},
    {"UserRanknameEdit", Access::UpToDate, UserRanknameEdit},
    {"FriendList", Access::UpToDate, FriendList},
    {"FriendRequest", Access::UpToDate, FriendRequest},
    {"FriendDivorce", Access::UpToDate, FriendDivorce},
    {"UserDetail", Access::UpToDate, UserDetail},
    {"UserPresentCollectivelyReceive", Access::UpToDate, UserPresentCollectivelyReceive},
    {"UserSupportCardFavorite", Access::UpToDate, UserSupportCardFavorite},
    {"UserSupportCardUpgrade", Access::UpToDate, UserSupportCardUpgrade},
    {"UserSupportCardLimitBreak", Access::UpToDate, UserSupportCardLimitBreak},
    {"UserSupportCardSell", Access::UpToDate, UserSupportCardSell},
    {"UserCharaUpgrade", Access::UpToDate, UserCharaUpgrade},
    {"UserMissionCharaEntry", Access::UpToDate, UserMissionCharaEntry},
};

void Run(const Route& route, Call& call) {
    if (route.access != Access::Anyone) call.Authenticate();
    // The timestamps are compared as text, which follows time only while both are written in one
    // format that sorts by date. Equal stamps pass. The access test comes first, so other routes
    // need not send these two parameters.
    if (route.access == Access::UpToDate && GetInteger(call.params, "ignore_dl_chk") == 0 &&
        GetText(call.params, "last_userdata_timestamp") < call.GetPlayer().GetLastChange()) {
        throw Refusal{AppHttpResult::OBSOLETE_USER_DATA};
    }
    route.handler(call);
}

} // namespace

// Refused and failed calls get just these two fields, with nothing that a handler had set before
// it threw.
Json MakeReply(AppHttpResult::eCode code) {
    return Json::MakeObject({{"result_code", ToString(code)},
                             {"purchase_api_status", ToInt(AppDataConst::ePurchaseApiStatus::OperationIn)}});
}

bool NewAccounts::MayMake(const std::string& address, DateTime now) const {
    const auto made = m_made.find(address);
    // An address's times are oldest first, so the front alone decides. With 20 accounts, the first
    // made at 10:00, another is refused at 10:59 and allowed from 11:00 on. The size is tested
    // before the front is read.
    return made == m_made.end() || std::ssize(made->second) < MOST || !(now < made->second.front() + TIME);
}

// Account creation calls this before it touches the store, and nothing takes the count back, so an
// attempt that fails later still uses up one of the address's places.
void NewAccounts::Count(const std::string& address, DateTime now) {
    // Only an address not yet known can make the map grow, so only then is room made: first by
    // dropping addresses whose latest account is an hour old or more.
    if (!m_made.contains(address) && m_made.size() >= MOST_ADDRESSES) {
        std::erase_if(m_made, [&](const auto& made) { return !(now < made.second.back() + TIME); });
        if (m_made.size() >= MOST_ADDRESSES) {
            // With every address still recent, the one whose latest account is oldest goes, and
            // its count starts again from nothing.
            m_made.erase(std::ranges::min_element(m_made, {}, [](const auto& made) { return made.second.back(); }));
        }
    }
    std::deque<DateTime>& made = m_made[address];
    while (!made.empty() && (std::ssize(made) >= MOST || !(now < made.front() + TIME))) made.pop_front();
    // The loop above leaves at most 19 times, so the list holds 20 at most. It stays oldest first
    // as long as callers pass times that don't go backwards.
    made.push_back(now);
}

Answered AnswerCall(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now,
                    const RoomSource& rooms, const House& house, const Sender& sender) {
    const auto route = std::ranges::find(ROUTES, api, &Route::name);
    if (route == std::end(ROUTES)) return {.reply = MakeReply(UNKNOWN_CALL)};

    try {
        // The battles due by now are decided first, each on its own, so that one that cannot be decided fails no
        // player's call; the server's own look tells of it.
        std::vector<int64_t> decided;
        if (route->decides_due_battles) {
            // Checks the token before any battle is decided, so that a call without a valid one
            // sets off no such work. The Call made here is thrown away; Run authenticates the real
            // one again.
            Call(params, store, catalog, now).Authenticate();
            // Stays ahead of the call's own transaction, since each battle is decided in one of
            // its own, and the handler then reads standings that already hold the results.
            decided = DecideDueBattles(store, catalog, now, rooms).decided;
        }
        Call call(params, store, catalog, now, rooms, house, sender);
        // The access checks run inside the transaction too, so the user tables they judge are
        // those the handler works on.
        store.Transact([&] { Run(*route, call); });
        Answered answered = call.TakeAnswer();
        // Adds the battles decided above to those the handler itself touched, so that the server
        // can answer the held ends of both.
        answered.touched_battles.insert(answered.touched_battles.end(), decided.begin(), decided.end());
        return answered;
    } catch (const Refusal& refusal) {
        return {.reply = MakeReply(refusal.code)};
    } catch (const std::exception& error) {
        // Damage that a call runs into is what the next copy would find: nothing more goes into the file meanwhile.
        if (store.TakesOutOfService(error, "a call to " + std::string(api)))
            return {.reply = MakeReply(AppHttpResult::MAINTENANCE)};
        // The error's text goes to the log alone; the player gets only a code.
        Log::Error(std::string(api) + ": " + error.what());
        return {.reply = MakeReply(INTERNAL_ERROR)};
    }
}

Json Answer(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now,
            const RoomSource& rooms, const House& house, const Sender& sender) {
    // Drops the awaited battle and the touched ones, so a caller that holds back ends needs
    // AnswerCall instead.
    return AnswerCall(api, params, store, catalog, now, rooms, house, sender).reply;
}

} // namespace Api
