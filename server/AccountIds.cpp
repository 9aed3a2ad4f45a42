#include "server/AccountIds.h"

#include <algorithm>

#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/AppDataConst.h"
#include "server/Html.h"
#include "server/Store.h"

namespace AccountIds {

namespace {

// The service's rows belong to no player.
constexpr int64_t NOBODY = Store::SERVER_ROWS;
constexpr char SERVICE[] = "account_id_service";
constexpr char IDENTITIES[] = "account_identity";
constexpr char CODES[] = "account_id_code";
/// The store's claims of a device for a name, which has signed in to it: "<name>\n<device's digest>".
constexpr char DEVICES[] = "account_id_device";

constexpr size_t CLIENT_ID_LENGTH = 32;
constexpr int SALT_BYTES = 16;
constexpr int PASSWORD_ITERATIONS = 100'000;
constexpr size_t PASSWORD_DIGEST_BYTES = 32;
constexpr int CODE_BYTES = 16;
constexpr size_t MAX_NAME = 32;
constexpr size_t MAX_PASSWORD = 64;

constexpr int BAD_REQUEST = 400;
constexpr int SEE_OTHER = 303;

constexpr std::string_view HOST_OF_ENTRY[] = {"takeover", "regist"};

std::string MakeClientId() {
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    for (const uint8_t byte : MakeSecureRandomBytes(CLIENT_ID_LENGTH)) id += ALPHABET[byte % ALPHABET.size()];
    return id;
}

std::string Get(const Fields& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

/// The game's own link back, for the entry it signs in for; none for any other address.
std::optional<eEntry> FindEntry(const Fields& fields) {
    const std::optional<int> entry = ParseInt(Get(fields, "entry"));
    const std::optional<Url> redirect = ParseUrl(Get(fields, "redirect_uri"));
    if (!entry || *entry < 0 || *entry >= std::ssize(HOST_OF_ENTRY) || !redirect) return std::nullopt;
    const bool is_game = redirect->scheme == AppDataConst::URL_SCHEME && redirect->host == HOST_OF_ENTRY[*entry] &&
                         (redirect->path.empty() || redirect->path == "/") && redirect->query.empty();
    return is_game ? std::optional(static_cast<eEntry>(*entry)) : std::nullopt;
}

std::optional<eEntry> CheckGame(Store& store, const Fields& fields) {
    if (!IsSameSecret(Get(fields, "client_id"), GetClientId(store))) return std::nullopt;
    return FindEntry(fields);
}

Page Refuse() {
    return {BAD_REQUEST, "", "<!doctype html><title>Sign-in</title><p>This page was not opened by the game.</p>\n"};
}

Page MakeForm(const Fields& fields, std::string_view problem) {
    const auto hidden = [&](const char* key) {
        return Format(R"(<input type="hidden" name="{0}" value="{1}">)", key, EscapeHtml(Get(fields, key)));
    };
    const bool is_new = Get(fields, "entry") == std::to_string(ToInt(eEntry::NewUser));
    std::string html = "<!doctype html>\n<meta charset=\"utf-8\"><title>Vorpa ID</title>\n<h1>Vorpa ID</h1>\n";
    html += is_new ? "<p>Sign in to keep your account safe for a move. A new name is made for you.</p>\n"
                   : "<p>Sign in with the name that keeps your account.</p>\n";
    if (!problem.empty()) html += Format("<p class=\"problem\">{0}</p>\n", EscapeHtml(problem));
    html += "<form method=\"post\">\n" + hidden("client_id") + hidden("redirect_uri") + hidden("entry") + "\n";
    html += "<label>Name <input name=\"name\" maxlength=\"32\"></label>\n";
    html += "<label>Password <input name=\"password\" type=\"password\" maxlength=\"64\"></label>\n";
    html += "<button>Sign in</button>\n</form>\n";
    return {200, "", std::move(html)};
}

Identity ToIdentity(const Json& row) {
    return {row["id"].AsInt64(), row["name"].AsString(), row["user_id"].AsInt64()};
}

std::optional<Json> FindRow(Store& store, const char* table, std::string_view key, std::string_view value) {
    for (Json& row : store.GetRows(NOBODY, table)) {
        if (row[key].AsString() == value) return std::move(row);
    }
    return std::nullopt;
}

void SetSecret(Json& identity, const Secret& secret) {
    identity.Set("salt", secret.salt);
    identity.Set("digest", secret.digest);
}

Json MakeIdentity(Store& store, const std::string& name, const Secret& secret) {
    Json identity = Json::MakeObject({{"name", name}, {"user_id", 0}});
    SetSecret(identity, secret);
    identity.Set("id", store.AddRow(NOBODY, IDENTITIES, identity));
    return identity;
}

std::string GetDeviceClaim(const std::string& name, const Caller& caller) {
    return name + "\n" + GetDigest(caller.device);
}

/// Where the caller's wrong passwords for the name count, its own count first, if it is not yet past any of them.
std::optional<std::vector<std::string>> FindCounts(Store& store, const Guesses& guesses, DateTime now,
                                                   const std::string& name, const Caller& caller) {
    if (!caller.device.empty() && store.IsClaimed(DEVICES, GetDeviceClaim(name, caller))) {
        std::string own = "device " + GetDigest(caller.device);
        if (guesses.IsOver(own, WRONG_PASSWORDS_TO_LIMIT, now)) return std::nullopt;
        return std::vector{std::move(own)};
    }
    std::vector<std::string> counts{"address " + caller.address + "\n" + name, "name " + name};
    if (guesses.IsOver(counts[0], WRONG_PASSWORDS_TO_LIMIT, now) ||
        guesses.IsOver(counts[1], WRONG_PASSWORDS_TO_LIMIT_A_NAME, now))
        return std::nullopt;
    return counts;
}

constexpr char TOO_MANY[] = "Too many wrong passwords from here. Try again in a few minutes.";

bool IsFitName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_NAME && Trim(name) == name &&
           std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; });
}

} // namespace

