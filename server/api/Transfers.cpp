// Moving an account to another device: the old device links the account to an identity of the account-id service,
// and the new one takes the account over with a code for that identity. These calls come before a sign-in, so they
// carry no token: the device's own id says whose account it is, as it does for a login.

#include <algorithm>

#include "base/Enum.h"
#include "base/Text.h"
#include "schema/AppConstDef.h"
#include "schema/AppTableNameDef.h"
#include "server/AccountIds.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"

using AppHttpResult::eCode;

namespace {

/// The server's own record of the times an account was taken over to another device.
constexpr char TRANSFERS[] = "transfers";

constexpr auto BAD_CODE = eCode::E1701;
constexpr auto NOT_LINKED = eCode::E1702;
constexpr auto LINKED_ELSEWHERE = eCode::E1703;
constexpr auto MONTH_USED_UP = eCode::E1706;
constexpr auto ALREADY_HERE = eCode::E1707;

/// The games service's id comes unsigned in every call's common fields, so anyone could name another's: the server
/// takes no account by it.
constexpr auto NO_GAMES_SERVICE = eCode::E1806;

std::string GetDeviceDigest(const Call& call) {
    const std::string& uuid = GetText(call.params, "uuid");
    if (uuid.empty()) throw Refusal{AppHttpResult::USER_NOT_FOUND};
    return GetDigest(uuid);
}

/// The account that last signed in on the calling device.
std::optional<Store::Account> FindDeviceAccount(Call& call) {
    return call.store.FindAccountOfDevice(GetDeviceDigest(call));
}

Store::Account GetDeviceAccount(Call& call) {
    const std::optional<Store::Account> account = FindDeviceAccount(call);
    if (!account) throw Refusal{AppHttpResult::USER_NOT_FOUND};
    return *account;
}

int GetMonthlyLimit(Call& call) {
    return ParseInt(call.catalog.GetConstant(AppConstDef::TRANSIT_CNT_PER_MONTH_MAX)).value_or(0);
}

/// Takeovers into the account in the server's present month.
int CountThisMonth(Call& call, int64_t user_id) {
    const std::string month = call.now.ToString("yyyy-MM");
    const Json::List transfers = call.store.GetRows(user_id, TRANSFERS);
    return static_cast<int>(std::ranges::count_if(
        transfers, [&](const Json& row) { return row["transfer_date"].AsString().starts_with(month); }));
}

void SetCounts(Call& call, int64_t user_id) {
    call.SetResult("transit_cnt_per_month", CountThisMonth(call, user_id));
    call.SetResult("transit_cnt_per_month_max", GetMonthlyLimit(call));
}

/// What the device that takes the account over starts from.
void SetTakenAccount(Call& call, int64_t user_id) {
    SetCounts(call, user_id);
    call.SetResult("table_name", AppTableNameDef::USER_DATA);
    call.SetResult("record", Player(call.store, user_id, call.now).GetUserData());
    call.SetResult("user_id", user_id);
    call.SetResult("player_id", Api::MakePlayerId(user_id));
}

/// The code is used only by a call that changes something: one refused can be made again with it.
AccountIds::Identity FindIdentity(Call& call, AccountIds::eEntry entry) {
    const std::optional<AccountIds::Identity> identity =
        AccountIds::FindCodeIdentity(call.store, call.now, GetText(call.params, "code"), entry);
    if (!identity) throw Refusal{BAD_CODE};
    return *identity;
}

/// The game sends its "conflict" flag as the text "1" once the player agreed that the identity leaves the account it
/// keeps, and "0" before.
bool HasAgreedToMove(const Call& call) {
    const Json& conflict = call.params["conflict"];
    return conflict.IsString() && conflict.AsString() == "1";
}

void UseCode(Call& call) {
    AccountIds::UseCode(call.store, GetText(call.params, "code"));
}

} // namespace

void Api::TransitInfo(Call& call) {
    SetCounts(call, GetDeviceAccount(call).user_id);
}

void Api::QidAttach(Call& call) {
    const Store::Account account = GetDeviceAccount(call);
    const AccountIds::Identity identity = FindIdentity(call, AccountIds::eEntry::NewUser);
    const bool is_elsewhere = identity.user_id != 0 && identity.user_id != account.user_id &&
                              call.store.FindAccount(identity.user_id).has_value();
    // The player is asked, and agrees with the same code.
    if (is_elsewhere && !HasAgreedToMove(call)) throw Refusal{LINKED_ELSEWHERE};

    UseCode(call);
    AccountIds::Link(call.store, identity, account.user_id);
    SetCounts(call, account.user_id);
}

void Api::QidDataTakeover(Call& call) {
    const std::string device = GetDeviceDigest(call);
    const AccountIds::Identity identity = FindIdentity(call, AccountIds::eEntry::GetUser);
    const std::optional<Store::Account> linked =
        identity.user_id != 0 ? call.store.FindAccount(identity.user_id) : std::nullopt;
    if (!linked) throw Refusal{NOT_LINKED};

    const std::optional<Store::Account> own = FindDeviceAccount(call);
    if (own && own->user_id == linked->user_id) {
        UseCode(call);
        call.SetCode(ALREADY_HERE);
        return SetTakenAccount(call, linked->user_id);
    }
    if (CountThisMonth(call, linked->user_id) >= GetMonthlyLimit(call)) {
        call.SetCode(MONTH_USED_UP);
        return SetCounts(call, linked->user_id);
    }

    UseCode(call);
    call.store.GiveDevice(linked->user_id, device);
    // The device that it left is told where its account went, rather than that it has none.
    call.store.AddRow(
        linked->user_id, TRANSFERS,
        Json::MakeObject({{"transfer_date", call.now.ToString()}, {"from_device", linked->device_digest}}));
    SetTakenAccount(call, linked->user_id);
}

bool Api::HasMovedFrom(Store& store, int64_t user_id, std::string_view device_digest) {
    const std::optional<Store::Account> account = store.FindAccount(user_id);
    if (!account || device_digest.empty() || account->device_digest == device_digest) return false;
    return std::ranges::any_of(store.GetRows(user_id, TRANSFERS),
                               [&](const Json& row) { return row["from_device"] == device_digest; });
}

void Api::NativeidAttach(Call&) {
    throw Refusal{NO_GAMES_SERVICE};
}

void Api::NativeidDataTakeover(Call&) {
    throw Refusal{NO_GAMES_SERVICE};
}