std::string GetClientId(Store& store) {
    const Json::List rows = store.GetRows(NOBODY, SERVICE);
    if (!rows.empty()) return rows.front()["client_id"].AsString();
    std::string client_id = MakeClientId();
    store.AddRow(NOBODY, SERVICE, Json::MakeObject({{"client_id", client_id}}));
    return client_id;
}

Page Show(Store& store, const Fields& query) {
    return CheckGame(store, query) ? MakeForm(query, "") : Refuse();
}

Secret MakeSecret(std::string_view password, std::string salt) {
    if (salt.empty()) salt = ToHex(MakeSecureRandomBytes(SALT_BYTES));
    // Stretched, so that a copy of the store gives no password up to guessing at speed.
    std::string digest = ToHex(DeriveKeyFromPassword(password, salt, PASSWORD_ITERATIONS, PASSWORD_DIGEST_BYTES));
    return {std::move(salt), std::move(digest)};
}

bool Guesses::IsOver(const std::string& key, int limit, DateTime now) const {
    const auto found = m_counts.find(key);
    return found != m_counts.end() && now < found->second.since + GUESS_TIME && found->second.wrong >= limit;
}

void Guesses::Count(const std::string& key, DateTime now) {
    // What is past its time is forgotten as the counts grow, so that they hold no more than a few minutes' worth.
    if (m_counts.size() >= 1024) {
        std::erase_if(m_counts, [&](const auto& count) { return !(now < count.second.since + GUESS_TIME); });
    }
    Counted& count = m_counts[key];
    if (count.wrong == 0 || !(now < count.since + GUESS_TIME)) count = {.wrong = 0, .since = now};
    ++count.wrong;
}

void Guesses::Uncount(const std::string& key) {
    if (const auto found = m_counts.find(key); found != m_counts.end() && found->second.wrong > 0)
        --found->second.wrong;
}

Attempt BeginSignIn(Store& store, Guesses& guesses, DateTime now, const Fields& form, const Caller& caller) {
    Attempt attempt{.form = form, .caller = caller};
    const std::optional<eEntry> entry = CheckGame(store, form);
    if (!entry) {
        attempt.answer = Refuse();
        return attempt;
    }
    attempt.entry = *entry;
    const std::string name = Get(form, "name");
    const std::string password = Get(form, "password");
    if (!IsFitName(name)) {
        attempt.answer = MakeForm(form, "A name has 1 to 32 characters, without spaces at either end.");
    } else if (password.empty() || password.size() > MAX_PASSWORD) {
        attempt.answer = MakeForm(form, "A password has 1 to 64 characters.");
    } else if (const std::optional<Json> identity = FindRow(store, IDENTITIES, "name", name)) {
        std::optional<std::vector<std::string>> counts = FindCounts(store, guesses, now, name, caller);
        if (!counts) {
            attempt.answer = MakeForm(form, TOO_MANY);
        } else {
            for (const std::string& count : *counts) guesses.Count(count, now);
            attempt.counts = std::move(*counts);
        }
        attempt.stored = {(*identity)["salt"].AsString(), (*identity)["digest"].AsString()};
    } else {
        attempt.is_new = true;
    }
    return attempt;
}

Page EndSignIn(Store& store, Guesses& guesses, DateTime now, const Attempt& attempt, const Secret& given) {
    const Fields& form = attempt.form;
    const std::string name = Get(form, "name");
    std::optional<Json> identity = FindRow(store, IDENTITIES, "name", name);
    // Another sign-in may have made the name, or given it a new password, while this one's was stretched.
    const bool is_same = attempt.is_new ? !identity
                                        : identity && (*identity)["salt"].AsString() == attempt.stored.salt &&
                                              (*identity)["digest"].AsString() == attempt.stored.digest;
    if (!is_same) return MakeForm(form, "That name changed meanwhile. Please sign in again.");

    if (!identity) {
        identity = MakeIdentity(store, name, given);
    } else if (!IsSameSecret(given.digest, attempt.stored.digest)) {
        return MakeForm(form, "That name and password don't go together.");
    } else if (!attempt.counts.empty()) {
        // A right one starts the caller's own count again.
        guesses.Forget(attempt.counts.front());
        for (size_t i = 1; i < attempt.counts.size(); ++i) guesses.Uncount(attempt.counts[i]);
    }
    if (!attempt.caller.device.empty()) store.Claim(DEVICES, GetDeviceClaim(name, attempt.caller));

    const std::string code = ToHex(MakeSecureRandomBytes(CODE_BYTES));
    store.AddRow(NOBODY, CODES,
                 Json::MakeObject({{"digest", GetDigest(code)},
                                   {"name", name},
                                   {"entry", ToInt(attempt.entry)},
                                   {"expires", (now + CODE_LIFETIME).ToString()}}));
    return {SEE_OTHER, Get(form, "redirect_uri") + "?code=" + code, ""};
}

Page SignIn(Store& store, Guesses& guesses, DateTime now, const Fields& form, const Caller& caller) {
    const Attempt attempt = BeginSignIn(store, guesses, now, form, caller);
    if (attempt.answer) return *attempt.answer;
    return EndSignIn(store, guesses, now, attempt, MakeSecret(Get(form, "password"), attempt.stored.salt));
}

std::optional<Identity> FindCodeIdentity(Store& store, DateTime now, std::string_view code, eEntry entry) {
    if (code.empty()) return std::nullopt;
    const std::optional<Json> given = FindRow(store, CODES, "digest", GetDigest(code));
    if (!given || (*given)["entry"].AsInt32() != ToInt(entry)) return std::nullopt;
    const std::optional<DateTime> expires = DateTime::Parse((*given)["expires"].AsString());
    if (!expires || !(now < *expires)) return std::nullopt;

    const std::optional<Json> identity = FindRow(store, IDENTITIES, "name", (*given)["name"].AsString());
    return identity ? std::optional(ToIdentity(*identity)) : std::nullopt;
}

void UseCode(Store& store, std::string_view code) {
    if (const std::optional<Json> given = FindRow(store, CODES, "digest", GetDigest(code)))
        store.RemoveRow((*given)["id"].AsInt64());
}

void Link(Store& store, const Identity& identity, int64_t user_id) {
    for (Json row : store.GetRows(NOBODY, IDENTITIES)) {
        if (row["id"].AsInt64() != identity.row_id) continue;
        row.Set("user_id", user_id);
        store.SaveRow(row);
    }
}

void Keep(Store& store, const std::string& name, const Secret& secret, int64_t user_id) {
    std::optional<Json> identity = FindRow(store, IDENTITIES, "name", name);
    if (identity) {
        SetSecret(*identity, secret);
    } else {
        identity = MakeIdentity(store, name, secret);
    }
    identity->Set("user_id", user_id);
    store.SaveRow(*identity);
}

} // namespace AccountIds
